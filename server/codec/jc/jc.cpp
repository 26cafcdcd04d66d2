/*
 * Turns bet texts such as "SPF|001=3/1,002=0|2*1|5" into ticket records and prints parts of them
 * back. Code::Unmarshal first cuts the whole text at "|" and hands the pieces to Pass::Unmarshal
 * and Item::Unmarshal. Scanner instead consumes the text from the left and shares with it the play
 * lookup and the pass reader. The two readers disagree on empty options, unknown plays and an
 * empty multiple, so one cannot simply replace the other.
 */
#include "codec/jc/jc.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

#include "lib/error.h"

namespace kelto::codec::jc {

namespace {

// The index of a name is its CodeType value, so the order must follow the constants in the header:
// "SF" at index 10 is kSf.
constexpr std::array<std::string_view, 13> kNames = {
    "", "SPF", "RSP", "BQC", "CBF", "JQS", "SXP", "DXF", "RSF", "SFC", "SF", "ZHH", "LHH"};

// Options between "=" and the item's end: a piece before a "/" always counts, the last piece
// only when it is not empty.
std::vector<std::string> ScanOptions(std::string_view text) {
  // "3//1" gives "3", "" and "1", "3/" gives just "3", and an empty text gives no option at all,
  // where Cut would give one empty piece.
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = text.find('/'); at != std::string_view::npos; at = text.find('/', start)) {
    out.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

}  // namespace

CodeType TypeOf(std::string_view name) {
  if (name.size() != 2 && name.size() != 3) return kNone;
  for (size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<CodeType>(i);
  }
  return kNone;
}

std::string TypeName(CodeType type) {
  if (type >= 0 && static_cast<size_t>(type) < kNames.size()) {
    return std::string(kNames[static_cast<size_t>(type)]);
  }
  return std::to_string(type);
}

int64_t ParseInt(std::string_view text) {
  std::string_view digits = text;
  // from_chars reads a leading "-" but refuses a "+", so one "+" is taken off first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // An overflow shows up in ec and trailing characters in end; both are refused like a text
  // without digits.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    throw Error(fmt::format("无效的整数 \"{}\"", text));
  }
  return v;
}

std::vector<std::string_view> Cut(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  // The pieces are views into the text, so they must not outlive its characters.
  size_t start = 0;
  for (size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

void Item::Unmarshal(std::string_view text) {
  std::vector<std::string_view> parts = Cut(text, '=');
  if (parts.size() == 1) throw Error(fmt::format("无效格式:{}", text));
  code.clear();
  for (std::string_view piece : Cut(parts[1], '/')) code.emplace_back(piece);
  std::string_view head = parts[0];
  // The search skips the first character, so "-X" is a plain key. The cut itself is at the first
  // "-", so "-Y-SPF" gives an empty key and the unknown play "Y-SPF".
  if (head.find('-', 1) != std::string_view::npos) {
    size_t dash = head.find('-');
    key = std::string(head.substr(0, dash));
    type = TypeOf(head.substr(dash + 1));
  } else {
    key = std::string(head);
  }
}

void Pass::Unmarshal(std::string_view text) {
  size_t star = text.find('*');
  if (star == std::string_view::npos) throw Error(fmt::format("无效串方式:{}", text));
  x = ParseInt(text.substr(0, star));
  y = ParseInt(text.substr(star + 1));
}

std::string Pass::String() const { return fmt::format("{}*{}", x, y); }

void Code::Unmarshal(std::string_view text) {
  std::vector<std::string_view> parts = Cut(text, '|');
  if (parts.size() < 4) throw Error(fmt::format("无效号码格式:{}", text));
  // Read before any field is stored, so a bad multiple leaves the record as it was; a bad pass is
  // found after the multiple and the play have changed.
  multiple = ParseInt(parts[3]);
  type = TypeOf(parts[0]);
  pass.Unmarshal(parts[2]);
  items.clear();
  for (std::string_view piece : Cut(parts[1], ',')) {
    // The ticket's play goes in first because Item::Unmarshal leaves the play alone when the head
    // names none.
    items.emplace_back().type = type;
    items.back().Unmarshal(piece);
  }
}

std::string Code::CodeSpf() const {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    for (const std::string& option : items[i].code) out += option;
  }
  return out;
}

void Scanner(Code& code, std::string_view text) {
  size_t bar = text.find('|');
  if (bar == std::string_view::npos) throw Error(fmt::format("无效格式: {}", text));
  code.type = TypeOf(text.substr(0, bar));
  if (code.type == kNone) throw Error(fmt::format("无效玩法: {}", text));
  std::string_view rest = text.substr(bar + 1);
  for (size_t eq = rest.find('='); eq != std::string_view::npos; eq = rest.find('=')) {
    std::string_view head = rest.substr(0, eq);
    // The play stays kNone unless the head names one; the ticket's play is not copied into the
    // item here.
    Item item;
    size_t dash = head.find('-');
    if (dash != std::string_view::npos) {
      item.key = std::string(head.substr(0, dash));
      item.type = TypeOf(head.substr(dash + 1));
      if (item.type == kNone) throw Error(fmt::format("无效玩法: {}", head));
    } else {
      item.key = std::string(head);
    }
    // "," leads to the next item and "|" ends the list. The rest is then the pass and the
    // multiple, such as "2*1|5", where no "=" keeps the loop going.
    size_t end = rest.find_first_of(",|", eq + 1);
    if (end == std::string_view::npos) {
      rest = rest.substr(eq + 1);
      break;
    }
    item.code = ScanOptions(rest.substr(eq + 1, end - eq - 1));
    code.items.push_back(std::move(item));
    rest = rest.substr(end + 1);
  }
  bar = rest.find('|');
  if (bar == std::string_view::npos) throw Error(fmt::format("无效格式: {}", rest));
  code.pass.Unmarshal(rest.substr(0, bar));
  std::string_view multiple = rest.substr(bar + 1);
  if (multiple.empty()) return;
  int64_t m = 0;
  auto [end, ec] = std::from_chars(multiple.data(), multiple.data() + multiple.size(), m);
  // from_chars would read "-2" as a number, so the sign is refused separately; the text is known
  // not to be empty here.
  if (ec != std::errc() || end != multiple.data() + multiple.size() || multiple[0] == '-') {
    throw Error(fmt::format("无效倍数: {}", multiple));
  }
  code.multiple = m;
}

}  // namespace kelto::codec::jc
