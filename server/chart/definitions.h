#pragma once

// The chart definitions of the number games: the parts of each game's definition, which the game
// table (chart/games.cpp) runs in order while the game's registry is built (Charts): the
// indicators (Funcs), the table columns (ChartFunc), the omission items and lines (Omit) and the
// chart menu (ChartGroup). Each registers its keys in the order the app lists them. The football
// pools' definitions are in chart/sfc/define.h.

#include "chart/utils.h"

namespace kelto::chart {

// The 3-digit games 1 (3D) and 4 (P3), one and the same: 31 indicators, 111 table columns, 86
// omission items, 5 omission lines, 110 menu groups. Init3DChartFunc runs Init3DOmit.
void Init3DFuncs(Utils& u);
void Init3DChartFunc(Utils& u);
void Init3DOmit(Utils& u);
void Init3DChartGroup(Utils& u);

// The 7-star game 10: 43 indicators, 83 table columns, 76 omission items, 7 omission lines, 95
// menu groups.
void InitQxcFuncs(Utils& u);
void InitQxcChartFunc(Utils& u);
void InitQxcOmit(Utils& u);
void InitQxcChartGroup(Utils& u);

// The 5-digit game 5: 43 indicators, 90 table columns, 58 omission items, 5 omission lines, 92
// menu groups.
void InitPl5Funcs(Utils& u);
void InitPl5ChartFunc(Utils& u);
void InitPl5Omit(Utils& u);
void InitPl5ChartGroup(Utils& u);

// The 20-of-80 game 22: 41 indicators, 126 table columns, the omission items "qq" and "2m"
// (registered by InitKl8ChartFunc; no omission lines), 56 menu groups.
void InitKl8Funcs(Utils& u);
void InitKl8ChartFunc(Utils& u);
void InitKl8ChartGroup(Utils& u);

// The indicators of the number-list games 2, 3, 9 and 11: AddNumberFuncs with the game's row of
// its table.
void InitNumberFuncs(Utils& u);

// The 5-of-15 game 11 ("15x5"; game 12, "11x5", keeps the default menu and never reaches these):
// 38 indicators, 57 table columns, 5 omission items (no omission lines), 51 menu groups.
void Init11x5ChartFunc(Utils& u);
void Init11x5Omit(Utils& u);
void Init11x5ChartGroup(Utils& u);

// The 7-of-30 game 9: 40 indicators, 65 table columns, 3 omission items (no omission lines), 58
// menu groups.
void InitQlcChartFunc(Utils& u);
void InitQlcOmit(Utils& u);
void InitQlcChartGroup(Utils& u);

// The 6+1 game 2: 40 indicators, 63 table columns, 8 omission items (no omission lines), 63 menu
// groups.
void InitSsqChartFunc(Utils& u);
void InitSsqOmit(Utils& u);
void InitSsqChartGroup(Utils& u);

// The 5+2 game 3: 40 indicators, 66 table columns, 9 omission items (no omission lines), 58 menu
// groups.
void InitDltChartFunc(Utils& u);
void InitDltOmit(Utils& u);
void InitDltChartGroup(Utils& u);

}  // namespace kelto::chart
