/*
 * Runs Hit and Vertical on JSON bodies and checks the reply values and error texts. HitOf and
 * VerticalOf pass the handlers through ReplyValue, which also checks the raw text, so the tests
 * themselves compare parsed Json. Expected levels come from fixed examples, from enumerating the
 * bets of a compound line, or from counting numbers in real draw files. A level packs front hits
 * plus 256 times back hits, so 517 means 5 and 2. The fixture registers the codecs once, before
 * its first test.
 */
#include "tools/stats/stats.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "codec/register.h"
#include "lib/error.h"
#include "lib/test_util.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::tools::stats {
namespace {

class StatsTool : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { codec::RegisterCodecs(); }
};

// A loader that must not be asked.
std::vector<std::string> NoBasket(int64_t, std::string_view) {
  throw std::logic_error("basket read");
}

// The value of a reply text, once the text is checked to be appended after what the string
// held and to be exactly what DumpJson writes for that value (the bytes of the replies when
// they were built as Json).
Json ReplyValue(const std::function<void(std::string&)>& write) {
  // Not empty, so a handler that assigned to the string instead of appending would be caught.
  const std::string before = R"({"result":)";
  std::string out = before;
  write(out);
  EXPECT_EQ(out.substr(0, before.size()), before);
  const std::string text = out.substr(before.size());
  Json value = ParseJson(text);
  EXPECT_EQ(DumpJson(value), text);
  return value;
}

// With the default loader, a test that passes no loader of its own also checks that the handler
// asks for no basket.
Json HitOf(const Json& body, const BasketLines& basket = NoBasket) {
  return ReplyValue([&](std::string& out) { Hit(body.dump(), basket, out); });
}

Json VerticalOf(const Json& body) {
  return ReplyValue([&](std::string& out) { Vertical(body.dump(), out); });
}

using ::kelto::testing::ErrorOrNone;

TEST_F(StatsTool, HitLevelsAndTheirSummary) {
  Json r = HitOf(
      {{"v", "01 02 03 04 05+06 07"},
       {"i", 3},
       {"f", {{"c", {"01 02 03 04 05+06 07", "01 02 03 10 11+08 09", "03 04 05 20 21+01 02"}}}}});
  // The first code is the draw itself, 5 + 2 × 256 = 517. The second shares 01 02 03 and the third
  // 03 04 05 with the front, and neither has a back hit; the third's back 01 02 does not count
  // against the front.
  EXPECT_EQ(r["h"], Json({517, 3, 3}));
  const Json& s = r["s"];
  EXPECT_EQ(s["c"], 3);
  EXPECT_NEAR(s["a"].get<double>(), 523.0 / 3, 1e-9);
  EXPECT_EQ(s["t"], 3);
  EXPECT_EQ(s["n"], 3);
  EXPECT_EQ(s["x"], 517);
  EXPECT_EQ(s["v"], Json::parse(R"([{"v":517,"c":1},{"v":3,"c":2}])"));
  // The list is indexed by level and ends at the highest one, 517, hence 518 entries with zeros
  // between.
  ASSERT_EQ(s["h"].size(), 518u);
  EXPECT_EQ(s["h"][3], 2);
  EXPECT_EQ(s["h"][517], 1);
  EXPECT_EQ(s["h"][4], 0);
}

TEST_F(StatsTool, HitTiesAndOrder) {
  // Levels 4 (front 4) and 257 (front 1 + back 1) twice each; 4 comes first in the file.
  // Totals: 5+0 and 4+1 are both 5 and come lowest level first.
  Json r = HitOf({{"v", "01 02 03 04 05+06 07"},
                  {"i", 3},
                  {"f",
                   {{"c",
                     {"01 02 03 04 10+08 09", "01 12 13 14 15+06 09", "01 02 03 04 11+08 09",
                      "01 12 13 14 16+06 10", "01 02 03 04 05+08 09", "01 02 03 04 20+06 09"}}}}});
  EXPECT_EQ(r["h"], Json({4, 257, 4, 257, 5, 260}));
  EXPECT_EQ(r["s"]["t"], 4);
  // The totals run 5, 5, 4, 2: although 257 is a larger packed value than 4, its 1+1 puts it last.
  EXPECT_EQ(r["s"]["v"],
            Json::parse(R"([{"v":5,"c":1},{"v":260,"c":1},{"v":4,"c":2},{"v":257,"c":2}])"));
}

