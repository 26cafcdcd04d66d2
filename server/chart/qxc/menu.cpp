// The chart menu of the 7-star game: 86 fixed groups and the nine group-item groups, with the
// help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/headers.h"
#include "chart/qxc/define.h"

namespace kelto::chart {
namespace {

constexpr int kPositions = 7;

struct HelpRow {
  const char* key;
  const char* name;
  const char* tag;
  const char* memo;
};

const HelpRow kHelps[] = {
    {"hm0lu", "0路 - 个数", "012路,个数", "号码除3余数0为0路"},
    {"hm1lu", "1路 - 个数", "012路,个数", "号码除3余数1为1路"},
    {"hm2lu", "2路 - 个数", "012路,个数", "号码除3余数2为2路"},
    {"ac", "AC值", "AC值",
     "也称数字复杂度，即每两个号码值间差值的个数（相同差值只计作一个），它在一定程度上反映了号码的"
     "离散性"},
    {"hkh", "合跨和", "合跨和", "和值尾数与跨度值相加之和"},
    {"hkc", "合跨差", "合跨差", "和值尾数与跨度值相减之差的绝对值"},
    {"hz", "和值", "和值", "开奖号码进行累加之后的和值"},
    {"hzw", "和值 - 尾数", "和值,尾号",
     "号码相加的和值的个位数（也是和值除以10的余数）。比如和值是18，则和值尾为8"},
    {"jhhz", "奇号 - 和值", "和值,奇号", "所有奇数号码相加之和，奇数号码包括1 3 5 7 9"},
    {"ohhz", "偶号 - 和值", "和值,偶号", "所有偶数号码相加之和，偶数号码包括0 2 4 6 8"},
    {"xhhz", "小号和值", "和值,小号", "所有小数号码相加之和，小数号码包括0～4"},
    {"dhhz", "大号 - 和值", "和值,大号", "所有大数号码相加之和，大数号码包括5～9"},
    {"swhz", "首尾和值", "和值,首尾", "第一位与最后一位号码相加之和"},
    {"zhhz", "质号 - 和值", "和值,质号", "别名素数,所有质数号码相加之和，质数号码包括1 2 3 5 7"},
    {"dh", "大号 - 个数", "个数,大号", "大数号码包括5～9"},
    {"jh", "奇号 - 个数", "个数,奇号", "奇数号码包括1 3 5 7 9"},
    {"pjz", "平均值", "平均值", "号码相加之和除以号码个数得出的平均数，平均数按照四舍五入取整"},
    {"zd", "最大号码", "最大", ""},
    {"zx", "最小号码", "最小", ""},
    {"zh", "质号 - 个数", "个数,质号", ""},
    {"jhjj", "跨度 - 分布", "跨度", "最大号码减去最小号码后的差值,示例：奖号789，跨度值为2(9-7=2)"},
    {"lh", "连号个数", "连号", "投注结果中后一个号码与前一个号码相差为 1 就是连号"},
    {"ch", "重号个数", "重号", "重复号码个数，如：112233 重号个数3"},
    {"c3ysh", "除3余数和", "余数和", "号码中的每个号码除以3所得的余数相加之和"},
    {"dd", "断点 - 个数", "断点", "单式号码中相邻两位3、1、0的变化次数，如：33001110301303 的断点数为 9"},
    {"ddjo", "断点 - 奇偶", "断点", "号码中相邻两位奇偶的变化次数，如：33001110301303 的奇偶断点数为 8"},
    {"hm.txt", "奖号", "号码", ""},
    {"dxbl", "大小比例", "大小,比例", ""},
    {"jobl", "奇偶比例", "奇偶,比例", ""},
    {"zhbl", "质合比例", "质合,比例", ""},
    {"hz.spj", "和值 - 升平降", "号码", ""},
    {"kd.spj", "跨度 - 升平降", "号码", ""},
    {"pjz.spj", "平均值 - 升平降", "号码", ""},
    {"hzw.spj", "和值尾数 - 升平降", "号码", ""},
    {"hmfb", "号码分布", "号码", ""},
    {"wh.fb", "五行分布", "五行", ""},
    {"wh.m.c", "木码 - 个数", "五行", ""},
    {"wh.h.c", "火码 - 个数", "五行", ""},
    {"wh.t.c", "土码 - 个数", "五行", ""},
    {"wh.j.c", "金码 - 个数", "五行", ""},
    {"wh.s.c", "水码 - 个数", "五行", ""},
};

constexpr char kSpjMemo[] = "本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降";
constexpr char kWhMemo[] =
    "五行 参照五行河图洛书：除5余数 0、5为土 1、6为水 2、7为火，3、8为木，4、9为金";

std::string Place(int p) { return fmt::format("第{}位", ChineseNumeral(p)); }

// The helps of the per-position families and of "n0" … "n9".
void AddNumberedHelps(std::map<std::string, Help>& helps) {
  for (int p = 1; p <= kPositions; ++p) {
    const std::string place = Place(p);
    helps[fmt::format("dw{}", p)] = MakeHelp(place, "", "定位");
    for (const char* kind : {"大小", "奇偶", "质合"}) {
      static const std::map<std::string, const char*> kSuffix = {
          {"大小", "dx"}, {"奇偶", "jo"}, {"质合", "zh"}};
      helps[fmt::format("dw{}.{}", p, kSuffix.at(kind))] =
          MakeHelp(fmt::format("{} - {}", place, kind), "", kind);
    }
    helps[fmt::format("dw{}.012", p)] = MakeHelp(place + " - 012路", "", "012路");
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
    helps[fmt::format("dw{}.wh", p)] =
        MakeHelp(fmt::format("第{}位 - 五行", p), p == 1 ? kWhMemo : "", "五行");
  }
  for (int n = 0; n <= 9; ++n) {
    helps[fmt::format("n{}", n)] =
        MakeHelp(fmt::format("{}的个数", n), fmt::format("号码中{}的个数", n), "号码个数");
  }
}

struct GroupRow {
  std::string name;
  int type;
  std::vector<std::string> keys;
};

// "dw1" … "dw7" with a prefix and suffix ("hm.txt" first, "dxbl" last, …).
std::vector<std::string> Positions(const char* suffix, std::vector<std::string> before = {},
                                   const std::vector<std::string>& after = {}) {
  for (int p = 1; p <= kPositions; ++p) before.push_back(fmt::format("dw{}{}", p, suffix));
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

std::vector<GroupRow> Template() {
  std::vector<GroupRow> g;
  auto one_per_position = [&g](int type, int positions) {
    for (int p = 1; p <= positions; ++p) g.push_back({Place(p), type, {fmt::format("dw{}", p)}});
  };
  std::vector<std::string> n;
  for (int d = 0; d <= 9; ++d) n.push_back(fmt::format("n{}", d));

  g.push_back({"定位", kLineGroup, Positions("")});
  g.push_back({"0~9个数", kLineGroup, n});
  g.push_back({"012路", kLineGroup, {"hm0lu", "hm1lu", "hm2lu"}});
  const std::vector<GroupRow> lines = {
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
  };
  g.insert(g.end(), lines.begin(), lines.end());
  one_per_position(kBarGroup, kPositions);
  for (int d = 0; d <= 9; ++d) g.push_back({fmt::format("{}的个数", d), kBarGroup, {n[d]}});
  const std::vector<GroupRow> bars = {
      {"AC值", kBarGroup, {"ac"}},          {"偶号和值", kBarGroup, {"ohhz"}},
      {"合跨和", kBarGroup, {"hkh"}},       {"合跨差", kBarGroup, {"hkc"}},
      {"和值", kBarGroup, {"hz"}},          {"和值尾数", kBarGroup, {"hzw"}},
      {"大号个数", kBarGroup, {"dh"}},      {"大号和值", kBarGroup, {"dhhz"}},
      {"奇号个数", kBarGroup, {"jh"}},      {"奇号和值", kBarGroup, {"jhhz"}},
      {"小号和值", kBarGroup, {"xhhz"}},    {"平均值", kBarGroup, {"pjz"}},
      {"最大号码", kBarGroup, {"zd"}},      {"最小号码", kBarGroup, {"zx"}},
      {"质号个数", kBarGroup, {"zh"}},      {"质号和值", kBarGroup, {"zhhz"}},
      {"跨度", kBarGroup, {"jhjj"}},        {"连号个数", kBarGroup, {"lh"}},
      {"重号个数", kBarGroup, {"ch"}},      {"除3余数和", kBarGroup, {"c3ysh"}},
      {"首尾和值", kBarGroup, {"swhz"}},    {"0路个数", kBarGroup, {"hm0lu"}},
      {"1路个数", kBarGroup, {"hm1lu"}},    {"2路个数", kBarGroup, {"hm2lu"}},
      {"断点个数", kBarGroup, {"dd"}},      {"奇偶断点", kBarGroup, {"ddjo"}},
      {"0 & 1的个数", kScatterGroup, {"n0", "n1"}},
  };
  g.insert(g.end(), bars.begin(), bars.end());
  g.push_back({"号码分布", kTableGroup, Positions("")});
  g.push_back({"大小走势", kTableGroup, Positions(".dx", {"hm.txt"}, {"dxbl"})});
  g.push_back({"奇偶走势", kTableGroup, Positions(".jo", {"hm.txt"}, {"jobl"})});
  g.push_back({"质合走势", kTableGroup, Positions(".zh", {"hm.txt"}, {"zhbl"})});
  g.push_back(
      {"012路", kTableGroup, Positions(".012", {"hm.txt"}, {"hm0lu", "hm1lu", "hm2lu"})});
  g.push_back({"升平降", kTableGroup,
               Positions(".spj", {"hm.txt"}, {"hz.spj", "kd.spj", "pjz.spj", "hzw.spj"})});
  g.push_back({"邻码分布", kTableGroup, {"hmfb", "lmfb", "lmfb.c", "lmfb.h"}});
  g.push_back({"孤码分布", kTableGroup, {"hmfb", "gmfb", "gmfb.c", "gmfb.h"}});
  g.push_back({"传码分布", kTableGroup, {"hmfb", "cmfb", "cmfb.c", "cmfb.h"}});
  g.push_back({"五行分布", kTableGroup,
               Positions(".wh", {"hm.txt", "wh.fb"},
                         {"wh.m.c", "wh.h.c", "wh.t.c", "wh.j.c", "wh.s.c"})});
  one_per_position(kOmitGroup, kPositions);
  one_per_position(kOmitLineGroup, kPositions);
  g.push_back({"定位", kOmitHistoryGroup, Positions("")});
  return g;
}

Help GroupHelp(int m) { return MakeHelp(fmt::format("{}码", ChineseNumeral(m)), "", "定位"); }

Group GroupItems(std::string name, const char* format, int prefix, int from) {
  Group group{std::move(name), {}, kOmitHistoryGroup};
  for (int m = from; m <= 9; ++m) {
    group.list.push_back(Item{fmt::format(fmt::runtime(format), prefix, m), GroupHelp(m), Json(), 0});
  }
  return group;
}

}  // namespace

void InitQxcChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  for (const HelpRow& h : kHelps) helps[h.key] = MakeHelp(h.name, h.memo, h.tag);
  AddNumberedHelps(helps);
  // Keys without a menu help ("lmfb" … "cmfb.h") keep the one given at registration.
  auto help_of = [&](const std::string& key) -> Help {
    if (auto it = helps.find(key); it != helps.end()) return it->second;
    auto it = u.item_help.find(key);
    return it != u.item_help.end() ? it->second : nullptr;
  };

  u.chart_set.clear();
  for (const GroupRow& row : Template()) {
    Group group{row.name, {}, row.type};
    for (const std::string& key : row.keys) group.list.push_back(Item{key, help_of(key), Json(), 0});
    u.chart_set.push_back(std::move(group));
  }
  for (int p = 1; p <= 6; ++p) u.chart_set.push_back(GroupItems(Place(p), "dw{}.{}m", p, 1));
  u.chart_set.push_back(GroupItems("前四", "q{}.{}m", 4, 4));
  u.chart_set.push_back(GroupItems("前五", "q{}.{}m", 5, 5));
  u.chart_set.push_back(GroupItems("前六", "q{}.{}m", 6, 6));
}

}  // namespace kelto::chart
