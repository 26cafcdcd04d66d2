// Test support of the package: the environment (the 5-of-15 draw database from the real draws
// and the real catalogues, the shared one filing hz.g for game 11; testing/env.h) and tree runs.

#include "filter/x15x5/env_testing.h"

#include "filter/catalogue_testing.h"
#include "filter/common_modules.h"
#include "filter/group.h"
#include "filter/modules/catalogue.h"
#include "filter/x15x5/catalogue.h"
#include "testing/env.h"

namespace kelto::filter::x15x5::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::k15x5}, [] {
      modules::RegisterCatalogue();
      RegisterCatalogue();
      RegisterCommonModules();
    });

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws() { return kelto::testing::EnvDraws(lot::k15x5); }

int64_t Survivors(const codes::FCode& set, const std::string& cn, Json extra) {
  codes::FCode run = set.Clone();
  Json params = std::move(extra);
  params["cn"] = Json::parse(cn);
  {
    TreeRun tree(11, std::move(params));
    tree.root.ExecuteMulti(run);
  }
  return run.Count();
}

}  // namespace kelto::filter::x15x5::testing
