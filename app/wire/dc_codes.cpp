/*
 * Builds the pass tables of tickets and converts tickets between text and records. The table
 * classes supply their rows through all(), and DcPass::change filters them into the list that
 * passes() returns, so passes() is empty before the first change and needs another change after
 * the flags of JcZqPassSpf are altered. JcZqCode::fromString cuts a ticket at "|" and "," and
 * gives the pieces to JcItem::fromString; the string() methods join them again. The pass part
 * stays plain text in the ticket, in the form PassText writes and PassesFromText reads.
 */
#include "wire/dc_codes.h"

#include <QDate>
#include <algorithm>
#include <initializer_list>

namespace kelto::app {

namespace {

std::vector<Pass> Rows(std::initializer_list<const char16_t*> names) {
  std::vector<Pass> out;
  out.reserve(names.size());
  for (const char16_t* n : names) out.push_back(Pass::of(QString::fromUtf16(n)));
  return out;
}

}  // namespace

// "12串1" gives 12 legs from the text before 串. "单关" has no 串, and a prefix that is not an integer
// fails toInt; both end up with 1.
Pass Pass::of(const QString& name) {
  const qsizetype at = name.indexOf(u'串');
  bool ok = false;
  const int legs = at > 0 ? name.left(at).toInt(&ok) : 1;
  return Pass{name, ok ? legs : 1};
}

// all() returns a fresh copy, so its rows can be moved out without emptying the static tables. On
// the DcPassCbf table n = 2 offers 单关, 2串1 and 2串3, while n = 0 offers nothing.
void DcPass::change(int n) {
  passes_.clear();
  for (Pass& p : all()) {
    if (p.legs <= n) passes_.push_back(std::move(p));
  }
}

std::vector<Pass> DcPassSf::all() const {
  static const std::vector<Pass> rows = Rows(
      {u"3串1", u"4串1", u"4串5", u"5串1", u"5串6", u"5串16", u"6串1", u"6串7", u"6串22", u"6串42",
       u"7串1", u"8串1", u"9串1", u"10串1", u"11串1", u"12串1", u"13串1", u"14串1", u"15串1"});
  return rows;
}

std::vector<Pass> DcPassSpf::all() const {
  static const std::vector<Pass> rows =
      Rows({u"单关",  u"2串1",  u"2串3",  u"3串1",  u"3串4",  u"3串7",  u"4串1",  u"4串5",
            u"4串11", u"4串15", u"5串1",  u"5串6",  u"5串16", u"5串26", u"5串31", u"6串1",
            u"6串7",  u"6串22", u"6串42", u"6串57", u"6串63", u"7串1",  u"8串1",  u"9串1",
            u"10串1", u"11串1", u"12串1", u"13串1", u"14串1", u"15串1"});
  return rows;
}

std::vector<Pass> DcPassSxp::all() const {
  static const std::vector<Pass> rows =
      Rows({u"单关",  u"2串1",  u"2串3",  u"3串1",  u"3串4",  u"3串7",  u"4串1",
            u"4串5",  u"4串11", u"4串15", u"5串1",  u"5串6",  u"5串16", u"5串26",
            u"5串31", u"6串1",  u"6串7",  u"6串22", u"6串42", u"6串57", u"6串63"});
  return rows;
}

std::vector<Pass> DcPassCbf::all() const {
  static const std::vector<Pass> rows =
      Rows({u"单关", u"2串1", u"2串3", u"3串1", u"3串4", u"3串7"});
  return rows;
}

namespace {

// The competitive-football passes with their leg sizes, the server's table: for every
// combination of N matches, every sub-combination of each size is bet.
struct JcZqRow {
  const char16_t* name;
  // Ascending in each row, because JcZqPassSpf::all looks at the first size alone to find
  // one-match legs. The sizes also account for the number after 串: 4串11 with {2, 3, 4} is 6 + 4 +
  // 1 = 11 bets.
  std::vector<int> sizes;
};

const std::vector<JcZqRow>& JcZqRows() {
  static const std::vector<JcZqRow> rows = {
      {u"单关", {1}},
      {u"2串1", {2}},          {u"2串3", {1, 2}},
      {u"3串1", {3}},          {u"3串3", {2}},             {u"3串4", {2, 3}},
      {u"4串1", {4}},          {u"4串4", {3}},             {u"4串5", {3, 4}},
      {u"4串6", {2}},          {u"4串10", {1, 2}},         {u"4串11", {2, 3, 4}},
      {u"4串14", {1, 2, 3}},   {u"4串15", {1, 2, 3, 4}},
      {u"5串1", {5}},          {u"5串5", {4}},             {u"5串6", {4, 5}},
      {u"5串10", {2}},         {u"5串15", {1, 2}},         {u"5串16", {3, 4, 5}},
      {u"5串20", {2, 3}},      {u"5串25", {1, 2, 3}},      {u"5串26", {2, 3, 4, 5}},
      {u"5串30", {1, 2, 3, 4}},                            {u"5串31", {1, 2, 3, 4, 5}},
      {u"6串1", {6}},          {u"6串6", {5}},             {u"6串7", {5, 6}},
      {u"6串15", {2}},         {u"6串20", {3}},            {u"6串21", {1, 2}},
      {u"6串22", {4, 5, 6}},   {u"6串35", {2, 3}},         {u"6串41", {1, 2, 3}},
      {u"6串42", {3, 4, 5, 6}},                            {u"6串50", {2, 3, 4}},
      {u"6串56", {1, 2, 3, 4}},                            {u"6串57", {2, 3, 4, 5, 6}},
      {u"6串62", {1, 2, 3, 4, 5}},                         {u"6串63", {1, 2, 3, 4, 5, 6}},
      {u"7串1", {7}},          {u"7串7", {6}},             {u"7串8", {6, 7}},
      {u"7串21", {5}},         {u"7串35", {4}},            {u"7串120", {2, 3, 4, 5, 6, 7}},
      {u"7串127", {1, 2, 3, 4, 5, 6, 7}},
      {u"8串1", {8}},          {u"8串8", {7}},             {u"8串9", {7, 8}},
      {u"8串28", {6}},         {u"8串56", {5}},            {u"8串70", {4}},
      {u"8串247", {2, 3, 4, 5, 6, 7, 8}},                  {u"8串255", {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  return rows;
}

}  // namespace

std::vector<int> JcZqLegSizes(const QString& name) {
  for (const JcZqRow& row : JcZqRows()) {
    if (name == QStringView(row.name)) return row.sizes;
  }
  return {};
}

// Filters the table by the flags as they stand at the call. With only hasJqs set, 6串22 stays, 6串41
// goes for its one-match legs and 7串1 goes for its 7 matches.
std::vector<Pass> JcZqPassSpf::all() const {
  std::vector<Pass> out;
  for (const JcZqRow& row : JcZqRows()) {
    // A pass with one-match legs bets singles: only where every pick sells as a single.
    if (!allSingle && row.sizes.front() == 1) continue;
    Pass p = Pass::of(QString::fromUtf16(row.name));
    // The limits are tested one after the other, so a ticket that has both kinds of play gets the
    // lower one, 4.
    if ((hasCbf || hasBqc) && p.legs > 4) continue;
    if (hasJqs && p.legs > 6) continue;
    out.push_back(std::move(p));
  }
  return out;
}

std::unique_ptr<DcPass> DcPassFor(int lotType) {
  switch (lotType) {
    case 0:
      return std::make_unique<DcPassSf>();
    case 1:
      return std::make_unique<DcPassSpf>();
    case 2:
      return std::make_unique<DcPassJqs>();
    case 3:
      return std::make_unique<DcPassBqc>();
    case 4:
      return std::make_unique<DcPassSxp>();
    case 5:
      return std::make_unique<DcPassCbf>();
    default:
      return nullptr;
  }
}

QString PassText(const std::vector<Pass>& chosen) {
  std::vector<Pass> sorted = chosen;
  // The stable sort keeps the chosen order among passes of equal legs: 3串4, 单关, 3串1 becomes
  // "1*1,3*4,3*1".
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Pass& a, const Pass& b) { return a.legs < b.legs; });
  QStringList parts;
  for (const Pass& p : sorted) {
    parts << (p.name == u"单关" ? QStringLiteral("1*1") : QString(p.name).replace(u'串', u'*'));
  }
  return parts.join(u',');
}

std::vector<Pass> PassesFromText(const QString& part) {
  std::vector<Pass> out;
  for (const QString& item : part.split(u',', Qt::SkipEmptyParts)) {
    bool ok = false;
    // The number before "*" becomes the legs, so "3*4" gives 3 and is named 3串4 again.
    const int legs = item.section(u'*', 0, 0).toInt(&ok);
    if (!ok) continue;
    const QString name =
        item == u"1*1" ? QStringLiteral("单关") : QString(item).replace(u'*', u'串');
    out.push_back(Pass{name, legs});
  }
  return out;
}

std::optional<JcItem> JcItem::fromString(const QString& text) {
  const QStringList halves = text.split(u'=');
  if (halves.size() != 2) return std::nullopt;
  const QStringList left = halves[0].split(u'-');
  JcItem out;
  QString id = halves[0];
  // "231214001-SPF=3/1" gives the play SPF and the picks 3 and 1. With a second "-" there are
  // three pieces, so the whole left half remains the id, fails to parse and is rejected below.
  if (left.size() == 2) {
    id = left[0];
    out.play = left[1];
  }
  out.id = id.toLongLong();
  // toLongLong yields 0 for unreadable text, so this one test rejects that as well as zero and
  // negative ids.
  if (out.id <= 0) return std::nullopt;
  out.picks = halves[1].split(u'/');
  return out;
}

QString JcItem::string() const {
  QString out = QString::number(id);
  if (!play.isEmpty()) out += u'-' + play;
  return out + u'=' + picks.join(u'/');
}

QString JcItem::title(const QString& ticketPlay) const {
  const QString p = play.isEmpty() ? ticketPlay : play;
  auto label = [&p](const QString& code) -> QString {
    if (p == u"SPF" || p == u"RSP") {
      const QString suffix = p == u"RSP" ? QStringLiteral("[让]") : QString();
      if (code == u"3") return QStringLiteral("胜") + suffix;
      if (code == u"1") return QStringLiteral("平") + suffix;
      if (code == u"0") return QStringLiteral("负") + suffix;
      return code;
    }
    // An empty result marks a character that is no match result, which lets BQC check both halves
    // before joining them: "31" becomes 胜平, "32" stays "32".
    auto side = [](QChar c) -> QString {
      return c == u'3'   ? QStringLiteral("胜")
             : c == u'1' ? QStringLiteral("平")
             : c == u'0' ? QStringLiteral("负")
                         : QString();
    };
    if (p == u"BQC") {
      if (code.size() != 2 || side(code[0]).isEmpty() || side(code[1]).isEmpty()) return code;
      return side(code[0]) + side(code[1]);
    }
    if (p == u"JQS") {
      // A bare digit would read as a result: "0" is no 负.
      if (code == u"7" || code == u"7+") return QStringLiteral("7+球");
      if (code.size() == 1 && code[0] >= u'0' && code[0] <= u'6') return code + u'球';
      return code;
    }
    if (p == u"CBF") {
      // These three codes must be tested before the digit split, or 90 would be labelled as the
      // score 9:0. An ordinary "21" becomes "2:1".
      if (code == u"90") return QStringLiteral("胜其它");
      if (code == u"99") return QStringLiteral("平其它");
      if (code == u"09") return QStringLiteral("负其它");
      if (code.size() == 2 && code[0].isDigit() && code[1].isDigit()) {
        return code.left(1) + u':' + code.right(1);
      }
      return code;
    }
    return code;
  };
  QStringList out;
  for (const QString& code : picks) out << label(code);
  return out.join(u'/');
}

QString JcItem::week() const {
  const QString text = QString::number(id);
  if (text.size() == 9) {
    // The first six digits are yyMMdd and the century is put in front, so 231214001 is read as
    // 20231214, a Thursday, and the last three digits follow the day name.
    const QDate day = QDate::fromString(QStringLiteral("20") + text.left(6), u"yyyyMMdd");
    if (day.isValid()) {
      static const char16_t* const kDays[] = {u"周一", u"周二", u"周三", u"周四",
                                              u"周五", u"周六", u"周日"};
      return QString::fromUtf16(kDays[day.dayOfWeek() - 1]) + text.mid(6);
    }
  }
  return u'-' + text;
}

std::optional<JcZqCode> JcZqCode::fromString(const QString& text) {
  const QStringList parts = text.split(u'|');
  if (parts.size() < 4) return std::nullopt;
  JcZqCode out;
  out.play = parts[0];
  out.passes = parts[2];
  bool ok = false;
  const qint64 m = parts[3].toLongLong(&ok);
  // A multiple that is not an integer counts as 1 and does not fail the ticket.
  out.multiple = ok ? m : 1;
  for (const QString& piece : parts[1].split(u',')) {
    // An item that cannot be read is dropped and the others are kept, so the list may be shorter
    // than in the text, even empty, and string() need not reproduce the input.
    if (std::optional<JcItem> item = JcItem::fromString(piece)) out.items.push_back(*item);
  }
  return out;
}

QString JcZqCode::string() const {
  QStringList items_text;
  for (const JcItem& i : items) items_text << i.string();
  return play + u'|' + items_text.join(u',') + u'|' + passes + u'|' + QString::number(multiple);
}

// In ticket order; an id that occurs in two items is listed twice.
QStringList JcZqCode::IDs() const {
  QStringList out;
  for (const JcItem& i : items) out << QString::number(i.id);
  return out;
}

}  // namespace kelto::app
