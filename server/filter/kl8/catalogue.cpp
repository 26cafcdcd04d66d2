/*
 * Registers the condition modules of game 22, each with an id, a number, a Chinese title, a way to
 * build it and its default settings as JSON text. The small helpers first produce that text:
 * ranges, option lists and the titles of the twenty positions. RegisterCatalogue then combines
 * them with feature functions or with factories that make a new module on each call. Numbers run
 * from 1 to 80 and a ticket holds up to twenty of them, which sets the limits used throughout.
 */
#include "filter/kl8/catalogue.h"

#include <fmt/format.h>

#include "codec/kl8/kl8.h"
#include "features/kl8/omit.h"
#include "features/numbers.h"
#include "filter/catalogue.h"
#include "filter/kinds.h"
#include "filter/kl8/count.h"
#include "filter/kl8/hot.h"
#include "filter/kl8/lhjj.h"
#include "filter/kl8/mzfb.h"
#include "filter/kl8/source.h"
#include "filter/module.h"
#include "filter/modules/dw.h"
#include "filter/modules/hmpp.h"
#include "filter/modules/js.h"
#include "filter/modules/kjgl.h"
#include "filter/modules/xt.h"
#include "lib/json.h"

namespace kelto::filter::kl8 {

using features::Ac, features::Count0Lu, features::Count1Lu, features::Count2Lu, features::CountOdd,
    features::CountPrime, features::Kd, features::Lh, features::Lhwz, features::Max, features::Mean,
    features::Min, features::Sum, features::SumEven, features::SumOdd, features::SumPrime,
    features::SumWei, features::kl8::HitKl8;

namespace {

constexpr codes::GameId kGame = 22;
// Shared by the position titles, the shape modules and the positional match, so their sizes stay
// equal.
constexpr size_t kPositions = 20;

// Takes the lower end first but writes the upper one first: Rx(0, 20) gives {"x":20,"n":0}.
// Doubled braces are fmt escapes for literal ones.
std::string Rx(int n, int x) { return fmt::format(R"({{"x":{},"n":{}}})", x, n); }
std::string R(int n, int x) { return "{\"r\":" + Rx(n, x) + "}"; }
// Adds a second range that starts at 0: RI(1, 80, 14) gives
// {"r":{"x":80,"n":1},"i":{"x":14,"n":0}}.
std::string RI(int n, int x, int ix) { return "{\"r\":" + Rx(n, x) + ",\"i\":" + Rx(0, ix) + "}"; }

std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

Json Positions() {
  Json t = Json::array();
  for (size_t i = 1; i <= kPositions; ++i) t.push_back(fmt::format("第{}位", i));
  return t;
}

std::string Shape(const std::vector<std::string>& titles) {
  Json c = Json::object();
  c["v"] = titles;
  c["t"] = Positions();
  return c.dump();
}

// The lists "t" and "v" match by index, so the padded label "01" belongs to the value 1; both must
// grow together.
std::string HmPpConfig() {
  Json t = Json::array();
  Json v = Json::array();
  for (int n = 1; n <= 80; ++n) {
    t.push_back(fmt::format("{:02d}", n));
    v.push_back(n);
  }
  Json c = Json::object();
  c["c"] = {{"t", std::move(t)}, {"v", std::move(v)}};
  // Parsing makes the range a nested object; assigning the text directly would store it as a
  // quoted string.
  c["r"] = Json::parse(Rx(0, 20));
  c["i"] = Json::parse(Rx(0, 20));
  return c.dump();
}

std::string DwConfig() {
  Json v = Json::array();
  // The lower end rises with the position: the third entry is {"x":80,"n":3}, the twentieth
  // {"x":80,"n":20}.
  for (size_t k = 1; k <= kPositions; ++k) v.push_back(Json::parse(Rx(static_cast<int>(k), 80)));
  Json c = Json::object();
  c["v"] = std::move(v);
  c["t"] = Positions();
  return c.dump();
}

std::string LhJjConfig() {
  Json v = Json::array();
  // Eighty values, 0 to 79, where 79 is the distance between 1 and 80.
  for (int g = 0; g <= 79; ++g) v.push_back(g);
  Json c = Json::object();
  c["c"] = {{"v", std::move(v)}};
  c["r"] = Json::parse(Rx(0, 10));
  c["i"] = Json::parse(Rx(0, 20));
  return c.dump();
}

std::string MzFbTitles() {
  Json t = Json::array();
  for (int h = 1; h <= 20; ++h) t.push_back(std::to_string(h));
  // A single key and value pair in braces becomes a JSON object, not an array.
  return Json{{"t", std::move(t)}}.dump();
}

std::string ZnbcConfig() {
  Json c = Json::object();
  c["t"] = {"   中N保N-1   ", "   中N保N-2   ", "   中N保N-3   ", "   中N保N-4   "};
  // Paired by index with the four titles above, so the first title stands for 1.
  c["v"] = {1, 2, 3, 4};
  return c.dump();
}

}  // namespace

void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  FileAdv("jh", 1, "奇号个数", CountOdd, 20, R(0, 20), {kGame});
  FileAdv("dh", 1, "大号个数", CountBig, 20, R(0, 20), {kGame});
  FileAdv("zh", 1, "质号个数", CountPrime, 20, R(0, 20), {kGame});
  FileAdv("hm0lu", 1, "0路个数", Count0Lu, 20, RI(0, 20, 20), {kGame});
  FileAdv("hm1lu", 1, "1路个数", Count1Lu, 20, RI(0, 20, 20), {kGame});
  FileAdv("hm2lu", 1, "2路个数", Count2Lu, 20, RI(0, 20, 20), {kGame});
  // The default ranges span the tickets of every play, 选1 to 选20: one number has AC value
  // and span 0, a mean of 1 to 80; twenty hold odd numbers up to 1,200 (41 … 79), even ones
  // up to 1,220 (42 … 80) and the numbers 1 and the primes up to 786.
  FileKeep("ac", 4, "AC值", Ac, RI(0, 60, 9), {kGame});
  FileKeep("jhjj", 4, "跨度", Kd, RI(0, 79, 9), {kGame});
  FileKeep("lhwz", 4, "尾号组数", Lhwz, RI(1, 20, 20), {kGame});
  // 1410 is 61 + 62 + … + 80, the largest sum of twenty different numbers.
  FileKeep("hz", 2, "和值", Sum, R(0, 1410), {kGame});
  FileAdv("hzw", 2, "和值尾数", SumWei, 9, R(0, 9), {kGame});
  FileKeep("jhhz", 2, "奇号和值", SumOdd, R(0, 1200), {kGame});
  FileKeep("ohhz", 2, "偶号和值", SumEven, R(0, 1220), {kGame});
  FileKeep("zhhz", 2, "质号和值", SumPrime, R(0, 786), {kGame});
  FileKeep("pjz", 2, "平均值", Mean, R(1, 80), {kGame});
  FileAdv("lh", 1, "连号个数", Lh, 19, R(0, 19), {kGame});
  // The largest and the smallest number share the range 1 to 80, because on a one-number ticket
  // they are the same number.
  FileAdv("zd", 3, "最大号码", Max, 80, RI(1, 80, 14), {kGame});
  FileAdv("zx", 3, "最小号码", Min, 80, RI(1, 80, 9), {kGame});

