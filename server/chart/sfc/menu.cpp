// The chart menus of the football pools.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/sfc/define.h"

namespace kelto::chart {
namespace sfc {

// Keys count from 1 without zero padding, so Dws(14) yields dw1 to dw14, and an n of 0 or less
// yields an empty list. They have to match the names under which the position columns are
// registered, which pools.cpp builds with the same "dw{}" pattern.
std::vector<std::string> Dws(int n) {
  std::vector<std::string> keys;
  for (int i = 1; i <= n; ++i) keys.push_back(fmt::format("dw{}", i));
  return keys;
}

// Rebuilds the registry's menu from a row table, with one group per row and one item per key, both
// in the order given, so reordering the rows reorders the menu. A key found in overrides takes its
// help from there, otherwise from CountHelp, and a key listed in several rows gets the same help
// in each.
void SetMenu(Utils& u, const std::vector<GroupRow>& rows,
             const std::map<std::string, Help>& overrides) {
  // Whatever menu was there is dropped, so a second call replaces the groups instead of appending
  // to them.
  u.chart_set.clear();
  for (const GroupRow& r : rows) {
    Group g{r.name, {}, r.type};
    for (const std::string& key : r.keys) {
      // The match is on the exact, case-sensitive key: an override for ls does not reach ls.min.
      auto it = overrides.find(key);
      g.list.push_back(
          Item{key, it != overrides.end() ? it->second : CountHelp(key.c_str()), Json(), 0});
    }
    u.chart_set.push_back(std::move(g));
  }
}

// The rows run by type, 0 first and 3 last. A type 0 row can gather several keys, and the type 1
// rows then give single keys of those groups a row of their own: ls and ls.min under 连胜 come back
// as 最大连胜 and 最小连胜. A key may also stand in two groups of one type, as gs.sjc does in 首赔 and 次赔.
// No overrides are passed here.
void InitSfcChartGroup(Utils& u) {
  SetMenu(u,
          {
              {"场次数", 0, {"n3", "n1", "n0", "n31.diff", "n30.diff", "n10.diff"}},
              {"连胜", 0, {"ls", "ls.min"}},
              {"连平 ", 0, {"lp", "lp.min"}},
              {"连负 ", 0, {"lf", "lf.min"}},
              {"连号", 0, {"lh", "splh", "sflh", "pflh"}},
              {"和值", 0, {"hz", "zdjfh", "kdjfh", "wjh", "hzw"}},
              {"断点", 0, {"dd", "ddjo", "dddx"}},
              {"邻号", 0, {"lhjh", "lhjjh"}},
              {"间隔", 0, {"sjg", "sjg.min", "pjg", "pjg.min", "fjg", "fjg.min"}},
              {"标准差", 0, {"stddev", "stddev.pl"}},
              {"赔率积", 0, {"plj", "plj.sp", "plj.cp", "plj.mp", "plj.s", "plj.p", "plj.f"}},
              {"赔率和", 0, {"plh", "plh.s", "plh.p", "plh.f", "plh.sp", "plh.cp", "plh.mp"}},
              {"首赔",
               0,
               {"yps", "gs.sjc", "gs.sjm", "yps.hz", "yp.ld", "yep.ld", "ysp.ld", "yp.lc", "yp.jg",
                "yp.jg.min"}},
              {"次赔",
               0,
               {"eps", "gs.sjc", "gs.cjm", "eps.hz", "ep.ld", "yep.ld", "Esp.ld", "ep.lc", "ep.jg",
                "ep.jg.min"}},
              {"末赔",
               0,
               {"sps", "gs.sjm", "gs.cjm", "sps.hz", "sp.ld", "ysp.ld", "Esp.ld", "sp.lc", "sp.jg",
                "sp.jg.min"}},
              {"赔序",
               0,
               {"px.q3", "px.q5", "px.q7", "px.q9", "px.q11", "px.h3", "px.h5", "px.h7", "px.h9",
                "px.h11", "px.j7", "px.o7", "px.z4", "px"}},
              {"场序", 0, {"cx.q3", "cx.q5", "cx.q7", "cx.q9", "cx.h3", "cx.h5", "cx.h7", "cx.h9"}},
              {"胜场数", 1, {"n3"}},
              {"平场数", 1, {"n1"}},
              {"负场数", 1, {"n0"}},
              {"最大连胜", 1, {"ls"}},
              {"最大连平 ", 1, {"lp"}},
              {"最大连负 ", 1, {"lf"}},
              {"最小连胜", 1, {"ls.min"}},
              {"最小连平 ", 1, {"lp.min"}},
              {"最小连负 ", 1, {"lf.min"}},
              {"胜平连号 ", 1, {"splh"}},
              {"胜负连号 ", 1, {"sflh"}},
              {"平负连号 ", 1, {"pflh"}},
              {"连号个数 ", 1, {"lh"}},
              {"断点 • 个数", 1, {"dd"}},
              {"断点 • 奇偶", 1, {"ddjo"}},
              {"断点 • 大小", 1, {"dddx"}},
              {"积分和", 1, {"hz"}},
              {"主队积分和", 1, {"zdjfh"}},
              {"客队积分和", 1, {"kdjfh"}},
              {"和值尾数", 1, {"hzw"}},
              {"位积和", 1, {"wjh"}},
              {"邻号乘积和", 1, {"lhjh"}},
              {"邻号间距和", 1, {"lhjjh"}},
              {"胜间隔 • 最大", 1, {"sjg"}},
              {"胜间隔 • 最小", 1, {"sjg.min"}},
              {"平间隔 • 最大", 1, {"pjg"}},
              {"平间隔 • 最小", 1, {"pjg.min"}},
              {"负间隔 • 最大", 1, {"fjg"}},
              {"负间隔 • 最小", 1, {"fjg.min"}},
              {"首赔 • 个数", 1, {"yps"}},
              {"首赔 • 和值", 1, {"yps.hz"}},
              {"次赔 • 个数", 1, {"eps"}},
              {"次赔 • 和值", 1, {"eps.hz"}},
              {"末赔 • 个数", 1, {"sps"}},
              {"末赔 • 和值", 1, {"sps.hz"}},
              {"胜 & 平个数", 2, {"n3", "n1"}},
              {"综合数据", 3, {"hm.txt", "n310.t", "lh.adv.t", "hz.adv.t"}},
              {"号码分布", 3, Dws(14)},
          });
}

}  // namespace sfc
}  // namespace kelto::chart
