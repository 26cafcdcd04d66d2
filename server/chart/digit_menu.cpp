#include "chart/digit_menu.h"

#include <fmt/format.h>

#include <utility>

#include "chart/headers.h"

namespace kelto::chart {

namespace {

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
    {"dd", "断点 - 个数", "断点",
     "单式号码中相邻两位3、1、0的变化次数，如：33001110301303 的断点数为 9"},
    {"ddjo", "断点 - 奇偶", "断点",
     "号码中相邻两位奇偶的变化次数，如：33001110301303 的奇偶断点数为 8"},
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

constexpr char kWhMemo[] =
    "五行 参照五行河图洛书：除5余数 0、5为土 1、6为水 2、7为火，3、8为木，4、9为金";

}  // namespace

std::map<std::string, Help> PositionalHelps(int positions) {
  std::map<std::string, Help> helps;
  for (const HelpRow& h : kHelps) helps[h.key] = MakeHelp(h.name, h.memo, h.tag);
  static const std::pair<const char*, const char*> kKinds[] = {
      {"dx", "大小"}, {"jo", "奇偶"}, {"zh", "质合"}, {"012", "012路"}};
  for (int p = 1; p <= positions; ++p) {
    const std::string place = PlaceTitle(p);
    helps[fmt::format("dw{}", p)] = MakeHelp(place, "", "定位");
    for (const auto& [suffix, kind] : kKinds) {
      helps[fmt::format("dw{}.{}", p, suffix)] =
          MakeHelp(fmt::format("{} - {}", place, kind), "", kind);
    }
    helps[fmt::format("dw{}.spj", p)] =
        MakeHelp(place + " - 升平降", p == 1 ? kSpjMemo : "", "号码");
    helps[fmt::format("dw{}.wh", p)] =
        MakeHelp(fmt::format("第{}位 - 五行", p), p == 1 ? kWhMemo : "", "五行");
  }
  for (int n = 0; n <= 9; ++n) {
    helps[fmt::format("n{}", n)] =
        MakeHelp(fmt::format("{}的个数", n), fmt::format("号码中{}的个数", n), "号码个数");
  }
  return helps;
}

std::vector<std::string> PositionKeys(int positions, const char* suffix,
                                      std::vector<std::string> before,
                                      const std::vector<std::string>& after) {
  for (int p = 1; p <= positions; ++p) before.push_back(fmt::format("dw{}{}", p, suffix));
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

Group GroupItems(std::string name, const char* format, int prefix, int from) {
  Group group{std::move(name), {}, kOmitHistoryGroup};
  for (int m = from; m <= 9; ++m) {
    group.list.push_back(Item{fmt::format(fmt::runtime(format), prefix, m),
                              MakeHelp(fmt::format("{}码", ChineseNumeral(m)), "", "定位"), Json(),
                              0});
  }
  return group;
}

}  // namespace kelto::chart
