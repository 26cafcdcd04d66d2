#pragma once

// The chart definition of the 7-star game (game 10): 43 numeric indicators, 83 trend-table
// columns, 76 omission items, 7 omission lines and the 95 groups of the chart menu, registered
// in the order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 10. Runs while the registry is built (Charts).
void InitQxc(Utils& u);

// Its parts, in the order InitQxc runs them.
void InitQxcFuncs(Utils& u);       // the indicators
void InitQxcChartFunc(Utils& u);   // the table columns
void InitQxcOmit(Utils& u);        // the omission items and lines
void InitQxcChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
