/*
 * Keeps a football ticket in step with the served matches, the odds and the page. Matches pass
 * from the server reply through the handicap and league filters into groups, and from there into
 * the flat rows that the list model shows. Picks live in code_map_; a change of them first updates
 * the passes on offer, then the ticket text in code_, and then asks the server for a count. Match,
 * odds and count requests each have a sequence number, and a reply that is no longer the newest is
 * ignored. Public changes end in notify, which tells the page only about those lists that differ.
 */
#include "models/sports/select_code_jczq_model.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <algorithm>

#include "models/odds_group.h"
#include "models/sports/match_groups.h"
#include "models/sports/no_data.h"
#include "services/app_clock.h"
#include "services/qml_singletons.h"
#include "services/session.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcJc, "kelto.sports.jczq")

const QString kMixed = QStringLiteral("ZHH");

// Matches without drawno or itemid sort first.
bool ServedOrder(const JcZqMatchInfo& a, const JcZqMatchInfo& b) {
  // drawno outranks the start time, so a match with a lower drawno stands first even when it
  // starts later.
  if (a.drawno != b.drawno) return a.drawno < b.drawno;
  if (a.time != b.time) return a.time < b.time;
  return a.itemid < b.itemid;
}

// The ticketId settles equal start times, which gives a moved match one definite place.
bool TimeOrder(const JcZqMatchInfo& a, const JcZqMatchInfo& b) {
  if (a.time != b.time) return a.time < b.time;
  return a.ticketId < b.ticketId;
}

// A missing text becomes an invalid QVariant, which QML sees as undefined and not as an empty
// string.
QVariant JczqOptText(const std::optional<QString>& t) { return t ? QVariant(*t) : QVariant(); }

// The odds-group kind of a play code.
QString KindOf(const QString& play) { return play == u"CBF" ? QStringLiteral("JCBF") : play; }

// The page's name of a play of one match; none for a text that is no such play.
std::optional<QString> PlayName(const QString& play) {
  // The mixed play "ZHH" is not in the table, as it is no play of a single match; setCodeText
  // therefore tests for it separately.
  static const std::pair<const char*, const char16_t*> kNames[] = {
      {"SPF", u"胜平负"}, {"RSP", u"让球胜平负"}, {"JQS", u"总进球"},
      {"BQC", u"半全场"}, {"CBF", u"比分"}};
  for (const auto& [code, name] : kNames) {
    if (play == QLatin1String(code)) return QString::fromUtf16(name);
  }
  return std::nullopt;
}

// A missing list of odds gives an empty list, so the page need not tell the two apart.
QVariantList ListOf(const DcOdds::List& list) {
  QVariantList out;
  if (list) {
    for (double v : *list) out << v;
  }
  return out;
}

}  // namespace

// Walks the matches once and appends each to the stopped group or to the current day's group. A
// new day group starts whenever the day differs from that of the previous unstarted match, so
// matches of one selling day must stand next to each other in the input. The hidden group starts
// empty and is filled by onHideItem only.
JcZqMatchInfoGroup newJcZqGroup(const std::vector<JcZqMatchInfo>& matches,
                                const QMap<QString, bool>& leagues, const QDateTime& now) {
  JcZqMatchInfoGroup out;
  out.groups.push_back({QStringLiteral("已停售比赛"), {}, false});
  out.groups.push_back({QStringLiteral("已隐藏比赛"), {}, false});
  QString last_day;
  for (const JcZqMatchInfo& m : matches) {
    // A league that is missing from the map counts as not chosen.
    if (!leagues.value(m.leaguename, false)) continue;
    if (m.time < now) {
      out.groups[0].matches.push_back(m);
      out.index.insert(m.ticketId, 0);
      continue;
    }
    const QString day = getDcDayIssue(m.time);
    // A size of 2 means that only the two fixed groups exist, so the first unstarted match opens a
    // day group whatever its day text is.
    if (out.groups.size() == 2 || day != last_day) {
      out.groups.push_back({day, {}, false});
      last_day = day;
    }
    out.groups.back().matches.push_back(m);
    // index keeps a match's own group. With the first day in group 2, a match of the second day
    // gets 3.
    out.index.insert(m.ticketId, int(out.groups.size()) - 1);
  }
  // Exactly one group starts open: the first selling day, or the stopped matches when there is no
  // day group.
  if (out.groups.size() > 2) {
    out.groups[2].expanded = true;
  } else {
    out.groups[0].expanded = true;
  }
  return out;
}

// ---- the flat list

JcZqMatchListModel::JcZqMatchListModel(SelectCodeJcZqModel& owner)
    : QAbstractListModel(&owner), owner_(owner) {}

// The list is flat, so a row has no children; only the invalid root index has rows.
int JcZqMatchListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

