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
#include <string>
#include <string_view>
#include <vector>

#include "codec/base.h"

namespace kelto::codec {

struct TwoZoneRules {
  const char* game;     // display name, for refusals
  const char* invalid;  // invalid-ticket message ("无效双色球号码")
  int front;            // front numbers of a single ticket
  unsigned front_max;   // largest front number
  int back;             // back numbers of a single ticket
  unsigned back_max;    // largest back number
};

// The numbers of a code, per zone.
struct ZoneLists {
  uint8_t front[40];
  uint8_t back[16];
  size_t front_count = 0;
  size_t back_count = 0;
};

// Stateless apart from its fixed rules; safe to share between tasks.
class TwoZone : public Base {
 public:
  static constexpr uint8_t kBytes = 7;
  static constexpr size_t kFrontBytes = 5;
  static constexpr size_t kBackBytes = 2;

  explicit TwoZone(const TwoZoneRules& rules) : Base(rules.game), rules_(rules) {}

  const TwoZoneRules& rules() const { return rules_; }

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // Front hits only in the front bytes (0-4) whose flag is set (flags indexed by byte; missing
  // flags count as clear); back hits in full.
  int BinHitBy(codes::CodeView a, codes::CodeView b,
               std::span<const bool> positions) const override;
  // The front and the back numbers (ToDynByteArray).
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  // 1 for a single code; C(front bits, F) × C(back bits, B) for a compound one.
  int64_t Count(codes::CodeView code) const override;
  // The first seven bytes as a little-endian integer.
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  // More than F front or more than B back numbers.
  bool IsFs(std::string_view text) const override;
  uint8_t Len() const override { return kBytes; }
  bool FitsLen(codes::CodeFlags, uint8_t len) const override { return len == kBytes; }
  // Exactly F front numbers then B back numbers, in range; not sorted, repeats kept.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // At least F front and B back numbers (repeats count each time), in range.
  codes::ByteBuffer NewFs(std::string_view text) const override;
  // Every F-choice of the front numbers (lexicographic order of positions) and inside it
  // every B-choice of the back numbers, as decimal codes.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  void ToBin(codes::ByteBuffer& code) const override;
  // Front numbers ascending, then back numbers ascending.
  void ToDec(codes::ByteBuffer& code) const override;

  // The numbers of the code: ascending from the bitmask form, in stored order from the
  // decimal form.
  ZoneLists Lists(codes::CodeView code) const;

 private:
  TwoZoneRules rules_;
};

}  // namespace kelto::codec
