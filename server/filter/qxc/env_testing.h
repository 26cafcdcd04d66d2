#pragma once

// The package's test environment (env_testing.cpp): real codecs, the 7-star and five-digit
// draw histories, the omission store and the real catalogue.

#include <vector>

#include "testing/fixture.h"

namespace kelto::filter::qxc::testing {

// The 7-star draws written to the database, oldest first.
const std::vector<kelto::testing::CsvDraw>& QxcDraws();

}  // namespace kelto::filter::qxc::testing
