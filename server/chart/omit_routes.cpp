// The omission routes of the chart service: the omission table, the omission lines and the
// omission lengths at hits.
#include <fmt/format.h>

#include <algorithm>

#include "chart/chart.h"
#include "chart/linear.h"
#include "db/query_args.h"
#include "features/stats.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "omit/calc.h"
#include "omit/store.h"

namespace kelto::chart {
namespace {

constexpr char kOmitNotFound[] = "找不到查询的内容";
// Bounds the reply of HandlerLineOmit. It counts draws that gave a point, not draws read.
constexpr size_t kMaxHitPoints = 360;

GameId OmitGameOf(const db::Params& params) {
  return GetInt(std::string_view(db::Arg(params, "id")));
}

// How a statistic writes an element.
enum StatFormat { kWhole, kOnePlace, kTwoPlaces, kPercent };

// The text of element j of a statistic; empty where the record has no value.
template <auto Member, StatFormat Format>
std::string StatText(const omit::Item& item, size_t j) {
  // Member is a pointer to a data member fixed at compile time, so every statistic gets its own
  // function with the one signature that StatRow stores.
  const auto& values = item.*Member;
  if (j >= values.size()) return "";
  if constexpr (Format == kWhole) return fmt::format("{}", values[j]);
  if constexpr (Format == kOnePlace) return fmt::format("{:.1f}", values[j]);
  if constexpr (Format == kTwoPlaces) return fmt::format("{:.2f}", values[j]);
  // Rates are held as fractions: 0.125 is written "12.50%".
  if constexpr (Format == kPercent) return fmt::format("{:.2f}%", values[j] * 100);
}

// The thirteen statistics rows of the omission table: label and text of element j.
struct StatRow {
  const char* label;
  std::string (*text)(const omit::Item& item, size_t j);
};
// The order here is the row order of the label column and of every key's column alike, because
// HandlerOmit walks this array for both.
constexpr StatRow kStatRows[] = {
    {"号码注数", StatText<&omit::Item::num, kWhole>},
    {"循环周期", StatText<&omit::Item::cycle, kOnePlace>},
    {"理论次数", StatText<&omit::Item::count2, kTwoPlaces>},
    {"出现次数", StatText<&omit::Item::count, kWhole>},
    {"出现频率", StatText<&omit::Item::rate, kPercent>},
    {"平均遗漏", StatText<&omit::Item::mean, kTwoPlaces>},
    {"最大遗漏", StatText<&omit::Item::max, kWhole>},
    {"上次遗漏", StatText<&omit::Item::previous, kWhole>},
    {"本次遗漏", StatText<&omit::Item::value, kWhole>},
    {"欲出几率", StatText<&omit::Item::preview, kTwoPlaces>},
    {"回补几率", StatText<&omit::Item::cover, kTwoPlaces>},
    {"连出次数", StatText<&omit::Item::lc, kWhole>},
    {"最大连出", StatText<&omit::Item::lc_max, kWhole>},
};

// The label of element j: the header's, else the category's key.
std::string LabelOf(const std::vector<std::string>& labels, const omit::Hit& hit, size_t j) {
  return j < labels.size() ? labels[j] : hit.Key(static_cast<int64_t>(j));
}

// The result refers to an object held by the registry, so it must not outlive the registry's
// entry. A key registered with a null item is answered like an unknown key.
const omit::Hit& ItemOf(const Utils& u, const std::string& key) {
  auto it = u.omit_f.find(key);
  if (it == u.omit_f.end() || !it->second) throw Error(kOmitNotFound);
  return *it->second;
}

const codes::Code& CodecOf(const Utils& u) {
  if (!u.code) throw Error(omit::kNoCodec);
  return *u.code;
}

}  // namespace

// A store given to this chart takes precedence over the process-wide one. HandlerOmitLine does not
// go through here.
omit::List& Chart::OmitList() const { return omit_ ? *omit_ : omit::OmitStore(); }

// Computes the statistics from the queried draws alone, without an omission store, so omissions
// are counted inside the query window. Column 0 holds the labels and column k + 1 belongs to
// keys[k].
FtTable Chart::HandlerOmit(const db::Params& params) const {
  db::QueryArgs args;
  std::vector<lot::Item> items = QueryCode(params, &args);
  const Utils& u = charts_.Get(OmitGameOf(params));
  const std::vector<std::string> keys = SplitKeys(db::Arg(params, "fn"));
  std::vector<const omit::Hit*> hits;
  // All keys are resolved before any table is built, so one unknown key fails the whole request.
  // The empty key after a trailing comma, as in "dw1,", counts as unknown too.
  for (const std::string& key : keys) hits.push_back(&ItemOf(u, key));

  FtTable table;
  table.Init(keys.size());
  ChartItem labels;
  labels.width = 2.4f;
  labels.color_text = 1;
  labels.color_shape = -1;
  table.header[0] = labels;
  for (const std::string& key : keys) {
    auto it = u.omit_item_config.find(key);
    if (it == u.omit_item_config.end()) throw Error(kOmitNotFound);
    // A copy, so the narrower width and the missing line stay in this table and the registered
    // header keeps its own.
    ChartItem h = it->second;
    h.width = 2.1f;
    h.line = false;
    table.header.push_back(std::move(h));
  }

  // The draws oldest first.
  std::vector<omit::CodeItem> list;
  // Without a codec the list stays empty, and the statistics are then computed over no draws.
  if (u.code) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      // The try block sits inside the loop so that a draw which cannot be parsed drops only
      // itself.
      try {
        codes::ByteBuffer code = u.code->NewDs(it->code);
        // a compound ticket is no drawn code: left out like a draw that is no code of the game
        if (!code.IsFs()) list.push_back({std::move(code), it->issue, it->since});
      } catch (const Error&) {
        // a draw that is no code of the game is left out
      }
    }
  }

  for (const StatRow& stat : kStatRows) {
    FtRow row = table.column[0].AppendRow();
    row.Resize(1);
    FtCell& cell = row[0];
    cell.PutText(stat.label);
    cell.count = 1;
    cell.Mark(kTsTxt);
  }
  for (size_t k = 0; k < keys.size(); ++k) {
    const omit::Hit& hit = *hits[k];
    const omit::Item item = omit::CalcOmitByCode(list, hit);
    FtColumn& column = table.column[k + 1];
    for (const StatRow& stat : kStatRows) {
      FtRow row = column.AppendRow();
      // One cell for each key of the category. A cell whose statistic has no value keeps its
      // default content.
      row.Resize(hit.Len());
      for (size_t j = 0; j < hit.Len(); ++j) {
        std::string text = stat.text(item, j);
        if (!text.empty()) row[j].SetOmitText(std::move(text));
      }
    }
    std::vector<BarSales>& bars = table.bar_sales[keys[k]];
    const std::vector<std::string>& names = table.header[k + 1].sub_title;
    // Bounded by both lengths, since the counts and the category are sized separately.
    for (size_t j = 0; j < item.count.size() && j < hit.Len(); ++j) {
      bars.push_back({LabelOf(names, hit, j), item.count[j]});
    }
  }
  FtStats stats;
  stats.count = static_cast<int64_t>(list.size());
  // The issue range is filled only from two draws on; a single draw reports count 1 with the range
  // left at 0. Taking front as the minimum relies on the oldest-first order of the list.
  if (list.size() > 1) {
    stats.issue_min = list.front().issue;
    stats.issue_max = list.back().issue;
  }
  table.stats = stats;
  return table;
}

