// The chart menu of the 5-of-15 game: 51 groups with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/headers.h"
#include "chart/x15x5/define.h"

namespace kelto::chart {
namespace {

constexpr char kSpjMemo[] = "本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降";

const MenuHelp kHelps[] = {
    {"zd", "最大号码", "", "最大"},
    {"zx", "最小号码", "", "最小"},
    {"jhjj", "跨度 - 分布", "最大号码减去最小号码后的差值,示例：奖号789，跨度值为2(9-7=2)", "跨度"},
    {"pjz", "平均值", "号码相加之和除以号码个数得出的平均数，小数部分舍去", "平均值"},
    {"hkh", "合跨和", "和值尾数与跨度值相加之和", "合跨和"},
    {"hkc", "合跨差", "和值尾数与跨度值相减之差的绝对值", "合跨差"},
    {"hz", "和值", "开奖号码进行累加之后的和值", "和值"},
    {"yl.hz", "和值", "开奖号码进行累加之后的和值", "和值"},
    {"ohhz", "偶号 - 和值", "所有偶数号码相加之和，偶数号码包括02 04 06 08 10 12 14", "和值,偶号"},
    {"jhhz", "奇号 - 和值", "所有奇数号码相加之和，奇数号码包括01 03 05 07 09 11 13 15",
     "和值,奇号"},
    {"zhhz", "质号 - 和值", "别名素数,所有质数号码相加之和，质数号码包括01 02 03 05 07 11 13",
     "和值,质号"},
    {"dhhz", "大号 - 和值", "所有大数号码相加之和，大数号码包括08～15", "和值,大号"},
    {"xhhz", "小号和值", "所有小数号码相加之和，小数号码包括01～07", "和值,小号"},
    {"ws.hz", "尾数 - 和值", "每位号码个位数（也是和值除以10的余数）和值。", "和值,尾号"},
    {"hzw", "和值 - 尾数",
     "号码相加的和值的个位数（也是和值除以10的余数）。比如和值是18，则和值尾为8", "和值,尾号"},
    {"c3ysh", "除3余数和", "号码中的每个号码除以3所得的余数相加之和", "余数和"},
    {"dh", "大号 - 个数", "大数号码包括08～15", "个数,大号"},
    {"jh", "奇号 - 个数", "奇数号码包括01 03 05 07 09 11 13 15", "个数,奇号"},
    {"zh", "质号 - 个数", "", "个数,质号"},
    {"lh", "连号个数", "投注结果中后一个号码与前一个号码相差为 1 就是连号", "连号"},
    {"lhz", "连号组数", "", "连号"},
    {"lh.max.jh", "最大奇号连续", "", "连续"},
    {"lh.max.oh", "最大偶号连续", "", "连续"},
    {"lh.max.zh", "最大质号连续", "", "连续"},
    {"lhwz", "尾数组数", "", "连号,尾数"},
    {"lhjjh", "邻号间距和", "相邻两个号码的号码间距之和", "间距,和值"},
    {"lhjjh.max", "最大邻号间距", "相邻两个号码的号码间距最大值", "间距"},
    {"lhjjh.min", "最小邻号间距", "相邻两个号码的号码间距最小值", "间距"},
    {"ac", "AC值",
     "也称数字复杂度，即每两个号码值间差值的个数（相同差值只计作一个），它在一定程度上反映了号码的"
     "离散性",
     "AC值"},
    {"ddjo", "断点 - 奇偶", "号码中相邻两位奇偶的变化次数，如：33001110301303 的奇偶断点数为 8",
     "断点"},
    {"hm0lu", "0路 - 个数", "号码除3余数0为0路", "012路,个数"},
    {"hm1lu", "1路 - 个数", "号码除3余数1为1路", "012路,个数"},
    {"hm2lu", "2路 - 个数", "号码除3余数2为2路", "012路,个数"},
    {"swhz", "首尾和值", "第一位与最后一位号码相加之和", "和值,首尾"},
    {"hmfb", "号码分布", "", "定位"},
    {"hm.fq.1", "1区", "01～05", "定位"},
    {"hm.fq.2", "2区", "06～10", "定位"},
    {"hm.fq.3", "3区", "11～15", "定位"},
    {"dxbl", "大小比例", "", "大小,比例"},
    {"jobl", "奇偶比例", "", "奇偶,比例"},
    {"zhbl", "质合比例", "", "质合,比例"},
    {"hz.spj", "和值 - 升平降", "", "号码"},
    {"kd.spj", "跨度 - 升平降", "", "号码"},
    {"pjz.spj", "平均值 - 升平降", "", "号码"},
    {"hzw.spj", "和值尾数 - 升平降", "", "号码"},
    {"hm.adv.t", "基础数据", "", ""},
    {"chbl", "出号比例", "", "比例"},
    {"012lu", "012路 - 个数", "", "号码,012路"},
    {"lh.adv.t", "连号", "", "连号"},
    {"qq", "基本号码", "", "号码"},
    {"yl.2m", "二码", "", "号码"},
    {"yl.3m", "三码", "", "号码"},
    {"yl.4m", "四码", "", "号码"},
};

std::string Place(int p) { return fmt::format("第{}位", ChineseNumeral(p)); }

// The per-position and per-zone helps.
void AddNumberedHelps(std::map<std::string, Help>& helps) {
  for (int p = 1; p <= 5; ++p) {
    const std::string place = Place(p);
    helps[fmt::format("dw{}", p)] = MakeHelp(place, "", "定位");
    helps[fmt::format("dw{}w", p)] = MakeHelp(place + " 尾数", "", "定位");
    helps[fmt::format("dw{}012lu", p)] = MakeHelp(fmt::format("第{}位 - 012路", p), "",
                                                  fmt::format("定位,012路,第{}位", p));
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
  }
  for (int z = 1; z <= 5; ++z) {
    const std::string range = fmt::format("{:02d}～{:02d}", z * 3 - 2, z * 3);
    helps[fmt::format("hm.fq.5.{}", z)] = MakeHelp(fmt::format("五分区 • {}区", z), range, "定位");
    helps[fmt::format("hm.fq.5.{}.c", z)] =
        MakeHelp(fmt::format("五分区 • {}区 - 出号个数", z), range, "定位");
  }
}

std::vector<std::string> Five(const char* format) { return FormatKeys(format, 1, 5); }

std::vector<MenuGroup> Template() {
  const std::vector<std::string> lu = {"hm0lu", "hm1lu", "hm2lu"};
  std::vector<MenuGroup> g = {
      {"定位", kLineGroup, Five("dw{}")},
      {"大小号码", kLineGroup, {"zd", "zx"}},
      {"跨度", kLineGroup, {"jhjj"}},
      {"平均值", kLineGroup, {"pjz"}},
      {"合跨和", kLineGroup, {"hkh"}},
      {"合跨差", kLineGroup, {"hkc"}},
      {"和值",
       kLineGroup,
       {"hz", "ohhz", "jhhz", "zhhz", "dhhz", "xhhz", "ws.hz", "hzw", "c3ysh"}},
      {"大号个数", kLineGroup, {"dh"}},
      {"奇号个数", kLineGroup, {"jh"}},
      {"质号个数", kLineGroup, {"zh"}},
      {"连号", kLineGroup, {"lh", "lhz"}},
      {"最大连续", kLineGroup, {"lh.max.jh", "lh.max.oh", "lh.max.zh"}},
      {"尾号组数", kLineGroup, {"lhwz"}},
      {"邻号间距", kLineGroup, {"lhjjh", "lhjjh.max", "lhjjh.min"}},
      {"AC值", kLineGroup, {"ac"}},
      {"奇偶断点", kLineGroup, {"ddjo"}},
      {"012路", kLineGroup, lu},
  };
  for (int p = 1; p <= 5; ++p) g.push_back({Place(p), kBarGroup, {fmt::format("dw{}", p)}});
  const std::vector<MenuGroup> rest = {
      {"连号个数", kBarGroup, {"lh"}},
      {"和值", kBarGroup, {"hz"}},
      {"偶号和值", kBarGroup, {"ohhz"}},
      {"奇号和值", kBarGroup, {"jhhz"}},
      {"质号和值", kBarGroup, {"zhhz"}},
      {"大号和值", kBarGroup, {"dhhz"}},
      {"小号和值", kBarGroup, {"xhhz"}},
      {"跨度", kBarGroup, {"jhjj"}},
      {"首尾和值", kBarGroup, {"swhz"}},
      {"奇偶断点", kBarGroup, {"ddjo"}},
      {"AC值", kBarGroup, {"ac"}},
      {"平均值", kBarGroup, {"pjz"}},
      {"0路个数", kBarGroup, {"hm0lu"}},
      {"1路个数", kBarGroup, {"hm1lu"}},
      {"2路个数", kBarGroup, {"hm2lu"}},
      {"号码分布", kTableGroup, {"hmfb", "hm.fq.1", "hm.fq.2", "hm.fq.3"}},
      {"号码分布 • 五分区", kTableGroup, ConcatKeys(Five("hm.fq.5.{}"), Five("hm.fq.5.{}.c"))},
      {"尾数分布", kTableGroup, Five("dw{}w")},
      {"定位分布", kTableGroup, Five("dw{}")},
      {"比例", kTableGroup, {"hmfb", "dxbl", "jobl", "zhbl"}},
      {"012路", kTableGroup, ConcatKeys(Five("dw{}012lu"), lu)},
      {"升平降",
       kTableGroup,
       ConcatKeys(ConcatKeys({"hmfb"}, Five("dw{}.spj")), {"hz.spj", "kd.spj", "pjz.spj", "hzw.spj"})},
      {"邻孤传",
       kTableGroup,
       {"lmfb", "lmfb.c", "lmfb.h", "gmfb", "gmfb.c", "gmfb.h", "cmfb", "cmfb.h"}},
      {"综合数据", kTableGroup, {"hmfb", "hm.adv.t", "chbl", "012lu", "lh.adv.t"}},
      {"单码", kOmitHistoryGroup, {"qq"}},
      {"二码", kOmitHistoryGroup, {"yl.2m"}},
      {"三码", kOmitHistoryGroup, {"yl.3m"}},
      {"四码", kOmitHistoryGroup, {"yl.4m"}},
      {"和值", kOmitHistoryGroup, {"yl.hz"}},
  };
  g.insert(g.end(), rest.begin(), rest.end());
  return g;
}

}  // namespace

// Game 11's menu.
void Init11x5ChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  AddMenuHelps(helps, kHelps);
  AddNumberedHelps(helps);
  // The neighbour, isolated and repeated columns keep the helps given at registration.
  SetMenu(u, Template(), helps);
}

}  // namespace kelto::chart
