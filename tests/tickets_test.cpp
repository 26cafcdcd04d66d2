// The compound-ticket and pool odds routes through HTTP against the real binary.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

// Sends tickets and odds to a running server and compares the figures and texts it returns. One
// process serves the whole suite and nothing clears it between cases; SetUp only gives each case a
// fresh client. PostJson expects status 200 for refusals too, because the routes it is used on
// report errors inside the JSON reply.
class TicketRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { cli_ = server_->Client(); }

  Json PostJson(const std::string& path, const Json& body) {
    auto res = cli_->Post(path, body.dump(), "application/json");
    EXPECT_TRUE(res);
    // A failed transfer is recorded above and gives a null Json, since ASSERT cannot be used in a
    // function that returns a value.
    if (!res) return Json();
    EXPECT_EQ(res->status, 200) << path << " " << res->body;
    return Json::parse(res->body);
  }

  static ServerProcess* server_;
  std::unique_ptr<httplib::Client> cli_;
};
ServerProcess* TicketRoutes::server_ = nullptr;

// 42 odds from `base` in steps of 0.25, blank-separated.
std::string Odds(double base, int count = 42) {
  std::string text;
  for (int i = 0; i < count; ++i) text += fmt::format("{}{}", i > 0 ? " " : "", base + i * 0.25);
  return text;
}

TEST_F(TicketRoutes, SavedUserOddsAreTheOddsDocumentOfTheIssue) {
  // Both rounds save under the same key. The read below must give the odds from 2.5, so the later
  // save replaces the first.
  for (double base : {1.5, 2.5}) {
    Json saved = PostJson("/v1/c/query/o", {{"v", Odds(base)}, {"i", 6}, {"k", "2023050_-1"}});
    EXPECT_EQ(saved, Json({{"jsonrpc", "2.0"}, {"result", ""}, {"id", nullptr}}));
  }
  Json normal = PostJson("/v1/tools/parse/odds", {{"v", Odds(2.5)}, {"i", 6}});
  ASSERT_TRUE(normal.contains("result")) << normal.dump();
  EXPECT_EQ(normal["result"].get<std::string>().substr(0, 15), "2.50\t2.75\t3.00\n");
  auto read = cli_->Get("/v1/c/query/o?id=6&k=2023050_-1");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 200);
  EXPECT_EQ(read->body, normal["result"].get<std::string>());

  // With 39 odds instead of 42 the text comes back in the message, and the key then reads as 400
  // because nothing was stored under it.
  Json refused = PostJson("/v1/c/query/o", {{"v", Odds(1.5, 39)}, {"i", 6}, {"k", "2023052_-1"}});
  EXPECT_EQ(refused["error"]["code"], -32000);
  EXPECT_EQ(refused["error"]["message"], "无效赔率" + Odds(1.5, 39));
  auto none = cli_->Get("/v1/c/query/o?id=6&k=2023052_-1");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 400);
}

TEST_F(TicketRoutes, CompoundTicketsSplitThroughTheServer) {
  Json reply = PostJson("/v1/tools/code/split/fs",
                        {{"n", 2}, {"f", {{"c", {"310 31 0 3 1 0 3 1 0 3 1 0 3 1"}}}}, {"i", 18}});
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  // The first position has three choices, the second two and the other twelve one each: 3 * 2 = 6
  // tickets.
  EXPECT_EQ(reply["result"]["v"].size(), 6u);
  EXPECT_EQ(PostJson("/v1/tools/parse/code", {{"v", "010203040506+07"}, {"i", 2}})["result"],
            "01 02 03 04 05 06+07");
}

