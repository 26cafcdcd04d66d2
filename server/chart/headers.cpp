/*
 * Provides the building blocks that game definitions share: column headers, whole column families,
 * help texts and the chart menu. The column functions pair a key with a row function and a header
 * made on the spot, then register them with the registry. The help functions fill a map by item
 * key, and SetMenu joins that map with the registry's own helps while turning groups of keys into
 * the chart set. Helps given at registration therefore have to be in place before SetMenu runs.
 */
#include "chart/headers.h"

#include <fmt/format.h>

#include <string>

#include "chart/columns/basic.h"
#include "chart/columns/cells.h"
#include "chart/columns/ratio.h"
#include "chart/columns/spj.h"
#include "features/numbers.h"

namespace kelto::chart {

// Covers positions 1 to 10; beyond them the numeral is empty and the title becomes "第位".
std::string PlaceTitle(int p) { return fmt::format("第{}位", ChineseNumeral(p)); }

Labels PlaceTitles(int n) {
  Labels out;
  for (int p = 1; p <= n; ++p) out.push_back(PlaceTitle(p));
  return out;
}

// The range check protects the array access, and the empty text keeps the result printable where a
// null pointer would not be.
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

// The columns share labels, marks and layout and differ in key, row function and title. They are
// registered without help, so a menu has to supply one.
void AddColumns(Utils& u, std::initializer_list<Column> columns, const Labels& labels,
                FtCellStat stat, float width, bool line, int shape) {
  for (const Column& c : columns) {
    const ChartItem h = MakeHeader(c.title, labels, stat, width, line, shape);
    u.AddChartFunc(c.key, c.fn, &h, nullptr);
  }
}

// Positions count from 1 in keys and titles but from 0 in the row functions: with suffix "spj", p
// = 1 registers "dw1.spj" with fn(0). A null help registers the columns without one.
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

void AddTailColumns(Utils& u, int from, int to, float width, int shape) {
  // The table is indexed with p - 1 and no check, so from and to must stay within 1 and 7.
  static constexpr void (*kTails[7])(Bytes, const Params&, FtRow&) = {
      CtDw1W, CtDw2W, CtDw3W, CtDw4W, CtDw5W, CtDw6W, CtDw7W};
  const Labels digits = DecimalTexts(0, 9);
  for (int p = from; p <= to; ++p) {
    const std::string title = PlaceTitle(p) + " - 尾数";
    const ChartItem h = MakeHeader(title.c_str(), digits, kTsYl, width, true, shape);
    u.AddChartFunc(fmt::format("dw{}w", p), kTails[p - 1], &h, nullptr);
  }
}

// helps is read at the same index as titles and needs at least as many entries. The first position
// alone carries the long memo; the others get an empty one.
void AddSpjColumns(Utils& u, const Labels& titles, const Labels& helps) {
  const Labels spj = LabelsOf(kRiseFlatFall);
  for (size_t i = 0; i < titles.size(); ++i) {
    const ChartItem h = MakeHeader(titles[i].c_str(), spj, kTsLh, 0.81f, true, 1);
    u.AddChartFunc(fmt::format("dw{}.spj", i + 1), CtDwFSpj(i), &h,
                   MakeHelp(helps[i] + " - 升平降", i == 0 ? kSpjMemo : "", "号码"));
  }
  AddColumns(u,
             {{"hz.spj", CtHzSpj, "和值"},
              {"pjz.spj", CtPjzSpj, "平均值"},
              {"hzw.spj", CtHzWeiSpj, "和值尾数"},
              {"kd.spj", CtKdSpj, "跨度"}},
             spj, kTsLh, 0.81f, true, 1);
}

void AddSummaryColumns(Utils& u, int numbers) {
  namespace f = features;
  // Functions and labels match by order alone: f::Mean fills "均值", f::Hkc fills "和跨差". Adding or
  // moving one means changing the other list in the same place.
  AddColumns(u,
             {{"hm.adv.t",
               CtTxtAdv({f::Mean, f::Max, f::Min, f::Sum, f::SumWei, f::WeiSum, f::Kd, f::Hkh,
                         f::Hkc}),
               "基础数据"}},
             {"均值", "最大", "最小", "和值", "和尾", "尾和", "跨度", "和跨和", "和跨差"}, kTsCh,
             1.8f, false, 2);
  AddColumns(u, {{"012lu", CtCh012LuP3, "012路"}}, DecimalTexts(0, 2), kTsCh, 0.6f, false, 2);
  AddColumns(u, {{"chbl", CtChBlP3(u, numbers), "出号比例"}}, {"奇偶", "大小", "质合"}, kTsCh,
             1.5f, false, 2);
  AddColumns(u, {{"lh.adv.t", CtTxtAdv({f::Lh, f::Lhz, f::Lhwz}), "连号"}},
             {"个数", "组数", "尾组"}, kTsCh, 1.5f, false, 2);
}

void AddRatioColumns(Utils& u, const RatioHeaders& headers) {
  u.AddChartFunc("dxbl", CtBigRatio(u), &headers.big, nullptr);
  u.AddChartFunc("jobl", CtOddRatio(u), &headers.odd, nullptr);
  u.AddChartFunc("zhbl", CtPrimeRatio(u), &headers.prime, nullptr);
}

// fmt::runtime is needed because the pattern is not known at compile time, so a malformed pattern
// throws when called instead of failing to build. ("dw{}w", 1, 5) gives "dw1w" to "dw5w"; from
// above to gives an empty list.
std::vector<std::string> FormatKeys(const char* format, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(fmt::format(fmt::runtime(format), n));
  return out;
}

std::vector<std::string> ConcatKeys(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `more` must be a different vector from `groups`, since insert may not read its range from the
// vector it is growing.
void AppendGroups(std::vector<MenuGroup>& groups, const std::vector<MenuGroup>& more) {
  groups.insert(groups.end(), more.begin(), more.end());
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
    // Reached at the last permitted place when more numbers remain than fit. For odd numbers up to
    // 35 with shown = 4, it prints 01 03 05 and then, at i = 3, " … 35". A list of exactly four is
    // printed in full.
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
// The cast keeps the value intact up to 255.
bool Prime(int n) { return features::IsPrime(static_cast<uint8_t>(n)); }

}  // namespace

// Entries already in the map under these keys are replaced, so a game that wants its own wording
// has to set it after this call.
void AddLottoHelps(std::map<std::string, Help>& helps, int max) {
  const std::string odd = NumberList(max, Odd, 4), even = NumberList(max, Even, 4);
  helps["ohhz"] =
      MakeHelp("偶号 - 和值", "所有偶数号码相加之和，偶数号码包括" + even, "和值,偶号");
  helps["jhhz"] =
      MakeHelp("奇号 - 和值", "所有奇数号码相加之和，奇数号码包括" + odd, "和值,奇号");
  // With shown equal to max the list can never be longer than allowed, so the primes appear
  // without the "…" shortening.
  helps["zhhz"] = MakeHelp("质号 - 和值",
                           "别名素数,所有质数号码相加之和，质数号码包括" +
                               NumberList(max, Prime, static_cast<size_t>(max)),
                           "和值,质号");
  helps["jh"] = MakeHelp("奇号 - 个数", "奇数号码包括" + odd, "个数,奇号");
  // The example in the text follows the game's size: max = 35 gives "35-01=34".
  helps["jhjj"] = MakeHelp(
      "跨度 - 分布",
      fmt::format("最大号码减去最小号码后的差值,示例：最小号码01、最大号码{:02}，跨度值为{}({:02}-01={})",
                  max, max - 1, max, max - 1),
      "跨度");
}

// Rows are applied in order, so a repeated key ends up with the help of its last row.
void AddMenuHelps(std::map<std::string, Help>& helps, std::span<const MenuHelp> rows) {
  for (const MenuHelp& h : rows) helps[h.key] = MakeHelp(h.name, h.memo, h.tag);
}

// A help from `helps` wins over the one in u.item_help, and a key found in neither gets a null
// help. The lookup happens during this call, so an entry added to u.item_help later does not reach
// the finished menu.
void SetMenu(Utils& u, const std::vector<MenuGroup>& groups, const std::map<std::string, Help>& helps) {
  auto help_of = [&](const std::string& key) -> Help {
    if (auto it = helps.find(key); it != helps.end()) return it->second;
    auto it = u.item_help.find(key);
    return it != u.item_help.end() ? it->second : nullptr;
  };
  // The old menu is dropped first, so calling again rebuilds the groups instead of doubling them.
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
