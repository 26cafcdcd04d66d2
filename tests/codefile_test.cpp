// The code-file tool routes through HTTP against the real binary.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "lib/test_util.h"
#include "server_harness.h"

namespace kelto::e2e {
namespace {

namespace fs = std::filesystem;

class CodeFileRoutes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { cli_ = server_->Client(); }

  httplib::Result Post(const std::string& path, const std::string& body) {
    return cli_->Post(path, body, "application/json");
  }
  Json PostJson(const std::string& path, const Json& body, int status = 200) {
    auto res = Post(path, body.dump());
    EXPECT_TRUE(res);
    if (!res) return Json();
    EXPECT_EQ(res->status, status) << path << " " << res->body;
    return Json::parse(res->body);
  }
  std::string Dir() {
    std::string d = server_->root() + "/work";
    fs::create_directories(d);
    return d;
  }

  static ServerProcess* server_;
  std::unique_ptr<httplib::Client> cli_;
};

ServerProcess* CodeFileRoutes::server_ = nullptr;

TEST_F(CodeFileRoutes, SetAndSplitWriteFiles) {
  std::string d = Dir();
  std::ofstream(d + "/a.txt") << "000\n111\n222\n333\n";
  std::ofstream(d + "/b.txt") << "000\n222\n333\n444\n";
  Json body = {{"a", {{{"f", d + "/a.txt"}}}}, {"b", {{{"f", d + "/b.txt"}}}},
               {"f", d + "/c.txt"}, {"o", 0}};
  EXPECT_EQ(PostJson("/v1/tools/set", body), Json({{"f", d + "/c_3行.txt"}, {"e", ""}}));
  body["o"] = 9;
  EXPECT_EQ(PostJson("/v1/tools/set", body), Json({{"f", ""}, {"e", "无效参数"}}));
  auto bad = Post("/v1/tools/set", "{");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);

  Json split = {{"a", {d + "/a.txt"}}, {"p", d + "/out"}, {"l", 3}};
  fs::create_directories(d + "/out");
  EXPECT_EQ(PostJson("/v1/tools/split", split),
            Json({{"f", {d + "/out/a_拆_3_001.txt", d + "/out/a_拆_3_002.txt"}}, {"e", ""}}));
  split["l"] = 0;
  EXPECT_EQ(PostJson("/v1/tools/split", split),
            Json({{"f", nullptr}, {"e", "请输入有效拆分行数"}}));
}

TEST_F(CodeFileRoutes, MergeAndPermutationEnvelopes) {
  Json merge = {{"c", {{{"c", {"1 2 3 4 5 6+0", "1 2 3 4 5 6+1", "1 2 3 4 5 6+2"}}}}},
                {"i", 10}};
  EXPECT_EQ(PostJson("/v1/tools/merge", merge),
            Json::parse(R"({"result":{"c":["1 2 3 4 5 6+0 1 2"],"s":{"3":1}}})"));
  Json perm = {{"c", {{{"v", "01 5 89"}}}}, {"i", 4}};
  EXPECT_EQ(PostJson("/v1/tools/permutation", perm),
            Json::parse(R"({"result":{"c":["058","059","158","159"],"s":{}}})"));
  merge["i"] = 2;
  EXPECT_EQ(PostJson("/v1/tools/merge", merge),
            Json::parse(R"({"error":{"code":0,"message":"不支持的玩法"}})"));
}

// A pasted entry of comments alone adds no codes and opens no file.
TEST_F(CodeFileRoutes, ACommentOnlyEntryAddsNothing) {
  const Json codes = {{"c", {"1 2 3 4 5 6+0", "1 2 3 4 5 6+1", "1 2 3 4 5 6+2"}}};
  Json merge = {{"c", {{{"v", "// 只有备注\n"}}, codes}}, {"i", 10}};
  EXPECT_EQ(PostJson("/v1/tools/merge", merge),
            Json::parse(R"({"result":{"c":["1 2 3 4 5 6+0 1 2"],"s":{"3":1}}})"));
  merge["c"] = {{{"v", "// 只有备注\n"}}};
  EXPECT_EQ(PostJson("/v1/tools/merge", merge),
            Json::parse(R"({"result":{"c":[],"s":{}}})"));
}

