/*
 * Tests the JSON readers and writers mostly by comparison, so few expected values are spelled out.
 * DumpJson is checked against literal text and then serves as the reference for the appending
 * writers. Json::parse is the reference for ParseJson, which in turn is the reference for the
 * reads that take a long text or set lists apart. Small builders make the nested and repetitive
 * bodies, and Outcome turns a value or an exception into one string so that both compare alike.
 * Each test stands alone and shares no state with the others.
 */
#include "lib/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "lib/error.h"
#include "lib/json_taking.h"
#include "lib/test_util.h"

namespace kelto {
namespace {

TEST(DumpJson, EscapesMarkupAndKeepsOrder) {
  // A null Json becomes an object at the first keyed write. "z" is written before "a", so sorted
  // members would fail the comparison.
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
  // The small numbers sit on both sides of a change in digit count (9 and 10, 99 and 100). The
  // 64-bit minimum is there because its magnitude, 9223372036854775808, does not fit in int64_t,
  // so a writer that simply negated it would overflow.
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
    // The text starts non-empty to show that the writer appends and leaves what is already there.
    std::string out = "x";
    AppendJsonInts(values, out);
    EXPECT_EQ(out, "x" + DumpJson(Json(values)));
  }
}

TEST(EncodeJson, RefusesNonFiniteNumbersAnywhere) {
  // The infinity sits inside an array inside an object, so EncodeJson has to look below the top
  // level to find it.
  Json v = {{"a", Json::array({1, std::numeric_limits<double>::infinity()})}};
  EXPECT_EQ(DumpJson(v), R"({"a":[1,null]})");
  EXPECT_THROW(EncodeJson(v), Error);
  EXPECT_EQ(EncodeJson(Json{{"x", 1.5}}), R"({"x":1.5})");
}

// Nested(2, '[', ']') gives "[[]]", which is two levels deep: the innermost array is empty and
// still counts as a level.
std::string Nested(int depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(ParseJson, ReadsWhatJsonParseReads) {
  // An object large enough to find its keys through an index, with repeated keys before and
  // after the index is made.
  std::string many = R"({"k7":"first")";
  // The keys run from k0 to k199 and then start again, so i = 200 to 299 repeats k0 to k99. "k7"
  // appears four times: "first", 7, 207 and at last [1]. The last value wins, in the place where
  // the key first stood.
  for (int i = 0; i < 300; ++i) many += ",\"k" + std::to_string(i % 200) + "\":" + std::to_string(i);
  many += R"(,"k7":[1],"a_key_longer_than_sixteen":2,"a_key_longer_than_sixteen":3})";
  // 18446744073709551615 is the largest unsigned 64-bit integer and does not fit in int64_t, so it
  // must be read as an unsigned number. The first text also repeats "z" with a value of another
  // kind.
  const std::string texts[] = {
      R"({"z":1,"a":[true,null,-2,3.5,18446744073709551615,"t"],"z":{"b":{}}})",
      R"([[],{},"",0])",
      "  7 ",
      many,
  };
  for (const std::string& text : texts) {
    Json want = Json::parse(text);
    Json got = ParseJson(text);
    EXPECT_EQ(got, want) << text.substr(0, 80);
    // Member order and number kinds too.
    EXPECT_EQ(DumpJson(got), DumpJson(want)) << text.substr(0, 80);
  }
}

TEST(ParseJson, RefusesDeeperNestingWhileReading) {
  struct Case {
    std::string text;
    int max_depth;
    bool ok;
  };
  // The bound itself is allowed and one level more is refused: "[[[1]]]" with a bound of 2 fails
  // at its third bracket. Objects count as arrays do, so {"a":{"b":[1]}} has three levels.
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
    // Only Error is caught. A parse_error from the library would leave the test and fail it, which
    // is how "[[[x" proves that the depth is reported before the bad text.
    try {
      ParseJson(c.text, c.max_depth);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "JSON嵌套超过" + std::to_string(c.max_depth) + "层");
    }
  }
}

