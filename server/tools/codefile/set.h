#pragma once

// Set operations on code text files: a code is the exact text of one line, and two lines are
// one code when their bytes are equal. No codec is involved. Thread-safe (no shared state).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto::tools::codefile {

// The lines of each file of a group, in order.
using Group = std::vector<std::vector<std::string_view>>;

enum class SetOp : int {
  kMixed = 0,       // intersection
  kMinus = 1,       // difference A − B
  kMerge = 2,       // concatenation, repeats kept
  kUnion = 3,       // union
  kDiff = 4,        // symmetric difference
  kMixedRange = 5,  // codes repeated min..max times over A and B
};

// The result of the operation, sorted ascending byte-wise (views into the groups' lines).
std::vector<std::string_view> SetResult(SetOp op, const Group& a, const Group& b, int64_t min,
                                        int64_t max);

// POST /v1/tools/set: {"a", "b" lists of sources, "f" target, "o" operation, "r" range}.
// Always replies {"f" path written or tried, "e" error text}; throws only for a body that is
// not JSON. The body is let go once it is read, before the lines are worked on.
Json Operation(std::string body);

}  // namespace kelto::tools::codefile
