// The chart menu of the 7-star game: 86 fixed groups and the nine group-item groups, with the
// help records of their items.
#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "chart/definitions.h"
#include "chart/digit_menu.h"
#include "chart/headers.h"

namespace kelto::chart {
namespace {

constexpr int kQxcMenuPositions = 7;

// Builds the key list of a group in display order: the keys of before, then dw1 to dw7 with the
// suffix, then after. An empty suffix gives the plain position keys. before is taken by value
// because it is moved on as the start of the result.
std::vector<std::string> QxcPositions(const char* suffix, std::vector<std::string> before = {},
                                      const std::vector<std::string>& after = {}) {
  return PositionKeys(kQxcMenuPositions, suffix, std::move(before), after);
}

// The groups appear in the menu in the order they are pushed: line, bar, scatter, table, then the
// three omission kinds. The test checks several by index, so a group inserted in the middle shifts
// those behind it.
std::vector<MenuGroup> QxcTemplate() {
  std::vector<MenuGroup> g;
  // Appends one group per position, each with the single key dw{p}. It captures g by reference and
  // so writes straight into the list being built.
  auto one_per_position = [&g](int type, int positions) {
    for (int p = 1; p <= positions; ++p)
      g.push_back({PlaceTitle(p), type, {fmt::format("dw{}", p)}});
  };
  // These ten keys serve twice: together in one line group, and singly as n[d] in the ten bar
  // groups further down.
  std::vector<std::string> n;
  for (int d = 0; d <= 9; ++d) n.push_back(fmt::format("n{}", d));

  g.push_back({"定位", kLineGroup, QxcPositions("")});
  g.push_back({"0~9个数", kLineGroup, n});
  g.push_back({"012路", kLineGroup, {"hm0lu", "hm1lu", "hm2lu"}});
  AppendGroups(g, {
      {"AC值", kLineGroup, {"ac"}},
      {"合跨和", kLineGroup, {"hkh"}},
      {"合跨差", kLineGroup, {"hkc"}},
      {"和值", kLineGroup, {"hz", "hzw", "jhhz", "ohhz", "xhhz", "dhhz", "swhz", "zhhz"}},
      {"大号个数", kLineGroup, {"dh"}},
      {"奇号个数", kLineGroup, {"jh"}},
      {"平均值", kLineGroup, {"pjz"}},
      {"最大号码", kLineGroup, {"zd"}},
      {"最小号码", kLineGroup, {"zx"}},
      {"质号个数", kLineGroup, {"zh"}},
      {"跨度", kLineGroup, {"jhjj"}},
      {"连号个数", kLineGroup, {"lh"}},
      {"重号个数", kLineGroup, {"ch"}},
      {"除3余数和", kLineGroup, {"c3ysh"}},
  });
  one_per_position(kBarGroup, kQxcMenuPositions);
  // Digit d is also the index into n, so the title and the key n{d} stay in step.
  for (int d = 0; d <= 9; ++d) g.push_back({fmt::format("{}的个数", d), kBarGroup, {n[d]}});
  AppendGroups(g, {
      {"AC值", kBarGroup, {"ac"}},
      {"偶号和值", kBarGroup, {"ohhz"}},
      {"合跨和", kBarGroup, {"hkh"}},
      {"合跨差", kBarGroup, {"hkc"}},
      {"和值", kBarGroup, {"hz"}},
      {"和值尾数", kBarGroup, {"hzw"}},
      {"大号个数", kBarGroup, {"dh"}},
      {"大号和值", kBarGroup, {"dhhz"}},
      {"奇号个数", kBarGroup, {"jh"}},
      {"奇号和值", kBarGroup, {"jhhz"}},
      {"小号和值", kBarGroup, {"xhhz"}},
      {"平均值", kBarGroup, {"pjz"}},
      {"最大号码", kBarGroup, {"zd"}},
      {"最小号码", kBarGroup, {"zx"}},
      {"质号个数", kBarGroup, {"zh"}},
      {"质号和值", kBarGroup, {"zhhz"}},
      {"跨度", kBarGroup, {"jhjj"}},
      {"连号个数", kBarGroup, {"lh"}},
      {"重号个数", kBarGroup, {"ch"}},
      {"除3余数和", kBarGroup, {"c3ysh"}},
      {"首尾和值", kBarGroup, {"swhz"}},
      {"0路个数", kBarGroup, {"hm0lu"}},
      {"1路个数", kBarGroup, {"hm1lu"}},
      {"2路个数", kBarGroup, {"hm2lu"}},
      {"断点个数", kBarGroup, {"dd"}},
      {"奇偶断点", kBarGroup, {"ddjo"}},
      {"0 & 1的个数", kScatterGroup, {"n0", "n1"}},
  });
  g.push_back({"号码分布", kTableGroup, QxcPositions("")});
  // The drawn numbers come first, then one column per position, then the ratio that sums up the
  // row. The groups for odd/even and prime/composite follow the same pattern.
  g.push_back({"大小走势", kTableGroup, QxcPositions(".dx", {"hm.txt"}, {"dxbl"})});
  g.push_back({"奇偶走势", kTableGroup, QxcPositions(".jo", {"hm.txt"}, {"jobl"})});
  g.push_back({"质合走势", kTableGroup, QxcPositions(".zh", {"hm.txt"}, {"zhbl"})});
  g.push_back(
      {"012路", kTableGroup, QxcPositions(".012", {"hm.txt"}, {"hm0lu", "hm1lu", "hm2lu"})});
  // The last four keys are not positions but derived values of the draw, so they go in as after
  // rather than through the suffix.
  g.push_back({"升平降", kTableGroup,
               QxcPositions(".spj", {"hm.txt"}, {"hz.spj", "kd.spj", "pjz.spj", "hzw.spj"})});
  // hmfb opens this group and the next two, which puts the draw's own numbers beside the
  // neighbours or other numbers derived from them.
  g.push_back({"邻码分布", kTableGroup, {"hmfb", "lmfb", "lmfb.c", "lmfb.h"}});
  g.push_back({"孤码分布", kTableGroup, {"hmfb", "gmfb", "gmfb.c", "gmfb.h"}});
  g.push_back({"传码分布", kTableGroup, {"hmfb", "cmfb", "cmfb.c", "cmfb.h"}});
  g.push_back({"五行分布", kTableGroup,
               QxcPositions(".wh", {"hm.txt", "wh.fb"},
                            {"wh.m.c", "wh.h.c", "wh.t.c", "wh.j.c", "wh.s.c"})});
  // The position groups come twice, for the omission table and for the omission lines. They use
  // the same keys dw1 to dw7, and the group type tells which of the two is meant.
  one_per_position(kOmitGroup, kQxcMenuPositions);
  one_per_position(kOmitLineGroup, kQxcMenuPositions);
  g.push_back({"定位", kOmitHistoryGroup, QxcPositions("")});
  return g;
}

}  // namespace

// The menu refers to its items by key and registers none itself, so the keys used here must match
// those of the indicators, columns and omission items. The test checks that none is left
// unregistered.
void InitQxcChartGroup(Utils& u) {
  // Keys without a menu help ("lmfb" … "cmfb.h") keep the one given at registration.
  std::map<std::string, Help> helps = PositionalHelps(kQxcMenuPositions);
  // The seventh position runs 0 … 14: from 5 on it is big as well.
  helps["dh"] = MakeHelp("大号 - 个数", "大数号码包括5～9，第七位5～14", "个数,大号");
  // The text has to name both ranges, because the big numbers are counted from 5 at each position:
  // a 6 at position 7 is big here although the dw7.dx column calls it small.
  helps["dhhz"] =
      MakeHelp("大号 - 和值", "所有大数号码相加之和，大数号码包括5～9，第七位5～14", "和值,大号");
  // The help records must be complete before this call, which hands them over together with the 86
  // template groups.
  SetMenu(u, QxcTemplate(), helps);
  // The last argument is the smallest group size, so each position gets the keys dw{p}.1m to
  // dw{p}.9m. Position 7 is left out, as it has no such items.
  for (int p = 1; p <= 6; ++p) u.chart_set.push_back(GroupItems(PlaceTitle(p), "dw{}.{}m", p, 1));
  // Here the first number is the count of leading positions and the last again the smallest size,
  // giving q4.4m to q4.9m. The starting sizes 4, 5 and 6 must agree with the loops in InitQxcOmit.
  u.chart_set.push_back(GroupItems("前四", "q{}.{}m", 4, 4));
  u.chart_set.push_back(GroupItems("前五", "q{}.{}m", 5, 5));
  u.chart_set.push_back(GroupItems("前六", "q{}.{}m", 6, 6));
}

}  // namespace kelto::chart
