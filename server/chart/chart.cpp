#include "chart/chart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <unordered_map>

#include "chart/columns/basic.h"
#include "chart/columns/previous.h"
#include "chart/combine.h"
#include "chart/linear.h"
#include "db/query_args.h"
#include "features/stats.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "lib/executor.h"
#include "lib/stdlog.h"

namespace kelto::chart {
namespace {

constexpr char kNotFound[] = "找不到查询的内容";
constexpr char kEmptyHistory[] = "查询内容为空，请调整查询条件";

// Games 17 and 18 have game 6's charts.
GameId ChartGame(GameId id) { return id == lot::kRx9 || id == lot::kZc14 ? lot::kZc : id; }

GameId GameOf(const db::Params& params) { return GetInt(std::string_view(db::Arg(params, "id"))); }

// The draws one request skipped, logged once as a warning at its end.
struct Skips {
  GameId game = 0;
  int64_t n = 0;
  ~Skips() {
    if (n > 0) StdLog().warn("走势图 {}: 跳过{}期无效奖号", game, n);
  }
};

// The draw's code as the game's codec decodes it; none (counted in `skips`) for a draw that is
// not a valid code, is a compound ticket rather than one drawn code, or that the game's charts
// do not take.
std::optional<codes::ByteBuffer> Decode(const Utils& u, const std::string& text, Skips& skips) {
  try {
    codes::ByteBuffer code = u.code->NewDs(text);
    if (!code.IsFs() && (!u.fits || u.fits(code.B()))) return code;
  } catch (const Error&) {
  }
  ++skips.n;
  return std::nullopt;
}

// An indicator's value; a failed call or a value that is not finite gives none.
std::optional<double> Call(const Func& fn, int64_t issue, const codes::ByteBuffer& code) {
  std::optional<double> v = fn(issue, code);
  if (v && !std::isfinite(*v)) return std::nullopt;
  return v;
}

// A value taken as an integer, the fraction dropped; none beyond the 64-bit range.
std::optional<int64_t> Whole(std::optional<double> v) {
  if (!v) return std::nullopt;
  double t = std::trunc(*v);
  if (!(t >= -9.2e18 && t <= 9.2e18)) return std::nullopt;
  return static_cast<int64_t>(t);
}

// The keys of fn with their functions, each distinct key once in first order.
struct KeyFunc {
  std::string key;
  const Func* fn;
};
std::vector<KeyFunc> IndicatorKeys(const Utils& u, const std::vector<std::string>& keys) {
  std::vector<KeyFunc> out;
  for (const std::string& key : keys) {
    const Func* fn = u.FindFunc(key);
    if (!fn) throw Error(kNotFound);
    bool seen = std::any_of(out.begin(), out.end(), [&](const KeyFunc& k) { return k.key == key; });
    if (!seen) out.push_back({key, fn});
  }
  return out;
}

// Mean and sample standard deviation of pooled values; both 0 for fewer than two.
std::pair<double, double> Moving(const std::vector<double>& pool) {
  if (pool.size() < 2) return {0, 0};
  double sum = 0;
  for (double v : pool) sum += v;
  double mean = sum / static_cast<double>(pool.size());
  return {mean, std::sqrt(features::Variance(pool, mean))};
}

struct Point {
  int64_t issue = 0;
  std::string code;
  std::string time;
  int64_t index = 0;
  std::vector<std::optional<double>> values;  // per key
  double m3 = 0;
  double m3v = 0;
};

Json PointJson(const Point& p, const std::vector<KeyFunc>& keys) {
  std::map<std::string, double> v;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (p.values.size() > k && p.values[k]) v[keys[k].key] = *p.values[k];
  }
  v["m.3"] = p.m3;
  v["m.3.v"] = p.m3v;
  return SalesJson(p.issue, p.code, v, p.time, p.index);
}

// Count of the query's draws and, with two or more, the first and the last draw's issues.
Json DrawStats(const std::vector<lot::Item>& items) {
  int64_t min = 0, max = 0;
  if (items.size() >= 2) {
    max = items.front().issue;
    min = items.back().issue;
  }
  Json s = Json::object();
  s["c"] = static_cast<int64_t>(items.size());
  s["r"] = RangeJson(min, max);
  return s;
}

// {"s": the draws' statistics, "v": {key: values}}, keys in byte order.
Json ValuesReply(const std::vector<lot::Item>& items, std::map<std::string, Json> values) {
  Json out = Json::object();
  out["s"] = DrawStats(items);
  Json v = Json::object();
  for (auto& [key, list] : values) v[key] = std::move(list);
  out["v"] = std::move(v);
  return out;
}

// The decoded draws of a list, in list order.
struct Decoded {
  codes::ByteBuffer code;
  int64_t issue;
};
// The draws that decode, in list order; those that do not are counted and logged.
std::vector<Decoded> DecodeAll(const Utils& u, const std::vector<lot::Item>& items, GameId game) {
  Skips skips{game};
  std::vector<Decoded> out;
  out.reserve(items.size());
  for (const lot::Item& item : items) {
    if (auto code = Decode(u, item.code, skips)) out.push_back({std::move(*code), item.issue});
  }
  return out;
}

}  // namespace

