/*
 * Checks the pass tables, the prize rounding and the bet calculator of game 20. The table test
 * proves the entries consistent by arithmetic, and the others run whole ticket texts through a
 * dc::Counter for its bet count, prizes and split.
 */
#include "codec/jczq/jczq.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "codes/comb.h"

namespace kelto::codec::jczq {
namespace {

using Texts = std::vector<std::string>;

TEST(JczqPassTableTest, Entries) {
  struct Table {
    const dc::PassTable& table;
    size_t size;
  };
  const Table tables[] = {{dc::DcPassTable(), 30}, {PassTable(), 55}};
  for (const Table& t : tables) {
    EXPECT_EQ(t.table.size(), t.size);
    for (const auto& [name, pass] : t.table) {
      EXPECT_EQ(pass.name, name);
      EXPECT_EQ(name, fmt::format("{}*{}", pass.game, pass.num));
      mpz_class n = 0;
      // A pass "X*Y" must hold Y combinations: the sum of C(X, k) over its sizes k.
      for (uint8_t k : pass.len) {
        EXPECT_LE(k, pass.game) << name;
        n += codes::CountBig(pass.game, k);
      }
      EXPECT_EQ(n, pass.num) << name;
    }
  }
  EXPECT_TRUE(dc::DcPassTable().contains("9*1"));
  EXPECT_FALSE(PassTable().contains("9*1"));
}

TEST(JczqBonusTest, Rule) {
  struct Row {
    double x;
    double bonus;
  };
  // 2.345 counts as 2.34 and 3.885 as 3.88 before doubling; 0.9 and 0 are lifted to the minimum of
  // 2.
  const Row rows[] = {{1.5, 3}, {0.9, 2}, {2.345, 4.68}, {3.885, 7.76}, {0, 2}};
  for (const Row& row : rows) EXPECT_DOUBLE_EQ(Bonus(row.x), row.bonus) << row.x;
}

TEST(JczqCountTest, Passes) {
  struct Row {
    const char* text;
    int64_t bets;
  };
  // In the last row match 1 has two options: 2+1+1+1 = 5 single bets, then 2*3 pairs with match 1
  // and 3 without it, 14 in all.
  const Row rows[] = {
      {"SPF|1=3,2=1,3=0|3*3|1", 3},
      {"SPF|1=3,2=1,3=0,4=3|4*6|1", 6},
      {"SPF|1=3,2=1,3=0,4=3,5=1,6=0|6*57|1", 57},
      {"SPF|1=3,2=1,3=0,4=3,5=1,6=0,7=3,8=1|9*1|1", 0},
      {"SPF|1=3,2=1,3=0,4=3,5=1,6=0,7=3,8=1,9=0|9*1|1", 1},
      {"SPF|1=3/1,2=1,3=0,4=3|4*10|1", 5 + (2 * 3 + 3)},
  };
  for (const Row& row : rows) {
    dc::Counter c = NewCountJcZq();
    c.SetCode(row.text);
    EXPECT_EQ(c.Count(), row.bets) << row.text;
  }
  dc::Counter c = NewCountJcZq();
  // Eight matches cannot fill a pass of nine: the prizes still exist but are 0, and the split is
  // empty.
  c.SetCode("SPF|1=3,2=1,3=0,4=3,5=1,6=0,7=3,8=1|9*1|1");
  std::optional<dc::PrizeSpan> prizes = c.Prizes({{"1", {2.0}}});
  ASSERT_TRUE(prizes);
  EXPECT_EQ(prizes->max, 0);
  EXPECT_EQ(c.Split(), Texts{});
}

TEST(JczqSplitTest, Multiple) {
  dc::Counter c = NewCountJcZq();
  c.SetCode("SPF|1=3,2=0|2*1|120");
  EXPECT_EQ(c.max_multiple(), 50);
  // 120 is cut into 50 + 50 + 20, and the remainder comes first.
  EXPECT_EQ(c.Split(), (Texts{"SPF|1=3,2=0|2*1|20", "SPF|1=3,2=0|2*1|50", "SPF|1=3,2=0|2*1|50"}));
}

}  // namespace
}  // namespace kelto::codec::jczq
