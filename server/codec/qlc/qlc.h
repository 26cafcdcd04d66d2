#pragma once

// The 七乐彩 codec (game 9): seven numbers of 1-30; a draw adds one special number.
//
// Forms:
// - decimal: the seven numbers in text order (Len 7), or 8 bytes for a draw record whose
//   special number is the eighth byte;
// - bitmask (Len 9): bytes 0-4 the main numbers (number n is bit (n-1) mod 8 of byte
//   (n-1) div 8), bytes 5-8 the numbers written after the first tab, "+" or "|" of a compound
//   text (the special-number zone) in the same layout.
// A text of more than seven numbers is compound. Hit values are special hits × 256 + main
// hits, the special zone of the first code being compared with the main numbers of the second.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/base.h"
#include "codes/fcode.h"

namespace kelto::codec::qlc {

// Stateless: one shared instance serves every task.
class Codec : public codec::Base {
 public:
  static constexpr uint8_t kBytes = 7;
  static constexpr uint8_t kBinBytes = 9;

  Codec() : Base("七乐彩") {}

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // One list: the main numbers.
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  // 1 for a single code; C(main bits, 7) for a compound one (the special zone not counted).
  int64_t Count(codes::CodeView code) const override;
  // The first seven bytes as a little-endian integer.
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  // More than seven numbers anywhere in the text.
  bool IsFs(std::string_view text) const override;
  uint8_t Len() const override { return kBytes; }
  // Bitmask: kBinBytes; decimal: at most one byte per bit of the five main-zone bytes (ToDec
  // lists them).
  bool FitsLen(codes::CodeFlags flags, uint8_t len) const override {
    return flags.bin() ? len == kBinBytes : len <= 40;
  }
  // The first seven numbers (each 1-30) in text order; the rest of the text is not read.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // At least seven main numbers (repeats count each time); numbers after the first tab, "+"
  // or "|" go to the special zone. Every number 1-30.
  codes::ByteBuffer NewFs(std::string_view text) const override;
  // Every 7-choice of the main numbers (lexicographic order of positions), as decimal codes.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  // Every byte of the decimal form (an eighth included) becomes a main-zone bit; Len 9.
  void ToBin(codes::ByteBuffer& code) const override;
  // The main numbers ascending; Len their count.
  void ToDec(codes::ByteBuffer& code) const override;
};

class Driver : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override;
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();
// Files the driver under game 9.
void Register();

// The main numbers: ascending from the bitmask form, the first seven bytes in stored order
// from the decimal form.
std::vector<uint8_t> ToDynByteArray(codes::CodeView code);

}  // namespace kelto::codec::qlc
