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

FtCell FtCell::fromJson(qint64 row, qint64 position, const FtHeader& header, const Json& map) {
  if (!map.is_object()) Fail("a cell must be an object");
  FtCell out;
  out.row = row;
  out.position = position;
  // One pass over the few members instead of one lookup per key.
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = *it;
    if (v.is_null()) continue;
    if (key == "s") {
      if (!v.is_object()) Fail("cell marks must be an object");
      for (auto m = v.begin(); m != v.end(); ++m) out.marks.add(MarkOf(m.key()));
    } else if (key == "t") {
      if (!v.is_string()) Fail("cell \"t\" must be a text");
      out.text = wire::ToQ(v.get_ref<const std::string&>());
    } else if (key == "c") {
      if (!v.is_number_integer()) Fail("cell \"c\" must be an integer");
      out.count = v.get<qint64>();
    } else if (key == "m") {
      if (!v.is_number_integer()) Fail("cell \"m\" must be an integer");
      out.miss = v.get<qint64>();
    } else if (key == "id") {
      if (!v.is_string()) Fail("cell \"id\" must be a text");
      out.id = wire::ToQ(v.get_ref<const std::string&>());
    } else if (key == "tid") {
      out.targetIds = TextList(v, "tid");
    }
  }
  out.width = header.width;
  out.shape = header.shape;
  out.shapeColor = header.shapeColor;
  out.textColor = header.textColor;
  out.fontSize = header.fontSize;
  out.bold = header.bold;
  return out;
}

FtRow FtRow::fromJson(qint64 column, qint64 row, FtHeader& header, const Json& cells) {
  if (!cells.is_array()) Fail("a row must be a list");
  FtRow out;
  out.column = column;
  out.shapeColor = header.shapeColor;
  out.cellCount = static_cast<qint64>(cells.size());
  if (!header.cellCount) header.cellCount = out.cellCount;
  out.cells.reserve(cells.size());
  qint64 position = 0;
  for (const Json& cell : cells)
    out.cells.push_back(FtCell::fromJson(row, position++, header, cell));
  return out;
}

double FtRow::width() const {
  double sum = 0;
  for (const FtCell& cell : cells) sum += cell.width;
  return sum;
}

FtColumn FtColumn::fromJson(qint64 index, FtHeader& header, const Json& rows) {
  if (!rows.is_array()) Fail("a column must be a list");
  FtColumn out;
  out.line = header.line;
  out.rowCount = static_cast<qint64>(rows.size());
  out.rows.reserve(rows.size());
  qint64 row = 0;
  for (const Json& cells : rows) out.rows.push_back(FtRow::fromJson(index, row++, header, cells));
  return out;
}

double FtColumn::width() const { return rows.empty() ? 0 : rows.front().width(); }

FtTable FtTable::fromMap(const Json& map, const ColumnPalette& palette) {
  wire::RequireObject(map, "a chart table");
  const Json& columns = wire::RequireArrayMember(map, "c");
  const Json& headers = wire::RequireArrayMember(map, "h");
  if (headers.size() < columns.size()) Fail("a column without its header");
  FtTable out;
  out.headers.reserve(headers.size());
  qint64 index = 0;
  for (const Json& header : headers)
    out.headers.push_back(FtHeader::fromMap(index++, header, palette));
  out.columns.reserve(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    out.columns.push_back(FtColumn::fromJson(static_cast<qint64>(i), out.headers[i], columns[i]));
  }
  out.bars = StatsBar::fromMap(map);
  return out;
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