// Game 20's highest ("b") and lowest ("l") prize by the joint results of the matches.
TEST_F(TicketRoutes, FootballPrizesByJointResults) {
  struct Row {
    const char* line;
    const char* odds;
    const char* figures;  // n, b and l of the one result
  };
  // Each product is rounded to cents and then doubled. In the first row 9.15 * 2.76 = 25.254 gives
  // 25.25 and so 50.5, while 2.56 * 2.76 = 7.0656 gives 7.07 and so 14.14; b is not their sum, as
  // the two picks of match 1 do not pay together. In the third row two picks do: (1.80 + 25.00) *
  // 3.60 * 2 = 192.96.
  const Row rows[] = {
      {"ZHH|1-SPF=3,1-JQS=0,2-SPF=1|2*1|1", R"({"1-SPF":[2.56],"1-JQS":[9.15],"2-SPF":[2.76]})",
       R"({"n":2,"b":50.5,"l":14.14})"},
      {"SPF|1=3/1,2=3,3=0|2*1|1", R"({"1":[1.50,3.20],"2":[2.10],"3":[1.85]})",
       R"({"n":5,"b":33.04,"l":5.54})"},
      {"ZHH|1-SPF=3,1-BQC=03/33,2-JQS=2/3|2*1|1",
       R"({"1-SPF":[1.80],"1-BQC":[25.00,3.10],"2-JQS":[3.30,3.60]})",
       R"({"n":6,"b":192.96,"l":11.88})"},
      {"CBF|1=52,2=52|2*1|1", R"({"1":[500.00],"2":[450.00]})", R"({"n":1,"b":200000.0})"},
      {"CBF|1=52,2=52,3=25,4=52|4*1|3", R"({"1":[150.00],"2":[150.00],"3":[200.00],"4":[150.00]})",
       R"({"n":1,"b":1500000.0})"},
      {"SPF|1=3,2=3,3=3,4=3,5=3,6=3|6*1|1",
       R"({"1":[15.0],"2":[15.0],"3":[15.0],"4":[15.0],"5":[15.0],"6":[15.0]})",
       R"({"n":1,"b":1000000.0})"},
      {"SPF|1=3/1|2*1|1", "{}", R"({"n":0,"b":0.0})"},
      {"ZHH|1-SPF=3,1-RSP=0,2-SPF=1|3*1|1", "{}", R"({"n":0,"b":0.0})"},
  };
  // Large prizes are capped before the multiple is applied: two matches stop at 200000, four at
  // 500000 * 3 = 1500000, six at 1000000. A ticket with fewer matches than its combination needs
  // has n 0.
  for (const Row& row : rows) {
    Json reply = PostJson("/v1/tools/code/count",
                          {{"v", row.line}, {"i", 20}, {"o", Json::parse(row.odds)}});
    ASSERT_TRUE(reply.contains("result")) << reply.dump();
    const Json& got = reply["result"].at(0);
    const Json figures = Json::parse(row.figures);
    // Only the members a row names are compared, so l goes unchecked where it is left out.
    for (const auto& [key, value] : figures.items()) {
      EXPECT_EQ(got.at(key), value) << row.line << " " << key;
    }
  }
  Json split = PostJson("/v1/tools/code/split", {{"v", "SPF|1=3/1|2*1|1"}, {"i", 20}});
  EXPECT_EQ(split["result"], Json::array()) << split.dump();
}

// A ticket past the search's size is refused in Chinese, not priced by another rule.
TEST_F(TicketRoutes, FootballPrizePastTheSizeIsRefused) {
  const std::pair<const char*, const char*> plays[] = {
      {"SPF", "3/1/0"},
      {"RSP", "3/1/0"},
      {"JQS", "0/1/2/3/4/5/6/7"},
      {"BQC", "33/31/30/13/11/10/03/01/00"},
      {"CBF",
       "10/20/21/30/31/32/40/41/42/50/51/52/90/00/11/22/33/99/01/02/12/03/13/23/04/14/"
       "24/05/15/25/09"}};
  // This prefix is four characters long, which the size test below relies on to leave out the
  // comma before the first pick.
  std::string line = "ZHH|";
  Json odds = Json::object();
  for (int m = 1; m <= 8; ++m) {
    for (const auto& [play, options] : plays) {
      const std::string key = fmt::format("{}-{}", m, play);
      line += fmt::format("{}{}={}", line.size() > 4 ? "," : "", key, options);
      // There is one value per option: "3/1/0" has two slashes and needs three.
      const auto slashes = std::count(options, options + std::strlen(options), '/');
      odds[key] = std::vector<double>(static_cast<size_t>(slashes) + 1, 3.0);
    }
  }
  Json reply = PostJson("/v1/tools/code/count", {{"v", line + "|8*255|1"}, {"i", 20}, {"o", odds}});
  ASSERT_TRUE(reply.contains("result")) << reply.dump().substr(0, 300);
  // The ticket has 8 * 54 options. Its refusal is still a result, with the text in e and no prize
  // in b.
  EXPECT_FALSE(reply["result"][0].contains("b"));
  EXPECT_EQ(reply["result"][0]["e"], "奖金计算量过大，请减少场次、选项或过关方式");
}

}  // namespace
}  // namespace kelto::e2e