// Neither comment style leaves a code, and x drops out because it stands inside the block. Hit
// answers an empty set with an empty list and null summaries, whereas Vertical refuses one.
TEST_F(StatsTool, HitOfCommentsOnly) {
  Json r =
      HitOf({{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"c", {"// a", "/*", "x", "*/"}}}}});
  EXPECT_EQ(r["h"], Json::array());
  EXPECT_EQ(r["s"]["c"], 0);
  EXPECT_EQ(r["s"]["x"], 0);
  EXPECT_TRUE(r["s"]["v"].is_null());
  EXPECT_TRUE(r["s"]["h"].is_null());
}

TEST_F(StatsTool, HitBasketWinsOverLines) {
  std::string asked;
  Json r = HitOf({{"v", "01 02 03 04 05 06 07+08"},
                  {"i", 9},
                  {"f", {{"b", "0123456789abcdef01234567"}, {"c", {"10 11 12 13 14 15 16"}}}}},
                 [&](int64_t game, std::string_view key) {
                   EXPECT_EQ(game, 9);
                   asked = key;
                   return std::vector<std::string>{"01 02 03 04 05 06 08"};
                 });
  EXPECT_EQ(asked, "0123456789abcdef01234567");
  // 7-of-30: six basic hits and the special number.
  EXPECT_EQ(r["h"], Json({262}));
}

// Every k-choice of `numbers`, in lexicographic order of positions.
std::vector<std::vector<int>> Choices(const std::vector<int>& numbers, size_t k) {
  std::vector<std::vector<int>> out;
  std::vector<int> pick;
  std::function<void(size_t)> walk = [&](size_t from) {
    if (pick.size() == k) {
      out.push_back(pick);
      return;
    }
    for (size_t i = from; i < numbers.size(); ++i) {
      pick.push_back(numbers[i]);
      walk(i + 1);
      pick.pop_back();
    }
  };
  walk(0);
  return out;
}

// Counts equal pairs, which is the size of the overlap as long as neither list repeats a number.
int Common(const std::vector<int>& a, const std::vector<int>& b) {
  int n = 0;
  for (int x : a) n += static_cast<int>(std::count(b.begin(), b.end(), x));
  return n;
}

TEST_F(StatsTool, HitCountsCompoundLinesBetByBet) {
  // A compound line stands, where it is in the file, for the level of each of its bets: the
  // front choices in order and, inside each, the back choices. The levels below are counted
  // here from the numbers; a single line before and after checks the order.
  struct Case {
    const char* name;
    int64_t game;
    std::string draw;
    std::vector<int> draw_front, draw_back;  // 七乐彩: the basic numbers, then the special one
    std::string ticket;
    std::vector<int> front, back;
    size_t front_pick, back_pick;
    std::map<int64_t, int64_t> levels;  // bets per level over the compound line alone
  };
  // Each levels map adds up to the number of bets. For the 9 numbers that is C(9,7) = 36: the
  // ticket holds five drawn numbers, the special 09 and three misses (01, 02, 08). Leaving out two
  // misses gives 5+1 in 3 ways, a miss and 09 gives 5+0 in 3, a drawn number and a miss gives 4+1
  // in 5 × 3 = 15. The other tickets have 7 × 2 = 14 and 6 × 3 = 18 bets.
  const Case cases[] = {
      {"七乐彩 9 numbers against 2026122", lot::kQlc, "03 04 05 06 07 11 24+09",
       {3, 4, 5, 6, 7, 11, 24}, {9}, "01 02 03 04 05 06 07 08 09", {1, 2, 3, 4, 5, 6, 7, 8, 9},
       {}, 7, 0,
       // 5+1 × 3, 5+0 × 3, 4+1 × 15, 4+0 × 5, 3+1 × 10.
       {{5 + 256, 3}, {5, 3}, {4 + 256, 15}, {4, 5}, {3 + 256, 10}}},
      {"双色球 7 + 2 against 2026096", lot::kSsq, "01 04 16 22 26 31+04", {1, 4, 16, 22, 26, 31},
       {4}, "01 04 16 22 26 31 33+04 05", {1, 4, 16, 22, 26, 31, 33}, {4, 5}, 6, 1,
       // 6+1 × 1, 6+0 × 1, 5+1 × 6, 5+0 × 6.
       {{6 + 256, 1}, {6, 1}, {5 + 256, 6}, {5, 6}}},
      {"大乐透 6 + 3 against 2026095", lot::kDlt, "04 06 08 10 14+04 05", {4, 6, 8, 10, 14},
       {4, 5}, "04 06 08 10 14 20+04 05 09", {4, 6, 8, 10, 14, 20}, {4, 5, 9}, 5, 2,
       {{5 + 512, 1}, {5 + 256, 2}, {4 + 512, 5}, {4 + 256, 10}}},
  };
  for (const Case& c : cases) {
    const std::string single = c.game == lot::kQlc ? "01 02 03 04 05 06 07"
                               : c.game == lot::kSsq ? "01 02 03 04 05 06+07"
                                                     : "01 02 03 04 05+06 07";
    std::vector<int64_t> want;
    std::map<int64_t, int64_t> levels;
    for (const auto& f : Choices(c.front, c.front_pick)) {
      if (c.game == lot::kQlc) {
        // The special number counts apart from the seven basic numbers.
        want.push_back(Common(f, c.draw_front) + 256 * Common(f, c.draw_back));
        ++levels[want.back()];
        continue;
      }
      for (const auto& b : Choices(c.back, c.back_pick)) {
        want.push_back(Common(f, c.draw_front) + 256 * Common(b, c.draw_back));
        ++levels[want.back()];
      }
    }
    // Checks the enumeration against the counts written by hand before it serves as the expected
    // list.
    EXPECT_EQ(levels, c.levels) << c.name;
    // The single line's level is taken from Hit itself, as it serves here as a marker of position
    // and not as a value under test.
    const Json one = HitOf({{"v", c.draw}, {"i", c.game}, {"f", {{"c", {single}}}}});
    ASSERT_EQ(one["h"].size(), 1u) << c.name;
    want.insert(want.begin(), one["h"][0].get<int64_t>());
    want.push_back(one["h"][0].get<int64_t>());
    // By now want holds the single, the bets in order and the single again: 36 + 2 = 38 entries
    // for the 9-number line.
    const Json r = HitOf({{"v", c.draw}, {"i", c.game}, {"f", {{"c", {single, c.ticket, single}}}}});
    EXPECT_EQ(r["h"], Json(want)) << c.name;
    EXPECT_EQ(r["s"]["c"], want.size()) << c.name;
  }
}