// A flat array of n copies of one value.
std::string Repeated(size_t n, const std::string& value) {
  // Repeated(3, "0") gives "[0,0,0]", and n = 0 gives "[]".
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) s += (i ? "," : "") + value;
  return s + "]";
}

TEST(ParseJson, CountsTheValueAgainstItsBudgetWhileReading) {
  // A thousand values each: their slots take about 29 KB while the last growth copies them;
  // codes are within their texts' allowance, while every empty text, array or object, and
  // every member of an object, adds a block.
  const std::string code = R"("01 02 03 04 05 06+07")";
  struct Case {
    const char* name;
    std::string text;
    size_t budget;
    bool ok;
  };
  // At 16 bytes a slot a thousand zeros need at least 16000 bytes, past the budget of 10000. A
  // code of 20 characters has an allowance of 4 × 21 = 84 bytes, so codes cost no more than zeros.
  // The text of 100000 characters fits a budget of 1000 for the same reason.
  const Case cases[] = {
      {"zeros", Repeated(1000, "0"), 40000, true},
      {"zeros, a smaller budget", Repeated(1000, "0"), 10000, false},
      {"codes", Repeated(1000, code), 40000, true},
      {"a long text", R"({"v":")" + std::string(100000, 'a') + R"("})", 1000, true},
      {"empty texts", Repeated(1000, R"("")"), 40000, false},
      {"empty arrays", Repeated(1000, "[]"), 40000, false},
      {"empty objects", Repeated(1000, "{}"), 40000, false},
      {"an object of a thousand members", [] {
         std::string s = "{";
         for (int i = 0; i < 1000; ++i) s += (i ? ",\"" : "\"") + std::to_string(i) + "\":0";
         return s + "}";
       }(), 40000, false},
      {"no budget", Repeated(1000, "[]"), SIZE_MAX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One path serves both outcomes: a refused text jumps to the catch, so the check after the
    // parse runs only for an accepted one.
    try {
      EXPECT_EQ(ParseJson(c.text, kMaxJsonDepth, JsonBudget{c.budget}), Json::parse(c.text));
      EXPECT_TRUE(c.ok) << "accepted";
    } catch (const Error& e) {
      EXPECT_FALSE(c.ok) << e.what();
      EXPECT_STREQ(e.what(), "JSON内容过多，超出内存上限");
    }
  }
  // The taking read keeps the budget, and the text it takes costs nothing.
  std::string body = R"({"v":")" + std::string(100000, 'a') + R"(","z":)" + Repeated(1000, "0") + "}";
  // Both reads use the same body, so the refused one must leave it whole for the next. The
  // thousand zeros alone decide between the two budgets.
  EXPECT_THROW(ParseJsonTaking(body, 4, kMaxJsonDepth, JsonBudget{10000}), Error);
  EXPECT_EQ(ParseJsonTaking(body, 4, kMaxJsonDepth, JsonBudget{40000})["z"].size(), 1000u);
  EXPECT_TRUE(body.empty());
}

TEST(ParseJson, BadTextThrowsTheParsersOwnErrors) {
  EXPECT_THROW(ParseJson(R"({"a":)"), Json::parse_error);
  EXPECT_THROW(ParseJson("[1] 2"), Json::parse_error);
  EXPECT_THROW(ParseJson(""), Json::parse_error);
  // "1e999" is well-formed JSON whose value no double can hold, hence an error of another type
  // than for broken text.
  EXPECT_THROW(ParseJson("[1e999]"), Json::out_of_range);
  EXPECT_FALSE(TryParseJson("[1e999]"));
  EXPECT_FALSE(TryParseJson("{"));
  // Depth is reported by kelto::Error and not by a Json exception, so TryParseJson has to turn
  // both kinds into an empty answer.
  EXPECT_FALSE(TryParseJson(Nested(kMaxJsonDepth + 1, '[', ']')));
  EXPECT_EQ(TryParseJson(R"({"a":1})"), Json({{"a", 1}}));
}

// The value or the error text of a parse.
std::string Outcome(const std::function<Json()>& parse) {
  try {
    // The dump stands inside the try, so a failure to write the value becomes a text too. A dumped
    // JSON text can't begin with "error: ", so a value is never mistaken for an error.
    return parse().dump();
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

// Taking the longest string reads what ParseJson reads, and empties the text only when it took
// the string; a body it cannot take as it is, or a faulty one, is left whole and gives
// ParseJson's own value or error.
TEST(ParseJsonTaking, ReadsWhatParseJsonReads) {
  struct Case {
    const char* name;
    std::string text;
    bool taken;
    int max_depth = kMaxJsonDepth;
  };
  // Every case runs with a minimum size of 4. In "only short strings" the eight-letter text is a
  // key, which doesn't count, and the values have at most 3 bytes. Literals are split after \x01,
  // \x28 and \x80 because a hex escape runs on over any hex digits after it: "\x01defg" would
  // swallow "def".
  const Case cases[] = {
      {"nested, with every plain escape and UTF-8",
       R"({"m":"f","p":{"fi":{"v":"01 02\n03\t\"\\\/\b\f\r 中文 😀","b":"x"},"cn":{"p":[]}}})",
       true},
      {"in an array, among shorter ones", R"([1,"ab",{"a":"xy"},"abcdefgh",null])", true},
      {"the whole text", R"( "abcdefg\n" )", true},
      {"the longer of two", R"({"a":"abcdef","b":"abcdefghij","c":"abcdefgh"})", true},
      {"only short strings", R"({"abcdefgh":"ab","x":["abc"]})", false},
      {"a unicode escape in it", R"({"v":"abcd\u0041efg"})", false},
      {"a repeated key on the way", R"({"v":"abcdefg","v":"xy"})", false},
      {"an escaped key", R"({"\u0076":"abcdefg"})", false},
      {"a bad escape in it", R"({"v":"abc\qdefg"})", false},
      {"a control byte in it",
       "{\"v\":\"abc\x01"
       "defg\"}",
       false},
      {"ill-formed UTF-8 in it",
       "{\"v\":\"abc\xC3\x28"
       "defg\"}",
       false},
      {"a surrogate in UTF-8",
       "{\"v\":\"abcd\xED\xA0\x80"
       "efg\"}",
       false},
      {"broken after it", R"({"v":"abcdefgh",})", false},
      {"text after the value", R"({"v":"abcdefgh"} 1)", false},
      {"cut inside it", R"({"v":"abcdefgh)", false},
      {"nested too deep", R"([[["abcdefgh"]]])", false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The read may empty or rewrite its argument, so it gets a copy and c.text stays as the
    // reference.
    std::string text = c.text;
    const std::string expected = Outcome([&] { return ParseJson(c.text, c.max_depth); });
    EXPECT_EQ(Outcome([&] { return ParseJsonTaking(text, 4, c.max_depth); }), expected);
    EXPECT_EQ(text.empty(), c.taken);
    // A long string is decoded in the text's own buffer, so a read that gives up must be shown to
    // have left every byte as it was.
    if (!c.taken) {
      EXPECT_EQ(text, c.text);
    }
  }
}

