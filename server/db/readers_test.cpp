#include "db/readers.h"

#include <gtest/gtest.h>

#include "lib/error.h"

namespace kelto::db {
namespace {

using Ints = std::vector<std::int64_t>;

TEST(FirstArg, TakesTheFirstOccurrence) {
  Params p;
  p.emplace("id", "2");
  p.emplace("k", "");
  p.emplace("id", "3");
  EXPECT_EQ(FirstArg(p, "id"), std::optional<std::string>("2"));
  EXPECT_EQ(FirstArg(p, "k"), std::optional<std::string>(""));
  EXPECT_EQ(FirstArg(p, "ID"), std::nullopt);
  EXPECT_EQ(Arg(p, "x"), "");
}

TEST(ParseDecimal, Cases) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> want;
  };
  const Case cases[] = {{"2024", 2024},
                        {"-7", -7},
                        {"+5", 5},
                        {"", std::nullopt},
                        {" 5", std::nullopt},
                        {"5 ", std::nullopt},
                        {"abc", std::nullopt},
                        {"+-5", std::nullopt},
                        {"1.5", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.want) << c.text;
}

TEST(ParseInts, RunsOfDigitsAndMinus) {
  EXPECT_EQ(ParseInts("3、12 -4"), (Ints{3, 12, -4}));
  EXPECT_EQ(ParseInts("3,8"), (Ints{3, 8}));
  EXPECT_EQ(ParseInts(""), Ints{});
  EXPECT_EQ(ParseInts(" , "), Ints{});
  for (const char* bad : {"--", "-", "3-", "1,2-3"}) EXPECT_THROW(ParseInts(bad), Error) << bad;
}

TEST(JsonArrays, TypedElementsOnly) {
  EXPECT_EQ(ToBoolArray(Json::parse("[true,false]")), (std::vector<bool>{true, false}));
  EXPECT_EQ(ToIntArray(Json::parse("[3,-8]")), (Ints{3, -8}));
  EXPECT_EQ(ToIntArray(Json()), Ints{});
  for (const char* bad : {"[1]", "[null]", R"(["true"])"}) {
    EXPECT_THROW(ToBoolArray(Json::parse(bad)), Error) << bad;
  }
  for (const char* bad : {"[1.5]", "[1e2]", R"(["1"])", "[18446744073709551615]"}) {
    EXPECT_THROW(ToIntArray(Json::parse(bad)), Error) << bad;
  }
}

}  // namespace
}  // namespace kelto::db
