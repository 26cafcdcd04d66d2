#include "tools/follow/follow.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "db/his.h"
#include "lot/id.h"
#include "tools/history/history_testing.h"

namespace kelto::tools::follow {
namespace {

using namespace history::testing_support;

class Follow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { data_ = new RealHistories({lot::kKl8}); }
  static void TearDownTestSuite() { delete data_; }

  static Json Call(const std::string& query, const Json& body) {
    return Handler(Params(query), body.dump(), data_->his());
  }

  // The latest n keno draws of the data file, newest first.
  static std::vector<CsvDraw> Latest(size_t n) {
    std::vector<CsvDraw> all = data_->draws(lot::kKl8);
    std::reverse(all.begin(), all.end());
    all.resize(std::min(n, all.size()));
    return all;
  }

  // The reply a naive reading of the data file expects: the window in scan order, a draw
  // qualifying when it holds as many chosen numbers as were sent.
  static Json Expected(std::vector<CsvDraw> window, const std::vector<int>& chosen, bool d) {
    if (d) std::reverse(window.begin(), window.end());
    std::vector<Json> rows(81, Json());
    auto code = [](const CsvDraw& c) { return Json{{"i", c.issue}, {"c", c.numbers}, {"v", ""}}; };
    for (size_t p = 0; p + 1 < window.size(); ++p) {
      std::vector<int> a = Zones(window[p].numbers)[0];
      size_t held = 0;
      for (int n : a) held += std::count(chosen.begin(), chosen.end(), n) > 0;
      if (held != chosen.size()) continue;
      const std::vector<int> b = Zones(window[p + 1].numbers)[0];
      for (int n : b) {
        if (rows[n].is_null()) rows[n] = Json::array();
        rows[n].push_back(Json{{"a", code(window[p])}, {"b", code(window[p + 1])}});
      }
    }
    Json out = Json::array();
    for (int k = 1; k <= 80; ++k)
      out.push_back(Json{{"c", fmt::format("{:02d}", k)}, {"v", rows[k]}});
    return out;
  }

  struct Counts {
    size_t qualifying = 0;  // distinct "a" draws
    size_t entries = 0;
  };
  static Counts Count(const Json& rows) {
    std::set<int64_t> a;
    Counts c;
    for (const Json& r : rows) {
      if (r["v"].is_null()) continue;
      c.entries += r["v"].size();
      for (const Json& v : r["v"]) a.insert(v["a"]["i"].get<int64_t>());
    }
    c.qualifying = a.size();
    return c;
  }
  static size_t RowSize(const Json& rows, int number) {
    const Json& v = rows.at(number - 1)["v"];
    return v.is_null() ? 0 : v.size();
  }

