#pragma once

// The two-zone lotto codecs (双色球 6+1, 大乐透 5+2): F front numbers and B back numbers.
//
// Forms (7 bytes both):
// - decimal: bytes 0..F-1 the front numbers, bytes F..6 the back numbers, each in text order;
// - bitmask (compound, or a single after ToBin): bytes 0-4 the front zone, bytes 5-6 the back
//   zone; number n of a zone is bit (n-1) mod 8 of the zone's byte (n-1) div 8.
// Ticket text: digit pairs; the first tab, "+" or "|" starts the back zone. Hit values are
// back hits × 256 + front hits.

#include <cstdint>
#include <span>
#include <vector>

#include "codec/number_list.h"

namespace kelto::codec {

struct TwoZoneRules {
  const char* game;     // display name, for refusals
  const char* invalid;  // invalid-ticket message ("无效双色球号码")
  int front;            // front numbers of a single ticket
  unsigned front_max;   // largest front number
  int back;             // back numbers of a single ticket
  unsigned back_max;    // largest back number
};

// Stateless apart from its fixed rules; safe to share between tasks.
class TwoZone : public NumberList {
 public:
  static constexpr uint8_t kBytes = 7;
  static constexpr size_t kFrontBytes = 5;
  static constexpr size_t kBackBytes = 2;

  explicit TwoZone(const TwoZoneRules& rules);

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // Front hits only in the front bytes (0-4) whose flag is set (flags indexed by byte; missing
  // flags count as clear); back hits in full.
  int BinHitBy(codes::CodeView a, codes::CodeView b,
               std::span<const bool> positions) const override;
  // The front and the back numbers (ToDynByteArray).
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
};

}  // namespace kelto::codec
