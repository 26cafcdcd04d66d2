/*
 * Fetches the draw history of one game and presents it as a list whose rows can be opened and
 * closed. init() lets the query item load first, and its signal leads on to query(), which sends
 * the request; refresh() and updateQ() come back to query() for the current game. Rows are
 * replaced only by a successful reply, while the open states are kept apart from them, by
 * position.
 */
#include "models/home/code_his_model.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "wire/game_id.h"
#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcHis, "kelto.history")

QString DateText(const QDateTime& date) {
  const QDate day = date.date();
  return day.toString(QStringLiteral("MM-dd")) + u'(' + WeekdayName(day.dayOfWeek()) + u')';
}

}  // namespace

int HisCodeList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(draws_.size());
}

QVariant HisCodeList::data(const QModelIndex& index, int role) const {
  const HisCode* draw = index.isValid() ? at(index.row()) : nullptr;
  if (!draw) return {};
  switch (role) {
    case IssueRole:
      return draw->issue;
    case DateTextRole:
      return DateText(draw->date);
    case CodeRole:
      return draw->code;
    case ExpandedRole:
      return expanded(index.row());
    default:
      return {};
  }
}

QHash<int, QByteArray> HisCodeList::roleNames() const {
  return {{IssueRole, "issue"}, {DateTextRole, "dateText"}, {CodeRole, "code"},
          {ExpandedRole, "expanded"}};
}

// The open states are left alone: if position 2 was opened, the third of the new draws is open
// too.
void HisCodeList::reset(std::vector<HisCode> draws) {
  beginResetModel();
  draws_ = std::move(draws);
  endResetModel();
}

// The pointer leads into draws_ and holds only until the next reset().
const HisCode* HisCodeList::at(int position) const {
  if (position < 0 || position >= rowCount()) return nullptr;
  return &draws_[static_cast<size_t>(position)];
}

bool HisCodeList::expanded(int position) const {
  const auto it = expanded_.find(position);
  return it != expanded_.end() ? it->second : position == 0;
}

void HisCodeList::setExpanded(int position, bool open) {
  // Stored even when there is no such row, so it takes effect once a later reset() fills the
  // position. The view is told only about rows that exist.
  expanded_[position] = open;
  if (position >= 0 && position < rowCount()) {
    const QModelIndex i = index(position);
    emit dataChanged(i, i, {ExpandedRole});
  }
}

QString CodeHisModel::EmptyText() { return QStringLiteral("查询结果为空!"); }

CodeHisModel::CodeHisModel(QObject* parent)
    : BaseModel(parent), query_(new QueryItemModel(this)) {}

CodeHisModel::CodeHisModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent), session_(&session), query_(new QueryItemModel(storage, this)) {}

Session& CodeHisModel::session() { return SessionOrPublished(session_); }

void CodeHisModel::init(int game) {
  setBusy(true);
  // Connected before load(), so the signal is caught even if it is emitted during that call. The
  // single shot keeps later loads of the same item from running this query again.
  connect(query_, &QueryItemModel::loaded, this, [this, game] { query(game); },
          Qt::SingleShotConnection);
  query_->load(game);
}

void CodeHisModel::query(int game) {
  const std::optional<ID> id = GameFromIndex(game);
  if (!id) return;
  // The game switches before the reply is in, so refresh() already uses it while the old rows are
  // still listed.
  if (*id != game_) {
    game_ = *id;
    emit gameChanged();
  }
  setBusy(true);
  const quint64 serial = ++serial_;
  session().queryHis(game_, query_->queryString(), this,
                     [this, serial](Outcome<Session::HisReply> reply) {
                       if (serial != serial_) return;  // a newer request is on its way
                       if (!reply.ok()) {
                         qCWarning(lcHis) << "history unavailable:" << reply.error();
                         setError();
                         emit message(FailedRequestText());
                       } else if (reply.value().error) {
                         clearError();
                         emit message(EmptyText());
                       } else {
                         clearError();
                         Session::HisReply r = std::move(reply).value();
                         // A null result becomes an empty vector and still resets the list.
                         list_.reset(r.result ? std::move(*r.result) : std::vector<HisCode>{});
                         emit listChanged();
                         if (list_.rowCount() == 0) emit message(EmptyText());
                       }
                       // A superseded reply has returned above, so it cannot end busy while the
                       // newer request is pending.
                       setBusy(false);
                     });
}

void CodeHisModel::refresh() {
  // Does nothing until query() has accepted a game.
  if (game_ != ID::IdEmpty) query(Index(game_));
}

void CodeHisModel::updateQ(QueryItemModel* query) {
  // query_ stays the same object, as the constant queryItem property requires.
  query_->assign(query);
  refresh();
}

void CodeHisModel::onExpansionItemChanged(int position, bool open) {
  list_.setExpanded(position, open);
}

QVariant CodeHisModel::getHis(int position) const {
  const HisCode* draw = list_.at(position);
  if (!draw) return {};
  return QVariantMap{{QStringLiteral("issue"), draw->issue},
                     {QStringLiteral("date"), draw->date},
                     {QStringLiteral("dateText"), DateText(draw->date)},
                     {QStringLiteral("code"), draw->code}};
}

QString CodeHisModel::hisJson(int position) const {
  const HisCode* draw = list_.at(position);
  return draw ? QString::fromStdString(draw->toJson()) : QString();
}

}  // namespace kelto::app
