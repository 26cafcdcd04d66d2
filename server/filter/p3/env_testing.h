#pragma once

// The test environment of the 3-digit catalogues (env_testing.cpp): real codecs, the draw
// histories of games 4 (排列三) and 1 (福彩3D), the omission store and the real catalogues.

#include <vector>

#include "testing/fixture.h"

namespace kelto::filter::p3::testing {

// The draws written to the database for game 4 or 1, oldest first.
const std::vector<kelto::testing::CsvDraw>& Draws(int game);

}  // namespace kelto::filter::p3::testing
