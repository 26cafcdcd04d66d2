#pragma once

#include "core/router.h"
#include "tools/omit/omit.h"
#include "tools/pick/media.h"

namespace kelto::core {

// Installs every route of the service with its wrapper chain. Called once before serving.
void InitRouter(Router& router);

// The services the omission routes read; null (the default) restores the process-wide ones.
// Set before serving; the value must outlive the requests that use it.
void SetOmitEnv(const tools::omit::Env* env);

// The services and the seeded-set service of the pick routes; nulls restore the process-wide
// ones. Set before serving; both must outlive the requests that use them.
void SetPickService(const tools::pick::Env* env, tools::pick::Calc* calc);

}  // namespace kelto::core
