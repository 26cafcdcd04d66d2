#pragma once

// Test support of the 5-of-15 package (env_testing.cpp): the environment (real codecs, the real
// 5-of-15 draws in a draw database, the omission store, the real catalogues) and runs of a tree
// over a code set of game 11.

#include <string>
#include <vector>

#include "codes/fcode.h"
#include "filter/module.h"
#include "testing/fixture.h"

namespace kelto::filter::x15x5::testing {

// The 5-of-15 draws written to the database, oldest first.
const std::vector<kelto::testing::CsvDraw>& Draws();

// How many codes of the set survive the tree {"cn": cn, …extra} (the set is left unchanged).
int64_t Survivors(const codes::FCode& set, const std::string& cn, Json extra = Json::object());

}  // namespace kelto::filter::x15x5::testing
