// The chart menu of the 3-digit games: 107 fixed groups and the three position-group groups,
// with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/definitions.h"

namespace kelto::chart {
namespace {

struct HelpRow {
  const char* key;
  const char* name;
  const char* tag;
  const char* memo;
};

constexpr char kLhlx[] =
    "顺序三连：即三个连号呈升序或降序排列(如：123、876),\n"
    "乱序三连：即三个连号中除顺序连号以外的号码(：312、768),\n"
    "组三两连：即是组三并且两连的号码(如：787、090、766),\n"
    "百十两连：即百位与十位相连的号码(如：128、459、095),\n"
    "十个两连：即十位与个位相连的号码(如：178、454、490),\n"
    "百个两连：即百位与个位相连的号码(如：152、475、091),\n"
    "不连：即三位数互不相连的号码(如：138、149、386),";
constexpr char kOtlx[] =
    "升组合：指前一位总比后一位小的号码。例如：123、159、379等。\n"
    "降组合：指前一位总比后一位大的号码。例如：321、762、981等。\n"
    "凸组合：指十位数字比百位数字和个位数字都大的号码。例如：254、584、010等。\n"
    "凹组合：指十位数字比百位数字和个位数字都小的号码。例如：428、847、212等。\n"
    "平组合：指三位数字都相等的号码（豹子）。例如：222、444、999等。\n"
    "偏组合：指具有ABB和BBA特征的组三号码。例如：227、997、556等。";
constexpr char kQdlx[] =
    "A区(000～249)之间的号码。\nB区(250～499)之间的号码。\nC区(500～749)之间的号码。\n"
    "D区(750～999)之间的号码。";
constexpr char kBig[] = "[大] 5 6 7 8 9 [小] 0 1 2 3 4";
constexpr char kOdd[] = "[奇] 1 3 5 7 9 [偶] 0 2 4 6 8";
constexpr char kPrime[] = "[质] 1 2 3 5 7 [合] 0 4 6 8 9";
constexpr char kOrderMemo[] = "小为最小数，中为中间数，大为最大数";
constexpr char kLu[] = "每一位奖号除3得到的余数分布，0、3、6、9属0路,1、4、7属1路，2、5、8属2路";

// One record per key; "zx", "jbhm" and "hm012lu" have a second one (ExtraHelp).
const HelpRow kHelps[] = {
    {"dw1", "百位", "定位", ""},
    {"dw2", "十位", "定位", ""},
    {"dw3", "个位", "定位", ""},
    {"hz", "和值", "和值", "开奖号码进行累加之后的和值"},
    {"hzw", "和值 - 尾数", "和值,尾号",
     "号码相加的和值的个位数（也是和值除以10的余数）。比如和值是18，则和值尾为8"},
    {"ohhz", "偶号 - 和值", "和值,偶号", "所有偶数号码相加之和，偶数号码包括0 2 4 6 8"},
    {"jhhz", "奇号 - 和值", "和值,奇号", "所有奇数号码相加之和，奇数号码包括1 3 5 7 9"},
    {"zhhz", "质号 - 和值", "和值,质号", "别名素数,所有质数号码相加之和，质数号码包括1 2 3 5 7"},
    {"dhhz", "大号 - 和值", "和值,大号", "所有大数号码相加之和，大数号码包括5～9"},
    {"xhhz", "小号和值", "和值,小号", "所有小数号码相加之和，小数号码包括0～4"},
    {"swhz", "首尾和值", "和值,首尾", "第一位与最后一位号码相加之和"},
    {"zd", "最大号码", "最大", ""},
    {"zx", "直选", "定位", ""},
    {"jhjj", "跨度 - 分布", "跨度", "最大号码减去最小号码后的差值,示例：奖号789，跨度值为2(9-7=2)"},
    {"ac", "AC值", "AC值",
     "也称数字复杂度，即每两个号码值间差值的个数（相同差值只计作一个），它在一定程度上反映了号码的"
     "离散性"},
    {"pjz", "平均值", "平均值", "号码相加之和除以号码个数得出的平均数，平均数按照四舍五入取整"},
    {"hkh", "合跨和", "合跨和", "和值尾数与跨度值相加之和"},
    {"hkc", "合跨差", "合跨差", "和值尾数与跨度值相减之差的绝对值"},
    {"ys3", "除3余数", "余数", "号码除以3后的余数。如486的余数值等于0"},
    {"c3ysh", "除3余数和", "余数和", "号码中的每个号码除以3所得的余数相加之和"},
    {"jh", "奇号 - 个数", "个数,奇号", "奇数号码包括1 3 5 7 9"},
    {"dh", "大号 - 个数", "个数,大号", "大数号码包括5～9"},
    {"zh", "质号 - 个数", "个数,质号", ""},
    {"lh", "连号个数", "连号", "投注结果中后一个号码与前一个号码相差为 1 就是连号"},
    {"ch", "重号个数", "重号", "重复号码个数，如：112233 重号个数3"},
    {"hm0lu", "0路 - 个数", "012路,个数", "号码除3余数0为0路"},
    {"hm1lu", "1路 - 个数", "012路,个数", "号码除3余数1为1路"},
    {"hm2lu", "2路 - 个数", "012路,个数", "号码除3余数2为2路"},
    {"wjh", "位积和", "位积和",
     "三个号码中每个号码乘以它所在的位置数，然后把三个积相加就得到了位积和。例如：321的位积和是3*1+"
     "2*2+1*3=8"},
    {"hmpx", "号码排序", "排序", "奖号在所有号码从小到大排序后列表位置序号"},
    {"lrpx", "冷热排序", "排序", "奖号在利用遗漏对所有号码排序后列表的位置序号"},
    {"hmfb", "号码分布", "号码", ""},
    {"dw1.sx", "百位顺序", "定位", kOrderMemo},
    {"dw2.sx", "十位 - 顺序", "定位", kOrderMemo},
    {"dw3.sx", "个位顺序", "定位", kOrderMemo},
    {"zjh", "中间号码", "中间", ""},
    {"3d.bjs", "百加十", "定位，尾号", ""},
    {"3d.bjsw", "百十和尾", "定位，尾号", ""},
    {"3d.bjg", "百加个", "定位，尾号", ""},
    {"3d.bjgw", "百个和尾", "定位，尾号", ""},
    {"3d.sjg", "十加个", "定位，尾号", ""},
    {"3d.sjgw", "十个和尾", "定位，尾号", ""},
    {"3d.bsc", "百十差", "定位", ""},
    {"3d.bjsc", "百减十", "", ""},
    {"3d.bgc", "百个差", "定位", ""},
    {"3d.bjgc", "百减个", "", ""},
    {"3d.sgc", "十个差", "定位", ""},
    {"3d.sjgc", "十减个", "", ""},
    {"dxxt", "大小形态", "大小,形态", kBig},
    {"dxbl", "大小比例", "大小,比例", ""},
    {"dw1_dx", "百位大小号", "定位,大小", ""},
    {"dw2_dx", "十位 - 大小号", "定位,大小", ""},
    {"dw3_dx", "个位 - 大小号", "定位,大小", ""},
    {"joxt", "奇偶形态", "奇偶,形态", kOdd},
    {"jobl", "奇偶比例", "奇偶,比例", ""},
    {"dw1_jo", "百位 - 奇偶号", "定位,奇偶", ""},
    {"dw2_jo", "十位 - 奇偶号", "定位,奇偶", ""},
    {"dw3_jo", "个位 - 奇偶号", "定位,奇偶", ""},
    {"zhxt", "质合形态", "质合,形态", kPrime},
    {"zhbl", "质合比例", "质合,比例", ""},
    {"dw1_zh", "百位 - 质合", "质号", ""},
    {"dw2_zh", "十位 - 质合", "质号", ""},
    {"dw3_zh", "个位 - 质合", "质号", ""},
    {"hz_dx", "和值大小", "和值，大小", ""},
    {"hzjo", "和值 - 奇偶", "和值，奇偶", kOdd},
    {"hzzh", "和值 - 质合", "和值，质合", kPrime},
    {"hzys3", "和值 - 除3余数", "和值,余数", ""},
    {"hzys4", "和值 - 除4余数", "和值,余数", ""},
    {"hzys5", "和值 - 除5余数", "和值,余数", ""},
    {"hzwdx", "和值尾 - 大小", "和值，大小", kBig},
    {"hzwjo", "和值尾 - 奇偶", "和值，奇偶", kOdd},
    {"hzwzh", "和值尾 - 质合", "和值，质合", kPrime},
    {"hzw012lu", "和值尾 - 012路", "012路,和值尾", ""},
    {"hm012lu", "012路", "号码,012路", kLu},
    {"dw1012lu", "百位 - 012路", "定位,012路,百位", ""},
    {"dw2012lu", "十位 - 012路", "定位,012路,十位", ""},
    {"dw3012lu", "个位 - 012路", "定位,012路,个位", ""},
    {"dw12kd", "百十跨度", "跨度", "百位与十位之差"},
    {"dw13kd", "百个跨度", "跨度", "百位与个位之差"},
    {"dw23kd", "十个跨度", "跨度", "十位与个位之差"},
    {"3d.zx2m", "二码", "组选", ""},
    {"hm.txt", "奖号", "号码", ""},
    {"dw1.spj", "百位 - 升平降", "号码",
     "本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降"},
    {"dw2.spj", "十位 - 升平降", "号码", ""},
    {"dw3.spj", "个位 - 升平降", "号码", ""},
    {"hz.spj", "和值 - 升平降", "号码", ""},
    {"kd.spj", "跨度 - 升平降", "号码", ""},
    {"pjz.spj", "平均值 - 升平降", "号码", ""},
    {"hzw.spj", "和值尾数 - 升平降", "号码", ""},
    {"lmfb", "邻码", "邻码",
     "与上期开奖号码相邻的号(如：该号码已经是传号则不能看做是邻号,0的邻码是1和9,3的邻码是2和4)"},
    {"lmfb.c", "邻码 - 个数", "邻码", ""},
    {"lmfb.h", "邻码 - 命中", "邻码", ""},
    {"gmfb", "孤码", "孤码", "去除传码与邻码后剩余的号码"},
    {"gmfb.c", "孤码 - 个数", "孤码", ""},
    {"gmfb.h", "孤码 - 命中", "孤码", ""},
    {"cmfb", "传码", "传码,重码", "也叫重码，是与上期开奖号码相同的号码"},
    {"cmfb.c", "传码 - 个数", "传码", ""},
    {"cmfb.h", "传码 - 命中", "传码", ""},
    {"dw1.zf", "百位 - 振幅", "振幅",
     "指本期值与上期值之差的绝对值，如本期个位是3，上期是6，个位振幅为|3-6|=3"},
    {"dw2.zf", "十位 - 振幅", "振幅", ""},
    {"dw3.zf", "个位 - 振幅", "振幅", ""},
    {"hz.zf", "和值 - 振幅", "和值", ""},
    {"kd.zf", "跨度 - 振幅", "跨度,振幅", ""},
    {"zd.zf", "最大号码 - 振幅", "最大", ""},
    {"zx.zf", "最小号码 - 振幅", "最大", ""},
    {"hzw.zf", "和值 - 尾数 - 振幅", "和值,尾号,振幅", ""},
    {"pjz.zf", "平均值 - 振幅", "平均值,振幅", ""},
    {"hkh.zf", "合跨和 - 振幅", "合跨和,振幅", ""},
    {"hkc.zf", "合跨差 - 振幅", "合跨差,振幅", ""},
    {"jblx", "基本类型", "类型",
     "ABB型号码(如155,711),BAB型号码(919,363),BBA型号码(881,553),AAA型号码(666,333),ABC型号码(168,"
     "289)。"},
    {"lhlx", "连号类型", "类型", kLhlx},
    {"otlx", "升降组合", "类型", kOtlx},
    {"qdlx", "区段类型", "类型", kQdlx},
    {"chlx", "重号类型", "类型", "组6(重号数为0),组3(重号数为1),豹子(重号数为2)。"},
    {"wh.fb", "五行分布", "五行", ""},
    {"dw1.wh", "第1位 - 五行", "五行",
     "五行 参照五行河图洛书：除5余数 0、5为土 1、6为水 2、7为火，3、8为木，4、9为金"},
    {"dw2.wh", "第2位 - 五行", "五行", ""},
    {"dw3.wh", "第3位 - 五行", "五行", ""},
    {"wh.m.c", "木码 - 个数", "五行", ""},
    {"wh.h.c", "火码 - 个数", "五行", ""},
    {"wh.t.c", "土码 - 个数", "五行", ""},
    {"wh.j.c", "金码 - 个数", "五行", ""},
    {"wh.s.c", "水码 - 个数", "五行", ""},
    {"hz.t", "和值", "和值", ""},
    {"kd.t", "跨度", "跨度", ""},
    {"chbl", "出号比例", "比例", ""},
    {"012lu", "012路 - 个数", "号码,012路", ""},
    {"jbhm", "不定位", "号码", ""},
    {"p3.zdh", "最大号", "号码", ""},
    {"p3.zxh", "最小号", "号码", ""},
    {"c3t", "猜三同", "组选", ""},
    {"bz", "三同号", "组选", ""},
    {"tlj.c", "拖拉机", "拖拉机", ""},
    {"tlj", "拖拉机号码", "拖拉机", ""},
    {"hz.dx", "和值大小", "和值", "开奖号码和在19~27之间即为大，在0~8之间即为小"},
    {"cjo", "奇偶", "奇偶", ""},
    {"zu", "组选", "组选", ""},
    {"zu3", "组三", "组选", ""},
    {"zu6.3m", "组六", "组选", ""},
};

const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

struct GroupRow {
  const char* name;
  int type;
  std::vector<const char*> keys;
};

const std::vector<GroupRow>& Template() {
  static const std::vector<GroupRow> groups = [] {
    const std::vector<const char*> sums = {"hz",   "hzw",  "ohhz", "jhhz",
                                           "zhhz", "dhhz", "xhhz", "swhz"};
    std::vector<GroupRow> g;
    for (int type : {kLineGroup, kBarGroup}) {
      g.push_back({"定位", type, {"dw1", "dw2", "dw3"}});
      g.push_back({"和值", type, sums});
      g.push_back({"最大号码", type, {"zd"}});
      g.push_back({"最小号码", type, {"zx"}});
      g.push_back({"跨度", type, {"jhjj"}});
      g.push_back({"AC值", type, {"ac"}});
      g.push_back({"平均值", type, {"pjz"}});
      g.push_back({"合跨和", type, {"hkh"}});
      g.push_back({"合跨差", type, {"hkc"}});
      g.push_back({"除3余数", type, {"ys3", "c3ysh"}});
      g.push_back({"奇号个数", type, {"jh"}});
      g.push_back({"大号个数", type, {"dh"}});
      g.push_back({"质号个数", type, {"zh"}});
      g.push_back({"连号个数", type, {"lh"}});
      g.push_back({"重号个数", type, {"ch"}});
      g.push_back(
          {type == kLineGroup ? "012路" : "012路 • 个数", type, {"hm0lu", "hm1lu", "hm2lu"}});
      g.push_back({"位积和", type, {"wjh"}});
      if (type == kLineGroup) g.push_back({"排序", type, {"hmpx", "lrpx"}});
    }
    const std::vector<GroupRow> rest = {
        {"百位&十位", kScatterGroup, {"dw1", "dw2"}},
        {"百位&个位", kScatterGroup, {"dw1", "dw3"}},
        {"十位&个位", kScatterGroup, {"dw2", "dw3"}},
        {"和值&首尾和", kScatterGroup, {"hz", "swhz"}},
        {"偶号&奇号和", kScatterGroup, {"jhhz", "ohhz"}},
        {"大号&小号和", kScatterGroup, {"xhhz", "dhhz"}},
        {"基本走势", kTableGroup, {"hmfb", "dw1", "dw2", "dw3"}},
        {"顺序走势", kTableGroup, {"hmfb", "dw1.sx", "dw2.sx", "dw3.sx", "zx", "zjh", "zd"}},
        {"位和走势", kTableGroup, {"3d.bjs", "3d.bjsw", "3d.bjg", "3d.bjgw", "3d.sjg", "3d.sjgw"}},
        {"位差走势", kTableGroup, {"3d.bsc", "3d.bjsc", "3d.bgc", "3d.bjgc", "3d.sgc", "3d.sjgc"}},
        {"大小形态", kTableGroup, {"hmfb", "dxxt", "dxbl"}},
        {"大小号码", kTableGroup, {"dw1_dx", "dw2_dx", "dw3_dx", "dxbl"}},
        {"奇偶形态", kTableGroup, {"hmfb", "joxt", "jobl"}},
        {"奇偶号码", kTableGroup, {"hmfb", "dw1_jo", "dw2_jo", "dw3_jo", "jobl"}},
        {"质合形态", kTableGroup, {"hmfb", "zhxt", "zhbl"}},
        {"质合号码", kTableGroup, {"dw1_zh", "dw2_zh", "dw3_zh", "zhbl"}},
        {"和值走势", kTableGroup, {"hz", "hzw"}},
        {"和值分类", kTableGroup, {"hz_dx", "hzjo", "hzzh", "hzys3", "hzys4", "hzys5"}},
        {"和值尾数", kTableGroup, {"hzw", "hzwdx", "hzwjo", "hzwzh", "hzw012lu"}},
        {"012路",
         kTableGroup,
         {"hm012lu", "dw1012lu", "dw2012lu", "dw3012lu", "hm0lu", "hm1lu", "hm2lu"}},
        {"跨度", kTableGroup, {"jhjj", "zd", "zx", "dw12kd", "dw13kd", "dw23kd"}},
        {"组选二码", kTableGroup, {"3d.zx2m"}},
        {"升平降",
         kTableGroup,
         {"hm.txt", "dw1.spj", "dw2.spj", "dw3.spj", "hz.spj", "kd.spj", "pjz.spj", "hzw.spj"}},
        {"邻孤传",
         kTableGroup,
         {"hm.txt", "lmfb", "lmfb.c", "lmfb.h", "gmfb", "gmfb.c", "gmfb.h", "cmfb", "cmfb.c",
          "cmfb.h"}},
        {"定位振幅", kTableGroup, {"dw1", "dw1.zf", "dw2", "dw2.zf", "dw3", "dw3.zf"}},
        {"和值振幅", kTableGroup, {"hmfb", "hz", "hz.zf"}},
        {"跨度振幅", kTableGroup, {"hmfb", "jhjj", "kd.zf"}},
        {"最大号码振幅", kTableGroup, {"hmfb", "zd", "zd.zf"}},
        {"最小号码振幅", kTableGroup, {"hmfb", "zx", "zx.zf"}},
        {"和尾值振幅", kTableGroup, {"hmfb", "hzw", "hzw.zf"}},
        {"平均值振幅", kTableGroup, {"hmfb", "pjz", "pjz.zf"}},
        {"合跨和振幅", kTableGroup, {"hmfb", "hkh", "hkh.zf"}},
        {"合跨差振幅", kTableGroup, {"hmfb", "hkc", "hkc.zf"}},
        {"号码类型", kTableGroup, {"hmfb", "jblx", "lhlx", "otlx", "qdlx", "chlx"}},
        {"五行分布",
         kTableGroup,
         {"hm.txt", "wh.fb", "dw1.wh", "dw2.wh", "dw3.wh", "wh.m.c", "wh.h.c", "wh.t.c", "wh.j.c",
          "wh.s.c"}},
        {"综合数据",
         kTableGroup,
         {"hm.txt", "hz.t", "kd.t", "chbl", "012lu", "hmfb", "hzw", "jhjj"}},
        {"百位", kOmitGroup, {"dw1"}},
        {"十位", kOmitGroup, {"dw2"}},
        {"个位", kOmitGroup, {"dw3"}},
        {"组选 • 单码", kOmitGroup, {"jbhm"}},
        {"组选 • 二码", kOmitGroup, {"3d.zx2m"}},
        {"和值", kOmitGroup, {"hz"}},
        {"跨度", kOmitGroup, {"jhjj"}},
        {"最大号", kOmitGroup, {"p3.zdh"}},
        {"最小号", kOmitGroup, {"p3.zxh"}},
        {"和尾数", kOmitGroup, {"hzw"}},
        {"平均值", kOmitGroup, {"pjz"}},
        {"奇偶形态", kOmitGroup, {"joxt"}},
        {"大小形态", kOmitGroup, {"dxxt"}},
        {"质合形态", kOmitGroup, {"zhxt"}},
        {"奇偶比", kOmitGroup, {"jobl"}},
        {"大小比", kOmitGroup, {"dxbl"}},
        {"质合比", kOmitGroup, {"zhbl"}},
        {"百位", kOmitLineGroup, {"dw1"}},
        {"十位", kOmitLineGroup, {"dw2"}},
        {"个位", kOmitLineGroup, {"dw3"}},
        {"和值", kOmitLineGroup, {"hz"}},
        {"组选 • 二码", kOmitLineGroup, {"3d.zx2m"}},
        {"定位", kOmitHistoryGroup, {"dw1", "dw2", "dw3", "jbhm"}},
        {"直选",
         kOmitHistoryGroup,
         {"zx", "3d.zx2m", "zx.3m", "zx.4m", "zx.5m", "zx.6m", "zx.7m", "zx.8m", "zx.9m"}},
        {"组选",
         kOmitHistoryGroup,
         {"zu", "zu.2m", "zu.3m", "zu.4m", "zu.5m", "zu.6m", "zu.7m", "zu.8m", "zu.9m"}},
        {"组六",
         kOmitHistoryGroup,
         {"zu6.3m", "zu6.4m", "zu6.5m", "zu6.6m", "zu6.7m", "zu6.8m", "zu6.9m"}},
        {"组三",
         kOmitHistoryGroup,
         {"zu3", "Zu3.1m", "Zu3.2m", "Zu3.3m", "Zu3.4m", "Zu3.5m", "Zu3.6m", "Zu3.7m", "Zu3.8m",
          "Zu3.9m", "Zu3.10m"}},
        {"猜三同", kOmitHistoryGroup, {"c3t", "bz"}},
        {"拖拉机", kOmitHistoryGroup, {"tlj.c", "tlj"}},
        {"和值", kOmitHistoryGroup, {"hz.dx", "hz", "hzw"}},
        {"平均值", kOmitHistoryGroup, {"pjz"}},
        {"012路", kOmitHistoryGroup, {"hm012lu"}},
        {"跨度", kOmitHistoryGroup, {"jhjj"}},
        {"大小", kOmitHistoryGroup, {"p3.zdh", "p3.zxh", "dxbl", "dxxt"}},
        {"奇偶", kOmitHistoryGroup, {"cjo", "joxt", "jobl"}},
        {"质合", kOmitHistoryGroup, {"zhxt", "zhbl"}},
    };
    g.insert(g.end(), rest.begin(), rest.end());
    return g;
  }();
  return groups;
}

// The size N of a key "….Nm" of the group families, or 0.
int FamilySize(const std::string& key) {
  if (key.size() < 3 || key.back() != 'm') return 0;
  size_t dot = key.rfind('.');
  if (dot == std::string::npos) return 0;
  int n = 0;
  for (size_t i = dot + 1; i + 1 < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    n = n * 10 + (key[i] - '0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

}  // namespace

void Init3DChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  for (const HelpRow& h : kHelps) helps[h.key] = MakeHelp(h.name, h.memo, h.tag);
  // The second records of three keys, for the groups that show them.
  const Help smallest = MakeHelp("最小号码", "", "最小");
  const Help basic = MakeHelp("基本号码", "", "号码");
  const Help lu = MakeHelp("012路 - 分布", kLu, "号码,012路");
  auto help_of = [&](size_t group, const std::string& key) -> Help {
    const size_t g = group + 1;  // menu numbers from 1
    if (key == "zx" && g != 95) return smallest;
    if (key == "jbhm" && g == 75) return basic;
    if (key == "hm012lu" && g == 55) return lu;
    if (auto it = helps.find(key); it != helps.end()) return it->second;
    if (const int n = FamilySize(key))
      return MakeHelp(fmt::format("{}码", kNumerals[n - 1]), "", "组选");
    return nullptr;
  };

  u.chart_set.clear();
  const std::vector<GroupRow>& rows = Template();
  for (size_t g = 0; g < rows.size(); ++g) {
    Group group{rows[g].name, {}, rows[g].type};
    for (const char* key : rows[g].keys)
      group.list.push_back(Item{key, help_of(g, key), Json(), 0});
    u.chart_set.push_back(std::move(group));
  }
  for (int p = 1; p <= 3; ++p) {
    Group group{fmt::format("第{}位", kNumerals[p - 1]), {}, kOmitHistoryGroup};
    for (int m = 1; m <= 9; ++m) {
      group.list.push_back(Item{fmt::format("dw{}.{}m", p, m),
                                MakeHelp(fmt::format("{}码", kNumerals[m - 1]), "", "定位"), Json(),
                                0});
    }
    u.chart_set.push_back(std::move(group));
  }
}

}  // namespace kelto::chart
