/*
 * Pins the table lookups, their behaviour outside the table, and the padding of storage names.
 */
#include "lot/id.h"

#include <gtest/gtest.h>

namespace kelto::lot {
namespace {

TEST(ID, KeysAndNames) {
  struct Case {
    ID id;
    const char* key;
    const char* cn;
  };
  // 286 is 256 + 30, so it reads like 30, just past the table; 258 wraps to 2.
  const Case cases[] = {
      {0, "0", ""},          {1, "3d", "福彩3D"},
      {2, "ssq", "双色球"},  {6, "sfc", "足彩14场"},
      {17, "r9", "足彩9场"}, {18, "sfc", "足彩14场"},
      {22, "kl8", "快乐8"},  {28, "dc.cbf", "单场 - 比分"},
      {29, "", ""},          {30, "30", "30"},
      {286, "30", "30"},     {256 + 2, "ssq", "双色球"},
      {-1, "255", "255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(String(c.id), c.key) << c.id;
    EXPECT_EQ(CN(c.id), c.cn) << c.id;
  }
}

TEST(ID, StorageName) {
  EXPECT_EQ(DB(22), "000022");
  EXPECT_EQ(DB(6), "000006");
  // Six digits is a minimum: longer ids are not cut.
  EXPECT_EQ(DB(1234567), "1234567");
}

}  // namespace
}  // namespace kelto::lot
