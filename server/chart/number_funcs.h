#pragma once

// The indicators that the number-list games (5-of-15, 6+1) register in one order: "hz", "hzw",
// "dw1" … "dwN", "ac", "jhjj", "c3ysh", "ohhz", "jhhz", "zhhz", "dhhz", "xhhz", "ws.hz", "ddjo",
// "hm0lu", "hm1lu", "hm2lu", "jh", "dh", "zh", "lh", "lhz", "lhwz", "lh.max.jh", "lh.max.oh",
// "lh.max.zh", "lhjjh", "lhjjh.max", "lhjjh.min", "zd", "zx", "pjz", "hkc", "hkh", then "swhz"
// (the first number plus the number at position len_one, for the menus' bar group "首尾和值");
// and the menu groups over them that these games share.

#include <vector>

#include "chart/headers.h"
#include "chart/utils.h"

namespace kelto::chart {

// What differs between the games.
struct NumberFuncs {
  int positions = 0;  // "dw1" … "dw<positions>", at most 7
  IntFunc ohhz;       // the functions of "ohhz" and "jhhz"
  IntFunc jhhz;
  IntFunc count_big;  // "dh", "dhhz", "xhhz": the game's big numbers
  IntFunc sum_big;
  IntFunc sum_small;
};

void AddNumberFuncs(Utils& u, const NumberFuncs& f);

// "lh", "lhz", "lhwz", "lh.max.jh", "lh.max.oh", "lh.max.zh", "lhjjh", "lhjjh.max", "lhjjh.min".
void AddRunFuncs(Utils& u);

// The line groups "定位" (over "dw1" … "dw<positions>") … "012路", seventeen of them.
std::vector<MenuGroup> NumberLineGroups(int positions);
// The line groups of the odd and prime counts and of the runs, which keno shows too: "奇号个数",
// "质号个数", "连号", "最大连续", "尾号组数", "邻号间距".
std::vector<MenuGroup> CountRunLineGroups();
// The twelve groups "连号个数" … "平均值": bar groups, but for the span group "跨度" of
// `span_type`.
std::vector<MenuGroup> NumberBarGroups(int span_type);

// The lotto games' table groups: "大小走势", "奇偶走势", "质合走势" ("hm.txt", the seven
// per-position columns, the ratio), with `rise_flat_fall` then "升平降"; "邻码分布", "孤码分布",
// "传码分布".
std::vector<MenuGroup> LottoTrendGroups(bool rise_flat_fall);
std::vector<MenuGroup> LhcGroups();

}  // namespace kelto::chart
