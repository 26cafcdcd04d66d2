/*
 * Exercises the 七乐彩 codec through its texts and both stored forms: where the single reader stops,
 * how a draw scores against a ticket, and what a trip through the bitmask form does to number
 * order and to a draw's special number.
 */
#include "codec/qlc/qlc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::qlc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(QlcTest, SingleReaderStopsAfterSevenNumbers) {
  Codec c;
  // 99 is out of range, so the test passes only if reading ends at the seventh number.
  EXPECT_THAT(Bytes(c.NewDs("01 02 03 04 05 06 07 99")), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST(QlcTest, DrawAgainstTicket) {
  Codec c;
  codes::ByteBuffer draw = c.New("01 02 03 04 05 06 07+08");
  codes::ByteBuffer ticket = DirtyBuffer(c.New("01 02 03 10 11 12 08"));
  c.ToBin(ticket);
  EXPECT_EQ(ticket.Len(), 9);
  // Main numbers 1, 2 and 3 match and the ticket's 8 hits the special: 1 × 256 + 3 = 259.
  EXPECT_EQ(c.BinHit(DirtyCode(draw), DirtyCode(ticket)), 259);
  EXPECT_EQ(c.BinHit(draw, ReadBin(c, "21 22 23 24 25 26 27")), 0);
  c.ToDec(ticket);
  EXPECT_FALSE(ticket.IsBin());
  EXPECT_THAT(Bytes(ticket), ElementsAre(1, 2, 3, 8, 10, 11, 12));
}

TEST(QlcTest, DrawRecordWithItsSpecialNumber) {
  Codec c;
  const uint8_t record[] = {1, 2, 3, 4, 5, 6, 7, 8};
  codes::ByteBuffer code{std::span<const uint8_t>(record)};
  EXPECT_EQ(c.String(code), "01 02 03 04 05 06 07+08");
  EXPECT_THAT(ToDynByteArray(code), ElementsAre(1, 2, 3, 4, 5, 6, 7));
  // ToBin folds the eighth byte into the main zone, so ToDec gives back eight equal numbers.
  c.ToBin(code);
  c.ToDec(code);
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(QlcTest, HashAndZones) {
  Codec c;
  codes::ByteBuffer a = c.New("01 02 03 04 05 06 07"), b = c.New("07 06 05 04 03 02 01");
  // The first number is the lowest byte, so the same numbers in another order hash differently.
  EXPECT_EQ(c.Hash(a.B()), 0x07060504030201u);
  EXPECT_NE(c.Hash(a.B()), c.Hash(b.B()));
  EXPECT_THAT(c.Zones(b), ElementsAre(ElementsAre(7, 6, 5, 4, 3, 2, 1)));
  c.ToBin(b);
  EXPECT_THAT(c.Zones(b), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7)));
  EXPECT_EQ(c.String(b), "01 02 03 04 05 06 07");
}

}  // namespace
}  // namespace kelto::codec::qlc
