// Requests per second over kept-alive connections to the real kelto_server (the release
// variant): `clients` threads, each asking GET /status on its own connection as fast as the
// answers come, for `seconds`, beside `idle` other open connections that ask once every 2 s (the
// kernel's socket table then holds what a busy desktop session holds). Every request passes the
// check of the connection's user; prints the requests per second and the median and 99th
// percentile answer times.
//
//   bench_keep_alive [clients] [seconds] [idle] [server]   (8 clients, 10 s, 200 idle, the
//                                                          built release variant)

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "server_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  const int clients = argc > 1 ? std::atoi(argv[1]) : 8;
  const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
  const int idle = argc > 3 ? std::atoi(argv[3]) : 200;
  kelto::e2e::ServerProcess::Options options;
  options.binary = argc > 4 ? argv[4] : KELTO_RELEASE_SERVER;
  kelto::e2e::ServerProcess server(options);
  const std::string ask = "GET /status HTTP/1.1\r\nHost: 127.0.0.1:" +
                          std::to_string(server.port()) + "\r\n\r\n";

  std::atomic<bool> stop{false};
  // The idle connections: one request every 2 s keeps each within the server's idle time, and
  // one that the server closes (after its 100th request) is opened again.
  std::thread background([&] {
    std::vector<int> fds(static_cast<size_t>(idle), -1);
    while (!stop) {
      for (int& fd : fds) {
        if (fd < 0) fd = kelto::e2e::ConnectLoopback(server.port());
        if (fd < 0) continue;
        char buf[4096];
        while (::recv(fd, buf, sizeof buf, MSG_DONTWAIT) > 0) {
        }
        if (::send(fd, ask.data(), ask.size(), MSG_NOSIGNAL) < 0) {
          ::close(fd);
          fd = -1;
        }
      }
      for (int i = 0; i < 20 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (int fd : fds) {
      if (fd >= 0) ::close(fd);
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::vector<std::vector<double>> times(static_cast<size_t>(clients));
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      auto cli = server.Client();
      cli->set_keep_alive(true);
      while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const auto t = Clock::now();
        auto res = cli->Get("/status");
        if (!res || res->status != 200) ++failed;
        times[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double, std::micro>(Clock::now() - t).count());
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  stop = true;
  background.join();

  std::vector<double> all;
  for (const auto& v : times) all.insert(all.end(), v.begin(), v.end());
  std::printf(
      "%d kept-alive clients beside %d idle connections, %.1f s: %zu requests, %.0f per second, "
      "p50 %.0f us, p99 %.0f us, %d failed\n",
      clients, idle, elapsed, all.size(), static_cast<double>(all.size()) / elapsed,
      Percentile(all, 0.5), Percentile(all, 0.99), failed.load());
  return failed.load() == 0 ? 0 : 1;
}
