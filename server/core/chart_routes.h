#pragma once

#include "chart/chart.h"
#include "core/router.h"

namespace kelto::core {

// Binds the chart routes to `chart` with their wrappers: list and set as plain JSON; line and
// bar in the envelope, scatter and table as plain JSON or MessagePack, each cached 60 s.
void InitChartRoutes(Router& router, const chart::Chart& chart);

// The one chart service of the process, over the process-wide draw store and registries.
const chart::Chart& ChartService();

}  // namespace kelto::core
