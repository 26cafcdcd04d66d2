#pragma once

// The chart definition of the 5-of-15 game (game 11, "15x5"; game 12, "11x5", keeps the default
// menu and never reaches these): 38 numeric indicators, 57 trend-table columns, 5 omission items
// (no omission lines) and the 51 groups of the chart menu, registered in the order the app lists
// them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 11. Runs while the registry is built (Charts).
void Init11x5(Utils& u);

// Its parts, in the order Init11x5 runs them.
void Init11x5Funcs(Utils& u);       // the indicators
void Init11x5ChartFunc(Utils& u);   // the table columns
void Init11x5Omit(Utils& u);        // the omission items
void Init11x5ChartGroup(Utils& u);  // the menu of game 11

}  // namespace kelto::chart
