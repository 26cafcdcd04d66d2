#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "models/charts/table_model.h"

namespace kelto::app {

// The 3D sum table: for every digit sum 0 … 27 its triple, group-3 and group-6 numbers and
// the bet counts, computed from 000 … 999. It needs nothing from the server but the chart
// settings (the cell size); when they cannot be read the table is built at the defaults.
class Table3DHzChartModel : public TableModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit Table3DHzChartModel(QObject* parent = nullptr);
  Table3DHzChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  // Sets busy, loads the settings, builds the table and clears busy.
  Q_INVOKABLE void init();

  static bool isZx(const QString& t);
  static bool isZ3(const QString& t);
  static bool isZ6(const QString& t);
  // Seven columns of 28 rows: 和值, 直选, 组3 (5 cells), 组6 (10), 注数, 组选 注数, 单选 注数.
  static FtTable Build();

 protected:
  void afterLoad() override;

 private:
  bool initialising_ = false;
};

}  // namespace kelto::app
