/*
 * Checks the two-zone codec with this game's rules, then the cutting of large choices into
 * compound tickets. Bitmask expectations follow one layout: number v is bit v − 1 of its zone,
 * with five front bytes before two back bytes. The conversion tests check the order of the tickets
 * as well as their count.
 */
#include "codec/dlt/dlt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::dlt {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(DltTest, HitsFormsAndZones) {
  Codec c;
  codes::ByteBuffer a = DirtyBuffer(c.New("05 04 03 02 01+12 11"));
  // The decimal form keeps the numbers in the order they were typed.
  EXPECT_THAT(ToDynByteArray(a), ElementsAre(ElementsAre(5, 4, 3, 2, 1), ElementsAre(12, 11)));
  EXPECT_EQ(c.Hash(a.B()), 0x0B0C0102030405u);
  c.ToBin(a);
  // Numbers 1-5 fill the low five bits, 0x1F. Back numbers 11 and 12 are bits 10 and 11, so they
  // land in the second back byte as 0x0C.
  EXPECT_THAT(Bytes(a), ElementsAre(0x1F, 0, 0, 0, 0, 0, 0x0C));
  codes::ByteBuffer b = ReadBin(c, "01 02 10 20 30+11 01");
  // Back hits count in steps of 256: 11 is shared at the back, 01 and 02 at the front. The
  // all-false mask below removes the front hits only.
  EXPECT_EQ(c.BinHit(a, b), 256 + 2);
  const bool none[5] = {};
  EXPECT_EQ(c.BinHitBy(a, b, none), 256);
  c.ToDec(a);
  // Coming from bitmasks, the numbers are now ascending; the typed order is gone.
  EXPECT_THAT(Bytes(a), ElementsAre(1, 2, 3, 4, 5, 11, 12));
  EXPECT_EQ(c.String(a), "01 02 03 04 05+11 12");
}

TEST(DltConvertTest, CutsIntoEveryCompoundOfTheChosenSize) {
  const uint8_t front[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t back[] = {1, 2, 3};
  codes::FCode set = Convert(front, back, 6, 2);
  // 28 front choices of 6 from 8, times 3 back choices of 2 from 3.
  ASSERT_EQ(set.Count(), 84);
  const codes::Code& c = set.codec();
  for (size_t i = 0; i < set.List().size(); ++i) {
    EXPECT_TRUE(set[i].IsFs());
    // Six front numbers hold six choices of five, and the two back numbers hold one pair.
    EXPECT_EQ(c.Count(set[i]), 6);
  }
  EXPECT_EQ(c.String(set[0]), "01 02 03 04 05 06+01 02");
  EXPECT_EQ(c.String(set[1]), "01 02 03 04 05 06+01 03");
  // Three back choices belong to each front choice, so index 3 starts the second front choice.
  EXPECT_EQ(c.String(set[3]), "01 02 03 04 05 07+01 02");
  EXPECT_EQ(c.String(set[83]), "03 04 05 06 07 08+02 03");

  // A ticket-sized choice still makes compound codes of one bet each.
  codes::FCode singles = Convert(front, back, 5, 2);
  EXPECT_EQ(singles.Count(), 56 * 3);
  EXPECT_TRUE(singles[0].IsFs());
  EXPECT_EQ(singles.codec().Count(singles[0]), 1);
}

TEST(DltConvertTest, Refusals) {
  const uint8_t front[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const uint8_t back[] = {1, 2, 3};
  const uint8_t bad_front[] = {1, 2, 3, 4, 36};
  const uint8_t bad_back[] = {0, 2};
  struct Case {
    std::span<const uint8_t> front, back;
    int a, b;
  } cases[] = {
      {front, back, 9, 2},      // more front numbers asked than given
      {front, back, 6, 4},      // more back numbers asked than given
      {front, back, 4, 2},      // smaller than a ticket
      {front, back, 6, 1},      // smaller than a ticket
      {bad_front, back, 5, 2},  // out of range
      {front, bad_back, 6, 2},  // out of range
  };
  for (const Case& k : cases) {
    EXPECT_EQ(ErrorOf([&] { Convert(k.front, k.back, k.a, k.b); }), "号码选择有误无法转换")
        << k.a << " " << k.b;
  }
  EXPECT_EQ(ErrorOf([&] { NewRedFs(bad_front); }), "号码选择有误无法转换");
  // These numbers end at 8, so they are valid back numbers too.
  EXPECT_EQ(ErrorOf([&] { NewBlueFs(front); }), "");
  EXPECT_EQ(ErrorOf([&] { NewBlueFs(bad_back); }), "号码选择有误无法转换");
}

TEST(DltConvertTest, BuildersFillOneZone) {
  const uint8_t numbers[] = {1, 9, 12};
  codes::ByteBuffer red = NewRedFs(numbers), blue = NewBlueFs(numbers);
  EXPECT_TRUE(red.IsFs() && red.IsBin() && blue.IsFs() && blue.IsBin());
  // 9 is bit 0 and 12 is bit 3 of the zone's second byte, together 0x09.
  EXPECT_THAT(Bytes(red), ElementsAre(0x01, 0x09, 0, 0, 0, 0, 0));
  EXPECT_THAT(Bytes(blue), ElementsAre(0, 0, 0, 0, 0, 0x01, 0x09));
}

}  // namespace
}  // namespace kelto::codec::dlt
