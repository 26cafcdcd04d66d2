#include "wire/chart_records.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw Error("invalid chart reply: " + what); }

bool OptBool(const Json& map, const char* key, bool fallback) {
  const Json* v = wire::Member(map, key);
  if (!v) return fallback;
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
  if (!v || !v->is_number()) Fail(std::string("\"") + key + "\" must be a number");
  return v->get<double>();
}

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
  const QByteArray text =
      QJsonDocument(QJsonObject::fromVariantMap(value.toMap())).toJson(QJsonDocument::Compact);
  return Json::parse(text.toStdString());
}

QVariant ToVariant(const Json& json) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).object().toVariantMap();
}

}  // namespace

FuncHelp FuncHelp::fromMap(const Json& map) {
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
  if (value.metaType().id() != QMetaType::QVariantMap) Fail("chart arguments must be a map");
  const Json map = FromVariant(value);
  ChartArguments out;
  out.set = FtSet::fromMap(wire::RequireObjectMember(map, "set"));
  const std::optional<ID> game = GameFromIndex(wire::RequireInt(map, "id"));
  if (!game) Fail("chart arguments name no game");
  out.id = *game;
  return out;
}

QVariantMap ChartArguments::toVariant() const {
  return {{QStringLiteral("set"), ToVariant(set.toMap())}, {QStringLiteral("id"), Index(id)}};
}

const std::vector<FtType>& FtTypeValues() {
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
  return {};
}

QString Text(FtCellStat mark) {
  static const char* const kNames[kFtCellStatCount] = {
      "tsNo", "tsTxt",  "tsStats", "tsYl",   "tsLh",   "tsZl",  "tsXL",   "tsCh", "tsBh",
      "tsTh", "TsZlXl", "tsZx",    "tsYlFc", "tsOmit", "tsLgc", "TsBlue", "TsPre"};
  return QStringLiteral("FtCellStat.") + QLatin1String(kNames[static_cast<int>(mark)]);
}

