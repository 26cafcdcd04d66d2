// Slow clients against the real kelto_server: 500 connections that each send one byte of a
// request head every 250 ms while /status is asked 200 times, one request after another;
// prints the median, 99th percentile and largest answer time (target: under 100 ms while the
// slow connections are open) and how long the server kept the slow connections.
//
//   bench_slow_clients [connections]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "server_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

int Connect(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const int connections = argc > 1 ? std::atoi(argv[1]) : 500;
  kelto::e2e::ServerProcess server;
  std::vector<int> slow;
  for (int i = 0; i < connections; ++i) {
    int fd = Connect(server.port());
    if (fd < 0) break;
    ::send(fd, "GET /status HTTP/1.1\r\nX-Slow: ", 30, MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  const auto start = Clock::now();
  std::atomic<bool> stop{false};
  std::vector<double> closed_after(slow.size(), -1);
  std::thread trickle([&] {
    while (!stop) {
      for (size_t i = 0; i < slow.size(); ++i) {
        if (closed_after[i] >= 0) continue;
        char buf[256];
        ssize_t n = ::recv(slow[i], buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
          closed_after[i] = std::chrono::duration<double>(Clock::now() - start).count();
          continue;
        }
        ::send(slow[i], "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  });
  auto cli = server.Client();
  std::vector<double> ms;
  int failed = 0;
  for (int i = 0; i < 200; ++i) {
    const auto t = Clock::now();
    auto res = cli->Get("/status");
    if (!res || res->status != 200) ++failed;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::seconds(4));
  stop = true;
  trickle.join();
  std::vector<double> closed;
  for (double c : closed_after) {
    if (c >= 0) closed.push_back(c);
  }
  std::printf(
      "%zu slow connections; /status x200: median %.2f ms, p99 %.2f ms, max %.2f ms, "
      "%d failed\n",
      slow.size(), Percentile(ms, 0.5), Percentile(ms, 0.99), Percentile(ms, 1.0), failed);
  std::printf("slow connections closed by the server: %zu of %zu, after %.1f s (median)\n",
              closed.size(), slow.size(), Percentile(closed, 0.5));
  for (int fd : slow) ::close(fd);
  return failed == 0 ? 0 : 1;
}
