#include "filter/sfc/odds_catalogue.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "codec/rx9/rx9.h"
#include "codec/sfc/sfc.h"
#include "filter/catalogue.h"
#include "filter/sfc/media.h"
#include "filter/sfc/odds.h"
#include "filter/sfc/odds_group.h"
#include "filter/sfc/odds_scm.h"
#include "filter/sfc/odds_value.h"
#include "filter/sfc/partial_sort.h"
#include "filter/sfc/plxz.h"
#include "filter/sfc/set_ops.h"
#include "filter/span.h"

namespace kelto::filter::sfc {

using features::sfc::JgMaxF, features::sfc::JgMinF, features::sfc::LcMax, features::sfc::LdMax;

namespace {

constexpr codes::GameId kOddsSfc = 18;
constexpr codes::GameId kOddsRx9 = 17;
const std::initializer_list<codes::GameId> kBoth = {kOddsSfc, kOddsRx9};
constexpr size_t kNotPlayedAnywhere = features::sfc::kOddsMatches;

// {"r": {"x": x, "n": n}}.
std::string OddsRange(int n, int x) { return fmt::format(R"({{"r":{{"x":{},"n":{}}}}})", x, n); }

template <class Kind, class... Args>
auto MakeOdds(Args... args) {
  return [=] { return std::make_unique<Kind>(args...); };
}

// How a metric of FilterOdds combines the terms of the matches.
enum class Combine { kSum, kProduct, kSpread };

// The bytes of a 14-match code that plays only match i, with outcome e (by default no match).
std::vector<uint8_t> Single(size_t i = kNotPlayedAnywhere, uint8_t e = 0) {
  std::vector<uint8_t> b(features::sfc::kOddsMatches, codec::sfc::kNotPlayed);
  if (i < b.size()) b[i] = e;
  return b;
}

// The ways a code fills each match: the three outcomes, whose terms are the metric's value of
// the code playing that match alone, and on the any-9 pool the match left out.
std::vector<std::vector<Choice>> Choices(features::sfc::OddsFn f,
                                         const features::sfc::RankedOdds& odds, bool any9) {
  std::vector<std::vector<Choice>> out(features::sfc::kOddsMatches);
  for (size_t i = 0; i < out.size(); ++i) {
    for (uint8_t e : {3, 1, 0}) out[i].push_back({f(Single(i, e), odds), true});
    if (any9) out[i].push_back({f(Single(), odds), false});
  }
  return out;
}

// The odds text bounds no odd (any real reads), so no fixed range spans the odds sums,
// products and spread: the catalogue suggests 0.0~0.0 and the editor opens on the span of the
// page's odds ("s" in the configuration), the least and largest value over every code the
// pool can form.
void Odds(const char* id, int64_t weight, const char* name, int w, features::sfc::OddsFn f,
          Combine how) {
  for (const codes::GameId game : kBoth) {
    ModuleInfo info = NewModuleInfo(id, weight, MakeOdds<FilterOdds>(f),
                                    Help(name, w, R"({"r":{"x":0,"n":0},"s":1})"));
    const bool any9 = game == kOddsRx9;
    info.span = [f, how, any9](const Json& params) {
      const features::sfc::RankedOdds odds(features::sfc::LoadOdds(Params::OddsOf(&params)));
      const int played = any9 ? 9 : static_cast<int>(features::sfc::kOddsMatches);
      if (how == Combine::kSpread) {
        const auto [n, x] = *features::sfc::SpStdDevSpan(odds, static_cast<size_t>(played));
        return RealSpan{n, x};
      }
      return *ChoiceSpan(Choices(f, odds, any9), played, played, how == Combine::kProduct);
    };
    RegisterModule(info, {game});
  }
}

// A match's implied probabilities lie in 0~1 for any odds of 0 or more (a match with an odd 0
// counts 0), so over at most 14 matches a sum opens at 0~14 and a product at 0~1: the
// untouched condition keeps every code, whatever the issue's odds.
void Probability(const char* id, const char* name, int x, features::sfc::OddsFn f) {
  File(id, 17, MakeOdds<FilterProbability>(f), Help(name, 1, OddsRange(0, x)), kBoth);
}

// The three ranks of one rank metric: "yps", "eps", "sps" and the like.
void Ranks(const char* const (&ids)[3], const char* const (&names)[3], int x, RankFn f,
           int64_t max) {
  for (int k = 0; k < 3; ++k) {
    File(ids[k], 17, MakeOdds<FilterOddsScm>(f, max, k), Help(names[k], 2, OddsRange(0, x)), kBoth);
  }
}

}  // namespace

void RegisterOddsCatalogue() {
  Odds("plh", 15, "赔率和", 1, features::sfc::SpSum, Combine::kSum);
  Odds("plh.s", 15, "赔率和 - 胜", 1, features::sfc::SpSum3, Combine::kSum);
  Odds("plh.p", 15, "赔率和 - 平", 1, features::sfc::SpSum1, Combine::kSum);
  Odds("plh.f", 15, "赔率和 - 负", 1, features::sfc::SpSum0, Combine::kSum);
  Odds("plh.sp", 16, "赔率和 - 首", 1, features::sfc::SpSumSp, Combine::kSum);
  Odds("plh.cp", 16, "赔率和 - 次", 1, features::sfc::SpSumCp, Combine::kSum);
  Odds("plh.mp", 16, "赔率和 - 末", 1, features::sfc::SpSumMp, Combine::kSum);
  Odds("plj", 17, "赔率积", 1, features::sfc::SpProduct, Combine::kProduct);
  Odds("plj.s", 17, "赔率积 - 胜", 1, features::sfc::SpProduct3, Combine::kProduct);
  Odds("plj.p", 17, "赔率积 - 平", 1, features::sfc::SpProduct1, Combine::kProduct);
  Odds("plj.f", 17, "赔率积 - 负", 1, features::sfc::SpProduct0, Combine::kProduct);
  Odds("plj.sp", 17, "赔率积 - 首", 6, features::sfc::SpProductSp, Combine::kProduct);
  Odds("plj.cp", 17, "赔率积 - 次", 6, features::sfc::SpProductCp, Combine::kProduct);
  Odds("plj.mp", 17, "赔率积 - 末", 6, features::sfc::SpProductMp, Combine::kProduct);
  Odds("stddev.pl", 7, "标准差 - 赔率值", 6, features::sfc::SpStdDev, Combine::kSpread);
  Probability("glh", "概率和", 14, features::sfc::SpSum);
  Probability("glj", "概率积", 1, features::sfc::SpProduct);

  File("plh.g", 15, MakeOdds<FilterOddsGroup>(&Spf::SumByIndex), Help("赔率和 - 选场次", 1), kBoth);
  File("plj.g", 17, MakeOdds<FilterOddsGroup>(&Spf::SpProductByIndex), Help("赔率积 - 选场次", 1),
       kBoth);
  File("pl.v", 15, MakeOdds<FilterOddsValue>(), Help("赔率数值", 1, OddsRange(0, 0)), kBoth);

  Ranks({"yps", "eps", "sps"}, {"首赔 - 个数", "次赔 - 个数", "末赔 - 个数"}, 14,
        features::sfc::FHit, 14);
  Ranks({"yps.hz", "eps.hz", "sps.hz"}, {"首赔 - 和值", "次赔 - 和值", "末赔 - 和值"}, 42,
        features::sfc::FSum, 42);
  Ranks({"yp.ld", "ep.ld", "sp.ld"}, {"首赔 - 连对", "次赔 - 连对", "末赔 - 连对"}, 14, LdMax, 14);
  Ranks({"yp.lc", "ep.lc", "sp.lc"}, {"首赔 - 连错", "次赔 - 连错", "末赔 - 连错"}, 14, LcMax, 14);
  Ranks({"yp.jg", "ep.jg", "sp.jg"}, {"首赔 - 最大间隔", "次赔 - 最大间隔", "末赔 - 最大间隔"}, 12,
        JgMaxF, 14);
  Ranks({"yp.jg.min", "ep.jg.min", "sp.jg.min"},
        {"首赔 - 最小间隔", "次赔 - 最小间隔", "末赔 - 最小间隔"}, 12, JgMinF, 14);
  // A difference of two ranks' hits runs from -14 (every match on the second rank) to 14.
  File("gs.sjc", 17, MakeOdds<FilterOddsScmDiff>(0, 1),
       Help("首减次赔 - 个数", 5, OddsRange(-14, 14)), kBoth);
  File("gs.sjm", 17, MakeOdds<FilterOddsScmDiff>(0, 2),
       Help("首减末赔 - 个数", 5, OddsRange(-14, 14)), kBoth);
  File("gs.cjm", 17, MakeOdds<FilterOddsScmDiff>(1, 2),
       Help("次减末赔 - 个数", 5, OddsRange(-14, 14)), kBoth);
  File("yep.ld", 17, MakeOdds<FilterOddsScm2>(0, 1), Help("首次赔 - 连对", 2, OddsRange(0, 14)),
       kBoth);
  File("ysp.ld", 17, MakeOdds<FilterOddsScm2>(0, 2), Help("首末赔 - 连对", 2, OddsRange(0, 14)),
       kBoth);
  File("Esp.ld", 17, MakeOdds<FilterOddsScm2>(1, 2), Help("次末赔 - 连对", 2, OddsRange(0, 14)),
       kBoth);

  File("jbpx", 102, MakeOdds<FilterJbPx>(), Help("局部排序", 1), kBoth);
  FileGroup("plxz", 11, MakeOdds<FilterOddsSelect>(), Help("赔率选注", 3, "", "～"), kBoth);
  FileGroup("plxz.adv", 10000, MakeOdds<FilterPlxzAdv>(), Help("#赔率选注 🚀🚀🚀", 3, "", "～"),
            kBoth);
  File("jhys", 10000, MakeOdds<FilterJhYs>(kOddsSfc), Help("#测试 🚀🚀🚀", 1, "", "～"), {kOddsSfc});
  File("jhys", 10000, MakeOdds<FilterJhYs>(kOddsRx9), Help("#测试 🚀🚀🚀", 1, "", "～"), {kOddsRx9});
  const CodecNew sfc = [] { return std::shared_ptr<codes::Code>(codec::sfc::New()); };
  const CodecNew rx9 = [] { return std::shared_ptr<codes::Code>(codec::rx9::New()); };
  File("mtfb", 106, MakeOdds<FilterMtFb>(sfc), Help("超级媒体", 1, "{}"), {kOddsSfc});
  File("mtfb", 105, MakeOdds<FilterMtFb>(rx9), Help("超级媒体", 1, "{}"), {kOddsRx9});
}

}  // namespace kelto::filter::sfc
