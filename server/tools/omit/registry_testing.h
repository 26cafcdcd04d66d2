#pragma once

// A test-only stand-in for the chart definitions of the games whose omission keys the omission
// routes serve: "qq" and "hq" of 双色球, "qq" and "2m" of 快乐8, "dw1" … "dw3" of the 3-digit
// games and "dw1" … "dw5" of 排列五, each with a header of one label per item. The number
// categories count a number when the draw's zone holds it; the pair category counts a pair
// when the draw holds both numbers.

#include <memory>

#include "chart/utils.h"

namespace kelto::tools::omit::testing {

// Registries with the stand-in definitions (the game table's codec and sizes kept; the codecs
// are registered first).
std::unique_ptr<chart::Charts> StandInCharts();

}  // namespace kelto::tools::omit::testing
