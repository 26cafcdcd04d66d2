/*
 * Checks the delete flag, the text form and the check node, the last as dumped text so that key
 * order counts too.
 */
#include "filter/pattern.h"

#include <gtest/gtest.h>

namespace kelto::filter {
namespace {

TEST(PatternTest, DeleteFlagIsOnlyTheLiteralTrue) {
  struct Case {
    const char* p;
    bool del;
  };
  // The string "true", the number 1 and an array holding true must all read as false.
  const Case cases[] = {
      {R"({"d":true})", true}, {R"({"d":false})", false}, {R"({"d":"true"})", false},
      {R"({"d":1})", false},   {R"({})", false},          {R"([true])", false},
  };
  for (const Case& c : cases) {
    Json p = Json::parse(c.p);
    EXPECT_EQ(ReadDelete(&p), c.del) << c.p;
  }
  EXPECT_FALSE(ReadDelete(nullptr));
}

TEST(PatternTest, TextForm) {
  EXPECT_EQ(TextForm(false, "1~2"), "保留|1~2");
  EXPECT_EQ(TextForm(true, ""), "滤除|");
}

TEST(PatternTest, CheckNode) {
  Condition node;
  node.method = "s.dw";
  EXPECT_EQ(DumpJson(CheckNode(&node, 3, "保留|1")), R"({"m":"s.dw","v":3,"f":"保留|1"})");
  Json info = Json::parse(R"({"n":"x"})");
  // The node keeps only a pointer, so info has to outlive the call below.
  node.info = &info;
  EXPECT_EQ(DumpJson(CheckNode(&node, "3:4", "f")),
            R"({"m":"s.dw","i":{"n":"x"},"v":"3:4","f":"f"})");
}

}  // namespace
}  // namespace kelto::filter
