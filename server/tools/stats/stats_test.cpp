#include "tools/stats/stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "codec/register.h"
#include "lib/error.h"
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

Json HitOf(const Json& body, const BasketLines& basket = NoBasket) {
  return Hit(body.dump(), basket);
}

std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST_F(StatsTool, HitLevelsAndTheirSummary) {
  Json r = HitOf({{"v", "01 02 03 04 05+06 07"},
                  {"i", 3},
                  {"f", {{"c", {"01 02 03 04 05+06 07", "01 02 03 10 11+08 09", "03 04 05 20 21+01 02"}}}}});
  EXPECT_EQ(r["h"], Json({517, 3, 3}));
  const Json& s = r["s"];
  EXPECT_EQ(s["c"], 3);
  EXPECT_NEAR(s["a"].get<double>(), 523.0 / 3, 1e-9);
  EXPECT_EQ(s["t"], 3);
  EXPECT_EQ(s["n"], 3);
  EXPECT_EQ(s["x"], 517);
  EXPECT_EQ(s["v"], Json::parse(R"([{"v":517,"c":1},{"v":3,"c":2}])"));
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
  EXPECT_EQ(r["s"]["v"], Json::parse(R"([{"v":5,"c":1},{"v":260,"c":1},{"v":4,"c":2},{"v":257,"c":2}])"));
}

TEST_F(StatsTool, HitOfCommentsOnly) {
  Json r = HitOf({{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"c", {"// a", "/*", "x", "*/"}}}}});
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

TEST_F(StatsTool, HitFailures) {
  testing::TempDir dir;
  const std::string missing = dir.path() + "/none.txt";
  const std::string good = dir.path() + "/a.txt";
  std::ofstream(good) << "01 02 03 04 05+06 07\n";
  struct Case {
    const char* name;
    Json body;
    std::string want;
  };
  const Case cases[] = {
      {"bad draw", {{"v", "01 02"}, {"i", 3}, {"f", {{"f", good}}}}, ""},
      {"no codec", {{"v", "1"}, {"i", 12}, {"f", {{"c", {"1"}}}}}, "暂时不支持的号码格式"},
      {"no lines", {{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"f", ""}}}}, "空白号码"},
      {"bad body", "[1]"_json, ""},
  };
  for (const Case& c : cases) {
    std::string got = ErrorOf([&] { HitOf(c.body); });
    EXPECT_NE(got, "no error") << c.name;
    if (!c.want.empty()) EXPECT_EQ(got, c.want) << c.name;
  }
  std::string open = ErrorOf([&] { HitOf({{"v", "01 02 03 04 05+06 07"}, {"i", 3}, {"f", {{"f", missing}}}}); });
  EXPECT_NE(open, "no error");
  EXPECT_NE(open, "空白号码");
  // The codec's own text, not a generic one, for a draw it rejects.
  std::string draw = ErrorOf([&] { HitOf(cases[0].body); });
  EXPECT_EQ(draw, ErrorOf([&] { codes::NewCode(3)->New("01 02"); }));
}

TEST_F(StatsTool, VerticalRuns) {
  Json r = Json::parse(Vertical(Json({{"c", {true, true, true, true, true}},
                                      {"v", "12345"},
                                      {"i", 5},
                                      {"f", {{"c", {"12399", "12388", "12345", "12300"}}}}})
                                    .dump())
                           .dump());
  EXPECT_EQ(r, Json::parse(R"({"h":[3,3,5,3],"v":{"h":[3,5,3],"c":[2,1,1],"s":{"3":{"1":1,"2":1},"5":{"1":1}}}})"));
}

TEST_F(StatsTool, VerticalCases) {
  struct Case {
    const char* name;
    Json body;
    Json want_h;      // outer "h" when no error
    std::string err;  // expected error
  };
  const Case cases[] = {
      {"one code", {{"c", {true, true, true}}, {"v", "123"}, {"i", 4}, {"f", {{"c", {"120"}}}}}, {2}, ""},
      {"flags off", {{"c", {false, false, false, false, false}}, {"v", "12345"}, {"i", 5},
                     {"f", {{"c", {"12345", "11111", "54321"}}}}}, {0, 0, 0}, ""},
      {"two flags for 6+1", {{"c", {true, true}}, {"v", "01 02 03 04 05 06+07"}, {"i", 2},
                             {"f", {{"c", {"01 02 03 04 05 06+07"}}}}}, nullptr, "暂时不支持的号码格式"},
      {"7-of-30", {{"c", {true}}, {"v", "01 02 03 04 05 06 07+08"}, {"i", 9},
                   {"f", {{"c", {"01 02 03 04 05 06 07"}}}}}, nullptr, "暂时不支持的号码格式"},
      {"5-of-15", {{"c", {true}}, {"v", "01 02 03 04 05"}, {"i", 11},
                   {"f", {{"c", {"01 02 03 04 05"}}}}}, nullptr, "暂时不支持的号码格式"},
      {"keno one flag", {{"c", {true}}, {"v", "01 02 03 04 05"}, {"i", 22},
                         {"f", {{"c", {"01 02 03 04 05"}}}}}, nullptr, "暂时不支持的号码格式"},
      {"path without lines", {{"c", {true, true, true}}, {"v", "123"}, {"i", 4},
                              {"f", {{"f", "/nonexistent/none.txt"}}}}, nullptr, "空白号码"},
      {"comments only", {{"c", {true, true, true}}, {"v", "123"}, {"i", 4},
                         {"f", {{"c", {"// x"}}}}}, nullptr, "空白号码"},
  };
  for (const Case& c : cases) {
    if (c.err.empty()) {
      Json r = Vertical(c.body.dump());
      EXPECT_EQ(r["h"], c.want_h) << c.name;
      EXPECT_EQ(r["v"]["c"], Json({static_cast<int64_t>(c.want_h.size())})) << c.name;
    } else {
      EXPECT_EQ(ErrorOf([&] { Vertical(c.body.dump()); }), c.err) << c.name;
    }
  }
}

}  // namespace
}  // namespace kelto::tools::stats
