/*
 * Checks the body decoder from three sides: bodies that must be refused, members that decode or
 * fall back to zero values, and members of the wrong kind. Failures are compared by their message,
 * which ErrorOf turns into a string, so a change of wording in the decoder breaks these tests.
 */
#include "tools/request.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::tools {
namespace {

// An empty result means that nothing was thrown. Only kelto::Error is caught, so a JSON library
// exception leaking out of the decoder fails the test instead of passing as an error text.
std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(Request, BodiesThatAreNoObjectFail) {
  // The first two bodies fail in the parser, the other three parse and fail the object check. Only
  // a non-empty message is asked for here, as the parser's wording is not pinned.
  for (const char* body : {"", "{", "[1]", "\"x\"", "12"}) {
    EXPECT_NE(ErrorOf([&] { ParseBody(body, "QueryCode"); }), "") << body;
  }
  EXPECT_TRUE(ParseBody("null", "QueryCode").is_null());
  EXPECT_EQ(ErrorOf([] { ParseBody("[1]", "QueryCode"); }),
            "json: cannot unmarshal array into value of type QueryCode");
}

TEST(Request, MembersDecodeByKindAndMissingOnesAreZero) {
  // 255 is the largest byte accepted, and the explicit null "n" is read below through several
  // readers to show that it acts like an absent key.
  Json v =
      ParseBody(R"({"s":"t","i":7,"b":[1,80,255],"l":["a","b"],"n":null,"x":{},"d":true})", "R");
  EXPECT_EQ(TextMember(v, "s", "R"), "t");
  EXPECT_EQ(IntMember(v, "i", "R"), 7);
  EXPECT_TRUE(BoolMember(v, "d", "R"));
  EXPECT_EQ(BytesMember(v, "b", "R"), (std::vector<uint8_t>{1, 80, 255}));
  EXPECT_EQ(TextsMember(v, "l", "R"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(ObjectMember(v, "x", "R", "F").is_object());
  // Absent and null members.
  EXPECT_EQ(TextMember(v, "n", "R"), "");
  EXPECT_EQ(IntMember(v, "missing", "R"), 0);
  EXPECT_FALSE(BoolMember(v, "n", "R"));
  EXPECT_TRUE(BytesMember(v, "n", "R").empty());
  EXPECT_TRUE(ObjectMember(v, "n", "R", "F").is_null());
  // Members of a null body.
  EXPECT_EQ(IntMember(Json(), "i", "R"), 0);
}

// 18446744073709551615 is the largest uint64_t and would turn into -1 as int64_t, so that case
// guards the range check. In the list cases the message names the offending element, such as 256
// from [1,256], and the element's type.
TEST(Request, MembersOfTheWrongKindFailNamingTheField) {
  struct Case {
    const char* body;
    std::function<void(const Json&)> read;
    const char* error;
  } cases[] = {
      {R"({"v":3})", [](const Json& v) { TextMember(v, "v", "QueryCode"); },
       "json: cannot unmarshal number 3 into field QueryCode.v of type string"},
      {R"({"i":"3"})", [](const Json& v) { IntMember(v, "i", "QueryCode"); },
       "json: cannot unmarshal string into field QueryCode.i of type int"},
      {R"({"i":2.5})", [](const Json& v) { IntMember(v, "i", "QueryCode"); },
       "json: cannot unmarshal number 2.5 into field QueryCode.i of type int"},
      {R"({"i":18446744073709551615})", [](const Json& v) { IntMember(v, "i", "Q"); },
       "json: cannot unmarshal number 18446744073709551615 into field Q.i of type int"},
      {R"({"d":1})", [](const Json& v) { BoolMember(v, "d", "Query"); },
       "json: cannot unmarshal number 1 into field Query.d of type bool"},
      {R"({"d":"true"})", [](const Json& v) { BoolMember(v, "d", "Query"); },
       "json: cannot unmarshal string into field Query.d of type bool"},
      {R"({"v":[1,256]})", [](const Json& v) { BytesMember(v, "v", "Query"); },
       "json: cannot unmarshal number 256 into field Query.v of type uint8"},
      {R"({"v":[-1]})", [](const Json& v) { BytesMember(v, "v", "Query"); },
       "json: cannot unmarshal number -1 into field Query.v of type uint8"},
      {R"({"v":"0102"})", [](const Json& v) { BytesMember(v, "v", "Query"); },
       "json: cannot unmarshal string into field Query.v of type []uint8"},
      {R"({"c":["a",1]})", [](const Json& v) { TextsMember(v, "c", "File"); },
       "json: cannot unmarshal number 1 into field File.c of type string"},
      {R"({"f":"x.txt"})", [](const Json& v) { ObjectMember(v, "f", "QueryFile", "File"); },
       "json: cannot unmarshal string into field QueryFile.f of type File"},
  };
  for (const Case& c : cases) {
    // Parsing stays outside ErrorOf: the bodies are valid objects, and only the read is expected
    // to fail. The record in the message comes from the lambda, not from the "R" given here.
    Json v = ParseBody(c.body, "R");
    EXPECT_EQ(ErrorOf([&] { c.read(v); }), c.error) << c.body;
  }
}

}  // namespace
}  // namespace kelto::tools
