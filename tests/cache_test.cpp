// The cache-size routes and the omission store's clear route through HTTP.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

namespace fs = std::filesystem;

Json Get(httplib::Client& cli, const std::string& path) {
  auto res = cli.Get(path);
  if (!res) return Json{{"transport", httplib::to_string(res.error())}};
  EXPECT_EQ(res->status, 200) << path;
  Json j = Json::parse(res->body);
  EXPECT_EQ(j["jsonrpc"], "2.0") << path;
  EXPECT_TRUE(j.contains("id") && j["id"].is_null()) << path;
  return j;
}

uint64_t FilesBelow(const fs::path& folder) {
  uint64_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) bytes += e.file_size();
  }
  return bytes;
}

TEST(CacheRoutes, OmissionStoreClearAndSize) {
  ServerProcess server;
  auto cli = server.Client();
  auto res = cli->Get("/v1/cache/omit/clear");
  ASSERT_TRUE(res);
  // The responder writes the result as the JSON encoder does, with its line feed.
  EXPECT_EQ(res->body, "{\"jsonrpc\":\"2.0\",\"result\":null\n,\"id\":null}");

  // After a clear the store is open and empty: its size is that of the files LevelDB keeps.
  Json size = Get(*cli, "/v1/cache/omit/size");
  ASSERT_TRUE(size["result"].is_number_integer()) << size.dump();
  EXPECT_GT(size["result"].get<int64_t>(), 0);
  EXPECT_EQ(size["result"].get<uint64_t>(), FilesBelow(fs::path(server.temp()) / "o001"));
  EXPECT_TRUE(Get(*cli, "/v1/cache/omit/clear")["result"].is_null());
}

// A fresh server has stored no set yet: the basket measures 0 bytes, not an error.
TEST(CacheRoutes, FreshBasketIsEmpty) {
  ServerProcess server;
  auto cli = server.Client();
  EXPECT_EQ(Get(*cli, "/v1/cache/bucket/size")["result"], 0);
}

TEST(CacheRoutes, FolderSizes) {
  ServerProcess::Options options;
  options.prepare = [](const std::string& root) {
    fs::create_directories(root + "/t/tf/0.004");
    std::ofstream(root + "/t/tf/0.004/a", std::ios::binary) << std::string(1234, 'x');
    std::ofstream(root + "/t/tf/b", std::ios::binary) << "12345";
    fs::create_directories(root + "/f/db");
    std::ofstream(root + "/f/db/extra", std::ios::binary) << "0123456789";
  };
  ServerProcess server(options);
  auto cli = server.Client();
  EXPECT_EQ(Get(*cli, "/v1/cache/bucket/size")["result"], 1239);
  Json cache = Get(*cli, "/v1/cache/cache/size");
  ASSERT_TRUE(cache["result"].is_number_integer()) << cache.dump();
  EXPECT_GT(cache["result"].get<int64_t>(), 0);  // the default cache is open from start-up
  // The draw databases that start-up's synchronisation opens come beside the fixture file.
  Json db = Get(*cli, "/v1/cache/db/size");
  ASSERT_TRUE(db["result"].is_number_integer()) << db.dump();
  EXPECT_GE(db["result"].get<int64_t>(), 10);

  // A folder that does not exist is the error reply.
  fs::remove_all(fs::path(server.temp()) / "tf");
  Json missing = Get(*cli, "/v1/cache/bucket/size");
  ASSERT_TRUE(missing.contains("error")) << missing.dump();
  EXPECT_EQ(missing["error"]["code"], -32000);
  EXPECT_FALSE(missing.contains("result"));
  fs::remove_all(fs::path(server.files()) / "db");
  Json no_db = Get(*cli, "/v1/cache/db/size");
  ASSERT_TRUE(no_db.contains("error")) << no_db.dump();
  EXPECT_EQ(no_db["error"]["code"], -32000);
}

}  // namespace
}  // namespace kelto::e2e
