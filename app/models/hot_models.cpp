/*
 * Queries number statistics and chart lines from the session and turns them into lists that QML
 * can draw. In both models a setter goes through changed() to a CoalescedUpdate, which runs
 * update() once the QML object is complete; update() sends the queries, and their callbacks
 * replace the shown lists and emit the signals. Request counters tie a reply to the query that
 * asked for it, so outdated replies are dropped. Bars() builds the ranked rows from a rank order
 * and a length function.
 */
#include "models/hot_models.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QVariantMap>

#include "models/hl_cells.h"
#include "models/query_item.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/code_omit_args.h"

Q_LOGGING_CATEGORY(lcHot, "kelto.hot")

namespace kelto::app::hl {
namespace {

// With labels 1, index 0 becomes "01" and index 9 "10"; with another setting they are "0" and "9".
QString BarLabel(int index, int labels) {
  return labels == 1 ? QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'))
                     : QString::number(index);
}

// `order` holds positions in `values`, so each must lie within its range. The position also yields
// the label, so values must not be sorted beforehand: {4, 9} in the order 1, 0 gives the texts
// "1", "0" with the counts 9, 4 when labels is 0.
QVariantList Bars(const std::vector<qint64>& values, const std::vector<int>& order, int labels,
                  double (*length)(const std::vector<qint64>&, qint64)) {
  QVariantList out;
  for (int index : order) {
    const qint64 v = values[static_cast<size_t>(index)];
    out.append(QVariantMap{{QStringLiteral("text"), BarLabel(index, labels)},
                           {QStringLiteral("count"), v},
                           {QStringLiteral("value"), length(values, v)}});
  }
  return out;
}

// The result points into `r` and is valid only while that reply lives; null when the key is
// absent.
const std::vector<qint64>* Find(const CodeOmitResult& r, const QString& key) {
  for (const auto& [k, v] : r.values) {
    if (k == key) return &v;
  }
  return nullptr;
}

}  // namespace

void CoalescedUpdate::complete() {
  completed_ = true;
  update_();
}

void CoalescedUpdate::request() {
  // A request before completion can be dropped, since complete() runs the update with the inputs
  // as they are by then. A queued run likewise covers later changes, because the models read their
  // inputs when it runs.
  if (!completed_ || pending_) return;
  pending_ = true;
  // With the owner as context, the run is cancelled if the owner is destroyed first. Clearing
  // pending_ before the update lets a change made during it queue another run.
  QTimer::singleShot(0, owner_, [this] {
    pending_ = false;
    update_();
  });
}

HotOmitRowModel::HotOmitRowModel(QObject* parent) : QObject(parent) {}

void HotOmitRowModel::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  changed();
}

void HotOmitRowModel::setKey(const QString& key) {
  if (key == key_) return;
  key_ = key;
  changed();
}

void HotOmitRowModel::setWindow(int window) {
  if (window == window_) return;
  window_ = window;
  changed();
}

void HotOmitRowModel::setLabels(int labels) {
  if (labels == labels_) return;
  labels_ = labels;
  changed();
}

void HotOmitRowModel::componentComplete() { updates_.complete(); }

// A change of labels also asks again: the label texts are part of the bars, which are built only
// from a reply.
void HotOmitRowModel::changed() {
  emit inputChanged();
  updates_.request();
}

void HotOmitRowModel::setFailed(bool failed) {
  if (failed == failed_) return;
  failed_ = failed;
  emit failedChanged();
}

QVariantList HotOmitRowModel::OmitBars(const std::vector<qint64>& values, int labels) {
  return Bars(values, OmitRank(values), labels, &ShareBarValue);
}

QVariantList HotOmitRowModel::HotBars(const std::vector<qint64>& values, int labels) {
  return Bars(values, HotRank(values), labels, &HotBarValue);
}

QVariantList HotOmitRowModel::ColdBars(const std::vector<qint64>& values, int labels) {
  return Bars(values, ColdRank(values), labels, &ShareBarValue);
}

