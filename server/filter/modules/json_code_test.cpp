/*
 * Checks both readers of the code value against tables of JSON texts. Each text is parsed first,
 * so escapes are resolved before a reader sees them. CodeOf folds a thrown error into its result
 * with a prefix, which lets one table hold values and failures; ErrorOf gives the bare error text,
 * or an empty one when nothing was thrown.
 */
#include "filter/modules/json_code.h"

#include <gtest/gtest.h>

#include <functional>

#include "lib/error.h"

namespace kelto::filter::modules {
namespace {

std::string CodeOf(const char* co) {
  Json v = Json::parse(co);
  try {
    return GetJsonCode(&v);
  } catch (const Error& e) {
    return std::string("error: ") + e.what();
  }
}

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(GetJsonCodeTest, TextsArraysAndOtherKinds) {
  struct Case {
    const char* co;
    const char* want;
  };
  const Case cases[] = {
      {R"("01 02 03")", "01 02 03"},
      {R"("3|01\t02\u0020")", "3|01\t02 "},
      {R"(["01 02","03"])", "01 02,03"},
      {R"([1,"02"])", "#,02"},
      {R"([null,true,["x"],{"a":1},"y"])", "#,#,#,#,y"},
      {"[]", ""},
      {R"([""])", ""},
      {"null", "error: 无效号码参数"},
      {"{}", "error: value doesn't contain array; it contains object"},
      {"5", "error: value doesn't contain array; it contains number"},
      {"2.5", "error: value doesn't contain array; it contains number"},
      {"true", "error: value doesn't contain array; it contains true"},
      {"false", "error: value doesn't contain array; it contains false"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.co), c.want) << c.co;
  // A null pointer has no JSON spelling, so it is tested apart from the table's null value.
  try {
    GetJsonCode(nullptr);
    // Reached only if no error was thrown; without it a silent return would pass.
    ADD_FAILURE() << "a missing co was read";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效号码参数");
  }
}

TEST(GetPositionsJsonCodeTest, TextsAndArraysOfPositions) {
  struct Case {
    const char* co;
    const char* text;
  };
  const Case cases[] = {
      {"[[0],[0],[0],[0],[0]]", "0 0 0 0 0 "},
      {"[[1,2],[3],[4],[5],[6,7]]", "12 3 4 5 67 "},
      {R"("12345")", "12345"},
      {R"("1\u0032345")", "12345"},
      {"[]", ""},
  };
  for (const Case& c : cases) {
    Json co = Json::parse(c.co);
    EXPECT_EQ(GetPositionsJsonCode(&co), c.text) << c.co;
  }
  // Covers null, two wrong kinds, an element that is no array, and members that are a text or a
  // fraction.
  for (const char* bad : {"null", "5", "{}", "[[1],2]", R"([[1],["2"]])", "[[1.5]]"}) {
    Json co = Json::parse(bad);
    EXPECT_NE(ErrorOf([&] { GetPositionsJsonCode(&co); }), "") << bad;
  }
  EXPECT_EQ(ErrorOf([] { GetPositionsJsonCode(nullptr); }), "无效号码参数");
}

}  // namespace
}  // namespace kelto::filter::modules
