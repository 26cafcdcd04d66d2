/*
 * Checks the 3-digit codec from text detection through form changes and hit counts to its use by
 * two games. Codes are built directly from digits or through sets, and results are compared mostly
 * as printed text, where commas tell the bitmask form from the decimal one.
 */
#include "codec/p3/p3.h"

#include <gtest/gtest.h>

#include "codec/positional/register.h"
#include "codec/test_util.h"

namespace kelto::codec::p3 {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

codes::ByteBuffer Dec(std::vector<uint8_t> digits) { return codes::ByteBuffer(digits); }

TEST(P3ReadTest, CompoundText) {
  auto codec = New();
  EXPECT_FALSE(codec->IsFs("1\t2\t3"));
  EXPECT_FALSE(codec->IsFs("123+4"));
  EXPECT_TRUE(codec->IsFs("1-2-3"));
}

TEST(P3CodeTest, FormsAndHits) {
  auto codec = New();
  codes::ByteBuffer bin = DirtyBuffer(Dec({1, 2, 3}));
  codec->ToBin(bin);
  EXPECT_EQ(codec->String(bin), "1,2,3");
  EXPECT_EQ(codec->BinHit(bin, bin), 3);
  codes::ByteBuffer other = Dec({1, 3, 3});
  codec->ToBin(other);
  // 1,2,3 and 1,3,3 agree in the first and third positions.
  EXPECT_EQ(codec->BinHit(bin, DirtyCode(other)), 2);
  // With the first position switched off, only the agreement in the third is left.
  const bool flags[] = {false, true, true};
  EXPECT_EQ(codec->BinHitBy(bin, other, flags), 1);
  codec->ToDec(bin);
  EXPECT_EQ(codec->String(bin), "123");

  struct HitRow {
    std::vector<uint8_t> a, b;
    int zu, hit;
  };
  // Each row gives both counts, as they can differ: 0,0,9 and 9,0,0 are permutations (3) but agree
  // only in the middle position (1).
  const HitRow hits[] = {
      {{1, 1, 2}, {1, 2, 1}, 3, 1}, {{1, 1, 2}, {1, 2, 2}, 2, 2}, {{1, 2, 3}, {4, 5, 6}, 0, 0},
      {{1, 2, 3}, {1, 3, 2}, 3, 1}, {{7, 7, 7}, {7, 0, 7}, 2, 2}, {{0, 0, 9}, {9, 0, 0}, 3, 1},
  };
  for (const HitRow& row : hits) {
    codes::ByteBuffer a = Dec(row.a), b = Dec(row.b);
    EXPECT_EQ(HitZu(DirtyCode(a), DirtyCode(b)), row.zu);
    EXPECT_EQ(HitZu(b, a), row.zu) << "symmetric";
    EXPECT_EQ(Hit(a, b), row.hit);
  }
}

TEST(P3CodeTest, SharedByGamesOneAndFour) {
  positional::RegisterDigitCodecs();
  // Shared pointers compare by address, so this holds only if both games get the very same object.
  EXPECT_EQ(codes::NewCode(1), codes::NewCode(4));
  EXPECT_EQ(codes::NewCode(4), New());
  codes::FCode a = codes::NewFCode(1), b = codes::NewFCode(4);
  a.AddStr("01 5 89");
  b.AddStr("01 5 89");
  EXPECT_EQ(a.String(), b.String());
  b.Split();
  b.Merge();
  EXPECT_EQ(Texts(b.codec(), b.List()), (std::vector<std::string>{"01,5,89"}));
  EXPECT_EQ(ErrorOf([] { New()->Zones(codes::GetBuffer(3)); }), "implement me");
  EXPECT_EQ(New()->Len(), 3);
}

}  // namespace
}  // namespace kelto::codec::p3
