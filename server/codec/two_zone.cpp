/*
 * Sets up the two-zone lotteries and counts the hits between two bitmask codes. The constructor
 * turns the game's limits into the rules that NumberList works from. BinHit and BinHitBy share one
 * helper and differ only in which front bytes count, while Zones copies out what Lists finds.
 */
#include "codec/two_zone.h"

#include <algorithm>

namespace kelto::codec {

namespace {

constexpr size_t kFrontBytes = TwoZone::kFrontBytes;
constexpr size_t kBack = TwoZone::kFrontBytes;  // first byte of the back zone

NumberRules Rules(const TwoZoneRules& r) {
  return NumberRules{.game = r.game,
                     .invalid = r.invalid,
                     .front = {r.front_max, r.front, 0, kFrontBytes},
                     .back = {r.back_max, r.back, kBack, TwoZone::kBackBytes},
                     .bin_bytes = TwoZone::kBytes,
                     .hash_bytes = TwoZone::kBytes,
                     .single_zones = true,
                     .compound_zones = true,
                     .single_stops = false,
                     .list_form = false};
}

int Hits(codes::CodeView a, codes::CodeView b, std::span<const bool> front_flags, bool all_front) {
  // The shorter code sets the limit, so neither is read past its end.
  size_t n = std::min(a.Len(), b.Len());
  int front = CommonBitsBy(a.data(), b.data(), std::min(n, kFrontBytes), front_flags, all_front);
  int back = n > kBack ? CommonBits(a.data() + kBack, b.data() + kBack,
                                    std::min(n - kBack, TwoZone::kBackBytes))
                       : 0;
  // Three front hits and one back hit give 256 + 3 = 259; five front bytes hold at most 40 bits,
  // so the parts cannot overlap.
  return back * 256 + front;
}

}  // namespace

TwoZone::TwoZone(const TwoZoneRules& rules) : NumberList(Rules(rules)) {}

int TwoZone::BinHit(codes::CodeView a, codes::CodeView b) const { return Hits(a, b, {}, true); }

int TwoZone::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions) const {
  return Hits(a, b, positions, false);
}

std::vector<std::vector<uint8_t>> TwoZone::Zones(codes::CodeView code) const {
  ZoneLists z = Lists(code);
  return {z.Front(), z.Back()};
}

}  // namespace kelto::codec