void HotOmitRowModel::update() {
  const std::optional<ID> game = GameFromIndex(game_);
  if (!game || key_.isEmpty()) return;
  const QString body = QString::fromStdString(CodeOmitArgs{{key_}, 0, window_}.toJson());
  // Copied for the callbacks, so that a reply is searched for the key it was asked with even if
  // key_ has changed meanwhile.
  const QString key = key_;
  const int labels = labels_;
  // Separate counters, as the two replies arrive independently and one must not outdate the other.
  const int omit_request = ++omit_request_;
  const int hot_request = ++hot_request_;
  setFailed(false);
  Session& session = SessionOrPublished(session_);
  session.queryCodeOmit(*game, body, this,
                        [this, omit_request, key, labels](Outcome<CodeOmitResult> r) {
                          if (omit_request != omit_request_) return;
                          const auto* values =
                              r.ok() && r.value().message.isEmpty() ? Find(r.value(), key) : nullptr;
                          // A reply that carries a message, lacks the key or has an empty list
                          // counts as failed, just like a failed request.
                          if (values == nullptr || values->empty()) {
                            qCWarning(lcHot) << "omission values unavailable:" << key
                                             << (r.ok() ? r.value().message : r.error());
                            setFailed(true);
                            return;
                          }
                          omit_bars_ = OmitBars(*values, labels);
                          emit omitChanged();
                        });
  session.queryCodeHot(*game, body, this,
                       [this, hot_request, key, labels](Outcome<CodeOmitResult> r) {
                         if (hot_request != hot_request_) return;
                         const auto* values =
                             r.ok() && r.value().message.isEmpty() ? Find(r.value(), key) : nullptr;
                         if (values == nullptr || values->empty()) {
                           qCWarning(lcHot) << "hot values unavailable:" << key
                                            << (r.ok() ? r.value().message : r.error());
                           setFailed(true);
                           return;
                         }
                         // One reply feeds both rows, so one signal announces them.
                         cold_bars_ = ColdBars(*values, labels);
                         hot_bars_ = HotBars(*values, labels);
                         emit hotChanged();
                       });
}

SparklineModel::SparklineModel(QObject* parent) : QObject(parent) {}

void SparklineModel::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  changed();
}

void SparklineModel::setFuncKey(const QString& key) {
  if (key == func_key_) return;
  func_key_ = key;
  changed();
}

void SparklineModel::setLimit(int limit) {
  if (limit == limit_) return;
  limit_ = limit;
  changed();
}

void SparklineModel::componentComplete() { updates_.complete(); }

void SparklineModel::changed() {
  emit inputChanged();
  updates_.request();
}

void SparklineModel::update() {
  const std::optional<ID> game = GameFromIndex(game_);
  if (!game || func_key_.isEmpty()) return;
  QueryItem query = QueryItem::origin();
  query.limit = limit_;
  const QString text = QStringLiteral("fn=") + func_key_ + u'&' + query.queryString();
  const int request = ++request_;
  ++requests_;
  // Announces the new value of requests; the emission itself queues no update, as that is done in
  // changed().
  emit inputChanged();
  const QString key = func_key_;
  SessionOrPublished(session_).queryChartLine(
      *game, text, this, [this, request, key](Outcome<RpcResult> reply) {
        if (request != request_) return;
        if (!reply.ok() || reply.value().error) return;  // the values stay
        try {
          const LinearData data =
              LinearData::fromMap(reply.value().result ? *reply.value().result : Json());
          QVariantList values;
          for (const LinearSales& point : data.v) {
            // Points without a value for the key are left out, so the list can be shorter than the
            // points received.
            if (const std::optional<double> v = point.value(key)) values.append(*v);
          }
          values_ = values;
          emit valuesChanged();
        } catch (const std::exception& e) {
          qCWarning(lcHot) << "line reply unreadable:" << e.what();
        }
      });
}

}  // namespace kelto::app::hl
