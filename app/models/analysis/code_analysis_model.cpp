/*
 * Fetches the per-draw analysis of a pick and turns it into the rows that a view shows. query()
 * sends the request and stores the parsed records; rebuild() makes display rows from them for the
 * current property and game, so both setters can redraw without a request. A counter shared by
 * query() and its callback drops replies that a newer query has overtaken.
 */
#include "models/analysis/code_analysis_model.h"

#include "lib/error.h"
#include "models/history_hit_model.h"
#include "models/tool_reply.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"

namespace kelto::app {

CodeAnalysisModel::CodeAnalysisModel(QObject* parent, Session* session)
    : BaseModel(parent), session_(session) {}

Session& CodeAnalysisModel::session() { return SessionOrPublished(session_); }

void CodeAnalysisModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit gameChanged();
  rebuild();
}

void CodeAnalysisModel::setProperty(const QString& key) {
  if (property_ == key) return;
  property_ = key;
  emit propertyChanged();
  rebuild();
}

bool CodeAnalysisModel::query(const QString& pick, const QString& query) {
  // Both refusals come before request_ advances, so a refused query leaves the busy state, the
  // error and a reply under way untouched.
  if (!HistoryHitModel::HasNumber(pick)) return false;
  const std::optional<ID> game = GameFromIndex(game_);
  if (!game) return false;
  const int request = ++request_;
  clearError();
  setBusy(true);
  session().queryToolsHis(
      QStringLiteral("code/analysis/kl8"), *game, query,
      QString::fromStdString(history::QueryCode{pick, game_}.toJson()), this,
      [this, request](Outcome<RpcResult> reply) {
        // With queries 1 and 2 under way, reply 1 stops here and must not end the busy state that
        // belongs to query 2.
        if (request != request_) return;
        setBusy(false);
        if (const auto failure = ReadToolReply(reply, [this](const std::optional<Json>& r) {
              results_ = analysis::ResultRows(r);
            })) {
          failure->message ? setError(*failure->message) : setError();
          emit failed(errorText());
          return;
        }
        // An empty result has no first row to measure, so the earlier column count stays.
        if (!results_.empty()) column_count_ = static_cast<int>(results_.front().c.size());
        rebuild();
        emit replied();
      });
  return true;
}

void CodeAnalysisModel::rebuild() {
  QVariantList rows;
  rows.reserve(static_cast<qsizetype>(results_.size()));
  const QString number = QStringLiteral("T");
  for (const analysis::Result& result : results_) {
    QVariantList cells;
    cells.reserve(static_cast<qsizetype>(result.c.size()));
    for (std::size_t k = 0; k < result.c.size(); ++k) {
      const std::map<QString, analysis::C>& entry = result.c[k];
      const auto value = entry.find(property_);
      const auto drawn = entry.find(number);
      // The key uses the drawn number under T whichever property is displayed, so switching the
      // property changes the text and colour but not the hits.
      const QString key = analysis::HitKey(game_, static_cast<int>(k),
                                           drawn == entry.end() ? QString() : drawn->second.t);
      const auto hit = result.v.find(key);
      cells.append(QVariantMap{
          {QStringLiteral("text"), value == entry.end() ? QString() : value->second.t},
          {QStringLiteral("colour"), value == entry.end() ? 0 : value->second.c},
          {QStringLiteral("hit"), hit != result.v.end() && hit->second},
      });
    }
    rows.append(
        QVariantMap{{QStringLiteral("issue"), result.i},
                    {QStringLiteral("date"), result.t.toString(QStringLiteral("yyyy-MM-dd"))},
                    {QStringLiteral("cells"), cells}});
  }
  shown_ = std::move(rows);
  emit rowsChanged();
}

}  // namespace kelto::app
