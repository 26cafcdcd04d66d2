/*
 * Parses draw texts into front and back numbers and answers lookups by game: its id from a name,
 * its position names and its input rule. The fromString overloads choose between two parsers, ssq
 * for zones separated by blanks and "+", and qxc for one number per character. The pattern tests
 * and DigitColorKind then work on the parsed front. Everything is computed from the arguments, so
 * calls need no order.
 */
#include "services/code.h"

#include <array>
#include <utility>

namespace kelto::app {

namespace {

QStringList SplitBlanks(const QString& part) { return part.split(u' ', Qt::SkipEmptyParts); }

// The first three front numbers, when there are three.
bool FirstThree(const Code& code, QString& a, QString& b, QString& c) {
  if (code.front.size() < 3) return false;
  a = code.front[0];
  b = code.front[1];
  c = code.front[2];
  return true;
}

QStringList Numbered(int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i) out.append(QString::number(i));
  return out;
}

}  // namespace

Code Code::fromString(const QString& text) {
  // Only an occurrence after the first character selects the two-zone form.
  const bool two_zone = text.indexOf(u'+', 1) > 0 || text.indexOf(u' ', 1) > 0;
  // "01 02 03+04" goes to ssq and gives three front numbers and one back number, while "123" goes
  // to qxc and gives three single digits.
  return two_zone ? ssq(text) : qxc(text);
}

Code Code::fromString(const QString& text, ID game) {
  if (game != ID::IdQxc) return fromString(text);
  Code out;
  const qsizetype plus = text.indexOf(u'+');
  // For "783856+12" the head has no blank, so it is cut into six digits, and "12" stays whole as
  // the back.
  if (plus >= 0) {
    const QString head = text.left(plus);
    out.front = head.contains(u' ') ? SplitBlanks(head) : qxc(head).front;
    out.back = SplitBlanks(text.mid(plus + 1));
    return out;
  }
  out.front = text.contains(u' ') ? SplitBlanks(text) : qxc(text).front;
  // Without a "+", the last number moves to the back: "4965087" leaves six in front and "7"
  // behind. The test matters because takeLast needs a non-empty list.
  if (!out.front.isEmpty()) out.back.append(out.front.takeLast());
  return out;
}

Code Code::ssq(const QString& text) {
  const QStringList parts = text.split(u'+');
  Code out;
  // Splitting an empty text still yields one part, so it ends here with an empty front.
  if (parts.size() == 1) {
    out.front = SplitBlanks(parts[0]);
  } else if (parts.size() == 2) {
    out.front = SplitBlanks(parts[0]);
    out.back = SplitBlanks(parts[1]);
  }
  return out;
}

Code Code::qxc(const QString& text) {
  Code out;
  for (const QChar ch : text) out.front.append(QString(ch));
  return out;
}

bool Code::isZ3() const {
  QString a, b, c;
  if (!FirstThree(*this, a, b, c)) return false;
  // Each alternative demands one equal pair and one difference, so "112", "121" and "211" match
  // but "111" does not.
  return (a == b && b != c) || (a == c && a != b) || (b == c && a != c);
}

bool Code::isAAA() const {
  QString a, b, c;
  return FirstThree(*this, a, b, c) && a == b && b == c;
}

int DigitColorKind(const Code& code) {
  // isAAA and isZ3 exclude each other, so the order of these two tests does not affect the result.
  if (code.isAAA()) return 2;
  if (code.isZ3()) return 0;
  return 1;
}

ID getLotID(const QString& name) {
  static const std::array<std::pair<const char*, ID>, 15> kNames = {{
      {"足彩14场", ID::IdZc14},
      {"足彩9场", ID::IdRx9},
      {"6场半全场", ID::IdBqc},
      {"4场进球", ID::IdJqc},
      {"七星彩", ID::IdQxc},
      {"排列3", ID::IdP3},
      {"排列5", ID::IdP5},
      {"双色球", ID::IdSsq},
      {"大乐透", ID::IdDlt},
      {"七乐彩", ID::IdQlc},
      {"15选5", ID::Id15x5},
      {"北京单场", ID::IdDc},
      {"竞彩足球", ID::IdJcZq},
      {"竞彩篮球", ID::IdJcLq},
      {"快乐8", ID::IdKl8},
  }};
  for (const auto& [text, game] : kNames) {
    // The whole name must match exactly; an added blank already leads to the fallback IdZc.
    if (name == QString::fromUtf8(text)) return game;
  }
  return ID::IdZc;
}

QStringList getLotIndexName(ID game) {
  auto names = [](std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out.append(QString::fromUtf8(t));
    return out;
  };
  switch (game) {
    case ID::Id3d:
    case ID::IdP3:
      return names({"百位", "十位", "个位"});
    case ID::IdSsq:
      return names({"红球", "蓝球"});
    case ID::IdDlt:
      return names({"前区", "后区"});
    case ID::IdP5:
      return names({"万位", "千位", "百位", "十位", "个位"});
    case ID::IdJqc:
      // The counts 8, 12 and 14 in this switch equal the max_length that CodeInputRuleOf gives the
      // same games; change them together.
      return Numbered(8);
    case ID::IdBqc:
      return Numbered(12);
    case ID::IdQxc:
      return names({"第一位", "第二位", "第三位", "第四位", "第五位", "第六位", "第七位"});
    case ID::IdQlc:
    case ID::Id15x5:
    case ID::IdKl8:
      // One empty name, unlike the empty list of the default branch: the caller still gets one
      // entry.
      return {QString()};
    case ID::IdRx9:
    case ID::IdZc14:
      return Numbered(14);
    default:
      return {};
  }
}

CodeInputRule CodeInputRuleOf(ID game) {
  static const QString kDigits = QStringLiteral("0123456789");
  switch (game) {
    case ID::Id3d:
    case ID::IdP3:
      return {kDigits, 3};
    case ID::IdP5:
      return {kDigits, 5};
    case ID::IdZc:
    case ID::IdRx9:
      return {QStringLiteral("*|#310"), 14};
    case ID::IdJqc:
      return {QStringLiteral("*|3210"), 8};
    case ID::IdBqc:
      return {QStringLiteral("*|310"), 12};
    case ID::IdZc14:
      return {QStringLiteral("*|310"), 14};
    default:
      // An empty set and a length of 0 make FilterCodeInput pass the text through unchanged.
      return {};
  }
}

QString FilterCodeInput(ID game, const QString& text) {
  const CodeInputRule rule = CodeInputRuleOf(game);
  QString out;
  for (const QChar c : text) {
    // The limit counts kept characters, not typed ones: for IdP3, "1a2b34" gives "123".
    if (rule.max_length > 0 && out.size() >= rule.max_length) break;
    if (rule.allowed.isEmpty() || rule.allowed.contains(c)) out.append(c);
  }
  return out;
}

}  // namespace kelto::app
