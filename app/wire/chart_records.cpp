/*
 * Turns chart replies and QML arguments into typed records and refuses malformed input by
 * throwing. Small records pick their members out of parsed Json through the wire helpers. A trend
 * table is read from its raw text instead: a cursor fills the cells as it passes them, sets the
 * other members aside as Json, and then joins the header styles to the columns by index.
 * FtTable::fromMap() dumps its map to text and takes that same path, so a table has one set of
 * rules.
 */
#include "wire/chart_records.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>
#include <string_view>
#include <unordered_map>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

// Never returns, so code after a failed check may use the value without testing it again.
[[noreturn]] void Fail(const std::string& what) { throw Error("invalid chart reply: " + what); }

bool OptBool(const Json& map, const char* key, bool fallback) {
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
  // A value of the wrong kind is an error and does not fall back: the fallback stands only for a
  // member that is not found.
  if (!v->is_boolean()) Fail(std::string("\"") + key + "\" must be a boolean");
  return v->get<bool>();
}

double OptNumber(const Json& map, const char* key, double fallback) {
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(std::string("\"") + key + "\" must be a number");
  return v->get<double>();
}

double RequireNumber(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  // Absent and wrongly typed get the same message. Whole numbers pass as well and are converted to
  // double.
  if (!v || !v->is_number()) Fail(std::string("\"") + key + "\" must be a number");
  return v->get<double>();
}

// One item that is no text refuses the whole list. The key serves only the message.
std::vector<QString> TextList(const Json& list, const char* key) {
  if (!list.is_array()) Fail(std::string("\"") + key + "\" must be a list of texts");
  std::vector<QString> out;
  out.reserve(list.size());
  for (const Json& item : list) {
    if (!item.is_string()) Fail(std::string("\"") + key + "\" must be a list of texts");
    out.push_back(wire::ToQ(item.get_ref<const std::string&>()));
  }
  return out;
}

// A mark key: a decimal integer from 0 to 16.
FtCellStat MarkOf(const std::string& key) {
  // The limit of two characters keeps std::stoi from overflowing, and the digit test keeps out
  // signs and spaces. "07" reads as 7, while "17" passes both and is then refused by the count.
  int n = 0;
  const bool digits =
      !key.empty() && key.size() <= 2 &&
      std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) n = std::stoi(key);
  if (!digits || n >= kFtCellStatCount) Fail("cell mark \"" + key + "\" is no mark number");
  return static_cast<FtCellStat>(n);
}

// A chart record's JSON text from QML values (numbers written without a fraction when whole).
Json FromVariant(const QVariant& value) {
  // The detour over Qt's JSON turns a QML number such as 5.0 into 5, which the integer checks of
  // the wire helpers can then accept.
  const QByteArray text =
      QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact);
  return Json::parse(text.toStdString());
}

// Meant for objects: QJsonDocument::object() gives an empty map for JSON of any other kind.
QVariant ToVariant(const Json& json) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).object().toVariantMap();
}

}  // namespace

FuncHelp FuncHelp::fromMap(const Json& map) {
  // The braces fill the members in their declared order, here n, t, m. Reordering the fields in
  // the struct would swap the texts without a compile error.
  return FuncHelp{wire::TextOr(map, "n"), wire::TextOr(map, "t"), wire::TextOr(map, "m")};
}

Json FuncHelp::toMap() const {
  Json out = Json::object();
  out["n"] = wire::ToStd(n);
  out["m"] = wire::ToStd(m);
  out["t"] = wire::ToStd(t);
  return out;
}

std::string FuncHelp::toJson() const { return toMap().dump(); }

FuncItem FuncItem::fromMap(const Json& map) {
  FuncItem out;
  out.k = wire::RequireText(map, "k");
  // Without "h" the help keeps its default, yet toMap() writes an "h" in either case.
  if (wire::Member(map, "h")) {
    out.h = FuncHelp::fromMap(wire::RequireObjectMember(map, "h"));
  }
  out.w = wire::RequireInt(map, "w");
  return out;
}

Json FuncItem::toMap() const {
  Json out = Json::object();
  out["k"] = wire::ToStd(k);
  out["h"] = h.toMap();
  out["w"] = w;
  return out;
}

