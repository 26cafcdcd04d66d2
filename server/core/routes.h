#pragma once

#include "core/router.h"

namespace kelto::core {

// Installs every route of the service with its wrapper chain. Called once before serving.
void InitRouter(Router& router);

}  // namespace kelto::core
