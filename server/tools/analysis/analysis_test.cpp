#include "tools/analysis/analysis.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "db/his.h"
#include "lot/id.h"
#include "tools/history/history_testing.h"

namespace kelto::tools::analysis {
namespace {

using namespace history::testing_support;

Json V(const char* title, int color) { return Json{{"t", title}, {"c", color}}; }
Json Map(Json t, Json dx, Json jo, Json zh, Json lu) {
  return Json{{"T", t}, {"DX", dx}, {"JO", jo}, {"ZH", zh}, {"012", lu}};
}

class Analysis : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new RealHistories({lot::kSsq, lot::kDlt, lot::kQlc, lot::kP5, lot::kQxc, lot::kKl8});
  }
  static void TearDownTestSuite() { delete data_; }

  static Json Call(const std::string& query, const Json& body) {
    return Handler(Params(query), body.dump(), data_->his());
  }

  static RealHistories* data_;
};
RealHistories* Analysis::data_ = nullptr;

TEST_F(Analysis, NewestSsqDraw) {
  Json rows = Call("by=0&limit=1&id=2", {{"v", "01 02 03 04 05 06+07"}, {"i", 2}});
  ASSERT_EQ(rows.size(), 1u);
  const Json& row = rows[0];
  const CsvDraw& newest = data_->draws(lot::kSsq).back();
  EXPECT_EQ(newest.numbers, "01 04 16 22 26 31+04");
  EXPECT_EQ(row["i"], 2026096);
  EXPECT_EQ(row["i"], newest.issue);
  const std::string t = row["t"];
  EXPECT_EQ(t.substr(0, 11), newest.date + "T");
  EXPECT_EQ(t.substr(0, 11), "2026-08-20T");
  EXPECT_EQ(t.substr(t.size() - 6), "+08:00");
  ASSERT_EQ(row["c"].size(), 7u);
  EXPECT_EQ(row["c"][0], Map(V("01", 0), V("小", 4), V("奇", 3), V("质", 3), V("1", 3)));
  // A back number is big above 6 only.
  EXPECT_EQ(row["c"][6], Map(V("04", 1), V("小", 4), V("偶", 4), V("合", 4), V("1", 3)));
  EXPECT_EQ(row["v"], (Json{{"0.01", true}, {"0.04", true}}));
  EXPECT_EQ(row.dump().substr(0, 19), R"({"i":2026096,"t":"2)");
  // A number hits within its zone only: red 01 and blue 04 are no hits of red 04 … 09 + blue 01.
  Json within = Call("by=0&limit=1&id=2", {{"v", "04 05 06 07 08 09+01"}, {"i", 2}});
  EXPECT_EQ(within[0]["v"], (Json{{"0.04", true}}));
}

