// The test environment of the 3-digit catalogues: the draw databases of games 4 and 1 from the
// real draws and the real catalogues, the shared one filing the modules both games share
// (testing/env.h).

#include "filter/p3/env_testing.h"

#include "filter/common_modules.h"
#include "filter/modules/catalogue.h"
#include "filter/p3/catalogue.h"
#include "lot/id.h"
#include "testing/env.h"

namespace kelto::filter::p3::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::kP3, lot::k3d}, [] {
      modules::RegisterCatalogue();
      RegisterCatalogue();
      RegisterCommonModules();
    });

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws(int game) {
  return kelto::testing::EnvDraws(game == lot::k3d ? lot::k3d : lot::kP3);
}

}  // namespace kelto::filter::p3::testing
