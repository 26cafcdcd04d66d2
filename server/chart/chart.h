#pragma once

// The chart service behind GET /v1/chart/list, set, line, bar, scatter and table: the chart
// menu and key lists of a game, and the series, bar counts, scatter counts and trend table
// computed from the game's draw history by the keys of its registry. Free of HTTP: each method
// takes the request's query arguments and gives the reply value, or throws kelto::Error (the
// route table binds the wrappers). Reply records: FORMAT.md.
//
// Games 17 and 18 are answered from game 6's registry on every route. Thread-safety: safe for
// any number of concurrent requests; they share only the registries (read-only once built)
// and the draw store (its own locking).

#include <string>
#include <vector>

#include "chart/table.h"
#include "chart/utils.h"
#include "db/his_db.h"
#include "db/query_args.h"
#include "db/readers.h"
#include "lib/json.h"

namespace kelto::chart {

// The most cells a trend table may hold (draw and footer rows times all cells of a row).
inline constexpr size_t kMaxTableCells = size_t{1} << 23;

class Chart {
 public:
  Chart(db::HisDB& db, Charts& charts) : db_(db), charts_(charts) {}

  // "id", "ft": the keys of one kind with their help; null when the kind has none.
  Json List(const db::Params& params) const;
  // "id": the chart menu, the list of groups.
  Json ChartSet(const db::Params& params) const;
  // "id", "fn", history query: Linear {"s", "v", "i": null}.
  Json HandlerLine(const db::Params& params) const;
  // StatsBars {"s", "v"}.
  Json HandlerBar(const db::Params& params) const;
  // StatsScatter {"s", "v"}.
  Json HandlerScatter(const db::Params& params) const;
  // The trend table of the "fn" columns, passes run and footers appended.
  FtTable HandlerTable(const db::Params& params) const;

 private:
  const Utils& Registry(const db::Params& params) const;
  std::vector<lot::Item> QueryCode(const db::Params& params, db::QueryArgs* args) const;

  db::HisDB& db_;
  Charts& charts_;
};

// The "fn" keys: split on every ",", not trimmed; an empty text is one empty key.
std::vector<std::string> SplitKeys(const std::string& fn);

}  // namespace kelto::chart
