/*
 * Files the conditions of game 10 with the shared filter catalogue. A single start-up pass binds
 * each id to a factory, a caption and a JSON description of its input form, and the factories
 * build filters later, when a request names the id. Bounds follow from the shape of a code, six
 * digits of 0-9 and a seventh number of 0-14, so forms, filter sizes and zone titles have to
 * change together.
 */
#include "filter/qxc/catalogue.h"

#include <fmt/format.h>

#include "codec/qxc/qxc.h"
#include "features/numbers.h"
#include "features/qxc/count.h"
#include "features/qxc/position.h"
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
#include "filter/qxc/source.h"
#include "lib/json.h"

namespace kelto::filter::qxc {

using features::CountOdd, features::CountPrime, features::FCh, features::FDd, features::FWjh,
    features::Kd, features::Max, features::Min, features::Sum, features::SumBy, features::SumEven,
    features::SumOdd, features::SumPrime, features::SumWei, features::qxc::CountBig,
    features::qxc::QxcPosition;

namespace {

constexpr codes::GameId kGame = 10;

// Doubled braces are fmt escapes for single ones, so R(7) yields {"r":{"n":0,"x":7}}.
std::string R(int x) { return fmt::format(R"({{"r":{{"n":0,"x":{}}}}})", x); }

std::vector<std::string> Names(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

const std::vector<std::string>& Positions() {
  static const std::vector<std::string> t =
      Names({"第1位", "第2位", "第3位", "第4位", "第5位", "第6位", "第7位"});
  return t;
}

std::string Strings(const std::vector<std::string>& v) { return Json(v).dump(); }

std::string Shape(const std::vector<std::string>& titles) {
  return "{\"v\":" + Strings(titles) + ",\"t\":" + Strings(Positions()) + "}";
}

std::string QjConfig() {
  // The two arrays run in parallel: z[i] names a zone count and t[i] holds its titles, so both are
  // filled in the same pass. For k = 4, z[1] is the 4-zone choice and t[1] has four titles.
  Json z = Json::array();
  Json t = Json::array();
  for (int64_t k : {3, 4, 5, 8, 10}) {
    z.push_back({{"t", fmt::format("{}分区", k)}, {"i", k}});
    Json titles = Json::array();
    for (int64_t j = 0; j < k; ++j) titles.push_back(ZoneTitle(k, j));
    t.push_back(std::move(titles));
  }
  Json c = Json::object();
  c["t"] = std::move(t);
  c["z"] = std::move(z);
  return c.dump();
}

}  // namespace

std::string ZoneTitle(int64_t zones, int64_t j) {
  // Integer division drops a remainder that the last zone takes up. With 3 zones w is 333333, so
  // the zones start at 0, 333333 and 666666, and the last must end at 999999, not at 999998. zones
  // must not be 0.
  const int64_t w = 1000000 / zones;
  const int64_t lo = j * w;
  const int64_t hi = j + 1 == zones ? 999999 : (j + 1) * w - 1;
  return fmt::format("{:06d}+0 ~ {:06d}+14", lo, hi);
}

void RegisterCatalogue() {
  Register();
  FileAdv("jh", 1, "奇号个数", CountOdd, 0, R(7), {kGame});
  FileAdv("dh", 1, "大号个数", CountBig, 0, R(7), {kGame});
  FileAdv("zh", 1, "质号个数", CountPrime, 0, R(7), {kGame});
  // The upper bounds of the sums come from the largest fitting number per position: 6*9+14 = 68
  // for all, 6*9+13 = 67 for odd, 6*8+14 = 62 for even and 6*7+13 = 55 for prime numbers.
  FileAdv("hz", 2, "和值", Sum, 68, R(68), {kGame});
  FileAdv("jhhz", 2, "奇号和值", SumOdd, 67, R(67), {kGame});
  FileAdv("ohhz", 2, "偶号和值", SumEven, 62, R(62), {kGame});
  FileAdv("zhhz", 2, "质号和值", SumPrime, 55, R(55), {kGame});
  FileAdv("dd", 1, "断点数", FDd, 0, R(7), {kGame});
  // 287 is 9*(1+2+3+4+5+6) + 14*7, each position's largest number times its place.
  File("wjh", 2, [] { return std::make_unique<FilterInt>(FWjh); }, Help("位积和", 0, R(287)),
       {kGame});
  FileAdv("ch", 1, "重号个数", FCh, 0, R(3), {kGame});
  const std::string seven = R"({"n":0,"x":7})";
  auto counts = [&](std::initializer_list<const char*> titles) {
    return "{\"v\":[" + seven + "," + seven + "," + seven + "],\"t\":" + Strings(Names(titles)) +
           "}";
  };
  // The sizes 3 and 8 match the form: three titles, each with counts 0 to 7.
  File("hm012lu", 9, [] { return std::make_unique<modules::FilterDw>(modules::FHit012Lu, 3, 8); },
       Help("012路个数", 4, counts({"0路个数", "1路个数", "2路个数"})), {kGame});
  File("dzx", 9, [] { return std::make_unique<modules::FilterDw>(modules::FHitDzx, 3, 8); },
       Help("大中小", 4, counts({"大号个数", "中号个数", "小号个数"})), {kGame});
  const std::string dw =
      R"({"v":[{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},)"
      R"({"n":0,"x":9},{"n":0,"x":14}],"t":)" +
      Strings(Positions()) + "}";
  // Fifteen columns are needed for the seventh position, whose numbers run to 14; the other six
  // stop at 9.
  File("s.dw", 0, [] { return std::make_unique<modules::FilterDw>(modules::FHitDw, 7, 15); },
       Help("号码匹配 - 定位", 3, dw), {kGame});
  File("s.qj", 0,
       [] {
         return std::make_unique<modules::FilterZone>(std::make_shared<modules::FFilterZoneQxc>());
       },
       Help("区间范围", 1, QjConfig()), {kGame});
  // A choice is sent as an index into these lists, with 0 for no restriction, so their order is
  // part of the request format. The factories capture them by copy because they run after this
  // function has returned.
  const auto lu = Names({"全部", "0路", "1路", "2路"});
  const auto jo = Names({"全部", "奇数", "偶数"});
  const auto dx = Names({"全部", "大号", "小号"});
  File("xt.012lu", 9,
       [lu] {
         return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCount012LXt>(), lu,
                                                    7);
       },
       Help("012路形态", 1, Shape(lu)), {kGame});
  File("joxt", 10,
       [jo] {
         return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCountJoXt>(), jo, 7);
       },
       Help("奇偶形态", 1, Shape(jo)), {kGame});
  File("jobl", 11, [] { return std::make_unique<modules::FilterBoolValue>(CountOdd, 7); },
       Help("奇偶比例", 1, R"({"n":7})"), {kGame});
  File("dxbl", 12, [] { return std::make_unique<modules::FilterBoolValue>(CountBig, 7); },
       Help("大小比例", 1, R"({"n":7})"), {kGame});
  File("dxxt", 13,
       [dx] {
         return std::make_unique<modules::FilterXt>(std::make_shared<modules::FCountDxXt>(), dx, 7);
       },
       Help("大小形态", 1, Shape(dx)), {kGame});
  File("kjgl", 100,
       [] {
         return std::make_unique<modules::FilterKjGl>(modules::KjGlKind::kQxc, kGame, [] {
           return std::shared_ptr<codes::Code>(codec::qxc::New());
         });
       },
       Help("开奖过滤", 1,
            R"({"h":"与历史任意一期开奖号码命中个数","r":{"r":{"n":0,"x":6},"i":{"n":0,"x":6}},)"
            R"("b":{"r":{"n":0,"x":1},"i":{"n":0,"x":1}}})"),
       {kGame});
  File("zygs", 101, [] { return std::make_unique<modules::FilterJs>(kGame); },
       Help("自由公式", 1, R"({"h":"","r":{"n":0,"x":7},"i":{"n":0,"x":7}})"), {kGame});
  FileGroup("sort.hot", 101,
            [] {
              return std::make_unique<modules::FilterSortHot>(kGame, 7, codec::qxc::New(),
                                                              QxcPosition);
            },
            Help("排序 - 冷热", 0, "", "～"), {kGame});
}

}  // namespace kelto::filter::qxc