QHash<int, QByteArray> JcZqMatchListModel::roleNames() const {
  return {
      {KindRole, "kind"},         {GroupIndexRole, "groupIndex"}, {MatchIndexRole, "matchIndex"},
      {TicketIdRole, "ticketId"}, {NumberRole, "number"},         {HomeRole, "home"},
      {AwayRole, "away"},         {LeagueRole, "league"},         {MatchIdRole, "matchid"},
      {LetTextRole, "letText"},   {FlagRole, "disableflag"},      {StartedRole, "started"},
      {DayTextRole, "dayText"},   {TimeTextRole, "timeText"},     {FullTimeRole, "fullTime"},
      {OpenRole, "open"},         {PickedRole, "picked"},         {PicksRole, "picks"},
      {OddsRole, "odds"}};
}

QVariant JcZqMatchListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const Row& row = rows_[size_t(index.row())];
  // Rows hold positions in the owner's groups and no copies of the matches. Each change to the
  // groups must therefore be followed by rebuild, or these lookups point at the wrong match or
  // past the end.
  const JcZqMatchInfoGroupItem& group = owner_.group().groups[size_t(row.group)];
  switch (role) {
    case KindRole:
      return row.match < 0 ? QStringLiteral("header") : QStringLiteral("match");
    case GroupIndexRole:
      return row.group;
    case MatchIndexRole:
      return row.match;
    default:
      break;
  }
  // A header row has match -1 and answers the three roles above only; going on would index the
  // matches with -1.
  if (row.match < 0) return {};
  const JcZqMatchInfo& m = group.matches[size_t(row.match)];
  switch (role) {
    case TicketIdRole:
      return m.ticketId;
    case NumberRole:
      // Pads to three digits, so 7 becomes "007"; a match without an itemid gets an empty text.
      return m.itemid ? QStringLiteral("%1").arg(*m.itemid, 3, 10, QChar(u'0')) : QString();
    case HomeRole:
      return JczqOptText(m.hometeam);
    case AwayRole:
      return JczqOptText(m.awayteam);
    case LeagueRole:
      return m.leaguename;
    case MatchIdRole:
      return m.matchid;
    case LetTextRole:
      // A positive handicap needs its sign added, so 1 gives "+1", while -1 and 0 are shown as
      // they are.
      return m.let >= 1 ? u'+' + QString::number(m.let) : QString::number(m.let);
    case FlagRole:
      return m.disableflag;
    case StartedRole:
      // Worked out from the clock at each read; passing the start time does not emit dataChanged
      // by itself.
      return owner_.now() > m.time;
    case DayTextRole:
      return ChinaTime(m.time).toString(u"MM-dd");
    case TimeTextRole:
      return ChinaTime(m.time).toString(u"H:mm");
    case FullTimeRole:
      return ChinaTime(m.time).toString(u"yyyy-MM-dd H:mm:ss");
    case OpenRole:
      return owner_.itemExpanded(m.ticketId);
    case PickedRole:
      return owner_.picksOf(m.ticketId) != nullptr;
    case PicksRole: {
      QVariantMap out;
      if (const auto* picks = owner_.picksOf(m.ticketId)) {
        for (const auto& [play, text] : *picks) out.insert(play, text);
      }
      return out;
    }
    case OddsRole: {
      // Rows of matches without an official id show their buttons without odds.
      const DcOdds* odds = m.matchid >= 1 ? owner_.oddsOf(m.ticketId) : nullptr;
      if (!odds) return QVariantMap();
      return QVariantMap{{"SPF", ListOf(odds->spf)},
                         {"RSP", ListOf(odds->rsp)},
                         {"BQC", ListOf(odds->bqc)},
                         {"JQS", ListOf(odds->jqs)},
                         {"CBF", ListOf(odds->cbf)}};
    }
    default:
      return {};
  }
}

// Turns groups into rows. A stopped group with 1 match (closed), an empty hidden group and a day
// with 2 matches (open) give 4 rows: two headers and two matches. An empty group gets no header,
// so a row number says nothing about the group number.
void JcZqMatchListModel::rebuild() {
  beginResetModel();
  rows_.clear();
  const auto& groups = owner_.group().groups;
  const auto& expansion = owner_.expansion();
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].matches.empty()) continue;
    rows_.push_back({int(g), -1});
    // A closed group keeps its header only. The size check treats a group without an entry in
    // expansion as closed.
    if (g >= expansion.size() || !expansion[g]) continue;
    for (size_t m = 0; m < groups[g].matches.size(); ++m) rows_.push_back({int(g), int(m)});
  }
  endResetModel();
}

// Emits dataChanged for the rows of one match, or for all match rows when id is 0. A match in a
// closed group has no row and needs no signal, as its data is read afresh once the group opens.
void JcZqMatchListModel::refreshMatch(qint64 id, const QList<int>& roles) {
  const auto& groups = owner_.group().groups;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    if (row.match < 0) continue;
    if (id != 0 && groups[size_t(row.group)].matches[size_t(row.match)].ticketId != id) continue;
    const QModelIndex at = index(int(r));
    emit dataChanged(at, at, roles);
  }
}

// ---- the model

SelectCodeJcZqModel::SelectCodeJcZqModel(QObject* parent)
    : BaseModel(parent), list_model_(new JcZqMatchListModel(*this)) {}

// With this constructor the given session is used; the other one leaves session_ null and
// session() falls back on the published one. The list model is a QObject child of this object and
// is deleted with it. It only stores the reference here, since the model is still under
// construction.
SelectCodeJcZqModel::SelectCodeJcZqModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session), list_model_(new JcZqMatchListModel(*this)) {}

