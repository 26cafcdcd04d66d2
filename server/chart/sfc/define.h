#pragma once

// The chart definitions of the football pools: the 14-match pool (game 6, whose registry also
// answers games 17 and 18): 32 counting indicators, "stddev", 61 odds indicators, 18 table
// columns and 55 menu groups; the goals pool (game 7) and the half/full-time pool (game 8):
// counting indicators, their result and position columns and their menus.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chart/sfc/odds.h"
#include "chart/utils.h"

namespace kelto::chart {

void InitSfc(Utils& u);
void InitJqc(Utils& u);
void InitBqc(Utils& u);

namespace sfc {

// InitSfc over a given document store getter (tests; InitSfc uses game 6's draw database and
// keeps its opening error for the odds indicators).
void InitSfcWith(Utils& u, std::function<db::Storage&()> storage);
void InitSfcChartGroup(Utils& u);

// The entries of a result as text: the 14-match pool writes 255 as "*", the others as 255.
void CtHmSfcText(Bytes code, const Params& params, FtRow& row);
void CtHmJqcText(Bytes code, const Params& params, FtRow& row);
void CtHmBqcText(Bytes code, const Params& params, FtRow& row);
// The entry at a position over the cells 0, 1, 3 (CtDwBqc) or 0, 1, 2, 3 (CtDwJqc); 255 marks
// cell 0 with "*"; any other value, or a position past the code, leaves the row empty.
RowFunc CtDwBqc(int position);
RowFunc CtDwJqc(int position);

// The help record of a counting key of the pools.
Help CountHelp(const char* key);

// The keys "dw1" … "dwn".
std::vector<std::string> Dws(int n);

// A menu group: name, type, keys.
struct GroupRow {
  const char* name;
  int type;
  std::vector<std::string> keys;
};
// Sets the menu; each item's help is its key's record in `overrides`, else CountHelp.
void SetMenu(Utils& u, const std::vector<GroupRow>& rows,
             const std::map<std::string, Help>& overrides = {});

}  // namespace sfc
}  // namespace kelto::chart
