#pragma once

// The 15选5 codec (game 11): five numbers of 1-15.
//
// Forms (5 bytes both): decimal, the five numbers in text order; bitmask (compound, or a
// single after ToBin), number n is bit (n-1) mod 8 of byte (n-1) div 8 (bytes 2-4 stay 0).
// Ticket text: digit pairs; there are no zones, so tab, "+" and "|" are skipped like blanks. A
// text of more than five numbers is compound. Hash reads bytes 0 and 1, the whole bitmask of
// 1-15.

#include <cstdint>
#include <memory>
#include <vector>

#include "codec/number_list.h"
#include "codes/fcode.h"

namespace kelto::codec::x15x5 {

// Stateless: one shared instance serves every task.
class Codec : public codec::NumberList {
 public:
  static constexpr uint8_t kBytes = 5;

  Codec();

  // Common numbers over the bytes of a (both in bitmask form).
  int BinHit(codes::CodeView a, codes::CodeView b) const override;
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

// The numbers: ascending from the bitmask form (bytes 0-1), the first five bytes in stored
// order from the decimal form.
std::vector<uint8_t> ToDynByteArray(codes::CodeView code);

}  // namespace kelto::codec::x15x5