// The value with each list's mark replaced by the array of its texts.
Json Restored(Json v, JsonLists& lists) {
  // The value was moved into this parameter and has a new address, so the list has to be found by
  // what the mark holds and not by where it stands.
  if (const TextList* list = lists.Of(&v)) {
    // Starting from an array and not from a default Json makes an empty list come back as [] and
    // not as null.
    Json a = Json::array();
    for (std::string_view t : *list) a.push_back(t);
    return a;
  }
  if (v.is_structured()) {
    // Iterating an object gives its member values, so keys and order stay as they are while each
    // value is replaced.
    for (Json& item : v) item = Restored(std::move(item), lists);
  }
  return v;
}

// Reading arrays of texts into lists gives ParseJson's value, each list in place of its array,
// and ParseJson's error for a faulty body; an array there that holds anything else is a value.
TEST(ParseJsonLists, ReadsWhatParseJsonReadsWithTheListsApart) {
  const std::string_view paths[] = {"", "a/*/c", "f/c"};
  struct Case {
    const char* name;
    std::string text;
    size_t lists;  // the marks of lists in the value
    int max_depth = kMaxJsonDepth;
    size_t budget = SIZE_MAX;
  };
  // The count is of marks left in the value: a repeated key reads two lists but keeps one mark.
  // "*" stands for array elements only, so {"a":{"c":["1"]}} matches no path. A thousand codes
  // cost about 1000 × (20 + 4) = 24000 bytes as a list, between the budgets of 20000 and 30000.
  const Case cases[] = {
      {"at every path", R"({"a":[{"c":["01 02","03"]},{"c":["x"],"f":"n"}],"f":{"c":["y"]}})", 3},
      {"the body itself", R"(["01 02 03","04 05 06"])", 1},
      {"empty", R"({"a":[{"c":[]}],"f":{"c":[]}})", 2},
      {"escapes, line breaks and UTF-8", R"({"f":{"c":["a\"b\\c\/d","e\r\nf\tg","\u4e2d文\ud83d\ude00",""]}})", 1},
      {"repeated texts, and a repeated key", R"({"f":{"c":["1","1","1"],"c":["2","2"]}})", 1},
      {"a number among the texts", R"({"f":{"c":["1",2,"3"]}})", 0},
      {"null, true and an object after texts", R"({"a":[{"c":["1",null]},{"c":["1",true]},{"c":["1",{}]}]})", 0},
      {"an array in the list", R"({"f":{"c":["1",["2"]]}})", 0},
      {"a list at no path", R"({"c":["1"],"a":{"c":["1"]},"f":[{"c":["1"]}]})", 0},
      {"an object where the list goes", R"({"f":{"c":{"c":["1"]}}})", 0},
      {"broken in a list", R"({"f":{"c":["1",]}})", 0},
      {"cut in a list", R"({"f":{"c":["1","2)", 0},
      {"a bad escape in a list", R"({"f":{"c":["1","\q"]}})", 0},
      {"a control byte in a list", "{\"f\":{\"c\":[\"1\x01\"]}}", 0},
      {"text after the body", R"(["1"] 2)", 0},
      {"nested too deep at a list", R"({"f":{"c":["1"]}})", 0, 2},
      {"nested too deep in a list", R"({"f":{"c":["1",[[["2"]]]]}})", 0, 4},
      {"past the budget", Repeated(1000, R"("01 02 03 04 05 06+07")"), 0, kMaxJsonDepth, 20000},
      {"within the budget", Repeated(1000, R"("01 02 03 04 05 06+07")"), 1, kMaxJsonDepth, 30000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonBudget budget{c.budget};
    // ParseJson gets the budget only where a refusal is expected. Where the list fits, it reads
    // without one, since it counts the same array by its slots and not by its characters.
    const std::string expected = Outcome([&] {
      return c.lists == 0 && c.budget != SIZE_MAX ? ParseJson(c.text, c.max_depth, budget)
                                                   : ParseJson(c.text, c.max_depth);
    });
    JsonLists lists;
    size_t read = 0;
    // A std::function, because the walk calls itself by name.
    std::function<void(const Json&)> count = [&](const Json& x) {
      if (lists.Of(&x) != nullptr) ++read;
      if (x.is_structured()) {
        for (const Json& item : x) count(item);
      }
    };
    auto parse = [&] {
      Json v = ParseJsonLists(c.text, paths, lists, c.max_depth, budget);
      // Counted before Restored replaces the marks. A faulty body throws before this, so its count
      // stays 0.
      count(v);
      return Restored(std::move(v), lists);
    };
    EXPECT_EQ(Outcome(parse), expected);
    EXPECT_EQ(read, c.lists);
  }
  // The taking read takes the long text and reads the lists too.
  std::string body = R"({"m":"f","p":{"fi":{"c":["1","2"]},"v":")" + std::string(100, 'a') + R"("}})";
  const std::string_view at[] = {"p/fi/c"};
  JsonLists lists;
  const Json v = ParseJsonTaking(body, at, lists, 4);
  EXPECT_TRUE(body.empty());
  EXPECT_EQ(v["p"]["v"], std::string(100, 'a'));
  // An assertion that ends the test, since the next line dereferences the pointer.
  ASSERT_NE(lists.Of(&v["p"]["fi"]["c"]), nullptr);
  EXPECT_EQ(*lists.Of(&v["p"]["fi"]["c"]), (TextList{"1", "2"}));
}