// Gives one point per queried draw. Each point compares the answers for two neighbouring draws, so
// the state carried from one round to the next is the `before` vector of each line.
Json Chart::HandlerOmitLine(const db::Params& params) const {
  const GameId id = OmitGameOf(params);
  db::His& his = db_.Get(id);
  const db::QueryArgs args = db::QueryArgs::Ctx(params, db_.Now());
  const std::vector<lot::Item> items = his.ByArgs(args);
  const Utils& u = charts_.Get(id);
  const std::vector<std::string> keys = SplitKeys(db::Arg(params, "fn"));
  // The registry's lines read the process-wide store: bring that one up to date.
  omit::DB& odb = omit::OmitStore().Get(static_cast<codes::GameId>(id));

  struct Line {
    // Both pointers refer to entries of the registry, which is not changed while the lines are in
    // use.
    const OmitFunc* fn;
    const std::vector<std::string>* titles;
    std::vector<uint32_t> before;  // the answer for the previous draw
  };
  std::vector<Line> lines;
  Json ids = Json::array();
  for (const std::string& key : keys) {
    auto fn = u.omit_line_f.find(key);
    auto titles = u.omit_line_title.find(key);
    if (fn == u.omit_line_f.end() || titles == u.omit_line_title.end()) throw Error(kOmitNotFound);
    // Has to run before the line functions are called below, as they read what this call brings up
    // to date in the store.
    odb.CalcHit(ItemOf(u, key), CodecOf(u));
    lines.push_back({&fn->second, &titles->second, {}});
    for (const std::string& t : titles->second) ids.push_back(t);
  }

  Json points = Json::array();
  // Items run newest first, so `before` belongs to the newer neighbour. A 0 there means the
  // element hit in that draw, and the value now read is the omission which that hit ended. If an
  // element reads 0, 4, 3 over three draws, the second point carries 4 and the third carries
  // nothing. The first point has no newer neighbour and stays empty.
  for (size_t m = 0; m < items.size(); ++m) {
    std::map<std::string, double> values;
    for (Line& line : lines) {
      std::vector<uint32_t> now = (*line.fn)(items[m].issue);
      if (m > 0) {
        for (size_t t = 0; t < line.before.size() && t < now.size(); ++t) {
          // A value without a title has no series.
          if (line.before[t] == 0 && t < line.titles->size()) values[(*line.titles)[t]] = now[t];
        }
      }
      line.before = std::move(now);
    }
    // The position goes on from the query's offset: with offset 30 the first point is number 31.
    // The issue and date are those of the older draw of the pair.
    points.push_back(SalesJson(items[m].issue, "", values, TimeText(items[m].date),
                               static_cast<int64_t>(m) + args.offset + 1));
  }
  Json out = Json::object();
  out["s"] = Json::object();
  out["v"] = std::move(points);
  out["i"] = std::move(ids);
  return out;
}

