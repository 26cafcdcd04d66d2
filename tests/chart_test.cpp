// The chart routes through HTTP on the real server, for games without chart definitions.
#include <gtest/gtest.h>

#include "db/his.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

class ChartRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServerProcess::Options opts;
    opts.prepare = [](const std::string& root) {
      // Game 12 ("11x5") has three draws and no chart definitions; game 1 has the real history.
      auto his = db::His::Open(root + "/f/db", lot::DB(lot::k11x5));
      std::vector<lot::Item> items;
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

TEST_F(ChartRoutes, KeysOfGamesWithoutDefinitionsAreNotFound) {
  auto bar = Get("/v1/chart/bar?id=12&fn=dw1");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->status, 200);
  EXPECT_EQ(bar->body, R"({"error":{"code":0,"message":"not found"}})");
  auto line = Get("/v1/chart/line?id=1&fn=hz");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->body, R"({"error":{"code":0,"message":"not found"}})");
  for (const char* q : {"/v1/chart/table?id=1&fn=dw1", "/v1/chart/scatter?id=1&fn=dw1,dw2",
                        "/v1/chart/scatter?id=12&fn=dw1"}) {
    auto res = Get(q);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400) << q;
    EXPECT_EQ(res->body, "") << q;
  }
}

}  // namespace
}  // namespace kelto::e2e
