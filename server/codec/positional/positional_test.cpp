/*
 * Checks the lookup tables and the free functions under the positional codecs with small codes
 * whose bytes can be worked out by hand. Codes mostly start in decimal form, go through ToBin, and
 * are then compared byte by byte, counted or converted back. Several expectations pin what happens
 * at the edges: empty positions, values outside the mask, and calls that must leave a code as it
 * is.
 */
#include "codec/positional/positional.h"

#include <gtest/gtest.h>

#include <vector>

#include "codec/positional/tables.h"
#include "codec/test_util.h"

namespace kelto::codec::positional {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

// Widened to int because gtest prints uint8_t elements as characters.
std::vector<int> Values(const ValueList& l) { return std::vector<int>(l.begin(), l.end()); }

// With the default flags the code is neither compound nor in bitmask form, which is what ToBin
// needs in order to act.
codes::ByteBuffer Decimal(std::vector<uint8_t> values, codes::CodeFlags flags = {}) {
  return codes::ByteBuffer(values, flags);
}

TEST(PositionalTablesTest, ValueListsAndSingleValues) {
  // 97 is 0x61, bits 0, 5 and 6. The same byte in the high half stands for values eight larger.
  EXPECT_EQ(Values(LowValues(97)), (std::vector<int>{0, 5, 6}));
  EXPECT_EQ(Values(HighValues(97)), (std::vector<int>{8, 13, 14}));
  EXPECT_EQ(Values(LowValues(255)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(Values(LowValues(0)).empty());
  EXPECT_TRUE(Values(HighValues(0)).empty());
  EXPECT_TRUE(Values(HighValues(0x80)).empty()) << "bit 7 of a high byte is no value";
  EXPECT_EQ(Values(HighValues(0xFF)), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(SingleLow(1), 0);
  EXPECT_EQ(SingleLow(0x80), 7);
  EXPECT_EQ(SingleHigh(0x40), 14);
  // Bit 7 of a high byte would be value 15, which does not exist, so the table answers 0 as for
  // any byte without a single value.
  EXPECT_EQ(SingleHigh(0x80), 0);
  EXPECT_EQ(SingleLow(3), 0) << "two bits are no single value";
  EXPECT_EQ(ValueText(14), "14");
}

TEST(PositionalFormTest, ToBinAndBackOnStaleBuffers) {
  struct Row {
    std::vector<uint8_t> dec;
    std::vector<int> bin;
  };
  // The rows cover three, five and seven positions, with 7, 8, 9 and 14 at the edges of the two
  // bytes: 7 is 0x80 in the low byte, 8 is 0x01 in the high one.
  const Row rows[] = {
      {{1, 2, 3}, {2, 0, 4, 0, 8, 0}},
      {{0, 9, 8, 7, 0}, {1, 0, 0, 2, 0, 1, 0x80, 0, 1, 0}},
      {{1, 2, 3, 4, 5, 6, 14}, {2, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, 0, 0x40}},
  };
  for (const Row& row : rows) {
    codes::CodeFlags flags{0, 3, 2};  // Mul 3 and Style 2 travel along
    codes::ByteBuffer code = DirtyBuffer(Decimal(row.dec, flags));
    ToBin(code);
    EXPECT_EQ(Bytes(code), row.bin);
    EXPECT_TRUE(code.IsBin());
    EXPECT_FALSE(code.IsFs());
    EXPECT_EQ(code.Mul(), 3);
    EXPECT_EQ(code.Style(), 2);
    // A second conversion that ignored the flag would take the mask bytes for values and double
    // the length again.
    ToBin(code);
    EXPECT_EQ(Bytes(code), row.bin) << "a bitmask code stays as it is";

    codes::ByteBuffer back = DirtyBuffer(code);
    ToDec(back);
    // The expected code is built from the original values and flags, so the round trip has to
    // restore the decimal form.
    EXPECT_EQ(back, Decimal(row.dec, flags));
  }
}

TEST(PositionalFormTest, ValuesOutsideThePositionsAndCompoundCodes) {
  codes::ByteBuffer code = Decimal({15, 16, 255});
  ToBin(code);
  // 15 still lands in bit 7 of the high byte, while 16 and 255 leave their positions empty. The
  // length doubles all the same.
  EXPECT_EQ(Bytes(code), (std::vector<int>{0, 0x80, 0, 0, 0, 0}));

  codes::ByteBuffer fs = codes::GetFsBuffer(6);
  fs[0] = 3;
  codes::ByteBuffer same = fs;
  // The first position holds {0, 1}, which has no single decimal value, so a conversion here would
  // lose bets.
  ToDec(fs);
  EXPECT_EQ(fs, same) << "compound codes stay in bitmask form";
  ToBin(fs);
  EXPECT_EQ(fs, same);

  codes::ByteBuffer dec = Decimal({1, 2, 3});
  ToDec(dec);
  EXPECT_EQ(dec, Decimal({1, 2, 3}));
}

TEST(PositionalHitTest, BinHitByCountsFlaggedPositions) {
  codes::ByteBuffer a = Decimal({1, 2, 3, 4, 9}), b = Decimal({1, 2, 0, 4, 9});
  ToBin(a);
  ToBin(b);
  const bool all[] = {true, true, true, true, true};
  const bool some[] = {false, true, true, false, true};
  // The codes agree everywhere except at the third position, where a has 3 and b has 0.
  EXPECT_EQ(BinHitBy(DirtyCode(a), DirtyCode(b), all), 4);
  // Positions 2, 3 and 5 are flagged; the third differs, leaving two hits.
  EXPECT_EQ(BinHitBy(a, b, some), 2);
  EXPECT_EQ(BinHitBy(a, b, std::span<const bool>(all, 2)), 2) << "missing flags count nothing";
  EXPECT_EQ(BinHitBytes(a, b), 4);
  codes::ByteBuffer wide = codes::GetFsBuffer(10);
  wide.Fill(0xFF);
  // Every bit of wide is set, yet the result is 5, because a has just one bit per position to
  // share.
  EXPECT_EQ(BinHitBytes(a, wide), 5);
}

TEST(PositionalHashTest, OrsBytesShiftedByFourBitsEach) {
  const uint8_t bytes[] = {0x01, 0x02, 0x80};
  // The bytes are shifted by 0, 4 and 8 bits, so 0x02 becomes 0x20 and 0x80 becomes 0x8000.
  EXPECT_EQ(Hash(bytes), 0x01u | 0x20u | 0x8000u);
  // Value 4 and value 8 of the first position give the same key.
  const uint8_t four[] = {0x10, 0x00}, eight[] = {0x00, 0x01};
  // 0x10 unshifted and 0x01 shifted by four bits are the same number.
  EXPECT_EQ(Hash(four), Hash(eight));
}

TEST(PositionalValuesTest, ListsCountsAndPrinting) {
  codes::ByteBuffer fs = codes::GetFsBuffer(6);
  fs[0] = 0x03;  // 0, 1
  fs[2] = 0x20;  // 5
  fs[4] = 0x00;
  fs[5] = 0x03;  // 8, 9
  EXPECT_EQ(ToDynByteArray(DirtyCode(fs), 3), (codes::Positions{{0, 1}, {5}, {8, 9}}));
  // Asking for more positions than the code has yields an empty list, not a shorter result.
  EXPECT_EQ(ToDynByteArray(fs, 4), (codes::Positions{{0, 1}, {5}, {8, 9}, {}}));
  EXPECT_EQ(ToDynByteArray(Decimal({7, 14}), 2), (codes::Positions{{7}, {14}}));
  EXPECT_EQ(CountBets(fs, 3), 4);
  EXPECT_EQ(CountBets(fs, 4), 0) << "a missing position has no bets";
  fs[2] = 0;
  // Emptying the middle position turns 2 * 1 * 2 into 2 * 0 * 2.
  EXPECT_EQ(CountBets(fs, 3), 0);
  EXPECT_EQ(CountBets(Decimal({1, 2, 3}), 3), 1);

  // Starts non-empty to show that the functions append and do not overwrite.
  std::string out = "x";
  AppendMask(0x4309, ' ', out);
  // A separator of 0 prints nothing between values, so 0x0300 comes out as "89".
  AppendMask(0x0300, 0, out);
  AppendValue(14, out);
  // 27 is more than a mask can hold but still prints as a plain number.
  AppendValue(27, out);
  EXPECT_EQ(out,
            "x0 3 8 9 148914"
            "27");
}

TEST(PositionalDigitsTest, SetsLowAndHighBits) {
  uint8_t position[2] = {0, 0};
  // "0" and "1" set bits 0 and 1 of the low byte, "8" and "9" the same bits of the high byte, so
  // both bytes end up as 0x03.
  SetDigitBits("0189", position);
  EXPECT_EQ(position[0], 0x03);
  EXPECT_EQ(position[1], 0x03);
}

}  // namespace
}  // namespace kelto::codec::positional
