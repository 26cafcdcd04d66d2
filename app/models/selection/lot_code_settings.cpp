/*
 * Describes the number pads of the zone games and the digit games, and turns what is checked on
 * them into ticket text and a bet count. A factory per game fills in names and sizes, then calls
 * init(), which builds the flags and labels from those sizes. Zone games multiply combinations of
 * their zones, while digit games multiply the checked counts of their rows. Those row counts are
 * cached, so every change to a row has to refresh them.
 */
#include "models/selection/lot_code_settings.h"

#include "services/utils.h"

namespace kelto::app {
namespace {

// Fills the front zone only. The caller adds a back zone if there is one and then calls init(),
// which is left out here because it needs both maxima.
LotCodeSettings Zone(ID id, const char* red_name, int red_max, int red_num, int rnd_low,
                     int rnd_high, QStringList omit) {
  LotCodeSettings s;
  s.omit = std::move(omit);
  s.id = id;
  s.redName = QString::fromUtf8(red_name);
  s.redMax = red_max;
  s.redNum = red_num;
  s.redRndChoices = rangeInt(rnd_low, rnd_high);
  return s;
}

// Index k is number k + 1, padded to two digits: flags 0, 6 and 32 give "01 07 33".
QString ZoneText(const std::vector<bool>& flags) {
  QString out;
  for (std::size_t k = 0; k < flags.size(); ++k) {
    if (!flags[k]) continue;
    if (!out.isEmpty()) out += u' ';
    out += QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
  }
  return out;
}

int Count(const std::vector<bool>& flags) {
  int n = 0;
  for (bool f : flags) n += f ? 1 : 0;
  return n;
}

PosCodeSettings Positions(ID id, QStringList names) {
  PosCodeSettings s;
  s.id = id;
  // Taken before the names are moved away, since the loop below depends on it.
  s.fNum = static_cast<int>(names.size());
  s.fName = std::move(names);
  // One omission key per position: three positions give "dw1", "dw2", "dw3".
  for (int p = 1; p <= s.fNum; ++p) s.omit.append(QStringLiteral("dw%1").arg(p));
  return s;
}

}  // namespace

LotCodeSettings LotCodeSettings::ssq() {
  LotCodeSettings s = Zone(ID::IdSsq, "红球", 33, 6, 6, 18, {"qq", "hq"});
  s.blueName = QStringLiteral("蓝球");
  s.blueMax = 16;
  s.blueNum = 1;
  s.blueRndChoices = rangeInt(1, 10);
  // Must follow the blue fields, because init() sizes the back flags from blueMax.
  s.init();
  return s;
}

LotCodeSettings LotCodeSettings::dlt() {
  LotCodeSettings s = Zone(ID::IdDlt, "前区", 35, 5, 5, 18, {"qq", "hq"});
  s.blueName = QStringLiteral("后区");
  s.blueMax = 12;
  s.blueNum = 2;
  s.blueRndChoices = rangeInt(2, 10);
  s.init();
  return s;
}

LotCodeSettings LotCodeSettings::qlc() {
  LotCodeSettings s = Zone(ID::IdQlc, "选号", 30, 7, 7, 20, {"qq"});
  s.init();
  return s;
}

LotCodeSettings LotCodeSettings::x15() {
  LotCodeSettings s = Zone(ID::Id15x5, "选号", 15, 5, 5, 13, {"qq"});
  s.redMost = 13;
  s.init();
  return s;
}

LotCodeSettings LotCodeSettings::Kl8() {
  // The bet size of 10 counts only in code(), where 12 checked numbers make C(12, 10) = 66 bets.
  // Kl8SimpleOmitCodeController uses the pick of its play instead.
  LotCodeSettings s = Zone(ID::IdKl8, "选号", 80, 10, 1, 72, {"qq"});
  s.init();
  return s;
}

LotCodeSettings LotCodeSettings::forGame(ID game) {
  switch (game) {
    case ID::IdSsq:
      return ssq();
    case ID::IdDlt:
      return dlt();
    case ID::IdQlc:
      return qlc();
    case ID::Id15x5:
      return x15();
    case ID::IdKl8:
      return Kl8();
    default:
      return {};
  }
}

// Also drops the current pick, as all flags are assigned anew. A one-zone game has blueMax 0 and
// ends up with no back values or flags.
void LotCodeSettings::init() {
  redText = rangeString(redMax);
  blueText = rangeString(blueMax);
  redValue = rangeInt(1, redMax);
  blueValue = blueMax > 0 ? rangeInt(1, blueMax) : std::vector<int>{};
  redFlags.assign(static_cast<std::size_t>(redMax), false);
  blueFlags.assign(static_cast<std::size_t>(blueMax), false);
}

int LotCodeSettings::redChecked() const { return Count(redFlags); }
int LotCodeSettings::blueChecked() const { return Count(blueFlags); }

// In a two-zone game the "+" is written even when a zone is empty, so "+07" means no front number
// is checked yet.
QString LotCodeSettings::codeText() const {
  if (blueNum <= 0) return ZoneText(redFlags);
  return ZoneText(redFlags) + u'+' + ZoneText(blueFlags);
}

// For ssq, 8 front and 2 back numbers give C(8, 6) × C(2, 1) = 28 × 2 = 56 bets.
CodeItem LotCodeSettings::code() const {
  CodeItem item;
  item.c = codeText();
  item.i = combineBig(redChecked(), redNum);
  if (blueNum > 0) item.i *= combineBig(blueChecked(), blueNum);
  item.s = BuyType::btNone;
  item.id = uuid();
  return item;
}

// Labels, flags and values all get largest + 1 entries, since the row starts at 0; the other
// methods index them in parallel.
CodeSettings::CodeSettings(int largest)
    : text(rangeString1(largest)),
      checked(static_cast<std::size_t>(largest + 1), false),
      value(rangeInt(0, largest)) {}

QString CodeSettings::code() const {
  QStringList picked;
  for (int k = 0; k < size(); ++k) {
    if (checked[k]) picked.append(QString::number(value[k]));
  }
  // Rows beyond 10 values hold two-digit numbers, and without blanks 1 and 12 would read "112". In
  // a ten-value row 1, 3 and 5 give "135".
  return picked.join(size() > 10 ? QStringLiteral(" ") : QString());
}

// Needed after any direct write to `checked`, because PosCodeSettings::code() relies on the cached
// count.
void CodeSettings::updateCheck() { checkedCount = Count(checked); }

void CodeSettings::onChangedRed(int index, bool on) {
  if (index < 0 || index >= size()) return;
  checked[index] = on;
  updateCheck();
}

void CodeSettings::clean() {
  checked.assign(checked.size(), false);
  checkedCount = 0;
}

void CodeSettings::all() {
  checked.assign(checked.size(), true);
  updateCheck();
}

// The upper half takes the extra value of an odd-sized row: 10 values give 5 … 9, 15 values give 7
// … 14. small() uses the same middle, so the two never overlap.
void CodeSettings::big() {
  const int m = size() / 2;
  for (int k = 0; k < size(); ++k) checked[k] = k >= m;
  updateCheck();
}

void CodeSettings::small() {
  const int m = size() / 2;
  for (int k = 0; k < size(); ++k) checked[k] = k < m;
  updateCheck();
}

void CodeSettings::odd() {
  for (int k = 0; k < size(); ++k) checked[k] = value[k] % 2 == 1;
  updateCheck();
}

// Zero counts as even, so a row of 0 … 9 gives 0, 2, 4, 6 and 8.
void CodeSettings::even() {
  for (int k = 0; k < size(); ++k) checked[k] = value[k] % 2 == 0;
  updateCheck();
}

void CodeSettings::random(int k) {
  clean();
  for (int index : randomizer(size(), k)) checked[index] = true;
  updateCheck();
}

// A draw of 0 is raised to 1, so at least one value is asked for, and never the whole row of a
// digit game: at most 9 of 10.
void CodeSettings::randomSome() { random(std::max(1, RndBelow(size()))); }

void CodeSettings::onFun(const QString& action) {
  if (action == u"全") {
    all();
  } else if (action == u"清") {
    clean();
  } else if (action == u"机") {
    randomSome();
  } else if (action == u"大") {
    big();
  } else if (action == u"小") {
    small();
  } else if (action == u"奇") {
    odd();
  } else if (action == u"偶") {
    even();
  }
}

PosCodeSettings PosCodeSettings::qxc() {
  PosCodeSettings s = Positions(
      ID::IdQxc, {QStringLiteral("第1位"), QStringLiteral("第2位"), QStringLiteral("第3位"),
                  QStringLiteral("第4位"), QStringLiteral("第5位"), QStringLiteral("第6位"),
                  QStringLiteral("第7位")});
  s.init();
  return s;
}

PosCodeSettings PosCodeSettings::pl5() {
  PosCodeSettings s =
      Positions(ID::IdP5, {QStringLiteral("万位"), QStringLiteral("千位"), QStringLiteral("百位"),
                           QStringLiteral("十位"), QStringLiteral("个位")});
  s.init();
  return s;
}

PosCodeSettings PosCodeSettings::pl3() {
  PosCodeSettings s =
      Positions(ID::IdP3, {QStringLiteral("百位"), QStringLiteral("十位"), QStringLiteral("个位")});
  s.init();
  return s;
}

PosCodeSettings PosCodeSettings::td() {
  PosCodeSettings s =
      Positions(ID::Id3d, {QStringLiteral("百位"), QStringLiteral("十位"), QStringLiteral("个位")});
  s.init();
  return s;
}

PosCodeSettings PosCodeSettings::forGame(ID game) {
  switch (game) {
    case ID::IdQxc:
      return qxc();
    case ID::IdP5:
      return pl5();
    case ID::IdP3:
      return pl3();
    case ID::Id3d:
      return td();
    default:
      return {};
  }
}

// Rebuilds every row unchecked. The seventh row has 15 values, the others fMax + 1, which is 10 by
// default.
void PosCodeSettings::init() {
  rowMap.clear();
  for (int p = 0; p < fNum; ++p) rowMap.emplace_back(p == 6 ? 14 : fMax);
}

PosCodeItem PosCodeSettings::code() const {
  PosCodeItem item = PosCodeItem::zero();
  qint64 product = 1;
  for (const CodeSettings& row : rowMap) {
    // Skipping an empty row leaves item.v shorter than fNum, which is how the bet count below
    // becomes 0. The text then still joins the rows that are picked.
    if (row.checkedCount == 0) continue;
    item.v.append(row.code());
    product *= row.checkedCount;
  }
  // Rows with 2, 1 and 3 checked values in a three-position game make 2 × 1 × 3 = 6 bets.
  item.n = item.v.size() == fNum ? product : 0;
  if (item.v.size() < 7) {
    item.c = item.v.join(u',');
  } else {
    // Reached only with all seven positions picked: the first six are separated by blanks and the
    // last follows a "+".
    item.c = item.v.mid(0, 6).join(u' ') + u'+' + item.v[6];
  }
  return item;
}

}  // namespace kelto::app
