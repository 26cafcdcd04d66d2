/*
 * Fills the gaps in the filter and module registries for game 4, probing each with a lookup before
 * adding anything.
 */
#include "workbench/standin.h"

#include "filter/common_modules.h"
#include "filter/module.h"
#include "lib/error.h"
#include "workbench/text_filter.h"

namespace kelto::workbench {

namespace {

constexpr codes::GameId kGame = 4;

// A lookup that throws kelto::Error counts as not registered; other exceptions pass through.
template <class Fn>
bool Registered(Fn lookup) {
  try {
    lookup();
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

void RegisterStandIns() {
  if (!Registered([] { filter::GetFilter(kGame); })) {
    RegisterFilter(std::make_shared<TextFilter>(kGame), {kGame});
  }
  if (!Registered([] { filter::GetModule(0, "zyxz"); })) filter::RegisterCommonModules();
}

}  // namespace kelto::workbench
