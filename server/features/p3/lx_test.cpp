/*
 * Pins the type indexes and texts of 3-digit codes with hand-picked examples, concentrating on the
 * 9-0 wrap, repeated digits and digit order. Codes are written as text and turned into digit
 * arrays by one helper, so leading zeros survive.
 */
#include "features/p3/lx.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace kelto::features::p3 {
namespace {

std::array<uint8_t, 3> D(const char* text) {
  return {static_cast<uint8_t>(text[0] - '0'), static_cast<uint8_t>(text[1] - '0'),
          static_cast<uint8_t>(text[2] - '0')};
}

// The type index of the code in group 1 and whether group 3's tests hold.
TEST(P3LxTest, NumberTypes) {
  struct Case {
    const char* code;
    int64_t lh;  // LhLx
  };
  // The wrap cases are the subtle ones: 890 rises through 9 to 0 in code order and gives 0, while
  // 089 holds the same digits out of that order and gives 1. In 509 the neighbours 0 and 9 sit in
  // the last two positions, hence 5.
  const std::vector<Case> seq = {{"890", 0}, {"098", 0}, {"901", 0}, {"109", 0}, {"089", 1},
                                 {"908", 1}, {"980", 1}, {"019", 1}, {"910", 1}, {"435", 1},
                                 {"423", 1}, {"090", 2}, {"112", 2}, {"121", 2}, {"899", 2},
                                 {"113", 6}, {"555", 6}, {"509", 5}, {"950", 4}, {"059", 4},
                                 {"457", 3}, {"135", 6}};
  for (const Case& c : seq) {
    const auto d = D(c.code);
    EXPECT_EQ(LhLx(d), c.lh) << c.code;
    // Index 6 and IsSeqN are computed separately and must agree for every code.
    EXPECT_EQ(IsSeqN(d), c.lh == 6) << c.code;
  }
  struct Shape {
    const char* code;
    int64_t ot;
  };
  // 112 and 122 are neither strictly rising nor a peak or valley, so they get the remainder index
  // 5.
  for (const Shape& c : std::vector<Shape>{
           {"131", 2}, {"313", 3}, {"112", 5}, {"122", 5}, {"111", 4}, {"123", 0}, {"321", 1}}) {
    EXPECT_EQ(OtLx(D(c.code)), c.ot) << c.code;
  }
  struct Group {
    const char* code;
    bool zu3, zu6;
  };
  // Other arrangements of a passing group, such as 311 or 321, must fail both tests.
  for (const Group& c : std::vector<Group>{{"113", true, false},
                                           {"133", true, false},
                                           {"123", false, true},
                                           {"131", false, false},
                                           {"311", false, false},
                                           {"321", false, false}}) {
    EXPECT_EQ(IsZu3(D(c.code)), c.zu3) << c.code;
    EXPECT_EQ(IsZu6(D(c.code)), c.zu6) << c.code;
  }
  EXPECT_EQ(JbLx(D("122")), 0);
  EXPECT_EQ(JbLx(D("112")), 2);
  EXPECT_EQ(JbLx(D("121")), 1);
  EXPECT_EQ(JbLx(D("777")), 3);
  EXPECT_EQ(JbLx(D("127")), 4);
  EXPECT_EQ(Index(D("907")), 907);
}

TEST(P3LxTest, SeqText) {
  // 334 shows that an equal pair neither adds a digit nor blocks the later step. 909 and 890 show
  // that 0 and 9 are not joined.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"123", "123"}, {"231", "123"}, {"321", "123"}, {"125", "12"}, {"145", "45"}, {"334", "34"},
      {"233", "23"},  {"111", ""},    {"135", ""},    {"909", ""},   {"890", "89"}, {"019", "01"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(SeqText(D(code)), text) << code;
}

}  // namespace
}  // namespace kelto::features::p3
