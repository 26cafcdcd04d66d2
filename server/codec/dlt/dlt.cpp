/*
 * Fixes the two-zone codec to this game's ticket sizes and number ranges, and hands one shared
 * instance to code sets and zone readers.
 */
#include "codec/dlt/dlt.h"

namespace kelto::codec::dlt {

namespace {

constexpr codec::TwoZoneRules kRules{"大乐透", "无效大乐透号码", 5, 35, 2, 12};

}  // namespace

Codec::Codec() : TwoZone(kRules) {}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

std::vector<std::vector<uint8_t>> ToDynByteArray(codes::CodeView code) {
  return New()->Zones(code);
}

}  // namespace kelto::codec::dlt