// Every row of a window against a naive reading of the data file: issues in window order, the
// numbers' titles, and the hit keys of the drawn numbers the pick holds.
TEST_F(Analysis, WindowsOfEveryServedGameAgreeWithTheDataFiles) {
  enum Keys { kLotto, kKeno, kDigits };
  struct Case {
    lot::ID game;
    std::string pick;
    std::vector<std::vector<int>> groups;  // the pick's numbers per zone or position
    Keys keys;
    size_t back_from;  // lotto: the place where zone 1 starts
    size_t numbers;    // entries per row
  } cases[] = {
      {lot::kSsq, "01 02 03 04 05 06+07", {{1, 2, 3, 4, 5, 6}, {7}}, kLotto, 6, 7},
      // A compound pick; a number hits in its own zone only.
      {lot::kDlt, "01 02 03 04 05 06+01 02", {{1, 2, 3, 4, 5, 6}, {1, 2}}, kLotto, 5, 7},
      // The draw parse keeps the seven basic numbers only.
      {lot::kQlc, "01 02 03 04 05 06 07", {{1, 2, 3, 4, 5, 6, 7}}, kLotto, 7, 7},
      {lot::kKl8, "01 02 03 04 05 06 07 08 09 10", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, kKeno, 0, 20},
      // Positional picks hit only at their own position.
      {lot::kP5, "012,345,6789,0,9", {{0, 1, 2}, {3, 4, 5}, {6, 7, 8, 9}, {0}, {9}}, kDigits, 0, 5},
      {lot::kQxc,
       "01,23,45,67,89,0+7 14",
       {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {0}, {7, 14}},
       kDigits,
       0,
       7},
  };
  const size_t kWindow = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    Json rows =
        Call(fmt::format("limit={}&id={}", kWindow, c.game), {{"v", c.pick}, {"i", c.game}});
    std::vector<CsvDraw> window = data_->draws(c.game);
    std::reverse(window.begin(), window.end());
    window.resize(kWindow);
    ASSERT_EQ(rows.size(), kWindow);
    size_t hits = 0;
    for (size_t r = 0; r < kWindow; ++r) {
      const Json& row = rows[r];
      EXPECT_EQ(row["i"], window[r].issue);
      std::vector<int> numbers;
      for (const std::vector<int>& zone : Zones(window[r].numbers)) {
        numbers.insert(numbers.end(), zone.begin(), zone.end());
      }
      numbers.resize(c.numbers);
      ASSERT_EQ(row["c"].size(), c.numbers) << window[r].issue;
      Json titles = Json::array(), expected_titles = Json::array(), keys = Json::object();
      for (size_t p = 0; p < c.numbers; ++p) {
        const int n = numbers[p];
        titles.push_back(row["c"][p]["T"]["t"]);
        expected_titles.push_back(c.keys == kDigits ? fmt::format("{}", n)
                                                    : fmt::format("{:02d}", n));
        auto in = [n](const std::vector<int>& g) { return std::count(g.begin(), g.end(), n) > 0; };
        switch (c.keys) {
          case kLotto: {
            const size_t zone = p < c.back_from ? 0 : 1;
            if (zone < c.groups.size() && in(c.groups[zone])) {
              keys[fmt::format("{}.{:02d}", zone, n)] = true;
            }
            break;
          }
          case kKeno:
            if (in(c.groups[0])) keys[fmt::format("{:02d}", n)] = true;
            break;
          case kDigits:
            if (in(c.groups[p])) keys[fmt::format("{}.{}", p, n)] = true;
            break;
        }
        // Only the 7-of-30 game has no second zone in its rows.
        if (c.game == lot::kQlc) {
          EXPECT_EQ(row["c"][p]["T"]["c"], 0);
        }
      }
      EXPECT_EQ(titles, expected_titles) << window[r].issue;
      EXPECT_EQ(row["v"], keys) << window[r].issue;
      hits += keys.size();
    }
    EXPECT_GT(hits, 0u);
  }
}

TEST_F(Analysis, BodyGameChoosesTheRulesAndUrlGameTheDraws) {
  // 大乐透 draws read with 双色球 rules: place 5 counts as front, place 6 as the back number.
  Json rows = Call("limit=1&id=3", {{"v", "01 02 03 04 05+11 12"}, {"i", 2}});
  const CsvDraw& newest = data_->draws(lot::kDlt).back();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["i"], newest.issue);
  std::vector<std::vector<int>> zones = Zones(newest.numbers);
  const int fifth = zones[1][0], sixth = zones[1][1];
  EXPECT_EQ(rows[0]["c"][5]["T"], V(fmt::format("{:02d}", fifth).c_str(), 0));
  EXPECT_EQ(rows[0]["c"][5]["DX"], fifth > 16 ? V("大", 3) : V("小", 4));
  EXPECT_EQ(rows[0]["c"][6]["T"]["c"], 1);
  EXPECT_EQ(rows[0]["c"][6]["DX"], sixth > 6 ? V("大", 3) : V("小", 4));
  // The same draws with their own rules.
  Json own = Call("limit=1&id=3", {{"v", "01 02 03 04 05+11 12"}, {"i", 3}});
  EXPECT_EQ(own[0]["c"][5]["T"]["c"], 1);
}