FtSet FtSet::fromMap(const Json& map) {
  FtSet out;
  out.n = wire::RequireText(map, "n");
  out.l = wire::List<FuncItem>(wire::RequireArrayMember(map, "l"), FuncItem::fromMap);
  out.t = wire::RequireInt(map, "t");
  return out;
}

// Builds a set from a comma-separated list of keys, with no help, a w of 0 for each item and t
// fixed at 3. Empty parts are kept by split(): "a,,b" gives three items and an empty text gives
// one item with an empty key.
FtSet FtSet::fromText(const QString& name, const QString& text) {
  FtSet out{name, {}, 3};
  for (const QString& key : text.split(u',')) out.l.push_back(FuncItem{key, {}, 0});
  return out;
}

Json FtSet::toMap() const {
  Json out = Json::object();
  out["n"] = wire::ToStd(n);
  Json list = Json::array();
  for (const FuncItem& item : l) list.push_back(item.toMap());
  out["l"] = std::move(list);
  out["t"] = t;
  return out;
}

ChartArguments ChartArguments::fromVariant(const QVariant& value) {
  // Tested first, because toMap() turns most other kinds into an empty map, and the failure would
  // then be reported as a missing member.
  if (value.metaType().id() != QMetaType::QVariantMap) Fail("chart arguments must be a map");
  const Json map = FromVariant(value);
  ChartArguments out;
  out.set = FtSet::fromMap(wire::RequireObjectMember(map, "set"));
  const std::optional<ID> game = GameFromIndex(wire::RequireInt(map, "id"));
  // An integer that stands for no game is refused here, so a ChartArguments read from QML holds a
  // known one.
  if (!game) Fail("chart arguments name no game");
  out.id = *game;
  return out;
}

// Writes the two keys that fromVariant() reads.
QVariantMap ChartArguments::toVariant() const {
  return {{QStringLiteral("set"), ToVariant(set.toMap())}, {QStringLiteral("id"), Index(id)}};
}

const std::vector<FtType>& FtTypeValues() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<FtType> kValues = {FtType::ftLine, FtType::ftBar, FtType::ftTable,
                                              FtType::ftOmit, FtType::ftOmitTable};
  return kValues;
}

QString Text(FtType type) {
  switch (type) {
    case FtType::ftLine:
      return QStringLiteral("FtType.ftLine");
    case FtType::ftBar:
      return QStringLiteral("FtType.ftBar");
    case FtType::ftTable:
      return QStringLiteral("FtType.ftTable");
    case FtType::ftOmit:
      return QStringLiteral("FtType.ftOmit");
    case FtType::ftOmitTable:
      return QStringLiteral("FtType.ftOmitTable");
  }
  // Reached only by a value outside the enumeration. Without a default case above, compilers can
  // warn when a new enumerator is left out.
  return {};
}

QString Text(FtCellStat mark) {
  // Indexed by the mark's number, so the order must follow the enumeration. A mark read from a
  // reply is in range because MarkOf() checks it.
  static const char* const kNames[kFtCellStatCount] = {
      "tsNo", "tsTxt",  "tsStats", "tsYl",   "tsLh",   "tsZl",  "tsXL",   "tsCh", "tsBh",
      "tsTh", "TsZlXl", "tsZx",    "tsYlFc", "tsOmit", "tsLgc", "TsBlue", "TsPre"};
  return QStringLiteral("FtCellStat.") + QLatin1String(kNames[static_cast<int>(mark)]);
}

BarStats BarStats::fromMap(const Json& map) {
  wire::RequireObject(map, "the bar statistics");
  BarStats out;
  out.count = wire::RequireInt(map, "c");
  // The issue is optional as a whole and in its parts: without "r" it keeps its defaults, and
  // inside "r" a missing n or x counts as 0.
  if (const Json* r = wire::Member(map, "r")) {
    if (!r->is_object()) Fail("\"r\" must be an object");
    out.issue.n = wire::IntOr(*r, "n", 0);
    out.issue.x = wire::IntOr(*r, "x", 0);
  }
  return out;
}

