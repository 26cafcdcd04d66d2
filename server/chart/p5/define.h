#pragma once

// The chart definition of the 5-digit game (game 5): 43 numeric indicators, 90 trend-table
// columns, 58 omission items, 5 omission lines and the 92 groups of the chart menu, registered
// in the order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of game 5. Runs while the registry is built (Charts).
void InitPl5(Utils& u);

// Its parts, in the order InitPl5 runs them.
void InitPl5Funcs(Utils& u);       // the indicators
void InitPl5ChartFunc(Utils& u);   // the table columns
void InitPl5Omit(Utils& u);        // the omission items and lines
void InitPl5ChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
