#pragma once

// The 快乐8 codec (game 22): tickets of the select-N play over the numbers 1-80.
//
// A code is a number list: the numbers (1-80) in text order, `Len` their count, `Style` the
// play size N (0 when the text had no "N|" prefix). A list longer than N is compound (IsFs
// set, IsBin clear: keno tickets stay number lists). The bitmask form (after ToBin) has 10
// bytes, number n being bit (n-1) mod 8 of byte (n-1) div 8; flags and `Style` are kept.
// Ticket text: an optional play prefix "N|" (one digit, or a two-digit number) and the numbers
// as digit pairs, e.g. "5|01 02 03 04 05 06 07".

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/base.h"
#include "codes/fcode.h"

namespace kelto::codec::kl8 {

// Stateless: one shared instance serves every task.
class Codec : public codec::Base {
 public:
  static constexpr uint8_t kBinBytes = 10;

  Codec() : Base("快乐8") {}

  // Common numbers over the bytes of a (both in bitmask form).
  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // As BinHit over the bytes whose flag is set (one flag per byte; missing flags are clear).
  int BinHitBy(codes::CodeView a, codes::CodeView b,
               std::span<const bool> positions) const override;
  // One list: the code's bytes as stored.
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  // The bets of the code: C(numbers, Style), saturating at the largest int64_t; 1 without a play
  // size (Split gives the code itself then). Codes in bitmask form count their set bits.
  int64_t Count(codes::CodeView code) const override;
  // Not provided.
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  bool IsFs(std::string_view) const override { return false; }
  uint8_t Len() const override { return 1; }
  // Any number list; the bitmask form has kBinBytes.
  bool FitsLen(codes::CodeFlags flags, uint8_t len) const override {
    return !flags.bin() || len == kBinBytes;
  }
  // Fails with "无效快乐8号码: <text>" for a number outside 1-80, a text without numbers,
  // more numbers than a code holds (255), a play size above the number count or a "+" (the
  // back-zone mark of the two-zone games).
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // Random ticket of the randomizer's N numbers, bankers always in, sorted ascending; Style N.
  codes::ByteBuffer Random(codes::Randomizer& r) const override;
  // Every Style-choice of the numbers (lexicographic order of positions) with Style copied; a
  // code without a play size gives a copy of itself. Codes in bitmask form are read as their
  // numbers.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  void ToBin(codes::ByteBuffer& code) const override;
  // The numbers of the set bits ascending; Len their count.
  void ToDec(codes::ByteBuffer& code) const override;
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

// Greedy wheel reduction of a set of keno codes (decimal or bitmask form): the set is shuffled
// (seed 0: from the clock; otherwise repeatably, by the engine's xorshift generator seeded with
// it), then each code still present is kept and every later code that shares at least
// (its Style - k) numbers with it is removed. A set of at most one code is returned unchanged.
// Fails, leaving the set unchanged, when a code has no play size (Style 0): the threshold is
// then undefined. Returns the set.
codes::FCode& Shrink(codes::FCode& set, int k, uint32_t seed);
// Shrink's refusal of a code without a play size.
inline constexpr const char* kNoPlaySize = "快乐8号码未指定选几玩法(N|)，无法缩水";

}  // namespace kelto::codec::kl8
