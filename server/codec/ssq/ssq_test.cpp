/*
 * Tests the 双色球 codec on hit counting, the change between decimal and bitmask form, hashing and
 * the package helpers. Single tickets are followed through both forms, compound ones are checked
 * to stay in theirs.
 */
#include "codec/ssq/ssq.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::ssq {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)
using ::testing::ElementsAreArray;

TEST(SsqTest, Hits) {
  Codec c;
  codes::ByteBuffer a = ReadBin(c, "01 02 03 04 05 06+07"), b = ReadBin(c, "01 02 03 10 11 12+07");
  // Back hits count 256 each on top of the front hits: 07 and the fronts 01 02 03 give 256 + 3.
  EXPECT_EQ(c.BinHit(DirtyCode(a), DirtyCode(b)), 259);
  const bool first_byte[] = {true, false, false, false, false};
  // Byte 1 stands for the front numbers 09 to 16, where the tickets share nothing, so the back hit
  // alone remains.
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
  // The first stored byte is the lowest, so 06 ends the key and the back number 07 leads it.
  EXPECT_EQ(c.Hash(code.B()), 0x07010203040506u);
  EXPECT_NE(c.Hash(code.B()), c.Hash(c.New("01 02 03 04 05 06+07").B()))
      << "same numbers in another order are another code";
  c.ToBin(code);
  EXPECT_TRUE(code.IsBin());
  EXPECT_FALSE(code.IsFs());
  // Five front bytes, then two back bytes: 1 to 6 fill bits 0 to 5, and 07 is bit 6, 0x40.
  EXPECT_THAT(Bytes(code), ElementsAre(0x3F, 0, 0, 0, 0, 0x40, 0));
  EXPECT_EQ(c.String(code), "01 02 03 04 05 06+07");
  EXPECT_THAT(c.Zones(code), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6), ElementsAre(7)));
  c.ToDec(code);
  EXPECT_FALSE(code.IsBin());
  // The bitmask holds no order, so the numbers come back ascending instead of as typed.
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
  // Bit 7 over base 32 gives 32 + 7 + 1 = 40.
  EXPECT_EQ(GetBinCode(0x80, 32), "40");
  EXPECT_EQ(New().get(), New().get());
  EXPECT_EQ(NewFCode().Count(), 0);
}

}  // namespace
}  // namespace kelto::codec::ssq
