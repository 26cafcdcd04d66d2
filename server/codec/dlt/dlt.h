#pragma once

// The 大乐透 codec (game 3): five front numbers of 1-35 and two back numbers of 1-12, in the
// two-zone forms of codec/two_zone.h. Single tickets print as "01 02 03 04 05+06 07".

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "codec/two_zone.h"
#include "codes/fcode.h"

namespace kelto::codec::dlt {

// Stateless: one shared instance serves every task.
class Codec : public codec::TwoZone {
 public:
  Codec();
};

// The shared codec.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

// The front and the back numbers: ascending from the bitmask form, in stored order from the
// decimal form.
std::vector<std::vector<uint8_t>> ToDynByteArray(codes::CodeView code);

// A compound code (7 bytes, IsFs and IsBin) with the front bit of every number set and no
// back number. Fails with "号码选择有误无法转换" for a number outside 1-35.
codes::ByteBuffer NewRedFs(std::span<const uint8_t> numbers);
// The same with the back bit of every number set (1-12) and no front number.
codes::ByteBuffer NewBlueFs(std::span<const uint8_t> numbers);

// Cuts the numbers into every compound ticket of a front and b back numbers: for each a-choice
// of the front list (lexicographic order of positions) and inside it each b-choice of the back
// list, one compound code (flagged compound even when a is 5 and b is 2). Fails with
// "号码选择有误无法转换" when a list is shorter than its choice, a choice is smaller than a
// ticket's (5 front, 2 back) or a number is out of range; with the expansion limit's error when
// the result would be too large.
codes::FCode Convert(std::span<const uint8_t> front, std::span<const uint8_t> back, int a, int b);

}  // namespace kelto::codec::dlt
