#pragma once

#include <QtQml/qqmlregistration.h>

#include "models/charts/line_chart_model.h"

namespace kelto::app {

// The line chart of one item's past omissions on the omission trend page: one point per past
// occurrence (GET /v1/chart/line/omit), drawn like the line charts. Set `category` and
// `position` before load(); the model asks once per load and keeps no data after an error.
// GUI thread only.
class LineChartOmitModel : public LineChartModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
  Q_PROPERTY(int position READ position WRITE setPosition NOTIFY categoryChanged)
  // The statistics of the runs for StatsTableWidget: {"m", "sd", "q"}, or null.
  Q_PROPERTY(QVariant statistics READ statistics NOTIFY dataChanged)

 public:
  static constexpr int kLimit = 128;

  explicit LineChartOmitModel(QObject* parent = nullptr);
  LineChartOmitModel(Session& session, Storage& storage, QObject* parent = nullptr);

  QString category() const { return category_; }
  void setCategory(const QString& key);
  int position() const { return position_; }
  void setPosition(int position);
  QVariant statistics() const;

  void refresh() override;

 signals:
  void categoryChanged();

 protected:
  void afterLoad() override;

 private:
  QString category_;
  int position_ = 0;
};

}  // namespace kelto::app
