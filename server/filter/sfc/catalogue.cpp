/*
 * Holds the 14-match pool's basic conditions as a table and registers them row by row. Rows()
 * pairs each id with its default condition, its games and a factory made by Make; Descriptor turns
 * the row into the JSON help text, and RegisterCatalogue files both for the row's games. The odds
 * and reference conditions are added afterwards by their own registrars. Many rows also serve game
 * 17, so a change to one reaches both pools.
 */
#include "filter/sfc/catalogue.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "codec/sfc/sfc.h"
#include "features/sfc/metrics.h"
#include "filter/catalogue.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "filter/modules/dw.h"
#include "filter/modules/zx.h"
#include "filter/modules/zx_group.h"
#include "filter/sfc/extend.h"
#include "filter/sfc/odds_catalogue.h"
#include "filter/sfc/reference_catalogue.h"
#include "filter/sfc/source.h"
#include "lib/json.h"

namespace kelto::filter::sfc {

using features::sfc::Dd, features::sfc::DdDx, features::sfc::DdJo, features::sfc::FJgMax,
    features::sfc::FJgMin, features::sfc::Lf, features::sfc::LfMax, features::sfc::LfMin,
    features::sfc::Lh, features::sfc::Lhjh, features::sfc::Ljjh, features::sfc::Lp,
    features::sfc::LpMax, features::sfc::LpMin, features::sfc::Lpf, features::sfc::Ls,
    features::sfc::LsMax, features::sfc::LsMin, features::sfc::Lsf, features::sfc::Lsp,
    features::sfc::N0, features::sfc::N1, features::sfc::N10Diff, features::sfc::N3,
    features::sfc::N30Diff, features::sfc::N31Diff, features::sfc::PJgMax, features::sfc::PJgMin,
    features::sfc::SJgMax, features::sfc::SJgMin, features::sfc::StdDev, features::sfc::Sum,
    features::sfc::SumAway, features::sfc::SumHome, features::sfc::SumWei, features::sfc::Wjh;

namespace {

constexpr codes::GameId kSfc = 18;
constexpr codes::GameId kRx9 = 17;
constexpr codes::GameId kJqc = 7;
// Sizes the labels, s.dw, the wheel reduction and the vertical conditions. The bounds in Rows(),
// such as 42 or 315, are written out and do not follow it.
constexpr size_t kMatches = 14;

// One registration. The texts name and c are pasted into the descriptor unescaped, so name must
// hold no quote or backslash and c must be a complete JSON value.
struct Row {
  const char* id;
  int64_t weight;
  const char* name;
  int w;
  std::string c;  // the default condition; empty for none
  std::vector<codes::GameId> games;
  ModuleNew make;
  // Stands last so that ordinary rows can leave it out; hmkz and znbc set it.
  bool group = false;
};

// {"r": {"x": x, "n": n}}.
std::string R(int n, int x) { return fmt::format(R"({{"r":{{"x":{},"n":{}}}}})", x, n); }

// {"t": ["1", …, "14"]}.
std::string Matches() {
  Json t = Json::array();
  for (size_t i = 1; i <= kMatches; ++i) t.push_back(std::to_string(i));
  return Json{{"t", std::move(t)}}.dump();
}

// Default condition of s.dw: "c" holds the outcomes chosen for each match and "t" the labels 第1场
// to 第14场. The two lists are built in one loop because entry i of one belongs to entry i of the
// other.
std::string Dw() {
  Json c = Json::array();
  Json t = Json::array();
  for (size_t i = 1; i <= kMatches; ++i) {
    // Adds one element, the array [3,1,0], not three numbers.
    c.push_back({3, 1, 0});
    t.push_back(fmt::format("第{}场", i));
  }
  Json d = Json::object();
  d["c"] = std::move(c);
  d["t"] = std::move(t);
  return d.dump();
}

// The n3 row, for example, gives {"h":{"n":"胜场数","m":"","t":""},"w":2,"c":{"r":{"x":14,"n":0}}}. A
// group row has "～" in both "m" and "t".
std::string Descriptor(const Row& row) {
  const char* memo = row.group ? "～" : "";
  std::string d =
      fmt::format(R"({{"h":{{"n":"{}","m":"{}","t":"{}"}},"w":{})", row.name, memo, memo, row.w);
  // Without a default the whole key is dropped, since "c": with no value would not be valid JSON.
  if (!row.c.empty()) d += ",\"c\":" + row.c;
  return d + "}";
}

// Captures the arguments by value, because the factory is called after Rows() and its locals are
// gone. Each call builds a new condition, owned by the caller.
template <class Kind, class... Args>
ModuleNew Make(Args... args) {
  return [=]() -> std::unique_ptr<Module> { return std::make_unique<Kind>(args...); };
}

// Adv and InAdv differ in the metric type they take, IntFn or IntsFn, and both need the largest
// value. Int takes no maximum and serves the three difference rows, whose values go down to -14.
ModuleNew Adv(IntFn f, int64_t max) { return Make<FilterIntAdv>(f, max, Outside::kNotChosen); }
ModuleNew InAdv(IntsFn f, int64_t max) { return Make<FilterIntInAdv>(f, max, Outside::kNotChosen); }
ModuleNew Int(IntFn f) { return Make<FilterInt>(f); }

std::vector<Row> Rows() {
  const std::vector<codes::GameId> both = {kSfc, kRx9};
  // Reads the references of the three vertical conditions. These rows are filed for game 17 too,
  // so there as well their lists go through the 14-match codec.
  const auto fcode = [] { return codec::sfc::NewFCode(); };
  // The larger bounds come from 14 results of at most 3: 42 is 14 × 3, 39 is 13 neighbouring pairs
  // × 3, 117 is 13 × 9 and 315 is 3 × (1 + … + 14). The default range in R and the maximum given
  // to Adv are separate numbers, so changing one leaves the other as it was.
  return {
      {"n3", 1, "胜场数", 2, R(0, 14), both, Adv(N3, 14)},
      {"n1", 2, "平场数", 2, R(0, 14), both, Adv(N1, 14)},
      {"n0", 3, "负场数", 2, R(0, 14), both, Adv(N0, 14)},
      // A difference of two counts runs from -14 (all of the second) to 14.
      {"n31.diff", 4, "胜减平场数", 5, R(-14, 14), both, Int(N31Diff)},
      {"n30.diff", 4, "胜减负场数", 5, R(-14, 14), both, Int(N30Diff)},
      {"n10.diff", 4, "平减负场数", 5, R(-14, 14), both, Int(N10Diff)},
      {"dd", 5, "断点 - 个数", 2, R(0, 13), both, Adv(Dd, 14)},
      {"ddjo", 5, "断点 - 奇偶", 2, R(0, 13), both, Adv(DdJo, 14)},
      {"dddx", 5, "断点 - 大小", 2, R(0, 13), both, Adv(DdDx, 14)},
      {"hz", 6, "和值", 2, R(0, 42), both, Adv(Sum, 42)},
      {"hzw", 7, "和值 - 尾数", 2, R(0, 9), both, Adv(SumWei, 9)},
      // The largest spread of the results is nine results, four 0 and five 3: √2.5 ≈ 1.581
      // (fourteen reach √(31.5/13) ≈ 1.557).
      {"stddev", 7, "标准差", 6, R"({"r":{"x":1.6,"n":0}})", both,
       Make<FilterFloat64>(RealFn(StdDev))},
      {"zdjfh", 7, "积分和 - 主队", 2, R(0, 42), both, Adv(SumHome, 42)},
      {"kdjfh", 7, "积分和 - 客队", 2, R(0, 42), both, Adv(SumAway, 42)},
      {"ls", 8, "连胜", 2, R(0, 14), both, InAdv(Ls, 14)},
      {"lp", 8, "连平", 2, R(0, 14), both, InAdv(Lp, 14)},
      {"lf", 8, "连负", 2, R(0, 14), both, InAdv(Lf, 14)},
      {"ls.min", 8, "连胜 - 最小", 2, R(0, 14), both, Adv(LsMin, 14)},
      {"lp.min", 8, "连平 - 最小", 2, R(0, 14), both, Adv(LpMin, 14)},
      {"lf.min", 8, "连负 - 最小", 2, R(0, 14), both, Adv(LfMin, 14)},
      {"ls.max", 8, "连胜 - 最大", 2, R(0, 14), both, Adv(LsMax, 14)},
      {"lp.max", 8, "连平 - 最大", 2, R(0, 14), both, Adv(LpMax, 14)},
      {"lf.max", 8, "连负 - 最大", 2, R(0, 14), both, Adv(LfMax, 14)},
      {"splh", 12, "连号 - 胜平", 2, R(0, 14), both, Adv(Lsp, 14)},
      {"sflh", 12, "连号 - 连号", 2, R(0, 14), both, Adv(Lsf, 14)},
      {"pflh", 12, "连号 - 平负", 2, R(0, 14), both, Adv(Lpf, 14)},
      {"lh", 13, "连号个数", 2, R(0, 13), both, Adv(Lh, 13)},
      {"sjg", 11, "胜间隔 - 最大", 2, R(0, 12), both, Adv(SJgMax, 12)},
      {"pjg", 11, "平间隔 - 最大", 2, R(0, 12), both, Adv(PJgMax, 12)},
      {"fjg", 11, "负间隔 - 最大", 2, R(0, 12), both, Adv(FJgMax, 12)},
      {"sjg.min", 11, "胜间隔 - 最小", 2, R(0, 12), both, Adv(SJgMin, 12)},
      {"pjg.min", 11, "平间隔 - 最小", 2, R(0, 12), both, Adv(PJgMin, 12)},
      {"fjg.min", 11, "负间隔 - 最小", 2, R(0, 12), both, Adv(FJgMin, 12)},
      {"lhjh", 13, "邻号乘积和", 2, R(0, 117), both, Adv(Lhjh, 117)},
      {"lhjjh", 13, "邻号间距和", 2, R(0, 39), both, Adv(Ljjh, 39)},
      {"wjh", 13, "位积和", 2, R(0, 315), both, Adv(Wjh, 315)},
      {"s.dw", 0, "号码匹配", 4, Dw(), both,
       Make<modules::FilterDw>(modules::DwFn(&modules::FHitDw), kMatches, size_t{4})},
      {"hmkz",
       10,
       "号码扩展",
       4,
       Choices({"      1  场   ", "      2  场   ", "      3  场   ", "      4  场   ",
                "      5  场   ", "      6  场   "}),
       {kSfc, kRx9, kJqc},
       Make<FilterHmKz>(),
       true},
      {"znbc",
       10,
       "中N保C",
       5,
       WheelChoices(static_cast<int>(kMatches)),
       {kSfc},
       Make<FilterShrink>(int{kMatches}),
       true},
      {"zxlx", 97, "纵向 - 连续", 1, Matches(), both,
       Make<modules::FilterZxLx>(modules::FCodeNew(fcode), kMatches)},
      {"zxzs", 98, "纵向 - 组数", 1, Matches(), both,
       Make<modules::FilterZxZs>(modules::FCodeNew(fcode), kMatches)},
      {"zxzsdb", 99, "纵向 - 组数对比", 1, Matches(), both,
       Make<modules::FilterZxCz>(modules::FCodeNew(fcode), kMatches)},
  };
}

}  // namespace

void RegisterCatalogue() {
  // For game 18 only: game 17 files its own source with the any-9 catalogue.
  RegisterFilter(std::make_shared<Filter>(), {kSfc});
  for (const Row& row : Rows()) {
    const std::string d = Descriptor(row);
    // The flag decides where the help lists the condition: group rows under "g", the others under
    // "i".
    ModuleInfo info = row.group ? NewModuleGroupInfo(row.id, row.weight, row.make, d)
                                : NewModuleInfo(row.id, row.weight, row.make, d);
    // One info serves all the row's games. The 14-match znbc is limited to game 18 because the
    // any-9 pool files the same id with nine matches.
    RegisterModule(info, std::span<const codes::GameId>(row.games));
  }
  RegisterOddsCatalogue();
  RegisterReferenceConditions();
}

}  // namespace kelto::filter::sfc
