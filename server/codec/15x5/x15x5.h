#pragma once

// The 15选5 codec (game 11): five numbers of 1-15.
//
// Forms (5 bytes both): decimal, the five numbers in text order; bitmask (compound, or a
// single after ToBin), number n is bit (n-1) mod 8 of byte (n-1) div 8 (bytes 2-4 stay 0).
// Ticket text: digit pairs; there are no zones, so tab, "+" and "|" are skipped like blanks. A
// text of more than five numbers is compound.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/base.h"
#include "codes/fcode.h"

namespace kelto::codec::x15x5 {

// Stateless: one shared instance serves every task.
class Codec : public codec::Base {
 public:
  static constexpr uint8_t kBytes = 5;

  Codec() : Base("15选5") {}

  // Common numbers over the bytes of a (both in bitmask form).
  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // 1 for a single code; C(set bits, 5) for a compound one.
  int64_t Count(codes::CodeView code) const override;
  // Bytes 0 and 1 as a little-endian 16-bit number: the whole bitmask of 1-15.
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  // More than five numbers.
  bool IsFs(std::string_view text) const override;
  uint8_t Len() const override { return kBytes; }
  bool FitsLen(codes::CodeFlags, uint8_t len) const override { return len == kBytes; }
  // Exactly five numbers of 1-15 in text order; not sorted, repeats kept.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // At least five numbers of 1-15 (repeats count each time).
  codes::ByteBuffer NewFs(std::string_view text) const override;
  // Every 5-choice of the numbers (lexicographic order of positions), as decimal codes.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  void ToBin(codes::ByteBuffer& code) const override;
  // The numbers ascending (five bytes).
  void ToDec(codes::ByteBuffer& code) const override;
};

class Driver : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override;
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();
// Files the driver under game 11.
void Register();

// The numbers: ascending from the bitmask form (bytes 0-1), the first five bytes in stored
// order from the decimal form.
std::vector<uint8_t> ToDynByteArray(codes::CodeView code);

}  // namespace kelto::codec::x15x5
