#pragma once

#include <QtQml/qqmlregistration.h>

#include "models/charts/table_model.h"

namespace kelto::app {

// The omission data page's model: the thirteen figures of every category of the set over the
// draw range of the history query (GET /v1/chart/omit), as a trend table. A later refresh keeps
// the shown table until the new one arrives; a failure keeps it too and is reported through
// onError. Only the reply to the latest request is applied. GUI thread only.
class OmitChartModel : public TableModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString funcMemo READ funcMemo CONSTANT)

 public:
  explicit OmitChartModel(QObject* parent = nullptr);
  OmitChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  void refresh() override;
  static QString funcMemo();

 protected:
  void afterLoad() override;
};

}  // namespace kelto::app
