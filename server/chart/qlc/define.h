#pragma once

// The chart definition of the 7-of-30 game (game 9): 40 numeric indicators, 65 trend-table columns,
// 3 omission items (no omission lines) and the 58 groups of the chart menu, registered in the
// order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 9. Runs while the registry is built (Charts).
void InitQlc(Utils& u);

// Its parts, in the order InitQlc runs them.
void InitQlcFuncs(Utils& u);       // the indicators
void InitQlcChartFunc(Utils& u);   // the table columns
void InitQlcOmit(Utils& u);        // the omission items
void InitQlcChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