TEST(AppendJsonText, WritesWhatDumpJsonWrites) {
  // Covers quotes and backslashes, markup, control characters, DEL, and a lead byte 0xC3 without
  // its continuation byte, which both writers must replace alike.
  const std::string texts[] = {"",           "01 02 03 04 05 06+07", "a\"b\\c/d", "<&>",
                               "\r\n\t\x01\x7f", "中文 😀",            "\xC3\x28 bad UTF-8"};
  for (const std::string& t : texts) {
    SCOPED_TRACE(t);
    std::string out = "[";
    AppendJsonText(t, out);
    EXPECT_EQ(out, "[" + DumpJson(Json(t)));
  }
}

TEST(JsonErrorText, TheReadersFailuresInChinese) {
  // Columns count from 1 and point at the character where reading failed, or one past the end when
  // the text runs out: {"m": has 5 characters, so the column is 6. A line break starts the count
  // again. For a number out of range the message holds the number alone, without the brackets
  // around it.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"m":)", "无效JSON: 第1行第6列: 内容不完整"},
      {"", "无效JSON: 第1行第1列: 内容不完整"},
      {"[1] 2", "无效JSON: 第1行第5列: 结尾有多余内容"},
      {"{\n  \"a\": tru}", "无效JSON: 第2行第11列: 无法识别的内容"},
      {R"(["abc)", "无效JSON: 第1行第6列: 字符串缺少结束引号"},
      {"[\"a\x01\"]", "无效JSON: 第1行第4列: 字符串含未转义的控制字符"},
      {R"(["\u12"])", "无效JSON: 第1行第7列: 字符串的\\u转义有误"},
      {"[01]", "无效JSON: 第1行第3列: 此处不应出现该内容"},
      {"[-]", "无效JSON: 第1行第3列: 数字有误"},
      {R"({"a" 1})", "无效JSON: 第1行第6列: 此处不应出现该内容"},
      {"1e999", "数字超出范围: 1e999"},
      {"[-1e400]", "数字超出范围: -1e400"},
  };
  for (const auto& [text, want] : cases) {
    // Stays as it is when nothing is thrown, so a text that parses fails the comparison.
    std::string got = "no error";
    try {
      ParseJson(text);
    } catch (const Json::exception& e) {
      got = JsonErrorText(e);
    }
    EXPECT_EQ(got, want) << text;
  }
  try {
    Json(1).get<std::string>();
  } catch (const Json::exception& e) {
    EXPECT_EQ(JsonErrorText(e), "无效参数");
  }
}

TEST(ParseStoredJson, EmptyTextHasItsOwnMessage) {
  EXPECT_EQ(testing::ErrorOf([] { ParseStoredJson(""); }),
            R"(cannot parse JSON: cannot parse empty string; unparsed tail: "")");
  // The text has one character, so the missing content is reported at column 2, after the prefix
  // for stored documents.
  EXPECT_EQ(testing::ErrorOf([] { ParseStoredJson("{"); }),
            "cannot parse JSON: 无效JSON: 第1行第2列: 内容不完整");
  EXPECT_EQ(ParseStoredJson(R"({"a":1})")["a"], 1);
}

}  // namespace
}  // namespace kelto
