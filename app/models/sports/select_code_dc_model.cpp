/*
 * Drives a page that picks football matches of one issue and turns the picks into a bet ticket.
 * Start-up runs as a chain of replies: stored play, issues on sale, matches of the first issue,
 * then their odds. Matches pass through the filters into groups, and the list model flattens those
 * groups into rows that hold only positions, so a change to the groups needs a rebuild before rows
 * are read again. Edits to picks or passes rewrite the four-part ticket text and ask the server
 * for new figures. Sequence numbers let handlers drop replies that a newer request has overtaken.
 */
#include "models/sports/select_code_dc_model.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>

#include "models/odds_group.h"
#include "models/sports/match_groups.h"
#include "models/sports/no_data.h"
#include "services/app_clock.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "wire/game_id.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcDc, "kelto.sports.dc")

bool Earlier(const DcMatchInfo& a, const DcMatchInfo& b) {
  // The id breaks ties, so matches that start at the same moment keep one fixed order however they
  // arrived.
  if (a.time != b.time) return a.time < b.time;
  return a.id < b.id;
}

QVariant OptText(const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); }

}  // namespace

// Group 0 takes the matches already begun, group 1 starts empty for hidden ones, and from 2 on
// there is one group per day. The matches must come sorted by time, since a day is compared only
// with the one before it; unsorted input would split a day over several groups. Two matches on one
// day and one on the next give them the indexes 2, 2 and 3.
DcMatchInfoGroup newGroup(const std::vector<DcMatchInfo>& matches,
                          const QMap<QString, bool>& leagues, const QDateTime& now) {
  DcMatchInfoGroup out;
  out.groups.push_back({QStringLiteral("已停售比赛"), {}, false});
  out.groups.push_back({QStringLiteral("已隐藏比赛"), {}, false});
  QString last_day;
  for (const DcMatchInfo& m : matches) {
    // A league that the map does not hold counts as unchecked.
    if (!leagues.value(m.league, false)) continue;
    // The test is strict: a match that starts exactly now is still on sale.
    if (m.time < now) {
      out.groups[0].matches.push_back(m);
      out.index.insert(m.id, 0);
      continue;
    }
    const QString day = getDcDayIssue(m.time);
    // The size test opens the first day group without relying on last_day, which has no day in it
    // yet.
    if (out.groups.size() == 2 || day != last_day) {
      out.groups.push_back({day, {}, false});
      last_day = day;
    }
    out.groups.back().matches.push_back(m);
    // Remembers the group a match belongs to, so that MoveHiddenMatch can put it back there after
    // it was hidden.
    out.index.insert(m.id, int(out.groups.size()) - 1);
  }
  // One group starts open: the first day on sale or, when no day is left, the group of begun
  // matches.
  if (out.groups.size() >= 3) {
    out.groups[2].expanded = true;
  } else {
    out.groups[0].expanded = true;
  }
  return out;
}

// ---- the flat list

DcMatchListModel::DcMatchListModel(SelectCodeDcModel& owner)
    : QAbstractListModel(&owner), owner_(owner) {}

// A flat list has no children, so a valid parent gets 0.
int DcMatchListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QHash<int, QByteArray> DcMatchListModel::roleNames() const {
  return {{KindRole, "kind"},
          {GroupIndexRole, "groupIndex"},
          {MatchIndexRole, "matchIndex"},
          {TitleRole, "title"},
          {CountRole, "count"},
          {ExpandedRole, "expanded"},
          {MatchIdRole, "matchId"},
          {HomeRole, "home"},
          {AwayRole, "away"},
          {LeagueRole, "league"},
          {ColorRole, "leagueColor"},
          {LoseRole, "lose"},
          {LetRole, "letText"},
          {TypeRole, "sport"},
          {TimeRole, "time"},
          {StartedRole, "started"},
          {PickRole, "pick"},
          {PickedRole, "picked"},
          {OpenRole, "open"},
          {OddsRole, "odds"},
          {DayTextRole, "dayText"},
          {TimeTextRole, "timeText"},
          {FullTimeRole, "fullTime"}};
}

