// The chart menu of the 6+1 game: 63 groups with the help records of their items.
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

std::string SsqPlace(int p) { return p == 7 ? "蓝球" : PlaceTitle(p); }

// The per-position helps: the 21 big/small, odd/even and prime/composite ones first.
std::map<std::string, Help> SsqNumberedHelps() {
  std::map<std::string, Help> helps;
  AddDwFamilyHelps(helps, LottoGame::kSsq);
  for (int p = 1; p <= 7; ++p) {
    helps[fmt::format("dw{}", p)] = MakeHelp(SsqPlace(p), "", "定位");
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(SsqPlace(p) + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
    if (p < 7) helps[fmt::format("dw{}w", p)] = MakeHelp(SsqPlace(p) + " 尾数", "", "定位");
  }
  return helps;
}

std::vector<MenuGroup> SsqTemplate() {
  std::vector<MenuGroup> g = NumberLineGroups(7);
  for (int p = 1; p <= 7; ++p) g.push_back({SsqPlace(p), kBarGroup, {fmt::format("dw{}", p)}});
  // Among the bar groups the span is a line too, a second "跨度" in the line menu: it is named
  // by what it measures, the largest drawn number less the smallest.
  std::vector<MenuGroup> bars = NumberBarGroups(kLineGroup);
  for (MenuGroup& bar : bars) {
    if (bar.type == kLineGroup) bar.name = "最大最小差";
  }
  AppendGroups(g, bars);
  AppendGroups(g, {
      {"号码分布", kTableGroup, {"hmfb", "lqfb"}},
      {"红球三分区", kTableGroup, {"hm.fq.1", "hm.fq.2", "hm.fq.3", "dw7"}},
      {"尾数分布", kTableGroup, FormatKeys("dw{}w", 1, 6)},
  });
  for (int p = 1; p <= 6; ++p)
    g.push_back({SsqPlace(p), kTableGroup, {"hm.txt", fmt::format("dw{}", p)}});
  AppendGroups(g, LottoTrendGroups(true));
  AppendGroups(g, LhcGroups());
  AppendGroups(g, {
      {"红球", kOmitGroup, {"qq"}},
      {"蓝球", kOmitGroup, {"hq"}},
      {"最大号", kOmitGroup, {"ssq.zdh"}},
      {"最小号", kOmitGroup, {"ssq.zxh"}},
      {"红球 • 和值", kOmitGroup, {"hz.hq"}},
      {"红球", kOmitHistoryGroup, {"qq", "yl.2m", "yl.3m"}},
      {"蓝球", kOmitHistoryGroup, {"hq"}},
      {"最大号", kOmitHistoryGroup, {"ssq.zdh"}},
      {"最小号", kOmitHistoryGroup, {"ssq.zxh"}},
      {"红球 • 和值", kOmitHistoryGroup, {"hz.hq"}},
      {"红球 • 跨度", kOmitHistoryGroup, {"yl.kd"}},
  });
  return g;
}

}  // namespace

void InitSsqChartGroup(Utils& u) {
  // The neighbour, isolated and repeated columns keep the helps given at registration.
  const std::map<std::string, Help> helps =
      SetLottoMenu(u, SsqTemplate(), SsqNumberedHelps(), 33, HelpBook::kSsq);
  // The first group names the positions by ball; the sum group names "xhhz" apart.
  static constexpr const char* kPositions[] = {"红1", "红2", "红3", "红4", "红5", "红6", "蓝1"};
  SetPositionHelps(u.chart_set.front(), kPositions);
  for (Item& item : u.chart_set[6].list) {
    if (item.key == "xhhz") item.help = MakeHelp("小号 - 和值", helps.at("xhhz")->memo, "和值,小号");
  }
}

}  // namespace kelto::chart
