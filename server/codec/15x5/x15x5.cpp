/*
 * Describes 15选5 to the number-list base as one zone of five numbers up to 15, and adds the hit
 * count over two bitmasks. The free functions all go through the one shared codec.
 */
#include "codec/15x5/x15x5.h"

#include <algorithm>

namespace kelto::codec::x15x5 {

namespace {

constexpr NumberRules kRules{.game = "15选5",
                             .invalid = "无效15选5号码",
                             .front = {.max = 15, .pick = 5, .at = 0, .bytes = 2},
                             .back = {},
                             .bin_bytes = Codec::kBytes,
                             .hash_bytes = 2,
                             .single_zones = false,
                             .compound_zones = false,
                             .single_stops = false,
                             .list_form = false};

}  // namespace

Codec::Codec() : NumberList(kRules) {}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  // The shorter length bounds the count, so neither code is read past its end; bytes that one code
  // lacks add no hits.
  return codec::CommonBits(a.data(), b.data(), std::min(a.Len(), b.Len()));
}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

std::vector<uint8_t> ToDynByteArray(codes::CodeView code) { return New()->Lists(code).Front(); }

}  // namespace kelto::codec::x15x5
