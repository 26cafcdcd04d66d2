/*
 * Files the conditions of the two 3-digit games in the module registry. Each entry joins an id, a
 * factory that builds a new module when called, and a JSON description holding the title and the
 * default parameters. RegisterCatalogue is the entry point: RegisterShared files the conditions
 * that need no draws for both games in one go, while RegisterHistoryModules runs once for each
 * game because its factories carry that game's id. The small functions at the top build the JSON
 * text of the defaults, and entry positions in those lists are what the parameters later refer to.
 */
#include "filter/p3/catalogue.h"

#include <fmt/format.h>

#include <vector>

#include "codec/p3/p3.h"
#include "features/numbers.h"
#include "features/p3/omit.h"
#include "features/qxc/count.h"
#include "filter/catalogue.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "filter/modules/bool_value.h"
#include "filter/modules/dw.h"
#include "filter/modules/hot.h"
#include "filter/modules/js.h"
#include "filter/modules/kjgl.h"
#include "filter/modules/omit.h"
#include "filter/modules/xt.h"
#include "filter/modules/zone.h"
#include "filter/modules/zx.h"
#include "filter/modules/zx_group.h"
#include "filter/p3/em.h"
#include "filter/p3/lx.h"
#include "filter/p3/source.h"
#include "lib/json.h"

