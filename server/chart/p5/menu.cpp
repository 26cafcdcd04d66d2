// The chart menu of the 5-digit game: 83 fixed groups and the six group-item groups, with the
// help records of their items. 跨度, AC值 and 平均值 stand once in the bar menu: a second group of
// the same keys would be the same entry twice.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/definitions.h"
#include "chart/digit_menu.h"
#include "chart/headers.h"

namespace kelto::chart {
namespace {

// Has to agree with the positions whose "dw" keys InitPl5Omit registers, since the omission groups
// below name those same keys.
constexpr int kP5MenuPositions = 5;

// The helps of the keys the 7-star game does not have; the text columns below keep the default.
void AddOwnHelps(std::map<std::string, Help>& helps) {
  constexpr char kSum[] = "开奖号码进行累加之后的和值";
  // The aliases "yl.hz" and "hm.txt.1" are copies taken at this moment: at() throws if
  // PositionalHelps gave no source entry, and a later change to the source does not reach the
  // copy.
  helps["yl.hz"] = helps.at("hz");
  helps["hz.q4"] = MakeHelp("和值 - 前4位", kSum, "和值");
  helps["hz.h2"] = MakeHelp("和值 - 后2位", kSum, "和值");
  helps["yl.h2"] = MakeHelp("后二", "", "号码");
  helps["hm.txt.1"] = helps.at("hm.txt");
  // Walked in step with tags, so both lists must keep the same order and length: index 1 pairs
  // "jofb" with the tag "奇偶".
  const std::pair<const char*, const char*> named[] = {
      {"dxfb", "大小 - 分布"}, {"jofb", "奇偶 - 分布"}, {"zhfb", "质合 - 分布"}};
  const char* tags[] = {"大小", "奇偶", "质合"};
  for (size_t i = 0; i < 3; ++i) helps[named[i].first] = MakeHelp(named[i].second, "", tags[i]);
  helps["jh.t"] = MakeHelp("出现奇数", "", "号码");
  helps["oh.t"] = MakeHelp("出现偶数", "", "号码");
  helps["zh.t"] = MakeHelp("出现质数", "", "号码");
  helps["hh.t"] = MakeHelp("出现合数", "", "号码");
  helps["chbl"] = MakeHelp("出号比例", "", "比例");
  helps["012lu"] = MakeHelp("012路 - 个数", "", "号码,012路");
  // Assignment replaces an entry already in the map, so these keys end up with the default help
  // whatever PositionalHelps gave them.
  for (const char* key : {"s1q2q3", "s2q2q3", "sq3cf", "bq3h2", "sq3h2", "s2q3h2", "chm", "kd.t",
                          "hz.t", "hzw.t", "otlx", "lhlx", "lhlx.t"}) {
    helps[key] = DefaultHelp();
  }
}

std::vector<std::string> P5Positions(const char* suffix, std::vector<std::string> before = {},
                                     const std::vector<std::string>& after = {}) {
  return PositionKeys(kP5MenuPositions, suffix, std::move(before), after);
}

// The order of the pushes matters: 19 line groups, 41 bar groups and one scatter group come first,
// then nine table groups, then the omission groups. A group added or removed ahead of "升平降" shifts
// its index, and kRiseFlatFallGroup must be changed with it.
std::vector<MenuGroup> P5Template() {
  std::vector<MenuGroup> g;
  // Adds five groups of one key each, "dw1" to "dw5". The bar, omission and omission line groups
  // use it and differ only in type.
  auto one_per_position = [&g](int type) {
    for (int p = 1; p <= kP5MenuPositions; ++p) {
      g.push_back({PlaceTitle(p), type, {fmt::format("dw{}", p)}});
    }
  };
  std::vector<std::string> n;
  // Built before both of its uses: the line group takes all ten keys together, while the bar loop
  // takes n[d] alone, so index and digit must stay equal.
  for (int d = 0; d <= 9; ++d) n.push_back(fmt::format("n{}", d));

  g.push_back({"定位", kLineGroup, P5Positions("")});
  g.push_back({"0~9的个数", kLineGroup, n});
  AppendGroups(g, {
      {"连号个数", kLineGroup, {"lh"}},
      {"重号个数", kLineGroup, {"ch"}},
      {"和值",
       kLineGroup,
       {"hz", "hz.q4", "hz.h2", "ohhz", "jhhz", "zhhz", "dhhz", "xhhz", "swhz", "hzw"}},
      {"最大号码", kLineGroup, {"zd"}},
      {"最小号码", kLineGroup, {"zx"}},
      {"跨度", kLineGroup, {"jhjj"}},
      {"AC值", kLineGroup, {"ac"}},
      {"平均值", kLineGroup, {"pjz"}},
      {"合跨和", kLineGroup, {"hkh"}},
      {"合跨差", kLineGroup, {"hkc"}},
      {"除3余数和", kLineGroup, {"c3ysh"}},
      {"奇号个数", kLineGroup, {"jh"}},
      {"大号个数", kLineGroup, {"dh"}},
      {"质号个数", kLineGroup, {"zh"}},
      {"012路", kLineGroup, {"hm0lu", "hm1lu", "hm2lu"}},
      {"断点个数", kLineGroup, {"dd"}},
      {"奇偶断点", kLineGroup, {"ddjo"}},
  });
  one_per_position(kBarGroup);
  for (int d = 0; d <= 9; ++d) g.push_back({fmt::format("{}的个数", d), kBarGroup, {n[d]}});
  // The last entry is no bar group: it puts "n1" and "n0" together in one scatter group, at index
  // 60.
  AppendGroups(g, {
      {"重号个数", kBarGroup, {"ch"}},   {"连号个数", kBarGroup, {"lh"}},
      {"和值", kBarGroup, {"hz"}},       {"和值尾数", kBarGroup, {"hzw"}},
      {"最大号码", kBarGroup, {"zd"}},   {"最小号码", kBarGroup, {"zx"}},
      {"偶号和值", kBarGroup, {"ohhz"}}, {"奇号和值", kBarGroup, {"jhhz"}},
      {"质号和值", kBarGroup, {"zhhz"}}, {"大号和值", kBarGroup, {"dhhz"}},
      {"小号和值", kBarGroup, {"xhhz"}}, {"首尾和值", kBarGroup, {"swhz"}},
      {"跨度", kBarGroup, {"jhjj"}},     {"AC值", kBarGroup, {"ac"}},
      {"平均值", kBarGroup, {"pjz"}},    {"合跨和", kBarGroup, {"hkh"}},
      {"合跨差", kBarGroup, {"hkc"}},    {"除3余数和", kBarGroup, {"c3ysh"}},
      {"奇号个数", kBarGroup, {"jh"}},   {"大号个数", kBarGroup, {"dh"}},
      {"质号个数", kBarGroup, {"zh"}},   {"0路个数", kBarGroup, {"hm0lu"}},
      {"1路个数", kBarGroup, {"hm1lu"}}, {"2路个数", kBarGroup, {"hm2lu"}},
      {"断点个数", kBarGroup, {"dd"}},   {"奇偶断点", kBarGroup, {"ddjo"}},
      {"0 & 1的个数", kScatterGroup, {"n1", "n0"}},
  });
  g.push_back({"号码分布", kTableGroup, P5Positions("", {"hmfb"})});
  g.push_back({"大小走势", kTableGroup, P5Positions(".dx", {"hm.txt", "dxfb"}, {"dxbl"})});
  g.push_back({"奇偶走势", kTableGroup, P5Positions(".jo", {"hm.txt", "jofb"}, {"jobl"})});
  g.push_back({"质合走势", kTableGroup, P5Positions(".zh", {"hm.txt", "zhfb"}, {"zhbl"})});
  g.push_back({"012路", kTableGroup, P5Positions(".012", {"hm.txt"}, {"hm0lu", "hm1lu", "hm2lu"})});
  // Index 66: 61 groups precede the table groups, and "号码分布" to "012路" take 61 to 65. "hm.txt"
  // must stay first in this list because InitPl5ChartGroup rewrites the help of item 0.
  g.push_back({"升平降", kTableGroup,
               P5Positions(".spj", {"hm.txt"}, {"hz.spj", "kd.spj", "pjz.spj", "hzw.spj"})});
  g.push_back({"邻孤传",
               kTableGroup,
               {"hm.txt", "lmfb", "lmfb.c", "lmfb.h", "gmfb", "gmfb.c", "gmfb.h", "cmfb", "cmfb.c",
                "cmfb.h"}});
  g.push_back({"五行分布", kTableGroup,
               P5Positions(".wh", {"hm.txt", "wh.fb"},
                           {"wh.m.c", "wh.h.c", "wh.t.c", "wh.j.c", "wh.s.c"})});
  // AddOwnHelps sets a help for each of these 20 keys, so the two lists have to be kept in step.
  g.push_back({"综合数据", kTableGroup, {"hm.txt.1", "s1q2q3", "s2q2q3", "sq3cf", "bq3h2",
                                         "sq3h2",    "s2q3h2", "chm",    "jh.t",  "oh.t",
                                         "zh.t",     "hh.t",   "chbl",   "012lu", "kd.t",
                                         "hz.t",     "hzw.t",  "otlx",   "lhlx",  "lhlx.t"}});
  one_per_position(kOmitGroup);
  one_per_position(kOmitLineGroup);
  g.push_back({"定位", kOmitHistoryGroup, P5Positions("")});
  // "yl.h2" and "yl.hz" are the keys InitPl5Omit registers for omission; the line and bar groups
  // use the plain "hz" instead.
  g.push_back({"后二", kOmitHistoryGroup, {"yl.h2"}});
  g.push_back({"和值", kOmitHistoryGroup, {"yl.hz"}});
  return g;
}

constexpr size_t kRiseFlatFallGroup = 66;  // "升平降", whose draw text reads "号码分布"

}  // namespace

void InitPl5ChartGroup(Utils& u) {
  std::map<std::string, Help> helps = PositionalHelps(kP5MenuPositions);
  AddOwnHelps(helps);
  SetMenu(u, P5Template(), helps);
  // Has to follow SetMenu, which fills the set indexed here. Only this one item changes, so the
  // other groups that list "hm.txt" keep the help from the map.
  u.chart_set[kRiseFlatFallGroup].list[0].help = MakeHelp("号码分布", "", "号码");
  for (int p = 1; p <= kP5MenuPositions; ++p) {
    u.chart_set.push_back(GroupItems(PlaceTitle(p), "dw{}.{}m", p, 1));
  }
  // Starts at size 4, matching the keys "q4.4m" to "q4.9m" of InitPl5Omit, where the single
  // positions start at size 1.
  u.chart_set.push_back(GroupItems("前四", "q{}.{}m", 4, 4));
}

}  // namespace kelto::chart
