/*
 * Keeps the fixed table of odds button groups and the pick state of one group, and checks pasted
 * tickets. OddsMemberOf finds a kind's table entry; OddsGroup points at that entry and holds one
 * flag per code; OddsGroupState owns the group for QML and builds it once the item is complete.
 * One button index runs through labels, codes, values, flags, odds and ranks, so these lists must
 * keep the same order and length. A tap goes from OddsGroupState to OddsGroup and then to the
 * page's callback, which may refuse it.
 */
#include "models/odds_group.h"

#include <QJSEngine>
#include <algorithm>
#include <initializer_list>

#include "wire/sport_records.h"

namespace kelto::app {

namespace {

QStringList Texts(std::initializer_list<const char16_t*> list) {
  QStringList out;
  for (const char16_t* t : list) out << QString::fromUtf16(t);
  return out;
}

QList<int> Positions(int n) {
  QList<int> out;
  for (int i = 0; i < n; ++i) out << i;
  return out;
}

QList<QColor> Colors(std::initializer_list<QRgb> list) {
  QList<QColor> out;
  // fromRgba keeps the alpha byte of each constant.
  for (QRgb c : list) out << QColor::fromRgba(c);
  return out;
}

// Material colours.
constexpr QRgb kBlue200 = 0xFF90CAF9, kBlue300 = 0xFF64B5F6, kBlue400 = 0xFF42A5F5,
               kBlue500 = 0xFF2196F3, kBlue600 = 0xFF1E88E5, kBlue700 = 0xFF1976D2,
               kBlue800 = 0xFF1565C0, kBlue900 = 0xFF0D47A1, kYellow600 = 0xFFFDD835,
               kYellow700 = 0xFFFBC02D, kYellow800 = 0xFFF9A825, kYellow900 = 0xFFF57F17,
               kRed200 = 0xFFEF9A9A, kRed300 = 0xFFE57373, kRed400 = 0xFFEF5350,
               kRed500 = 0xFFF44336, kRed600 = 0xFFE53935, kRed700 = 0xFFD32F2F,
               kRed800 = 0xFFC62828, kRed900 = 0xFFB71C1C, kBrown900 = 0xFF3E2723;

// Entries are filled by position in the field order of OddsMember: kind, play, labels, codes,
// values, palette, width with odds, plain width. Labels, codes and values of an entry need equal
// lengths, because the flags are sized by codes and share their index.
std::vector<OddsMember> MakeMembers() {
  std::vector<OddsMember> out;
  // For SF, SPF and RSP a button passes back the number its code spells, 3, 1 or 0; the later
  // entries pass back the button's position.
  out.push_back(
      {"SF", "SF", Texts({u"胜", u"负"}), Texts({u"3", u"0"}), {3, 0}, ColorOdds(), 81, 81});
  out.push_back({"SPF",
                 "SPF",
                 Texts({u"胜", u"平", u"负"}),
                 Texts({u"3", u"1", u"0"}),
                 {3, 1, 0},
                 ColorOdds(),
                 81,
                 81});
  out.push_back({"RSP",
                 "RSP",
                 Texts({u"胜", u"平", u"负"}),
                 Texts({u"3", u"1", u"0"}),
                 {3, 1, 0},
                 ColorOdds(),
                 81,
                 81});
  out.push_back(
      {"JQS", "JQS", Texts({u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7+"}),
       Texts({u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7"}), Positions(8),
       Colors({kBlue400, kBlue500, kBlue800, kYellow700, kYellow800, kYellow900, kRed500, kRed900}),
       84, 66});
  out.push_back(
      {"BQC", "BQC",
       Texts({u"胜胜", u"胜平", u"胜负", u"平胜", u"平平", u"平负", u"负胜", u"负平", u"负负"}),
       Texts({u"33", u"31", u"30", u"13", u"11", u"10", u"03", u"01", u"00"}), Positions(9),
       Colors({kBlue400, kBlue500, kBlue800, kYellow700, kYellow800, kYellow900, kRed500, kRed700,
               kRed900}),
       108, 66});
  out.push_back({"SXP", "SXP", Texts({u"上单", u"上双", u"下单", u"下双"}),
                 Texts({u"0", u"1", u"2", u"3"}), Positions(4),
                 Colors({kBlue400, kYellow900, kRed500, kRed700}), 84, 81});
  const QStringList cbf_codes = Texts(
      {u"10", u"20", u"21", u"30", u"31", u"32", u"40", u"41", u"42", u"90", u"00", u"11", u"22",
       u"33", u"99", u"01", u"02", u"12", u"03", u"13", u"23", u"04", u"14", u"24", u"09"});
  const QStringList jcbf_codes =
      Texts({u"10", u"20", u"21", u"30", u"31", u"32", u"40", u"41", u"42", u"50", u"51",
             u"52", u"90", u"00", u"11", u"22", u"33", u"99", u"01", u"02", u"12", u"03",
             u"13", u"23", u"04", u"14", u"24", u"05", u"15", u"25", u"09"});
  // The three catch-all codes are tested first, since the general rule would turn "90" into "9:0".
  // A normal code such as "21" becomes "2:1".
  auto score_labels = [](const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes) {
      out << (c == u"90"   ? QStringLiteral("胜其它")
              : c == u"99" ? QStringLiteral("平其它")
              : c == u"09" ? QStringLiteral("负其它")
                           : c.left(1) + u':' + c.right(1));
    }
    return out;
  };
  // The palette has 25 colours for 25 scores, one for each possible rank; repeated entries make
  // neighbouring ranks share a colour.
  out.push_back(
      {"CBF", "CBF", score_labels(cbf_codes), cbf_codes, Positions(25),
       Colors({kBlue200,   kBlue300,   kBlue400,   kBlue500,   kBlue600,   kBlue700,   kBlue800,
               kBlue900,   kYellow600, kYellow600, kYellow600, kYellow600, kYellow600, kYellow700,
               kYellow800, kYellow900, kRed200,    kRed300,    kRed400,    kRed500,    kRed600,
               kRed700,    kRed800,    kRed900,    kBrown900}),
       66, 66});
  // Kind and play differ here: lookup goes by "JCBF", but clicks report the play "CBF". The
  // palette has 31 entries to match the 31 codes.
  out.push_back(
      {"JCBF", "CBF", score_labels(jcbf_codes), jcbf_codes, Positions(31),
       Colors({kBlue200,   kBlue300,   kBlue400,   kBlue500,   kBlue600,   kBlue700,   kBlue800,
               kBlue900,   kBlue900,   kYellow600, kYellow600, kYellow600, kYellow600, kYellow600,
               kYellow700, kYellow800, kYellow900, kYellow900, kRed200,    kRed300,    kRed400,
               kRed500,    kRed600,    kRed700,    kRed800,    kRed900,    kBrown900,  kBrown900,
               kBrown900,  kBrown900,  kBrown900}),
       66, 66});
  return out;
}

}  // namespace

const QList<QColor>& ColorOdds() {
  static const QList<QColor> colors = Colors({kBlue500, kYellow900, kRed500});
  return colors;
}

const OddsMember* OddsMemberOf(const QString& kind) {
  // Built on the first call and not changed afterwards, so the returned pointers stay valid and
  // OddsGroup can store one without owning it.
  static const std::vector<OddsMember> members = MakeMembers();
  for (const OddsMember& m : members) {
    if (m.kind == kind) return &m;
  }
  return nullptr;
}

// Reads into 64 bits before checking the bounds, so a number too large for int is refused, not
// wrapped. " 12 " gives 12, while "0", "1.5" and "1000000" give none.
std::optional<int> ReadBetMultiple(const QString& text) {
  bool ok = false;
  const qlonglong m = text.trimmed().toLongLong(&ok);
  if (!ok || m < 1 || m > kMaxBetMultiple) return std::nullopt;
  return int(m);
}

QString BadMultipleText(const QString& text) {
  return QStringLiteral("倍数有误：%1（倍数为 1 至 %2）").arg(text).arg(kMaxBetMultiple);
}

std::optional<QString> PasteRefusal(const QString& text, const QStringList& parts,
                                    bool known_play) {
  // The count is tested first, which makes parts[3] valid below. Parts after the fourth do not
  // cause a refusal.
  if (parts.size() < 4 || !known_play) return QStringLiteral("无效号码:\n") + text;
  if (!ReadBetMultiple(parts[3])) return BadMultipleText(parts[3]);
  return std::nullopt;
}

QString DroppedPicksText(const QStringList& dropped) {
  if (dropped.isEmpty()) return {};
  return QStringLiteral("已去掉无法投注的选项：") + dropped.join(u'、');
}

QString MatchNumberText(qint64 id) {
  const QString text = QString::number(id);
  // 123456007 gives "007"; an id of another length is returned whole.
  return text.size() == 9 ? text.mid(6) : text;
}

OddsGroup::OddsGroup(const OddsMember& member, const QString& value)
    : member_(&member), checked_(size_t(member.codes.size()), false) {
  if (value.isEmpty() || value == u"#") return;
  // Pieces must equal a code in full, and unknown ones are skipped: "3/9/0" for SPF checks buttons
  // 0 and 2. Order and duplicates in the text make no difference.
  for (const QString& piece : value.split(u'/')) {
    const qsizetype at = member.codes.indexOf(piece);
    if (at >= 0) checked_[size_t(at)] = true;
  }
}

// Odds and ranks are filled or emptied together, so both hold one entry per button exactly while
// show_odds_ is true. The length is taken before the move, and the ranks are computed from odds_
// because the argument may be empty by then.
void OddsGroup::setOdds(std::vector<double> odds) {
  show_odds_ = odds.size() == size_t(member_->codes.size());
  odds_ = show_odds_ ? std::move(odds) : std::vector<double>{};
  rank_ = show_odds_ ? OddsRanks(odds_).second : std::vector<int>{};
}

QColor OddsGroup::oddsColor(int index) const {
  if (!show_odds_ || index < 0 || size_t(index) >= rank_.size())
    return QColor::fromRgbF(0, 0, 0, 0.87f);
  const QList<QColor>& palette = member_->palette;
  // Ranks beyond the palette take its last colour: rank 3 with the three-colour palette uses entry
  // 2.
  return palette[std::min<qsizetype>(rank_[size_t(index)], palette.size() - 1)];
}

// An index outside the group changes no flag but still gets a report. Codes and odds are gathered
// in one pass, so when odds are shown the nth odds value belongs to the nth piece of the pick.
// With no button checked the pick is empty.
OddsGroup::Report OddsGroup::click(int index, bool on) {
  if (index >= 0 && size_t(index) < checked_.size()) checked_[size_t(index)] = on;
  Report out;
  QStringList codes;
  for (size_t i = 0; i < checked_.size(); ++i) {
    if (!checked_[i]) continue;
    codes << member_->codes[qsizetype(i)];
    if (show_odds_) out.odds << odds_[i];
  }
  out.pick = codes.join(u'/');
  return out;
}

// Expects the index and state of the click just refused. It sets the opposite of that state, not a
// saved one, so it restores the flag when the click had changed it.
void OddsGroup::undo(int index, bool on) {
  if (index >= 0 && size_t(index) < checked_.size()) checked_[size_t(index)] = !on;
}

OddsGroupState::OddsGroupState(QObject* parent) : QObject(parent) {}

void OddsGroupState::setKind(const QString& kind) {
  if (kind == kind_) return;
  kind_ = kind;
  // Before completion the kind is only stored, because value and odds may not be set yet. Later,
  // the rebuild takes its flags from value_, so taps that were not written back to value are
  // dropped.
  if (complete_) rebuild();
  emit kindChanged();
}

void OddsGroupState::setValue(const QString& value) {
  if (value == value_) return;
  value_ = value;
  // A delegate reused for another match gets that match's picks; a value that only echoes the
  // group's own taps leaves the flags alone.
  if (complete_ && group_) {
    // A temporary group parses the new text, and flags are compared instead of strings: "0/3" and
    // "3/0" count as equal for SPF. Restoring only the flags keeps the current odds and ranks.
    OddsGroup fresh(group_->member(), value_);
    if (fresh.checked() != group_->checked()) {
      group_->restore(fresh.checked());
      emit checkedChanged();
    }
  }
  emit valueChanged();
}

void OddsGroupState::setOdds(const QVariantList& odds) {
  // The raw list is kept even without a group, so that rebuild can apply it to the next one.
  odds_ = odds;
  if (group_) {
    std::vector<double> list;
    list.reserve(size_t(odds.size()));
    for (const QVariant& v : odds) list.push_back(v.toDouble());
    group_->setOdds(std::move(list));
  }
  emit oddsChanged();
}

// QML calls this after the item's initial properties are set, so the first build sees kind, value
// and odds together.
void OddsGroupState::componentComplete() {
  complete_ = true;
  rebuild();
}

void OddsGroupState::rebuild() {
  const OddsMember* m = OddsMemberOf(kind_);
  if (!m) {
    group_.reset();
  } else {
    group_.emplace(*m, value_);
  }
  // A new group starts without odds, so the stored list is applied after the group is replaced.
  // This call also emits oddsChanged, which refreshes the texts, colours and button width.
  setOdds(odds_);
  emit kindChanged();
  emit checkedChanged();
}

QString OddsGroupState::play() const { return group_ ? group_->member().play : QString(); }
QStringList OddsGroupState::labels() const {
  return group_ ? group_->member().labels : QStringList();
}
QVariantList OddsGroupState::values() const {
  QVariantList out;
  if (group_) {
    for (int v : group_->member().values) out << v;
  }
  return out;
}
int OddsGroupState::count() const { return group_ ? int(group_->member().codes.size()) : 0; }

QVariantList OddsGroupState::checked() const {
  QVariantList out;
  if (group_) {
    for (bool b : group_->checked()) out << b;
  }
  return out;
}

QStringList OddsGroupState::oddsTexts() const {
  QStringList out;
  // odds(i) does no bounds check, so this exit is needed while no odds are held.
  if (!group_ || !group_->showOdds()) return out;
  for (int i = 0; i < count(); ++i) out << QString::number(group_->odds(i), 'f', 2);
  return out;
}

QVariantList OddsGroupState::oddsColors() const {
  QVariantList out;
  // count() is 0 without a group, so the loop body does not run and group_ is not dereferenced.
  for (int i = 0; i < count(); ++i) out << group_->oddsColor(i);
  return out;
}

int OddsGroupState::buttonWidth() const {
  if (!group_) return 66;
  return showOdds() ? group_->member().widthWithOdds : group_->member().widthPlain;
}

bool OddsGroupState::click(int index, bool on, const QJSValue& onChange, int id) {
  if (!group_) return false;
  // The flag changes before onChange runs, so the reported pick includes this tap, and a callback
  // that writes the pick back to value finds equal flags and causes no restore.
  const OddsGroup::Report report = group_->click(index, on);
  bool accepted = true;
  if (onChange.isCallable()) {
    QJSEngine* engine = qjsEngine(this);
    // Without an engine odds stays undefined, and setProperty does nothing on a value that is not
    // an object.
    QJSValue odds = engine ? engine->newArray(uint(report.odds.size())) : QJSValue();
    for (qsizetype i = 0; i < report.odds.size(); ++i) odds.setProperty(quint32(i), report.odds[i]);
    const QJSValue answer =
        onChange.call({QJSValue(id), QJSValue(group_->member().play), QJSValue(report.pick), odds});
    // Only a boolean false refuses the tap; a callback that returns nothing, or a number such as
    // 0, accepts it.
    accepted = !answer.isBool() || answer.toBool();
    if (!accepted) group_->undo(index, on);
  }
  // Emitted after a refusal too, so bound buttons read the restored flag again.
  emit checkedChanged();
  return accepted;
}

}  // namespace kelto::app
