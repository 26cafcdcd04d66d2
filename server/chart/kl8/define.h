#pragma once

// The chart definition of the 20-of-80 game (game 22): 41 numeric indicators, 126 trend-table
// columns, the omission items "qq" and "2m" (no omission lines) and the 56 groups of the chart
// menu, registered in the order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 22. Runs while the registry is built (Charts).
void InitKl8(Utils& u);

// Its parts, in the order InitKl8 runs them.
void InitKl8Funcs(Utils& u);       // the indicators
void InitKl8ChartFunc(Utils& u);   // the table columns and the omission items
void InitKl8ChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