TEST_F(StatsTool, HitFailures) {
  testing::TempDir dir;
  const std::string missing = dir.path() + "/none.txt";
  const std::string good = dir.path() + "/a.txt";
  // The unnamed stream closes at the end of the statement, so the file is complete before Hit
  // opens it.
  std::ofstream(good) << "01 02 03 04 05+06 07\n";
  struct Case {
    const char* name;
    Json body;
    std::string want;
  };
  // An empty want accepts any error text, but the case still has to fail. The bad draw must stay
  // first, since cases[0] is used again below.
  const Case cases[] = {
      {"bad draw", {{"v", "01 02"}, {"i", 3}, {"f", {{"f", good}}}}, ""},
      {"no codec", {{"v", "1"}, {"i", 12}, {"f", {{"c", {"1"}}}}}, "暂时不支持的号码格式"},
      {"no lines", {{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"f", ""}}}}, "空白号码"},
      {"bad body", "[1]"_json, ""},
  };
  for (const Case& c : cases) {
    std::string got = ErrorOrNone([&] { HitOf(c.body); });
    EXPECT_NE(got, "no error") << c.name;
    if (!c.want.empty()) {
      EXPECT_EQ(got, c.want) << c.name;
    }
  }
  // A file that cannot be opened must report something other than the text for an empty source.
  std::string open = ErrorOrNone([&] {
    HitOf({{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"f", missing}}}});
  });
  EXPECT_NE(open, "no error");
  EXPECT_NE(open, "空白号码");
  // The codec's own text, not a generic one, for a draw it rejects.
  std::string draw = ErrorOrNone([&] { HitOf(cases[0].body); });
  EXPECT_EQ(draw, ErrorOrNone([&] { codes::NewCode(3)->New("01 02"); }));
}

TEST_F(StatsTool, VerticalRuns) {
  Json r = VerticalOf({{"c", {true, true, true, true, true}},
                       {"v", "12345"},
                       {"i", 5},
                       {"f", {{"c", {"12399", "12388", "12345", "12300"}}}}});
  // Digits are compared place by place: 12399, 12388 and 12300 agree with 12345 in the first
  // three. The last code starts a new run after the 5, so level 3 has one run of length 2 and one
  // of length 1.
  EXPECT_EQ(
      r,
      Json::parse(
          R"({"h":[3,3,5,3],"v":{"h":[3,5,3],"c":[2,1,1],"s":{"3":{"1":1,"2":1},"5":{"1":1}}}})"));
}

