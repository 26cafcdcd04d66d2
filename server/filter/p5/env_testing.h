#pragma once

// The package's test environment (env_testing.cpp): real codecs, the five-digit draw history,
// the omission store and the real catalogues.

#include <vector>

#include "testing/fixture.h"

namespace kelto::filter::p5::testing {

// The five-digit draws written to the database, oldest first.
const std::vector<kelto::testing::CsvDraw>& P5Draws();

}  // namespace kelto::filter::p5::testing
