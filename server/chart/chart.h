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

namespace kelto::omit {
class List;
}

namespace kelto::chart {

// The most cells a trend table may hold (draw and footer rows times all cells of a row).
inline constexpr size_t kMaxTableCells = size_t{1} << 23;

class Chart {
 public:
  // `omit` is the omission store of the omission table and line/omit routes; the process-wide
  // one when null. The omission lines route always works on the process-wide store, which the
  // registries' omission lines read.
  Chart(db::HisDB& db, Charts& charts, omit::List* omit = nullptr)
      : db_(db), charts_(charts), omit_(omit) {}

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

  // The omission routes (omit_routes.cpp). "id" (as sent), "fn", history query: the omission
  // table of the "fn" omission items over the window, thirteen statistics rows per item.
  FtTable HandlerOmit(const db::Params& params) const;
  // "id" (as sent), "fn", history query: Linear, one point per draw with the omissions that the
  // next draw in list order ended, under the omission lines' titles.
  Json HandlerOmitLine(const db::Params& params) const;
  // "id" (17 and 18 read 6), "fn", "offset": Linear of the omission lengths ended by the hits
  // of key `offset` of each item over the latest 99,999 draws (at most 360 points), stored in
  // the omission store under "c-<fn>-<offset>" while the draw data keeps its change stamp.
  Json HandlerLineOmit(const db::Params& params) const;

 private:
  const Utils& Registry(const db::Params& params) const;
  std::vector<lot::Item> QueryCode(const db::Params& params, db::QueryArgs* args) const;

  omit::List& OmitList() const;

  db::HisDB& db_;
  Charts& charts_;
  omit::List* omit_;
};

// The "fn" keys: split on every ",", not trimmed; an empty text is one empty key.
std::vector<std::string> SplitKeys(const std::string& fn);

}  // namespace kelto::chart
