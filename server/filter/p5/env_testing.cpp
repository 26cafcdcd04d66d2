// The package's test environment: the five-digit draw database from the real draws and the real
// catalogues, the shared one filing the modules that game 5 shares (testing/env.h).

#include "filter/p5/env_testing.h"

#include "filter/common_modules.h"
#include "filter/modules/catalogue.h"
#include "filter/p5/catalogue.h"
#include "testing/env.h"

namespace kelto::filter::p5::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::kP5}, [] {
      modules::RegisterCatalogue();
      RegisterCatalogue();
      RegisterCommonModules();
    });

}  // namespace

const std::vector<kelto::testing::CsvDraw>& P5Draws() { return kelto::testing::EnvDraws(lot::kP5); }

}  // namespace kelto::filter::p5::testing
