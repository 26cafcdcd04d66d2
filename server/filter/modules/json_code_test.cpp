#include "filter/modules/json_code.h"

#include <gtest/gtest.h>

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
  try {
    GetJsonCode(nullptr);
    ADD_FAILURE() << "a missing co was read";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效号码参数");
  }
}

}  // namespace
}  // namespace kelto::filter::modules
