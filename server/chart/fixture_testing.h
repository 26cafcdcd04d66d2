#pragma once

// A test-only chart definition for a spare game id, so that the chart routes can be tested end
// to end before any game has real definitions. The game uses the 3-digit codec (game 4's) and
// the 3-digit game's sizes; it registers the indicators "hz" (sum), "dw1", "dw2", "dw3" and the
// table column "dw1" (CtDw1 under a ten-label header of mark 4).

#include <atomic>
#include <memory>

#include "chart/utils.h"

namespace kelto::chart::testing {

// A game id that the game table does not list.
inline constexpr GameId kFixtureGame = lot::k22x5;

// How often DefineFixture has run in this process.
std::atomic<int>& FixtureBuilds();

// Registers the codecs and common pieces the fixture needs (idempotent).
void RegisterFixtureCodecs();

// The fixture definition.
void DefineFixture(Utils& u);

// Registries with the fixture definition under kFixtureGame.
std::unique_ptr<Charts> FixtureCharts();

}  // namespace kelto::chart::testing
