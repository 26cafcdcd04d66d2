#pragma once

// The positional base shared by the 7-star, 3-digit and 5-digit codecs: a code has one value
// per position (decimal form: one byte per position) or a set of values per position (bitmask
// form: two bytes per position, see tables.h). FORMAT.md beside this file gives the layouts.

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codes/code.h"
#include "codes/comb.h"

namespace kelto::codec::positional {

// The 16-bit mask of position p of a bitmask code: low byte + 256 × high byte.
inline uint16_t PositionMask(const uint8_t* bytes, size_t p) {
  return static_cast<uint16_t>(bytes[2 * p] | bytes[2 * p + 1] << 8);
}

// Values that position p of two bitmask codes have in common.
inline int CommonValues(codes::CodeView a, codes::CodeView b, size_t p) {
  return std::popcount(unsigned(a[2 * p] & b[2 * p])) +
         std::popcount(unsigned(a[2 * p + 1] & b[2 * p + 1]));
}

// Number of values set in a position mask (bit 15, no value, is not counted).
inline int MaskValues(uint16_t mask) { return std::popcount(unsigned(mask & 0x7FFFu)); }

// Hits over the positions i below Len(a) / 2 whose flag is set: per position, the number of
// values that both codes hold. Both codes in bitmask form; positions missing from b or from
// the flags count nothing.
int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions);

// Sum over the bytes of a of the bits that a and b have in common (both in bitmask form); for
// two single codes the number of positions holding the same value.
int BinHitBytes(codes::CodeView a, codes::CodeView b);

// Key of the bytes for the merge's position choice: the OR of byte k shifted left by 4k bits.
// Bytes overlap, so different codes can share a key; bytes past the 16th are not used.
uint64_t Hash(std::span<const uint8_t> bytes);

// Converts a decimal code in place to bitmask form: twice the bytes; value v sets low bit v
// (v < 8) or high bit v - 8 (8 <= v <= 15); larger values set nothing. Compound codes and
// codes already in bitmask form are left alone.
void ToBin(codes::ByteBuffer& code);
// Converts a single code in bitmask form back to decimal form in place (half the bytes): each
// position takes the single value of its low byte when that is not zero, else of its high
// byte. Compound codes and decimal codes are left alone.
void ToDec(codes::ByteBuffer& code);

// Ascending value lists of the first `positions` positions: in bitmask form the values of the
// position's two bytes, in decimal form the byte itself. Positions the code lacks are empty.
codes::Positions ToDynByteArray(codes::CodeView code, size_t positions);

// Single bets of a code with the given number of positions: 1 for a code that is not
// compound, else the product of the values per position (0 when a position has none).
int64_t CountBets(codes::CodeView code, size_t positions);

// Adds the values of a mask to out in ascending order, with `sep` between them when it is not
// 0 ("0189" or "0 3 14").
void AppendMask(uint16_t mask, char sep, std::string& out);
// Adds the decimal text of a value.
void AppendValue(uint8_t v, std::string& out);

// Sets, for each digit of the token, its bit in the two bytes of one position: "0"-"7" in the
// low byte, "8" and "9" as bits 0 and 1 of the high byte.
void SetDigitBits(std::string_view token, uint8_t* position);

// The base of the positional codecs: bitmask hits by position, the positional key, form
// conversion, the engine's compound-text test and an empty remark. It holds no state: safe for
// concurrent use.
class Qxc : public codes::Code {
 public:
  int BinHitBy(codes::CodeView a, codes::CodeView b,
               std::span<const bool> positions) const override;
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  // One byte per position, two in bitmask form.
  bool FitsLen(codes::CodeFlags flags, uint8_t len) const override {
    return len == (flags.bin() ? 2 * Len() : Len());
  }
  void ToBin(codes::ByteBuffer& code) const override;
  void ToDec(codes::ByteBuffer& code) const override;
};

}  // namespace kelto::codec::positional
