#pragma once

// The 七乐彩 codec (game 9): seven numbers of 1-30; a draw adds one special number.
//
// Forms:
// - decimal: the seven numbers in text order (Len 7), or 8 bytes for a draw record whose
//   special number is the eighth byte;
// - bitmask (Len 9): bytes 0-4 the main numbers (number n is bit (n-1) mod 8 of byte
//   (n-1) div 8), bytes 5-8 the numbers written after the first tab, "+" or "|" of a compound
//   text (the special-number zone) in the same layout.
// ToBin sets every byte of the decimal form (an eighth included) in the main zone; ToDec gives
// the main numbers ascending, Len their count. A text of more than seven numbers anywhere is
// compound; a single text is read up to its seventh number, the rest not read. A compound one
// needs seven main numbers; its special zone is not counted or split. Hit values are special
// hits × 256 + main hits, the special zone of the first code being compared with the main
// numbers of the second.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/number_list.h"
#include "codes/fcode.h"

namespace kelto::codec::qlc {

// Stateless: one shared instance serves every task.
class Codec : public codec::NumberList {
 public:
  static constexpr uint8_t kBytes = 7;
  static constexpr uint8_t kBinBytes = 9;

  Codec();

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // One list: the main numbers.
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  // A special zone prints after "+" only when it holds a number, and so does the eighth byte of
  // a draw record.
  void AppendString(codes::CodeView code, std::string& out) const override;
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

// The main numbers: ascending from the bitmask form, the first seven bytes in stored order
// from the decimal form.
std::vector<uint8_t> ToDynByteArray(codes::CodeView code);

}  // namespace kelto::codec::qlc
