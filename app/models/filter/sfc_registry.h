#pragma once

#include "models/filter/module_registry.h"

// The registry rows of the football-pool editors: the reference-file conditions and the
// conditions over chosen matches.
namespace kelto::app::filter {

void AddFootballPoolEditors(ModuleTable& table);

}  // namespace kelto::app::filter