std::vector<std::string> SplitKeys(const std::string& fn) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t comma = fn.find(',', start);
    out.push_back(fn.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

const Utils& Chart::Registry(const db::Params& params) const {
  return charts_.Get(ChartGame(GameOf(params)));
}

std::vector<lot::Item> Chart::QueryCode(const db::Params& params, db::QueryArgs* args) const {
  db::His& his = db_.Get(GameOf(params));
  *args = db::QueryArgs::Ctx(params, db_.Now());
  std::vector<lot::Item> items = his.ByArgs(*args);
  // The newest `limit` draws count the draws kept: each draw skipped is made up by an older one.
  if (args->by != 0) return items;
  const Utils& u = Registry(params);
  if (!u.code) return items;
  db::QueryArgs more = *args;
  for (;;) {
    Skips uncounted{0};
    int64_t skipped = 0;
    for (const lot::Item& item : items) skipped += Decode(u, item.code, uncounted) ? 0 : 1;
    uncounted.n = 0;  // the handler's own pass logs them
    const int64_t needed = args->limit + skipped;
    if (needed <= more.limit || static_cast<int64_t>(items.size()) < more.limit) break;
    more.limit = needed;
    items = his.ByArgs(more);
  }
  return items;
}

Json Chart::List(const db::Params& params) const {
  const int64_t ft = GetInt(std::string_view(db::Arg(params, "ft")));
  // Any kind other than 3, 4 and 5 lists the indicators, also one beyond the int range.
  const int kind = ft >= kKindTable && ft <= kKindOmitLine ? static_cast<int>(ft) : kKindFunc;
  std::vector<Item> items = Registry(params).GetItem(kind);
  if (items.empty()) return Json();
  Json list = Json::array();
  for (const Item& item : items) list.push_back(item.ToJson());
  return list;
}

Json Chart::ChartSet(const db::Params& params) const {
  Json list = Json::array();
  for (const Group& group : Registry(params).chart_set) list.push_back(group.ToJson());
  return list;
}

Json Chart::HandlerLine(const db::Params& params) const {
  Skips skips{GameOf(params)};
  db::QueryArgs args;
  std::vector<lot::Item> items = QueryCode(params, &args);
  if (items.empty()) throw Error(kEmptyHistory);
  const int64_t first_issue = items.front().issue;
  std::reverse(items.begin(), items.end());
  const Utils& u = Registry(params);
  const std::vector<KeyFunc> keys = IndicatorKeys(u, SplitKeys(db::Arg(params, "fn")));
  db::His& his = db_.Get(GameOf(params));

  std::vector<Point> points;
  std::vector<std::vector<double>> series(keys.size());
  // Values of the draws just before the series' first point, nearest first; read once.
  std::optional<std::vector<std::vector<double>>> before;
  auto values_before = [&](int64_t issue) -> const std::vector<std::vector<double>>& {
    if (!before) {
      before.emplace();
      for (const lot::Item& item : his.QueryTop(3, issue)) {
        std::vector<double>& got = before->emplace_back();
        std::optional<codes::ByteBuffer> code = Decode(u, item.code, skips);
        if (!code) continue;
        for (const KeyFunc& k : keys) {
          if (auto v = Call(*k.fn, item.issue, *code)) got.push_back(*v);
        }
      }
    }
    return *before;
  };
  // Pools every key's value over the last `n` points (a key missing from a point counts 0).
  auto pool_points = [&](size_t end, size_t n, std::vector<double>& pool) {
    for (size_t q = end >= n ? end - n : 0; q < end; ++q) {
      for (const std::optional<double>& v : points[q].values) pool.push_back(v.value_or(0));
    }
  };

  if (u.code) {
    for (size_t i = 0; i < items.size(); ++i) {
      const lot::Item& item = items[i];
      std::optional<codes::ByteBuffer> code = Decode(u, item.code, skips);
      if (!code) continue;
      Point p;
      p.issue = item.issue;
      p.code = item.code;
      p.time = TimeText(item.date);
      p.index = static_cast<int64_t>(i) + args.offset + 1;
      p.values.resize(keys.size());
      for (size_t k = 0; k < keys.size(); ++k) {
        p.values[k] = Call(*keys[k].fn, item.issue, *code);
        if (p.values[k]) series[k].push_back(*p.values[k]);
      }
      std::vector<double> pool;
      const size_t at = points.size();
      pool_points(at, 3, pool);
      if (at < 3) {
        const auto& pre = values_before(points.empty() ? item.issue : points.front().issue);
        for (size_t t = 0; t < 3 - at && t < pre.size(); ++t) {
          pool.insert(pool.end(), pre[t].begin(), pre[t].end());
        }
      }
      std::tie(p.m3, p.m3v) = Moving(pool);
      points.push_back(std::move(p));
    }
  }
  // The next issue, without a code, follows a selection that ends at the game's newest draw;
  // a selection that ends earlier is followed by a real draw, which it leaves out.
  const std::vector<lot::Item> newest = his.Query(1, 0, true);
  if (points.size() > 2 && !newest.empty() && newest.front().issue == first_issue) {
    Point f;
    f.issue = first_issue + 1;
    f.time = TimeText(lot::ChinaTime(db_.Now()));
    f.index = args.offset + static_cast<int64_t>(points.size()) + 1;
    std::vector<double> pool;
    pool_points(points.size(), 3, pool);
    std::tie(f.m3, f.m3v) = Moving(pool);
    points.push_back(std::move(f));
  }

  std::map<std::string, Json> stats;
  for (size_t k = 0; k < keys.size(); ++k) {
    features::Statistics s;
    s.Update(series[k]);
    stats[keys[k].key] = s.ToJson();
  }
  Json out = Json::object();
  Json s = Json::object();
  for (auto& [key, value] : stats) s[key] = std::move(value);
  out["s"] = std::move(s);
  Json v = Json::array();
  for (const Point& p : points) v.push_back(PointJson(p, keys));
  out["v"] = std::move(v);
  out["i"] = Json();
  return out;
}

Json Chart::HandlerBar(const db::Params& params) const {
  db::QueryArgs args;
  std::vector<lot::Item> items = QueryCode(params, &args);
  const std::vector<std::string> keys = SplitKeys(db::Arg(params, "fn"));
  if (items.empty()) throw Error(kEmptyHistory);
  const Utils& u = Registry(params);
  if (!u.code) throw Error(kNotFound);  // no codec: nothing can be decoded
  const std::vector<Decoded> codes = DecodeAll(u, items, GameOf(params));

  std::map<std::string, Json> values;
  for (const std::string& key : keys) {
    const Func* fn = u.FindFunc(key);
    if (!fn) throw Error(kNotFound);
    std::map<int64_t, int64_t> counts;
    for (const Decoded& d : codes) {
      if (auto v = Whole(Call(*fn, d.issue, d.code))) ++counts[*v];
    }
    Json list = counts.empty() ? Json() : Json::array();
    for (const auto& [value, count] : counts) {
      Json bar = Json::object();
      bar["l"] = fmt::format("{}", value);
      bar["v"] = count;
      list.push_back(std::move(bar));
    }
    values[key] = std::move(list);
  }
  return ValuesReply(items, std::move(values));
}

Json Chart::HandlerScatter(const db::Params& params) const {
  db::QueryArgs args;
  std::vector<lot::Item> items = QueryCode(params, &args);
  const std::vector<std::string> keys = SplitKeys(db::Arg(params, "fn"));
  // Key positions are 8-bit: more than 255 keys are refused like a single one.
  if (keys.size() < 2 || keys.size() > 255) throw Error("err");
  std::vector<uint8_t> positions(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) positions[i] = static_cast<uint8_t>(i);
  const std::vector<std::vector<uint8_t>> pairs = CombineCode(positions, 2);
  const Utils& u = Registry(params);
  if (!u.code) throw Error(kNotFound);
  const std::vector<Decoded> codes = DecodeAll(u, items, GameOf(params));

  // Each key's whole values over the decoded draws, computed once per key.
  std::map<std::string, std::vector<std::optional<int64_t>>> cache;
  auto values_of = [&](const std::string& key) -> const std::vector<std::optional<int64_t>>& {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const Func* fn = u.FindFunc(key);
    if (!fn) throw Error(kNotFound);
    std::vector<std::optional<int64_t>> got;
    got.reserve(codes.size());
    for (const Decoded& d : codes) got.push_back(Whole(Call(*fn, d.issue, d.code)));
    return cache.emplace(key, std::move(got)).first->second;
  };

  std::map<std::string, Json> values;
  for (const std::vector<uint8_t>& pair : pairs) {
    const std::string& a = keys[pair[0]];
    const std::string& b = keys[pair[1]];
    const auto& xs = values_of(a);
    const auto& ys = values_of(b);
    std::string name = a + "-" + b;
    if (values.contains(name)) continue;  // the same two keys again: the same counts
    std::map<std::pair<int64_t, int64_t>, int64_t> counts;
    for (size_t i = 0; i < codes.size(); ++i) {
      if (xs[i] && ys[i]) ++counts[{*xs[i], *ys[i]}];
    }
    Json list = Json::array();
    for (const auto& [xy, count] : counts) {
      Json s = Json::object();
      s["x"] = xy.first;
      s["y"] = xy.second;
      s["c"] = count;
      list.push_back(std::move(s));
    }
    values[name] = std::move(list);
  }
  return ValuesReply(items, std::move(values));
}

FtTable Chart::HandlerTable(const db::Params& params) const {
  Skips skips{GameOf(params)};
  db::QueryArgs args;
  std::vector<lot::Item> items = QueryCode(params, &args);
  const Utils& u = Registry(params);
  if (items.empty()) throw Error(kNotFound);
  const std::vector<std::string> keys = SplitKeys(db::Arg(params, "fn"));
  std::vector<const RowFunc*> fns;
  for (const std::string& key : keys) {
    const RowFunc* fn = u.FindChartFunc(key);
    if (!fn) throw Error(kNotFound);
    fns.push_back(fn);
  }
  FtTable table;
  table.Init(keys.size());
  table.InitHeader(keys, u.chart_item_config);

  // The decoded draws, oldest first.
  std::vector<Code> history;
  if (u.code) {
    history.reserve(items.size());
    auto add = [&](const lot::Item& item) {
      std::optional<codes::ByteBuffer> code = Decode(u, item.code, skips);
      if (!code) return;
      history.push_back(
          Code{std::move(*code), static_cast<int>(history.size()), item.issue, item.date});
    };
    if (args.desc) {
      std::for_each(items.rbegin(), items.rend(), add);
    } else {
      std::for_each(items.begin(), items.end(), add);
    }
  }
  if (history.empty()) throw Error(kNotFound);  // no draw decodes: nothing to size a row from

  const size_t rows = history.size() + kFooterRows;
  for (FtColumn& col : table.column) col.ReserveRows(rows);
  // The first row sizes every column, so the size check comes before the other rows are made.
  {
    PreviousDraws previous(db_);
    const Params p{&history[0], history, &previous};
    FtRow issue = table.column[0].AppendRow();
    CtIssue(history[0], issue);
    for (size_t k = 0; k < fns.size(); ++k) {
      FtRow row = table.column[k + 1].AppendRow();
      (*fns[k])(history[0].value.B(), p, row);
    }
    size_t width = 0;
    for (const FtColumn& col : table.column) width += col.width();
    if (width * rows > kMaxTableCells) throw Error("走势图数据过多，请减少期数或指标");
  }
  // One task per column: a column function reads only its draw and the history, and the passes
  // of a column only that column, so the columns are written side by side. A failure is the one
  // the row-by-row order meets first: of the earliest row, then of the leftmost column.
  struct Failure {
    size_t row = SIZE_MAX;
    std::exception_ptr error;
  };
  std::vector<Failure> failed(table.column.size());
  DefaultExecutor().Run(table.column.size(), [&](size_t c) {
    size_t r = 1;
    try {
      PreviousDraws previous(db_);
      Params p{nullptr, history, &previous};
      FtColumn& col = table.column[c];
      for (; r < history.size(); ++r) {
        FtRow row = col.AppendRow();
        if (c == 0) {
          CtIssue(history[r], row);
        } else {
          p.code = &history[r];
          (*fns[c - 1])(history[r].value.B(), p, row);
        }
      }
      table.RunColumnPasses(c);
    } catch (...) {
      failed[c] = {r, std::current_exception()};
    }
  });
  const Failure* first = nullptr;
  for (const Failure& f : failed) {
    if (f.error && (!first || f.row < first->row)) first = &f;
  }
  if (first) std::rethrow_exception(first->error);
  table.AppendFooter();
  return table;
}

}  // namespace kelto::chart
