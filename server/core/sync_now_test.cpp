/*
 * Runs SyncNow against databases in a temporary folder, with a callback in place of the
 * synchronisation and a fixed clock, so the reply can be compared whole. One test covers a missing
 * or unreachable server, one a run that stores draws and matches, and one the wording of error
 * texts.
 */
#include "core/sync_now.h"

#include <gtest/gtest.h>

#include "db/cache.h"
#include "lib/test_util.h"
#include "lot/id.h"
#include "lot/item.h"
#include "testing/fake_data_server/server.h"
#include "testing/fixture.h"

namespace kelto::core {
namespace {

using ::kelto::testing::ErrorOrNone;

lot::Item Draw(std::int64_t issue, const char* numbers) {
  lot::Qkj q;
  q.issue = issue;
  q.date = lot::ChinaClock(2026, 8, 20, 21, 15);
  q.code = numbers;
  return lot::DbItem(q);
}

class SyncNowTest : public ::testing::Test {
 protected:
  SyncNowEnv Env(std::string base, std::function<void()> run) {
    return SyncNowEnv{.his = &dbs_,
                      .base = [base] { return base; },
                      .run = std::move(run),
                      .now = [] { return lot::ChinaClock(2026, 12, 28, 9, 30); }};
  }

  // dir_ must be declared before dbs_, which is built from its path and is destroyed first.
  kelto::testing::TempDir dir_;
  db::HisDB dbs_{db::HisDB::Options{dir_.path(), {}}};
};

TEST_F(SyncNowTest, RefusesWithoutAServerOrWhenItIsNotReached) {
  bool ran = false;
  EXPECT_EQ(ErrorOrNone([&] { SyncNow(Env("", [&] { ran = true; })); }), "未设置数据服务器");
  EXPECT_EQ(ErrorOrNone([&] { SyncNow(Env("http://127.0.0.1:9/", [&] { ran = true; })); }),
            "无法连接数据服务器：连接被拒绝");
  EXPECT_FALSE(ran);
  // No "t" is expected, which holds as long as nothing in this process has recorded a success
  // before.
  EXPECT_EQ(SyncState("http://127.0.0.1:9/"),
            Json::parse(R"({"u":"http://127.0.0.1:9/","e":"连接被拒绝"})"));
  EXPECT_EQ(SyncState(""), Json::parse(R"({"u":""})"));
}

TEST_F(SyncNowTest, TellsTheDrawsAddedAndTheMatchesOnSale) {
  fake::DataServer server;
  server.Start();
  dbs_.Get(lot::kSsq).Add({Draw(2026095, "01 02 03 04 05 06+07")});
  const Json reply = SyncNow(Env(server.Base(), [&] {
    // Stored inside the run callback, after SyncNow has noted 2026095 as the newest issue, so
    // these two count and 2026095 does not.
    dbs_.Get(lot::kSsq).Add({Draw(2026096, "01 02 03 04 05 07+08"),
                             Draw(2026097, "01 02 03 04 05 08+09")});
    dbs_.Get(lot::kJcZq).storage().Add({db::Cache{"0.m", R"([{"itemid":1},{"itemid":2}])", 1}});
  }));
  EXPECT_EQ(reply, Json::parse(R"({"d":2,"m":2,"t":"2026-12-28T09:30:00+08:00"})"));
  // SyncState repeats the time recorded by the SyncNow call above.
  EXPECT_EQ(SyncState(server.Base()),
            Json::parse(R"({"u":")" + server.Base() + R"(","t":"2026-12-28T09:30:00+08:00"})"));
}

TEST(SyncNowReason, TheClientsTextInTheUsersWords) {
  const std::pair<const char*, const char*> rows[] = {
      {"Get \"http://127.0.0.1:9/api/v2/s\": Couldn't connect to server", "连接被拒绝"},
      {"Get \"http://x.invalid/api/v2/s\": Could not resolve host: x.invalid", "找不到该主机"},
      {"Get \"http://10.1.1.1/api/v2/s\": timed out", "连接超时"},
      {"Get \"http://h/api/v2/s\": empty body", "服务器的回复为空"},
      {"Get \"http://h/api/v2/s\": msgpack: version map is not a map", "服务器的回复无法读取"},
      {"Get \"http://h/api/v2/s\": 状态 500", "状态 500"},
  };
  for (const auto& [error, reason] : rows) EXPECT_EQ(UnreachableReason(error), reason) << error;
}

}  // namespace
}  // namespace kelto::core
