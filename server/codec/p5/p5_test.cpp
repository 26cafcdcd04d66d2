/*
 * Checks the 5-digit codec: texts of another length, zones, conversion between decimal and bitmask
 * forms, hits, and merging within a set. One compound code and one single code are reused across
 * the form and hit checks.
 */
#include "codec/p5/p5.h"

#include <gtest/gtest.h>

#include "codec/positional/register.h"
#include "codec/test_util.h"

namespace kelto::codec::p5 {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(P5ReadTest, TextsOfAnotherLength) {
  Codec three(3);
  EXPECT_EQ(ErrorOf([&] { three.New("1234"); }), "无效排列3号码: 1234");
  EXPECT_EQ(three.String(three.New("1 2 3")), "123");
}

TEST(P5CodeTest, ZonesFormsAndHits) {
  auto codec = New();
  codes::ByteBuffer fs = codec->New("01 2 3 4 89");
  EXPECT_EQ(codec->Zones(fs), (std::vector<std::vector<uint8_t>>{{0, 1}, {2}, {3}, {4}, {8, 9}}));

  codes::ByteBuffer a = codec->New("12345");
  codes::ByteBuffer bin = DirtyBuffer(a);
  codec->ToBin(bin);
  EXPECT_EQ(codec->String(bin), "1,2,3,4,5");
  EXPECT_EQ(codec->BinHit(bin, bin), 5);
  // The compound code holds 1, 2, 3 and 4 in the first four positions, but its last holds 8 and 9,
  // not 5.
  EXPECT_EQ(codec->BinHit(DirtyCode(fs), bin), 4);
  const bool flags[] = {true, true, true, false, false};
  EXPECT_EQ(codec->BinHitBy(fs, bin, flags), 3);
  codes::ByteBuffer dec = DirtyBuffer(bin);
  codec->ToDec(dec);
  EXPECT_EQ(codec->String(dec), "12345");
  EXPECT_EQ(dec, a);

  codes::ByteBuffer b = codec->New("12354");
  EXPECT_EQ(Hit(DirtyCode(a), DirtyCode(b)), 3);
  EXPECT_EQ(Hit(a, a), 5);
}

TEST(P5CodeTest, NewInstanceForEverySet) {
  positional::RegisterDigitCodecs();
  EXPECT_NE(codes::NewCode(5), codes::NewCode(5));
  codes::FCode a = codes::NewFCode(5), b = NewFCode();
  EXPECT_NE(&a.codec(), &b.codec());
  EXPECT_EQ(static_cast<Codec&>(a.codec()).CoLen(), 5);
  // The first three differ only in the last position, so they join into one compound code there;
  // 99999 finds no partner and is written back as it was loaded.
  for (const char* t : {"12340", "12341", "12342", "99999"}) a.AddStr(t);
  a.Merge();
  EXPECT_EQ(Texts(a.codec(), a.List()), (std::vector<std::string>{"1,2,3,4,012", "99999"}));
  EXPECT_EQ(ErrorOf([] { New()->Extend(codes::GetBuffer(5)); }), "implement me");
}

}  // namespace
}  // namespace kelto::codec::p5