BarSales BarSales::fromMap(const Json& map) {
  return BarSales{wire::RequireText(map, "l"), wire::RequireInt(map, "v")};
}

StatsBar StatsBar::fromMap(const Json& map) {
  StatsBar out;
  const Json* v = wire::Member(map, "v");
  // No "v" means a reply without bars and gives an empty result. Once "v" is there, "s" becomes
  // compulsory, so even {"v": {}} is refused.
  if (!v) return out;
  if (!v->is_object()) Fail("\"v\" must be an object");
  const Json* s = wire::Member(map, "s");
  if (!s) Fail("bar statistics without \"s\"");
  out.stats = BarStats::fromMap(*s);
  out.values.reserve(v->size());
  for (auto it = v->begin(); it != v->end(); ++it) {
    out.values.emplace_back(wire::ToQ(it.key()), wire::List<BarSales>(*it, BarSales::fromMap));
  }
  return out;
}

// A linear search. The pointer leads into `values` and holds only until that list changes; an
// unknown key gives null.
const std::vector<BarSales>* StatsBar::find(const QString& key) const {
  for (const auto& [k, bars] : values) {
    if (k == key) return &bars;
  }
  return nullptr;
}

FtHeader FtHeader::fromMap(qint64 column, const Json& map, const ColumnPalette& palette) {
  wire::RequireObject(map, "a header");
  FtHeader out;
  out.title = wire::RequireText(map, "t");
  if (const Json* s = wire::Member(map, "s")) out.subTitles = TextList(*s, "s");
  out.line = OptBool(map, "l", false);
  out.width = OptNumber(map, "w", 1);
  const Json* ct = wire::Member(map, "ct");
  // White for an absent "ct" or the number 0, grey for anything else; a value of another kind is
  // not refused.
  out.textColor = !ct || (ct->is_number() && ct->get<double>() == 0) ? kWhite : kGrey;
  const Json* cs = wire::Member(map, "cs");
  const bool transparent = cs && cs->is_number() && cs->get<double>() == -1;
  // The palette repeats: with 3 colours, column 4 takes palette[4 % 3], the second. The test for
  // an empty palette comes first, as the remainder would otherwise divide by zero.
  out.shapeColor =
      transparent || palette.empty() ? 0 : palette[static_cast<size_t>(column) % palette.size()];
  if (const Json* sp = wire::Member(map, "sp")) {
    if (!sp->is_number_integer()) Fail("\"sp\" must be an integer");
    out.shape = sp->get<qint64>();
  }
  out.fontSize = OptNumber(map, "fs", 1);
  out.bold = OptBool(map, "fb", false);
  return out;
}

namespace {

// Reads a trend table from its text in one pass. The cells of "c" are nearly the whole reply
// (the 快乐8 table of every key over 300 draws holds over half a million of them): a scanner of
// the JSON text reads them straight into records, with no JSON value, key string or text copy
// per cell, and equal cell texts share one QString. The other members are small and go through
// the JSON parser. Headers follow the cells on the wire, so their style is copied onto the
// cells at the end.
class TableReader {
 public:
  // Keeps pointers into the text and no copy, so the text must stay alive and unchanged until
  // read() has returned.
  explicit TableReader(std::string_view text)
      : begin_(text.data()), at_(begin_), end_(begin_ + text.size()) {}

