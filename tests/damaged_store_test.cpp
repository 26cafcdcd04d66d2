// A used data folder with one store damaged: the server starts, the routes over that store
// answer, the damaged file is kept aside whole, and the stores of the user's data are listed
// for the desktop program to tell the user.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "lib/test_util.h"
#include "route_suite.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e::damaged_stores {
namespace {

namespace fs = std::filesystem;

Json P(Json p) { return Json{{"m", ""}, {"p", std::move(p)}}; }

// The reply's "result", or null.
Json ResultOf(httplib::Client& cli, const std::string& path, const Json& body) {
  auto res = cli.Post(path, body.dump(), "application/json");
  if (!res || res->status != 200) return Json();
  Json reply = Json::parse(res->body, nullptr, false);
  return reply.is_object() && reply.contains("result") ? reply["result"] : Json();
}

const Json kOmitQuery = {{"f", {"hz"}}, {"i", 0}};

// A data folder after some use: the draws of a game, a box value, a basket, a saved set, the
// omission store.
const std::string& UsedFolder() {
  static const std::string folder = [] {
    ServerProcess::Options options;
    options.prepare = [](const std::string& root) {
      kelto::testing::BuildHis(root + "/f/db", lot::kP3);
    };
    ServerProcess server(options);
    auto cli = server.Client();
    EXPECT_EQ(cli->Put("/v1/box?key=user.k", "v", "text/plain")->status, 200);
    std::string set = ResultOf(*cli, "/v1/tools/filter/4/open", P({{"fi", {{"v", "123\n456"}}}}))["key"];
    EXPECT_TRUE(ResultOf(*cli, "/v1/tools/bucket/4/add", P({{"id", set}, {"no", 1}, {"t", "篮"}}))
                    .is_object());
    EXPECT_TRUE(ResultOf(*cli, "/v1/tools/settings/4/a", P({{"v", R"({"m":"","p":[]})"}, {"t", "甲"}}))
                    .is_object());
    EXPECT_EQ(cli->Get("/v1/cache/omit/clear")->status, 200);  // makes the omission store
    // Opens the draws of the game.
    EXPECT_EQ(cli->Post("/v1/omit?id=4", kOmitQuery.dump(), "application/json")->status, 200);
    server.Stop();
    std::string copy = MakeTempDir();
    fs::copy(server.root(), copy, fs::copy_options::recursive);
    return copy;
  }();
  return folder;
}

void Half(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

// Every page after the two meta pages written over with random bytes.
void Garble(const fs::path& file) {
  std::mt19937 rng(7);
  std::string bytes(fs::file_size(file) - 8192, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(8192);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// 8 blocks of 512 random bytes written at random places of the file.
void Scatter(const fs::path& file) {
  std::mt19937 rng(11);
  const auto size = static_cast<unsigned>(fs::file_size(file));
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  for (int block = 0; block < 8; ++block) {
    std::string bytes(512, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    out.seekp(rng() % (size - 512));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

// A LevelDB folder's CURRENT without its line end, or its MANIFEST cut to a few bytes.
void TornCurrent(const fs::path& folder) { std::ofstream(folder / "CURRENT") << "MANIFEST"; }
void TornManifest(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind("MANIFEST-", 0) == 0) {
      std::ofstream(entry.path(), std::ios::trunc) << "x";
    }
  }
}

TEST(DamagedStores, TheServerStartsAndKeepsTheDamagedFileAside) {
  struct Case {
    std::string store;  // below the data folder
    const char* damage;
    std::function<void(const fs::path&)> apply;
    bool cache;
    // A request over the store and whether its answer is as for an empty store.
    std::function<bool(httplib::Client&)> answers;
  };
  auto box = [](httplib::Client& cli) {
    auto res = cli.Get("/v1/box?key=user.k");
    auto put = cli.Put("/v1/box?key=user.k", "w", "text/plain");
    auto again = cli.Get("/v1/box?key=user.k");
    return res && res->status != 200 && put && put->status == 200 && again && again->body == "w";
  };
  auto status = [](httplib::Client& cli) {
    auto res = cli.Get("/status");
    return res && res->status == 200;
  };
  auto basket = [](httplib::Client& cli) {
    return ResultOf(cli, "/v1/tools/bucket/4/list", P(Json::object())) == Json::array();
  };
  auto saved = [](httplib::Client& cli) {
    Json list = ResultOf(cli, "/v1/tools/settings/4/q", P(Json::object()));
    return !list.is_null();
  };
  // The omission store and the game's draws open with the first query of a game (which finds no
  // draws here).
  auto omit = [](httplib::Client& cli) {
    auto res = cli.Post("/v1/omit?id=4", kOmitQuery.dump(), "application/json");
    return res && res->status == 200 && res->body.find("o001") == std::string::npos;
  };
  // The game's draws: as many as the folder held, or none once the database was set aside.
  auto draws = [](httplib::Client& cli) {
    auto res = cli.Get("/v1/query?id=4&limit=10");
    Json reply = res ? Json::parse(res->body, nullptr, false) : Json();
    return res && res->status == 200 && reply.is_object() && reply.contains("result") &&
           reply["result"].is_array();
  };
  const Case cases[] = {
      {"f/~2", "half", Half, false, box},
      {"f/~2", "garbled", Garble, false, box},
      {"t/~1", "half", Half, true, status},
      {"t/~1", "garbled", Garble, true, status},
      {"t/c001", "torn CURRENT", TornCurrent, true, status},
      {"t/c001", "torn MANIFEST", TornManifest, true, status},
      {"t/o001", "torn CURRENT", TornCurrent, true, omit},
      {"t/bk/004", "half", Half, false, basket},
      {"t/bk/004", "garbled", Garble, false, basket},
      {"f/3/30000004", "half", Half, false, saved},
      {"f/3/30000004", "garbled", Garble, false, saved},
      {"f/db/2000004", "half", Half, false, omit},
      {"f/db/2000004", "garbled", Garble, false, omit},
      {"f/db/000004", "half", Half, true, draws},
      {"f/db/000004", "8 x 512 random bytes", Scatter, true, draws},
  };
  // Every LMDB and SQLite file the used folder holds is in the table.
  for (const auto& entry : fs::recursive_directory_iterator(UsedFolder())) {
    if (!entry.is_regular_file() || entry.file_size() < 8192) continue;
    const std::string bytes = testing::ReadAll(entry.path());
    if (bytes.substr(16, 4) != std::string("\xde\xc0\xef\xbe", 4) &&
        bytes.rfind(std::string("SQLite format 3\0", 16), 0) != 0) {
      continue;
    }
    const std::string store = fs::relative(entry.path(), UsedFolder()).string();
    EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases),
                            [&](const Case& c) { return c.store == store; }))
        << store;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store + " " + c.damage);
    std::string damaged;  // the damaged file's bytes, or a LevelDB folder's CURRENT
    ServerProcess::Options options;
    options.prepare = [&](const std::string& root) {
      fs::copy(UsedFolder(), root, fs::copy_options::recursive);
      const fs::path store = fs::path(root) / c.store;
      ASSERT_TRUE(fs::exists(store));
      c.apply(store);
      damaged = testing::ReadAll(fs::is_directory(store) ? store / "CURRENT" : store);
    };
    ServerProcess server(options);
    const std::string path = server.root() + "/" + c.store;
    auto cli = server.Client();
    ASSERT_TRUE(status(*cli));
    EXPECT_TRUE(c.answers(*cli));
    auto res = cli->Get("/v1/stores/damaged");
    ASSERT_TRUE(res);
    Json listed = Json::parse(res->body, nullptr, false)["result"];
    ASSERT_EQ(listed.size(), 1u) << listed.dump();
    EXPECT_EQ(listed[0]["p"], path);
    EXPECT_EQ(listed[0]["c"], c.cache);
    const std::string aside = listed[0]["a"];
    EXPECT_EQ(aside.rfind(path + ".damaged-", 0), 0u) << aside;
    EXPECT_EQ(testing::ReadAll(fs::is_directory(aside) ? fs::path(aside) / "CURRENT" : fs::path(aside)),
              damaged);
  }
}

}  // namespace
}  // namespace kelto::e2e::damaged_stores
