// The chart routes of the 20-of-80 game through HTTP on the real server, over its real history.
#include <gtest/gtest.h>


#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

// The history is built once and kept in draws_ as well as in the server's database, so the tests
// can work out expected cells from the same draws that the server reads.
class ChartKl8Routes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServerProcess::Options opts;
    opts.prepare = [](const std::string& root) {
      draws_ = kelto::testing::BuildHis(root + "/f/db", lot::kKl8);
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() { delete server_; }
  static Json Get(const std::string& target) {
    auto res = server_->Client()->Get(target);
    EXPECT_TRUE(res) << target;
    // A function that returns a value cannot use ASSERT, so a missing reply becomes a null Json
    // and fails the size checks of the caller.
    if (!res) return Json();
    EXPECT_EQ(res->status, 200) << target;
    return Json::parse(res->body);
  }
  static ServerProcess* server_;
  static std::vector<kelto::testing::CsvDraw> draws_;
};
ServerProcess* ChartKl8Routes::server_ = nullptr;
std::vector<kelto::testing::CsvDraw> ChartKl8Routes::draws_;

TEST_F(ChartKl8Routes, ListsAndMenu) {
  struct Kind {
    const char* ft;
    size_t count;
    const char* first;
    const char* last;
  };
  for (const Kind& k : {Kind{"0", 41, "dh", "hm.fq.8.c"}, Kind{"3", 126, "hmfb", "ws.c"},
                        Kind{"4", 2, "qq", "2m"}}) {
    Json list = Get(std::string("/v1/chart/list?id=22&ft=") + k.ft);
    ASSERT_EQ(list.size(), k.count) << k.ft;
    EXPECT_EQ(list.front()["k"], k.first);
    EXPECT_EQ(list.back()["k"], k.last);
  }
  EXPECT_TRUE(Get("/v1/chart/list?id=22&ft=5").is_null());
  Json set = Get("/v1/chart/set?id=22");
  ASSERT_EQ(set.size(), 56u);
  EXPECT_EQ(set[0]["n"], "大小号");
  EXPECT_EQ(set[0]["t"], 0);
  EXPECT_EQ(set[36]["l"].size(), 11u);
  EXPECT_EQ(set[55]["n"], "升平降");
  EXPECT_EQ(set[55]["l"].size(), 20u);
}

TEST_F(ChartKl8Routes, OmissionAndTailCountsOfTheRealHistory) {
  // The subtraction below is unsigned and would wrap with fewer than 30 draws.
  ASSERT_GE(draws_.size(), 30u);
  // 81 slots let a number from 1 to 80 be its own index; slot 0 stays unused.
  std::vector<int> count(81, 0);
  for (size_t i = draws_.size() - 30; i < draws_.size(); ++i) {
    for (int n : kelto::testing::NumbersOf(draws_[i])) ++count[static_cast<size_t>(n)];
  }
  Json t = Get("/v1/chart/omit?id=22&fn=qq");
  ASSERT_EQ(t["c"][1][3].size(), 80u);
  // Cells count from 0 and numbers from 1, so number n is in cell n - 1.
  for (size_t n = 1; n <= 80; ++n) EXPECT_EQ(t["c"][1][3][n - 1]["t"], std::to_string(count[n]));
  EXPECT_EQ(t["c"][1][3][50]["t"], "15");  // 51 on the current file

  Json table = Get("/v1/chart/table?id=22&fn=ws.c&limit=30");
  ASSERT_GE(table["c"][1].size(), 30u);
  // Rows run from the oldest of the 30 draws to the latest, so row 29 is the last draw.
  for (size_t r = 0; r < 30; ++r) {
    std::vector<int> tails(10, 0);
    // The tail is the last digit: 10, 20 and 80 all count for tail 0.
    for (int n : kelto::testing::NumbersOf(draws_[draws_.size() - 30 + r])) ++tails[static_cast<size_t>(n % 10)];
    for (size_t d = 0; d < 10; ++d) EXPECT_EQ(table["c"][1][r][d]["t"], std::to_string(tails[d]));
  }
}

}  // namespace
}  // namespace kelto::e2e
