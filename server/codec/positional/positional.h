#pragma once

// The positional base shared by the 7-star, 3-digit and 5-digit codecs: a code has one value
// per position (decimal form: one byte per position) or a set of values per position (bitmask
// form: two bytes per position, see tables.h). FORMAT.md beside this file gives the layouts.

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The positions among the first `positions` in which two decimal codes hold the same value.
int Hit(codes::CodeView a, codes::CodeView b, size_t positions);

// Appends a digit code of `positions` positions: with `masks` (bitmask form) the values of each
// position, the positions separated by "," ("01,5,89"); else the values alone ("123").
void AppendDigits(codes::CodeView code, size_t positions, bool masks, std::string& out);

// The decimal code of a text of exactly `positions` ASCII digits; nullopt for any other text.
std::optional<codes::ByteBuffer> DigitCode(std::string_view text, size_t positions);

// A code of `positions` positions from ticket tokens (Kh2Dh), its first `filled` positions
// written from the first `filled` tokens: with `compound` in bitmask form, every digit of a
// token a bit of its position (SetDigitBits); else in decimal form, each token's first digit.
// The tokens must be at least `filled` and non-empty.
codes::ByteBuffer TokenCode(const std::vector<std::string>& tokens, size_t positions, size_t filled,
                            bool compound);

// A ticket text of exactly `positions` position tokens (Kh2Dh) as TokenCode of all of them;
// nullopt for a text of another number of positions.
std::optional<codes::ByteBuffer> ReadPositions(std::string_view text, size_t positions);

// The base of the positional codecs: a fixed number of positions and the game's merge; bitmask
// hits, the bet count, the positional key, splitting and form conversion. It holds only what
// its constructor fixes: safe for concurrent use.
class Qxc : public codes::Code {
 public:
  using MergeFn = void (*)(codes::FCode& set);

  Qxc(uint8_t positions, MergeFn merge) : positions_(positions), merge_(merge) {}

  // Sum over the bytes of the bits both codes hold; for two single codes the equal positions.
  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  int BinHitBy(codes::CodeView a, codes::CodeView b,
               std::span<const bool> positions) const override;
  int64_t Count(codes::CodeView code) const override;
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  uint8_t Len() const override { return positions_; }
  void Merge(codes::FCode& set) const override;
  // Single codes in order, the last position varying fastest.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  // One byte per position, two in bitmask form; a compound code is always in bitmask form.
  bool FitsLen(codes::CodeFlags flags, uint8_t len) const override {
    if (flags.fs() && !flags.bin()) return false;
    return len == (flags.bin() ? 2 * Len() : Len());
  }
  void ToBin(codes::ByteBuffer& code) const override;
  void ToDec(codes::ByteBuffer& code) const override;

 private:
  uint8_t positions_;
  MergeFn merge_;
};

}  // namespace kelto::codec::positional
