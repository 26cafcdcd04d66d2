// The history-matching routes through HTTP against the real binary, over draw databases of the
// real histories.
#include <gtest/gtest.h>

#include "db/his.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

// Each test posts ticket queries to one shared server and compares the reply with fixed levels,
// counts, issues and error texts. The suite setup supplies the histories for seven games plus one
// broken draw, starts the process and keeps it in server_ for the tests that follow. Post checks
// the envelope, while Error and Summary boil a reply down to one string that can be compared
// whole. The expected figures are tied to the histories BuildHis writes, so a change there means
// recounting them here.
class HistoryRoutes : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first test of the suite, so the databases are built one
  // time and the tests must leave them as they found them.
  static void SetUpTestSuite() {
    ServerProcess::Options opts;
    opts.prepare = [](const std::string& root) {
      const std::string db = root + "/f/db";
      for (lot::ID g :
           {lot::kDlt, lot::kQlc, lot::kP3, lot::kKl8, lot::kP5, lot::k15x5, lot::kSsq}) {
        kelto::testing::BuildHis(db, g);
      }
      // A stored 5-of-15 draw that its codec rejects (16 is out of range).
      lot::Qkj bad;
      // KenoAndPositionalRoutes asks for issue 2026237 of this game and expects an error naming
      // 2026236, so the two numbers have to move together.
      bad.issue = 2026236;
      bad.code = "01 02 03 04 16";
      bad.date = lot::ChinaClock(2026, 9, 3, 21, 30);
      db::His::Open(db, lot::DB(lot::k15x5))->Add({lot::DbItem(bad)});
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() { delete server_; }

  // The reply envelope of a POST; every wrapper chain here answers 200 with JSON.
  static Json Post(const std::string& target, const Json& body) {
    auto res = server_->Client()->Post(target, body.dump(), "application/json");
    // A failed connection has no response to dereference. The stand-alone "transport" member
    // carries the cause into the dumps that failing tests print.
    if (!res) return Json{{"transport", httplib::to_string(res.error())}};
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(res->status, 200) << target;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=UTF-8");
    return Json::parse(res->body);
  }
  // Refusals also arrive with HTTP status 200, which Post checks, so only the body tells them
  // apart. If "error" is missing, the non-const lookups add it as an object with a null code: the
  // code check fails and the returned text is empty, with nothing thrown.
  static std::string Error(const std::string& target, const Json& body) {
    Json reply = Post(target, body);
    EXPECT_FALSE(reply.contains("result")) << reply.dump();
    EXPECT_EQ(reply["error"]["code"], 0);
    return reply["error"].value("message", "");
  }
  // "value:level,entries,n " per row.
  static std::string Summary(const Json& rows) {
    // A row with c 517, level name 一等奖, one entry and n 0 becomes "517:一等奖,1,0 ". A null level
    // prints as "-", and the blank after each row stays in the expected strings.
    std::string out;
    for (const Json& r : rows) {
      out += std::to_string(r["c"].get<int>()) + ":" +
             (r["a"].is_null() ? std::string("-") : r["a"]["n"].get<std::string>()) + "," +
             std::to_string(r["v"].size()) + "," + std::to_string(r["n"].get<int>()) + " ";
    }
    return out;
  }

  static ServerProcess* server_;
};
ServerProcess* HistoryRoutes::server_ = nullptr;

// The value is the front matches plus 256 for each back match: 5+2 gives 5 + 512 = 517 and 4+1
// gives 260. Rows follow the prize level, not the value, so 260 precedes 514, and those without a
// level come last. A combination with no draws has no row, as with 516.
TEST_F(HistoryRoutes, DltTicketRowsInLevelOrder) {
  Json reply = Post("/v1/tools/code/history/dlt?by=0&limit=3000&id=3",
                    {{"v", "04 06 08 10 14+04 05"}, {"i", 3}});
  EXPECT_EQ(Summary(reply["result"]),
            "517:一等奖,1,0 260:五等奖,2,0 514:八等奖,3,0 259:八等奖,9,0 513:九等奖,26,0 "
            "512:九等奖,24,0 258:九等奖,107,0 3:九等奖,25,0 257:-,354,0 256:-,400,0 2:-,213,0 "
            "1:-,842,0 0:-,907,0 ");
  EXPECT_EQ(reply["result"][0]["v"][0],
            (Json{{"i", 2026095}, {"c", "04 06 08 10 14+04 05"}, {"v", ""}}));
  // Entries newest first.
  const Json& zero = reply["result"][12]["v"];
  EXPECT_GT(zero[0]["i"].get<int64_t>(), zero[1]["i"].get<int64_t>());

  // Only the body's i differs from the first request. The history is still the one of id=3, but
  // the levels now come from another table, so 517 no longer leads.
  Json ssq = Post("/v1/tools/code/history/dlt?by=0&limit=3000&id=3",
                  {{"v", "04 06 08 10 14+04 05"}, {"i", 2}});
  // On the 6+1 table 4 + 1 is 四等奖, the best level this ticket reached.
  EXPECT_EQ(ssq["result"][0]["c"], 260);
  EXPECT_EQ(ssq["result"][0]["a"], (Json{{"i", 3}, {"n", "四等奖"}, {"b", 200.0}}));
}

// The keno follow-up and pair counts and the number analysis over the real 快乐8 and 双色球
// histories.
TEST_F(HistoryRoutes, KenoToolsAndNumberAnalysis) {
  auto size = [](const Json& row) { return row["v"].is_null() ? size_t{0} : row["v"].size(); };
  Json follow =
      Post("/v1/tools/code/follow/kl8?by=0&limit=300", {{"v", {1}}, {"i", 22}, {"d", true}});
  ASSERT_EQ(follow["result"].size(), 80u);
  // Rows are indexed from zero, so number 57 sits at 56.
  EXPECT_EQ(follow["result"][56]["c"], "57");
  EXPECT_EQ(size(follow["result"][56]), 27u);
  EXPECT_EQ(Error("/v1/tools/code/follow/kl8", {{"v", {81}}}), "无效快乐8开奖号码: 81");

  Json pairs = Post("/v1/tools/code/hmsk/kl8?by=0&limit=100", {{"v", {7}}, {"i", 22}});
  // The requested 7 gets no row of its own, which leaves 79 of the 80 numbers.
  ASSERT_EQ(pairs["result"].size(), 79u);
  EXPECT_EQ(pairs["result"][0]["c"], "01");
  EXPECT_EQ(size(pairs["result"][0]), 6u);
  EXPECT_EQ(Error("/v1/tools/code/hmsk/kl8?by=1&issue_min=1&issue_max=2", {{"v", {7}}}),
            "查询内容为空，请调整查询条件");

  // The path says kl8, yet the draws and the ticket are 双色球: id=2 and i=2 decide the game, as the
  // error text below confirms.
  Json rows = Post("/v1/tools/code/analysis/kl8?by=0&limit=1&id=2",
                   {{"v", "01 02 03 04 05 06+07"}, {"i", 2}});
  ASSERT_EQ(rows["result"].size(), 1u);
  EXPECT_EQ(rows["result"][0]["i"], 2026096);
  // 01 04 16 22 26 31+04: the red picks 01 and 04 hit; the blue 04 meets only the blue pick 07.
  EXPECT_EQ(rows["result"][0]["v"], (Json{{"0.01", true}, {"0.04", true}}));
  EXPECT_EQ(Error("/v1/tools/code/analysis/kl8?limit=1&id=2", {{"v", "01"}, {"i", 2}}),
            "无效双色球号码: 01");
}

TEST_F(HistoryRoutes, DltFileRowsAndTheirNulls) {
  const std::string path = "/v1/tools/code/history/dlt/f";
  Json tickets = {{"c", {"04 06 08 10 14+04 05", "01 02 03 04 05+01 02"}}};
  Json reply = Post(path, {{"f", tickets}, {"id", 3}, {"i", 2026096}});
  // Unlike the single-ticket route, rows without a level are left out and n is filled in. It can
  // be lower than the number of entries: 225 against 231 at 258.
  EXPECT_EQ(Summary(reply["result"]),
            "517:一等奖,1,1 260:五等奖,2,2 4:七等奖,1,1 514:八等奖,10,10 259:八等奖,16,16 "
            "513:九等奖,44,44 512:九等奖,51,51 258:九等奖,231,225 3:九等奖,44,44 ");
  // Entries oldest first, each with the ticket that hit.
  const Json& nine = reply["result"][8]["v"];
  EXPECT_LT(nine[0]["i"].get<int64_t>(), nine[1]["i"].get<int64_t>());
  EXPECT_FALSE(nine[0]["v"].get<std::string>().empty());

  // An issue that is not in the history is an error, while 2007003 below is accepted and gives a
  // null result because nothing hit.
  EXPECT_EQ(Error(path, {{"f", tickets}, {"id", 3}, {"i", 2007001}}), "找不到该期开奖数据");
  Json none = Post(path, {{"f", {{"c", {"01 02 03 04 05+01 02"}}}}, {"id", 3}, {"i", 2007003}});
  // The contains check has to come first, since looking up a missing member on a non-const Json
  // would create it as null and pass.
  EXPECT_TRUE(none.contains("result") && none["result"].is_null()) << none.dump();

  Json qlc = Post(path, {{"f", {{"c", {"02 03 05 10 15 22 23"}}}}, {"id", 9}, {"i", 2026126}});
  EXPECT_EQ(Summary(qlc["result"]), "262:二等奖,1,1 5:五等奖,8,8 260:六等奖,10,10 4:七等奖,97,97 ");
  // The ticket holds 02 05 10 15 22 23 and also the special number 03, so 6 + 256 = 262.
  EXPECT_EQ(qlc["result"][0]["v"][0]["c"], "02 05 10 15 22 23 28+03");
}

TEST_F(HistoryRoutes, KenoAndPositionalRoutes) {
  Json keno = Post("/v1/tools/code/history/kl8?limit=100&id=22",
                   {{"v", {1, 2, 3, 5, 10}}, {"i", 22}, {"d", true}});
  ASSERT_TRUE(keno["result"].is_array()) << keno.dump();
  // Starting at 21 lets a first row of up to 20 matches pass. After that each value must be
  // strictly lower, which also rules out duplicate rows.
  int previous = 21, draws = 0;
  for (const Json& r : keno["result"]) {
    EXPECT_TRUE(r["a"].is_null());
    EXPECT_LT(r["c"].get<int>(), previous);
    previous = r["c"].get<int>();
    draws += static_cast<int>(r["v"].size());
  }
  // The entries of all rows add up to the limit, so draws with few matches are listed too.
  EXPECT_EQ(draws, 100);
  EXPECT_EQ(Error("/v1/tools/code/history/kl8?id=22", {{"v", {81}}}), "无效快乐8开奖号码: 81");
  EXPECT_EQ(Error("/v1/tools/code/history/kl8?id=22", {{"v", {0}}}), "无效快乐8开奖号码: 0");

  Json p5 = Post("/v1/tools/code/history/qxc?limit=50&id=5", {{"v", "09451"}, {"i", 5}});
  ASSERT_TRUE(p5["result"].is_array()) << p5.dump();
  for (const Json& r : p5["result"]) EXPECT_TRUE(r["a"].is_null());
  EXPECT_EQ(p5["result"][0]["c"], 5);

  // A stored draw the codec rejects fails the whole request.
  EXPECT_EQ(Error("/v1/tools/code/history/dlt/f",
                  {{"f", {{"c", {"01 02 03 04 05"}}}}, {"id", 11}, {"i", 2026237}}),
            "历史期 2026236 奖号有误: 无效15选5号码: 01 02 03 04 16");
}

TEST_F(HistoryRoutes, ThreeDigitMatches) {
  const std::string q = "/v1/tools/code/history/p3?by=0&limit=1000&id=4";
  Json group = Post(q, {{"v", "Z|123"}, {"i", 4}});
  std::vector<int64_t> issues;
  for (const Json& m : group["result"]) issues.push_back(m["i"].get<int64_t>());
  // Comparing whole vectors fixes the order as well, newest issue first.
  EXPECT_EQ(issues, (std::vector<int64_t>{2025268, 2025235, 2025229, 2025073, 2025001, 2024064}));
  EXPECT_EQ(Post(q, {{"v", "123"}, {"i", 4}})["result"].size(), 2u);
  // The range stops one issue short of the match at 2025229, so nothing is found.
  Json none = Post("/v1/tools/code/history/p3?by=1&issue_min=2025227&issue_max=2025228&id=4",
                   {{"v", "Z|123"}, {"i", 4}});
  EXPECT_TRUE(none.contains("result") && none["result"].is_null()) << none.dump();
  EXPECT_EQ(Error(q, {{"v", "1 2 34"}, {"i", 4}}), "无效3D、排列3号码: 1 2 34");
}

}  // namespace
}  // namespace kelto::e2e
