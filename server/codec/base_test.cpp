/*
 * Pins the edge cases of the shared codec helpers with small hand-checked inputs: pair scanning,
 * printing, bit operations, binomials and the order of choices. The scanning tests collect what
 * the callback receives, so they check both the numbers and the zone each one lands in.
 */
#include "codec/base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace kelto::codec {
namespace {

using ::testing::ElementsAre;

struct Pair {
  unsigned number;
  int zone;
  friend bool operator==(const Pair&, const Pair&) = default;
};

// Records each callback in order and turns the runtime flag into the template argument that
// ScanPairs needs.
std::vector<Pair> Pairs(std::string_view text, bool zones) {
  std::vector<Pair> out;
  auto add = [&](unsigned v, int z) {
    out.push_back({v, z});
    return true;
  };
  zones ? ScanPairs<true>(text, add) : ScanPairs<false>(text, add);
  return out;
}

TEST(ScanPairsTest, DigitsPairAcrossEverythingElse) {
  // A blank, a comma or a multi-byte blank (U+3000) never ends a half-read pair.
  EXPECT_THAT(Pairs("1 2,3\xE3\x80\x80"
                    "4",
                    false),
              ElementsAre(Pair{12, 0}, Pair{34, 0}));
  // A lone digit at the end is dropped.
  EXPECT_THAT(Pairs("01 0", false), ElementsAre(Pair{1, 0}));
  // Only the first tab, "+" or "|" switches zones, and only with zones.
  EXPECT_THAT(Pairs("01+02|03", true), ElementsAre(Pair{1, 0}, Pair{2, 1}, Pair{3, 1}));
  EXPECT_THAT(Pairs("01\t02", true), ElementsAre(Pair{1, 0}, Pair{2, 1}));
  // Without zones the plus sign is skipped like a blank, so 02 stays in zone 0.
  EXPECT_THAT(Pairs("01+02", false), ElementsAre(Pair{1, 0}, Pair{2, 0}));
  // A pair completed after the switch belongs to the back zone.
  EXPECT_THAT(Pairs("0+1", true), ElementsAre(Pair{1, 1}));
}

TEST(ScanPairsTest, StopsWhenTheCallbackRefuses) {
  int seen = 0;
  // The callback refuses at the second pair, so 03 is never delivered and the scan reports false.
  bool done = ScanPairs<false>("01 02 03", [&](unsigned, int) { return ++seen < 2; });
  EXPECT_FALSE(done);
  EXPECT_EQ(seen, 2);
}

TEST(PrintTest, BinCodesAndZones) {
  std::string s;
  AppendBinCode(0, 0, s);
  EXPECT_EQ(s, "");
  // Bits 0, 2 and 7 on base 8 print as 8 + 0 + 1, 8 + 2 + 1 and 8 + 7 + 1.
  AppendBinCode(0b1000'0101, 8, s);
  EXPECT_EQ(s, "09 11 16");
  s.clear();
  // Byte 2 starts at 17, so its top bit is 24, and byte 4 starts at 33; the zero bytes between add
  // no extra blank.
  const uint8_t zone[] = {0x01, 0x00, 0x80, 0x00, 0x01};
  EXPECT_TRUE(AppendZone(zone, 5, s));
  EXPECT_EQ(s, "01 24 33");
  s.clear();
  EXPECT_FALSE(AppendZone(zone + 1, 1, s));
  EXPECT_EQ(s, "");
  AppendNumber(7, s);
  // AppendNumber writes no separator, hence the joined 07123.
  AppendNumber(123, s);
  EXPECT_EQ(s, "07123");
}

TEST(BitsTest, ListCountAndCommon) {
  uint8_t zone[2] = {};
  // Set out of order to show that listing sorts them: 1 and 8 make 0x81, 9 and 15 make 0x41.
  for (unsigned v : {15u, 1u, 8u, 9u}) SetNumber(zone, v);
  EXPECT_EQ(zone[0], 0x81);
  EXPECT_EQ(zone[1], 0x41);
  uint8_t out[16];
  size_t n = ListNumbers(zone, 2, out);
  EXPECT_THAT(std::vector<int>(out, out + n), ElementsAre(1, 8, 9, 15));
  EXPECT_EQ(CountBits(zone, 2), 4);
  const uint8_t other[2] = {0x01, 0x40};
  EXPECT_EQ(CommonBits(zone, other, 2), 2);
  const uint8_t le[] = {1, 2, 3};
  // Asking for more bytes than the span holds reads just the three present.
  EXPECT_EQ(LittleEndian(le, 7), 0x030201u);
  EXPECT_EQ(LittleEndian(le, 2), 0x0201u);
}

// Covers k outside 0..n, the largest exact value here, C(80, 20), and C(255, 127), which
// saturates.
TEST(ChooseTest, Table) {
  struct Case {
    int64_t n, k, c;
  } cases[] = {{5, 6, 0},        {6, 6, 1},       {8, 6, 28},
               {33, 6, 1107568}, {35, 5, 324632}, {80, 20, 3535316142212174320},
               {7, 0, 1},        {7, -1, 0},      {255, 127, INT64_MAX}};
  for (const Case& c : cases) EXPECT_EQ(Choose(c.n, c.k), c.c) << c.n << " " << c.k;
}

TEST(ForEachChoiceTest, LexicographicOrder) {
  std::vector<std::vector<int>> seen;
  ForEachChoice(4, 2, [&](const int* c) { seen.push_back({c[0], c[1]}); });
  EXPECT_THAT(seen, ElementsAre(ElementsAre(0, 1), ElementsAre(0, 2), ElementsAre(0, 3),
                                ElementsAre(1, 2), ElementsAre(1, 3), ElementsAre(2, 3)));
  int calls = 0;
  ForEachChoice(3, 4, [&](const int*) { ++calls; });
  EXPECT_EQ(calls, 0);
  // The counter still stands at 0 from the impossible choice above, so 1 means a single call for
  // the empty choice.
  ForEachChoice(3, 0, [&](const int*) { ++calls; });
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kelto::codec
