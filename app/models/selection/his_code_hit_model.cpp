/*
 * Asks the server which past draws a ticket list would have hit and turns the reply into display
 * rows. Each load() clears the rows, sends one request and waits for its callback, which builds a
 * fresh list and publishes it through rowsChanged(). A shared request counter ties every reply to
 * its load, so overlapping loads cannot mix their results. Whichever way a current request fails,
 * the rows stay empty and failed() follows the error text.
 */
#include "models/selection/his_code_hit_model.h"

#include "lib/error.h"
#include "lib/json.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"
#include "wire/wire.h"

namespace kelto::app {

HisCodeHitModel::HisCodeHitModel(QObject* parent, Session* session)
    : BaseModel(parent), session_(session) {}

Session& HisCodeHitModel::session() { return SessionOrPublished(session_); }

// The low 8 bits hold the front hits and the rest the back hits: 517 = 5 + 2 × 256 gives "5+2".
// Other games get the number unsplit.
QString HisCodeHitModel::HitText(int game, qint64 packed) {
  const qint64 front = packed % 256;
  const qint64 back = packed / 256;
  if (game == Index(ID::IdSsq) || game == Index(ID::IdDlt) || game == Index(ID::IdQlc)) {
    return QStringLiteral("%1+%2").arg(front).arg(back);
  }
  return QString::number(packed);
}

void HisCodeHitModel::load(int game, const QString& codes, qint64 issue) {
  // The route checks the draws before "i"; without a chosen issue that is the whole history,
  // asked for by an issue number above every draw (the route refuses 0).
  constexpr qint64 kAfterEveryDraw = 9'999'999;
  // The path is the same for every game; "id" is what tells the server which one is meant.
  const Json body =
      Json::object({{"f", Json::object({{"c", Json::array()}, {"v", wire::ToStd(codes)}})},
                    {"id", game},
                    {"i", issue > 0 ? issue : kAfterEveryDraw}});
  const int request = ++request_;
  rows_.clear();
  emit rowsChanged();
  clearError();
  setBusy(true);
  session().queryToolsApi(
      QStringLiteral("code/history/dlt/f"), QString::fromStdString(DumpJson(body)), this,
      [this, request, game](Outcome<RpcResult> reply) {
        // A reply to an earlier load must not clear the busy state either, as the newer request is
        // still running.
        if (request != request_) return;
        setBusy(false);
        if (!reply.ok()) {
          setError();
          emit failed();
          return;
        }
        if (reply.value().error) {
          setError(reply.value().error->message);
          emit failed();
          return;
        }
        // Built apart from rows_, so that an Error thrown halfway publishes no partial list.
        QVariantList rows;
        try {
          const std::optional<Json>& result = reply.value().result;
          if (result && result->is_array()) {
            for (const Json& row : *result) {
              const qint64 packed = wire::IntOr(row, "c", 0);
              QString level;
              if (const Json* a = wire::Member(row, "a"); a && a->is_object()) {
                level = wire::TextOr(*a, "n");
              }
              QStringList issues;
              if (const Json* v = wire::Member(row, "v"); v && v->is_array()) {
                for (const Json& entry : *v) {
                  issues.append(QString::number(wire::IntOr(entry, "i", 0)) + u' ' +
                                wire::TextOr(entry, "c"));
                }
              }
              // With level "A", packed 517 and two issues the title reads "A 5+2 (2 次)"; without a
              // level it starts at the hits.
              const QString title = (level.isEmpty() ? QString() : level + u' ') +
                                    HitText(game, packed) +
                                    QStringLiteral(" (%1 次)").arg(issues.size());
              rows.append(QVariantMap{{QStringLiteral("title"), title},
                                      {QStringLiteral("hits"), HitText(game, packed)},
                                      {QStringLiteral("issues"), issues.join(u'\n')}});
            }
          }
        } catch (const Error& e) {
          setError(QString::fromStdString(e.what()));
          emit failed();
          return;
        }
        rows_ = std::move(rows);
        emit rowsChanged();
      });
}

}  // namespace kelto::app
