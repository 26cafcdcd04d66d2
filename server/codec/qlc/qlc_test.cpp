#include "codec/qlc/qlc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::qlc {
namespace {

using codec::testing::Bytes;
using codec::testing::DirtyBuffer;
using codec::testing::DirtyCode;
using codec::testing::DirtyList;
using codec::testing::ErrorOf;
using codec::testing::Texts;
using ::testing::ElementsAre;

class QlcTest : public ::testing::Test {
 protected:
  Codec c;
};

TEST_F(QlcTest, Tickets) {
  struct Case {
    const char* text;
    bool fs;
    int64_t count;
    const char* printed;
  } cases[] = {
      {"01 02 03 04 05 06 07", false, 1, "01 02 03 04 05 06 07"},
      {"01020304050607", false, 1, "01 02 03 04 05 06 07"},
      {"07 06 05 04 03 02 30", false, 1, "07 06 05 04 03 02 30"},
      {"01 02 03 04 05 06 07 08", true, 8, "01 02 03 04 05 06 07 08"},
      {"01 02 03 04 05 06 07+08", true, 1, "01 02 03 04 05 06 07+08"},
      {"30 01 02 03 04 05 06 07+08|29 09", true, 8, "01 02 03 04 05 06 07 30+08 09 29"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.IsFs(k.text), k.fs) << k.text;
    codes::ByteBuffer code = c.New(k.text);
    EXPECT_EQ(code.IsFs(), k.fs);
    EXPECT_EQ(code.Len(), k.fs ? 9 : 7);
    EXPECT_EQ(c.Count(code), k.count) << k.text;
    EXPECT_EQ(c.String(DirtyCode(code)), k.printed);
  }
}

TEST_F(QlcTest, InvalidTickets) {
  for (const char* t : {"01 02 03 04 05 06 31", "01 02 03 04 05 06", "00 01 02 03 04 05 06",
                        "01 02 03 04 05 06+07 08", "01 02 03 04 05 06 07 08+31"}) {
    EXPECT_EQ(ErrorOf([&] { c.New(t); }), std::string("无效七乐彩号码: ") + t);
  }
  // The single reader stops after seven numbers.
  EXPECT_THAT(Bytes(c.NewDs("01 02 03 04 05 06 07 99")), ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(QlcTest, DrawAgainstTicket) {
  codes::ByteBuffer draw = c.New("01 02 03 04 05 06 07+08");
  codes::ByteBuffer ticket = DirtyBuffer(c.New("01 02 03 10 11 12 08"));
  c.ToBin(ticket);
  EXPECT_EQ(ticket.Len(), 9);
  EXPECT_EQ(c.BinHit(DirtyCode(draw), DirtyCode(ticket)), 259);
  codes::ByteBuffer other = c.New("21 22 23 24 25 26 27");
  c.ToBin(other);
  EXPECT_EQ(c.BinHit(draw, other), 0);
  c.ToDec(ticket);
  EXPECT_FALSE(ticket.IsBin());
  EXPECT_THAT(Bytes(ticket), ElementsAre(1, 2, 3, 8, 10, 11, 12));
}

TEST_F(QlcTest, DrawRecordWithItsSpecialNumber) {
  const uint8_t record[] = {1, 2, 3, 4, 5, 6, 7, 8};
  codes::ByteBuffer code{std::span<const uint8_t>(record)};
  EXPECT_EQ(c.String(code), "01 02 03 04 05 06 07+08");
  EXPECT_THAT(ToDynByteArray(code), ElementsAre(1, 2, 3, 4, 5, 6, 7));
  c.ToBin(code);
  c.ToDec(code);
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(QlcTest, SplitIntoAStaleList) {
  codes::CodeList out = DirtyList();
  c.Split(c.New("01 02 03 04 05 06 07 08 09+10"), out);
  std::vector<std::string> texts = Texts(c, out);
  ASSERT_EQ(texts.size(), 36u);
  EXPECT_EQ(texts[0], "01 02 03 04 05 06 07");
  EXPECT_EQ(texts[1], "01 02 03 04 05 06 08");
  EXPECT_EQ(texts.back(), "03 04 05 06 07 08 09");
  c.Split(c.New("07 06 05 04 03 02 01"), out);
  EXPECT_THAT(Bytes(out[36]), ElementsAre(7, 6, 5, 4, 3, 2, 1));
}

TEST_F(QlcTest, HashAndZones) {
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
