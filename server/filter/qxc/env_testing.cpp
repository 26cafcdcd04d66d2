// The package's test environment: the draw databases of the 7-star, five-digit, keno and 5-of-15
// games from the real draws and the real catalogue (testing/env.h).

#include "filter/qxc/env_testing.h"

#include "filter/common_modules.h"
#include "filter/modules/catalogue.h"
#include "filter/qxc/catalogue.h"
#include "testing/env.h"

namespace kelto::filter::qxc::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::kQxc, lot::kP5, lot::kKl8, lot::k15x5}, [] {
      RegisterCatalogue();
      modules::RegisterCatalogue();
      RegisterCommonModules();
    });

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws(lot::ID game) {
  return kelto::testing::EnvDraws(game);
}

const std::vector<kelto::testing::CsvDraw>& QxcDraws() { return Draws(lot::kQxc); }

}  // namespace kelto::filter::qxc::testing
