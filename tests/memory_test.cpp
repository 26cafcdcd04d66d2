// Memory given back by the real binary: after refused bodies, after big code sets, and over
// repeated filter runs. Resident sizes of the server process; the bounds leave wide margins
// over what the allocator keeps for reuse.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "big_runs.h"
#include "lib/test_util.h"
#include "route_suite.h"

namespace kelto::e2e {
namespace {

class Memory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sanitizer's allocator keeps freed blocks in its quarantine and takes no settings of
    // the C library's allocator: resident sizes say nothing there.
    if (testing::kSanitizerAllocator) GTEST_SKIP() << "the sanitizer replaces the allocator";
  }
};

TEST_F(Memory, RefusedChunkedBodiesAreGivenBack) {
  ServerProcess server;
  const double rest = RssMiB(server.pid());
  constexpr int kPuts = 100, kAtOnce = 8;
  std::atomic<int> next{0}, refused{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kAtOnce; ++c) {
    clients.emplace_back([&] {
      while (next++ < kPuts)
        refused += ChunkedPutStatus(server.port(), "user.big", 140).rfind("HTTP/1.1 413", 0) == 0;
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(refused, kPuts);
  EXPECT_LT(RssMiB(server.pid()), rest + 200) << "at rest " << rest << " MiB";
}

// Three keno sets of 30,045,015 codes (each over the budget), then three single-match sets of
// 4,292,145 codes of other matches (two fit in it); once their baskets are deleted nothing of
// them stays.
TEST_F(Memory, CachedSetsStayWithinTheirBudget) {
  ServerProcess server;
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const double rest = RssMiB(server.pid());
  const double budget = 256;
  for (int i = 0; i < 3; ++i) {
    const Json r = Post(*cli, "/v1/tools/filter/22", KenoRun());
    ASSERT_EQ(r["result"]["ono"], kKenoCodes) << r.dump().substr(0, 300);
  }
  EXPECT_LT(RssMiB(server.pid()), rest + budget + 200) << "at rest " << rest << " MiB";
  for (int i = 0; i < 3; ++i) {
    const Json r = Post(*cli, "/v1/tools/filter/24", SingleMatchRun(i));
    ASSERT_EQ(r["result"]["ono"], kSingleMatchCodes) << r.dump().substr(0, 300);
  }
  const double held = RssMiB(server.pid());
  EXPECT_LT(held, rest + budget + 200) << "at rest " << rest << " MiB";
  EXPECT_GT(held, rest + 200) << "two single-match sets cached";
  for (int game : {22, 24}) {
    EXPECT_EQ(Post(*cli, fmt::format("/v1/tools/bucket/{}/clear", game),
                   {{"p", Json::object()}})["result"],
              true);
  }
  EXPECT_LT(RssMiB(server.pid()), rest + 200) << "at rest " << rest << " MiB";
}

// The full 6+1 space through the four-condition group, 30 times: what one run leaves
// resident, later runs reuse, and the 30 equal results share one cached copy.
TEST_F(Memory, RepeatedRunsLeaveNoMoreThanTheFirst) {
  struct Case {
    const char* name;
    const char* limit;  // "cache.sets.limit"; null for the default
  } cases[] = {{"nothing cached", "0"}, {"the default cache", nullptr}};
  const Json body = FullSsqRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerProcess::Options options;
    if (c.limit != nullptr) options.extra["cache.sets.limit"] = c.limit;
    ServerProcess server(options);
    auto cli = server.Client();
    cli->set_read_timeout(300, 0);
    double first = 0;
    for (int i = 1; i <= 30; ++i) {
      const Json r = Post(*cli, "/v1/tools/filter/2", body);
      ASSERT_EQ(r["result"]["ono"], kSsqKept) << r.dump().substr(0, 300);
      if (i == 1) first = RssMiB(server.pid());
    }
    EXPECT_LT(RssMiB(server.pid()), first + 10) << "after the first run " << first << " MiB";
  }
}

}  // namespace
}  // namespace kelto::e2e
