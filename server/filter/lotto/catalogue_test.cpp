/*
 * Tests the catalogues and code sources of games 2, 3 and 9 against values that do not come from
 * the code under test. The catalogue entries are compared with JSON written out by hand, including
 * the order of the keys. The filters run over every ticket of a game, and the number of survivors
 * must equal that of plain nested loops, which are themselves pinned to fixed totals. Further
 * tests cover the big-number features, the errors of the code sources, the default ranges and
 * numbers outside a position table.
 */
#include "filter/lotto/catalogue.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <sstream>

#include "codec/dlt/dlt.h"
#include "codec/qlc/qlc.h"
#include "codec/ssq/ssq.h"
#include "features/dlt/count.h"
#include "features/qlc/count.h"
#include "features/ssq/count.h"
#include "filter/catalogue_testing.h"
#include "filter/dlt/catalogue.h"
#include "filter/lotto/lotto_testing.h"
#include "filter/qlc/catalogue.h"
#include "filter/ssq/catalogue.h"
#include "lib/error.h"

namespace kelto::filter::lotto {
namespace {

using testing::Space;
using testing::Survivors;

// Keeps the order of the list, so comparing the result also checks the order of the catalogue.
std::vector<std::string> Ids(const Json& list) {
  std::vector<std::string> ids;
  for (const Json& e : list) ids.push_back(e["k"].get<std::string>());
  return ids;
}

// Gives a null value when no entry has the id.
Json Find(const Json& list, const std::string& id) {
  for (const Json& e : list) {
    if (e["k"] == id) return e;
  }
  return Json();
}

// NumberText(1, 3) gives "01 02 03"; the separator is written before each number but the first.
std::string NumberText(int from, int to) {
  std::string t;
  for (int n = from; n <= to; ++n) t += fmt::format("{}{:02d}", n > from ? " " : "", n);
  return t;
}

// {"c":{"t":["01",…],"v":[1,…]},"r":{"x":hits,"n":0},"i":{"x":hits,"n":0}} by hand.
std::string Zone(int top, int hits) {
  // Assembled as text without ZoneConfig, so a changed key, key order or number format there shows
  // up as a difference.
  std::string t, v;
  for (int n = 1; n <= top; ++n) {
    t += fmt::format("{}\"{:02d}\"", n > 1 ? "," : "", n);
    v += fmt::format("{}{}", n > 1 ? "," : "", n);
  }
  return fmt::format(R"({{"c":{{"t":[{}],"v":[{}]}},"r":{{"x":{},"n":0}},"i":{{"x":{},"n":0}}}})",
                     t, v, hits, hits);
}

TEST(LottoCatalogueTest, ListsTheConditionsOfEachGame) {
  const std::vector<std::string> two_zone = {
      "hmpp", "s.dw", "dh",   "hm0lu", "hm1lu", "hm2lu", "jh",   "zh",   "hz",  "hz.g",
      "hzw",  "jhhz", "ohhz", "pjz",   "zhhz",  "ac",    "jhjj", "kjgl", "zygs"};
  std::vector<std::string> one_zone = two_zone;
  // Game 9 has a single zone and lists no past-draw condition; the rest of its list is the same,
  // in the same order.
  std::erase(one_zone, "kjgl");
  EXPECT_EQ(Ids(ModulesHelp(2)["i"]), two_zone);
  EXPECT_EQ(Ids(ModulesHelp(3)["i"]), two_zone);
  EXPECT_EQ(Ids(ModulesHelp(9)["i"]), one_zone);
  for (codes::GameId game : {2, 3, 9}) {
    EXPECT_EQ(Ids(ModulesHelp(game)["g"]), Ids(ModulesHelp(0)["g"])) << "only the common steps";
  }

  struct Case {
    const char* id;
    const char* name;
    int w;
    const char* c;
  };
  // These defaults agree because a code of each of the three games has seven numbers. The top AC
  // value, for instance, is 7 · 6 / 2 − 6 = 15.
  const Case same[] = {
      {"jh", "奇号个数", 2, R"({"r":{"x":7,"n":0}})"},
      {"dh", "大号个数", 2, R"({"r":{"x":7,"n":0}})"},
      {"zh", "质号个数", 2, R"({"r":{"x":7,"n":0}})"},
      {"hm0lu", "0路个数", 2, R"({"r":{"x":7,"n":0},"i":{"x":7,"n":0}})"},
      {"hm1lu", "1路个数", 2, R"({"r":{"x":7,"n":0},"i":{"x":7,"n":0}})"},
      {"hm2lu", "2路个数", 2, R"({"r":{"x":7,"n":0},"i":{"x":7,"n":0}})"},
      {"ac", "AC值", 5, R"({"r":{"x":15,"n":0},"i":{"x":15,"n":0}})"},
      {"hzw", "和值尾数", 2, R"({"r":{"x":9,"n":0}})"},
      {"zygs", "自由公式", 1, R"({"h":"","r":{"x":7,"n":0},"i":{"x":7,"n":0}})"},
  };
  const std::string kjgl_h = R"({"h":"与历史任意一期开奖号码命中个数",)";
  const std::string dlt_hmpp = "{\"r\":" + Zone(35, 5) + ",\"b\":" + Zone(12, 2) + "}";
  const std::string ssq_hmpp = "{\"r\":" + Zone(33, 6) + ",\"b\":" + Zone(16, 1) + "}";
  struct Own {
    codes::GameId game;
    const char* id;
    const char* name;
    int w;
    std::string c;
  };
  // The sums follow from the zones. Game 2 takes six numbers of 1-33 and one of 1-16, so its least
  // sum is 1 + … + 6 + 1 = 22 and its greatest 28 + … + 33 + 16 = 199. The mean divides both by
  // seven and drops the fraction, which gives 3 and 28. For the prime sum the greatest is 31 + 29
  // + 23 + 19 + 17 + 13 from the reds plus 13 from the blue, 145 in all.
  const Own own[] = {
      {2, "hz", "和值", 5, R"({"r":{"x":199,"n":22}})"},
      {3, "hz", "和值", 5, R"({"r":{"x":188,"n":18}})"},
      {9, "hz", "和值", 5, R"({"r":{"x":189,"n":28}})"},
      {2, "jhhz", "奇号和值", 5, R"({"r":{"x":183,"n":0}})"},
      {3, "jhhz", "奇号和值", 5, R"({"r":{"x":175,"n":0}})"},
      {9, "jhhz", "奇号和值", 5, R"({"r":{"x":161,"n":0}})"},
      {2, "ohhz", "偶号和值", 5, R"({"r":{"x":178,"n":0}})"},
      {3, "ohhz", "偶号和值", 5, R"({"r":{"x":172,"n":0}})"},
      {9, "ohhz", "偶号和值", 5, R"({"r":{"x":168,"n":0}})"},
      {2, "zhhz", "质号和值", 5, R"({"r":{"x":145,"n":0}})"},
      {3, "zhhz", "质号和值", 5, R"({"r":{"x":137,"n":0}})"},
      {9, "zhhz", "质号和值", 5, R"({"r":{"x":119,"n":0}})"},
      {2, "pjz", "平均值", 5, R"({"r":{"x":28,"n":3}})"},
      {3, "pjz", "平均值", 5, R"({"r":{"x":26,"n":2}})"},
      {9, "pjz", "平均值", 5, R"({"r":{"x":27,"n":4}})"},
      {3, "jhjj", "跨度", 5, R"({"r":{"x":34,"n":1},"i":{"x":34,"n":0}})"},
      {2, "jhjj", "跨度", 5, R"({"r":{"x":32,"n":1},"i":{"x":32,"n":0}})"},
      {9, "jhjj", "跨度", 5, R"({"r":{"x":29,"n":1},"i":{"x":29,"n":0}})"},
      {3, "kjgl", "开奖过滤", 1,
       kjgl_h +
           R"("r":{"r":{"x":5,"n":0},"i":{"x":5,"n":0}},"b":{"r":{"x":2,"n":0},"i":{"x":2,"n":0}}})"},
      {2, "kjgl", "开奖过滤", 1,
       kjgl_h +
           R"("r":{"r":{"x":6,"n":0},"i":{"x":6,"n":0}},"b":{"r":{"x":1,"n":0},"i":{"x":1,"n":0}}})"},
      {3, "hmpp", "号码匹配", 1, dlt_hmpp},
      {2, "hmpp", "号码匹配", 1, ssq_hmpp},
      {9, "hmpp", "号码匹配", 1, Zone(30, 7)},
      {3, "s.dw", "号码匹配 - 定位", 3,
       R"({"v":[{"x":31,"n":1},{"x":32,"n":2},{"x":33,"n":3},{"x":34,"n":4},{"x":35,"n":5},)"
       R"({"x":11,"n":1},{"x":12,"n":2}],"t":["前1","前2","前3","前4","前5","后1","后2"]})"},
      {2, "s.dw", "号码匹配 - 定位", 3,
       R"({"v":[{"x":28,"n":1},{"x":29,"n":2},{"x":30,"n":3},{"x":31,"n":4},{"x":32,"n":5},)"
       R"({"x":33,"n":6},{"x":16,"n":1}],"t":["红1","红2","红3","红4","红5","红6","蓝1"]})"},
      {9, "s.dw", "号码匹配 - 定位", 3,
       R"({"v":[{"x":24,"n":1},{"x":25,"n":2},{"x":26,"n":3},{"x":27,"n":4},{"x":28,"n":5},)"
       R"({"x":29,"n":6},{"x":30,"n":7}],"t":["第1位","第2位","第3位","第4位","第5位","第6位","第7位"]})"},
  };
  // The conditions over all the numbers say that they count the back zone too.
  auto memo = [](codes::GameId game, const std::string& id) {
    const bool all = id != "zygs" && id != "kjgl" && id != "hmpp" && id != "s.dw";
    return !all || game == 9 ? "" : game == 2 ? "含蓝球" : "含后区";
  };
  for (codes::GameId game : {2, 3, 9}) {
    const Json items = ModulesHelp(game)["i"];
    for (const Case& c : same) {
      const Json e = Find(items, c.id);
      const char* m = memo(game, c.id);
      // The memo is expected twice, under "m" and under "t".
      EXPECT_EQ(e["h"], (Json{{"n", c.name}, {"m", m}, {"t", m}})) << game << " " << c.id;
      EXPECT_EQ(e["w"], c.w) << game << " " << c.id;
      // Compared as text, since the order of the keys counts here too.
      EXPECT_EQ(e["c"].dump(), c.c) << game << " " << c.id;
    }
  }
  for (const Own& c : own) {
    const Json e = Find(ModulesHelp(c.game)["i"], c.id);
    const char* m = memo(c.game, c.id);
    EXPECT_EQ(e["h"], (Json{{"n", c.name}, {"m", m}, {"t", m}})) << c.game << " " << c.id;
    EXPECT_EQ(e["w"], c.w) << c.game << " " << c.id;
    EXPECT_EQ(e["c"].dump(), c.c) << c.game << " " << c.id;
  }
}

std::vector<uint8_t> Bytes(std::initializer_list<int> numbers) {
  return std::vector<uint8_t>(numbers.begin(), numbers.end());
}

// Big numbers by position: 10 is small in the 5+2 front zone and big in its back zone.
TEST(LottoCatalogueTest, BigNumberFeatures) {
  struct Case {
    const char* what;
    int64_t (*count)(Numbers);
    int64_t (*big)(Numbers);
    int64_t (*small)(Numbers);
    std::vector<uint8_t> code;
    int64_t n, sum_big, sum_small;
  };
  // In the first row 18 to 21 are big in the front zone and 7 in the back zone, which makes 78 + 7
  // = 85; 17 and 6 are left for the small sum of 23. In the second row only the 10 of the back
  // zone is big, although the front zone holds a 10 as well.
  const Case cases[] = {
      {"5+2", features::dlt::CountBig, features::dlt::SumBig, features::dlt::SumSmall,
       Bytes({17, 18, 19, 20, 21, 6, 7}), 5, 85, 23},
      {"5+2 ten", features::dlt::CountBig, features::dlt::SumBig, features::dlt::SumSmall,
       Bytes({10, 11, 12, 13, 14, 10, 1}), 1, 10, 61},
      {"6+1", features::ssq::CountBig, features::ssq::SumBig, features::ssq::SumSmall,
       Bytes({1, 16, 17, 20, 30, 33, 9}), 5, 109, 17},
      {"7-of-30", features::qlc::CountBig, features::qlc::SumBig, features::qlc::SumSmall,
       Bytes({1, 2, 15, 16, 20, 29, 30}), 4, 95, 18},
      {"empty",
       features::dlt::CountBig,
       features::dlt::SumBig,
       features::dlt::SumSmall,
       {},
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.count(c.code), c.n) << c.what;
    EXPECT_EQ(c.big(c.code), c.sum_big) << c.what;
    EXPECT_EQ(c.small(c.code), c.sum_small) << c.what;
  }
}

// An empty result means that the ticket was read without an error.
std::string ErrorOf(const IFilter& source, const Json& params) {
  try {
    source.NewFile(params);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The codec's own message for the text, so the sources can be compared with it without repeating
// its wording.
std::string CodecError(const codes::Code& codec, const std::string& text) {
  try {
    codec.NewDs(text);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(LottoCatalogueTest, CodeSources) {
  const TwoZoneSource<ssq::kGame> ssq;
  const TwoZoneSource<dlt::kGame> dlt;
  const qlc::Filter qlc;
  // A missing "co" and a null one give the same error, while a value of the wrong type gets a
  // different one.
  for (const IFilter* source : std::initializer_list<const IFilter*>{&ssq, &dlt, &qlc}) {
    EXPECT_EQ(ErrorOf(*source, Json::object()), "无效号码参数");
    EXPECT_EQ(ErrorOf(*source, {{"co", nullptr}}), "无效号码参数");
    EXPECT_EQ(ErrorOf(*source, {{"co", 5}}), "value doesn't contain array; it contains number");
  }
  EXPECT_EQ(ErrorOf(ssq, {{"co", ""}}), CodecError(*codec::ssq::New(), ""));
  EXPECT_EQ(ErrorOf(dlt, {{"co", ""}}), CodecError(*codec::dlt::New(), ""));
  EXPECT_EQ(ErrorOf(qlc, {{"co", ""}}), CodecError(*codec::qlc::New(), ""));
  // Without this line the comparisons above would also hold if neither side raised an error.
  EXPECT_NE(CodecError(*codec::ssq::New(), ""), "");

  const codes::FCode one = ssq.NewFile({{"co", "01 02 03 04 05 06+07"}});
  ASSERT_EQ(one.Count(), 1);
  EXPECT_FALSE(one.List()[0].IsFs());
  // Six front numbers where a ticket takes five stand for six tickets, yet the source keeps them
  // as one compound code.
  const codes::FCode compound = dlt.NewFile({{"co", Json::array({"01 02 03 04 05 06+01 02"})}});
  ASSERT_EQ(compound.Count(), 1);
  EXPECT_TRUE(compound.List()[0].IsFs());
  EXPECT_EQ(qlc.NewFile({{"co", "01 02 03 04 05 06 07"}}).Count(), 1);
  EXPECT_EQ(ssq.NewCode().Count(), 0);
}

const codes::FCode& SsqSpace() {
  // Built on first use and then shared, since several tests need these 17,721,088 tickets.
  static const codes::FCode set = Space(2, NumberText(1, 33) + "+" + NumberText(1, 16));
  return set;
}

// Survivors of one group of the nodes over the full 6+1 space.
int64_t SsqGroup(const std::string& nodes, Json extra = Json::object()) {
  return Survivors(2, SsqSpace(), "{\"p\":[{\"p\":[" + nodes + "]}]}", std::move(extra));
}

// Calls f(reds, mask of the reds) for every ascending set of six numbers of 1-33.
template <class F>
void EachRedSet(F f) {
  int r[6];
  // Each bound leaves room for the numbers still to come: the first stops at 28 because five
  // larger ones must fit up to 33.
  for (r[0] = 1; r[0] <= 28; ++r[0])
    for (r[1] = r[0] + 1; r[1] <= 29; ++r[1])
      for (r[2] = r[1] + 1; r[2] <= 30; ++r[2])
        for (r[3] = r[2] + 1; r[3] <= 31; ++r[3])
          for (r[4] = r[3] + 1; r[4] <= 32; ++r[4])
            for (r[5] = r[4] + 1; r[5] <= 33; ++r[5]) {
              uint64_t mask = 0;
              for (int x : r) mask |= uint64_t{1} << x;
              f(r, mask);
            }
}

// The four-condition group over all seven numbers of every 6+1 ticket, against a loop of its
// own: a blue equal to a red adds the difference 0 to the AC value.
TEST(LottoCatalogueTest, SsqFullSpaceGroup) {
  // C(33, 6) · 16 = 1,107,568 · 16.
  ASSERT_EQ(SsqSpace().Count(), 17721088);
  int64_t alone[4] = {0, 0, 0, 0}, all = 0;
  EachRedSet([&](const int* r, uint64_t) {
    for (int blue = 1; blue <= 16; ++blue) {
      const int v[7] = {r[0], r[1], r[2], r[3], r[4], r[5], blue};
      int sum = 0, odd = 0, lo = 99, hi = 0;
      uint64_t diffs = 0;
      for (int i = 0; i < 7; ++i) {
        sum += v[i];
        odd += v[i] % 2;
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
        // Bit d marks that some pair differs by d, so equal differences count once. The largest
        // difference is 32, which fits the 64 bits.
        for (int j = i + 1; j < 7; ++j) diffs |= uint64_t{1} << std::abs(v[i] - v[j]);
      }
      // The AC value is the number of distinct differences less n − 1, here 6. Reds 01 to 06 with
      // blue 07 have the differences 1 to 6 and so the value 0.
      const int ac = std::max(0, std::popcount(diffs) - 6);
      const bool ok[4] = {sum >= 90 && sum <= 120, odd >= 2 && odd <= 4,
                          hi - lo >= 20 && hi - lo <= 30, ac >= 6 && ac <= 9};
      // Each condition is also counted by itself, so that a wrong group total can be traced to the
      // condition behind it.
      for (int k = 0; k < 4; ++k) alone[k] += ok[k];
      all += ok[0] && ok[1] && ok[2] && ok[3];
    }
  });
  const std::string nodes[4] = {
      R"({"m":"hz","p":{"v":{"n":90,"x":120}}})",
      R"({"m":"jh","p":{"v":[2,3,4]}})",
      R"({"m":"jhjj","p":{"v":{"n":20,"x":30}}})",
      R"({"m":"ac","p":{"v":{"n":6,"x":9}}})",
  };
  EXPECT_EQ(SsqGroup(nodes[0] + "," + nodes[1] + "," + nodes[2] + "," + nodes[3]), all);
  // The fixed total guards the loop as well: a mistake shared by loop and filter would otherwise
  // go unnoticed.
  EXPECT_EQ(all, 2362318);
  const int64_t want[4] = {8841752, 12931968, 13932534, 8449894};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(SsqGroup(nodes[k]), alone[k]) << nodes[k];
    EXPECT_EQ(alone[k], want[k]) << nodes[k];
  }
}

// Number n becomes bit n, the same layout as the masks of EachRedSet, so the two can be combined
// with &.
uint64_t Mask(const std::string& numbers) {
  std::istringstream in(numbers);
  uint64_t m = 0;
  for (int n; in >> n;) m |= uint64_t{1} << n;
  return m;
}

// The past-draw filter over the real 6+1 draws before 2026097: a ticket counts a draw by its
// red hits (every blue hit count is accepted).
TEST(LottoCatalogueTest, SsqPastDraws) {
  std::vector<uint64_t> reds;  // the red masks before 2026097, oldest first
  for (const auto& d : testing::SsqDraws()) {
    // Cuts the text at the plus sign, which leaves the red numbers only.
    if (d.issue < 2026097) reds.push_back(Mask(d.numbers.substr(0, d.numbers.find('+'))));
  }
  // The loop below starts at reds.size() − latest; with fewer than thirty draws this unsigned
  // subtraction would wrap around.
  ASSERT_GE(reds.size(), 30u);
  auto tickets = [&](size_t latest, int min_hits) {
    int64_t n = 0;
    EachRedSet([&](const int*, uint64_t mask) {
      bool counts = false;
      for (size_t d = reds.size() - latest; d < reds.size(); ++d) {
        // One matching draw is enough, and further ones change nothing, which corresponds to the
        // count range from 1 to 99 in the nodes.
        counts = counts || std::popcount(mask & reds[d]) >= min_hits;
      }
      // Any blue is accepted, so a matching red set brings all 16 of its tickets.
      n += counts ? 16 : 0;
    });
    return n;
  };
  const Json ss = {{"ss", 2026097}};
  const int64_t four = tickets(10, 4);
  EXPECT_EQ(four, 856288);
  EXPECT_EQ(SsqGroup(R"({"m":"kjgl","p":{"vr":[4,5,6],"vb":[0,1],"t":10,"c":{"n":1,"x":99}}})", ss),
            four);
  // With "d" set the same condition deletes what it matched, so the complement of the space must
  // remain.
  EXPECT_EQ(
      SsqGroup(R"({"m":"kjgl","p":{"vr":[4,5,6],"vb":[0,1],"t":10,"c":{"n":1,"x":99},"d":true}})",
               ss),
      17721088 - four);
  const int64_t six = tickets(30, 6);
  // All six reds match only the drawn set itself: 30 sets · 16 blues = 480. A repeated set among
  // the thirty would lower the number.
  EXPECT_EQ(six, 480) << "the thirty latest red sets are distinct";
  EXPECT_EQ(SsqGroup(R"({"m":"kjgl","p":{"vr":[6],"vb":[0,1],"t":30,"c":{"n":1,"x":99}}})", ss),
            six);
}

// The number match over every 5+2 ticket and every 7-of-30 ticket.
TEST(LottoCatalogueTest, NumberMatchFullSpaces) {
  int64_t dlt = 0;
  int f[5];
  for (f[0] = 1; f[0] <= 31; ++f[0])
    for (f[1] = f[0] + 1; f[1] <= 32; ++f[1])
      for (f[2] = f[1] + 1; f[2] <= 33; ++f[2])
        for (f[3] = f[2] + 1; f[3] <= 34; ++f[3])
          for (f[4] = f[3] + 1; f[4] <= 35; ++f[4]) {
            int front = 0;
            for (int x : f) front += x <= 10;
            if (front != 1 && front != 2) continue;
            // The two comparisons are added first and the sum is then compared with 1, so a pair
            // counts when exactly one of its numbers is at most 6.
            for (int a = 1; a <= 11; ++a)
              for (int b = a + 1; b <= 12; ++b) dlt += (a <= 6) + (b <= 6) == 1;
          }
  // By formula: one or two of ten front numbers give 10 · 12,650 + 45 · 2,300 = 230,000 sets, and
  // exactly one back number of 1-6 gives 6 · 6 = 36 pairs.
  EXPECT_EQ(dlt, 8280000);
  const codes::FCode dlt_space = Space(3, NumberText(1, 35) + "+" + NumberText(1, 12));
  ASSERT_EQ(dlt_space.Count(), 21425712);
  EXPECT_EQ(Survivors(3, dlt_space,
                      R"({"p":[{"p":[{"m":"hmpp","p":{"v":{"r":[1,2],"b":[1]},)"
                      R"("c":{"r":[1,2,3,4,5,6,7,8,9,10],"b":[1,2,3,4,5,6]}}}]}]})"),
            dlt);

  int64_t qlc = 0;
  int q[7];
  for (q[0] = 1; q[0] <= 24; ++q[0])
    for (q[1] = q[0] + 1; q[1] <= 25; ++q[1])
      for (q[2] = q[1] + 1; q[2] <= 26; ++q[2])
        for (q[3] = q[2] + 1; q[3] <= 27; ++q[3])
          for (q[4] = q[3] + 1; q[4] <= 28; ++q[4])
            for (q[5] = q[4] + 1; q[5] <= 29; ++q[5])
              for (q[6] = q[5] + 1; q[6] <= 30; ++q[6]) {
                int hits = 0;
                for (int x : q) hits += x <= 10;
                qlc += hits == 2;
              }
  // C(10, 2) · C(20, 5) = 45 · 15,504.
  EXPECT_EQ(qlc, 697680);
  const codes::FCode qlc_space = Space(9, NumberText(1, 30));
  ASSERT_EQ(qlc_space.Count(), 2035800);
  EXPECT_EQ(Survivors(9, qlc_space,
                      R"({"p":[{"p":[{"m":"hmpp","p":{"v":[2],"c":[1,2,3,4,5,6,7,8,9,10]}}]}]})"),
            qlc);
}

// The untouched default of every range condition, and every value set with all its values
// chosen, keeps every ticket of the game (one group of them all; each alone when it does not).
TEST(LottoCatalogueTest, RangeDefaultsKeepEveryTicket) {
  const codes::FCode dlt = Space(3, NumberText(1, 35) + "+" + NumberText(1, 12));
  const codes::FCode qlc = Space(9, NumberText(1, 30));
  // Pointers, so that the large sets are not copied into the table.
  const std::pair<codes::GameId, const codes::FCode*> games[] = {
      {2, &SsqSpace()}, {3, &dlt}, {9, &qlc}};
  auto group = [](const Json& nodes) { return Json{{"p", {{{"p", nodes}}}}}.dump(); };
  for (const auto& [game, space] : games) {
    const Json nodes = RangeDefaultNodes(game);
    // Fixes the number of nodes, since a short or empty list could pass the test without trying
    // every condition.
    ASSERT_EQ(nodes.size(), 14u) << game << " " << nodes.dump();
    // A group that keeps the whole space proves that none of its conditions deletes a ticket,
    // which saves fourteen separate runs. Only after a failure does the loop below look for the
    // condition at fault.
    if (Survivors(game, *space, group(nodes)) == space->Count()) continue;
    for (const Json& node : nodes) {
      EXPECT_EQ(Survivors(game, *space, group(Json::array({node}))), space->Count())
          << game << " " << node.dump();
    }
  }
}

// 7-of-30 s.dw: a number past the table of 0-30 (the codec refuses it; a stored set could
// still hold one) is never ticked.
TEST(LottoCatalogueTest, QlcPositionPastTheTable) {
  codes::FCode set = codec::qlc::NewFCode();
  // 30 is the last number of the table, 31 the first one past it, and 35 lies further out.
  for (uint8_t last : {30, 31, 35}) {
    const uint8_t c[7] = {1, 2, 3, 4, 5, 6, last};
    // Added as raw bytes instead of text, which is how numbers above 30 get into the set.
    set.Add(codes::CodeView(c, 7, {}));
  }
  auto node = [](const char* p) {
    return fmt::format(R"({{"p":[{{"p":[{{"m":"s.dw","p":{}}}]}}]}})", p);
  };
  // Only the seventh position has a choice, and of the three codes just the one ending in 30 meets
  // it.
  EXPECT_EQ(Survivors(9, set, node(R"({"v":[[],[],[],[],[],[],[30]]})")), 1);
  // The two codes past the table do not match, so the deleting form keeps them.
  EXPECT_EQ(Survivors(9, set, node(R"({"v":[[],[],[],[],[],[],[30]],"d":true})")), 2);
  // Choosing 31 in the node itself is an error, unlike meeting it in a code.
  EXPECT_THROW(Survivors(9, set, node(R"({"v":[[],[],[],[],[],[],[31]]})")), Error);
}

}  // namespace
}  // namespace kelto::filter::lotto