  using modules::FilterDw;
  using modules::FilterXt;
  // The 3 agrees with the three ranges and three titles of the settings, and 21 is the number of
  // values from 0 to 20. Change them together.
  File("hm012lu", 9, [] { return std::make_unique<FilterDw>(modules::FHit012Lu, 3, 21); },
       Help("012路个数", 4,
            "{\"v\":[" + Rx(0, 20) + "," + Rx(0, 20) + "," + Rx(0, 20) +
                R"(],"t":["0路个数","1路个数","2路个数"]})"),
       {kGame});
  // The same names go to the module and, through Shape, to its settings, so the two cannot drift
  // apart. The factories capture them by value and do not depend on these locals after
  // RegisterCatalogue returns.
  const auto lu = Names({"全部", "0路", "1路", "2路"});
  const auto jo = Names({"全部", "奇数", "偶数"});
  const auto dx = Names({"全部", "大号", "小号"});
  File("xt.012lu", 9,
       [lu] {
         return std::make_unique<FilterXt>(std::make_shared<modules::FCount012LXt>(), lu,
                                           kPositions);
       },
       Help("012路形态", 1, Shape(lu)), {kGame});
  File("joxt", 10,
       [jo] {
         return std::make_unique<FilterXt>(std::make_shared<modules::FCountJoXt>(), jo, kPositions);
       },
       Help("奇偶形态", 1, Shape(jo)), {kGame});
  File("dxxt", 13,
       [dx] { return std::make_unique<FilterXt>(std::make_shared<FCountDxXt>(), dx, kPositions); },
       Help("大小形态", 1, Shape(dx)), {kGame});
  File("hmpp", 0, [] { return std::make_unique<modules::FilterHmPp>(); },
       Help("号码匹配", 1, HmPpConfig()), {kGame});
  // Twenty slots, one for each range DwConfig writes, and 81 for the values 0 to 80.
  File("s.dw", 0, [] { return std::make_unique<FilterDw>(modules::FHitDw, kPositions, 81); },
       Help("号码匹配 - 定位", 3, DwConfig()), {kGame});
  File("lhjj", 98, [] { return std::make_unique<FilterLhJj>(); }, Help("邻号间距", 1, LhJjConfig()),
       {kGame});
  FileAdv("lhjj.max", 98, "邻号间距 - 最大", LhjjMax, 80, RI(0, 79, 14), {kGame});
  FileAdv("lhjj.min", 98, "邻号间距 - 最小", LhjjMin, 80, RI(0, 79, 9), {kGame});
  modules::FileKjGl(
      kGame, 99, modules::KjGlKind::kKeno,
      [] { return std::shared_ptr<codes::Code>(codec::kl8::New()); }, 20);
  // The inner function is handed over uncalled, so a set is made when the module asks for one, not
  // at registration.
  File("mzfb", 103,
       [] { return std::make_unique<FilterMzFb>([] { return codec::kl8::NewFCode(); }); },
       Help("命中分布", 1, MzFbTitles()), {kGame});
  FileGroup("znbc", 20, [] { return std::make_unique<FilterShrink>(); },
            Help("中N保C", 5, ZnbcConfig(), "～"), {kGame});
  FileGroup("sort.hot", 101,
            [] {
              // The codec object is created inside the factory, so New runs once for each module
              // built.
              return std::make_unique<FilterSortHot>(
                  kGame, [] { return std::make_shared<const HitKl8>(); }, codec::kl8::New());
            },
            Help("排序 - 冷热", 0, "", "～"), {kGame});
  modules::FileJs(kGame);
}

}  // namespace kelto::filter::kl8
