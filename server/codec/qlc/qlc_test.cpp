#include "codec/qlc/qlc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::qlc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)
using ::testing::ElementsAre;

TEST(QlcTest, Tickets) {
  Codec c;
  ExpectTickets(
      c,
      {
          {"01 02 03 04 05 06 07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06 07"},
          {"01020304050607", "single, 7 bytes, 1 bet: 01 02 03 04 05 06 07"},
          {"07 06 05 04 03 02 30", "single, 7 bytes, 1 bet: 07 06 05 04 03 02 30"},
          {"01 02 03 04 05 06 07 08", "compound bin, 9 bytes, 8 bets: 01 02 03 04 05 06 07 08"},
          {"01 02 03 04 05 06 07+08", "compound bin, 9 bytes, 1 bet: 01 02 03 04 05 06 07+08"},
          {"30 01 02 03 04 05 06 07+08|29 09",
           "compound bin, 9 bytes, 8 bets: 01 02 03 04 05 06 07 30+08 09 29"},
      },
      true);
}

TEST(QlcTest, InvalidTickets) {
  Codec c;
  ExpectInvalid(c, "无效七乐彩号码",
                {"01 02 03 04 05 06 31", "01 02 03 04 05 06", "00 01 02 03 04 05 06",
                 "01 02 03 04 05 06+07 08", "01 02 03 04 05 06 07 08+31"});
  // The single reader stops after seven numbers.
  EXPECT_THAT(Bytes(c.NewDs("01 02 03 04 05 06 07 99")), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST(QlcTest, DrawAgainstTicket) {
  Codec c;
  codes::ByteBuffer draw = c.New("01 02 03 04 05 06 07+08");
  codes::ByteBuffer ticket = DirtyBuffer(c.New("01 02 03 10 11 12 08"));
  c.ToBin(ticket);
  EXPECT_EQ(ticket.Len(), 9);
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
  c.ToBin(code);
  c.ToDec(code);
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(QlcTest, SplitIntoAStaleList) {
  Codec c;
  codes::CodeList out = DirtyList();
  ASSERT_NO_FATAL_FAILURE(ExpectSplit(c, c.New("01 02 03 04 05 06 07 08 09+10"), out, 36,
                                      {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08"},
                                      "03 04 05 06 07 08 09"));
  c.Split(c.New("07 06 05 04 03 02 01"), out);
  EXPECT_THAT(Bytes(out[36]), ElementsAre(7, 6, 5, 4, 3, 2, 1));
}

TEST(QlcTest, HashAndZones) {
  Codec c;
  codes::ByteBuffer a = c.New("01 02 03 04 05 06 07"), b = c.New("07 06 05 04 03 02 01");
  EXPECT_EQ(c.Hash(a.B()), 0x07060504030201u);
  EXPECT_NE(c.Hash(a.B()), c.Hash(b.B()));
  EXPECT_THAT(c.Zones(b), ElementsAre(ElementsAre(7, 6, 5, 4, 3, 2, 1)));
  c.ToBin(b);
  EXPECT_THAT(c.Zones(b), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7)));
  EXPECT_EQ(c.String(b), "01 02 03 04 05 06 07");
}

}  // namespace
}  // namespace kelto::codec::qlc
