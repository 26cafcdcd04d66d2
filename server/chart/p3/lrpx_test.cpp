// The hot/cold rank over the process-wide omission store and draw history of this program.
#include "chart/p3/lrpx.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "db/his_db.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

// Seeds the process-wide draw history once with 60 computed draws, then checks the ranks against
// Reference, which recounts them from draws() without the omission store.
class LrpxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testing::RegisterFixtureCodecs();
    testing::UseProcessFolder();
    std::vector<lot::Item> items;
    // Draw i gets issue 2023000 + i and lands at index i - 1 of draws(); the first is 711, the
    // second 442. Days stay within 1 … 28, so i = 28 rolls over to 1 February.
    for (int i = 1; i <= 60; ++i) {
      lot::Qkj q;
      q.issue = 2023000 + i;
      q.date = lot::ChinaClock(2023, 1 + i / 28, 1 + i % 28, 21, 15);
      q.code = {char('0' + (i * 7) % 10), char('0' + (i * i) % 10), char('0' + (i % 6))};
      items.push_back(lot::DbItem(q));
      draws().push_back(q.code);
    }
    db::DefaultHisDB().Get(lot::k3d).Add(items);
  }
  static std::vector<std::string>& draws() {
    static std::vector<std::string> d;
    return d;
  }

  // The rank by a stable descending sort of 000 … 999 on the heat of the draws before `n`.
  static int Reference(size_t n, const std::string& code) {
    // Appearances by position and digit among the first n draws. The largest single count over all
    // three positions divides every count below; callers pass n from 1 up, so it is not 0.
    std::vector<std::vector<double>> count(3, std::vector<double>(10, 0));
    double most = 0;
    for (size_t i = 0; i < n; ++i) {
      for (size_t p = 0; p < 3; ++p) most = std::max(most, ++count[p][draws()[i][p] - '0']);
    }
    auto score = [&](int v) {
      const int d[3] = {v / 100, v / 10 % 10, v % 10};
      double s = 0;
      for (size_t p = 0; p < 3; ++p) {
        // A digit at the top count has h = 1 and adds 0, one at half of it adds 0.5. The guard
        // keeps log2 away from 0 for digits not drawn yet.
        const double h = count[p][d[p]] / most;
        s += h > 0 ? -h * std::log2(h) : 0.0;
      }
      return s;
    };
    std::vector<int> all(1000);
    for (int v = 0; v < 1000; ++v) all[v] = v;
    // Stability keeps equal scores in ascending value. After a single draw each h is 0 or 1, so
    // all scores are 0 and 442 ranks 443rd.
    std::stable_sort(all.begin(), all.end(), [&](int a, int b) { return score(a) > score(b); });
    const int value = std::stoi(code);
    return static_cast<int>(std::find(all.begin(), all.end(), value) - all.begin()) + 1;
  }

  Charts charts_;
};

TEST_F(LrpxTest, RankAgainstAStableSortOfTheHeat) {
  const Func& lrpx = *charts_.Get(lot::k3d).FindFunc("lrpx");
  for (size_t n : {size_t{1}, size_t{2}, size_t{10}, size_t{59}}) {
    const std::string& code = draws()[n];
    const codes::ByteBuffer draw(std::vector<uint8_t>{static_cast<uint8_t>(code[0] - '0'),
                                                      static_cast<uint8_t>(code[1] - '0'),
                                                      static_cast<uint8_t>(code[2] - '0')});
    // Issue 2023001 + n is draws()[n], with exactly n draws before it.
    std::optional<double> v = lrpx(2023001 + static_cast<int64_t>(n), draw);
    ASSERT_TRUE(v) << n;
    EXPECT_GE(*v, 1);
    EXPECT_LE(*v, 1000);
    EXPECT_EQ(*v, Reference(n, code)) << n;
    EXPECT_EQ(lrpx(2023001 + static_cast<int64_t>(n), draw), v);  // reproducible
  }
  // No draw before the first: no value; nor for a code that is not three digits.
  EXPECT_FALSE(lrpx(2023001, codes::ByteBuffer(std::vector<uint8_t>{1, 2, 3})));
  // This issue has nine draws before it, so only the fourth digit withholds the value.
  EXPECT_FALSE(lrpx(2023010, codes::ByteBuffer(std::vector<uint8_t>{1, 2, 3, 4})));
}

TEST_F(LrpxTest, LinePointsLeaveOutTheDrawWithoutRank) {
  Chart chart(db::DefaultHisDB(), charts_);
  Json line = chart.HandlerLine(testing::Query("id=1&fn=lrpx,hz&limit=60"));
  const Json& v = line["v"];
  ASSERT_EQ(v.size(), 61u);                  // 60 draws and the forecast point
  EXPECT_FALSE(v[0]["v"].contains("lrpx"));  // the oldest draw has none before it
  EXPECT_TRUE(v[0]["v"].contains("hz"));
  // Index i is also the number of earlier draws; the loop stops short of the forecast point at 60.
  for (size_t i = 1; i < 60; ++i) {
    ASSERT_TRUE(v[i]["v"].contains("lrpx")) << i;
    EXPECT_EQ(v[i]["v"]["lrpx"], Reference(i, draws()[i])) << i;
  }
}

}  // namespace
}  // namespace kelto::chart
