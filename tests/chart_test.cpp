// The chart routes through HTTP on the real server: a game without chart definitions and the
// 3-digit games.
#include <gtest/gtest.h>

#include "db/his.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

// All tests share one server and only one of its two games has chart definitions, so the same
// routes can be checked with and without them.
class ChartRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServerProcess::Options opts;
    opts.prepare = [](const std::string& root) {
      // Game 12 ("11x5") has three draws and no chart definitions; game 1 has the real history
      // and the 3-digit definition.
      auto his = db::His::Open(root + "/f/db", lot::DB(lot::k11x5));
      std::vector<lot::Item> items;
      // Issues 2023001 to 2023003, drawn on 1, 2 and 3 January 2023 at 21:15.
      for (int i = 0; i < 3; ++i) {
        lot::Qkj q;
        q.issue = 2023001 + i;
        q.date = lot::ChinaClock(2023, 1, 1 + i, 21, 15);
        q.code = "01 02 03 04 05";
        items.push_back(lot::DbItem(q));
      }
      his->Add(items);
      kelto::testing::BuildHis(root + "/f/db", lot::k3d);
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() { delete server_; }
  static httplib::Result Get(const std::string& target) { return server_->Client()->Get(target); }
  static ServerProcess* server_;
};
ServerProcess* ChartRoutes::server_ = nullptr;

TEST_F(ChartRoutes, DefaultMenuAndEmptyLists) {
  auto set = Get("/v1/chart/set?id=12");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->status, 200);
  Json groups = Json::parse(set->body);
  // A game without definitions still gets a default menu, although both of its chart lists below
  // are null.
  ASSERT_EQ(groups.size(), 10u);
  EXPECT_EQ(DumpJson(groups[0]),
            R"({"n":"第一位","l":[{"k":"dw1","h":{"n":"第一位","m":"","t":"定位"},"w":0}],"t":0})");
  EXPECT_EQ(groups[8]["n"], "第五位");
  EXPECT_EQ(groups[8]["t"], 1);
  for (const char* q : {"/v1/chart/list?id=12", "/v1/chart/list?id=12&ft=3"}) {
    auto list = Get(q);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, "null") << q;
  }
}

TEST_F(ChartRoutes, UnregisteredKeysAreNotFound) {
  auto bar = Get("/v1/chart/bar?id=12&fn=dw1");
  ASSERT_TRUE(bar);
  // The bar and line routes report an unknown key as an error object under status 200, unlike the
  // table and scatter routes further down.
  EXPECT_EQ(bar->status, 200);
  EXPECT_EQ(bar->body, R"({"error":{"code":0,"message":"找不到查询的内容"}})");
  auto line = Get("/v1/chart/line?id=1&fn=none");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->body, R"({"error":{"code":0,"message":"找不到查询的内容"}})");
  // In these routes an unknown key is a plain 400. The second target mixes it with another key,
  // and the whole request is refused rather than answered in part.
  for (const char* q : {"/v1/chart/table?id=1&fn=none", "/v1/chart/scatter?id=1&fn=none,dw2",
                        "/v1/chart/scatter?id=12&fn=dw1"}) {
    auto res = Get(q);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << q;
    EXPECT_EQ(res->body, "") << q;
  }
}

TEST_F(ChartRoutes, ThreeDigitKeyListsAndMenu) {
  // Both ids are 3-digit games and must give the same lists and the same menu.
  for (const char* id : {"1", "4"}) {
    struct Kind {
      const char* ft;
      size_t count;
      const char* first;
      const char* last;
    };
    // The ft value selects a different list, and without it a list of 31 keys is returned.
    // Checking the size with the first and last key catches a lost entry and a changed order at
    // either end without spelling out the whole list.
    for (const Kind& k : {Kind{"", 31, "ac", "lrpx"}, Kind{"&ft=3", 111, "dw1", "kd.t"},
                          Kind{"&ft=4", 86, "dw1", "dw3.9m"}, Kind{"&ft=5", 5, "dw1", "3d.zx2m"}}) {
      auto res = Get(std::string("/v1/chart/list?id=") + id + k.ft);
      ASSERT_TRUE(res);
      Json list = Json::parse(res->body);
      ASSERT_EQ(list.size(), k.count) << id << k.ft;
      EXPECT_EQ(list.front()["k"], k.first);
      EXPECT_EQ(list.back()["k"], k.last);
      for (const Json& item : list) {
        // The check applies only where a list has this key; a list without it passes untouched.
        if (item["k"] == "zx") {
          EXPECT_EQ(DumpJson(item["h"]), R"({"n":"直选","m":"","t":"定位"})");
        }
      }
    }
    auto set = Get(std::string("/v1/chart/set?id=") + id);
    ASSERT_TRUE(set);
    Json groups = Json::parse(set->body);
    ASSERT_EQ(groups.size(), 110u);
    EXPECT_EQ(groups[107]["n"], "第一位");
    EXPECT_EQ(groups[107]["t"], 6);
    EXPECT_EQ(DumpJson(groups[107]["l"][8]),
              R"({"k":"dw1.9m","h":{"n":"九码","m":"","t":"定位"},"w":0})");
    EXPECT_EQ(groups[3]["l"][0]["h"]["n"], "最小号码");
  }
  auto table = Get("/v1/chart/table?id=1&fn=dw1.spj,lmfb,otlx&limit=30");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->status, 200);
  EXPECT_EQ(Json::parse(table->body)["c"][1].size(), 35u);  // 30 draws and five footer rows
}

