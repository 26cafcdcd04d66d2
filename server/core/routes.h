#pragma once

#include "core/router.h"
#include "tools/omit/omit.h"

namespace kelto::core {

// Installs every route of the service with its wrapper chain. Called once before serving.
void InitRouter(Router& router);

// The services the omission routes read; null (the default) restores the process-wide ones.
// Set before serving; the value must outlive the requests that use it.
void SetOmitEnv(const tools::omit::Env* env);

}  // namespace kelto::core
