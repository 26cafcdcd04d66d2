// History queries over the real 双色球 draws: every selection must return exactly the draws a
// direct count of the source file gives.

#include <gtest/gtest.h>

#include "db/query_routes.h"
#include "testing/fixture.h"

namespace kelto::db {
namespace {

class SsqHistory : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testing::TempDir();
    draws_ = new std::vector<testing::CsvDraw>(testing::BuildHis(dir_->path(), lot::kSsq));
    dbs_ = new HisDB({dir_->path(), {}});
  }
  static void TearDownTestSuite() {
    delete dbs_;
    delete draws_;
    delete dir_;
  }

  // Issues the route answers, and issues of the source file that pass `keep`, both ascending.
  static std::vector<std::int64_t> Route(Params params) {
    params.emplace("id", "2");
    params.emplace("desc", "false");
    std::vector<std::int64_t> out;
    for (const Json& e : QueryV2(*dbs_, params)) out.push_back(e["i"].get<std::int64_t>());
    return out;
  }
  static std::vector<std::int64_t> Source(
      const std::function<bool(const testing::CsvDraw&)>& keep) {
    std::vector<std::int64_t> out;
    for (const testing::CsvDraw& d : *draws_) {
      if (keep(d)) out.push_back(d.issue);
    }
    return out;
  }

  static testing::TempDir* dir_;
  static std::vector<testing::CsvDraw>* draws_;
  static HisDB* dbs_;
};

testing::TempDir* SsqHistory::dir_ = nullptr;
std::vector<testing::CsvDraw>* SsqHistory::draws_ = nullptr;
HisDB* SsqHistory::dbs_ = nullptr;

TEST_F(SsqHistory, Year) {
  for (const char* year : {"2003", "2013", "2025"}) {
    std::vector<std::int64_t> want =
        Source([&](const testing::CsvDraw& d) { return d.date.starts_with(year); });
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(Route({{"by", "4"}, {"year", year}}), want) << year;
  }
}

TEST_F(SsqHistory, IssueRange) {
  std::vector<std::int64_t> want =
      Source([](const testing::CsvDraw& d) { return d.issue >= 2019050 && d.issue <= 2021020; });
  ASSERT_GT(want.size(), 200u);  // spans the turn of two years
  EXPECT_EQ(Route({{"by", "1"}, {"issue_min", "2019050"}, {"issue_max", "2021020"}}), want);
}

TEST_F(SsqHistory, DateRange) {
  std::vector<std::int64_t> want = Source(
      [](const testing::CsvDraw& d) { return d.date >= "2016-02-29" && d.date <= "2016-12-31"; });
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(Route({{"by", "2"}, {"date_min", "2016-02-29"}, {"date_max", "2016-12-31"}}), want);
}

TEST_F(SsqHistory, WeekdayAndLastDigit) {
  // Draw days are Tuesday, Thursday and Sunday: Sundays alone are about a third of them.
  std::vector<std::int64_t> sundays = Route({{"by", "3"}, {"week", "7"}, {"limit", "100000"}});
  std::vector<std::int64_t> all = Route({{"limit", "100000"}});
  EXPECT_EQ(all.size(), draws_->size());
  EXPECT_GT(sundays.size(), all.size() / 4);
  EXPECT_LT(sundays.size(), all.size() / 2);
  EXPECT_TRUE(Route({{"by", "3"}, {"week", "1,3,5,6"}}).empty());

  std::vector<std::int64_t> want =
      Source([](const testing::CsvDraw& d) { return d.issue % 10 == 7; });
  EXPECT_EQ(Route({{"by", "6"}, {"issue_wei", "7"}, {"limit", "100000"}}), want);
}

}  // namespace
}  // namespace kelto::db
