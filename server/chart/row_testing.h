#pragma once

// Test-only: tables of one-draw cases for the column tests.

#include <gtest/gtest.h>

#include <vector>

#include "chart/fixture_testing.h"

namespace kelto::chart::testing {

// A column over one draw: the marked cells (Marked) and the width of the row it writes.
struct RowCase {
  const char* name;
  RowFunc fn;
  std::vector<uint8_t> draw;
  const char* want;
  size_t cells;
};

inline void CheckRows(const std::vector<RowCase>& cases) {
  for (const RowCase& c : cases) {
    Json row = ColumnRows(c.fn, {c.draw})[0];
    EXPECT_EQ(Marked(row), c.want) << c.name;
    EXPECT_EQ(row.size(), c.cells) << c.name;
  }
}

// The fixture of tests over the game table's registries; `u_` is the one of kGame.
template <GameId kGame>
class RegistryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterFixtureCodecs(); }
  Charts charts_;
  const Utils& u_ = charts_.Get(kGame);
};

}  // namespace kelto::chart::testing
