#pragma once

// The chart definition of the 3-digit games (game 1, 3D, and game 4, P3; one and the same):
// 31 numeric indicators, 111 trend-table columns, 86 omission items, 5 omission lines and the
// 110 groups of the chart menu, registered in the order the app lists them.

#include "chart/utils.h"

namespace kelto::chart {

// The definition method of games 1 and 4. Runs while the registry is built (Charts).
void Init3D(Utils& u);

// Its parts, in the order Init3D runs them.
void Init3DFuncs(Utils& u);       // the indicators
void Init3DChartFunc(Utils& u);   // the table columns, then Init3DOmit
void Init3DOmit(Utils& u);        // the omission items and lines
void Init3DChartGroup(Utils& u);  // the menu

}  // namespace kelto::chart