  static RealHistories* data_;
};
RealHistories* Follow::data_ = nullptr;

TEST_F(Follow, OneChosenNumberOverThreeHundredDraws) {
  // "d" true scans oldest first: each "b" is the draw after its "a".
  Json after = Call("by=0&limit=300", {{"v", {1}}, {"i", 22}, {"d", true}});
  EXPECT_EQ(after, Expected(Latest(300), {1}, true));
  ASSERT_EQ(after.size(), 80u);
  Counts c = Count(after);
  EXPECT_EQ(c.qualifying, 69u);
  EXPECT_EQ(c.entries, 69u * 20);
  EXPECT_EQ(RowSize(after, 57), 27u);
  EXPECT_EQ(RowSize(after, 12), 26u);
  EXPECT_EQ(RowSize(after, 1), 14u);
  for (const Json& r : after) {
    if (r["v"].is_null()) continue;
    for (const Json& v : r["v"]) {
      std::vector<int> a = Zones(v["a"]["c"].get<std::string>())[0];
      EXPECT_NE(std::find(a.begin(), a.end(), 1), a.end()) << v.dump();
      EXPECT_GT(v["b"]["i"].get<int64_t>(), v["a"]["i"].get<int64_t>());
    }
  }

  // "d" false scans newest first: the newest draw holds 01 and pairs with the one before it.
  Json before = Call("by=0&limit=300", {{"v", {1}}, {"i", 22}, {"d", false}});
  EXPECT_EQ(before, Expected(Latest(300), {1}, false));
  EXPECT_EQ(Count(before).qualifying, 70u);
  EXPECT_EQ(RowSize(before, 62), 29u);
  const std::vector<CsvDraw> newest = Latest(2);
  bool paired = false;
  for (const Json& r : before) {
    if (r["v"].is_null()) continue;
    for (const Json& v : r["v"]) {
      if (v["a"]["i"] != newest[0].issue) continue;
      EXPECT_EQ(v["b"]["i"], newest[1].issue);
      paired = true;
    }
  }
  EXPECT_TRUE(paired);
}

TEST_F(Follow, ChosenListsAndWindowsAtTheEdges) {
  struct Case {
    std::string query;
    size_t window;
    Json chosen;
    size_t qualifying;
    size_t entries;
  } cases[] = {
      // Every consecutive pair qualifies when nothing is chosen.
      {"", 30, Json::array(), 29, 580},
      // A repeated number can never be held twice.
      {"", 30, {5, 5}, 0, 0},
      // No draw holds 0.
      {"", 30, {0}, 0, 0},
      {"", 30, {0, 1}, 0, 0},
      // One draw pairs with nothing.
      {"limit=1", 1, Json::array(), 0, 0},
  };
  for (const Case& c : cases) {
    for (bool d : {true, false}) {
      Json rows = Call(c.query, {{"v", c.chosen}, {"i", 22}, {"d", d}});
      EXPECT_EQ(rows, Expected(Latest(c.window), c.chosen.get<std::vector<int>>(), d))
          << c.query << c.chosen;
      ASSERT_EQ(rows.size(), 80u);
      Counts got = Count(rows);
      EXPECT_EQ(got.qualifying, c.qualifying) << c.query << c.chosen;
      EXPECT_EQ(got.entries, c.entries) << c.query << c.chosen;
    }
  }
  // Two numbers over the whole history: the draws holding both.
  EXPECT_EQ(Call("limit=5000", {{"v", {3, 17}}, {"d", true}}),
            Expected(Latest(5000), {3, 17}, true));
}

TEST_F(Follow, RefusedRequests) {
  EXPECT_EQ(ErrorOf([] { Call("", {{"v", {1, 81}}, {"i", 22}}); }), "无效快乐8开奖号码: 81");
  EXPECT_EQ(ErrorOf([] {
              Call("", {{"v", {300}}, {"i", 22}});
            }),
            "json: cannot unmarshal number 300 into field Query.v of type uint8");
  EXPECT_EQ(ErrorOf([] {
              Call("", {{"v", {1}}, {"d", 1}});
            }),
            "json: cannot unmarshal number 1 into field Query.d of type bool");
  EXPECT_EQ(ErrorOf([] { Call("by=6", {{"v", {1}}}); }), "查询尾号至少选一个");
}

// A made-up keno history: an empty window is no error, a damaged draw fails the request.
TEST(FollowDraws, EmptyWindowAndDamagedDraw) {
  codec::RegisterCodecs();
  kelto::testing::TempDir dir;
  auto item = [](int64_t issue, std::string code) {
    lot::Qkj qkj;
    qkj.issue = issue;
    qkj.code = std::move(code);
    qkj.date = lot::ChinaClock(2026, 1, 1);
    return lot::DbItem(qkj);
  };
  const std::string good = "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20";
  db::His::Open(dir.path(), lot::DB(lot::kKl8))
      ->Add({item(2026001, good), item(2026002, "01 02 03 81"), item(2026003, good)});
  db::HisDB his(db::HisDB::Options{dir.path(), {}});
  const std::string body = R"({"v":[1],"i":22,"d":true})";

  Json empty = Handler(Params("by=1&issue_min=1&issue_max=2"), body, his);
  ASSERT_EQ(empty.size(), 80u);
  for (const Json& r : empty) EXPECT_TRUE(r["v"].is_null());

  EXPECT_EQ(ErrorOf([&] { Handler(Params(""), body, his); }),
            "历史期 2026002 奖号有误: 无效快乐8号码: 01 02 03 81");
  // A window without the damaged draw answers.
  Json one = Handler(Params("limit=1"), body, his);
  EXPECT_EQ(one[0], (Json{{"c", "01"}, {"v", nullptr}}));
}

}  // namespace
}  // namespace kelto::tools::follow
