/*
 * Maps indicator keys to integer functions and registers them with a game's registry.
 * AddDigitIndicators picks the keys and their order for the digit games and passes them in short
 * runs to AddIndicators, which looks each one up in Dictionary and files it with Utils::AddFunc.
 * Registration follows the order of the calls, not the sorted order of the map.
 */
#include "chart/indicators.h"

#include <map>
#include <string_view>

#include "chart/columns/ratio.h"
#include "chart/columns/shape.h"
#include "features/numbers.h"
#include "features/p5/count.h"
#include "features/qxc/count.h"
#include "lib/error.h"

namespace kelto::chart {
namespace {

// One indicator: a function of the code, or one made for the registry (its sizes, big numbers).
struct Indicator {
  // Null in the entries that set make; exactly one of the two is set in each entry.
  IntFunc fn;
  IntFunc (*make)(const Utils&) = nullptr;
};

const std::map<std::string_view, Indicator>& Dictionary() {
  namespace f = features;
  namespace q = features::qxc;
  // Built on first use and never deleted, so it stays valid until the program ends. The
  // string_view keys point at string literals, which last as long.
  static const auto* dictionary = new std::map<std::string_view, Indicator>{
      {"ac", {f::Ac}},
      {"c3ysh", {f::SumDiv3}},
      {"ch", {f::FCh}},
      {"dd", {f::FDd}},
      {"ddjo", {f::FDdJo}},
      {"dh", {nullptr, CountBig}},
      {"dhhz", {nullptr, SumBig}},
      {"dw1", {Dw1}},
      {"dw2", {Dw2}},
      {"dw3", {Dw3}},
      {"dw4", {Dw4}},
      {"dw5", {Dw5}},
      {"dw6", {Dw6}},
      {"dw7", {Dw7}},
      {"hkc", {f::Hkc}},
      {"hkh", {f::Hkh}},
      {"hm0lu", {f::Count0Lu}},
      {"hm1lu", {f::Count1Lu}},
      {"hm2lu", {f::Count2Lu}},
      {"hz", {f::Sum}},
      {"hz.h2", {f::p5::SumH2}},
      {"hz.q4", {f::p5::SumQ4}},
      {"hzw", {f::SumWei}},
      {"jh", {f::CountOdd}},
      {"jhhz", {f::SumOdd}},
      {"jhjj", {f::Kd}},
      {"lh", {f::Lh}},
      {"lh.max.jh", {f::LhMaxOdd}},
      {"lh.max.oh", {f::LhMaxEven}},
      {"lh.max.zh", {f::LhMaxPrime}},
      {"lhjjh", {f::LhJjh}},
      {"lhjjh.max", {f::LhJjhMax}},
      {"lhjjh.min", {f::LhJjhMin}},
      {"lhwz", {f::Lhwz}},
      {"lhz", {f::Lhz}},
      {"n0", {q::Num0}},
      {"n1", {q::Num1}},
      {"n2", {q::Num2}},
      {"n3", {q::Num3}},
      {"n4", {q::Num4}},
      {"n5", {q::Num5}},
      {"n6", {q::Num6}},
      {"n7", {q::Num7}},
      {"n8", {q::Num8}},
      {"n9", {q::Num9}},
      {"ohhz", {f::SumEven}},
      {"pjz", {f::Mean}},
      {"swhz", {nullptr, SumFirstLast3D}},
      {"wjh", {f::FWjh}},
      {"ws.hz", {f::WeiSum}},
      {"xhhz", {nullptr, SumSmall}},
      {"ys3", {Div3}},
      {"zd", {f::Max}},
      {"zh", {f::CountPrime}},
      {"zhhz", {f::SumPrime}},
      {"zx", {f::Min}},
  };
  return *dictionary;
}

}  // namespace

void AddIndicators(Utils& u, std::initializer_list<const char*> keys) {
  const std::map<std::string_view, Indicator>& dictionary = Dictionary();
  for (const char* key : keys) {
    auto it = dictionary.find(key);
    // Stops on a misspelt key before the iterator is dereferenced; the keys ahead of it in the
    // list are already registered by then.
    KELTO_ASSERT(it != dictionary.end());
    // A make function runs now, with the registry as it stands at this call, and the function it
    // returns is what gets filed.
    u.AddFunc(key, it->second.make ? it->second.make(u) : it->second.fn);
  }
}

void AddDigitIndicators(Utils& u, int positions) {
  static constexpr const char* kDw[7] = {"dw1", "dw2", "dw3", "dw4", "dw5", "dw6", "dw7"};
  // Only exactly 7 selects the 7-star layout; another count gets the 5-digit one.
  const bool seven_star = positions == 7;
  AddIndicators(u, {"ac", "c3ysh"});
  if (seven_star) AddIndicators(u, {"dh"});
  AddIndicators(u, {"dd", "ddjo", "dhhz"});
  // The second bound keeps the index inside kDw; positions = 5 files "dw1" to "dw5".
  for (int p = 0; p < positions && p < 7; ++p) AddIndicators(u, {kDw[p]});
  AddIndicators(u, {"hkc", "hkh", "hm0lu", "hm1lu", "hm2lu", "hzw", "hz"});
  if (!seven_star) AddIndicators(u, {"hz.q4", "hz.h2"});
  AddIndicators(u, {"jh"});
  // The two tests of seven_star around "dh" are opposites, so it is filed once per game, only at a
  // different place.
  if (!seven_star) AddIndicators(u, {"dh"});
  AddIndicators(u, {"jhhz", "jhjj", "lh", "ch", "zd", "zx", "n0", "n1", "n2", "n3", "n4", "n5",
                    "n6", "n7", "n8", "n9", "ohhz", "pjz", "swhz", "xhhz", "zh", "zhhz"});
}

}  // namespace kelto::chart
