#pragma once

// Helpers of the game definitions: label lists and column headers registered in order.

#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "chart/columns/cells.h"
#include "chart/help.h"
#include "chart/utils.h"

namespace kelto::chart {

// The memo of the rise-flat-fall columns and menu items.
inline constexpr char kSpjMemo[] = "本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降";

// "第一位" … for p = 1 …
std::string PlaceTitle(int p);

using Labels = std::vector<std::string>;

template <size_t N>
Labels LabelsOf(const char* const (&texts)[N]) {
  return Labels(std::begin(texts), std::end(texts));
}

// PlaceTitle(1) … PlaceTitle(n).
Labels PlaceTitles(int n);

// "一" … "十" for 1 … 10.
const char* ChineseNumeral(int n);

ChartItem MakeHeader(const char* title, Labels labels, FtCellStat stat, float width, bool line,
                     int shape);

// One key per entry, registered in order with its own header built from the shared settings.
struct Column {
  const char* key;
  RowFunc fn;
  const char* title;
};
void AddColumns(Utils& u, std::initializer_list<Column> columns, const Labels& labels,
                FtCellStat stat, float width, bool line, int shape);

// One column "dw<p>.<suffix>" of fn(p − 1) per position p = 1 … positions, with a header titled
// "第一位" … and, when `help` is set, the help "第一位 - <help>" tagged `help`.
void AddPositionColumns(Utils& u, int positions, const char* suffix, RowFunc (*fn)(size_t),
                        const Labels& labels, FtCellStat stat, float width, bool line, int shape,
                        const char* help);
// The tail-digit columns "dw<p>w" (CtDw1W …) of the positions from … to, titled "第一位 - 尾数" …
// over the digits 0 … 9 (mark kTsYl, with a line).
void AddTailColumns(Utils& u, int from, int to, float width, int shape);
// The rise-flat-fall columns of the positions, "dw1.spj" … (CtDwFSpj), headed by `titles` with
// the help "<helps[p]> - 升平降" (the first with kSpjMemo, tag "号码"); then those of the whole
// draw, "hz.spj", "pjz.spj", "hzw.spj", "kd.spj" (mark kTsLh, width 0.81, line, shape 1). The
// digit games pass no positions.
void AddSpjColumns(Utils& u, const Labels& titles, const Labels& helps);

// The text columns summing a draw up: "hm.adv.t" (mean, largest, smallest, sum, sum tail, tail
// sum, span, tail plus span, tail minus span), "012lu", "chbl" over the first `numbers` numbers
// and "lh.adv.t" (runs, run groups, tail groups).
void AddSummaryColumns(Utils& u, int numbers);

// The ratio columns "dxbl", "jobl", "zhbl" (CtBigRatio, CtOddRatio, CtPrimeRatio) under the
// game's headers.
void AddRatioColumns(Utils& u, const RatioHeaders& headers);

// A menu help record by key, and a menu group by its keys.
struct MenuHelp {
  const char* key;
  const char* name;
  const char* memo;
  const char* tag;
};
struct MenuGroup {
  std::string name;
  int type;
  std::vector<std::string> keys;
};
// The keys fmt(from) … fmt(to) ("dw{}" over 1 … 5 gives "dw1" … "dw5"); a followed by b.
std::vector<std::string> FormatKeys(const char* format, int from, int to);
std::vector<std::string> ConcatKeys(std::vector<std::string> a, const std::vector<std::string>& b);
// Appends the groups `more` to `groups`.
void AppendGroups(std::vector<MenuGroup>& groups, const std::vector<MenuGroup>& more);
// The helps of the lotto games' "ohhz", "jhhz", "zhhz", "jh" and "jhjj", naming the numbers
// 01 … max the game draws.
void AddLottoHelps(std::map<std::string, Help>& helps, int max);
// Adds one help per record (a later record of a key replaces an earlier one).
void AddMenuHelps(std::map<std::string, Help>& helps, std::span<const MenuHelp> rows);
// Sets the registry's menu to the groups in order; each item gets its key's help from `helps`,
// else the help registered with the key, else none.
void SetMenu(Utils& u, const std::vector<MenuGroup>& groups, const std::map<std::string, Help>& helps);

// An omission item: its key, hit category and header.
struct OmitItem {
  const char* key;
  std::shared_ptr<const omit::Hit> hit;
  ChartItem header;
};
// Registers the omission items in order.
void AddOmitItems(Utils& u, std::span<const OmitItem> items);

}  // namespace kelto::chart
