#include "filter/sfc/catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/sfc/sfc.h"
#include "filter/catalogue_testing.h"
#include "filter/sfc/odds_testing.h"

namespace kelto::filter::sfc {
namespace {

// Every 14-match code: 3^14 singles.
codes::FCode Space() {
  codes::FCode set = codec::sfc::NewFCode();
  set.AddStr("310 310 310 310 310 310 310 310 310 310 310 310 310 310");
  set.Split();
  return set;
}

// The untouched default of every range condition, and every value set with all it offers
// chosen, keeps all 4,782,969 codes. The odds ranks take the plain odds: any odds with three
// distinct prices per match rank the outcomes of each match one to one, so the values over the
// whole space are the same.
TEST(PoolCatalogueTest, RangeDefaultsKeepEveryCode) {
  odds_testing::Setup();
  const Json nodes = RangeDefaultNodes(18, odds_testing::OddsValueIds());
  ASSERT_GE(nodes.size(), 40u) << nodes.dump();
  EXPECT_EQ(Dropping(18, nodes, Space, {{"od", odds_testing::PlainText()}}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace kelto::filter::sfc
