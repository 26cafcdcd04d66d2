// The compound-ticket and pool odds routes through HTTP against the real binary.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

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
  EXPECT_EQ(reply["result"]["v"].size(), 6u);
  EXPECT_EQ(PostJson("/v1/tools/parse/code", {{"v", "010203040506+07"}, {"i", 2}})["result"],
            "01 02 03 04 05 06+07");
}

}  // namespace
}  // namespace kelto::e2e
