// The test environment of the shared modules: the real codecs of every game, no draws
// (testing/env.h).

#include "testing/env.h"

namespace kelto::filter::modules::testing {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({}, [] {});

}  // namespace
}  // namespace kelto::filter::modules::testing
