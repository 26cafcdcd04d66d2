/*
 * Files game 11's code source and conditions. Small helpers write the JSON settings shown for each
 * condition, and RegisterCatalogue pairs those with a feature function or a filter factory. Range
 * conditions take a feature and its limit, while the number matches and the past-draw filter bring
 * their own filter classes. The codec must be registered beforehand.
 */
#include "filter/x15x5/catalogue.h"

#include <fmt/format.h>

#include "codec/15x5/x15x5.h"
#include "features/numbers.h"
#include "features/x15x5/count.h"
#include "filter/catalogue.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "filter/modules/dw.h"
#include "filter/modules/hmpp.h"
#include "filter/modules/js.h"
#include "filter/modules/kjgl.h"
#include "filter/x15x5/source.h"
#include "lib/json.h"

namespace kelto::filter::x15x5 {

using features::Ac, features::Count0Lu, features::Count1Lu, features::Count2Lu, features::CountOdd,
    features::CountPrime, features::Kd, features::Sum, features::SumEven, features::SumOdd,
    features::SumPrime, features::x15x5::CountBig;

namespace {

constexpr codes::GameId kGame = 11;
constexpr size_t kPositions = 5;
constexpr int kTop = 15;

// The minimum is the first argument but "x", the maximum, is written first: Rx(0, 5) gives
// {"x":5,"n":0}.
std::string Rx(int n, int x) { return fmt::format(R"({{"x":{},"n":{}}})", x, n); }
std::string R(int n, int x) { return "{\"r\":" + Rx(n, x) + "}"; }
// The "i" range starts at 0 even where "r" does not: RI(1, 14, 14) gives "r" 1-14 and "i" 0-14.
std::string RI(int n, int x, int ix) { return "{\"r\":" + Rx(n, x) + ",\"i\":" + Rx(0, ix) + "}"; }

std::string HmPpConfig() {
  Json t = Json::array();
  Json v = Json::array();
  for (int n = 1; n <= kTop; ++n) {
    // Titles are padded to two digits, values stay plain numbers: "07" stands beside 7.
    t.push_back(fmt::format("{:02d}", n));
    v.push_back(n);
  }
  Json c = Json::object();
  c["c"] = {{"t", std::move(t)}, {"v", std::move(v)}};
  c["r"] = Json::parse(Rx(0, 5));
  c["i"] = Json::parse(Rx(0, 5));
  return c.dump();
}

std::string DwConfig() {
  Json v = Json::array();
  Json t = Json::array();
  for (size_t k = 1; k <= kPositions; ++k) {
    // Five ascending numbers of 1-15 leave position k at least k and at most k + 10: position 1
    // runs 1-11, position 5 runs 5-15.
    v.push_back(Json::parse(Rx(static_cast<int>(k), static_cast<int>(k) + 10)));
    t.push_back(fmt::format("第{}位", k));
  }
  Json c = Json::object();
  c["v"] = std::move(v);
  c["t"] = std::move(t);
  return c.dump();
}

}  // namespace

void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  // The values offered are those a code can have: five of 1 … 15 sum to at most 65, their odd
  // numbers to 55 (15 … 7), their even ones to 50 (14 … 6); an AC value can be 0 (01 02 03 04 05).
  FileAdv("hz", 2, "和值", Sum, 65, R(0, 65), {kGame});
  FileAdv("jhhz", 2, "奇号和值", SumOdd, 55, R(0, 55), {kGame});
  FileAdv("ohhz", 2, "偶号和值", SumEven, 50, R(0, 50), {kGame});
  FileAdv("zhhz", 2, "质号和值", SumPrime, 65, R(0, 55), {kGame});
  // All five numbers can count here: 1-15 holds eight odd numbers and eight from 8 up.
  FileAdv("jh", 1, "奇号个数", CountOdd, 5, R(0, 5), {kGame});
  FileAdv("dh", 1, "大号个数", CountBig, 5, R(0, 5), {kGame});
  FileAdv("zh", 1, "质号个数", CountPrime, 5, R(0, 5), {kGame});
  // The classes are remainders by 3, with five numbers in each, such as 03 06 09 12 15 for
  // remainder 0, so the count can reach 5.
  FileAdv("hm0lu", 1, "0路个数", Count0Lu, 5, RI(0, 5, 5), {kGame});
  FileAdv("hm1lu", 1, "1路个数", Count1Lu, 5, RI(0, 5, 5), {kGame});
  FileAdv("hm2lu", 1, "2路个数", Count2Lu, 5, RI(0, 5, 5), {kGame});
  FileKeep("ac", 4, "AC值", Ac, RI(0, 10, 10), {kGame});
  // The widest span is 15 - 1 = 14.
  FileKeep("jhjj", 4, "跨度", Kd, RI(1, 14, 14), {kGame});
  modules::FileKjGl(
      kGame, 99, modules::KjGlKind::k15x5,
      [] { return std::shared_ptr<codes::Code>(codec::x15x5::New()); }, 5);
  File("hmpp", 0, [] { return std::make_unique<modules::FilterHmPp>(15); },
       Help("号码匹配", 1, HmPpConfig()), {kGame});
  File("s.dw", 0,
       [] { return std::make_unique<modules::FilterDw>(modules::FHitDw, kPositions, kTop + 1); },
       Help("号码匹配 - 定位", 3, DwConfig()), {kGame});
  modules::FileJs(kGame);
}

}  // namespace kelto::filter::x15x5
