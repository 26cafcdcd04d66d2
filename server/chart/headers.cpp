#include "chart/headers.h"

#include <fmt/format.h>

#include <string>

#include "chart/cells.h"
#include "features/numbers.h"

namespace kelto::chart {

std::string PlaceTitle(int p) { return fmt::format("第{}位", ChineseNumeral(p)); }

const char* ChineseNumeral(int n) {
  static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五",
                                              "六", "七", "八", "九", "十"};
  return n >= 1 && n <= 10 ? kNumerals[n - 1] : "";
}

ChartItem MakeHeader(const char* title, Labels labels, FtCellStat stat, float width, bool line,
                     int shape) {
  ChartItem h;
  h.title = title;
  h.sub_title = std::move(labels);
  h.stat = stat;
  h.width = width;
  h.line = line;
  h.shape = shape;
  return h;
}

void AddColumns(Utils& u, std::initializer_list<Column> columns, const Labels& labels,
                FtCellStat stat, float width, bool line, int shape) {
  for (const Column& c : columns) {
    const ChartItem h = MakeHeader(c.title, labels, stat, width, line, shape);
    u.AddChartFunc(c.key, c.fn, &h, nullptr);
  }
}

void AddPositionColumns(Utils& u, int positions, const char* suffix, RowFunc (*fn)(size_t),
                        const Labels& labels, FtCellStat stat, float width, bool line, int shape,
                        const char* help) {
  for (int p = 1; p <= positions; ++p) {
    const std::string place = PlaceTitle(p);
    const ChartItem h = MakeHeader(place.c_str(), labels, stat, width, line, shape);
    u.AddChartFunc(fmt::format("dw{}.{}", p, suffix), fn(static_cast<size_t>(p - 1)), &h,
                   help ? MakeHelp(fmt::format("{} - {}", place, help), "", help) : nullptr);
  }
}

std::vector<std::string> FormatKeys(const char* format, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(fmt::format(fmt::runtime(format), n));
  return out;
}

std::vector<std::string> ConcatKeys(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

namespace {

// The numbers 1 … max that pass, as two-digit texts; past `shown` of them the list ends in
// "… " and the last one.
std::string NumberList(int max, bool (*take)(int), size_t shown) {
  std::vector<int> numbers;
  for (int n = 1; n <= max; ++n) {
    if (take(n)) numbers.push_back(n);
  }
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers.size() > shown && i == shown - 1) {
      out += fmt::format(" … {:02}", numbers.back());
      break;
    }
    if (!out.empty()) out += ' ';
    out += fmt::format("{:02}", numbers[i]);
  }
  return out;
}

bool Odd(int n) { return n % 2 == 1; }
bool Even(int n) { return n % 2 == 0; }
bool Prime(int n) { return features::IsPrime(static_cast<uint8_t>(n)); }

}  // namespace

void AddLottoHelps(std::map<std::string, Help>& helps, int max) {
  const std::string odd = NumberList(max, Odd, 4), even = NumberList(max, Even, 4);
  helps["ohhz"] =
      MakeHelp("偶号 - 和值", "所有偶数号码相加之和，偶数号码包括" + even, "和值,偶号");
  helps["jhhz"] =
      MakeHelp("奇号 - 和值", "所有奇数号码相加之和，奇数号码包括" + odd, "和值,奇号");
  helps["zhhz"] = MakeHelp("质号 - 和值",
                           "别名素数,所有质数号码相加之和，质数号码包括" +
                               NumberList(max, Prime, static_cast<size_t>(max)),
                           "和值,质号");
  helps["jh"] = MakeHelp("奇号 - 个数", "奇数号码包括" + odd, "个数,奇号");
  helps["jhjj"] = MakeHelp(
      "跨度 - 分布",
      fmt::format("最大号码减去最小号码后的差值,示例：最小号码01、最大号码{:02}，跨度值为{}({:02}-01={})",
                  max, max - 1, max, max - 1),
      "跨度");
}

std::span<const MenuHelp> NumberGameHelps() {
  static const MenuHelp kHelps[] = {
      {"jhjj", "跨度 - 分布", "最大号码减去最小号码后的差值,示例：奖号789，跨度值为2(9-7=2)",
       "跨度"},
      {"pjz", "平均值", "号码相加之和除以号码个数得出的平均数，小数部分舍去", "平均值"},
      {"hkh", "合跨和", "和值尾数与跨度值相加之和", "合跨和"},
      {"hkc", "合跨差", "和值尾数与跨度值相减之差的绝对值", "合跨差"},
      {"hz", "和值", "开奖号码进行累加之后的和值", "和值"},
      {"ws.hz", "尾数 - 和值", "每位号码个位数（也是和值除以10的余数）和值。", "和值,尾号"},
      {"hzw", "和值 - 尾数",
       "号码相加的和值的个位数（也是和值除以10的余数）。比如和值是18，则和值尾为8", "和值,尾号"},
      {"c3ysh", "除3余数和", "号码中的每个号码除以3所得的余数相加之和", "余数和"},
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
      {"jobl", "奇偶比例", "", "奇偶,比例"},
      {"hz.spj", "和值 - 升平降", "", "号码"},
      {"kd.spj", "跨度 - 升平降", "", "号码"},
      {"pjz.spj", "平均值 - 升平降", "", "号码"},
      {"hzw.spj", "和值尾数 - 升平降", "", "号码"},
  };
  return kHelps;
}

void AddMenuHelps(std::map<std::string, Help>& helps, std::span<const MenuHelp> rows) {
  for (const MenuHelp& h : rows) helps[h.key] = MakeHelp(h.name, h.memo, h.tag);
}

void SetMenu(Utils& u, const std::vector<MenuGroup>& groups, const std::map<std::string, Help>& helps) {
  auto help_of = [&](const std::string& key) -> Help {
    if (auto it = helps.find(key); it != helps.end()) return it->second;
    auto it = u.item_help.find(key);
    return it != u.item_help.end() ? it->second : nullptr;
  };
  u.chart_set.clear();
  for (const MenuGroup& row : groups) {
    Group group{row.name, {}, row.type};
    for (const std::string& key : row.keys) group.list.push_back(Item{key, help_of(key), Json(), 0});
    u.chart_set.push_back(std::move(group));
  }
}

void AddOmitItems(Utils& u, std::span<const OmitItem> items) {
  for (const OmitItem& e : items) u.AddOmitFunc(e.key, e.hit, &e.header);
}

}  // namespace kelto::chart
