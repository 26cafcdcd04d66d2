// The history matching of a ticket list through HTTP: 100,000 random 6+1 single tickets (fixed
// seed, the tickets of bench_history) as one text against every real 双色球 draw of data/draws,
// POST /v1/tools/code/history/dlt/f on the real server. Prints the seconds of each of three
// requests, the server's resident size at rest, the peak above it while the request runs
// (sampled every 2 ms), the size right after and 3 s later, the processor time the server
// spent on the request (all its threads; on a loaded machine the figure that holds still), the
// reply's bytes, the entries it holds and its rows cut by the reply cap.
//
//   bench_history_route

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ssq_lines.h"
#include "lib/json.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace {

using kelto::e2e::RssMiB;
using namespace kelto;
using Clock = std::chrono::steady_clock;

constexpr int kTickets = 100'000;

// User plus system seconds of the process so far.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  // Fields after the parenthesised name: state is the 3rd, utime the 14th, stime the 15th.
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string l;
  std::getline(in, l);
  return l;
}

}  // namespace

int main() {
  e2e::ServerProcess::Options opts;
  opts.prepare = [](const std::string& root) {
    kelto::testing::BuildHis(root + "/f/db", lot::kSsq);
  };
  e2e::ServerProcess server(opts);
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const pid_t pid = server.pid();
  const std::string body = Json{
      {"f", {{"b", ""}, {"f", ""}, {"c", Json::array()}, {"v", kelto::bench::RandomSsqLines(kTickets)}}},
      {"id", lot::kSsq},
      {"i", 9'999'999}}.dump();
  const double rest = RssMiB(pid);
  std::printf(
      "%d 6+1 tickets against every stored draw, body %.1f MiB, server at rest %.1f MiB, "
      "load %s\n",
      kTickets, static_cast<double>(body.size()) / (1 << 20), rest, Load().c_str());
  std::printf("%-8s %10s %12s %10s %10s %10s %10s %10s %6s\n", "request", "seconds", "peak+ MiB",
              "after MiB", "+3 s MiB", "cpu s", "reply MB", "entries", "cut");
  for (int i = 0; i < 3; ++i) {
    kelto::e2e::RssPeak sampler(pid);
    const double cpu = CpuSeconds(pid);
    const auto start = Clock::now();
    auto res = cli->Post("/v1/tools/code/history/dlt/f", body, "application/json");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double peak = sampler.Stop();
    const double after = RssMiB(pid);
    const double cpu_used = CpuSeconds(pid) - cpu;
    long long entries = -1, cut = -1;
    double reply_mb = 0;
    if (res && res->status == 200) {
      reply_mb = static_cast<double>(res->body.size()) / 1e6;
      const Json reply = Json::parse(res->body, nullptr, false);
      if (reply.contains("result") && reply["result"].is_array()) {
        entries = cut = 0;
        for (const Json& r : reply["result"]) {
          entries += static_cast<long long>(r["v"].size());
          cut += r.contains("t");
        }
      } else if (reply.contains("error")) {
        std::printf("error: %s\n", reply["error"].value("message", "").c_str());
      }
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::printf("%-8d %10.3f %12.1f %10.1f %10.1f %10.2f %10.1f %10lld %6lld\n", i + 1, seconds,
                peak - rest, after, RssMiB(pid), cpu_used, reply_mb, entries, cut);
  }
  std::printf("load after: %s\n", Load().c_str());
  return 0;
}