// Values are read live from the owner at the stored positions. If the groups changed without a
// rebuild(), a row could point past the end of its group.
QVariant DcMatchListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const Row& row = rows_[size_t(index.row())];
  const DcMatchInfoGroupItem& group = owner_.groups().groups[size_t(row.group)];
  switch (role) {
    case KindRole:
      return row.match < 0 ? QStringLiteral("header") : QStringLiteral("match");
    case GroupIndexRole:
      return row.group;
    case MatchIndexRole:
      return row.match;
    case TitleRole:
      return group.title;
    case CountRole:
      return int(group.matches.size());
    // The open state comes from the owner's expansion list; the flag inside the group is only its
    // starting value.
    case ExpandedRole: {
      const auto& e = owner_.expansion();
      return size_t(row.group) < e.size() && e[size_t(row.group)];
    }
    default:
      break;
  }
  // The roles below belong to a match, so a header row answers them with an invalid value.
  if (row.match < 0) return {};
  const DcMatchInfo& m = group.matches[size_t(row.match)];
  switch (role) {
    case MatchIdRole:
      return m.id;
    case HomeRole:
      return OptText(m.home);
    case AwayRole:
      return OptText(m.away);
    case LeagueRole:
      return m.league;
    case ColorRole:
      return m.color;
    case LoseRole:
      return m.lose ? QVariant(*m.lose) : QVariant();
    case LetRole:
      return OptText(m.let);
    case TypeRole:
      return OptText(m.type);
    case TimeRole:
      return m.time;
    case StartedRole:
      // Follows the clock at each read, whereas the grouping is fixed until the next
      // filterMatch(). A match can therefore read as started while it still stands in its day
      // group.
      return owner_.now() > m.time;
    case PickRole:
      return owner_.picks().value(m.id);
    case PickedRole:
      return owner_.picks().contains(m.id);
    case OpenRole:
      return owner_.itemExpanded(m.id);
    case OddsRole:
      return owner_.oddsList(m.id);
    // Shown in China time whatever the machine's zone.
    case DayTextRole:
      return ChinaTime(m.time).toString(u"MM-dd");
    case TimeTextRole:
      return ChinaTime(m.time).toString(u"H:mm");
    case FullTimeRole:
      return ChinaTime(m.time).toString(u"yyyy-MM-dd H:mm:ss");
    default:
      return {};
  }
}

// Writes a header for each group that has matches, followed by the matches if the group is open.
// With group 0 empty, group 1 closed with one match and group 2 open with two, the rows are
// (1,-1), (2,-1), (2,0), (2,1). A row number is thus not a group number.
void DcMatchListModel::rebuild() {
  beginResetModel();
  rows_.clear();
  const auto& groups = owner_.groups().groups;
  const auto& expansion = owner_.expansion();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].matches.empty()) continue;
    rows_.push_back({int(g), -1});
    if (g >= expansion.size() || !expansion[g]) continue;
    for (size_t m = 0; m < groups[g].matches.size(); ++m) rows_.push_back({int(g), int(m)});
  }
  endResetModel();
}

// Id 0 stands for all match rows. Matches in closed groups have no row and are passed over; they
// are read afresh once the group opens.
void DcMatchListModel::refreshMatch(qint64 id, const QList<int>& roles) {
  const auto& groups = owner_.groups().groups;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    if (row.match < 0) continue;
    if (id != 0 && groups[size_t(row.group)].matches[size_t(row.match)].id != id) continue;
    const QModelIndex at = index(int(r));
    emit dataChanged(at, at, roles);
  }
}

// ---- the model

SelectCodeDcModel::SelectCodeDcModel(QObject* parent)
    : BaseModel(parent), list_model_(new DcMatchListModel(*this)) {}

// The list model is made with this object as its QObject parent, so it does not outlive the owner
// it refers to.
SelectCodeDcModel::SelectCodeDcModel(Session& session, Storage& storage, QObject* parent)
    : BaseModel(parent),
      session_(&session),
      storage_(&storage),
      list_model_(new DcMatchListModel(*this)) {}

SelectCodeDcModel::~SelectCodeDcModel() = default;

Session& SelectCodeDcModel::session() { return SessionOrPublished(session_); }
Storage& SelectCodeDcModel::storage() { return StorageOrPublished(storage_); }

QDateTime SelectCodeDcModel::now() const { return AppClock::Now(); }

// The position in the table is the play number used throughout, in lot_type_ and in the stored
// setting. Numbers outside 0 to 5 give an empty string.
QString SelectCodeDcModel::PlayCode(int lotType) {
  static const char* const kCodes[] = {"SF", "SPF", "JQS", "BQC", "SXP", "CBF"};
  return lotType >= 0 && lotType < 6 ? QString::fromLatin1(kCodes[lotType]) : QString();
}

// An unknown code also gives 0, the number of "SF". Callers that must tell the two apart turn the
// number back with PlayCode() and compare: "XYZ" gives 0, then "SF", which differs.
int SelectCodeDcModel::getCodeType(const QString& play) {
  for (int i = 0; i < 6; ++i) {
    if (PlayCode(i) == play) return i;
  }
  return 0;
}