  // Reads the whole reply and hands over the table, once per reader. Members may come in any
  // order: cells go directly into the table and everything else waits in `root` until the headers
  // can be matched.
  FtTable read(const ColumnPalette& palette) {
    Json root = Json::object();
    space();
    if (!eat('{')) Fail("the reply must be an object");
    members([&](std::string_view key) {
      if (key == "c") {
        readColumns();
        saw_cells_ = true;
        return;
      }
      std::string name(key);  // the skipped value may decode keys of its own
      const char* start = at_;
      skipValue(0);
      try {
        // The scan has only found where the value ends. The parser may still refuse it, for
        // example a number like 1e999 that no double can hold.
        root[name] = Json::parse(start, at_);
      } catch (const Json::exception&) {
        notJson();
      }
    });
    space();
    // Anything but white space after the closing brace makes the reply invalid.
    if (at_ != end_) notJson();
    // "c" is never stored in `root`, so this call is made for its failure when the reply had no
    // cells.
    if (!saw_cells_) wire::RequireArrayMember(root, "c");
    const Json& headers = wire::RequireArrayMember(root, "h");
    // Surplus headers are kept, but each column needs one, because the loop below takes both by
    // the same index.
    if (headers.size() < table_.columns.size()) Fail("a column without its header");
    table_.headers.reserve(headers.size());
    qint64 index = 0;
    for (const Json& header : headers)
      table_.headers.push_back(FtHeader::fromMap(index++, header, palette));
    for (size_t i = 0; i < table_.columns.size(); ++i) {
      ApplyHeader(static_cast<qint64>(i), table_.headers[i], table_.columns[i]);
    }
    table_.bars = StatsBar::fromMap(root);
    // Moved explicitly, since a member is not moved by a plain return; it leaves the reader
    // without its table.
    return std::move(table_);
  }

 private:
  // Nesting deeper than this in a skipped value is refused rather than recursed into.
  static constexpr int kMaxDepth = 256;
  // Texts longer than this are not shared (cell texts are short: numbers and marks).
  static constexpr size_t kSharedTextBytes = 24;
  // 16384 texts. Once the index is full, further texts are still read but no longer remembered,
  // which bounds its memory.
  static constexpr size_t kSharedTexts = 1 << 14;

  // For text that breaks the JSON grammar, with the cursor's position. Valid JSON with the wrong
  // content goes to Fail() instead.
  [[noreturn]] void notJson() const {
    throw Error("invalid reply: not JSON (at byte " + std::to_string(offset()) + ")");
  }
  size_t offset() const { return static_cast<size_t>(at_ - begin_); }

  void space() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  bool eat(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  // The end reads as a zero byte, which starts no JSON value, so callers need no separate test for
  // it.
  char peek() const { return at_ == end_ ? '\0' : *at_; }
  void expect(char c) {
    space();
    if (!eat(c)) notJson();
  }
  bool eatWord(std::string_view word) {
    // The remaining length is tested first, so the comparison cannot run past the end. A longer
    // word such as "nullx" passes here and fails in the caller, which then expects a comma or a
    // closing bracket.
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
      return false;
    at_ += word.size();
    return true;
  }

  // The elements of a list whose "[" is read: `element` reads each from its first character.
  template <typename Element>
  void elements(Element&& element) {
    space();
    if (eat(']')) return;
    for (;;) {
      space();
      element();
      space();
      // After a comma another element must follow, so "[1,]" fails when the element reader meets
      // the bracket.
      if (eat(',')) continue;
      if (!eat(']')) notJson();
      return;
    }
  }

  // The members of an object whose "{" is read: `member` gets the key and reads the value from
  // its first character.
  template <typename Member>
  void members(Member&& member) {
    space();
    if (eat('}')) return;
    for (;;) {
      space();
      // The view may point into key_, which a nested object overwrites when one of its keys needs
      // decoding. A `member` must therefore compare or copy the key before it reads the value.
      const std::string_view key = string(key_);
      expect(':');
      space();
      member(key);
      space();
      if (eat(',')) continue;
      if (!eat('}')) notJson();
      return;
    }
  }

  // A JSON string at the cursor: its text, viewed in the reply when it holds only printable
  // ASCII, else decoded into `scratch`. `raw` gets the bytes between the quotes.
  std::string_view string(std::string& scratch, std::string_view* raw = nullptr) {
    if (!eat('"')) notJson();
    const char* start = at_;
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++at_;
    }
    if (at_ == end_) notJson();
    if (*at_ == '"') {
      const std::string_view plain(start, static_cast<size_t>(at_ - start));
      if (raw) *raw = plain;
      // Steps over the closing quote; the view made before it leaves the quote out.
      ++at_;
      return plain;
    }
    // Escapes or other bytes: the JSON parser decodes and checks the UTF-8.
    while (at_ < end_ && *at_ != '"') at_ += *at_ == '\\' ? 2 : 1;
    if (at_ >= end_) notJson();
    ++at_;
    if (raw) *raw = std::string_view(start, static_cast<size_t>(at_ - 1 - start));
    try {
      // Starts one byte earlier, at the opening quote, because the parser needs a complete JSON
      // string.
      scratch = Json::parse(start - 1, at_).get<std::string>();
    } catch (const Json::exception&) {
      notJson();
    }
    return scratch;
  }

