/*
 * Lists the latest draws the server returns and marks the games drawn on today's weekday. init()
 * fetches the draw times and then calls refresh(), which fetches the draws; publish() joins both
 * into rows, so the times must be stored before it runs. sync() asks for a synchronisation,
 * reports the outcome as text and also goes on to refresh(). From the start of sync() the
 * refreshing flag stays on until a reply to a draws request arrives.
 */
#include "models/home/code_list_model.h"

#include <algorithm>

#include "models/shell/settings_model.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "wire/game_id.h"
#include "wire/sport_records.h"
#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcCodeList, "kelto.code_list")

}  // namespace

int LastCodeList::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LastCodeList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case GameRole:
      return Index(row.info.game);
    case NameRole:
      return DisplayName(row.info.game);
    case IssueRole:
      return row.info.issue;
    case DateTextRole:
      return row.info.date_text;
    case CodeRole:
      return row.info.code;
    case TipRole:
      return row.tip;
    default:
      return {};
  }
}

QHash<int, QByteArray> LastCodeList::roleNames() const {
  return {{GameRole, "game"},         {NameRole, "name"}, {IssueRole, "issue"},
          {DateTextRole, "dateText"}, {CodeRole, "code"}, {TipRole, "tip"}};
}

void LastCodeList::reset(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

CodeListModel::CodeListModel(QObject* parent) : BaseModel(parent) {}

CodeListModel::CodeListModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& CodeListModel::session() {
  // Without a session from the constructor, the published one is looked up on first use and kept
  // from then on.
  if (!session_) session_ = PublishedSession();
  KELTO_ASSERT(session_ != nullptr);
  return *session_;
}

void CodeListModel::setRefreshing(bool on) {
  if (on == refreshing_) return;
  refreshing_ = on;
  emit refreshingChanged();
}

void CodeListModel::init() {
  setBusy(true);
  session().drawStatus(this, [this](Outcome<DrawTimes> times) {
    if (times.ok()) {
      status_ = std::move(times).value();
    } else {
      // The times only add the marks; the draws are listed without them.
      qCWarning(lcCodeList) << "draw times unavailable:" << times.error();
      status_.clear();
    }
    refresh();
  });
}

void CodeListModel::refresh() {
  // Judged by codes_, so an empty list counts as loaded, while after a failed first load the next
  // call is first again. The reply handler gets the value as it was at sending.
  const bool first = !codes_.has_value();
  if (first) setBusy(true);
  setRefreshing(true);
  session().lastCode(QString(), 0, this, [this, first](Outcome<std::vector<LastCode>> reply) {
    setRefreshing(false);
    if (!reply.ok()) {
      qCDebug(lcCodeList) << "latest draws unavailable:" << reply.error();
      setError();
      if (!first) emit refreshFailed(errorText());
      return;
    }
    codes_ = std::move(reply).value();
    clearError();
    publish();
    if (first) setBusy(false);
  });
}

namespace {

// "2026-12-28 09:30" of an RFC 3339 time, in China time; empty for none.
QString SyncTime(const QString& at) {
  // A time with a zone is converted: "2026-12-28T01:30:00Z" becomes "2026-12-28 09:30".
  const QDateTime t = QDateTime::fromString(at, Qt::ISODate);
  return t.isValid() ? ChinaTime(t).toString(u"yyyy-MM-dd HH:mm") : QString();
}

QString TextMember(const Json& map, const char* key) {
  // The check has to come first, because the const operator[] must not be asked for a missing key.
  // A value that is not text gives an empty string.
  return map.is_object() && map.value(key, Json()).is_string()
             ? QString::fromStdString(map[key].get<std::string>())
             : QString();
}

}  // namespace

QString CodeListModel::SyncedText(qint64 added, const QString& at) {
  const QString head = added > 0 ? QStringLiteral("已同步 %1 期新开奖").arg(added)
                                 : QStringLiteral("开奖数据已是最新");
  return head + QStringLiteral("（同步于 ") + SyncTime(at) + u'）';
}

QString CodeListModel::NotSyncedText(const QString& error, const QString& at) {
  const QString last = SyncTime(at);
  return error + (last.isEmpty() ? QStringLiteral("（尚未成功同步）")
                                 : QStringLiteral("（上次成功同步于 ") + last + u'）');
}

void CodeListModel::sync() {
  setRefreshing(true);
  session().syncNow(this, [this](Outcome<RpcResult> reply) {
    if (!reply.ok()) {
      emit synced(QStringLiteral("同步失败: ") + reply.error());
    } else if (reply.value().error) {
      const QString error = reply.value().error->message;
      // The time of the last success comes from a second request, and is left empty if that fails.
      // The refresh() below does not wait for it, so synced may come after the new rows.
      session().syncState(this, [this, error](Outcome<RpcResult> state) {
        const bool read = state.ok() && state.value().result;
        emit synced(NotSyncedText(error, read ? TextMember(*state.value().result, "t") : QString()));
      });
    } else {
      // No result counts as 0 new draws, which SyncedText() words as already up to date.
      const Json r = reply.value().result ? *reply.value().result : Json();
      emit synced(SyncedText(r.is_object() ? r.value("d", qint64{0}) : 0, TextMember(r, "t")));
    }
    refresh();
  });
}

QString CodeListModel::tip(int game) const {
  const QString key = QString::number(game);
  // Only weekdays are compared: with clock_ on a Monday, a draw time dated on a Monday gets the
  // mark. status_ is searched by the index as decimal text, and the first match decides.
  const int today = clock_().date().dayOfWeek();
  for (const auto& [id, time] : status_) {
    if (id == key) return time.date().dayOfWeek() == today ? QStringLiteral("今") : QString();
  }
  return {};
}

void CodeListModel::publish() {
  std::vector<LastCodeList::Row> rows;
  if (codes_) {
    // The order of the game drawer; games it does not list keep the server's order after it.
    const std::vector<ID>& order = SettingsModel::Selectable();
    // A game missing from the order ranks as order.size(): with 3 games listed, those rank 0 to 2
    // and the others 3. The sort must be stable to keep such equals as received.
    const auto rank = [&order](ID game) {
      return std::find(order.begin(), order.end(), game) - order.begin();
    };
    // Sorting pointers leaves codes_ itself in the server's order for lastCodes().
    std::vector<const LastCode*> sorted;
    sorted.reserve(codes_->size());
    for (const LastCode& code : *codes_) sorted.push_back(&code);
    std::stable_sort(sorted.begin(), sorted.end(), [&rank](const LastCode* a, const LastCode* b) {
      return rank(a->game) < rank(b->game);
    });
    rows.reserve(sorted.size());
    // The mark is worked out here and stored in the row, so a change of day shows only after the
    // next publish().
    for (const LastCode* code : sorted) rows.push_back({code->toInfo(), tip(Index(code->game))});
  }
  list_.reset(std::move(rows));
  emit listChanged();
}

}  // namespace kelto::app
