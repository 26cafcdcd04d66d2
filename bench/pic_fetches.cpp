// Picture fetches of a silent host against the real kelto_server (the release variant, started
// with "pic.loopback" "1" so that a loopback listener stands in for a public host): 10 parallel
// `GET /v1/pic?url=http://127.0.0.1:<silent>/xN.png` while /status is asked every 20 ms on a
// connection of its own each time. Prints the median, 99th percentile and largest answer time of
// /status (target: max under 100 ms), when each fetch ended and what it answered (target: all by
// 10 s). The release variant keeps no log: a fetch that waited for one of the 4 slots in vain
// ends near 1 s, one that reached the host ends at its connect or total limit, and the accepting
// listener counts the connections that reached it.
//
//   none       no fetches: /status alone for 10.5 s, the loaded machine's own figures
//   accepting  a listener that accepts every connection and never sends or reads a byte
//   backlog    a listener that never accepts, its queue filled beforehand (connects hang)
//
//   bench_pic_fetches [host|all] [fetches]   (all, 10)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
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

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A loopback listener that never sends a byte. Accepting: every connection is taken and held
// open. Otherwise the accept queue (backlog 0: one connection) is filled by connections of this
// process, so that a further connect gets no answer to its SYN.
class SilentHost {
 public:
  explicit SilentHost(bool accepting) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(fd_, accepting ? 64 : 0) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      throw std::runtime_error("silent listener");
    }
    port_ = ntohs(addr.sin_port);
    if (accepting) {
      acceptor_ = std::thread([this] {
        while (!stop_) {
          pollfd p{fd_, POLLIN, 0};
          if (::poll(&p, 1, 50) <= 0) continue;
          int c = ::accept(fd_, nullptr, nullptr);
          if (c < 0) continue;
          std::lock_guard lock(mu_);
          held_.push_back(c);
        }
      });
      return;
    }
    // Connects until one stays unanswered for 300 ms: the queue is then full.
    while (held_.size() < 16) {
      int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
      held_.push_back(c);
      pollfd p{c, POLLOUT, 0};
      if (::poll(&p, 1, 300) == 0) break;
      ++queued_;
    }
  }
  ~SilentHost() {
    stop_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    for (int c : held_) ::close(c);
    ::close(fd_);
  }
  SilentHost(const SilentHost&) = delete;
  SilentHost& operator=(const SilentHost&) = delete;

  int port() const { return port_; }
  int queued() const { return queued_; }  // connections of this process filling the queue
  size_t accepted() {
    std::lock_guard lock(mu_);
    return acceptor_.joinable() ? held_.size() : 0;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  int queued_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::mutex mu_;
  std::vector<int> held_;
};

enum class Host { kNone, kAccepting, kBacklog };

void Run(kelto::e2e::ServerProcess& server, const char* name, Host kind, int fetches) {
  // Without a host, /status alone for as long as the slowest fetch may take: the machine's own
  // figures to set the others against.
  const bool quiet = kind == Host::kNone;
  if (quiet) fetches = 0;
  std::optional<SilentHost> host;
  if (!quiet) host.emplace(kind == Host::kAccepting);
  struct Ended {
    double at = -1;  // seconds from the start
    std::string answer;
  };
  std::vector<Ended> ended(fetches);
  std::atomic<int> left{fetches};
  const auto start = Clock::now();
  std::vector<std::thread> clients;
  for (int i = 0; i < fetches; ++i) {
    clients.emplace_back([&, i] {
      auto cli = server.Client();
      cli->set_read_timeout(60);
      const std::string url =
          "http://127.0.0.1:" + std::to_string(host->port()) + "/x" + std::to_string(i) + ".png";
      auto res = cli->Get("/v1/pic", httplib::Params{{"url", url}}, httplib::Headers{});
      ended[i].at = Since(start);
      ended[i].answer = res ? std::to_string(res->status) + ", " +
                                  std::to_string(res->body.size()) + " B"
                            : "no answer: " + httplib::to_string(res.error());
      --left;
    });
  }
  std::vector<double> ms;
  std::vector<double> slow_at;  // when an answer over 100 ms was asked for, seconds from the start
  int failed = 0;
  // Asked until every fetch ended and 0.5 s more, at most 30 s.
  Clock::time_point all_ended{};
  while (Since(start) < 30) {
    if (left == 0 && all_ended == Clock::time_point{}) all_ended = Clock::now();
    if (all_ended != Clock::time_point{} && Since(all_ended) > 0.5 &&
        (!quiet || Since(start) > 10.5)) {
      break;
    }
    auto cli = server.Client();
    cli->set_read_timeout(60);
    const auto t = Clock::now();
    auto res = cli->Get("/status");
    if (!res || res->status != 200) ++failed;
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    if (ms.back() > 100) slow_at.push_back(std::chrono::duration<double>(t - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  for (std::thread& c : clients) c.join();
  const std::string listener =
      quiet ? "none"
      : kind == Host::kAccepting
          ? std::to_string(host->accepted()) + " connections accepted"
          : std::to_string(host->queued()) + " queued before, never accepts";

  std::sort(ended.begin(), ended.end(), [](const Ended& a, const Ended& b) { return a.at < b.at; });
  std::printf("%-9s %d fetches (listener: %s): /status x%zu: p50 %.2f ms, p99 %.2f ms, "
              "max %.2f ms, %d failed, %zu over 100 ms",
              name, fetches, listener.c_str(), ms.size(), Percentile(ms, 0.5),
              Percentile(ms, 0.99), Percentile(ms, 1.0), failed, slow_at.size());
  if (!slow_at.empty()) {
    std::printf(" (asked at");
    for (double t : slow_at) std::printf(" %.2f", t);
    std::printf(" s)");
  }
  std::printf("\n");
  if (!quiet) {
    std::printf("          ended at (s):");
    for (const Ended& e : ended) std::printf(" %.3f", e.at);
    std::printf("\n          answers:");
    std::map<std::string, int> answers;
    for (const Ended& e : ended) ++answers[e.answer];
    for (const auto& [answer, n] : answers) std::printf(" %d x (%s)", n, answer.c_str());
    const double last = ended.empty() ? 0 : ended.back().at;
    if (last <= 10) {
      std::printf("\n          last ended at %.3f s: all ended by 10 s: yes\n", last);
    } else {
      std::printf("\n          last ended at %.3f s: all ended by 10 s: no (%.0f ms past)\n", last,
                  (last - 10) * 1000);
    }
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "all";
  const int fetches = argc > 2 ? std::atoi(argv[2]) : 10;
  kelto::e2e::ServerProcess::Options options;
  options.binary = KELTO_RELEASE_SERVER;
  options.extra["pic.loopback"] = "1";
  kelto::e2e::ServerProcess server(options);
  const struct {
    const char* name;
    Host kind;
  } hosts[] = {{"none", Host::kNone}, {"accepting", Host::kAccepting}, {"backlog", Host::kBacklog}};
  for (const auto& h : hosts) {
    if (which != "all" && which != h.name) continue;
    Run(server, h.name, h.kind, fetches);
    // The fetches' connections leave the server before the next host.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  return 0;
}