SelectCodeJcZqModel::~SelectCodeJcZqModel() = default;

Session& SelectCodeJcZqModel::session() { return SessionOrPublished(session_); }

// The one source of time for grouping, the started role and the sale check, so that a clock set
// through AppClock governs all three.
QDateTime SelectCodeJcZqModel::now() const { return AppClock::Now(); }

namespace {

// Emits the signal only when the list differs from the one last announced. The new list is stored
// before the signal goes out, so a handler that leads back here finds nothing left to announce.
template <typename Signal>
void NotifyWhenChanged(SelectCodeJcZqModel* model, QVariantList now, QVariantList& shown,
                       Signal signal) {
  if (now == shown) return;
  shown = std::move(now);
  emit(model->*signal)();
}

}  // namespace

// To be called once the state is complete, because handlers read the properties at once.
void SelectCodeJcZqModel::notify() {
  NotifyWhenChanged(this, leagueList(), league_shown_, &SelectCodeJcZqModel::leagueChanged);
  NotifyWhenChanged(this, passList(), passes_shown_, &SelectCodeJcZqModel::passesChanged);
  NotifyWhenChanged(this, groupHeaders(), headers_shown_,
                    &SelectCodeJcZqModel::groupHeadersChanged);
  emit changed();
}

// The model stays busy until the first good match reply. The filter has to be set before the
// request, as the reply is filtered with it.
void SelectCodeJcZqModel::init() {
  setBusy(true);
  filter_ = MatchFilter::def();
  onChangeIssue();
}

void SelectCodeJcZqModel::onChangeIssue() {
  // The odds held stay until the new ones come: a ticket read meanwhile is priced with them.
  const quint64 seq = ++match_seq_;
  session().queryJcZqMatch(this,
                           [this, seq](Outcome<std::optional<std::vector<JcZqMatchInfo>>> reply) {
                             // Two quick calls get numbers 1 and 2; when the reply to 1 comes,
                             // match_seq_ is 2 and the reply is dropped.
                             if (seq != match_seq_) return;
                             if (!reply.ok()) {
                               qCWarning(lcJc) << "matches unavailable:" << reply.error();
                               // The loading indicator shows the failure instead of spinning.
                               if (!started_) setError();
                               return;
                             }
                             // started_ must be true before notify, because emptyText stays empty
                             // until then.
                             setMatch(std::move(reply).value());
                             updateOdds();
                             started_ = true;
                             setBusy(false);
                             notify();
                             // A substitute text is fetched only when there is no match to show;
                             // its arrival needs its own notify.
                             if (matches_ && !matches_->empty()) return;
                             FetchNoMatchDataText(session(), this, [this](QString text) {
                               no_data_text_ = std::move(text);
                               notify();
                             });
                           });
}

// Replaces all odds at once. A failed request keeps the old ones, while a good reply without
// content empties them.
void SelectCodeJcZqModel::updateOdds() {
  const quint64 seq = ++odds_seq_;
  session().queryJcZqOdds(this, [this, seq](Outcome<std::optional<OddsMap>> reply) {
    if (seq != odds_seq_) return;
    if (!reply.ok()) {
      qCWarning(lcJc) << "odds unavailable:" << reply.error();
      return;
    }
    odds_.clear();
    if (reply.value()) {
      for (const auto& [id, odds] : *reply.value()) odds_.insert(id, odds);
    }
    // Picks made, or a ticket read, before the odds came get them now.
    if (fillCodeOdds()) countOrClear();
    // Only the odds role has changed, so the rows stay and nothing is rebuilt.
    list_model_->refreshMatch(0, {JcZqMatchListModel::OddsRole});
    notify();
  });
}

