#pragma once

// The fixture of the formula-test suite (test_env.cpp).

#include <vector>

#include "testing/fixture.h"

namespace kelto::tools::js {

// The 排列三 draws written to game 4's database, oldest first.
const std::vector<kelto::testing::CsvDraw>& DrawsP3();

}  // namespace kelto::tools::js
