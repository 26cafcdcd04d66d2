/*
 * Sets up the two-zone codec with the 双色球 rules, six of 33 in front and one of 16 at the back, and
 * hands out one shared instance.
 */
#include "codec/ssq/ssq.h"

namespace kelto::codec::ssq {

namespace {

constexpr codec::TwoZoneRules kRules{"双色球", "无效双色球号码", 6, 33, 1, 16};

}  // namespace

Codec::Codec() : TwoZone(kRules) {}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

std::string GetBinCode(uint8_t m, unsigned base) {
  std::string s;
  codec::AppendBinCode(m, base, s);
  return s;
}

std::vector<std::vector<uint8_t>> ToDynByteArray(codes::CodeView code) {
  return New()->Zones(code);
}

}  // namespace kelto::codec::ssq