TEST_F(ChartRoutes, OmissionRoutesOfTheRealHistory) {
  auto omit = Get("/v1/chart/omit?id=1&fn=dw1");
  ASSERT_TRUE(omit);
  ASSERT_EQ(omit->status, 200);
  Json t = Json::parse(omit->body);
  ASSERT_EQ(t["c"].size(), 2u);
  // The query names no limit, so the 30 is the number of draws the route takes by default.
  EXPECT_EQ(t["s"]["c"], 30);
  // Digit 4 of the hundreds over the latest 30 draws of the current file: count, current and
  // longest omission.
  EXPECT_EQ(t["c"][1][3][4]["t"], "4");
  // Current and longest omission are both 14, so the run still open is also the longest of the
  // window. These figures are tied to the history file and change when draws are added to it.
  EXPECT_EQ(t["c"][1][8][4]["t"], "14");
  EXPECT_EQ(t["c"][1][6][4]["t"], "14");
  auto bad = Get("/v1/chart/omit?id=1&fn=none");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_EQ(bad->body, "");

  auto lines = Get("/v1/chart/omit/line?id=1&fn=dw1");
  ASSERT_TRUE(lines);
  Json l = Json::parse(lines->body);
  // One point for each of the 30 draws.
  EXPECT_EQ(l["v"].size(), 30u);
  EXPECT_EQ(DumpJson(l["v"][0]["v"]), "{}");
  EXPECT_EQ(DumpJson(l["i"]), R"(["0","1","2","3","4","5","6","7","8","9"])");

  auto first = Get("/v1/chart/line/omit?id=1&fn=dw1&offset=3");
  auto second = Get("/v1/chart/line/omit?id=1&fn=dw1&offset=3");
  ASSERT_TRUE(first && second);
  // The same query twice must give the same bytes, whether the second reply is computed or comes
  // from the omission store.
  EXPECT_EQ(first->body, second->body);
  EXPECT_TRUE(Json::parse(first->body)["result"]["v"].size() > 0);
  // The chart has the ten entries 0 to 9 and offsets count from 0, so 10 is the first one outside.
  // The error then comes in a JSON-RPC envelope, unlike the bare error object of the bar and line
  // routes.
  auto outside = Get("/v1/chart/line/omit?id=1&fn=dw1&offset=10");
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->body,
            R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"找不到查询的内容"},"id":null})");
  // After the store is cleared the reply is computed again, alike.
  ASSERT_TRUE(Get("/v1/cache/omit/clear"));
  auto again = Get("/v1/chart/line/omit?id=1&fn=dw1&offset=3");
  ASSERT_TRUE(again);
  // Clearing the store may cost time but must not change the result, so the reply is compared byte
  // for byte with the one from before the clear.
  EXPECT_EQ(again->body, first->body);
}

// "jhhz" sums the odd digits and "ohhz" the even ones, as in the lotto games: latest draw 296.
TEST_F(ChartRoutes, OddAndEvenSumsOfTheLatestDraw) {
  auto line = Get("/v1/chart/line?id=1&fn=jhhz,ohhz&limit=1");
  ASSERT_TRUE(line);
  ASSERT_EQ(line->status, 200);
  const Json v = Json::parse(line->body)["result"]["v"];
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0]["c"], "296");
  // Of the digits 2, 9 and 6 only 9 is odd, which leaves 2 + 6 = 8 for the even sum.
  EXPECT_EQ(v[0]["v"]["jhhz"], 9);
  EXPECT_EQ(v[0]["v"]["ohhz"], 8);
}

