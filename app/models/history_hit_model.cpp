/*
 * Sends one ticket, a set of keno picks or a ticket list to the history routes and turns the reply
 * into lists for QML. Both senders, send() and queryFile(), draw a number from the shared request_
 * and hand their reply to apply(), which accepts only the latest number. An accepted reply fills
 * rows_, from which rebuild() derives the three display lists at once, while matches() works from
 * rows_ and ticket_ on demand. The game has to be set before a query, since it selects the route
 * and goes into the body.
 */
#include "models/history_hit_model.h"

#include "lib/error.h"
#include "lib/json.h"
#include "models/tool_reply.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/game_id.h"
#include "wire/tool_records.h"
#include "wire/wire.h"

namespace kelto::app {

HistoryHitModel::HistoryHitModel(QObject* parent, Session* session)
    : BaseModel(parent), session_(session) {}

Session& HistoryHitModel::session() { return SessionOrPublished(session_); }

void HistoryHitModel::setGame(int game) {
  if (game_ == game) return;
  game_ = game;
  emit gameChanged();
}

bool HistoryHitModel::HasNumber(const QString& ticket) {
  for (const QChar c : ticket) {
    if (c.isDigit()) return true;
  }
  return false;
}

void HistoryHitModel::rebuild() {
  shown_.clear();
  chart_data_.clear();
  bars_.clear();
  for (const history::History& row : rows_) {
    const QString label = history::HitLabel(game_, row.c);
    const qint64 count = static_cast<qint64>(row.v.size());
    shown_.append(QVariantMap{
        {QStringLiteral("hits"), history::HitText(game_, row.c)},
        {QStringLiteral("level"), row.a ? row.a->n : QString()},
        {QStringLiteral("count"), count},
        {QStringLiteral("draws"), row.n},
        {QStringLiteral("label"), label},
        {QStringLiteral("front"), row.front()},
        {QStringLiteral("back"), row.back()},
    });
    // The outer QVariant keeps the pair as one element; appending a bare QVariantList would pick
    // the overload that joins lists and would flatten label and count into the chart data.
    chart_data_.append(QVariant(QVariantList{label, count}));
    bars_.append(QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("count"), count}});
  }
}

bool HistoryHitModel::query(const QString& ticket, const QString& query) {
  if (!HasNumber(ticket)) return false;
  // These two games share the dlt route; any other game index goes to the qxc route.
  const bool lotto = game_ == Index(ID::IdSsq) || game_ == Index(ID::IdDlt);
  send(lotto ? QStringLiteral("code/history/dlt") : QStringLiteral("code/history/qxc"), query,
       QString::fromStdString(history::QueryCode{ticket, game_}.toJson()), ticket);
  return true;
}

bool HistoryHitModel::queryKl8(const QVariantList& numbers, const QString& query) {
  kl8::Query body;
  for (const QVariant& n : numbers) body.v.push_back(n.toInt());
  if (body.v.empty()) return false;
  QStringList picked;
  // Padded to two digits, so picks 3 and 12 become "03 12", the ticket text that matches() later
  // compares with each draw.
  for (int n : body.v) picked.append(QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')));
  send(QStringLiteral("code/history/kl8"), query, QString::fromStdString(body.toJson()),
       picked.join(u' '));
  return true;
}

void HistoryHitModel::send(const QString& route, const QString& query, const QString& body,
                           QString ticket) {
  const std::optional<ID> game = GameFromIndex(game_);
  // Leaving before request_ is raised keeps a request already under way current and the busy state
  // as it was.
  if (!game) return;
  const int request = ++request_;
  clearError();
  setBusy(true);
  session().queryToolsHis(route, *game, query, body, this,
                          [this, request, ticket = std::move(ticket)](Outcome<RpcResult> reply) {
                            apply(request, ticket, reply);
                          });
}

std::string HistoryHitModel::FileBody(int game, const QString& codes, qint64 issue) {
  // The route checks the draws before "i"; without a chosen issue that is the whole history,
  // asked for by an issue number above every draw (the route refuses 0).
  constexpr qint64 kAfterEveryDraw = 9'999'999;
  return DumpJson(Json::object(
      {{"f", Json::object({{"b", ""}, {"f", ""}, {"c", Json::array()}, {"v", wire::ToStd(codes)}})},
       {"id", game},
       {"i", issue > 0 ? issue : kAfterEveryDraw}}));
}

void HistoryHitModel::queryFile(const QString& codes, qint64 issue) {
  // The flag is set on sending and not cleared by a failure, so one model object sends a single
  // list in its lifetime.
  if (file_sent_) return;
  file_sent_ = true;
  const int id = ++request_;
  clearError();
  setBusy(true);
  session().queryToolsApi(QStringLiteral("code/history/dlt/f"),
                          QString::fromStdString(FileBody(game_, codes, issue)), this,
                          [this, id](Outcome<RpcResult> reply) { apply(id, QString(), reply); });
}

void HistoryHitModel::apply(int request, const QString& ticket, const Outcome<RpcResult>& reply) {
  // Tested before setBusy(false), so a late reply to an older request cannot end the busy state of
  // the newer one.
  if (request != request_) return;
  setBusy(false);
  if (const auto failure = ReadToolReply(
          reply, [this](const std::optional<Json>& r) { rows_ = history::HistoryRows(r); })) {
    failure->message ? setError(*failure->message) : setError();
    emit failed(errorText());
    return;
  }
  ticket_ = ticket;
  loaded_ = true;
  rebuild();
  // Emitted only after ticket_, loaded_ and the lists are set, because all their properties notify
  // through this one signal and bindings read them at once.
  emit rowsChanged();
  emit replied();
}

QVariantList HistoryHitModel::matches(int row) const {
  QVariantList out;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return out;
  const bool ssq = game_ == Index(ID::IdSsq);
  const bool colour = game_ == Index(ID::IdSsq) || game_ == Index(ID::IdDlt);
  const history::History& history = rows_[static_cast<std::size_t>(row)];
  out.reserve(static_cast<qsizetype>(history.v.size()));
  for (const history::V& match : history.v) {
    // Pieces are cut per draw from the ticket the rows were asked for.
    QVariantList pieces;
    for (const history::Piece& piece : history::MatchPieces(ticket_, match, ssq, colour)) {
      pieces.append(
          QVariantMap{{QStringLiteral("text"), piece.text}, {QStringLiteral("kind"), piece.kind}});
    }
    out.append(QVariantMap{{QStringLiteral("issue"), match.i},
                           {QStringLiteral("text"), match.v.isEmpty() ? match.c : match.v},
                           {QStringLiteral("pieces"), pieces}});
  }
  return out;
}

}  // namespace kelto::app
