/*
 * Checks how ticket parameters become 5-of-15 codes, and how the big and small number counts and
 * sums come out. Read folds both outcomes of NewFile into one string, so a bet count with its text
 * and an error message are compared the same way.
 */
#include "filter/x15x5/source.h"

#include <gtest/gtest.h>

#include "features/x15x5/count.h"
#include "lib/error.h"

namespace kelto::filter::x15x5 {
namespace {

using features::x15x5::CountBig, features::x15x5::SumBig, features::x15x5::SumSmall;

// "ok <bets> <text>" or the error of NewFile.
std::string Read(const Json& co) {
  Json params = Json::object();
  // A null argument leaves "co" out altogether, which tests the missing parameter.
  if (!co.is_null()) params["co"] = co;
  try {
    codes::FCode set = Filter().NewFile(params);
    return "ok " + std::to_string(set.codec().Count(set[0])) + " " + set.Text(0);
  } catch (const Error& e) {
    return e.what();
  }
}

TEST(FiveOf15SourceTest, TicketText) {
  EXPECT_EQ(Read("01 02 03 04 05"), "ok 1 01 02 03 04 05");
  EXPECT_EQ(Read("05 04 03 02 01"), "ok 1 05 04 03 02 01") << "a single keeps its order";
  // Six numbers hold C(6,5) = 6 bets; the ten below hold C(10,5) = 252.
  EXPECT_EQ(Read("01 02 03 04 05 06"), "ok 6 01 02 03 04 05 06");
  // The two texts are joined with a comma, which the codec skips: one compound ticket.
  EXPECT_EQ(Read(Json::array({"01 02 03 04 05", "06 07 08 09 10"})),
            "ok 252 01 02 03 04 05 06 07 08 09 10");
  EXPECT_EQ(Read(Json()), "无效号码参数");
  EXPECT_EQ(Read(Json::object()), "value doesn't contain array; it contains object");
  EXPECT_EQ(Read("01 02 03 04 16"), "无效15选5号码: 01 02 03 04 16");
  EXPECT_EQ(Filter().NewCode().Count(), 0);
}

TEST(FiveOf15SourceTest, BigAndSmallNumbers) {
  struct Case {
    std::vector<uint8_t> numbers;
    int64_t count_big, sum_big, sum_small;
  };
  // The split lies between 7 and 8: {7, 8, 15} has two big numbers adding up to 23 and leaves 7 as
  // the small sum.
  const Case cases[] = {
      {{7, 8, 15}, 2, 23, 7},           {{1, 8, 15}, 2, 23, 1},      {{1, 7, 8}, 1, 8, 8},
      {{11, 12, 13, 14, 15}, 5, 65, 0}, {{1, 2, 3, 4, 5}, 0, 0, 15}, {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountBig(c.numbers), c.count_big) << c.numbers.size();
    EXPECT_EQ(SumBig(c.numbers), c.sum_big) << c.numbers.size();
    EXPECT_EQ(SumSmall(c.numbers), c.sum_small) << c.numbers.size();
  }
}

}  // namespace
}  // namespace kelto::filter::x15x5
