// The settings box through HTTP: routes, persistence and crash safety.
#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <thread>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

// The key goes into the query as it is, without percent-encoding, so callers must pass only
// characters that a URL query takes literally.
std::string Target(const std::string& key) { return "/v1/box?key=" + key; }

TEST(Box, RoutesAndTheWriteGuard) {
  ServerProcess server;
  auto cli = server.Client();
  struct Step {
    std::string method, target, body;
    int status;
    std::string reply;
  };
  // The steps run in order against one server and build on each other: user.theme is written,
  // read, deleted and then missing. The reserved prefix is "sys." with its dot, which is why "sys"
  // and "sysx" can be written.
  const Step steps[] = {
      {"PUT", Target("user.theme"), R"({"a":1})", 200, ""},
      {"GET", Target("user.theme"), "", 200, R"({"a":1})"},
      {"HEAD", Target("user.theme"), "", 200, ""},
      {"PUT", Target("sys.x"), "1", 400, ""},
      {"GET", Target("sys.x"), "", 400, ""},
      {"DELETE", Target("sys.x"), "", 400, ""},
      {"PUT", Target("sys"), "s", 200, ""},
      {"PUT", Target("sysx"), "s", 200, ""},
      {"GET", "/v1/box", "", 400, ""},
      {"GET", Target(""), "", 400, ""},
      {"GET", Target("never"), "", 400, ""},
      {"PUT", Target("empty"), "", 200, ""},
      {"GET", Target("empty"), "", 200, ""},
      {"HEAD", Target("empty"), "", 400, ""},
      {"DELETE", Target("never"), "", 200, ""},
      {"DELETE", Target("user.theme"), "", 200, ""},
      {"GET", Target("user.theme"), "", 400, ""},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.method + " " + s.target);
    // The request is built by hand so that one loop can send any method of the table.
    httplib::Request req;
    req.method = s.method;
    req.path = s.target;
    req.body = s.body;
    auto res = cli->send(req);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, s.status);
    EXPECT_EQ(res->body, s.reply);
  }
}

TEST(Box, ValuesSurviveARestart) {
  ServerProcess server;
  auto put = server.Client()->Put(Target("user.001"), R"({"lot.active":[2,3]})", "text/plain");
  ASSERT_TRUE(put);
  EXPECT_EQ(put->status, 200);
  server.Restart();
  auto get = server.Client()->Get(Target("user.001"));
  ASSERT_TRUE(get);
  EXPECT_EQ(get->body, R"({"lot.active":[2,3]})");
}

TEST(Box, AcknowledgedWritesSurviveSigkill) {
  constexpr int kWriters = 4;
  ServerProcess server;
  // For each writer, how many of its keys were acknowledged. It writes its keys in order and stops
  // at the first failure, so a value of n means that keys 0 to n - 1 were confirmed.
  std::array<std::atomic<int>, kWriters> acked{};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      auto cli = server.Client();
      for (int i = 0; i < 5000; ++i) {
        std::string key = "k." + std::to_string(w) + "." + std::to_string(i);
        auto res = cli->Put(Target(key), key, "text/plain");
        if (!res || res->status != 200) return;  // the kill ends the burst
        acked[w] = i + 1;
      }
    });
  }
  // The kill comes after 200 acknowledgements out of a possible 20,000, which puts it in the
  // middle of the burst.
  auto total = [&] {
    int sum = 0;
    for (auto& a : acked) sum += a;
    return sum;
  };
  while (total() < 200) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  server.Stop(SIGKILL);
  // The counters are final only after the join; reading them earlier could miss a late
  // acknowledgement.
  for (auto& t : writers) t.join();

  server.Restart();
  auto cli = server.Client();
  for (int w = 0; w < kWriters; ++w) {
    // Only acknowledged keys are checked. A write whose reply was cut off may or may not be
    // stored, and either is accepted.
    for (int i = 0; i < acked[w]; ++i) {
      std::string key = "k." + std::to_string(w) + "." + std::to_string(i);
      auto res = cli->Get(Target(key));
      ASSERT_TRUE(res);
      ASSERT_EQ(res->body, key) << "acknowledged write lost";
    }
  }
}

}  // namespace
}  // namespace kelto::e2e
