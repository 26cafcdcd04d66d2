#pragma once

// The game table of the chart registries: sizes, codec and definition method per game id.

#include "chart/utils.h"

namespace kelto::chart {

// Sets the sizes and the codec of the registry's game from the game table (nothing for an id
// outside it; no codec where the game's codec is not registered) and returns the game's
// definition method, or none where the game has no definition yet.
Definition ApplyGameTable(Utils& u);

// The definition method of a game in the game table, or none.
Definition GameDefinition(GameId id);

}  // namespace kelto::chart