namespace {

// Stores `now` in `shown` and emits `signal` when they differ.
template <typename Signal>
void NotifyWhenChanged(SelectCodeDcModel* model, QVariantList now, QVariantList& shown,
                       Signal signal) {
  if (now == shown) return;
  shown = std::move(now);
  emit(model->*signal)();
}

}  // namespace

// The list signals go out only when the content differs from what was last announced; everything
// else relies on changed(), which is emitted each time. Call it after the state is complete.
void SelectCodeDcModel::notify() {
  NotifyWhenChanged(this, issueNumbers(), issues_shown_, &SelectCodeDcModel::issuesChanged);
  NotifyWhenChanged(this, leagueList(), league_shown_, &SelectCodeDcModel::leagueChanged);
  NotifyWhenChanged(this, passList(), passes_shown_, &SelectCodeDcModel::passesChanged);
  NotifyWhenChanged(this, groupHeaders(), headers_shown_, &SelectCodeDcModel::groupHeadersChanged);
  emit changed();
}

// Only a failure before the first completed load puts the page into its error state; later ones
// are just logged.
void SelectCodeDcModel::failStartup(const QString& why) {
  qCWarning(lcDc) << "start-up request failed:" << why;
  if (!started_) setError();
}

void SelectCodeDcModel::init() {
  setBusy(true);
  box_ = std::make_unique<Box>(storage(), QString::fromLatin1(SettingsKey::kBoxDc), this);
  box_->init([this](Outcome<Unit> read) {
    // An unreadable box does not stop the start: play 1, "SPF", is set first and stays unless a
    // stored number from 0 to 5 replaces it.
    if (!read.ok()) qCWarning(lcDc) << "box unreadable, defaults used:" << read.error();
    lot_type_ = 1;
    try {
      if (std::optional<qint64> t = box_->getInt(SettingsKey::codeType()); t && *t >= 0 && *t < 6) {
        lot_type_ = int(*t);
      }
    } catch (const std::exception& e) {
      qCWarning(lcDc) << "stored play unreadable:" << e.what();
    }
    updatePass();
    filter_ = MatchFilter::def();
    // Announces the play and its passes before the issues have come.
    notify();
    session().querySaleIssue(ID::IdDc, this, [this](Outcome<std::vector<Issue>> reply) {
      if (!reply.ok()) return failStartup(reply.error());
      issues_ = std::move(reply).value();
      // Tells "answered with no issues" from "not answered yet", which an empty list alone cannot;
      // emptyText() needs the difference.
      issues_read_ = true;
      if (issues_.empty()) {
        // Nothing on sale (no football documents yet): the page says so instead of waiting,
        // and why, once the server has told about the data server.
        started_ = true;
        setBusy(false);
        notify();
        FetchNoMatchDataText(session(), this, [this](QString text) {
          no_data_text_ = std::move(text);
          notify();
        });
        return;
      }
      notify();
      loadIssue(issues_.front());
    });
  });
}

// Choosing the issue already loaded keeps the picks but still fetches its matches and odds again.
void SelectCodeDcModel::onChangeIssue(int index) {
  if (index < 0 || size_t(index) >= issues_.size()) return;
  const Issue next = issues_[size_t(index)];
  if (next.issue != issue_.issue) {
    // Match ids are numbers within an issue: the picks of another issue mean nothing here.
    reset();
    notify();
  }
  loadIssue(next);
}

void SelectCodeDcModel::loadIssue(const Issue& issue) {
  issue_ = issue;
  odds_.clear();
  // Play 0 has a match list of its own, asked for with a suffix: issue 123 is "123_0" for play 0
  // and "123" for the others.
  const QString key =
      QString::number(issue.issue) + (lot_type_ == 0 ? QStringLiteral("_0") : QString());
  // Each request keeps its own number. If issue A is asked as 5 and issue B as 6, A's late reply
  // finds 6 in match_seq_ and is dropped.
  const quint64 seq = ++match_seq_;
  session().queryDcMatch(key, {}, this,
                         [this, seq](Outcome<std::optional<std::vector<DcMatchInfo>>> reply) {
                           if (seq != match_seq_) return;
                           if (!reply.ok()) return failStartup(reply.error());
                           // The matches go in before the odds are requested, so the page can show
                           // them without waiting for odds.
                           setMatch(std::move(reply).value());
                           updateOdds();
                           started_ = true;
                           setBusy(false);
                           notify();
                         });
}

