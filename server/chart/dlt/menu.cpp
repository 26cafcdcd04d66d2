// The chart menu of the 5+2 game: 58 groups with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/columns/lotto.h"
#include "chart/definitions.h"
#include "chart/headers.h"
#include "chart/help_rows.h"
#include "chart/number_funcs.h"

namespace kelto::chart {

namespace {

// The per-position helps: the 21 big/small, odd/even and prime/composite ones first.
std::map<std::string, Help> DltNumberedHelps() {
  std::map<std::string, Help> helps;
  AddDwFamilyHelps(helps, LottoGame::kDlt);
  for (int p = 1; p <= 7; ++p) {
    if (p <= 5) helps[fmt::format("dw{}", p)] = MakeHelp(PlaceTitle(p), "", "定位");
    helps[fmt::format("dw{}.spj", p)] = MakeHelp(PlaceTitle(p) + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
    if (p <= 5) helps[fmt::format("dw{}w", p)] = MakeHelp(PlaceTitle(p) + " 尾数", "", "定位");
  }
  return helps;
}

std::vector<MenuGroup> DltTemplate() {
  std::vector<MenuGroup> g = NumberLineGroups(7);
  for (int p = 1; p <= 7; ++p) {
    // Positions 6 and 7 are the back zone's two numbers.
    const std::string name = p <= 5 ? PlaceTitle(p) : fmt::format("后区{}", p - 5);
    g.push_back({name, kBarGroup, {fmt::format("dw{}", p)}});
  }
  const std::vector<MenuGroup> bars = NumberBarGroups(kBarGroup);
  g.insert(g.end(), bars.begin(), bars.begin() + 10);  // "连号个数" … "奇偶断点"
  g.push_back({"号码分布", kTableGroup, {"hmfb", "lqfb"}});
  g.push_back({"号码分布 · 线", kTableGroup, {"hmfb.lk", "lqfb.lk"}});
  g.push_back({"前区五分区", kTableGroup, FormatKeys("hm.fq.{}", 1, 5)});
  for (int p = 1; p <= 5; ++p) {
    g.push_back({DwName(LottoGame::kDlt, static_cast<size_t>(p - 1)), kTableGroup,
                 {"hm.txt", fmt::format("dw{}", p)}});
  }
  AppendGroups(g, {
      {"后区", kTableGroup, {"hm.txt", "dw6", "dw7"}},
      {"尾数分布", kTableGroup, FormatKeys("dw{}w", 1, 5)},
      {"前区", kOmitGroup, {"qq"}},
      {"后区1", kOmitGroup, {"hq.1"}},
      {"后区2", kOmitGroup, {"hq.2"}},
      {"前区", kOmitHistoryGroup, {"qq", "yl.2m", "yl.3m"}},
      {"前区 • 和值", kOmitHistoryGroup, {"hz"}},
      {"前区 • 跨度", kOmitHistoryGroup, {"yl.kd"}},
      {"后区", kOmitHistoryGroup, {"hq", "yl.2m.hq"}},
  });
  AppendGroups(g, LottoTrendGroups(true));
  AppendGroups(g, LhcGroups());
  return g;
}

}  // namespace

void InitDltChartGroup(Utils& u) {
  // The neighbour, isolated and repeated columns keep the helps given at registration.
  SetLottoMenu(u, DltTemplate(), DltNumberedHelps(), 35, HelpBook::kDlt);
  // The first group names the positions by zone; the bar groups of the back positions are the
  // back zone's numbers.
  static constexpr const char* kPositions[] = {"前1", "前2", "前3", "前4", "前5", "后1", "后2"};
  SetPositionHelps(u.chart_set.front(), kPositions);
  for (size_t p = 6; p <= 7; ++p) {
    u.chart_set[16 + p].list.front().help = MakeHelp(fmt::format("后区{}", p - 5), "", "定位");
  }
}

}  // namespace kelto::chart
