/*
 * Registers game 5's code source and its conditions, each under an id with a factory or value
 * function and a help record. The small helpers above the registration build the JSON configs in
 * those records, so titles, ranges and table sizes have to agree with the module made beside them.
 * The factories written as lambdas build a new module on each call, which keeps the parameters of
 * one node apart from those of another.
 */
#include "filter/p5/catalogue.h"

#include <fmt/format.h>

#include "codec/p5/p5.h"
#include "features/numbers.h"
#include "features/p5/omit.h"
#include "features/qxc/count.h"
#include "filter/catalogue.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "filter/modules/bool_value.h"
#include "filter/modules/dw.h"
#include "filter/modules/hot.h"
#include "filter/modules/js.h"
#include "filter/modules/kjgl.h"
#include "filter/modules/xt.h"
#include "filter/modules/zone.h"
#include "filter/modules/zx.h"
#include "filter/modules/zx_group.h"
#include "filter/p5/source.h"
#include "lib/json.h"

namespace kelto::filter::p5 {

using features::CountOdd, features::CountPrime, features::FCh, features::FDd, features::FWjh,
    features::Sum, features::SumEven, features::SumOdd, features::SumPrime, features::p5::OmitHitDw;

namespace {

constexpr codes::GameId kGame = 5;
constexpr size_t kPositions = 5;

// The JSON dump supplies brackets, quotes and escaping, so the result can be pasted straight into
// the hand-built config texts.
std::string Strings(const std::vector<std::string>& v) { return Json(v).dump(); }

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<std::string>& Positions() {
  static const std::vector<std::string> t = {"第1位", "第2位", "第3位", "第4位", "第5位"};
  return t;
}

std::string Titles() { return "{\"t\":" + Strings(Positions()) + "}"; }

std::string Shape(const std::vector<std::string>& titles) {
  return "{\"v\":" + Strings(titles) + ",\"t\":" + Strings(Positions()) + "}";
}

// Row r of "t" and entry r of "z" describe the same zone count, so both are pushed in one pass;
// for k = 3 they are three titles and {"t":"3分区","i":3}.
std::string QjConfig() {
  Json t = Json::array();
  Json z = Json::array();
  for (int64_t k : {3, 4, 5, 8, 10}) {
    Json row = Json::array();
    for (int64_t j = 0; j < k; ++j) row.push_back(ZoneTitle(k, j));
    t.push_back(std::move(row));
    z.push_back({{"t", fmt::format("{}分区", k)}, {"i", k}});
  }
  Json c = Json::object();
  c["t"] = std::move(t);
  c["z"] = std::move(z);
  return c.dump();
}

codes::FCode NewFCode() { return codec::p5::NewFCode(); }

}  // namespace

// Integer division can leave a remainder, which the last zone takes. For 3 zones the width is
// 33333, so zone 1 is 33333 ~ 66665 and zone 2 runs from 66666 to 99999 instead of 99998. The zone
// count must not be 0, because it is the divisor.
std::string ZoneTitle(int64_t zones, int64_t j) {
  const int64_t w = 100000 / zones;
  const int64_t hi = j + 1 == zones ? 99999 : (j + 1) * w - 1;
  return fmt::format("{:05d} ~ {:05d}", j * w, hi);
}

void RegisterCatalogue() {
  // One shared instance is enough, because the source holds no state.
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  // Five digits give a count from 0 to 5, hence the upper bound 5 in both ranges.
  const char* r5i5 = R"({"r":{"x":5,"n":0},"i":{"x":5,"n":0}})";
  FileAdv("jh", 1, "奇号个数", CountOdd, 0, r5i5, {kGame});
  FileAdv("dh", 1, "大号个数", features::qxc::CountBig, 0, r5i5, {kGame});
  FileAdv("zh", 1, "质号个数", CountPrime, 0, R"({"r":{"x":5,"n":0}})", {kGame});
  // The upper bounds of the sums are five times the largest digit that counts: 5 × 9 = 45 for all
  // digits and for odd ones, 5 × 8 = 40 for even ones, 5 × 7 = 35 for primes.
  FileAdv("hz", 2, "和值", Sum, 45, R"({"r":{"x":45,"n":0}})", {kGame});
  FileAdv("jhhz", 2, "奇号和值", SumOdd, 45, R"({"r":{"x":45,"n":0}})", {kGame});
  FileAdv("ohhz", 2, "偶号和值", SumEven, 40, R"({"r":{"x":40,"n":0}})", {kGame});
  FileAdv("zhhz", 2, "质号和值", SumPrime, 35, R"({"r":{"x":35,"n":0}})", {kGame});
  FileAdv("dd", 1, "断点数", FDd, 0, R"({"r":{"x":4,"n":0},"i":{"x":4,"n":0}})", {kGame});
  // The digit at position i is weighted by i, so the largest value is 9 × (1+2+3+4+5) = 135.
  File("wjh", 2, [] { return std::make_unique<FilterInt>(FWjh); },
       Help("位积和", 0, R"({"r":{"x":135,"n":0}})"), {kGame});
  FileAdv("ch", 1, "重号个数", FCh, 0, R"({"r":{"x":2,"n":0},"i":{"x":2,"n":0}})", {kGame});
  auto counts = [](std::vector<std::string> titles) {
    const std::string five = R"({"x":5,"n":0})";
    return "{\"v\":[" + five + "," + five + "," + five + "],\"t\":" + Strings(titles) + "}";
  };
  // Three rows, one per class, with six columns because a class can hold 0 to 5 of the digits; the
  // three ranges in the config match these sizes.
  File("hm012lu", 9, [] { return std::make_unique<modules::FilterDw>(modules::FHit012Lu, 3, 6); },
       Help("012路个数", 4, counts({"0路个数", "1路个数", "2路个数"})), {kGame});
  File("dzx", 9, [] { return std::make_unique<modules::FilterDw>(modules::FHitDzxDigits, 3, 6); },
       Help("大中小", 4, counts({"大号个数", "中号个数", "小号个数"})), {kGame});
  // One range 0 to 9 per position, with a comma before each but the first. The number of ranges
  // must match the kPositions rows of 10 columns given to FilterDw below.
  std::string dw = "{\"v\":[";
  for (size_t i = 0; i < kPositions; ++i)
    dw += (i > 0 ? "," : "") + std::string(R"({"x":9,"n":0})");
  dw += "],\"t\":" + Strings({"万", "千", "百", "十", "个"}) + "}";
  File("s.dw", 0,
       [] { return std::make_unique<modules::FilterDw>(modules::FHitDw, kPositions, 10); },
       Help("号码匹配", 3, dw), {kGame});
  // 100000 is the number of five-digit values, the same range that ZoneTitle cuts up for the
  // config.
  File("s.qj", 0,
       [] {
         return std::make_unique<modules::FilterZone>(
             std::make_shared<modules::FFilterZone>(100000));
       },
       Help("区间范围", 1, QjConfig()), {kGame});
  // Entry 0 means any class, and the classes follow in order. The factories outlive this function,
  // so each captures its title list by copy; a reference would dangle.
  const std::vector<std::string> lu = {"全部", "0路", "1路", "2路"};
  const std::vector<std::string> jo = {"全部", "奇数", "偶数"};
  const std::vector<std::string> dx = {"全部", "大号", "小号"};
  File("xt.012lu", 9,
       [lu] {
         return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCount012LXt>(), lu,
                                                    kPositions);
       },
       Help("012路形态", 1, Shape(lu)), {kGame});
  File("joxt", 10,
       [jo] {
         return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCountJoXt>(), jo,
                                                    kPositions);
       },
       Help("奇偶形态", 1, Shape(jo)), {kGame});
  File("jobl", 11, [] { return std::make_unique<modules::FilterBoolValue>(CountOdd, kPositions); },
       Help("奇偶比例", 1, R"({"n":5})"), {kGame});
  File("dxbl", 12,
       [] { return std::make_unique<modules::FilterBoolValue>(features::qxc::CountBig, kPositions); },
       Help("大小比例", 1, R"({"n":5})"), {kGame});
  File("dxxt", 13,
       [dx] {
         return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCountDxXt>(), dx,
                                                    kPositions);
       },
       Help("大小形态", 1, Shape(dx)), {kGame});
  File("zxlx", 97, [] { return std::make_unique<modules::FilterZxLx>(NewFCode, kPositions); },
       Help("纵向 - 连续", 1, Titles()), {kGame});
  File("zxzs", 98, [] { return std::make_unique<modules::FilterZxZs>(NewFCode, kPositions); },
       Help("纵向 - 组数", 1, Titles()), {kGame});
  File("zxzsdb", 99, [] { return std::make_unique<modules::FilterZxCz>(NewFCode, kPositions); },
       Help("纵向 - 组数对比", 1, Titles()), {kGame});
  modules::FileKjGl(
      kGame, 100, modules::KjGlKind::kDigits,
      [] { return std::shared_ptr<codes::Code>(codec::p5::New()); }, 5);
  // Filed as a group step, so the help lists it under "g" and not among the conditions of "i"; it
  // reorders the codes and drops none.
  FileGroup("sort.hot", 101,
            [] {
              return std::make_unique<modules::FilterSortHot>(kGame, kPositions, codec::p5::New(),
                                                              OmitHitDw);
            },
            Help("排序 - 冷热", 0, "", "～"), {kGame});
  modules::FileJs(kGame);
}

}  // namespace kelto::filter::p5