  QString text() {
    std::string_view raw;
    const std::string_view value = string(text_, &raw);
    // 24 bytes of the reply, not characters: eight Chinese characters in UTF-8 still fit.
    if (raw.size() > kSharedTextBytes) return wire::ToQ(std::string(value));
    const auto found = texts_.find(raw);
    if (found != texts_.end()) return found->second;
    // If the value is the very view of the reply, string() found only printable ASCII and the
    // cheap Latin-1 conversion is exact. A decoded value lies in text_ and needs the full one.
    QString out = value.data() == raw.data() && value.size() == raw.size()
                      ? QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()))
                      : wire::ToQ(std::string(value));
    // Keyed by the raw bytes and not by the value, since the value may lie in text_, which the
    // next decoded string overwrites. Two spellings of one text merely get two entries.
    if (texts_.size() < kSharedTexts) texts_.emplace(raw, out);
    return out;
  }

  // A JSON number at the cursor; `integer` when it has neither fraction nor exponent and fits
  // in 64 bits.
  struct Number {
    bool integer = false;
    // Meaningful only when `integer` is set.
    qint64 value = 0;
  };
  Number number() {
    const char* start = at_;
    eat('-');
    auto digits = [this] {
      const char* from = at_;
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
      if (at_ == from) notJson();
    };
    // A leading zero stands alone, as JSON demands: in "012" the cursor stops after the 0 and the
    // caller fails on the 1.
    if (peek() == '0') {
      ++at_;
    } else {
      digits();
    }
    bool integer = true;
    if (eat('.')) {
      digits();
      integer = false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (!eat('+')) eat('-');
      digits();
      integer = false;
    }
    Number out;
    if (integer) {
      // Reads the minus sign too. A value beyond 64 bits, such as 9223372036854775808, is still
      // valid JSON but leaves `integer` false.
      const auto [end, ec] = std::from_chars(start, at_, out.value);
      out.integer = ec == std::errc() && end == at_;
    }
    return out;
  }

  // Any JSON value at the cursor, checked and passed over.
  void skipValue(int depth) {
    // Each object or list passes on its depth plus one, so the recursion ends at a fixed depth
    // however the reply is nested.
    if (depth > kMaxDepth) Fail("members nested too deep");
    switch (peek()) {
      case '{':
        ++at_;
        members([&](std::string_view) { skipValue(depth + 1); });
        return;
      case '[':
        ++at_;
        elements([&] { skipValue(depth + 1); });
        return;
      case '"':
        // Overwrites text_, so a text read earlier must be copied before any value is skipped.
        string(text_);
        return;
      case 't':
        if (!eatWord("true")) notJson();
        return;
      case 'f':
        if (!eatWord("false")) notJson();
        return;
      case 'n':
        if (!eatWord("null")) notJson();
        return;
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) {
          number();
          return;
        }
        notJson();
    }
  }

  // A value of the wrong kind at the cursor: passed over (text that is not JSON fails as such),
  // then refused with `fault`.
  [[noreturn]] void refuse(const char* fault, int depth = 0) {
    skipValue(depth);
    Fail(fault);
  }

  // A list at the cursor, or the failure `fault` when the value is of another kind.
  void list(const char* fault) {
    if (!eat('[')) refuse(fault);
  }

  void readColumns() {
    // A repeated "c" replaces the columns read before instead of adding to them.
    table_.columns.clear();
    list("\"c\" must be a list");
    elements([&] {
      // The reference stays valid while the column is read, because the list grows only when the
      // next column starts. The same holds for the rows and cells below.
      FtColumn& column = table_.columns.emplace_back();
      list("a column must be a list");
      elements([&] {
        FtRow& row = column.rows.emplace_back();
        // The rows of a column have the same cells, as a rule.
        if (column.rows.size() > 1)
          row.cells.reserve(column.rows[column.rows.size() - 2].cells.size());
        list("a row must be a list");
        elements([&] { readCell(row.cells.emplace_back()); });
      });
    });
  }

  // A count member, which a cell keeps in 32 bits; a null counts as absent.
  void count(qint32& field, const char* fault) {
    if (eatWord("null")) return;
    if (peek() != '-' && (peek() < '0' || peek() > '9')) refuse(fault);
    const Number n = number();
    // Refuses 3.0 as well as 3.5, since a fraction clears `integer`, and 2147483648 for not
    // fitting.
    if (!n.integer || n.value < INT32_MIN || n.value > INT32_MAX) Fail(fault);
    field = static_cast<qint32>(n.value);
  }

  // A text member, or none for null.
  std::optional<QString> optText(const char* fault) {
    if (eatWord("null")) return std::nullopt;
    if (peek() != '"') refuse(fault);
    return text();
  }

  // Takes the members in any order, passes over unknown ones and leaves a field at its default
  // when its value is null. Marks add up, while a repeated text or count replaces the earlier one.
  void readCell(FtCell& cell) {
    if (!eat('{')) refuse("a cell must be an object");
    members([&](std::string_view key) {
      if (key == "s") {
        if (eatWord("null")) return;
        if (!eat('{')) refuse("cell marks must be an object");
        members([&](std::string_view mark) {
          cell.marks.add(MarkOf(std::string(mark)));
          skipValue(1);  // a mark's value is not read
        });
      } else if (key == "t") {
        if (auto t = optText("cell \"t\" must be a text")) cell.text = std::move(*t);
      } else if (key == "id") {
        if (eatWord("null")) return;
        if (peek() != '"') refuse("cell \"id\" must be a text");
        // Ids bypass text(), so they take up no room in the shared index. The links are created
        // only for a cell that has an "id" or "tid".
        cell.editLinks().id = wire::ToQ(std::string(string(text_)));
      } else if (key == "tid") {
        if (eatWord("null")) return;
        list("\"tid\" must be a list of texts");
        // An empty list still sets the optional, so "tid": [] differs from no "tid" at all. A
        // repeated "tid" starts afresh.
        auto& ids = cell.editLinks().targetIds.emplace();
        elements([&] {
          if (peek() != '"') refuse("\"tid\" must be a list of texts", 1);
          ids.push_back(wire::ToQ(std::string(string(text_))));
        });
      } else if (key == "c") {
        count(cell.count, "cell \"c\" must be an integer");
      } else if (key == "m") {
        count(cell.miss, "cell \"m\" must be an integer");
      } else {
        skipValue(1);
      }
    });
  }

  // Copies the header's style onto each cell and numbers rows and cells from 0. It needs the
  // column complete, as the counts are taken from the final sizes.
  static void ApplyHeader(qint64 index, FtHeader& header, FtColumn& column) {
    column.line = header.line;
    column.rowCount = static_cast<qint64>(column.rows.size());
    qint64 r = 0;
    for (FtRow& row : column.rows) {
      row.column = index;
      row.shapeColor = header.shapeColor;
      row.cellCount = static_cast<qint64>(row.cells.size());
      // Taken once and then left alone: rows of 10 and 12 cells give the header 10.
      if (!header.cellCount) header.cellCount = row.cellCount;
      qint64 position = 0;
      for (FtCell& cell : row.cells) {
        cell.row = static_cast<qint32>(r);
        cell.position = static_cast<qint32>(position++);
        cell.width = header.width;
        cell.shape = static_cast<qint32>(header.shape);
        cell.shapeColor = header.shapeColor;
        cell.textColor = header.textColor;
        cell.fontSize = header.fontSize;
        cell.bold = header.bold;
      }
      ++r;
    }
  }

  // The start of the text, kept for the byte position in errors; at_ is the cursor and moves only
  // forward.
  const char* begin_;
  const char* at_;
  const char* end_;
  // Needed because the cells leave no trace in the members collected by read(), and an empty "c"
  // leaves none in the table either.
  bool saw_cells_ = false;
  std::string key_;   // a key that needed decoding
  std::string text_;  // a text that needed decoding
  // The cell texts met so far by their bytes in the reply, which outlives the reader.
  std::unordered_map<std::string_view, QString> texts_;
  FtTable table_;
};

}  // namespace

