#pragma once

// The 双色球 codec (game 2): six front numbers of 1-33 and one back number of 1-16, in the
// two-zone forms of codec/two_zone.h. Single tickets print as "01 02 03 04 05 06+07", compound
// ones as "01 02 03 04 05 06 07+01 09".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/two_zone.h"
#include "codes/fcode.h"

namespace kelto::codec::ssq {

// Stateless: one shared instance serves every task.
class Codec : public codec::TwoZone {
 public:
  Codec();
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

// The numbers of the set bits of m as two-digit texts: base + k + 1 for bit k, from bit 0 up,
// separated by one blank; empty for 0.
std::string GetBinCode(uint8_t m, unsigned base);
// The front and the back numbers: ascending from the bitmask form, in stored order from the
// decimal form.
std::vector<std::vector<uint8_t>> ToDynByteArray(codes::CodeView code);

}  // namespace kelto::codec::ssq