namespace kelto::filter::p3 {

using features::CountOdd, features::CountPrime, features::FCh, features::FWjh, features::Sum,
    features::SumEven, features::SumOdd, features::SumPrime, features::p3::HitP3012Lu,
    features::p3::HitP3Hz, features::p3::HitP3Zx;

namespace {

constexpr codes::GameId kGame = 4;
constexpr codes::GameId kVariant = 1;
// Passed to the modules that work position by position; it has to agree with the three titles in
// Positions and Places.
constexpr size_t kPositions = 3;

using Games = std::vector<codes::GameId>;

// Gives a JSON array as text, with quotes and escapes done by the library, so that titles can be
// spliced into the hand-written JSON around them.
std::string Strings(const std::vector<std::string>& v) { return Json(v).dump(); }

const std::vector<std::string>& Positions() {
  static const std::vector<std::string> t = {"第1位", "第2位", "第3位"};
  return t;
}

std::string Shape(const std::vector<std::string>& titles) {
  return "{\"v\":" + Strings(titles) + ",\"t\":" + Strings(Positions()) + "}";
}

std::string Places() { return "{\"t\":" + Strings({"百位", "十位", "个位"}) + "}"; }

// {"z": [{"t", "i"} …], "t": [titles of each choice]}.
std::string Choices(const std::vector<std::pair<std::string, int64_t>>& z, const Json& t) {
  Json c = Json::object();
  Json zs = Json::array();
  for (const auto& [title, i] : z) zs.push_back({{"t", title}, {"i", i}});
  c["z"] = std::move(zs);
  c["t"] = t;
  return c.dump();
}

// Here "i" is the number of zones and not a row number, unlike the other users of Choices. The
// rows of "t" follow the order of "z": the 8-zone titles are row 3 while their "i" is 8.
std::string QjConfig() {
  Json t = Json::array();
  std::vector<std::pair<std::string, int64_t>> z;
  for (int64_t k : {3, 4, 5, 8, 10}) {
    Json row = Json::array();
    for (int64_t j = 0; j < k; ++j) row.push_back(ZoneTitle(k, j));
    t.push_back(std::move(row));
    z.emplace_back(fmt::format("{}分区", k), k);
  }
  return Choices(z, t);
}

// The "i" values 0 to 3 are the row numbers of "t", so the titles and the rows must keep the same
// order. A chosen type is an index into its row, and moving a title would change what existing
// parameters select.
std::string LxDefault() {
  const Json t =
      Json::parse(R"([["ABB","ABA","BBA","AAA","ABC"],)"
                  R"(["顺序三连","乱序三连","组三两连","百十两连","百个两连","十个两连","不连"],)"
                  R"(["升组合","降组合","凸组合","凹组合","平组合","偏组合"],["组三","组六"]])");
  return Choices({{"基本类型", 0}, {"连号类型", 1}, {"升降组合", 2}, {"组选", 3}}, t);
}

// Entry d + 9 holds difference d, so entries 8, 9 and 10 are -1, 0 and 1. The three pairs of
// positions share one row because each difference of two digits lies in -9 to 9.
std::string EmcDefault() {
  Json row = Json::array();
  for (int d = -9; d <= 9; ++d) row.push_back(std::to_string(d));
  return Choices({{"百十差", 0}, {"百个差", 1}, {"十个差", 2}}, Json::array({row, row, row}));
}

// Entry n is the pair written with two digits, so entry 7 reads "07". The leading zero matters,
// since the first digit belongs to the first position of the pair.
std::string EmDefault() {
  Json row = Json::array();
  for (int n = 0; n < 100; ++n) row.push_back(fmt::format("{:02d}", n));
  return Choices({{"百十位", 0}, {"百个位", 1}, {"十个位", 2}}, Json::array({row, row, row}));
}

// A plain function that can be handed over as a factory: the zx modules receive the function
// itself and not a ready code set.
codes::FCode NewFCode() { return codec::p3::NewFCode(); }

std::shared_ptr<const codes::Code> Codec() { return codec::p3::New(); }

// The 27 conditions that need no game data, for games 4 and 1.
void RegisterShared() {
  const Games both = {kGame, kVariant};
  const char* r3i3 = R"({"r":{"x":3,"n":0},"i":{"x":3,"n":0}})";
  FileAdv("jh", 1, "奇号个数", CountOdd, 0, r3i3, both);
  FileAdv("dh", 1, "大号个数", features::qxc::CountBig, 0, r3i3, both);
  FileAdv("zh", 1, "质号个数", CountPrime, 0, R"({"r":{"x":3,"n":0}})", both);
  // The upper ends are the largest sums three digits can reach: 27 for 999, also when only odd
  // digits count, 24 for 888 with even digits and 21 for 777 with primes. A smaller end would make
  // the untouched default drop codes.
  FileAdv("hz", 2, "号码和值", Sum, 27, R"({"r":{"x":27,"n":0}})", both);
  FileAdv("jhhz", 2, "奇号和值", SumOdd, 27, R"({"r":{"x":27,"n":0}})", both);
  FileAdv("ohhz", 2, "偶号和值", SumEven, 24, R"({"r":{"x":24,"n":0}})", both);
  FileAdv("zhhz", 2, "质号和值", SumPrime, 21, R"({"r":{"x":21,"n":0}})", both);
  File(
      "wjh", 2, [] { return std::make_unique<FilterInt>(FWjh); },
      Help("位积和", 0, R"({"r":{"x":54,"n":0}})"), both);
  FileAdv("ch", 1, "重号个数", FCh, 0, R"({"r":{"x":1,"n":0},"i":{"x":1,"n":0}})", both);
  // Repeats one range three times, once for each title, so the titles passed in must number three.
  auto rows = [](const char* range, std::vector<std::string> titles) {
    const std::string r = range;
    return "{\"v\":[" + r + "," + r + "," + r + "],\"t\":" + Strings(titles) + "}";
  };
  const char* r3 = R"({"x":3,"n":0})";
  // The arguments 3 and 4 fit the defaults beside them: three classes, each counted from 0 to 3,
  // which is four possible values. "s.dw" likewise has three positions with ten digits each.
  File(
      "hm012lu", 9, [] { return std::make_unique<modules::FilterDw>(modules::FHit012Lu, 3, 4); },
      Help("012路个数", 4, rows(r3, {"0路个数", "1路个数", "2路个数"})), both);
  File(
      "dzx", 9, [] { return std::make_unique<modules::FilterDw>(modules::FHitDzxDigits, 3, 4); },
      Help("大中小", 4, rows(r3, {"大号个数", "中号个数", "小号个数"})), both);
  File(
      "s.dw", 0,
      [] { return std::make_unique<modules::FilterDw>(modules::FHitDw, kPositions, 10); },
      Help("号码匹配 - 定位", 3, rows(R"({"x":9,"n":0})", {"百", "十", "个"})), both);
  std::vector<std::string> digits;
  for (int d = 0; d < 10; ++d) digits.push_back(std::to_string(d));
  File(
      "zxpp", 0, [] { return std::make_unique<FilterZxNmValue>(); },
      Help("号码匹配 - 组选", 1, "{\"v\":" + Strings(digits) + "}"), both);
  // The 1000 is the size of the code space 000 to 999 and must match the figure ZoneTitle divides,
  // or the titles would not describe the zones.
  File(
      "s.qj", 1,
      [] {
        return std::make_unique<modules::FilterZone>(std::make_shared<modules::FFilterZone>(1000));
      },
      Help("区间范围", 1, QjConfig()), both);
  File(
      "hmlx", 0, [] { return std::make_unique<FilterCodeLx>(); }, Help("号码类型", 1, LxDefault()),
      both);
  File(
      "emc", 3, [] { return std::make_unique<modules::FilterZone>(std::make_shared<CodeEmc>()); },
      Help("二码差值", 1, EmcDefault()), both);
  File(
      "s.em", 3, [] { return std::make_unique<modules::FilterZone>(std::make_shared<CodeEm>()); },
      Help("二码匹配", 1, EmDefault()), both);
  File(
      "emzx", 3, [] { return std::make_unique<FilterZx2mValue>(); },
      Help("二码组选", 1, "{\"v\":" + Strings(PairTitles()) + "}"), both);
  const std::vector<std::string> lu = {"全部", "0路", "1路", "2路"};
  const std::vector<std::string> jo = {"全部", "奇数", "偶数"};
  const std::vector<std::string> dx = {"全部", "大号", "小号"};
  // The titles are captured by value because the factory is kept in the registry and called after
  // this function has returned; a reference to the local list would dangle. The same holds for jo
  // and dx below.
  File(
      "xt.012lu", 9,
      [lu] {
        return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCount012LXt>(), lu,
                                                   kPositions);
      },
      Help("012路形态", 1, Shape(lu)), both);
  File(
      "joxt", 10,
      [jo] {
        return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCountJoXt>(), jo,
                                                   kPositions);
      },
      Help("奇偶形态", 1, Shape(jo)), both);
  File(
      "jobl", 11, [] { return std::make_unique<modules::FilterBoolValue>(CountOdd, kPositions); },
      Help("奇偶比例", 1, R"({"n":3})"), both);
  File(
      "dxbl", 12,
      [] { return std::make_unique<modules::FilterBoolValue>(features::qxc::CountBig, kPositions); },
      Help("大小比例", 1, R"({"n":3})"), both);
  File(
      "dxxt", 13,
      [dx] {
        return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCountDxXt>(), dx,
                                                   kPositions);
      },
      Help("大小形态", 1, Shape(dx)), both);
  // The four zx entries take the code-set factory together with the position count, and their help
  // lists one title for each position that can be chosen for comparison.
  File(
      "zxlx", 97, [] { return std::make_unique<modules::FilterZxLx>(NewFCode, kPositions); },
      Help("纵向 - 连续", 1, Places()), both);
  File(
      "zxzs", 98, [] { return std::make_unique<modules::FilterZxZs>(NewFCode, kPositions); },
      Help("纵向 - 组数", 1, Places()), both);
  File(
      "zxzsdb", 99, [] { return std::make_unique<modules::FilterZxCz>(NewFCode, kPositions); },
      Help("纵向 - 组数对比", 1, Places()), both);
  File(
      "zxzsdb.v2", 99, [] { return std::make_unique<modules::FilterZxCzV2>(NewFCode, kPositions); },
      Help("纵向 - 组数对比(新)", 1, Places()), both);
}

}  // namespace