TEST_F(StatsTool, VerticalCases) {
  struct Case {
    const char* name;
    Json body;
    Json want_h;      // outer "h" when no error
    Json want_c;      // run lengths when no error
    std::string err;  // expected error
  };
  // With the flags off each code scores 0, and the zeros still form a run, of length 3. In the
  // pasted text the comment line drops out, leaving 123 and 124 with 3 and 2 hits, so two runs of
  // length 1.
  const Case cases[] = {
      {"one code",
       {{"c", {true, true, true}}, {"v", "123"}, {"i", 4}, {"f", {{"c", {"120"}}}}},
       {2},
       {1},
       ""},
      {"flags off",
       {{"c", {false, false, false, false, false}},
        {"v", "12345"},
        {"i", 5},
        {"f", {{"c", {"12345", "11111", "54321"}}}}},
       {0, 0, 0},
       {3},
       ""},
      {"two flags for 6+1",
       {{"c", {true, true}},
        {"v", "01 02 03 04 05 06+07"},
        {"i", 2},
        {"f", {{"c", {"01 02 03 04 05 06+07"}}}}},
       nullptr,
       nullptr,
       "暂时不支持的号码格式"},
      {"7-of-30",
       {{"c", {true}},
        {"v", "01 02 03 04 05 06 07+08"},
        {"i", 9},
        {"f", {{"c", {"01 02 03 04 05 06 07"}}}}},
       nullptr,
       nullptr,
       "暂时不支持的号码格式"},
      {"5-of-15",
       {{"c", {true}}, {"v", "01 02 03 04 05"}, {"i", 11}, {"f", {{"c", {"01 02 03 04 05"}}}}},
       nullptr,
       nullptr,
       "暂时不支持的号码格式"},
      {"keno one flag",
       {{"c", {true}}, {"v", "01 02 03 04 05"}, {"i", 22}, {"f", {{"c", {"01 02 03 04 05"}}}}},
       nullptr,
       nullptr,
       "暂时不支持的号码格式"},
      {"path without lines",
       {{"c", {true, true, true}}, {"v", "123"}, {"i", 4}, {"f", {{"f", "/nonexistent/none.txt"}}}},
       nullptr,
       nullptr,
       "空白号码"},
      {"pasted text",
       {{"c", {true, true, true}}, {"v", "123"}, {"i", 4}, {"f", {{"v", "123\n// x\n124"}}}},
       {3, 2},
       {1, 1},
       ""},
      {"comments only",
       {{"c", {true, true, true}}, {"v", "123"}, {"i", 4}, {"f", {{"c", {"// x"}}}}},
       nullptr,
       nullptr,
       "空白号码"},
  };
  for (const Case& c : cases) {
    // An empty err marks a case that must succeed.
    if (c.err.empty()) {
      Json r = VerticalOf(c.body);
      EXPECT_EQ(r["h"], c.want_h) << c.name;
      EXPECT_EQ(r["v"]["c"], c.want_c) << c.name;
    } else {
      EXPECT_EQ(ErrorOrNone([&] { VerticalOf(c.body); }), c.err) << c.name;
    }
  }
}

std::vector<testing::CsvDraw> History(const std::string& name) {
  std::vector<testing::CsvDraw> draws = testing::ReadCsv(testing::DataDir() + "/" + name);
  // Issue order decides which draws are neighbours, and with it the run lengths checked for
  // Vertical; the stable sort keeps file order for equal issues.
  std::stable_sort(draws.begin(), draws.end(),
                   [](const auto& a, const auto& b) { return a.issue < b.issue; });
  return draws;
}

std::vector<int> Numbers(std::string_view text) {
  std::vector<int> out;
  std::string t(text);
  // With the plus sign turned into a space, one loop reads front and back numbers alike, front
  // first.
  std::replace(t.begin(), t.end(), '+', ' ');
  std::istringstream in(t);
  for (int n; in >> n;) out.push_back(n);
  return out;
}

