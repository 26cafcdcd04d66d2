// Slow clients against the real kelto_server (the release variant), one load at a time, while
// /status is asked every 20 ms on a connection of its own each time; prints the median, 99th
// percentile and largest answer time of /status under each load (target: max under 100 ms) and
// how the server ended the slow connections.
//
//   heads     connections that each send one byte of a request head every 250 ms (500)
//   bodies    PUT bodies of 100,000 bytes sent one byte a second (500)
//   chunked   chunked PUT bodies sent one byte a second (500)
//   readers   clients that ask for a 20 MB box value and never read it (70)
//
// A trickling connection that the server closes (past its deadline) is opened again, so the
// load holds for the whole run.
//
//   bench_slow_clients [load|all] [connections] [seconds]   (all, per-load counts, 30 s)

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "server_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kBigValue = 20'000'000;

double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

struct Load {
  const char* name;
  int connections;
  std::string start;               // sent on opening
  std::chrono::milliseconds tick;  // one byte every tick; 0: never send or read more
  int rcvbuf = 0;
};

std::vector<Load> Loads(int port) {
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";
  using std::chrono::milliseconds;
  return {
      {"heads", 500, "GET /status HTTP/1.1\r\nX-Slow: ", milliseconds(250)},
      {"bodies", 500,
       "PUT /v1/box?key=user.slowb HTTP/1.1\r\n" + host + "Content-Length: 100000\r\n\r\n",
       milliseconds(1000)},
      {"chunked", 500,
       "PUT /v1/box?key=user.slowc HTTP/1.1\r\n" + host +
           "Transfer-Encoding: chunked\r\n\r\n186a0\r\n",
       milliseconds(1000)},
      {"readers", 70, "GET /v1/box?key=user.big HTTP/1.1\r\n" + host + "\r\n", milliseconds(0),
       4096},
  };
}

void Run(kelto::e2e::ServerProcess& server, const Load& load, int connections, double seconds) {
  struct Slow {
    int fd;
    Clock::time_point opened;
  };
  std::vector<Slow> slow;
  auto open = [&] {
    int fd = kelto::e2e::ConnectLoopback(server.port(), load.rcvbuf);
    if (fd < 0) return;
    ::send(fd, load.start.data(), load.start.size(), MSG_NOSIGNAL);
    slow.push_back({fd, Clock::now()});
  };
  for (int i = 0; i < connections; ++i) open();
  const size_t opened_at_start = slow.size();
  const auto start = Clock::now();
  std::atomic<bool> stop{false};
  std::vector<double> lived;  // seconds from opening to the server's close
  int timed_out = 0;
  std::thread trickle([&] {
    if (load.tick.count() == 0) return;
    while (!stop) {
      for (size_t i = 0; i < slow.size(); ++i) {
        char buf[256];
        ssize_t n = ::recv(slow[i].fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0 && std::strncmp(buf, "HTTP/1.1 408", 12) == 0) ++timed_out;
        if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
          lived.push_back(std::chrono::duration<double>(Clock::now() - slow[i].opened).count());
          ::close(slow[i].fd);
          slow.erase(slow.begin() + static_cast<ptrdiff_t>(i--));
          continue;
        }
        ::send(slow[i].fd, "x", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      }
      while (slow.size() < opened_at_start) open();
      std::this_thread::sleep_for(load.tick);
    }
  });
  std::vector<double> ms;
  int failed = 0;
  while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
    auto cli = server.Client();
    cli->set_read_timeout(60);
    const auto t = Clock::now();
    auto res = cli->Get("/status");
    if (!res || res->status != 200) ++failed;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop = true;
  trickle.join();
  std::printf(
      "%-8s %4zu open: /status x%zu: p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d failed; "
      "closed by the server: %zu (408: %d), after %.1f s (median)\n",
      load.name, opened_at_start, ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.99),
      Percentile(ms, 1.0), failed, lived.size(), timed_out, Percentile(lived, 0.5));
  std::fflush(stdout);
  for (const Slow& s : slow) ::close(s.fd);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const int connections = argc > 2 ? std::atoi(argv[2]) : 0;
  const double seconds = argc > 3 ? std::atof(argv[3]) : 30;
  kelto::e2e::ServerProcess::Options options;
  options.binary = KELTO_RELEASE_SERVER;
  kelto::e2e::ServerProcess server(options);
  {
    auto cli = server.Client();
    cli->set_read_timeout(120);
    cli->set_write_timeout(120);
    std::string value(kBigValue, 'v');
    auto put = cli->Put("/v1/box?key=user.big", value, "application/octet-stream");
    if (!put || put->status != 200) {
      std::fprintf(stderr, "storing the %zu B value failed: %s\n", kBigValue,
                   put ? put->body.c_str() : httplib::to_string(put.error()).c_str());
      return 1;
    }
  }
  for (const Load& load : Loads(server.port())) {
    if (which != "all" && which != load.name) continue;
    Run(server, load, connections > 0 ? connections : load.connections, seconds);
    // The connections just closed leave the server before the next load.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  return 0;
}
