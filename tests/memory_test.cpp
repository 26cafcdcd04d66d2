// Memory given back by the real binary: after refused bodies, after big code sets, and over
// repeated filter runs. Resident sizes of the server process; the bounds leave wide margins
// over what the allocator keeps for reuse.
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lib/test_util.h"
#include "route_suite.h"

namespace kelto::e2e {
namespace {

std::string Numbers(int first, int last) {
  std::string t;
  for (int n = first; n <= last; ++n) t += fmt::format("{}{:02d}", n > first ? " " : "", n);
  return t;
}

// Streams a chunked PUT of `chunks` MiB to a box key and returns the reply's status line; the
// server may refuse and close before the last chunk is sent.
std::string ChunkedPut(int port, size_t chunks) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return "no connection";
  }
  timeval tv{120, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  auto send_all = [fd](const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
      ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  };
  static const std::string frame =
      fmt::format("{:x}\r\n{}\r\n", 1 << 20, std::string(1 << 20, 'x'));
  bool open = send_all(fmt::format(
      "PUT /v1/box?key=user.big HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nTransfer-Encoding: chunked\r\n"
      "Connection: close\r\n\r\n",
      port));
  for (size_t i = 0; open && i < chunks; ++i) open = send_all(frame);
  if (open) send_all("0\r\n\r\n");
  std::string reply;
  char buf[512];
  while (reply.find("\r\n") == std::string::npos) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    reply.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return reply.substr(0, reply.find("\r\n"));
}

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
        refused += ChunkedPut(server.port(), 140).rfind("HTTP/1.1 413", 0) == 0;
    });
  }
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(refused, kPuts);
  EXPECT_LT(RssMiB(server.pid()), rest + 200) << "at rest " << rest << " MiB";
}

// Three keno sets of 30,045,015 codes (each over the budget), then single-match sets of
// 4,292,145 codes (two fit in it); once their baskets are deleted nothing of them stays.
TEST_F(Memory, CachedSetsStayWithinTheirBudget) {
  ServerProcess server;
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const double rest = RssMiB(server.pid());
  const double budget = 256;
  const Json all = {{"p", Json::array()}};
  for (int i = 0; i < 3; ++i) {
    const Json r = Post(*cli, "/v1/tools/filter/22",
                        {{"m", "f"}, {"p", {{"co", "10|" + Numbers(1, 30)}, {"cn", all}}}});
    ASSERT_EQ(r["result"]["ono"], 30045015) << r.dump().substr(0, 300);
  }
  EXPECT_LT(RssMiB(server.pid()), rest + budget + 200) << "at rest " << rest << " MiB";
  std::string co = "SPF|", sp;
  for (int m = 1; m <= 29; ++m) {
    co += fmt::format("{}{}={}", m > 1 ? "," : "", 1000 + m, "310"[m % 3]);
    sp += "1.85 3.20 4.10 ";
  }
  co += "|8*1|1";
  for (int i = 0; i < 3; ++i) {
    const Json r = Post(*cli, "/v1/tools/filter/24",
                        {{"m", "f"}, {"p", {{"co", co}, {"sp", sp}, {"cn", all}}}});
    ASSERT_EQ(r["result"]["ono"], 4292145) << r.dump().substr(0, 300);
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

// The full 6+1 space through the four-condition group, 30 times, with nothing cached: what
// one run leaves resident, later runs reuse.
TEST_F(Memory, RepeatedRunsLeaveNoMoreThanTheFirst) {
  ServerProcess::Options options;
  options.extra["cache.sets.limit"] = "0";
  ServerProcess server(options);
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const Json group = Json::parse(
      R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":90,"x":120}}},{"m":"jh","p":{"v":[2,3,4]}},)"
      R"({"m":"jhjj","p":{"v":{"n":20,"x":30}}},{"m":"ac","p":{"v":{"n":6,"x":9}}}]}]})");
  const Json body = {{"m", "f"},
                     {"p", {{"co", Numbers(1, 33) + "+" + Numbers(1, 16)}, {"cn", group}}}};
  double first = 0;
  for (int i = 1; i <= 30; ++i) {
    const Json r = Post(*cli, "/v1/tools/filter/2", body);
    ASSERT_EQ(r["result"]["ono"], 2362318) << r.dump().substr(0, 300);
    if (i == 1) first = RssMiB(server.pid());
  }
  EXPECT_LT(RssMiB(server.pid()), first + 10) << "after the first run " << first << " MiB";
}

}  // namespace
}  // namespace kelto::e2e