TEST_F(StatsTool, HitOverTheDltHistory) {
  std::vector<testing::CsvDraw> draws = History("dlt.csv");
  ASSERT_EQ(draws.size(), 2913u);
  testing::TempDir dir;
  const std::string path = dir.path() + "/dlt.txt";
  std::vector<int64_t> want;
  {
    // The inner block closes the file before Hit reads it.
    std::ofstream out(path);
    const std::set<int> front{4, 6, 8, 10, 14}, back{4, 5};
    for (const auto& d : draws) {
      out << testing::DrawText(lot::kDlt, d.numbers) << "\n";
      std::vector<int> n = Numbers(d.numbers);
      ASSERT_EQ(n.size(), 7u);
      int64_t f = 0, b = 0;
      // The first five numbers are the front and the last two the back; a set's count is 0 or 1,
      // so the sums are hits.
      for (int i = 0; i < 5; ++i) f += front.count(n[i]);
      for (int i = 5; i < 7; ++i) b += back.count(n[i]);
      want.push_back(f + 256 * b);
    }
  }
  Json r = HitOf({{"v", "04 06 08 10 14+04 05"}, {"i", 3}, {"f", {{"f", path}}}});
  EXPECT_EQ(r["h"], Json(want));
  const Json& s = r["s"];
  EXPECT_EQ(s["c"], 2913);
  EXPECT_EQ(s["n"], 0);
  EXPECT_EQ(s["x"], 517);
  EXPECT_EQ(s["t"], 0);
  EXPECT_NEAR(s["a"].get<double>(), 252863.0 / 2913, 1e-9);
  // Of the 18 levels from 0+0 to 5+2, 13 occur. They come by total: 517 (7), 260 (5), 259 and 514
  // (both 4, lower value first), down to 256 (1) and 0. Level 4 (4+0) would stand before 259, so
  // its absence there means that no draw reached it.
  ASSERT_EQ(s["v"].size(), 13u);
  EXPECT_EQ(s["v"].front(), Json::parse(R"({"v":517,"c":1})"));
  EXPECT_EQ(s["v"][1], Json::parse(R"({"v":260,"c":2})"));
  EXPECT_EQ(s["v"][2], Json::parse(R"({"v":259,"c":9})"));
  EXPECT_EQ(s["v"][3], Json::parse(R"({"v":514,"c":3})"));
  EXPECT_EQ(s["v"][11], Json::parse(R"({"v":256,"c":400})"));
  EXPECT_EQ(s["v"].back(), Json::parse(R"({"v":0,"c":907})"));
}

TEST_F(StatsTool, HitReadsGb18030MediaFiles) {
  testing::TempDir dir;
  const std::string media = dir.path() + "/a.jsm";
  // "中奖" in GB18030 in the text fields; the third field holds the code.
  std::ofstream(media, std::ios::binary) << "1|\xd6\xd0\xbd\xb1|01 02 03 04 05+06 07|a|b|c\n"
                                         << "2|\xd6\xd0|01 02 03 10 11+08 09|a|b|c\n";
  const Json plain = HitOf({{"v", "01 02 03 04 05+06 07"},
                            {"i", 3},
                            {"f", {{"c", {"01 02 03 04 05+06 07", "01 02 03 10 11+08 09"}}}}});
  // The GB18030 bytes must neither fail the read nor shift the field that holds the code; the
  // summary has to agree with the plain lines too.
  const Json got = HitOf({{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"f", media}}}});
  EXPECT_EQ(got["h"], Json({517, 3}));
  EXPECT_EQ(got, plain);
}

TEST_F(StatsTool, VerticalOverThePlsHistory) {
  std::vector<testing::CsvDraw> draws = History("pls.csv");
  ASSERT_EQ(draws.size(), 7691u);
  const std::vector<int> drawn{9, 5, 3};
  std::vector<std::string> lines;
  std::vector<int64_t> want;
  for (const auto& d : draws) {
    std::vector<int> n = Numbers(d.numbers);
    ASSERT_EQ(n.size(), 3u);
    lines.push_back(fmt::format("{}{}{}", n[0], n[1], n[2]));
    int64_t h = 0;
    for (int i = 0; i < 3; ++i) h += n[i] == drawn[i];
    want.push_back(h);
  }
  Json r = VerticalOf({{"c", {true, true, true}}, {"v", "953"}, {"i", 4}, {"f", {{"c", lines}}}});
  EXPECT_EQ(r["h"], Json(want));
  std::map<int64_t, int64_t> by;
  for (int64_t h : want) ++by[h];
  // The four counts add up to the 7,691 draws.
  EXPECT_EQ(by, (std::map<int64_t, int64_t>{{0, 5624}, {1, 1860}, {2, 205}, {3, 2}}));
  EXPECT_EQ(r["v"]["h"].size(), 3116u);
  EXPECT_EQ(r["v"]["s"]["3"], Json::parse(R"({"1":2})"));
  // 197 runs of one and 4 runs of two cover 197 + 8 = 205 draws, the count of level 2 above.
  EXPECT_EQ(r["v"]["s"]["2"], Json::parse(R"({"1":197,"2":4})"));
  // The keys are texts, so they are turned into numbers to compare: as text, 9 would rank above
  // 31.
  int64_t longest = 0;
  for (const auto& [len, runs] : r["v"]["s"]["0"].items())
    longest = std::max<int64_t>(longest, std::stoll(len));
  EXPECT_EQ(longest, 31);
}

}  // namespace
}  // namespace kelto::tools::stats
