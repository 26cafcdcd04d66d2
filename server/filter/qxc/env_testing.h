#pragma once

// The package's test environment (env_testing.cpp): real codecs, the 7-star, five-digit, keno
// and 5-of-15 draw histories, the omission store and the real catalogue.

#include <vector>

#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::filter::qxc::testing {

// The draws of a game written to the database (7-star, five-digit, keno, 5-of-15), oldest
// first.
const std::vector<kelto::testing::CsvDraw>& Draws(lot::ID game);
const std::vector<kelto::testing::CsvDraw>& QxcDraws();

}  // namespace kelto::filter::qxc::testing