TEST_F(CodeFileRoutes, DistributionOfAStoredSet) {
  auto res = Post("/v1/tools/filter/4/open", R"({"m":"","p":{"fi":{"v":"123\n456"}}})");
  ASSERT_TRUE(res);
  std::string key = Json::parse(res->body)["result"]["key"];
  Json dis = PostJson("/v1/tools/dis/4", {{"b", key}});
  ASSERT_TRUE(dis.contains("result")) << dis.dump();
  EXPECT_EQ(dis["result"]["n"], 2);
  EXPECT_EQ(dis["result"]["c"][0][1], 1);
  EXPECT_EQ(dis["result"]["c"][0][4], 1);

  struct Case {
    std::string path;
    Json body;
    std::string error;
  } cases[] = {
      {"/v1/tools/dis/4", {{"b", std::string(23, '1')}}, "无效文件编号"},
      {"/v1/tools/dis/0", {{"c", {"123"}}}, "不支持的号码格式：123"},
      {"/v1/tools/dis/12", {{"c", {"01 02"}}}, "暂时不支持的号码格式：01 02"},
      {"/v1/tools/dis/4", nullptr, "无效过滤参数"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PostJson(c.path, c.body)["error"]["message"], c.error) << c.path;
  }
}

// The set tool killed at ten random moments of writing its result over an earlier one: the
// result's name holds the earlier file whole or the new one whole, never a torn one.
TEST(CodeFileCrash, SigkillDuringASetLeavesTheOldFileOrTheNewOne) {
  ServerProcess server;
  const std::string d = server.root() + "/work";
  fs::create_directories(d);
  // Two sources of as many distinct lines, so both results take the same name.
  constexpr int kLines = 600000;
  std::string texts[2];
  for (int v = 0; v < 2; ++v) {
    for (int i = 0; i < kLines; ++i) texts[v] += std::to_string(v * kLines + i + 1000000) + "\n";
    std::ofstream(d + "/" + std::to_string(v) + ".txt") << texts[v];
  }
  auto body = [&](int v) {
    return Json{{"a", {{{"f", d + "/" + std::to_string(v) + ".txt"}}}}, {"b", Json::array()},
                {"f", d + "/out.txt"}, {"o", 3}}
        .dump();
  };
  const std::string out = d + "/out_" + std::to_string(kLines) + "行.txt";
  auto cli = server.Client();
  auto first = cli->Post("/v1/tools/set", body(0), "application/json");
  ASSERT_TRUE(first);
  ASSERT_EQ(Json::parse(first->body)["f"], out) << first->body;
  // The bytes of the temporary file at which each trial kills, spread over the whole write.
  std::mt19937 rng(139);
  std::uniform_int_distribution<size_t> moment(0, texts[0].size());
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    const size_t at = moment(rng);
    std::atomic<bool> answered{false};
    std::thread request([&] {
      auto c = server.Client();
      c->Post("/v1/tools/set", body(1 - trial % 2), "application/json");
      answered = true;
    });
    // Until the new result holds `at` bytes, whether it is written under a temporary name or
    // (as a tool that truncated its target would) under the final one, or until the request has
    // been answered.
    auto reached = [&] {
      for (const auto& entry : fs::directory_iterator(d)) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(entry.path(), ec);
        if (ec || size < at) continue;
        if (entry.path().extension() == ".tmp") return true;
        if (entry.path() == out && size < texts[0].size()) return true;
      }
      return false;
    };
    while (!answered && !reached()) std::this_thread::yield();
    server.Stop(SIGKILL);
    request.join();
    const std::string now = testing::ReadAll(out);
    EXPECT_TRUE(now == texts[0] || now == texts[1]) << now.size() << " bytes";
    for (const auto& entry : fs::directory_iterator(d)) {
      if (entry.path().extension() == ".tmp") fs::remove(entry.path());  // the killed write's
    }
    server.Restart();
  }
}

}  // namespace
}  // namespace kelto::e2e
