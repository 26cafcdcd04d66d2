#pragma once

// The whole 双色球 space shared by the benchmarks: C(33,6) × 16 = 17,721,088 codes of 7 bytes,
// six ascending red numbers 1-33 and one blue 1-16.

#include <cstddef>
#include <cstdint>

#include "codes/fcode.h"

namespace kelto::bench {

constexpr size_t kSsqSpace = 17'721'088;

// Appends every code of the space to the set, in ascending byte order.
inline void AddSsqSpace(codes::FCode& set) {
  uint8_t c[7];
  for (c[0] = 1; c[0] <= 28; ++c[0])
    for (c[1] = c[0] + 1; c[1] <= 29; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 30; ++c[2])
        for (c[3] = c[2] + 1; c[3] <= 31; ++c[3])
          for (c[4] = c[3] + 1; c[4] <= 32; ++c[4])
            for (c[5] = c[4] + 1; c[5] <= 33; ++c[5])
              for (c[6] = 1; c[6] <= 16; ++c[6]) set.Add(codes::CodeView(c, 7, {}));
}

}  // namespace kelto::bench