TEST_F(Analysis, FailuresInTheirOrder) {
  struct Case {
    std::string query;
    Json body;
    std::string error;
  } cases[] = {
      // The empty range is answered before the bad pick is looked at.
      {"by=1&issue_min=1&issue_max=2&id=2",
       {{"v", "bad"}, {"i", 2}},
       "查询内容为空，请调整查询条件"},
      {"limit=1&id=2", {{"v", "01 02 03+07"}, {"i", 2}}, "无效双色球号码: 01 02 03+07"},
      {"limit=1&id=22", {{"v", "01 02 81"}, {"i", 22}}, "无效快乐8号码: 01 02 81"},
      {"limit=1&id=99", {{"v", "01"}, {"i", 2}}, "暂不支持的彩种"},
      {"limit=1&id=2",
       {{"v", 1}, {"i", 2}},
       "json: cannot unmarshal number 1 into field QueryCode.v of type string"},
      {"by=2&date_min=x&id=2", {{"v", "01"}}, ""},
  };
  for (const Case& c : cases) {
    const std::string got = ErrorOf([&] { Call(c.query, c.body); });
    if (c.error.empty()) {
      EXPECT_NE(got, "") << c.query;
    } else {
      EXPECT_EQ(got, c.error) << c.query;
    }
  }
}

// Made-up histories: the worked example of a draw, a draw time stored at another offset, a game
// without codec and a damaged draw.
TEST(AnalysisDraws, MadeUpHistories) {
  codec::RegisterCodecs();
  kelto::testing::TempDir dir;
  auto item = [](int64_t issue, std::string code, lot::Time date) {
    lot::Qkj qkj;
    qkj.issue = issue;
    qkj.code = std::move(code);
    qkj.date = date;
    return lot::DbItem(qkj);
  };
  // 2026-08-20 13:15 UTC is 21:15 China time.
  lot::Time utc = lot::ChinaClock(2026, 8, 20, 21, 15);
  utc.offset = 0;
  db::His::Open(dir.path(), lot::DB(lot::kSsq))
      ->Add({item(2026000, "03 07 12 19 25 34+07", lot::ChinaClock(2026, 8, 18, 21, 15)),
             item(2026001, "03 07 12 19 25 33+07", utc)});
  db::His::Open(dir.path(), lot::DB(lot::kZc))
      ->Add({item(2026001, "31013310131031", lot::ChinaClock(2026, 1, 1))});
  db::HisDB his(db::HisDB::Options{dir.path(), {}});
  const std::string pick = R"({"v":"01 02 03 04 05 06+07","i":2})";

  Json rows = Handler(Params("limit=1&id=2"), pick, his);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["t"], "2026-08-20T21:15:00+08:00");
  ASSERT_EQ(rows[0]["c"].size(), 7u);
  EXPECT_EQ(rows[0]["c"][0], Map(V("03", 0), V("小", 4), V("奇", 3), V("质", 3), V("0", 2)));
  EXPECT_EQ(rows[0]["c"][6]["T"], V("07", 1));
  EXPECT_EQ(rows[0]["c"][6]["DX"], V("大", 3));
  // 07 was picked in the back zone: the drawn back 07 hits, the drawn front 07 does not.
  EXPECT_EQ(rows[0]["v"], (Json{{"0.03", true}, {"1.07", true}}));

  // No hit is {} and never null.
  Json none = Handler(Params("limit=1&id=2"), R"({"v":"08 09 10 11 13 14+01","i":2})", his);
  EXPECT_EQ(none[0]["v"].dump(), "{}");

  EXPECT_EQ(ErrorOf([&] { Handler(Params("id=6"), pick, his); }), "暂时不支持的号码格式");
  EXPECT_EQ(ErrorOf([&] { Handler(Params("id=2"), pick, his); }),
            "历史期 2026000 奖号有误: 无效双色球号码: 03 07 12 19 25 34+07");
}

}  // namespace
}  // namespace kelto::tools::analysis