// Issue number 0 means that no issue has been loaded. A failed request is logged and leaves the
// odds held as they are.
void SelectCodeDcModel::updateOdds() {
  if (issue_.issue == 0) return;
  const quint64 seq = ++odds_seq_;
  session().queryDcOdds(QString::number(issue_.issue), lot_type_, {}, this,
                        [this, seq](Outcome<std::optional<OddsMap>> reply) {
                          if (seq != odds_seq_) return;
                          if (!reply.ok()) {
                            qCWarning(lcDc) << "odds unavailable:" << reply.error();
                            return;
                          }
                          odds_.clear();
                          if (reply.value()) {
                            for (const auto& [id, odds] : *reply.value()) odds_.insert(id, odds);
                          }
                          // Picks made, or a ticket read, before the odds came get them now.
                          if (!picks_.isEmpty()) updateCodeOdds();
                          list_model_->refreshMatch(0, {DcMatchListModel::OddsRole});
                          notify();
                        });
}

// New matches start with all their leagues checked. A league takes the colour of its first match,
// as later ones are skipped. Without matches the league list and the groups become empty.
void SelectCodeDcModel::setMatch(std::optional<std::vector<DcMatchInfo>> matches) {
  matches_ = std::move(matches);
  league_.clear();
  filter_.leagues.clear();
  league_count_ = 0;
  if (matches_) {
    for (const DcMatchInfo& m : *matches_) {
      if (filter_.leagues.contains(m.league)) continue;
      filter_.leagues.insert(m.league, true);
      league_.emplace_back(m.league, m.color);
    }
  }
  std::sort(league_.begin(), league_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  league_count_ = int(league_.size());
  filterMatch();
}

// Starts again from the full match list, so hidden matches return to their groups and each group
// falls back to its starting open state.
void SelectCodeDcModel::filterMatch() {
  std::vector<DcMatchInfo> kept;
  if (matches_) {
    for (const DcMatchInfo& m : *matches_) {
      // A match with no handicap value is treated like one with a handicap other than 0: both
      // follow showLose, and only an exact 0 follows showNoLose.
      const bool no_lose = m.lose && *m.lose == 0;
      if (no_lose ? filter_.showNoLose : filter_.showLose) kept.push_back(m);
    }
  }
  // newGroup() depends on this time order.
  std::stable_sort(kept.begin(), kept.end(), Earlier);
  list_ = newGroup(kept, filter_.leagues, now());
  // expansion_ runs parallel to the groups and has to be refilled before rebuild() reads it.
  expansion_.clear();
  for (const DcMatchInfoGroupItem& g : list_.groups) expansion_.push_back(g.expanded);
  list_model_->rebuild();
}

// Hides a match, or brings it back when called for group 1. Its pick is not touched, so a hidden
// match stays on the ticket.
void SelectCodeDcModel::onHideItem(int groupIndex, int matchIndex) {
  if (!MoveHiddenMatch(
          list_.groups, list_.index, groupIndex, matchIndex,
          [](const DcMatchInfo& m) { return m.id; }, Earlier)) {
    return;
  }
  list_model_->rebuild();
  notify();
}

// Opening or closing a group adds or removes rows, hence the full rebuild; a single match's panel
// below changes just one role.
void SelectCodeDcModel::onExpansionChanged(int groupIndex, bool flag) {
  if (groupIndex < 0 || size_t(groupIndex) >= expansion_.size()) return;
  expansion_[size_t(groupIndex)] = flag;
  list_model_->rebuild();
  notify();
}

void SelectCodeDcModel::onExpansionItemChanged(qint64 id, bool flag) {
  expansion_item_.insert(id, flag);
  list_model_->refreshMatch(id, {DcMatchListModel::OpenRole});
  notify();
}

void SelectCodeDcModel::onChangeLeagueChecked(const QString& league, bool flag) {
  // Returning here also spares the hidden matches and open groups, which filterMatch() would
  // reset.
  if (!filter_.leagues.contains(league)) return;
  league_count_ = leagues::Set(filter_.leagues, league, flag);
  filterMatch();
  notify();
}

void SelectCodeDcModel::onClickLeagueAll() {
  league_count_ = leagues::All(filter_.leagues);
  filterMatch();
  notify();
}

void SelectCodeDcModel::onClickLeagueInverse() {
  league_count_ = leagues::Invert(filter_.leagues);
  filterMatch();
  notify();
}

void SelectCodeDcModel::onClickLeagueFive() {
  league_count_ = leagues::FiveMajor(filter_.leagues);
  filterMatch();
  notify();
}

void SelectCodeDcModel::onShowLoseChecked() {
  filter_.showLose = !filter_.showLose;
  filterMatch();
  notify();
}

void SelectCodeDcModel::onShowNoLoseChecked() {
  filter_.showNoLose = !filter_.showNoLose;
  filterMatch();
  notify();
}

void SelectCodeDcModel::onSelectLeagueChecked() {
  show_filter_ = !show_filter_;
  notify();
}

// The order matters: the old picks go first because their codes belong to the old play, and
// lot_type_ is set before loadIssue(), which uses it for the match key and the odds.
void SelectCodeDcModel::onChangeLotType(int index) {
  reset();
  lot_type_ = index;
  updatePass();
  if (!issues_.empty()) loadIssue(issue_);
  notify();
  if (box_) box_->put(SettingsKey::codeType(), index);
}

void SelectCodeDcModel::updatePass() {
  // When there is no table for the play, the one held before stays.
  if (std::unique_ptr<DcPass> table = DcPassFor(lot_type_)) pass_gen_ = std::move(table);
}

// Rebuilds the second ticket part from the picks. The map runs by ascending id, so picks 12 → "3"
// and 5 → "1/0" give "5=1/0,12=3" in whatever order they were made.
void SelectCodeDcModel::applyPicksPart() {
  QStringList items;
  for (auto it = picks_.cbegin(); it != picks_.cend(); ++it) {
    items << QString::number(it.key()) + u'=' + it.value();
  }
  code_[1] = items.join(u',');
}

// `pick` is the whole choice for the match, not an addition to it, and an empty one takes the
// match off the ticket. The match count must be updated before the passes, since passes too long
// for it are dropped before their text is written.
bool SelectCodeDcModel::onChangeCode(qint64 id, const QString& play, const QString& pick,
                                     const QVariantList& odds) {
  if (pick.isEmpty()) {
    picks_.remove(id);
    check_odds_.remove(QString::number(id));
  } else {
    picks_.insert(id, pick);
    QList<double> list;
    for (const QVariant& v : odds) list << v.toDouble();
    // A group shown before the odds came reports none: take them from the odds held, if any.
    if (list.isEmpty()) list = pickOdds(id, play, pick);
    // An empty list is refused by the count; without an entry the match counts without odds.
    if (list.isEmpty()) {
      check_odds_.remove(QString::number(id));
    } else {
      check_odds_.insert(QString::number(id), list);
    }
  }
  applyPicksPart();
  match_count_ = int(picks_.size());
  if (pass_gen_) {
    pass_gen_->change(match_count_);
    pass_count_ = int(pass_gen_->passes().size());
  }
  checkPass(match_count_);
  code_[0] = play;
  code_[2] = getCheckedPass();
  // Without a checked pass there is nothing to count, so the figures are cleared instead of
  // requested.
  if (!code_[2].isEmpty()) {
    updateCount();
  } else {
    clearFigures();
  }
  list_model_->refreshMatch(id, {DcMatchListModel::PickRole, DcMatchListModel::PickedRole});
  notify();
  return true;
}

// Drops passes that need more matches than are picked: with 2 matches left, a pass of 3 legs goes.
void SelectCodeDcModel::checkPass(int matchCount) {
  std::erase_if(pass_checked_, [matchCount](const Pass& p) { return p.legs > matchCount; });
}

QString SelectCodeDcModel::getCheckedPass() const { return PassText(pass_checked_); }

void SelectCodeDcModel::onChangePass(const QString& name, bool selected) {
  // Removing the name first keeps a pass that is selected twice from being listed twice.
  std::erase_if(pass_checked_, [&name](const Pass& p) { return p.name == name; });
  if (selected) pass_checked_.push_back(Pass::of(name));
  code_[2] = getCheckedPass();
  if (!code_[2].isEmpty()) {
    updateCount();
  } else {
    clearFigures();
  }
  notify();
}

// The multiple is kept, so the next count is scaled by the user's last choice.
void SelectCodeDcModel::clearFigures() {
  ++count_seq_;  // a count still on its way no longer applies
  bets_ = 0;
  bonus_ = 0;
  min_bonus_ = 0;
  total_bets_ = 0;
  max_bonus_value_ = 0;
}

// Sends the ticket text with the odds of each pick, keyed by match id, such as {"12": [2.1, 3.4]}.
// With no odds at all it sends null rather than an empty object. The figures change only when the
// reply arrives.
void SelectCodeDcModel::updateCount() {
  QueryCount query;
  query.v = getCode().toStdString();
  query.i = kGame;
  if (check_odds_.isEmpty()) {
    query.o = nullptr;
  } else {
    query.o = Json::object();
    for (auto it = check_odds_.cbegin(); it != check_odds_.cend(); ++it) {
      Json list = Json::array();
      for (double v : it.value()) list.push_back(v);
      query.o[it.key().toStdString()] = std::move(list);
    }
  }
  const quint64 seq = ++count_seq_;
  session().codeCount(query, this, [this, seq](Outcome<DcCodeCount> reply) {
    if (seq != count_seq_) return;  // an older ticket's figures
    if (!reply.ok()) {
      qCWarning(lcDc) << "count failed:" << reply.error();
      return;
    }
    const auto& result = reply.value().result;
    if (!result || result->empty()) return;
    const CountResult& r = result->front();
    bets_ = r.n;
    // Uses the multiple in force when the reply arrives, so a change made meanwhile is not lost.
    total_bets_ = bets_ * multiple_;
    // Dividing by r.m brings the bonus down to a multiple of 1. With b = 300 and m = 5 it is 60,
    // from which changeMul(10) gets 600 without asking the server. The test for 0 guards the
    // division.
    bonus_ = r.m != 0 && r.b ? *r.b / double(r.m) : 0;  // 0 ("~") while a pick has no odds
    min_bonus_ = r.m != 0 && r.b && r.l ? *r.l / double(r.m) : 0;
    max_bonus_value_ = bonus_ * multiple_;
    notify();
  });
}

// Scales the figures already held; the number of bets does not depend on the multiple, so no new
// count is needed.
void SelectCodeDcModel::changeMul(int value) {
  multiple_ = value;
  code_[3] = QString::number(value);
  total_bets_ = bets_ * multiple_;
  max_bonus_value_ = bonus_ * multiple_;
  notify();
}

// A bet costs 2 yuan: 3 bets at multiple 5 make 15, shown as "30". No bets are shown as "~".
QString SelectCodeDcModel::moneyStr() const {
  return total_bets_ > 0 ? QString::number(total_bets_ * 2) : QStringLiteral("~");
}

QString SelectCodeDcModel::maxBonus() const {
  return max_bonus_value_ > 0 ? QString::number(max_bonus_value_, 'f', 2) : QStringLiteral("~");
}

// Needs a maximum as well, so a minimum never stands alone. It is scaled here because min_bonus_
// is kept for a multiple of 1.
QString SelectCodeDcModel::minBonus() const {
  return max_bonus_value_ > 0 && min_bonus_ > 0 ? QString::number(min_bonus_ * multiple_, 'f', 2)
                                                 : QStringLiteral("~");
}

QString SelectCodeDcModel::startDate() const {
  if (issue_.issue == 0) return QStringLiteral("-");
  return ChinaTime(issue_.close_time).toString(u"yyyy-MM-dd HH:mm");
}

// Joins play, picks, passes and multiple, as in "SPF|5=1/0,12=3|2*1|5".
QString SelectCodeDcModel::getCode() const { return code_.join(u'|'); }

// The checks run from the widest cause to the narrowest: not loaded, no issue, no match in the
// issue, all filtered out. A hidden match still counts as present, since it sits in group 1.
QString SelectCodeDcModel::emptyText() const {
  if (!started_) return {};
  if (issues_read_ && issues_.empty()) return no_data_text_;
  if (!matches_ || matches_->empty()) return QStringLiteral("本期暂无比赛");
  for (const DcMatchInfoGroupItem& g : list_.groups) {
    if (!g.matches.empty()) return {};
  }
  return QStringLiteral("没有符合筛选条件的比赛");
}

// Empty groups are included, so a position here is the group index that onExpansionChanged()
// expects.
QVariantList SelectCodeDcModel::groupHeaders() const {
  QVariantList out;
  for (size_t g = 0; g < list_.groups.size(); ++g) {
    out << QVariantMap{{"title", list_.groups[g].title},
                       {"count", int(list_.groups[g].matches.size())},
                       {"expanded", g < expansion_.size() && expansion_[g]}};
  }
  return out;
}

QVariantList SelectCodeDcModel::issueNumbers() const {
  QVariantList out;
  for (const Issue& i : issues_) out << i.issue;
  return out;
}

// Gives -1 when the issue held is not in the list, as before the first load.
int SelectCodeDcModel::issueIndex() const {
  for (size_t i = 0; i < issues_.size(); ++i) {
    if (issues_[i].issue == issue_.issue) return int(i);
  }
  return -1;
}

QVariantList SelectCodeDcModel::leagueList() const {
  QVariantList out;
  for (const auto& [name, color] : league_) {
    out << QVariantMap{{"name", name}, {"color", color}, {"checked", filter_.leagues.value(name)}};
  }
  return out;
}

QVariantList SelectCodeDcModel::passList() const {
  QVariantList out;
  if (!pass_gen_) return out;
  for (const Pass& p : pass_gen_->passes()) {
    const bool on = std::any_of(pass_checked_.begin(), pass_checked_.end(),
                                [&p](const Pass& c) { return c.name == p.name; });
    out << QVariantMap{{"name", p.name}, {"checked", on}};
  }
  return out;
}

// The pointer leads into odds_ and must not be kept across a clear or refill of it.
const DcOdds* SelectCodeDcModel::oddsOf(qint64 id) const {
  const auto it = odds_.constFind(QString::number(id));
  return it == odds_.cend() ? nullptr : &*it;
}

// Holds the odds of the play in force; it is empty while none are known.
QVariantList SelectCodeDcModel::oddsList(qint64 id) const {
  QVariantList out;
  const DcOdds* odds = oddsOf(id);
  const std::vector<double>* list = odds ? odds->list(PlayCode(lot_type_)) : nullptr;
  if (list) {
    for (double v : *list) out << v;
  }
  return out;
}

// Clears the ticket but keeps its play and multiple. clearFigures() also voids a count under way.
// It does not notify, so the caller has to; the rebuild makes the rows read their picks again.
void SelectCodeDcModel::reset() {
  pass_count_ = 0;
  match_count_ = 0;
  clearFigures();
  picks_.clear();
  check_odds_.clear();
  pass_checked_.clear();
  // "复制" after a clear must not copy the old ticket.
  code_[1].clear();
  code_[2].clear();
  list_model_->rebuild();
}

void SelectCodeDcModel::setCodeText(const QString& text) {
  if (text.isEmpty()) {
    reset();
    notify();
    return;
  }
  qCDebug(lcDc) << "ticket read:" << text;
  const QStringList parts = text.split(u'|');
  const int t = parts.isEmpty() ? 0 : getCodeType(parts[0]);
  // PasteRefusal() has to turn away texts without four parts or a readable multiple, because
  // parts[1] to parts[3] and *multiple are used unchecked below. The last argument is false for an
  // unknown play, which getCodeType() reports as 0.
  if (std::optional<QString> why = PasteRefusal(text, parts, PlayCode(t) == parts.value(0))) {
    emit message(*why);
    return;
  }
  const std::optional<int> multiple = ReadBetMultiple(parts[3]);
  // Only what the page could pick is read; the rest is named to the user. A text with nothing
  // left leaves the ticket as it was.
  static const char16_t* const kPlayNames[] = {u"胜负过关", u"胜平负",         u"总进球数",
                                               u"半全场胜平负", u"上下盘单双数", u"单场比分"};
  const QString play_name = QString::fromUtf16(kPlayNames[t]);
  const OddsMember* member = OddsMemberOf(parts[0]);
  const QDateTime at = now();
  QStringList dropped;
  QMap<qint64, QString> read;
  // A piece such as "12=3/1" means match 12 with picks 3 and 1. Without exactly one "=" or with an
  // id that is not a positive number, the whole piece is dropped.
  for (const QString& piece : parts[1].split(u',')) {
    const QStringList halves = piece.split(u'=');
    bool ok = false;
    const qint64 id = halves.size() == 2 ? halves[0].toLongLong(&ok) : 0;
    if (!ok || id <= 0) {
      dropped << piece;
      continue;
    }
    const QString name = MatchNumberText(id) + u' ' + play_name;
    // Looks in the full match list, so a match that is filtered out or hidden can still be read;
    // one that has begun cannot.
    const bool on_sale = matches_ && std::any_of(matches_->begin(), matches_->end(),
                                                 [&](const DcMatchInfo& m) {
                                                   return m.id == id && !(m.time < at);
                                                 });
    if (!on_sale) {
      dropped << name + u' ' + halves[1];
      continue;
    }
    QStringList kept;
    for (const QString& pick : halves[1].split(u'/')) {
      const bool known = member && (member->codes.contains(pick) ||
                                    (parts[0] == u"JQS" && pick == u"7+"));
      // A repeated pick is kept once: "3/3" leaves "3" and names the second among the dropped.
      if (known && !kept.contains(pick)) {
        kept << pick;
      } else {
        dropped << name + u' ' + pick;
      }
    }
    if (!kept.isEmpty()) read.insert(id, kept.join(u'/'));
  }
  if (read.isEmpty()) {
    emit message(QStringLiteral("无效号码:\n") + text);
    return;
  }
  // Must come before the picks are stored, because it resets the ticket. It also starts a reload,
  // and when the new odds arrive updateOdds() counts the ticket again.
  if (t != lot_type_) onChangeLotType(t);
  multiple_ = *multiple;
  // Closes the panels of all listed matches, so that after the loop over the picks only the
  // matches on the ticket are open.
  for (auto it = list_.index.cbegin(); it != list_.index.cend(); ++it) {
    expansion_item_.insert(it.key(), false);
  }
  // The text read is the whole ticket: the picks it names replace the earlier ones.
  picks_ = read;
  check_odds_.clear();
  for (auto it = picks_.cbegin(); it != picks_.cend(); ++it) expansion_item_.insert(it.key(), true);
  match_count_ = int(picks_.size());
  // The picks part is left blank for applyPicksPart(), which writes just the picks that were kept.
  code_ = {parts[0], QString(), parts[2], QString::number(multiple_)};
  applyPicksPart();
  if (!dropped.isEmpty()) emit message(DroppedPicksText(dropped));
  if (pass_gen_) {
    pass_gen_->change(match_count_);
    pass_count_ = int(pass_gen_->passes().size());
  }
  pass_checked_ = PassesFromText(parts[2]);
  updateCodeOdds();
  list_model_->rebuild();
  notify();
}

// Looks up the odds for all picks again and then recounts. The play is taken from the ticket text;
// if that is empty or unknown, nothing happens.
void SelectCodeDcModel::updateCodeOdds() {
  const QString play = code_[0];
  const OddsMember* member = OddsMemberOf(play);
  if (!member || PlayCode(getCodeType(play)) != play) return;
  for (auto it = picks_.cbegin(); it != picks_.cend(); ++it) {
    // No odds of this play: the match counts without them.
    const QList<double> collected = pickOdds(it.key(), play, it.value());
    if (!collected.isEmpty()) check_odds_.insert(QString::number(it.key()), collected);
  }
  if (!code_[2].isEmpty()) {
    updateCount();
  } else {
    clearFigures();
  }
}

// A pick's place among the play's codes is also its place in the odds list. If the codes were 3,
// 1, 0 and the odds 2.1, 3.3, 3.0, "3/0" would give 2.1 and 3.0. Picks without a place in both are
// skipped, so the result can be shorter than the pick.
QList<double> SelectCodeDcModel::pickOdds(qint64 id, const QString& play,
                                          const QString& pick) const {
  QList<double> out;
  const OddsMember* member = OddsMemberOf(play);
  const DcOdds* odds = oddsOf(id);
  const std::vector<double>* list = member && odds ? odds->list(play) : nullptr;
  if (!list) return out;
  for (QString code : pick.split(u'/')) {
    // The ticket may write "7+" where the lookup uses the code "7".
    if (code == u"7+") code = QStringLiteral("7");
    const qsizetype at = member->codes.indexOf(code);
    if (at < 0 || size_t(at) >= list->size()) continue;
    out << (*list)[size_t(at)];
  }
  return out;
}

// Has the server split the ticket, then hands `done` one text: heading lines that start with "//",
// a blank line and the tickets. On failure `done` is not called and a message is emitted instead.
void SelectCodeDcModel::shareCode(const QJSValue& done) {
  QueryCount query;
  query.v = getCode().toStdString();
  query.i = kGame;
  query.o = nullptr;
  // The handler needs its own copy, as the reference `done` may be gone when the reply comes.
  QJSValue callback = done;
  session().codeSplit(query, this, [this, callback](Outcome<SplitResult> reply) mutable {
    if (!reply.ok()) {
      emit message(FailedRequestText());
      return;
    }
    const SplitResult& r = reply.value();
    if (r.error) {
      emit message(r.error->message);
      return;
    }
    QStringList tickets;
    if (r.result && r.result->is_array()) {
      for (const Json& t : *r.result) {
        if (t.is_string()) tickets << QString::fromStdString(t.get<std::string>());
      }
    }
    QStringList lines{QString(), QStringLiteral("// 🔥 北京单场 ")};
    if (issue_.issue != 0)
      lines << QStringLiteral("// 🔥 第 ") + QString::number(issue_.issue) + QStringLiteral(" 期  ");
    lines << QStringLiteral("// 🔥 共 ") + QString::number(total_bets_) + QStringLiteral(" 注 ") +
                 QString::number(total_bets_ * 2) + QStringLiteral(" 元");
    lines << QString() << tickets.join(u'\n');
    if (callback.isCallable()) callback.call({QJSValue(lines.join(u'\n'))});
  });
}

// Replaces the pass part with a single pass over all picked matches, so 4 matches give "4*1". The
// checked passes stay as they were, and the next change of pick or pass writes them back into the
// text.
QVariantMap SelectCodeDcModel::pickResult() {
  code_[2] = QString::number(match_count_) + QStringLiteral("*1");
  // Adding the play number relies on the six game ids standing in the same order as PlayCode(),
  // from IdDcSf on. Other numbers fall back to IdDc.
  const int index =
      lot_type_ >= 0 && lot_type_ < 6 ? Index(ID::IdDcSf) + lot_type_ : Index(ID::IdDc);
  const std::optional<ID> game = GameFromIndex(index);
  return {{"lt", ValueName(game.value_or(ID::IdDc))}, {"i", issue_.issue}, {"c", getCode()}};
}

}  // namespace kelto::app
