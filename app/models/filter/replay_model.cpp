/*
 * Sends a replay request made from the chosen game, set key, save switch and the caller's query,
 * and turns the reply into figures, levels and rows for QML. The body is built during the call and
 * goes out through the session; the reply handler reads the answer with Replay::fromMap and passes
 * it to setResult, which gives the row model its own copy. Rows look up level names in that copy,
 * while the unfolded state is kept apart from it, by row position.
 */
#include "models/filter/replay_model.h"

#include <exception>
#include <utility>

#include "models/filter/params.h"
#include "models/query_model.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app::filter {

int ReplayIssueListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !replay_ ? 0 : int(replay_->i.size());
}

QVariant ReplayIssueListModel::data(const QModelIndex& index, int role) const {
  // An index may have been taken before a reset to a shorter result, so the row is checked against
  // the present size before the unchecked vector access.
  if (!index.isValid() || !replay_ || index.row() >= int(replay_->i.size())) return {};
  const ReplayIssue& issue = replay_->i[size_t(index.row())];
  switch (role) {
    case IssueRole:
      return issue.i;
    case CodeRole:
      return issue.c;
    case CountRole:
      return issue.n;
    case PrizesRole: {
      // Built when a row comes into view, not for every draw of the reply.
      QVariantList out;
      out.reserve(qsizetype(issue.h.size()));
      for (const ReplayPrize& prize : issue.h) {
        // A level index outside the reply's name list gives an empty name. The prize is cut to a
        // whole number and passed as text, so 1040.0 becomes "1040".
        out.append(QVariantMap{{QStringLiteral("name"), replay_->level(prize.i)},
                               {QStringLiteral("count"), prize.c},
                               {QStringLiteral("prize"), QString::number(qint64(prize.m))}});
      }
      return out;
    }
    case KeyRole:
      return QString::number(index.row()) + QStringLiteral("_replay");
    case OpenRole:
      return open_.contains(index.row());
    default:
      return {};
  }
}

bool ReplayIssueListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != OpenRole || !index.isValid()) return false;
  setOpen(index.row(), value.toBool());
  return true;
}

Qt::ItemFlags ReplayIssueListModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractListModel::flags(index);
  return index.isValid() ? flags | Qt::ItemIsEditable : flags;
}

QHash<int, QByteArray> ReplayIssueListModel::roleNames() const {
  return {{IssueRole, "issue"},   {CodeRole, "code"}, {CountRole, "count"},
          {PrizesRole, "prizes"}, {KeyRole, "key"},   {OpenRole, "open"}};
}

void ReplayIssueListModel::reset(const std::optional<Replay>& replay) {
  // replay_ may change just between these two calls, because views drop their old indexes on the
  // reset. open_ is left alone, which is why row 1 stays unfolded in the next result.
  beginResetModel();
  replay_ = replay;
  endResetModel();
}

void ReplayIssueListModel::setOpen(int row, bool open) {
  if (open == open_.contains(row)) return;
  if (open) {
    open_.insert(row);
  } else {
    open_.remove(row);
  }
  // A row outside the present result is still remembered, but there is no index to announce a
  // change for.
  if (replay_ && row >= 0 && row < int(replay_->i.size())) {
    emit dataChanged(index(row), index(row), {OpenRole});
  }
}

ReplayModel::ReplayModel(QObject* parent) : BaseModel(parent) {}

void ReplayModel::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  // One signal serves game, setKey and saveResults, so a change of one makes QML read all three
  // again.
  emit inputChanged();
}

void ReplayModel::setSetKey(const QString& key) {
  if (key == set_key_) return;
  set_key_ = key;
  emit inputChanged();
}

void ReplayModel::setSaveResults(bool save) {
  if (save == save_) return;
  save_ = save;
  emit inputChanged();
}

QString ReplayModel::rate() const { return RateText(hits(), draws()); }

QVariantList ReplayModel::levels() const {
  QVariantList out;
  if (!result_) return out;
  for (const ReplayLevel& level : result_->s.d) {
    // The level's tickets are divided by all replayed draws, not by the level's own draws: 12
    // tickets over 30 draws give "40.00", and more tickets than draws give over 100.
    out.append(QVariantMap{{QStringLiteral("name"), result_->level(level.i)},
                           {QStringLiteral("draws"), level.n},
                           {QStringLiteral("tickets"), level.c},
                           {QStringLiteral("rate"), RateText(level.c, result_->s.c)}});
  }
  return out;
}

std::string ReplayModel::body(const Json& query, const QString& code) const {
  Params envelope = Params::empty(QStringLiteral("r"));
  Json p = Json::object();
  p["q"] = query;
  p["id"] = wire::ToStd(set_key_);
  p["co"] = wire::ToStd(code);
  p["sv"] = save_;
  envelope.p = std::move(p);
  return envelope.toJson();
}

void ReplayModel::setResult(std::optional<Replay> result) {
  // The rows are replaced before the signal, so a handler of resultChanged sees figures and rows
  // of the same reply.
  result_ = std::move(result);
  issues_.reset(result_);
  emit resultChanged();
}

void ReplayModel::run(QueryItemModel* query, const QString& code) {
  if (busy() || !query) return;
  setBusy(true);
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  SessionOrPublished(session_).Filter(
      game, QStringLiteral("replay"), wire::ToQ(body(query->item().toMap(), code)), this,
      [this](Outcome<RpcResult> reply) {
        // Cleared before the signals below, so that their handlers may call run() again.
        setBusy(false);
        if (!reply.ok()) return emit message(FailedRequestText());
        if (reply.value().error) {
          setResult(std::nullopt);
          return emit message(reply.value().error->message);
        }
        std::optional<Replay> replay;
        try {
          // Read into a local first; a throw here leaves result_ and the rows untouched.
          if (reply.value().result) replay = Replay::fromMap(*reply.value().result);
        } catch (const std::exception&) {
          return emit message(FailedRequestText());
        }
        setResult(std::move(replay));
      });
}

}  // namespace kelto::app::filter