std::string ZoneTitle(int64_t zones, int64_t j) {
  // Integer division leaves a remainder that the last zone absorbs: 3 zones have width 333, giving
  // 000 ~ 332, 333 ~ 665 and 666 ~ 999. The value of zones must not be 0, and j runs from 0 to
  // zones - 1.
  const int64_t w = 1000 / zones;
  const int64_t hi = j + 1 == zones ? 999 : (j + 1) * w - 1;
  return fmt::format("{:03d} ~ {:03d}", j * w, hi);
}

void RegisterHistoryModules(codes::GameId game) {
  const Games one = {game};
  modules::FileKjGl(
      game, 100, modules::KjGlKind::kDigits,
      [] { return std::shared_ptr<codes::Code>(codec::p3::New()); }, 3);
  // Files one omission condition. The outer lambda may hold `one` by reference because it is
  // called only inside this function, but the factory it files copies game and make, since it
  // lives on in the registry. Calling make inside the factory gives each module its own category
  // object.
  auto omission = [&one, game](const char* id, const char* name, const char* hint, auto make) {
    File(
        id, 100,
        [game, make] { return std::make_unique<modules::FilterOmit>(game, make(), Codec()); },
        Help(name, 5,
             fmt::format(R"({{"h":"{}","r":{{"x":{},"n":0}},"i":{{"x":{},"n":0}}}})", hint,
                         modules::kLongestOmission, modules::kLongestOmission)),
        one);
  };
  using Category = std::shared_ptr<const omit::OmitIndex>;
  omission("yl.zx", "遗漏 - 直选", "直选遗漏值过滤",
           []() -> Category { return std::make_shared<HitP3Zx>(); });
  // The index counts positions from 0, so dw1, dw2 and dw3 map to 0, 1 and 2: hundreds, tens and
  // units.
  omission("yl.dw1", "遗漏 - 百位", "百位遗漏值过滤",
           []() -> Category { return std::make_shared<omit::OmitHitDw>(0); });
  omission("yl.dw2", "遗漏 - 十位", "十位遗漏值过滤",
           []() -> Category { return std::make_shared<omit::OmitHitDw>(1); });
  omission("yl.dw3", "遗漏 - 个位", "个位遗漏值过滤",
           []() -> Category { return std::make_shared<omit::OmitHitDw>(2); });
  omission("yl.012lu", "遗漏 - 012路", "012路遗漏值过滤",
           []() -> Category { return std::make_shared<HitP3012Lu>(); });
  omission("yl.hz", "遗漏 - 和值", "和值遗漏值过滤",
           []() -> Category { return std::make_shared<HitP3Hz>(); });
  // The module asks for one hit rule for each position, and the inner lambda builds it from the
  // index it is given. The game is copied into the factory for the same reason as above.
  FileGroup("sort.hot", 101,
            [game] {
              return std::make_unique<modules::FilterSortHot>(
                  game, kPositions, Codec(), [](size_t i) -> std::shared_ptr<const omit::Hit> {
                    return std::make_shared<omit::OmitHitDw>(static_cast<int64_t>(i));
                  });
            },
            Help("排序 - 冷热", 0, "", "～"), {game});
  modules::FileJs(game);
}

// RegisterShared appears once because it already files for both games; calling it again for the
// variant would file the same ids twice, which stops the program. The variant therefore adds only
// its own source and its history conditions.
void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  RegisterShared();
  RegisterHistoryModules(kGame);
  RegisterFilter(std::make_shared<Filter>(), {kVariant});
  RegisterHistoryModules(kVariant);
}

}  // namespace kelto::filter::p3
