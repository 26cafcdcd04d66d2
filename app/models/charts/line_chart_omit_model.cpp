/*
 * Fetches the history line of one category and hands it to the base chart for drawing. afterLoad()
 * shapes the query from the position and passes the set's items to updateFun(), after which
 * refresh() sends the request. The reply either replaces the data or clears it, and statistics()
 * reads from whatever data is held. Category and position are plain state: their setters only
 * signal, so they take effect with the next request or load.
 */
#include "models/charts/line_chart_omit_model.h"

#include <QLoggingCategory>
#include <exception>

#include "services/omit_endpoints.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcOmitLine, "kelto.charts.omitline")

}  // namespace

LineChartOmitModel::LineChartOmitModel(QObject* parent) : LineChartModel(parent) {}

LineChartOmitModel::LineChartOmitModel(Session& session, Storage& storage, QObject* parent)
    : LineChartModel(session, storage, parent) {}

void LineChartOmitModel::setCategory(const QString& key) {
  if (key == category_) return;
  category_ = key;
  emit categoryChanged();
}

void LineChartOmitModel::setPosition(int position) {
  if (position == position_) return;
  position_ = position;
  emit categoryChanged();
}

QVariant LineChartOmitModel::statistics() const {
  const Statistics* s = data() ? data()->stats(category_) : nullptr;
  if (!s) return {};
  QVariantList q;
  for (double v : s->q) q.push_back(v);
  return QVariantMap{{QStringLiteral("m"), s->m}, {QStringLiteral("sd"), s->sd},
                     {QStringLiteral("q"), q}};
}

void LineChartOmitModel::afterLoad() {
  QueryItem q = query();
  q.by = 0;
  q.limit = kLimit;
  q.offset = position_;
  setQuery(q, false);
  if (hasArguments()) updateFun(chartArguments().set.l);
}

void LineChartOmitModel::refresh() {
  if (!hasArguments() || funcs().empty()) return;
  // The line drawn is the category's, named as the set names it when it is one of its items.
  FuncItem item;
  item.k = category_;
  item.h.n = category_;
  // With no match the key itself serves as the name; a match replaces the whole item.
  for (const FuncItem& f : funcs()) {
    if (f.k == category_) item = f;
  }
  drawOnly(item);
  setBusy(true);
  const quint64 serial = nextRequest();
  QueryChartLineOmit(
      session(), chartArguments().id, queryText(category_), this, [this, serial](Outcome<RpcResult> reply) {
        if (!latest(serial)) return;
        if (!reply.ok()) {
          qCWarning(lcOmitLine) << "omission line failed:" << reply.error();
          clearData();
          setError();
          emit onError(FailedRequestText());
          setBusy(false);
          return;
        }
        const RpcResult& rpc = reply.value();
        // A server error shows its own message and does not call setError(), unlike a failed or
        // unreadable reply.
        if (rpc.error) emit onError(rpc.error->message);
        if (!rpc.result) {
          clearData();
        } else {
          // The conversion may throw, and the exception must not leave a reply callback run from
          // the event loop.
          try {
            applyReply(LinearData::fromMap(*rpc.result));
          } catch (const std::exception& e) {
            qCWarning(lcOmitLine) << "omission line unreadable:" << e.what();
            clearData();
            setError();
            emit onError(FailedRequestText());
          }
        }
        setBusy(false);
      });
}

}  // namespace kelto::app
