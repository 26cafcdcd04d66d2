#pragma once

// Test support of the lotto catalogues (lotto_testing.cpp): the environment (real codecs, the
// real 6+1 draws and a five-draw 5+2 fixture in a draw database, the omission store, the real
// catalogues) and runs of a tree.

#include <cstdint>
#include <string>
#include <vector>

#include "codes/fcode.h"
#include "filter/module.h"
#include "testing/fixture.h"

namespace kelto::filter::lotto::testing {

// The 6+1 draws written to the database, oldest first.
const std::vector<kelto::testing::CsvDraw>& SsqDraws();

// The 5+2 fixture: issues 2026001 … 2026005, draw k (from 1) holding the front numbers k,
// k + 5, k + 10, k + 15, k + 20 and the back numbers k, k + 5, so no two draws share a number.
inline constexpr int64_t kFirstDlt = 2026001;
std::string DltDraw(int k);

// How many codes of the set survive the tree {"cn": cn, …extra} of the game (the set is left
// unchanged).
int64_t Survivors(codes::GameId game, const codes::FCode& set, const std::string& cn,
                  Json extra = Json::object());

// The one compound ticket split into its single codes.
codes::FCode Space(codes::GameId game, const std::string& ticket);

}  // namespace kelto::filter::lotto::testing