// Takes over a new set of matches and starts with every league chosen, so an earlier choice of
// leagues does not survive a reload. flags_ and lets_ cover all served matches, also those that a
// filter hides later, because picks on them remain in the ticket.
void SelectCodeJcZqModel::setMatch(std::optional<std::vector<JcZqMatchInfo>> matches) {
  matches_ = std::move(matches);
  league_.clear();
  filter_.leagues.clear();
  flags_.clear();
  lets_.clear();
  league_count_ = 0;
  if (matches_) {
    for (const JcZqMatchInfo& m : *matches_) {
      flags_.insert(m.ticketId, m.disableflag);
      lets_.insert(m.ticketId, m.let);
      // The first match of a league supplies its colour; later ones add nothing to the league
      // list.
      if (filter_.leagues.contains(m.leaguename)) continue;
      filter_.leagues.insert(m.leaguename, true);
      league_.emplace_back(m.leaguename, m.bgcolor);
    }
  }
  std::sort(league_.begin(), league_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  league_count_ = int(league_.size());
  filterMatch();
}

// Builds the groups again from matches_. Hidden matches thereby return to their own groups, and
// the open groups go back to the default.
void SelectCodeJcZqModel::filterMatch() {
  std::vector<JcZqMatchInfo> kept;
  if (matches_) {
    for (const JcZqMatchInfo& m : *matches_) {
      // Each match falls under exactly one switch: a handicap of 0 under showNoLose, any other
      // under showLose.
      if (m.let != 0 ? filter_.showLose : filter_.showNoLose) kept.push_back(m);
    }
  }
  std::stable_sort(kept.begin(), kept.end(), ServedOrder);
  group_ = newJcZqGroup(kept, filter_.leagues, now());
  // expansion_ runs parallel to the groups, one entry each, and must be refilled before the rows
  // are built from it.
  expansion_.clear();
  for (const JcZqMatchInfoGroupItem& g : group_.groups) expansion_.push_back(g.expanded);
  list_model_->rebuild();
}

// Passes the match's own group from index and the time order to the shared move function. When
// that answers false, neither the rows nor the page are touched.
void SelectCodeJcZqModel::onHideItem(int groupIndex, int matchIndex) {
  if (!MoveHiddenMatch(
          group_.groups, group_.index, groupIndex, matchIndex,
          [](const JcZqMatchInfo& m) { return m.ticketId; }, TimeOrder)) {
    return;
  }
  list_model_->rebuild();
  notify();
}

void SelectCodeJcZqModel::onExpansionChanged(int groupIndex, bool flag) {
  if (groupIndex < 0 || size_t(groupIndex) >= expansion_.size()) return;
  expansion_[size_t(groupIndex)] = flag;
  list_model_->rebuild();
  notify();
}

// Opening a match changes a role of its row and not the number of rows, so a refresh is enough;
// opening a group needs a rebuild.
void SelectCodeJcZqModel::onExpansionItemChanged(qint64 ticketId, bool flag) {
  expansion_item_.insert(ticketId, flag);
  list_model_->refreshMatch(ticketId, {JcZqMatchListModel::OpenRole});
  notify();
}

// An unknown name is ignored and so never enters the filter. The helper answers the number of
// chosen leagues, which is stored with the change.
void SelectCodeJcZqModel::onChangeLeagueChecked(const QString& league, bool flag) {
  if (!filter_.leagues.contains(league)) return;
  league_count_ = leagues::Set(filter_.leagues, league, flag);
  filterMatch();
  notify();
}

void SelectCodeJcZqModel::onClickLeagueAll() {
  league_count_ = leagues::All(filter_.leagues);
  filterMatch();
  notify();
}

void SelectCodeJcZqModel::onClickLeagueInverse() {
  league_count_ = leagues::Invert(filter_.leagues);
  filterMatch();
  notify();
}

void SelectCodeJcZqModel::onClickLeagueFive() {
  league_count_ = leagues::FiveMajor(filter_.leagues);
  filterMatch();
  notify();
}

// Switches the filter panel and filters again, which also brings back hidden matches.
void SelectCodeJcZqModel::onSelectLeagueChecked() {
  show_filter_ = !show_filter_;
  filterMatch();
  notify();
}

// A key that was never set counts as true, so setting it to true the first time does nothing.
void SelectCodeJcZqModel::changeShowType(int key, bool flag) {
  if (show_types_.value(key, true) == flag) return;
  show_types_.insert(key, flag);
  emit showTypesChanged();
  notify();
}

QVariantMap SelectCodeJcZqModel::showTypes() const {
  QVariantMap out;
  for (int key : {1, 3, 5, 7, 9}) out.insert(QString::number(key), getShowType(key));
  return out;
}

// The bits in disableflag mark what is barred. For a play whose bit is 4, flag 5 gives false and
// flag 1 gives true; a play without a bit is never open for singles.
bool SelectCodeJcZqModel::isDg(const QString& play, qint64 disableflag) {
  const qint64 bit = JcZqMatchInfo::SingleBit(play);
  return bit != 0 && (disableflag & bit) == 0;
}

// True only if every pick of every match may be bought as a single. An empty ticket gives true as
// well.
bool SelectCodeJcZqModel::isAllDg() const {
  for (auto it = code_map_.cbegin(); it != code_map_.cend(); ++it) {
    // A match that is not served (an old ticket read back) is not open for singles.
    const auto flag = flags_.constFind(it.key());
    if (flag == flags_.cend()) return false;
    for (const auto& [play, picks] : it.value()) {
      if (!isDg(play, *flag)) return false;
    }
  }
  return true;
}

// Compares every play with the first one found. SPF on one match and RSP on another is as mixed as
// both on the same match.
bool SelectCodeJcZqModel::isHH() const {
  QString first;
  for (const auto& plays : code_map_) {
    for (const auto& [play, picks] : plays) {
      if (first.isEmpty()) {
        first = play;
      } else if (play != first) {
        return true;
      }
    }
  }
  return false;
}

// Needs a served match that has not started and whose flag lacks the play's not-on-sale bit. That
// bit is asked for separately from the bit for singles, so a play can be on sale without being
// open for singles.
bool SelectCodeJcZqModel::onSale(qint64 id, const QString& play) const {
  if (!matches_) return false;
  const QDateTime at = now();
  return std::any_of(matches_->begin(), matches_->end(), [&](const JcZqMatchInfo& m) {
    return m.ticketId == id && !(m.time < at) &&
           (m.disableflag & JcZqMatchInfo::NotOnSaleBit(play)) == 0;
  });
}

// Points into code_map_ and must not be kept beyond the next change of the picks.
const std::vector<std::pair<QString, QString>>* SelectCodeJcZqModel::picksOf(qint64 id) const {
  const auto it = code_map_.constFind(id);
  return it == code_map_.cend() ? nullptr : &*it;
}

// Replaces the pick of one play of one match, or removes it when pick is empty, and then derives
// everything else from code_map_. The order matters: play flags, passes on offer, chosen passes,
// ticket text, count. Each step reads what the one before it has set.
bool SelectCodeJcZqModel::onChangeCode(qint64 ticketId, const QString& play, const QString& pick,
                                       const QVariantList& odds) {
  // This creates an entry for a new match. It is removed below if no play is left, because
  // code_map_ must hold no empty entries: its size is the number of matches.
  auto& plays = code_map_[ticketId];
  std::erase_if(plays, [&play](const auto& p) { return p.first == play; });
  const QString key = QString::number(ticketId) + u'-' + play;
  if (pick.isEmpty()) {
    check_odds_.remove(key);
    if (plays.empty()) code_map_.remove(ticketId);
  } else {
    plays.emplace_back(play, pick);
    QList<double> list;
    for (const QVariant& v : odds) list << v.toDouble();
    // A group shown before the odds came reports none: take them from the odds served.
    if (list.isEmpty()) list = pickOdds(ticketId, play, pick);
    // Odds of the previous pick must not stay under this key, or the count would price the new
    // pick with them.
    if (list.isEmpty()) {
      check_odds_.remove(key);
    } else {
      check_odds_.insert(key, list);
    }
  }
  updatePass(isAllDg());
  const bool mixed = isHH();
  QStringList items;
  // The given play is the fallback when the last pick was removed and the loop finds nothing.
  QString only_play = play;
  for (auto it = code_map_.cbegin(); it != code_map_.cend(); ++it) {
    for (const auto& [p, text] : it.value()) {
      only_play = p;
      // A ticket of one play reads "12=3/1", a mixed one "12-SPF=3/1,12-RSP=0". Without mixing, a
      // match has just one play, so the loop can stop after it.
      items << QString::number(it.key()) + (mixed ? u'-' + p : QString()) + u'=' + text;
      if (!mixed) break;
    }
  }
  match_count_ = int(code_map_.size());
  pass_gen_.change(match_count_);
  pass_count_ = int(pass_gen_.passes().size());
  checkPass();
  // The four parts of code_ are play, picks, passes and multiple. The passes are written after
  // checkPass, so that no withdrawn pass remains in the text.
  code_[0] = mixed ? kMixed : only_play;
  code_[1] = items.join(u',');
  code_[2] = getCheckedPass();
  qCDebug(lcJc) << "ticket:" << getCode();
  countOrClear();
  list_model_->refreshMatch(ticketId,
                            {JcZqMatchListModel::PicksRole, JcZqMatchListModel::PickedRole});
  notify();
  return true;
}

// Describes the picks to the pass generator. Both callers run pass_gen_.change afterwards and only
// then read the passes.
void SelectCodeJcZqModel::updatePass(bool single) {
  pass_gen_.allSingle = single;
  pass_gen_.hasCbf = pass_gen_.hasBqc = pass_gen_.hasJqs = false;
  for (const auto& plays : code_map_) {
    for (const auto& [play, picks] : plays) {
      if (play == u"CBF") pass_gen_.hasCbf = true;
      if (play == u"BQC") pass_gen_.hasBqc = true;
      if (play == u"JQS") pass_gen_.hasJqs = true;
    }
  }
}

QStringList SelectCodeJcZqModel::checkPass() {
  // Only passes the table offers for these picks stay chosen.
  QStringList dropped;
  const std::vector<Pass>& offered = pass_gen_.passes();
  // Returns the names it removes: setCodeText reports them to the user, while onChangeCode drops
  // them silently.
  std::erase_if(pass_checked_, [&](const Pass& p) {
    if (std::find(offered.begin(), offered.end(), p) != offered.end()) return false;
    dropped << p.name;
    return true;
  });
  return dropped;
}

QString SelectCodeJcZqModel::getCheckedPass() const { return PassText(pass_checked_); }

void SelectCodeJcZqModel::onChangePass(const QString& name, bool selected) {
  // Removing the name first keeps a pass from being listed twice when it is selected again.
  std::erase_if(pass_checked_, [&name](const Pass& p) { return p.name == name; });
  if (selected) pass_checked_.push_back(Pass::of(name));
  code_[2] = getCheckedPass();
  countOrClear();
  notify();
}

// Decides by the pass part of the text alone, so code_[2] must be up to date before the call.
// Without a pass there is nothing to count.
void SelectCodeJcZqModel::countOrClear() {
  if (!code_[2].isEmpty()) {
    updateCount();
  } else {
    clearFigures();
  }
}

void SelectCodeJcZqModel::clearFigures() {
  ++count_seq_;  // a count still on its way no longer applies
  bets_ = 0;
  bonus_.reset();
  min_bonus_.reset();
  total_bets_ = 0;
}

// Sends the ticket with its odds and handicaps and stores the answer per multiple, so that a later
// change of the multiple needs no request.
void SelectCodeJcZqModel::updateCount() {
  QueryCount query;
  query.v = getCode().toStdString();
  query.i = kGame;
  // The server prices each item by the text left of its "=": the ticketId alone in a ticket of
  // one play, ticketId "-" play in a mixed one.
  const bool mixed = code_[0] == kMixed;
  Json odds = Json::object();
  for (auto it = check_odds_.cbegin(); it != check_odds_.cend(); ++it) {
    QString key = it.key();
    // The odds are held under "12-SPF". A mixed ticket sends that key as it is; a ticket of one
    // play sends "12" and leaves out odds of any other play.
    if (!mixed) {
      const qsizetype dash = key.indexOf(u'-');
      if (key.mid(dash + 1) != code_[0]) continue;
      key = key.left(dash);
    }
    Json list = Json::array();
    for (double v : it.value()) list.push_back(v);
    odds[key.toStdString()] = std::move(list);
  }
  query.o = odds.empty() ? Json() : std::move(odds);
  // The handicaps of the served matches decide which RSP picks win beside the others.
  Json lets = Json::object();
  for (auto it = code_map_.cbegin(); it != code_map_.cend(); ++it) {
    const auto let = lets_.constFind(it.key());
    // A handicap of 0 is left out, and so is a match that is no longer served.
    if (let != lets_.cend() && *let != 0) lets[QString::number(it.key()).toStdString()] = *let;
  }
  query.h = lets.empty() ? Json() : std::move(lets);
  // The number is drawn just before sending; clearFigures raises it too, so a ticket cleared
  // meanwhile is not given figures again.
  const quint64 seq = ++count_seq_;
  session().codeCount(query, this, [this, seq](Outcome<DcCodeCount> reply) {
    if (seq != count_seq_) return;  // an older ticket's figures
    if (!reply.ok()) {
      qCWarning(lcJc) << "count failed:" << reply.error();
      return;
    }
    const auto& result = reply.value().result;
    if (!result || result->empty()) return;
    const CountResult& r = result->front();
    bets_ = r.n;
    // Uses the multiple at the time of the reply, which stays right if it was changed while the
    // count was on its way.
    total_bets_ = bets_ * multiple_;
    // Per multiple; unknown without the odds of every pick.
    const auto per = [&r](const std::optional<double>& v) -> std::optional<double> {
      // A bonus of 90 counted for 3 multiples gives 30. A multiple of 0 in the reply gives no
      // value instead of a division by zero.
      if (!v || r.m == 0) return std::nullopt;
      return *v / double(r.m);
    };
    bonus_ = per(r.b);
    min_bonus_ = per(r.l);
    if (r.e) emit message(*r.e);
    notify();
  });
}

// Values outside 1 to 999999 are pulled to the nearest limit. Only the total is worked out again:
// 3 bets at multiple 5 make 15.
void SelectCodeJcZqModel::changeMul(int value) {
  multiple_ = std::clamp(value, 1, 999999);
  code_[3] = QString::number(multiple_);
  total_bets_ = bets_ * multiple_;
  notify();
}

// Each bet costs 2, so 15 bets show "30"; without a bet the text is "~".
QString SelectCodeJcZqModel::moneyStr() const {
  return total_bets_ >= 1 ? QString::number(total_bets_ * 2) : QStringLiteral("~");
}

QString SelectCodeJcZqModel::maxBonus() const {
  return bonus_ && *bonus_ > 0 ? QString::number(*bonus_ * multiple_, 'f', 2) : QStringLiteral("~");
}

// Needs both ends: 1.5 and 30 per multiple give "3.00~60.00" at multiple 2.
QString SelectCodeJcZqModel::bonusRange() const {
  if (!bonus_ || !min_bonus_ || *bonus_ <= 0) return QStringLiteral("~");
  return QString::number(*min_bonus_ * multiple_, 'f', 2) + u'~' +
         QString::number(*bonus_ * multiple_, 'f', 2);
}

// The cases go from loading over no matches to everything filtered out. Hidden and stopped matches
// count as shown here, since their groups are searched too.
QString SelectCodeJcZqModel::emptyText() const {
  if (!started_) return {};
  if (!matches_ || matches_->empty()) return no_data_text_;
  for (const JcZqMatchInfoGroupItem& g : group_.groups) {
    if (!g.matches.empty()) return {};
  }
  return QStringLiteral("没有符合筛选条件的比赛");
}

// Keeps empty groups, unlike the flat list, so a position here equals the group index that
// onExpansionChanged expects.
QVariantList SelectCodeJcZqModel::groupHeaders() const {
  QVariantList out;
  for (size_t g = 0; g < group_.groups.size(); ++g) {
    out << QVariantMap{{"title", group_.groups[g].title},
                       {"count", int(group_.groups[g].matches.size())},
                       {"expanded", g < expansion_.size() && expansion_[g]}};
  }
  return out;
}

QVariantList SelectCodeJcZqModel::leagueList() const {
  QVariantList out;
  for (const auto& [name, color] : league_) {
    out << QVariantMap{{"name", name}, {"color", color}, {"checked", filter_.leagues.value(name)}};
  }
  return out;
}

QVariantList SelectCodeJcZqModel::passList() const {
  QVariantList out;
  for (const Pass& p : pass_gen_.passes()) {
    const bool on = std::any_of(pass_checked_.begin(), pass_checked_.end(),
                                [&p](const Pass& c) { return c.name == p.name; });
    out << QVariantMap{{"name", p.name}, {"checked", on}};
  }
  return out;
}

// odds_ is keyed by the id as text. The pointer is valid until the next odds reply replaces the
// map.
const DcOdds* SelectCodeJcZqModel::oddsOf(qint64 id) const {
  const auto it = odds_.constFind(QString::number(id));
  return it == odds_.cend() ? nullptr : &*it;
}

// Picks of the old play are dropped before the matches are requested again. A play with a bit for
// singles also starts with a new pass generator; any other keeps the present one.
void SelectCodeJcZqModel::onChangeLotType(const QString& play) {
  reset();
  lot_type_ = play;
  if (JcZqMatchInfo::SingleBit(play) != 0) pass_gen_ = JcZqPassSpf();
  onChangeIssue();
  notify();
}

// Clears picks, passes, odds and figures and voids a count on its way. The multiple stays, and
// calling notify is left to the caller.
void SelectCodeJcZqModel::reset() {
  pass_count_ = 0;
  match_count_ = 0;
  clearFigures();
  code_map_.clear();
  pass_checked_.clear();
  check_odds_.clear();
  list_model_->refreshMatch(0, {JcZqMatchListModel::PicksRole, JcZqMatchListModel::PickedRole});
}

// Reads a pasted ticket in two stages. The text is first checked and sorted into usable and
// dropped picks without touching the model, so a refusal leaves the ticket whole; only then is the
// old ticket replaced.
void SelectCodeJcZqModel::setCodeText(const QString& text) {
  if (text.isEmpty()) {
    reset();
    // "复制" after a clear must not copy the old ticket.
    code_[1].clear();
    code_[2].clear();
    pass_gen_.change(0);
    notify();
    return;
  }
  qCDebug(lcJc) << "ticket read:" << text;
  const QStringList parts = text.split(u'|');
  const QString ticket_play = parts.value(0);
  const bool mixed = ticket_play == kMixed;
  if (std::optional<QString> why = PasteRefusal(text, parts, mixed || PlayName(ticket_play))) {
    emit message(*why);
    return;
  }
  // Reading parts[3] here, and the multiple without a check further down, relies on PasteRefusal
  // having turned away texts that lack them.
  const std::optional<int> multiple = ReadBetMultiple(parts[3]);
  // Only what the page could pick is read; the rest is named to the user. A text with nothing
  // left leaves the ticket as it was.
  QStringList dropped;
  std::vector<std::pair<qint64, std::pair<QString, QString>>> read;
  {
    for (const QString& piece : parts[1].split(u',')) {
      const std::optional<JcItem> item = JcItem::fromString(piece);
      const QString play = item && !item->play.isEmpty() ? item->play : ticket_play;
      // A mixed ticket needs the play in each item, as in "12-SPF=3". In a ticket of one play it
      // may be absent, or must equal the ticket's play. Items that could not be read pass here and
      // are caught by the next condition.
      const bool play_fits = mixed ? !item || !item->play.isEmpty()
                                   : !item || item->play.isEmpty() || item->play == ticket_play;
      if (!item || !play_fits || !PlayName(play)) {
        dropped << piece;
        continue;
      }
      const QString name = MatchNumberText(item->id) + u' ' + *PlayName(play);
      // One verdict for the whole item: if the play is not on sale for the match, all its picks
      // are named together.
      if (!onSale(item->id, play)) {
        dropped << name + u' ' + item->picks.join(u'/');
        continue;
      }
      const OddsMember* member = OddsMemberOf(KindOf(play));
      QStringList kept;
      for (const QString& pick : item->picks) {
        // A repeated pick counts as dropped as well: "3/3" keeps one 3 and reports the other.
        if (member && member->codes.contains(pick) && !kept.contains(pick)) {
          kept << pick;
        } else {
          dropped << name + u' ' + pick;
        }
      }
      if (!kept.isEmpty()) read.push_back({item->id, {play, kept.join(u'/')}});
    }
  }
  if (read.empty()) {
    emit message(QStringLiteral("无效号码:\n") + text);
    return;
  }
  // A ticket read replaces the whole ticket: picks, their odds, passes and multiple.
  if (ticket_play != lot_type_) {
    // This also requests the matches again. Their reply leaves code_map_ alone, so the picks
    // entered below survive it.
    onChangeLotType(ticket_play);
  } else {
    reset();
  }
  multiple_ = *multiple;
  // Closes all matches in the groups first, so that just those of the ticket stand open
  // afterwards.
  for (auto it = group_.index.cbegin(); it != group_.index.cend(); ++it) {
    expansion_item_.insert(it.key(), false);
  }
  QStringList items;
  for (const auto& [id, pick] : read) {
    auto& plays = code_map_[id];
    // If a match and play occur twice in the text, the later item wins: "12=3,12=1" ends as
    // "12=1".
    std::erase_if(plays, [&play = pick.first](const auto& p) { return p.first == play; });
    plays.emplace_back(pick);
    expansion_item_.insert(id, true);
  }
  for (auto it = code_map_.cbegin(); it != code_map_.cend(); ++it) {
    for (const auto& [play, picks] : it.value()) {
      // Written anew from code_map_ and not copied from the text, so dropped picks do not come
      // back.
      items << QString::number(it.key()) + (mixed ? u'-' + play : QString()) + u'=' + picks;
    }
  }
  match_count_ = int(code_map_.size());
  updatePass(isAllDg());
  pass_gen_.change(match_count_);
  pass_count_ = int(pass_gen_.passes().size());
  pass_checked_ = PassesFromText(parts[2]);
  const QStringList dropped_passes = checkPass();
  // The play stays as pasted, so a "ZHH" ticket whose remaining picks share one play is still
  // written and priced with "12-SPF" keys.
  code_ = {parts[0], items.join(u','), getCheckedPass(), QString::number(multiple_)};
  QStringList notices;
  if (!dropped.isEmpty()) notices << DroppedPicksText(dropped);
  if (!dropped_passes.isEmpty()) {
    notices << QStringLiteral("本方案不能选的过关方式已去掉：") + dropped_passes.join(u'、');
  }
  if (!notices.isEmpty()) emit message(notices.join(u'\n'));
  // Comes after code_ is filled, because the count reads the ticket from there.
  updateCodeOdds();
  list_model_->rebuild();
  notify();
}

bool SelectCodeJcZqModel::fillCodeOdds() {
  // The odds of picks read from a text, or made before the odds came, from the odds served.
  bool added = false;
  for (auto it = code_map_.cbegin(); it != code_map_.cend(); ++it) {
    for (const auto& [play, picks] : it.value()) {
      const QString key = QString::number(it.key()) + u'-' + play;
      // Odds already held are kept, so a pick stays priced as it was made even when newer odds
      // arrive.
      if (check_odds_.contains(key)) continue;
      const QList<double> found = pickOdds(it.key(), play, picks);
      // No entry is stored when nothing is found, so the next odds reply tries again.
      if (found.isEmpty()) continue;
      check_odds_.insert(key, found);
      added = true;
    }
  }
  return added;
}

// Counts even if no odds were found, unlike updateOdds, which counts again only after something
// was added.
void SelectCodeJcZqModel::updateCodeOdds() {
  fillCodeOdds();
  countOrClear();
}

QList<double> SelectCodeJcZqModel::pickOdds(qint64 id, const QString& play,
                                            const QString& pick) const {
  QList<double> out;
  const OddsMember* member = OddsMemberOf(KindOf(play));
  const DcOdds* odds = oddsOf(id);
  const std::vector<double>* list = member && odds ? odds->list(play) : nullptr;
  // Odds and codes are paired by position, so lists of unequal length cannot be matched up and
  // give nothing. With codes 3, 1, 0 and odds 1.5, 3.2, 4.0, the pick "3/0" gives 1.5 and 4.0.
  if (!list || list->size() != size_t(member->codes.size())) return out;
  for (const QString& code : pick.split(u'/')) {
    const qsizetype at = member->codes.indexOf(code);
    if (at >= 0) out << (*list)[size_t(at)];
  }
  return out;
}

void SelectCodeJcZqModel::codeSplit(const QJSValue& done) { split(done, false); }
void SelectCodeJcZqModel::shareCode(const QJSValue& done) { split(done, true); }

// Sends the ticket without odds and hands the resulting lines to done. Both a failed request and
// an error in the reply end in a message, and done is then not called.
void SelectCodeJcZqModel::split(const QJSValue& done, bool share) {
  QueryCount query;
  query.v = getCode().toStdString();
  query.i = kGame;
  query.o = nullptr;
  // The reply comes after this call has returned, so the lambda needs its own copy of the
  // callback.
  QJSValue callback = done;
  session().codeSplit(query, this, [this, callback, share](Outcome<SplitResult> reply) mutable {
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
    // Entries that are not strings are skipped; a missing result gives an empty text, and done is
    // still called.
    if (r.result && r.result->is_array()) {
      for (const Json& t : *r.result) {
        if (t.is_string()) tickets << QString::fromStdString(t.get<std::string>());
      }
    }
    QString text = tickets.join(u'\n');
    if (share) {
      // The heading uses the total at the time of the reply, with 2 per bet: 6 bets read as 12.
      text = QStringLiteral("\n// 🔥 竞彩足球 \n// 🔥 共 ") + QString::number(total_bets_) +
             QStringLiteral(" 注 ") + QString::number(total_bets_ * 2) + QStringLiteral(" 元\n\n") +
             text;
    }
    if (callback.isCallable()) callback.call({QJSValue(text)});
  });
}

}  // namespace kelto::app
