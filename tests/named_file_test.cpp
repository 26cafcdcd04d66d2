// Files that requests name: only regular files outside the kernel's trees, and no bigger than
// their limit, are read; anything else is refused before memory is spent.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "lib/test_util.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace kelto::e2e {
namespace {

namespace fs = std::filesystem;

class NamedFileRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServerProcess::Options opts;
    // The harness calls this with the new root before it spawns the binary, so the 大乐透 database is
    // already in place when the server starts.
    opts.prepare = [](const std::string& root) {
      kelto::testing::BuildHis(root + "/f/db", lot::kDlt);
    };
    server_ = new ServerProcess(opts);
  }
  static void TearDownTestSuite() {
    // Deleting the process object also removes its root directory, and with it the files that the
    // test made there.
    delete server_;
    server_ = nullptr;
  }

  // The error text of each route that reads `path`; "" where the route answered a result.
  static std::string Refusal(const std::string& route, const std::string& path) {
    Json body;
    if (route == "history") {
      body = {{"f", {{"b", ""}, {"f", path}, {"c", Json::array()}, {"v", ""}}},
              {"id", 3},
              {"i", 2026096}};
    } else if (route == "set") {
      // Both operands name the same path, so one call takes it through each side of the set
      // operation; the output goes to a file of its own under the root.
      body = {{"a", {{{"f", path}}}},
              {"b", {{{"f", path}}}},
              {"f", server_->root() + "/out.txt"},
              {"o", 0}};
    } else {
      body = {{"p", {{"f", path}}}};
    }
    const std::string target = route == "history" ? "/v1/tools/code/history/dlt/f"
                               : route == "set"   ? "/v1/tools/set"
                                                  : "/v1/tools/settings/3/g";
    auto res = server_->Client()->Post(target, body.dump(), "application/json");
    if (!res) return "transport: " + httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200) << route << " " << path;
    Json reply = Json::parse(res->body);
    // The set route reports its error text in "e" while the others use error.message. The "?"
    // fallback keeps a reply of an unexpected shape from passing as "" or as a refusal text.
    if (route == "set") return reply.value("e", "?");
    return reply.contains("error") ? reply["error"].value("message", "?") : "";
  }

  static ServerProcess* server_;
};
ServerProcess* NamedFileRoutes::server_ = nullptr;

TEST_F(NamedFileRoutes, RefusedBeforeReadingAndGoodFilesRead) {
  const std::string dir = server_->root() + "/named";
  fs::create_directories(dir + "/folder");
  const std::string fifo = dir + "/fifo.txt";
  // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang until the
  // client's 30-second read timeout and come back as a "transport: " text instead of the refusal.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = dir + "/sparse.txt";
  std::ofstream(sparse).close();
  // 129 << 20 is 135,266,304 bytes, one MiB over the 128 MB limit and far over the 16 MB one.
  // Growing the file this way writes no data.
  fs::resize_file(sparse, size_t{129} << 20);
  const std::string good = dir + "/good.txt";
  std::ofstream(good) << "01 02 03 04 05+01 02\n";
  const std::string tree = dir + "/tree.json";
  std::ofstream(tree) << R"({"a":1})";

  const struct {
    std::string path;
    std::string error;
  } refused[] = {
      {"/dev/zero", "不是普通文件: /dev/zero"},
      {fifo, "不是普通文件: " + fifo},
      {"/proc/self/status", "不是普通文件: /proc/self/status"},
      {dir + "/folder", "不是普通文件: " + dir + "/folder"},
  };
  const std::string pid = std::to_string(server_->pid());
  // Taken before the first refusal, so the bound below covers the growth over all fifteen: three
  // routes with four irregular paths and one oversized file each. The good files are read only
  // after that check, since reading them may cost memory.
  const long before = testing::ResidentKb(pid);
  for (const char* route : {"history", "set", "settings"}) {
    for (const auto& c : refused) EXPECT_EQ(Refusal(route, c.path), c.error) << route;
    EXPECT_EQ(Refusal(route, sparse), (std::string(route) == "settings" ? "文件超过16MB的上限: "
                                                                        : "文件超过128MB的上限: ") +
                                          sparse)
        << route;
  }
  EXPECT_LT(testing::ResidentKb(pid) - before, testing::kRefusalGrowthKb);

  EXPECT_EQ(Refusal("history", good), "");
  EXPECT_EQ(Refusal("set", good), "");
  EXPECT_EQ(Refusal("settings", tree), "");
}

}  // namespace
}  // namespace kelto::e2e
