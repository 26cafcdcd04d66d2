// Draw-history routes through HTTP on the real 双色球 history.
#include <gtest/gtest.h>

#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

class Query : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to exist before the server object is made: the constructor runs the prepare step, which
    // stores the draws through this pointer. The tests then compare replies with the very rows the
    // database was built from.
    draws_ = new std::vector<kelto::testing::CsvDraw>();
    ServerProcess::Options opts;
    opts.prepare = [](const std::string& root) {
      *draws_ = kelto::testing::BuildHis(root + "/f/db", lot::kSsq);
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() {
    delete server_;
    delete draws_;
  }
  static Json Rpc(const std::string& target) {
    auto res = server_->Client()->Get(target);
    EXPECT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    return Json::parse(res->body);
  }
  static std::vector<std::int64_t> Issues(const Json& reply) {
    std::vector<std::int64_t> out;
    for (const Json& e : reply["result"]) out.push_back(e["i"].get<std::int64_t>());
    return out;
  }
  static ServerProcess* server_;
  static std::vector<kelto::testing::CsvDraw>* draws_;
};
ServerProcess* Query::server_ = nullptr;
std::vector<kelto::testing::CsvDraw>* Query::draws_ = nullptr;

TEST_F(Query, NewestFirstByDefaultOldestWithDescFalse) {
  const auto& d = *draws_;
  // Guards the indexing below, which counts back from the end, and shows that the limits, not a
  // short history, decide the reply sizes.
  ASSERT_GT(d.size(), 3000u);
  EXPECT_EQ(Issues(Rpc("/v1/query?id=2&limit=3")),
            (std::vector<std::int64_t>{d[d.size() - 1].issue, d[d.size() - 2].issue,
                                       d[d.size() - 3].issue}));
  EXPECT_EQ(Issues(Rpc("/v1/query?id=2&limit=3&desc=false")),
            (std::vector<std::int64_t>{d[0].issue, d[1].issue, d[2].issue}));
  // Zero, negative and non-numeric limits all fall back to 30 draws.
  for (const char* limit : {"0", "-3", "abc"}) {
    EXPECT_EQ(Issues(Rpc(std::string("/v1/query?id=2&limit=") + limit)).size(), 30u) << limit;
  }
}

TEST_F(Query, YearSelectionMatchesTheSourceCount) {
  size_t want = 0;
  for (const auto& draw : *draws_) want += draw.date.starts_with("2014");
  // The explicit limit matters: the default of 30 would cut a year's draws short, while 1000 is
  // more than one year can hold.
  EXPECT_EQ(Issues(Rpc("/v1/query?id=2&by=4&year=2014&limit=1000")).size(), want);
}

TEST_F(Query, ErrorsComeBackInTheJsonRpcForm) {
  // Rpc itself expects status 200, so this error travels in the body of a successful reply. The
  // /v1/c/query route below answers 400 with an empty body instead and is therefore called without
  // Rpc.
  Json tail = Rpc("/v1/query?id=2&by=6&issue_wei=");
  EXPECT_EQ(tail["error"]["message"], "查询尾号至少选一个");
  EXPECT_EQ(tail["error"]["code"], -32000);
  auto missing = server_->Client()->Get("/v1/c/query?id=2&k=nothing.s");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 400);
  EXPECT_EQ(missing->body, "");
}

}  // namespace
}  // namespace kelto::e2e