const std::optional<QString>& FtCell::id() const {
  // A lasting empty value, so that a cell without links can also return a reference. With links,
  // the reference lives only as long as they do.
  static const std::optional<QString> kNone;
  return links ? links->id : kNone;
}

const std::optional<std::vector<QString>>& FtCell::targetIds() const {
  static const std::optional<std::vector<QString>> kNone;
  return links ? links->targetIds : kNone;
}

FtCellLinks& FtCell::editLinks() {
  // Created on first use, so a cell without ids costs only a null pointer. Copying that pointer
  // shares the object, and an edit then shows in every cell holding it.
  if (!links) links = std::make_shared<FtCellLinks>();
  return *links;
}

double FtRow::width() const {
  double sum = 0;
  for (const FtCell& cell : cells) sum += cell.width;
  return sum;
}

// The first row stands for the column: three cells of width 1.5 give 4.5, whatever the later rows
// hold.
double FtColumn::width() const { return rows.empty() ? 0 : rows.front().width(); }

FtTable FtTable::fromText(std::string_view text, const ColumnPalette& palette) {
  return TableReader(text).read(palette);
}

FtTable FtTable::fromMap(const Json& map, const ColumnPalette& palette) {
  wire::RequireObject(map, "a chart table");
  // The dumped text is a temporary that lives until the end of this statement, which covers the
  // whole read.
  return fromText(map.dump(), palette);
}