TEST_F(ChartRoutes, HitCountsOfACodeFile) {
  auto cli = server_->Client();
  auto res =
      cli->Post("/v1/tools/code/stats/hit/mul", R"({"i":1,"f":{"c":["123"]}})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  Json counts = Json::parse(res->body);
  EXPECT_TRUE(counts.contains("1"));
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
  // The 11x5 game has no support for this count, and the refusal is plain text under status 400,
  // not a JSON error.
  auto none = cli->Post("/v1/tools/code/stats/hit/mul", R"({"i":12,"f":{"c":["01 02 03 04 05"]}})",
                        "application/json");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 400);
  EXPECT_EQ(none->body, "暂时不支持的号码格式");
}

// The first omission query of the year ran over the current year's draws alone; the earlier
// draws that come later (a sync filling the history) are folded in, and their issues answer.
class OmitSnapshotRoutes : public ::testing::Test {
 protected:
  // Builds the full history, then deletes the issues before 2026001 from the database. The server
  // thus starts with the 2026 draws alone, while draws_ keeps the whole history for the test to
  // put back and to compare with.
  static void SetUpTestSuite() {
    ServerProcess::Options opts;
    opts.prepare = [](const std::string& root) {
      folder_ = root + "/f/db";
      draws_ = kelto::testing::BuildHis(folder_, lot::kP3);
      auto his = db::His::Open(folder_, lot::DB(lot::kP3));
      for (const auto& d : draws_) {
        if (d.issue < 2026001) his->Delete(d.issue);
      }
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() { delete server_; }
  static Json Omit(const std::string& body) {
    auto res = server_->Client()->Post("/v1/omit?id=4", body, "application/json");
    EXPECT_TRUE(res);
    return res ? Json::parse(res->body) : Json();
  }
  static ServerProcess* server_;
  // Kept beyond the set-up because the test opens the same database again to add the deleted
  // draws.
  static std::string folder_;
  static std::vector<kelto::testing::CsvDraw> draws_;
};
ServerProcess* OmitSnapshotRoutes::server_ = nullptr;
std::string OmitSnapshotRoutes::folder_;
std::vector<kelto::testing::CsvDraw> OmitSnapshotRoutes::draws_;

TEST_F(OmitSnapshotRoutes, EarlierDrawsAddedLaterAreFoldedIn) {
  // This query has to run before the earlier draws are added: it makes the server work out its
  // omissions from the short history, the state that must later be brought up to date.
  const Json year = Omit(R"({"f":["hz"]})");
  ASSERT_TRUE(year.contains("result")) << year.dump();
  // Issue 2025100 is among the deleted draws, so asking for it is an error for now; the same
  // request must succeed at the end.
  EXPECT_TRUE(Omit(R"({"f":["hz"],"i":2025100})").contains("error"));

  std::vector<lot::Item> earlier;
  for (const auto& d : draws_) {
    if (d.issue < 2026001) earlier.push_back(kelto::testing::ToItem(lot::kP3, d));
  }
  ASSERT_FALSE(earlier.empty());
  // The draws are written to the database directly while the server is running, with no request
  // that tells it of the change.
  db::His::Open(folder_, lot::DB(lot::kP3))->Add(earlier);

  // The omission of each sum: the draws after its last one, over the whole history.
  std::vector<int64_t> want(28, 0);
  // Three digits sum to 0 at least and 27 at most, hence 28 slots.
  std::vector<bool> seen(28, false);
  // Goes from the latest draw back and adds one to each sum not yet met. If the latest sums are
  // 17, 5 and 17, then 17 gets 0, 5 gets 1 and the others stand at 3 so far. A sum that never came
  // up ends with the number of all draws.
  for (auto it = draws_.rbegin(); it != draws_.rend(); ++it) {
    int sum = 0;
    for (int n : kelto::testing::NumbersOf(*it)) sum += n;
    for (size_t s = 0; s < want.size(); ++s) {
      if (seen[s]) continue;
      if (static_cast<size_t>(sum) == s) seen[s] = true; else ++want[s];
    }
  }
  const Json all = Omit(R"({"f":["hz"]})");
  ASSERT_TRUE(all.contains("result")) << all.dump();
  EXPECT_EQ(all["result"]["hz"].get<std::vector<int64_t>>(), want);
  // The two answers must differ; if they were equal, the comparison above could not tell a
  // refreshed result from the old one.
  EXPECT_NE(all["result"]["hz"], year["result"]["hz"]);
  const Json old = Omit(R"({"f":["hz"],"i":2025100})");
  EXPECT_TRUE(old.contains("result")) << old.dump();
}

}  // namespace
}  // namespace kelto::e2e
