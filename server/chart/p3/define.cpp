/*
 * Fills one game's registry with indicators, then columns, then the menu.
 */
#include "chart/p3/define.h"

namespace kelto::chart {

void Init3D(Utils& u) {
  Init3DFuncs(u);
  Init3DChartFunc(u);
  Init3DChartGroup(u);
}

}  // namespace kelto::chart
