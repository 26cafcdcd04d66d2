/*
 * Pins down where the JSON helpers forgive and where they throw. The single-value readers must
 * give 0, empty text, false or null for a missing or mistyped member, while the list converters
 * must throw for a mistyped element and give an empty list only when the whole value is not an
 * array. Error texts and envelopes are compared as exact strings, so a change of wording, position
 * or member order fails here.
 */
#include "lib/json_util.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto {
namespace {

TEST(JsonUtilTest, Readers) {
  Json o = Json::parse(R"({"i":3,"r":2.5,"t":"x","b":true,"one":1,"big":18446744073709551615,
                           "neg":-4,"f":2.0})");
  EXPECT_EQ(IntOf(Member(o, "i")), 3);
  EXPECT_EQ(IntOf(Member(o, "neg")), -4);
  EXPECT_EQ(IntOf(Member(o, "r")), 0);
  EXPECT_EQ(IntOf(Member(o, "f")), 0) << "only numbers written as integers";
  EXPECT_EQ(IntOf(Member(o, "t")), 0);
  // 2^64 - 1 passes the integer check and is refused only by the range check.
  EXPECT_EQ(IntOf(Member(o, "big")), 0);
  EXPECT_EQ(IntOf(Member(o, "missing")), 0);
  EXPECT_EQ(RealOf(Member(o, "i")), 3.0);
  EXPECT_EQ(RealOf(Member(o, "t")), 0.0);
  EXPECT_EQ(TextOf(Member(o, "t")), "x");
  EXPECT_EQ(TextOf(Member(o, "i")), "");
  EXPECT_TRUE(IsTrue(Member(o, "b")));
  // The number 1 is not taken as true; only a JSON boolean counts.
  EXPECT_FALSE(IsTrue(Member(o, "one")));
  EXPECT_EQ(Member(nullptr, "i"), nullptr);
  EXPECT_EQ(Member(Json::parse("[1]"), "i"), nullptr);
}

TEST(JsonUtilTest, Arrays) {
  EXPECT_EQ(ToByteArray(Json::parse("[300,-1,7]")), (std::vector<uint8_t>{44, 255, 7}));
  EXPECT_THROW(ToByteArray(Json::parse("[1.5]")), Error);
  EXPECT_THROW(ToByteArray(Json::parse(R"(["1"])")), Error);
  EXPECT_EQ(ToStringArray(Json::parse(R"(["a","b"])")), (std::vector<std::string>{"a", "b"}));
  EXPECT_THROW(ToStringArray(Json::parse(R"(["a",1])")), Error);
  EXPECT_EQ(ToIntArray(Json::parse("[1,-2]")), (std::vector<int64_t>{1, -2}));
  EXPECT_EQ(ToBoolArray(Json::parse("[true,false]")), (std::vector<bool>{true, false}));
  EXPECT_THROW(ToBoolArray(Json::parse("[1]")), Error);
  using Rows = std::vector<std::vector<int64_t>>;
  EXPECT_EQ(ToIntRows(Json::parse("[[1,2],[],[3]]")), (Rows{{1, 2}, {}, {3}}));
  // An object is not an array, so it gives no rows instead of an error.
  EXPECT_EQ(ToIntRows(Json::parse("{}")), Rows{});
  auto error = [](const char* text) {
    try {
      ToIntRows(Json::parse(text));
    } catch (const Error& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_EQ(error("[[1],2]"), "数组第2项不是数组");
  // The position is that of "2" inside its own row, since the inner conversion throws.
  EXPECT_EQ(error(R"([[1],["2"]])"), "数组第1项不是整数");
  std::vector<std::string> texts = {"x", "y"};
  EXPECT_EQ(DumpJson(StringA(texts)), R"(["x","y"])");
}

TEST(JsonUtilTest, TypedElementsOnly) {
  EXPECT_EQ(ToBoolArray(Json::parse("[true,false]")), (std::vector<bool>{true, false}));
  EXPECT_EQ(ToIntArray(Json::parse("[3,-8]")), (std::vector<int64_t>{3, -8}));
  // A default Json is null, which is not an array and so gives an empty list.
  EXPECT_EQ(ToIntArray(Json()), std::vector<int64_t>{});
  for (const char* bad : {"[1]", "[null]", R"(["true"])"}) {
    EXPECT_THROW(ToBoolArray(Json::parse(bad)), Error) << bad;
  }
  // 1e2 equals 100, but its exponent makes the parser hold it as a real; the last case is an
  // integer that fails on range alone.
  for (const char* bad : {"[1.5]", "[1e2]", R"(["1"])", "[18446744073709551615]"}) {
    EXPECT_THROW(ToIntArray(Json::parse(bad)), Error) << bad;
  }
}

TEST(JsonUtilTest, Envelopes) {
  EXPECT_EQ(NewSuccess(Json::parse(R"({"a":[1,2]})")), R"({"result":{"a":[1,2]}})");
  EXPECT_EQ(NewError(0, "无效参数"), R"({"error":{"code":0,"message":"无效参数"}})");
  EXPECT_EQ(NewError(-32700, "bad"), R"({"error":{"code":-32700,"message":"bad"}})");
}

}  // namespace
}  // namespace kelto
