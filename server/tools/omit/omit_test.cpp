#include "tools/omit/omit.h"

#include <gtest/gtest.h>

namespace kelto::tools::omit {
namespace {

TEST(CodeOmitArgs, PlaceholderUntilWritten) { EXPECT_TRUE(CodeOmitArgs::Decode("{}").fun.empty()); }

}  // namespace
}  // namespace kelto::tools::omit