// For one element of each requested category, lists the omission lengths that its hits ended, with
// statistics over them. The finished reply is stored as text and served again while the history's
// stamp is unchanged.
Json Chart::HandlerLineOmit(const db::Params& params) const {
  GameId id = OmitGameOf(params);
  // Done before anything is looked up, so these games share the history, registry, store and
  // cached replies of kZc.
  if (id == lot::kRx9 || id == lot::kZc14) id = lot::kZc;
  db::His& his = db_.Get(id);
  const std::string fn = db::Arg(params, "fn");
  const std::string offset_text = db::Arg(params, "offset");
  const int64_t offset = GetInt(std::string_view(offset_text));
  const std::vector<std::string> keys = SplitKeys(fn);
  // Read before the draws are. If a draw is added in between, the reply is stored under the older
  // stamp and is not served for the newer one.
  const int64_t stamp = his.Since();
  omit::DB& odb = OmitList().Get(static_cast<codes::GameId>(id));
  // Built from the request text as it came, for example "c-dw1-3". The same keys in another order
  // make a separate entry.
  const std::string name = "c-" + fn + "-" + offset_text;
  // This comes ahead of the key checks. That is sound because a request that fails throws before
  // PutCache, so only complete replies are stored.
  if (omit::CacheValue stored = odb.GetCache(name, "", stamp); stored.valid) {
    return ParseJson(stored.value);
  }

  db::QueryArgs all;
  all.by = 0;
  all.limit = 99999;
  // Newest first, so the point limit below keeps the latest hits and drops the oldest.
  all.desc = true;
  const std::vector<lot::Item> items = his.ByArgs(all);
  if (items.empty()) throw Error("查询内容为空，请调整查询条件");
  const Utils& u = charts_.Get(id);
  std::vector<const omit::Hit*> hits;
  for (const std::string& key : keys) {
    const omit::Hit& hit = ItemOf(u, key);
    // Only a key of every requested category can be asked for.
    if (offset < 0 || static_cast<uint64_t>(offset) >= hit.Len()) throw Error(kOmitNotFound);
    odb.CalcHit(hit, CodecOf(u));
    hits.push_back(&hit);
  }

  const size_t at = static_cast<size_t>(offset);
  std::map<std::string, std::vector<double>> series;
  std::vector<Json> points;
  for (const lot::Item& item : items) {
    if (points.size() >= kMaxHitPoints) break;
    std::map<std::string, double> values;
    for (size_t k = 0; k < keys.size(); ++k) {
      omit::Value v;
      try {
        v = odb.Value(*hits[k], item.issue);
      } catch (const Error&) {
        continue;  // no record of this draw: the key has no value here
      }
      // A current omission of 0 marks a hit in this draw, and `previous` then holds the run it
      // ended: value 0 with previous 7 gives 7.
      if (at < v.value.size() && at < v.previous.size() && v.value[at] == 0) {
        values[keys[k]] = static_cast<double>(v.previous[at]);
        // Collected beside the point, so the statistics cover just the hits that are shown.
        series[keys[k]].push_back(static_cast<double>(v.previous[at]));
      }
    }
    // With several keys a point may carry values for only some of them; a draw that hit for none
    // makes no point.
    if (!values.empty()) {
      points.push_back(SalesJson(item.issue, item.code, values, TimeText(item.date), 0));
    }
  }
  if (points.empty()) throw Error("查询内容为空");
  std::reverse(points.begin(), points.end());
  // Positions can be given only now, after the reversal: 1 is the oldest point kept. The 0 passed
  // to SalesJson was a placeholder.
  for (size_t i = 0; i < points.size(); ++i) points[i]["p"] = static_cast<int64_t>(i) + 1;

  std::map<std::string, Json> stats;
  for (const std::string& key : keys) {
    features::Statistics s;
    // The index operator creates an empty series for a key that never hit, so each requested key
    // still gets a statistics entry.
    s.Update(series[key]);
    stats[key] = s.ToJson();
  }
  Json out = Json::object();
  Json s = Json::object();
  for (auto& [key, value] : stats) s[key] = std::move(value);
  out["s"] = std::move(s);
  out["v"] = Json(std::move(points));
  out["i"] = Json();
  odb.PutCache(name, "", stamp, DumpJson(out));
  return out;
}

}  // namespace kelto::chart