BarStats BarStats::fromMap(const Json& map) {
  wire::RequireObject(map, "the bar statistics");
  BarStats out;
  out.count = wire::RequireInt(map, "c");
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
  out.textColor = !ct || (ct->is_number() && ct->get<double>() == 0) ? kWhite : kGrey;
  const Json* cs = wire::Member(map, "cs");
  const bool transparent = cs && cs->is_number() && cs->get<double>() == -1;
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

// Reads a trend table from its text in one pass. The cells of "c" (nearly the whole reply: the
// 快乐8 table of every key holds 180,000 of them) become records as the parser meets them; the
// other members go into a small JSON tree. Headers follow the cells on the wire, so their style
// is copied onto the cells at the end.
class TableReader final : public nlohmann::json_sax<Json> {
 public:
  FtTable finish(const ColumnPalette& palette) {
    wire::RequireObject(root_, "the reply");
    if (!saw_cells_) wire::RequireArrayMember(root_, "c");
    const Json& headers = wire::RequireArrayMember(root_, "h");
    if (headers.size() < table_.columns.size()) Fail("a column without its header");
    table_.headers.reserve(headers.size());
    qint64 index = 0;
    for (const Json& header : headers)
      table_.headers.push_back(FtHeader::fromMap(index++, header, palette));
    for (size_t i = 0; i < table_.columns.size(); ++i) {
      ApplyHeader(static_cast<qint64>(i), table_.headers[i], table_.columns[i]);
    }
    table_.bars = StatsBar::fromMap(root_);
    return std::move(table_);
  }

  bool null() override { return scalar(Json()); }
  bool boolean(bool v) override { return scalar(Json(v)); }
  bool number_integer(number_integer_t v) override { return scalar(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return scalar(Json(v)); }
  bool binary(binary_t&) override { return scalar(Json()); }

  bool string(string_t& v) override {
    if (skip_) return true;
    if (!cells_) return put(Json(std::move(v)));
    if (level_ == kCell && key_ == "t") {
      cell().text = wire::ToQ(v);
    } else if (level_ == kCell && key_ == "id") {
      cell().editLinks().id = wire::ToQ(v);
    } else if (level_ == kCell) {
      checkMember(Kind::kOther);
    } else if (level_ == kInner && inner_ == Inner::kTargets) {
      cell().editLinks().targetIds->push_back(wire::ToQ(v));
    } else if (level_ != kInner) {  // a mark's value is not read
      wrongKind();
    }
    return true;
  }

  bool key(string_t& k) override {
    if (skip_) return true;
    if (cells_ && level_ == kInner) {
      cell().marks.add(MarkOf(k));
    } else {
      key_ = std::move(k);
    }
    return true;
  }

  bool start_object(std::size_t) override {
    if (skip_) return enterSkipped();
    if (!cells_) return put(Json::object());
    if (level_ == kRow) {
      row().cells.emplace_back();
    } else if (level_ == kCell && key_ == "s") {
      inner_ = Inner::kMarks;
    } else if (level_ == kCell || (level_ == kInner && inner_ == Inner::kMarks)) {
      if (level_ == kCell) checkMember(Kind::kContainer);
      return enterSkipped();  // a member or a mark's value the records do not keep
    } else {
      wrongKind();
    }
    ++level_;
    return true;
  }

  bool start_array(std::size_t) override {
    if (skip_) return enterSkipped();
    if (!cells_) {
      if (stack_.size() == 1 && key_ == "c") {
        cells_ = saw_cells_ = true;
        level_ = kColumns;
        return true;
      }
      return put(Json::array());
    }
    if (level_ == kColumns) {
      table_.columns.emplace_back();
    } else if (level_ == kColumn) {
      column().rows.emplace_back();
    } else if (level_ == kCell && key_ == "tid") {
      cell().editLinks().targetIds.emplace();
      inner_ = Inner::kTargets;
    } else if (level_ == kCell || (level_ == kInner && inner_ == Inner::kMarks)) {
      if (level_ == kCell) checkMember(Kind::kContainer);
      return enterSkipped();
    } else {
      wrongKind();
    }
    ++level_;
    return true;
  }

  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    throw Error(std::string("invalid reply: not JSON (") + e.what() + ")");
  }

 private:
  // Open containers inside "c": the column list, a column, a row, a cell, a cell's "s" or "tid".
  static constexpr int kColumns = 2, kColumn = 3, kRow = 4, kCell = 5, kInner = 6;
  enum class Inner { kMarks, kTargets };
  enum class Kind { kNull, kInteger, kOther, kContainer };

  FtColumn& column() { return table_.columns.back(); }
  FtRow& row() { return column().rows.back(); }
  FtCell& cell() { return row().cells.back(); }

  // A count member, which a cell keeps in 32 bits.
  static qint32 Count(const Json& v, const char* fault) {
    if (v.is_number_unsigned() && v.get<quint64>() > INT32_MAX) Fail(fault);
    const qint64 n = v.get<qint64>();
    if (n < INT32_MIN || n > INT32_MAX) Fail(fault);
    return static_cast<qint32>(n);
  }

  [[noreturn]] void wrongKind() const {
    switch (level_) {
      case kColumns: Fail("a column must be a list");
      case kColumn: Fail("a row must be a list");
      case kRow: Fail("a cell must be an object");
      default: Fail("\"tid\" must be a list of texts");
    }
  }

  // A cell member's value of `kind` that is not a text: the known members must be of theirs.
  void checkMember(Kind kind) const {
    if (kind == Kind::kNull) return;  // a null member counts as absent
    if (key_ == "s") Fail("cell marks must be an object");
    if (key_ == "t") Fail("cell \"t\" must be a text");
    if (key_ == "id") Fail("cell \"id\" must be a text");
    if (key_ == "tid") Fail("\"tid\" must be a list of texts");
    if (key_ == "c" && kind != Kind::kInteger) Fail("cell \"c\" must be an integer");
    if (key_ == "m" && kind != Kind::kInteger) Fail("cell \"m\" must be an integer");
  }

  bool scalar(Json v) {
    if (skip_) return true;
    if (!cells_) return put(std::move(v));
    if (level_ == kCell) {
      checkMember(v.is_null() ? Kind::kNull : v.is_number_integer() ? Kind::kInteger : Kind::kOther);
      if (key_ == "c" && !v.is_null()) cell().count = Count(v, "cell \"c\" must be an integer");
      if (key_ == "m" && !v.is_null()) cell().miss = Count(v, "cell \"m\" must be an integer");
      return true;
    }
    if (level_ == kInner && inner_ == Inner::kMarks) return true;  // a mark's value
    wrongKind();
  }

  bool close() {
    if (skip_) {
      --skip_;
      return true;
    }
    if (!cells_) {
      stack_.pop_back();
      return true;
    }
    if (--level_ == 1) cells_ = false;
    return true;
  }

  bool enterSkipped() {
    ++skip_;
    return true;
  }

  // Stores `v` in the open container of the tree, or as the root; a container stays open.
  bool put(Json v) {
    const bool container = v.is_structured();
    Json* slot = &root_;
    if (!stack_.empty()) {
      Json& top = *stack_.back();
      if (top.is_array()) {
        top.push_back(std::move(v));
        slot = &top.back();
      } else {
        slot = &top[key_];
        *slot = std::move(v);
      }
    } else {
      root_ = std::move(v);
    }
    if (container) stack_.push_back(slot);
    return true;
  }

  static void ApplyHeader(qint64 index, FtHeader& header, FtColumn& column) {
    column.line = header.line;
    column.rowCount = static_cast<qint64>(column.rows.size());
    qint64 r = 0;
    for (FtRow& row : column.rows) {
      row.column = index;
      row.shapeColor = header.shapeColor;
      row.cellCount = static_cast<qint64>(row.cells.size());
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

  Json root_;
  std::vector<Json*> stack_;  // the open containers of the tree
  bool cells_ = false;        // inside "c"
  bool saw_cells_ = false;
  int level_ = 0;
  Inner inner_ = Inner::kMarks;
  int skip_ = 0;  // the depth inside a value the records do not keep
  std::string key_;
  FtTable table_;
};

}  // namespace

const std::optional<QString>& FtCell::id() const {
  static const std::optional<QString> kNone;
  return links ? links->id : kNone;
}

const std::optional<std::vector<QString>>& FtCell::targetIds() const {
  static const std::optional<std::vector<QString>> kNone;
  return links ? links->targetIds : kNone;
}

FtCellLinks& FtCell::editLinks() {
  if (!links) links = std::make_shared<FtCellLinks>();
  return *links;
}

double FtRow::width() const {
  double sum = 0;
  for (const FtCell& cell : cells) sum += cell.width;
  return sum;
}

double FtColumn::width() const { return rows.empty() ? 0 : rows.front().width(); }

FtTable FtTable::fromText(std::string_view text, const ColumnPalette& palette) {
  TableReader reader;
  Json::sax_parse(text, &reader);
  return reader.finish(palette);
}

FtTable FtTable::fromMap(const Json& map, const ColumnPalette& palette) {
  wire::RequireObject(map, "a chart table");
  return fromText(map.dump(), palette);
}

Statistics Statistics::fromMap(const Json& map) {
  wire::RequireObject(map, "the statistics");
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
    if (!it->is_number()) Fail("point values must be numbers");
    out.v.emplace_back(wire::ToQ(it.key()), it->get<double>());
  }
  out.t = wire::RequireDateTime(map, "t");
  out.p = wire::RequireInt(map, "p");
  out.c = wire::TextOr(map, "c");
  return out;
}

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
  if (const Json* i = wire::Member(map, "i")) TextList(*i, "i");
  out.v = wire::List<LinearSales>(wire::RequireArrayMember(map, "v"), LinearSales::fromMap);
  return out;
}

const Statistics* LinearData::stats(const QString& key) const {
  for (const auto& [k, s] : s) {
    if (k == key) return &s;
  }
  return nullptr;
}

}  // namespace kelto::app
