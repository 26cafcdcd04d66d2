// The chart menu of the 3-digit games: 107 fixed groups and the three position-group groups,
// with the help records of their items.
#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#include "chart/definitions.h"
#include "chart/help_rows.h"

namespace kelto::chart {
namespace {

// Indexed by size minus one; the tenth entry serves size 10, the upper limit of FamilySize.
const char* const kP3MenuNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// One menu group as written in the template. The type decides under which kind the keys have to be
// registered: the sum classes are hz_dx in a table group but hz.dx in a history group.
struct GroupRow {
  const char* name;
  int type;
  std::vector<const char*> keys;
};

// The list is built on the first call and shared by both games after that. A row's place in it is
// its menu number, which Init3DChartGroup compares with 55, 75 and 95 to choose help records, so
// when a row is inserted or removed further up, those numbers have to move too.
const std::vector<GroupRow>& P3Template() {
  static const std::vector<GroupRow> groups = [] {
    const std::vector<const char*> sums = {"hz",   "hzw",  "ohhz", "jhhz",
                                           "zhhz", "dhhz", "xhhz", "swhz"};
    std::vector<GroupRow> g;
    // The line groups and the bar groups cover the same 17 subjects, and the line pass adds one
    // more: 18 + 17 = 35 groups, numbers 1 … 35.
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
      // Only the line pass shows the two rank indicators, so the bar groups take numbers 19 … 35.
      if (type == kLineGroup) g.push_back({"排序", type, {"hmpx", "lrpx"}});
    }
    // Numbers 36 … 107: scatter groups to 41, tables to 71, omission groups to 88, omission lines
    // to 93, history groups to 107. Names repeat across types, as 012路 does, so a name alone does
    // not identify a group.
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
  // The shortest key that can match is a dot, a digit and m. Zu3.10m gives 10, while 3d.zx2m stops
  // at the z after its dot and gives 0.
  if (key.size() < 3 || key.back() != 'm') return 0;
  size_t dot = key.rfind('.');
  if (dot == std::string::npos) return 0;
  int n = 0;
  // The bound leaves out the closing m. With nothing between the dot and the m the loop does not
  // run, n stays 0 and the range check returns 0.
  for (size_t i = dot + 1; i + 1 < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    n = n * 10 + (key[i] - '0');
  }
  // The upper limit matches the ten numerals, so n - 1 is a valid index for the caller.
  return n >= 1 && n <= 10 ? n : 0;
}

}  // namespace

// Writes the whole menu of one game: the template rows in order, each key with a record from
// help_of, then three groups of position sets made in a loop. Keys are only written down here, not
// looked up in the registry, so a key renamed among the indicators, columns or omission items has
// to be renamed in the menu by hand.
void Init3DChartGroup(Utils& u) {
  std::map<std::string, Help> helps;
  AddMenuHelps(helps, HelpRows(HelpBook::k3D));
  // The second records of three keys, for the groups that show them.
  const Help smallest = MakeHelp("最小号码", "", "最小");
  const Help basic = MakeHelp("基本号码", "", "号码");
  const Help lu = MakeHelp("012路 - 分布", kLuMemo, "号码,012路");
  // The order of the tests matters: the exceptions tied to a menu number come before the map,
  // which holds one record per key, and the size rule fills in for family keys without a record.
  // What remains gets no help.
  auto help_of = [&](size_t group, const std::string& key) -> Help {
    const size_t g = group + 1;  // menu numbers from 1
    // zx is the smallest digit in the line, bar and table groups; in group 95, the straight
    // numbers, it goes on to the map's record.
    if (key == "zx" && g != 95) return smallest;
    if (key == "jbhm" && g == 75) return basic;
    if (key == "hm012lu" && g == 55) return lu;
    if (auto it = helps.find(key); it != helps.end()) return it->second;
    if (const int n = FamilySize(key))
      return MakeHelp(fmt::format("{}码", kP3MenuNumerals[n - 1]), "", "组选");
    return nullptr;
  };

  // A second run replaces the menu instead of appending to it.
  u.chart_set.clear();
  const std::vector<GroupRow>& rows = P3Template();
  for (size_t g = 0; g < rows.size(); ++g) {
    Group group{rows[g].name, {}, rows[g].type};
    for (const char* key : rows[g].keys)
      group.list.push_back(Item{key, help_of(g, key), Json(), 0});
    u.chart_set.push_back(std::move(group));
  }
  // Groups 108 … 110, one per position. p and m give the same keys that Init3DOmit registers, such
  // as dw2.3m under the name 三码. The records are made here with the tag 定位, where the size rule of
  // help_of would put 组选.
  for (int p = 1; p <= 3; ++p) {
    Group group{fmt::format("第{}位", kP3MenuNumerals[p - 1]), {}, kOmitHistoryGroup};
    for (int m = 1; m <= 9; ++m) {
      group.list.push_back(Item{fmt::format("dw{}.{}m", p, m),
                                MakeHelp(fmt::format("{}码", kP3MenuNumerals[m - 1]), "", "定位"),
                                Json(), 0});
    }
    u.chart_set.push_back(std::move(group));
  }
}

}  // namespace kelto::chart
