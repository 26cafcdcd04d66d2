#pragma once

#include "models/filter/module_registry.h"

// The registry rows of the number games' own editors: number matching, neighbour gaps, the
// past-draw filter, the position sum, ratios, shapes and the free formula.
namespace kelto::app::filter {

std::unique_ptr<ModParams> newHmPpDltParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newHmPpParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newDltLsGlParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newLsGlParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newHzFzParams(const Json* p, const Json& config);
// The zero form has the configuration's items, all allowed.
std::unique_ptr<ModParams> newJoBlParams(const Json* p, const Json& config);
// The class texts come from the configuration (none when it has none).
std::unique_ptr<ModParams> newJoXtParams(const Json* p, const Json& config);
std::unique_ptr<ModParams> newJsParams(const Json* p, const Json& config);

void AddNumberGameEditors(ModuleTable& table);

}  // namespace kelto::app::filter
