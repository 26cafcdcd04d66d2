#pragma once

// The chart definition of the 5+2 game (game 3): 40 numeric indicators, 66 trend-table columns,
// 9 omission items (no omission lines) and the 58 groups of the chart menu, registered in the
// order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 3. Runs while the registry is built (Charts).
void InitDlt(Utils& u);

// Its parts, in the order InitDlt runs them.
void InitDltFuncs(Utils& u);       // the indicators
void InitDltChartFunc(Utils& u);   // the table columns
void InitDltOmit(Utils& u);        // the omission items
void InitDltChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
