#include "tools/hmsk/hmsk.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "db/his.h"
#include "lot/id.h"
#include "tools/history/history_testing.h"

namespace kelto::tools::hmsk {
namespace {

using namespace history::testing_support;

class Hmsk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { data_ = new RealHistories({lot::kKl8}); }
  static void TearDownTestSuite() { delete data_; }

  static Json Call(const std::string& query, const Json& body) {
    return Handler(Params(query), body.dump(), data_->his());
  }

  // The reply a naive reading of the data file expects over the latest n draws, newest first:
  // the draws holding every chosen number, filed under each number not chosen that they hold.
  static Json Expected(size_t n, const std::vector<int>& chosen) {
    std::vector<CsvDraw> window = data_->draws(lot::kKl8);
    std::reverse(window.begin(), window.end());
    window.resize(std::min(n, window.size()));
    std::vector<Json> rows(81, Json());
    for (const CsvDraw& d : window) {
      std::vector<int> numbers = Zones(d.numbers)[0];
      size_t held = 0;
      for (int n : numbers) held += std::count(chosen.begin(), chosen.end(), n) > 0;
      if (held != chosen.size()) continue;
      for (int k : numbers) {
        if (rows[k].is_null()) rows[k] = Json::array();
        rows[k].push_back(Json{{"i", d.issue}, {"c", d.numbers}, {"v", ""}});
      }
    }
    Json out = Json::array();
    for (int k = 1; k <= 80; ++k) {
      if (std::count(chosen.begin(), chosen.end(), k) > 0) continue;
      out.push_back(Json{{"c", fmt::format("{:02d}", k)}, {"v", rows[k]}});
    }
    return out;
  }

  static size_t Entries(const Json& rows) {
    size_t n = 0;
    for (const Json& r : rows) n += r["v"].is_null() ? 0 : r["v"].size();
    return n;
  }
  static size_t RowSize(const Json& rows, const std::string& number) {
    auto it =
        std::find_if(rows.begin(), rows.end(), [&](const Json& r) { return r["c"] == number; });
    EXPECT_NE(it, rows.end()) << number;
    return it == rows.end() || (*it)["v"].is_null() ? 0 : (*it)["v"].size();
  }

  static RealHistories* data_;
};
RealHistories* Hmsk::data_ = nullptr;

TEST_F(Hmsk, PairCountsOfOneNumberOverOneHundredDraws) {
  Json rows = Call("by=0&limit=100", {{"v", {7}}, {"i", 22}, {"d", false}});
  EXPECT_EQ(rows, Expected(100, {7}));
  EXPECT_EQ(rows.size(), 79u);
  EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const Json& r) { return r["c"] == "07"; }));
  // 28 of the 100 draws hold 07, each filed under its 19 other numbers.
  EXPECT_EQ(Entries(rows), 28u * 19);
  EXPECT_EQ(RowSize(rows, "78"), 13u);
  EXPECT_EQ(RowSize(rows, "18"), 12u);
  EXPECT_EQ(RowSize(rows, "01"), 6u);
  // Newest first within a row.
  const Json& first = rows[0]["v"];
  EXPECT_GT(first[0]["i"].get<int64_t>(), first[1]["i"].get<int64_t>());
  // "d" changes nothing.
  EXPECT_EQ(Call("by=0&limit=100", {{"v", {7}}, {"i", 22}, {"d", true}}).dump(), rows.dump());
}

TEST_F(Hmsk, ChosenListsAtTheEdges) {
  struct Case {
    Json chosen;
    size_t rows;
    size_t entries;
  } cases[] = {
      // Nothing chosen: every draw under every number it holds, the plain frequencies.
      {Json::array(), 80, 30 * 20},
      // A repeated number is held once but counted twice.
      {{5, 5}, 79, 0},
      {{3, 17}, 78, Entries(Expected(30, {3, 17}))},
  };
  for (const Case& c : cases) {
    Json rows = Call("", {{"v", c.chosen}, {"i", 22}});
    EXPECT_EQ(rows, Expected(30, c.chosen.get<std::vector<int>>())) << c.chosen;
    EXPECT_EQ(rows.size(), c.rows) << c.chosen;
    EXPECT_EQ(Entries(rows), c.entries) << c.chosen;
  }
  // Over one hundred draws the frequencies add up to 20 a draw.
  EXPECT_EQ(Entries(Call("limit=100", {{"v", Json::array()}})), 2000u);
}

TEST_F(Hmsk, RefusedRequests) {
  struct Case {
    std::string query;
    Json body;
    const char* error;
  } cases[] = {
      {"", {{"v", {0}}}, "无效快乐8开奖号码: 0"},
      {"", {{"v", {7, 81}}}, "无效快乐8开奖号码: 81"},
      {"", {{"v", {300}}}, "json: cannot unmarshal number 300 into field Query.v of type uint8"},
      {"by=1&issue_min=1&issue_max=2", {{"v", {7}}}, "查询内容为空，请调整查询条件"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { Call(c.query, c.body); }), c.error) << c.body;
  }
}

TEST(HmskDraws, DamagedDrawFailsTheRequest) {
  codec::RegisterCodecs();
  kelto::testing::TempDir dir;
  lot::Qkj qkj;
  qkj.issue = 2026001;
  qkj.code = "01 02 99";
  qkj.date = lot::ChinaClock(2026, 1, 1);
  db::His::Open(dir.path(), lot::DB(lot::kKl8))->Add({lot::DbItem(qkj)});
  db::HisDB his(db::HisDB::Options{dir.path(), {}});
  EXPECT_EQ(ErrorOf([&] { Handler(Params(""), R"({"v":[1]})", his); }),
            "历史期 2026001 奖号有误: 无效快乐8号码: 01 02 99");
}

}  // namespace
}  // namespace kelto::tools::hmsk
