#include "testing/fixture.h"

#include <gtest/gtest.h>

#include "db/his.h"

namespace kelto::testing {
namespace {

TEST(DrawText, ConvertsNeutralForm) {
  struct Case {
    lot::ID game;
    const char* neutral;
    const char* text;
  };
  const Case cases[] = {
      {lot::kSsq, "01 02 03 04 05 06+07", "01 02 03 04 05 06+07"},
      {lot::kDlt, "01 02 03 04 05+06 07", "01 02 03 04 05+06 07"},
      {lot::k3d, "0 7 3", "073"},
      {lot::kP5, "9 2 8 8 2", "92882"},
      {lot::kQxc, "8 5 5 8 5 1 1", "8558511"},
      {lot::kQxc, "7 8 3 8 5 6 12", "783856+12"},
      {lot::kKl8, "06 08 15", "06 08 15"},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawText(c.game, c.neutral), c.text) << c.neutral;
}

TEST(BuildHis, WritesEveryDrawInChinaTime) {
  TempDir dir;
  std::vector<CsvDraw> draws = BuildHis(dir.path(), lot::kQlc);
  auto his = db::His::Open(dir.path(), lot::DB(lot::kQlc));
  std::vector<lot::Item> rows = his->Query(0, 0, false);
  ASSERT_EQ(rows.size(), draws.size());
  EXPECT_EQ(rows.front().issue, draws.front().issue);
  EXPECT_EQ(rows.front().code, draws.front().numbers);
  EXPECT_EQ(lot::FormatSql(rows.front().date), draws.front().date + " 21:15:00+08:00");
  EXPECT_EQ(his->Details(draws.back().issue).code, draws.back().numbers);
}

}  // namespace
}  // namespace kelto::testing
