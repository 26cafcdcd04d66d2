/*
 * Checks BuildHis by reopening the database it wrote and comparing the row count, the first row
 * and the last draw's code with the CSV rows.
 */
#include "testing/fixture.h"

#include <gtest/gtest.h>

#include "db/his.h"

namespace kelto::testing {
namespace {

TEST(BuildHis, WritesEveryDrawInChinaTime) {
  TempDir dir;
  std::vector<CsvDraw> draws = BuildHis(dir.path(), lot::kQlc);
  auto his = db::His::Open(dir.path(), lot::DB(lot::kQlc));
  std::vector<lot::Item> rows = his->Query(0, 0, false);
  ASSERT_EQ(rows.size(), draws.size());
  EXPECT_EQ(rows.front().issue, draws.front().issue);
  EXPECT_EQ(rows.front().code, draws.front().numbers);
  // The CSV row supplies only the date; the stored record must add 21:15 at +08:00.
  EXPECT_EQ(lot::FormatSql(rows.front().date), draws.front().date + " 21:15:00+08:00");
  EXPECT_EQ(his->Details(draws.back().issue).code, draws.back().numbers);
}

}  // namespace
}  // namespace kelto::testing
