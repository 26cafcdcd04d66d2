#pragma once

// The chart definition of the 6+1 game (game 2): 40 numeric indicators, 63 trend-table columns,
// 8 omission items (no omission lines) and the 63 groups of the chart menu, registered in the
// order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 2. Runs while the registry is built (Charts).
void InitSsq(Utils& u);

// Its parts, in the order InitSsq runs them.
void InitSsqFuncs(Utils& u);       // the indicators
void InitSsqChartFunc(Utils& u);   // the table columns
void InitSsqOmit(Utils& u);        // the omission items
void InitSsqChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
