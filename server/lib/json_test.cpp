#include "lib/json.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "lib/error.h"

namespace kelto {
namespace {

TEST(DumpJson, EscapesMarkupAndKeepsOrder) {
  Json v;
  v["z"] = "<b>&";
  v["a"] = 1;
  v["t"] = "双色球";
  EXPECT_EQ(DumpJson(v), R"({"z":"\u003cb\u003e\u0026","a":1,"t":"双色球"})");
  // Runs of markup, and texts without any.
  EXPECT_EQ(DumpJson(Json("<<&>")), R"("\u003c\u003c\u0026\u003e")");
  EXPECT_EQ(DumpJson(Json::array({"a", "b"})), R"(["a","b"])");
}

TEST(AppendJsonInts, WritesWhatDumpJsonWrites) {
  const std::vector<int64_t> cases[] = {
      {},
      {0},
      {517, 3, 3},
      {-1, 0, 1, 9, 10, 99, 100, 1000000},
      {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()},
      // Longer than the writer's buffer.
      std::vector<int64_t>(3000, -123456789),
  };
  for (const auto& values : cases) {
    std::string out = "x";
    AppendJsonInts(values, out);
    EXPECT_EQ(out, "x" + DumpJson(Json(values)));
  }
}

TEST(EncodeJson, RefusesNonFiniteNumbersAnywhere) {
  Json v = {{"a", Json::array({1, std::numeric_limits<double>::infinity()})}};
  EXPECT_EQ(DumpJson(v), R"({"a":[1,null]})");
  EXPECT_THROW(EncodeJson(v), Error);
  EXPECT_EQ(EncodeJson(Json{{"x", 1.5}}), R"({"x":1.5})");
}

std::string Nested(int depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(ParseJson, ReadsWhatJsonParseReads) {
  const char* texts[] = {
      R"({"z":1,"a":[true,null,-2,3.5,18446744073709551615,"t"],"z":{"b":{}}})",
      R"([[],{},"",0])",
      "  7 ",
  };
  for (const char* text : texts) {
    Json want = Json::parse(text);
    Json got = ParseJson(text);
    EXPECT_EQ(got, want) << text;
    EXPECT_EQ(DumpJson(got), DumpJson(want)) << text;  // member order and number kinds too
  }
}

TEST(ParseJson, RefusesDeeperNestingWhileReading) {
  struct Case {
    std::string text;
    int max_depth;
    bool ok;
  };
  const Case cases[] = {
      {Nested(kMaxJsonDepth, '[', ']'), kMaxJsonDepth, true},
      {Nested(kMaxJsonDepth + 1, '[', ']'), kMaxJsonDepth, false},
      {"[[[1]]]", 2, false},
      {"[[[x", 2, false},  // not JSON, but the depth fails first
      {R"({"a":{"b":[1]}})", 3, true},
      {R"({"a":{"b":[1]}})", 2, false},
      // Far deeper than any stack holds; the read stops at the bound and never recurses.
      {Nested(1000000, '[', ']'), kMaxJsonDepth, false},
      {std::string(1000000, '['), kMaxJsonDepth, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    if (c.ok) {
      EXPECT_NO_THROW(ParseJson(c.text, c.max_depth));
      continue;
    }
    try {
      ParseJson(c.text, c.max_depth);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "JSON嵌套超过" + std::to_string(c.max_depth) + "层");
    }
  }
}

TEST(ParseJson, BadTextThrowsTheParsersOwnErrors) {
  EXPECT_THROW(ParseJson(R"({"a":)"), Json::parse_error);
  EXPECT_THROW(ParseJson("[1] 2"), Json::parse_error);
  EXPECT_THROW(ParseJson(""), Json::parse_error);
  EXPECT_THROW(ParseJson("[1e999]"), Json::out_of_range);
  EXPECT_FALSE(TryParseJson("[1e999]"));
  EXPECT_FALSE(TryParseJson("{"));
  EXPECT_FALSE(TryParseJson(Nested(kMaxJsonDepth + 1, '[', ']')));
  EXPECT_EQ(TryParseJson(R"({"a":1})"), Json({{"a", 1}}));
}

}  // namespace
}  // namespace kelto
