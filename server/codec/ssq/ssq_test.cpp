#include "codec/ssq/ssq.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::ssq {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(SsqTest, SingleTickets) {
  Codec c;
  const std::vector<int> bytes = {1, 2, 3, 4, 5, 6, 7};
  ExpectTickets(
      c,
      {
          {"01 02 03 04 05 06+07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", bytes},
          {"010203040506+07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", bytes},
          {"01,02,03,04,05,06|07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", bytes},
          {"01 02 03 04 05 06\t07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", bytes},
          {"06 05 04 03 02 01+07",
           "single, 7 bytes, 1 bet: 06 05 04 03 02 01+07",
           {6, 5, 4, 3, 2, 1, 7}},
          {"01\xE3\x80\x80"
           "02 03 04 05 06+16",
           "single, 7 bytes, 1 bet: 01 02 03 04 05 06+16",
           {1, 2, 3, 4, 5, 6, 16}},
      },
      true);
}

TEST(SsqTest, CompoundTickets) {
  Codec c;
  ExpectTickets(
      c,
      {
          {"01 02 03 04 05 06+07 08", "compound bin, 7 bytes, 2 bets: 01 02 03 04 05 06+07 08"},
          {"01 02 03 04 05 06 07 08+01",
           "compound bin, 7 bytes, 28 bets: 01 02 03 04 05 06 07 08+01"},
          {"01 02 03 04 05 06 07+01 02",
           "compound bin, 7 bytes, 14 bets: 01 02 03 04 05 06 07+01 02"},
          {"01 02 03 04 05 06 07+01 09",
           "compound bin, 7 bytes, 14 bets: 01 02 03 04 05 06 07+01 09"},
          // Bitmask printing is ascending whatever the text order.
          {"33 07 06 05 04 03 02 01+16 01",
           "compound bin, 7 bytes, 56 bets: 01 02 03 04 05 06 07 33+01 16"},
      },
      true);
}

TEST(SsqTest, InvalidTickets) {
  Codec c;
  ExpectInvalid(c, "无效双色球号码",
                {
                    "01 02 03 04 05 06 07",  // compound by IsFs, no back number
                    "01 02 03 04 05 34+07",
                    "01 02 03 04 05 06+17",
                    "00 02 03 04 05 06+07",
                    "01 02 03 04 05+06",
                    "1 02 03 04 05 06+07",  // pairs as 10 20 30 40: 40 is out of range
                    "",
                    "+07",
                    "01 02 03 04 05 06+00",
                });
  // The single reader takes at most seven numbers, and six front numbers before the back one.
  ExpectInvalid(c, "无效双色球号码",
                {"01 02 03 04 05 06+07 08", "01 02 03 04 05 06 07+08", "01 02 03 04 05+06 07"},
                &codes::Code::NewDs);
}

TEST(SsqTest, SplitOrderIntoAStaleList) {
  Codec c;
  codes::CodeList out = DirtyList();
  ASSERT_NO_FATAL_FAILURE(ExpectSplit(c, c.New("01 02 03 04 05 06 07+01 02"), out, 14,
                                      {"01 02 03 04 05 06+01", "01 02 03 04 05 06+02",
                                       "01 02 03 04 05 07+01", "01 02 03 04 05 07+02"},
                                      "02 03 04 05 06 07+02"));
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].Len(), 7);
    EXPECT_FALSE(out[i].IsFs());
    EXPECT_FALSE(out[i].IsBin());
  }
}

TEST(SsqTest, SplitOfASingleAndOfAnEmptyCompound) {
  Codec c;
  codes::CodeList out;
  c.Split(c.New("06 05 04 03 02 01+07"), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_THAT(Bytes(out[0]), ElementsAre(6, 5, 4, 3, 2, 1, 7));
  // Repeats count while reading but set one bit: five distinct front numbers make no bet.
  codes::ByteBuffer repeats = c.New("01 01 02 03 04 05+01 02");
  EXPECT_EQ(c.Count(repeats), 0);
  c.Split(repeats, out);
  EXPECT_EQ(out.size(), 1u);
}

TEST(SsqTest, Hits) {
  Codec c;
  codes::ByteBuffer a = ReadBin(c, "01 02 03 04 05 06+07"), b = ReadBin(c, "01 02 03 10 11 12+07");
  EXPECT_EQ(c.BinHit(DirtyCode(a), DirtyCode(b)), 259);
  const bool first_byte[] = {true, false, false, false, false};
  const bool second_byte[] = {false, true, false, false, false, true, true};
  EXPECT_EQ(c.BinHitBy(a, b, first_byte), 259);
  EXPECT_EQ(c.BinHitBy(a, b, second_byte), 256) << "back hits always count";
  EXPECT_EQ(c.BinHit(ReadBin(c, "01 02 03 04 05 06+07"), ReadBin(c, "07 08 09 10 11 12+08")), 0);
  // A draw against a compound ticket.
  EXPECT_EQ(c.BinHit(a, c.New("01 02 03 04 05 06 07 08+06 07")), 256 + 6);
}

TEST(SsqTest, FormsHashAndZones) {
  Codec c;
  codes::ByteBuffer code = DirtyBuffer(c.New("06 05 04 03 02 01+07"));
  EXPECT_THAT(c.Zones(code), ElementsAre(ElementsAre(6, 5, 4, 3, 2, 1), ElementsAre(7)));
  EXPECT_EQ(c.Hash(code.B()), 0x07010203040506u);
  EXPECT_NE(c.Hash(code.B()), c.Hash(c.New("01 02 03 04 05 06+07").B()))
      << "same numbers in another order are another code";
  c.ToBin(code);
  EXPECT_TRUE(code.IsBin());
  EXPECT_FALSE(code.IsFs());
  EXPECT_THAT(Bytes(code), ElementsAre(0x3F, 0, 0, 0, 0, 0x40, 0));
  EXPECT_EQ(c.String(code), "01 02 03 04 05 06+07");
  EXPECT_THAT(c.Zones(code), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6), ElementsAre(7)));
  c.ToDec(code);
  EXPECT_FALSE(code.IsBin());
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(code.B(), ElementsAreArray({1, 2, 3, 4, 5, 6, 7}));

  codes::ByteBuffer fs = c.New("33 01 02 03 04 05 06+16 01");
  codes::ByteBuffer before = fs;
  c.ToBin(fs);
  c.ToDec(fs);
  EXPECT_EQ(fs, before) << "compound codes stay as they are";
  EXPECT_THAT(ToDynByteArray(fs),
              ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 33), ElementsAre(1, 16)));
}

TEST(SsqPackageTest, GetBinCode) {
  EXPECT_EQ(GetBinCode(0, 0), "");
  EXPECT_EQ(GetBinCode(0b0000'0101, 0), "01 03");
  EXPECT_EQ(GetBinCode(0x80, 32), "40");
  EXPECT_EQ(New().get(), New().get());
  EXPECT_EQ(NewFCode().Count(), 0);
}

}  // namespace
}  // namespace kelto::codec::ssq
