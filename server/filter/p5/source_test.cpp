/*
 * Checks that tickets become one compound or single code, that bad ones give the right error text,
 * and that the partial digit sums are right.
 */
#include "filter/p5/source.h"

#include <gtest/gtest.h>

#include "features/p5/count.h"
#include "lib/error.h"

namespace kelto::filter::p5 {
namespace {

using features::p5::SumH2, features::p5::SumQ4;

// An empty result means that nothing was thrown; exceptions other than Error pass through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

TEST(P5SourceTest, NewFile) {
  Filter f;
  codes::FCode set = f.NewFile(Json::parse(R"({"co":[[1,2],[3],[4],[5],[6,7]]})"));
  ASSERT_EQ(set.Count(), 1);
  EXPECT_TRUE(set[0].IsFs());
  // 2 × 1 × 1 × 1 × 2 = 4 single codes.
  EXPECT_EQ(set.codec().Count(set[0]), 4);
  set = f.NewFile(Json::parse(R"({"co":"12345"})"));
  ASSERT_EQ(set.Count(), 1);
  EXPECT_FALSE(set[0].IsFs());
  EXPECT_EQ(set.Text(0), "12345");
  EXPECT_EQ(f.NewCode().Count(), 0);
  // No "co", or null there, is refused before any set is built.
  EXPECT_EQ(ErrorOf([&] { f.NewFile(Json::object()); }), "无效号码参数");
  EXPECT_EQ(ErrorOf([&] { f.NewFile(Json::parse(R"({"co":null})")); }), "无效号码参数");
  EXPECT_EQ(ErrorOf([&] { f.NewFile(Json::parse(R"({"co":"1234"})")); }), "无效排列5号码: 1234");
}

TEST(P5CountTest, PartSums) {
  const uint8_t b[] = {1, 2, 3, 4, 5};
  EXPECT_EQ(SumQ4(b), 10);
  EXPECT_EQ(SumH2(b), 9);
  EXPECT_EQ(SumQ4(std::span<const uint8_t>(b, 2)), 3);
  // The sum is tied to positions 4 and 5, not to the span's end: only the 4 counts here.
  EXPECT_EQ(SumH2(std::span<const uint8_t>(b, 4)), 4);
}

}  // namespace
}  // namespace kelto::filter::p5
