// A server whose files and temporary folders sit on a small file system that fills up: every
// write says why it was refused, the first write after space is freed succeeds, and nothing
// acknowledged before is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "lib/test_small_disk.h"
#include "server_harness.h"

namespace kelto::e2e {
namespace {

namespace fs = std::filesystem;

// Fills the file system holding `file` with that one file, until a write fails.
void Fill(const fs::path& file) {
  std::ofstream filler(file, std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size())) {
  }
}

Json P(Json p) { return Json{{"m", ""}, {"p", std::move(p)}}; }

std::string BoxValue(int i) { return "{\"i\":" + std::to_string(i) + std::string(200, ' ') + "}"; }

// The full-disk round through the four kinds of write, as "name: answer" lines: a box PUT as its
// status and body, a tools route as its status and reply body, or "ok" when it has a result.
std::string FullDiskRound(const std::string& disk) {
  ServerProcess::Options options;
  options.extra = {{"path.files", disk + "/f"}, {"path.temp", disk + "/t"}};
  ServerProcess server(options);
  auto cli = server.Client();
  const std::string merged = disk + "/merged";
  fs::create_directories(merged);
  // Large enough to need new pages of a file rather than pages its store already freed.
  const std::string big_box(256 << 10, 'b');
  const std::string big_tree =
      R"({"m":"","p":[],"e":false,"n":")" + std::string(256 << 10, 'n') + R"("})";
  const std::string filter =
      R"({"m":"f","p":{"fi":{"v":"123\n456\n789\n111"},"cn":{"m":"","p":[{"m":"zyxz","p":{"n":2,"x":3}}]}}})";
  const Json merge = P({{"fi", {{"v", "123\n012 3 45\n456"}}}, {"path", merged}, {"file", "结果"}});

  std::string log;
  auto box_put = [&](const std::string& name, const std::string& key, const std::string& value) {
    auto res = cli->Put("/v1/box?key=" + key, value, "text/plain");
    if (!res) {
      log += name + ": no reply\n";
      return;
    }
    log += name + ": " + std::to_string(res->status) + (res->body.empty() ? "" : " ") + res->body +
           "\n";
  };
  auto tools = [&](const std::string& name, const std::string& path, const std::string& body) {
    auto res = cli->Post(path, body, "application/json");
    if (!res) {
      log += name + ": no reply\n";
      return Json();
    }
    Json reply = Json::parse(res->body, nullptr, false);
    const bool ok = reply.is_object() && reply.contains("result");
    log += name + ": " + (ok ? std::string("ok") : std::to_string(res->status) + " " + res->body) +
           "\n";
    return ok ? reply["result"] : Json();
  };
  auto text = [](const Json& result, const char* key) {
    return result.is_object() ? result.value(key, std::string()) : std::string();
  };

  // What is acknowledged before the disk fills.
  int acked = 0;
  for (int i = 0; i < 130; ++i) {
    auto res = cli->Put("/v1/box?key=user." + std::to_string(i), BoxValue(i), "text/plain");
    if (res && res->status == 200) ++acked;
  }
  log += "box values acknowledged: " + std::to_string(acked) + "\n";
  Json saved =
      tools("saved set", "/v1/tools/settings/4/a", P({{"v", R"({"m":"","p":[]})"}}).dump());
  Json run = tools("filter run", "/v1/tools/filter/4", filter);

  // Sources for the code-file tools, and where they write.
  const std::string codes = disk + "/codes.txt", outs = disk + "/outs";
  {
    std::ofstream src(codes);
    for (int i = 0; i < 20000; ++i) src << 100000 + i << "\n";
  }
  fs::create_directories(outs);
  auto file_tool = [&](const std::string& name, const std::string& path, const Json& body) {
    auto res = cli->Post(path, body.dump(), "application/json");
    Json reply = res ? Json::parse(res->body, nullptr, false) : Json();
    log += name + ": " + (reply.is_object() ? reply.value("e", std::string("?")) : "no reply");
    log += ", files left: " + std::to_string(std::distance(fs::directory_iterator(outs), {})) + "\n";
  };
  const Json set = {{"a", {{{"f", codes}}}}, {"b", Json::array()}, {"f", outs + "/set.txt"}, {"o", 3}};
  const Json split = {{"a", {codes}}, {"p", outs}, {"l", 5000}};

  Fill(disk + "/filler");
  file_tool("full set", "/v1/tools/set", set);
  file_tool("full split", "/v1/tools/split", split);
  box_put("full box", "user.big", big_box);
  tools("full settings", "/v1/tools/settings/4/a", P({{"v", big_tree}}).dump());
  tools("full filter run", "/v1/tools/filter/4", filter);
  tools("full merge-save", "/v1/tools/filter/4/code/merge/save", merge.dump());

  fs::remove(disk + "/filler");
  box_put("freed box", "user.big", big_box);
  tools("freed settings", "/v1/tools/settings/4/a", P({{"v", big_tree}}).dump());
  tools("freed filter run", "/v1/tools/filter/4", filter);
  tools("freed merge-save", "/v1/tools/filter/4/code/merge/save", merge.dump());

  int intact = 0;
  for (int i = 0; i < 130; ++i) {
    auto res = cli->Get("/v1/box?key=user." + std::to_string(i));
    if (res && res->status == 200 && res->body == BoxValue(i)) ++intact;
  }
  log += "box values intact: " + std::to_string(intact) + "\n";
  auto big = cli->Get("/v1/box?key=user.big");
  log += std::string("big box value: ") + (big && big->body == big_box ? "intact" : "wrong") + "\n";
  auto tree =
      cli->Post("/v1/tools/settings/4/g", P({{"k", text(saved, "k")}}).dump(), "application/json");
  log += "saved set: " + (tree ? tree->body : "no reply") + "\n";
  Json page =
      tools("stored run", "/v1/tools/filter/4", Json{{"p", {{"f", text(run, "key")}}}}.dump());
  log +=
      "stored run codes: " + (page.is_object() ? page.value("co", Json()) : Json()).dump() + "\n";
  return log;
}

TEST(FullDisk, WritesSayDiskFullAndResumeOnceSpaceIsFreed) {
  const std::string disk = MakeTempDir();
  std::string why;
  std::string got = testing::OnSmallDisk(
      disk, "8m", [&] { return FullDiskRound(disk); }, &why);
  std::error_code ec;
  fs::remove_all(disk, ec);
  if (got.empty()) GTEST_SKIP() << "no small file system to fill: " << why;
  EXPECT_EQ(got, R"(box values acknowledged: 130
saved set: ok
filter run: ok
full set: 磁盘空间不足, files left: 0
full split: 磁盘空间不足, files left: 0
full box: 400 磁盘空间不足
full settings: 200 {"error":{"code":0,"message":"磁盘空间不足"}}
full filter run: 200 {"error":{"code":0,"message":"磁盘空间不足"}}
full merge-save: 200 {"error":{"code":0,"message":"磁盘空间不足"}}
freed box: 200
freed settings: ok
freed filter run: ok
freed merge-save: ok
box values intact: 130
big box value: intact
saved set: {"result":{"m":"","p":[]}}
stored run: ok
stored run codes: ["456","789"]
)");
}

}  // namespace
}  // namespace kelto::e2e
