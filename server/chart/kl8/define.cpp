// The indicators, table columns and omission items of the 20-of-80 game.
#include "chart/definitions.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/columns/cells.h"
#include "chart/columns/lhc.h"
#include "chart/columns/ratio.h"
#include "chart/columns/spj.h"
#include "chart/headers.h"
#include "chart/indicators.h"
#include "chart/kl8/columns.h"
#include "chart/number_funcs.h"
#include "features/kl8/omit.h"
#include "features/numbers.h"

namespace kelto::chart {

namespace {

using Labels = std::vector<std::string>;

// Both ends are included, so 0 … 5 yields six labels; a header has to match its column's cell
// count exactly.
Labels Kl8Decimals(int from, int to) { return DecimalTexts(from, to); }
Labels Kl8TwoDigits(int from, int to) { return TwoDigitTexts(from, to); }

// The header settings that columns of one sort share, copied field by field into a ChartItem by
// Kl8Header. The constants below are initialised by position, so the field order matters.
struct Kind {
  FtCellStat stat;
  float width;
  bool line;
  int shape;
};
constexpr Kind kDistribution{kTsLh, 1.0f, false, 0};
constexpr Kind kCount{kTsLh, 0.81f, true, 3};
constexpr Kind kClassCount{kTsYl, 1.0f, true, 1};
constexpr Kind kSpj{kTsLh, 0.81f, true, 1};

ChartItem Kl8Header(std::string title, Labels labels, Kind kind) {
  ChartItem h;
  h.title = std::move(title);
  h.sub_title = std::move(labels);
  h.stat = kind.stat;
  h.width = kind.width;
  h.line = kind.line;
  h.shape = kind.shape;
  return h;
}

void Add(Utils& u, const std::string& key, RowFunc fn, const ChartItem& header,
         Help help = nullptr) {
  // Callers pass temporaries as header, so this address is valid only until the call's full
  // expression ends. Without a help argument the column is registered with an empty Help.
  u.AddChartFunc(key, std::move(fn), &header, std::move(help));
}

// Indexed by z − 1, which covers the sets of 2, 4 and 5 zones; the 8-zone set is titled with
// digits instead.
const char* const kZoneNames[] = {"一区", "二区", "三区", "四区", "五区"};

// The zone key of zone z (from 1) of `parts` zones: "hm.fq.P.Z", or "hm.fq.Z" for 8 zones.
std::string ZoneKey(int parts, int z) {
  // Zone 3 of 8 is "hm.fq.3" and zone 3 of 5 is "hm.fq.5.3"; the extra part keeps the sets from
  // sharing keys.
  return parts == 8 ? fmt::format("hm.fq.{}", z) : fmt::format("hm.fq.{}.{}", parts, z);
}

template <void (Lhc::*Column)(Bytes, const Params&, FtRow&) const>
RowFunc Kl8Bind(const Lhc& l) {
  // The closure holds its own copy of l, so it outlives the local Lhc it is made from. The member
  // function is a template argument, chosen at compile time.
  return [l](Bytes code, const Params& params, FtRow& row) { (l.*Column)(code, params, row); };
}

}  // namespace

// Registration order is the order of the indicator list: ten basic ones, the run indicators, three
// remainder counts, then 2 + 4 + 5 + 8 = 19 zone counts.
void InitKl8Funcs(Utils& u) {
  AddIndicators(u, {"dh", "jh", "zh", "jhjj", "zd", "zx", "hz", "hzw", "ac", "pjz"});
  AddRunFuncs(u);
  AddIndicators(u, {"hm0lu", "hm1lu", "hm2lu"});
  for (int parts : {2, 4, 5, 8}) {
    // Keys number the zones from 1, ZoneCount from 0. All four set sizes divide 80 evenly, so the
    // zones cover every number without a rest.
    for (int z = 1; z <= parts; ++z) u.AddFunc(ZoneKey(parts, z) + ".c", ZoneCount(80 / parts, z - 1));
  }
}

// Registers the table columns and then the omission items; the order of the Add calls is the order
// of the list, and define_test.cpp checks positions in it, so moving a block shifts the ones after
// it.
void InitKl8ChartFunc(Utils& u) {
  const ChartItem hmfb = Kl8Header("号码分布", Kl8TwoDigits(1, 80), kDistribution);
  // The closure keeps a reference to u, so u must stay at its address for as long as this column
  // is used. The header hmfb serves again for the omission item "qq" at the end.
  Add(u, "hmfb", [&u](Bytes code, const Params& p, FtRow& row) { u.CtHmOne(code, p, row); }, hmfb);

  // Zone distributions, then zone counts, in the catalogue's order of the zone sets.
  auto zone_title = [](int parts, int z) {
    return parts == 8 ? fmt::format("{}区", z) : std::string(kZoneNames[z - 1]);
  };
  for (int parts : {2, 8, 4, 5}) {
    const int s = 80 / parts;
    for (int z = 1; z <= parts; ++z) {
      // Zone 2 of 4 has s = 20 and gets the labels 21 … 40.
      Add(u, ZoneKey(parts, z), CtHmFx(u, 80, parts, z - 1),
          Kl8Header(zone_title(parts, z), Kl8TwoDigits((z - 1) * s + 1, z * s), kDistribution));
    }
  }
  for (int parts : {8, 4, 5, 2}) {
    // Must match the m + 1 cells of CtHmFxC: for 5 zones 80 / 5 / 2 = 8, hence nine labels 0 … 8,
    // the last also taking "8+".
    const Labels counts = Kl8Decimals(0, 80 / parts / 2);
    for (int z = 1; z <= parts; ++z) {
      const std::string title =
          parts == 8 ? fmt::format("{}区个数", z) : std::string(kZoneNames[z - 1]);
      Add(u, ZoneKey(parts, z) + ".c", CtHmFxC(u, 80, parts, z - 1),
          Kl8Header(title, counts, kCount));
    }
  }

  const Labels spj(std::begin(kRiseFlatFall), std::end(kRiseFlatFall));
  for (int n = 1; n <= 20; ++n) {
    // The key and title count positions from 1, the column function from 0.
    Add(u, fmt::format("dw{}.spj", n), CtDwFSpj(static_cast<size_t>(n - 1)),
        Kl8Header(fmt::format("第{}位", n), spj, kSpj),
        MakeHelp(fmt::format("第{}位 - 升平降", n), kSpjMemo, "号码"));
  }
  Add(u, "hz.spj", CtHzSpj, Kl8Header("和值", spj, kSpj), MakeHelp("和值 - 升平降", "", "号码"));
  Add(u, "pjz.spj", CtPjzSpj, Kl8Header("平均值", spj, kSpj),
      MakeHelp("平均值 - 升平降", "", "号码"));
  Add(u, "hzw.spj", CtHzWeiSpj, Kl8Header("和值尾数", spj, kSpj),
      MakeHelp("和值尾数 - 升平降", "", "号码"));
  Add(u, "kd.spj", CtKdSpj, Kl8Header("跨度", spj, kSpj), MakeHelp("跨度 - 升平降", "", "号码"));

  const Lhc lhc = LhcKl8(u);
  // One label for each count 0 … len_hit − 1, shared by the three hit columns that follow.
  const Labels hits = Kl8Decimals(0, lhc.len_hit - 1);
  Add(u, "lmfb", Kl8Bind<&Lhc::CtLmFb>(lhc),
      Kl8Header("邻码分布", Kl8TwoDigits(1, 80), kDistribution),
      MakeHelp("邻码",
               "与上期开奖号码相邻的号(如：该号码已经是传号则不能看做是邻号,0的邻码是1和9,"
               "3的邻码是2和4)",
               "邻码"));
  Add(u, "lmfb.h", Kl8Bind<&Lhc::CtLmFbHit>(lhc), Kl8Header("邻码命中", hits, kCount),
      MakeHelp("邻码 - 命中", "", "邻码"));
  Add(u, "gmfb", Kl8Bind<&Lhc::CtGmFb>(lhc),
      Kl8Header("孤码分布", Kl8TwoDigits(1, 80), kDistribution),
      MakeHelp("孤码", "去除传码与邻码后剩余的号码", "孤码"));
  Add(u, "gmfb.h", Kl8Bind<&Lhc::CtGmFbHit>(lhc), Kl8Header("孤码命中", hits, kCount),
      MakeHelp("孤码 - 命中", "", "孤码"));
  Add(u, "cmfb", Kl8Bind<&Lhc::CtCmFb>(lhc),
      Kl8Header("传码分布", Kl8TwoDigits(1, 80), kDistribution),
      MakeHelp("传码", "也叫重码，是与上期开奖号码相同的号码", "传码,重码"));
  Add(u, "cmfb.h", Kl8Bind<&Lhc::CtCmFbHit>(lhc), Kl8Header("传码命中", hits, kCount),
      MakeHelp("传码 - 命中", "", "传码"));

  const LuHeaders& lu = LuHeadersKl8();
  for (int r = 0; r < 3; ++r) {
    const std::string title = fmt::format("{}路 - 分布", r);
    // Only a dot separates this key from the count's: "hm.0lu" spreads the numbers, "hm0lu" counts
    // them. The latter is also the key of an indicator added in InitKl8Funcs.
    Add(u, fmt::format("hm.{}lu", r), CtHm012(r), lu.lu[r], MakeHelp(title, "", "号码,012路"));
  }
  for (int r = 0; r < 3; ++r) {
    // Thirteen labels for the thirteen cells of Ct012LuKl8, whose last cell collects 12 and more.
    Add(u, fmt::format("hm{}lu", r), Ct012LuKl8(r),
        Kl8Header(fmt::format("{}路 - 个数", r), Kl8Decimals(0, 12), kClassCount));
  }
  const Kl8Tables& t = Kl8Numbers();
  struct ClassColumns {
    Kl8Class c;
    const char* key;
    const char* name;
    // A reference into the static tables of Kl8Numbers, so no label list is copied here and none
    // can dangle.
    const Labels& labels;
    // These have to repeat the windows in kClasses of columns.cpp: 3 … 16 is 14 cells and 9 … 19
    // is 11. Changing one side alone shifts labels against cells.
    int first, last;  // of the count's labels
  };
  const ClassColumns classes[] = {
      {Kl8Class::kOdd, "hm.js", "奇号", t.odd_labels, 3, 16},
      {Kl8Class::kEven, "hm.os", "偶号", t.even_labels, 3, 16},
      {Kl8Class::kPrime, "hm.zs", "质号", t.prime_labels, 3, 16},
      {Kl8Class::kComposite, "hm.hs", "合号", t.composite_labels, 9, 19},
  };
  // Odd and even, then prime and composite: the two distributions, then the two counts.
  for (size_t pair = 0; pair < 4; pair += 2) {
    for (size_t i = pair; i < pair + 2; ++i) {
      const ClassColumns& k = classes[i];
      Add(u, k.key, CtClassFb(k.c),
          Kl8Header(std::string(k.name) + " - 分布", k.labels, kDistribution));
    }
    for (size_t i = pair; i < pair + 2; ++i) {
      const ClassColumns& k = classes[i];
      Add(u, std::string(k.key) + ".c", CtClassCount(k.c),
          Kl8Header(std::string(k.name) + " - 个数", Kl8Decimals(k.first, k.last), kClassCount));
    }
  }
  Add(u, "hm.txt", CtHmKl8Text, Kl8Header("开奖号", Kl8Decimals(1, 20), {kTsNo, 0.81f, false, 2}),
      MakeHelp("奖号", "", "号码"));
  namespace f = features;
  // Functions and labels are parallel lists, nine each, matched by position; a new figure needs an
  // entry at the same place in both.
  Add(u, "hm.adv.t",
      CtTxtAdv({f::Mean, f::Max, f::Min, f::Sum, f::SumWei, f::WeiSum, f::Kd, f::Hkh, f::Hkc}),
      Kl8Header("基础数据",
                {"均值", "最大", "最小", "和值", "和尾", "尾和", "跨度", "和跨和", "和跨差"},
                {kTsCh, 1.8f, false, 2}));
  Add(u, "012lu", CtCh012LuP3, Kl8Header("012路", Kl8Decimals(0, 2), {kTsCh, 0.6f, false, 2}));
  Add(u, "chbl", CtChBlP3(u, 20),
      Kl8Header("出号比例", {"奇偶", "大小", "质合"}, {kTsCh, 1.5f, false, 2}));
  Add(u, "lh.adv.t", CtTxtAdv({f::Lh, f::Lhz, f::Lhwz}),
      Kl8Header("连号", {"个数", "组数", "尾组"}, {kTsCh, 1.5f, false, 2}));

  // Divisor 3 is absent because the "hm.0lu" … "hm.2lu" columns above already cover it.
  for (int d : {5, 4, 8, 10}) {
    // The loop's order differs from kDivisors, so the index is looked up: 5 is at 2, 4 at 1. Each
    // d listed above is in kDivisors, so −1 cannot occur.
    const auto& classes = t.classes[static_cast<size_t>(Kl8Tables::DivisorIndex(d))];
    for (int r = 0; r < d; ++r) {
      Add(u, fmt::format("c{}y{}", d, r), CtHmDivBy(d, r),
          Kl8Header(fmt::format("除{}余{} - 分布", d, r), classes[static_cast<size_t>(r)],
                    kDistribution),
          Div5Help(r, d));
    }
  }
  // Six labels for the six cells of CtHmDiv10Count; a tail digit drawn more than five times lands
  // under 5 with its true count as text.
  const Labels tails = Kl8Decimals(0, 5);
  for (int r = 0; r < 10; ++r) {
    Add(u, fmt::format("c10y{}.c", r), CtHmDiv10Count(r),
        Kl8Header(fmt::format("尾号{} - 个数", r), tails, {kTsLh, 0.6f, true, 1}),
        Div5CountHelp(r, 10));
  }
  Add(u, "ws.c", CtCountWei, Kl8Header("尾号个数", Kl8Decimals(0, 9), {kTsNo, 0.72f, false, 2}),
      MakeHelp("尾号个数", "", "尾号"));

  // The omission items: the single numbers and the pairs (each pair smaller number first,
  // whatever the stored order of the draw).
  u.AddOmitFunc("qq", std::make_shared<features::kl8::HitKl8>(), &hmfb);
  // 80 · 79 / 2 = 3160 pairs, each with one label.
  const ChartItem pairs = Kl8Header("二码", features::kl8::Code2M(2, 80), kDistribution);
  u.AddOmitFunc("2m", std::make_shared<features::kl8::HitKl8Em>(), &pairs);
}

}  // namespace kelto::chart