Statistics Statistics::fromMap(const Json& map) {
  wire::RequireObject(map, "the statistics");
  // These three must be present as numbers but are not kept; only m, sd and q are.
  for (const char* key : {"s", "se", "v"}) RequireNumber(map, key);
  Statistics out;
  out.m = RequireNumber(map, "m");
  out.sd = RequireNumber(map, "sd");
  if (const Json* q = wire::Member(map, "q")) {
    if (!q->is_array()) Fail("\"q\" must be a list of numbers");
    out.q.reserve(q->size());
    for (const Json& x : *q) {
      if (!x.is_number()) Fail("\"q\" must be a list of numbers");
      out.q.push_back(x.get<double>());
    }
  }
  return out;
}

LinearSales LinearSales::fromMap(const Json& map) {
  LinearSales out;
  out.i = wire::RequireInt(map, "i");
  const Json& values = wire::RequireObjectMember(map, "v");
  out.v.reserve(values.size());
  for (auto it = values.begin(); it != values.end(); ++it) {
    // One value that is no number refuses the point, and with it the whole line data.
    if (!it->is_number()) Fail("point values must be numbers");
    out.v.emplace_back(wire::ToQ(it.key()), it->get<double>());
  }
  out.t = wire::RequireDateTime(map, "t");
  out.p = wire::RequireInt(map, "p");
  out.c = wire::TextOr(map, "c");
  return out;
}

// No value for an unknown key, so that a missing point can be told from one at 0.
std::optional<double> LinearSales::value(const QString& key) const {
  for (const auto& [k, x] : v) {
    if (k == key) return x;
  }
  return std::nullopt;
}

LinearData LinearData::fromMap(const Json& map) {
  wire::RequireObject(map, "the line data");
  LinearData out;
  const Json& stats = wire::RequireObjectMember(map, "s");
  for (auto it = stats.begin(); it != stats.end(); ++it) {
    out.s.emplace_back(wire::ToQ(it.key()), Statistics::fromMap(*it));
  }
  // Called only for its check: the list must hold texts when present, but its content is dropped.
  if (const Json* i = wire::Member(map, "i")) TextList(*i, "i");
  out.v = wire::List<LinearSales>(wire::RequireArrayMember(map, "v"), LinearSales::fromMap);
  return out;
}

const Statistics* LinearData::stats(const QString& key) const {
  // The range is the member s; inside the loop the name means the entry's statistics. The address
  // returned is that of the stored entry, so it holds until the member changes.
  for (const auto& [k, s] : s) {
    if (k == key) return &s;
  }
  return nullptr;
}

}  // namespace kelto::app
