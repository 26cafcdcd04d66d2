// The single-match road over HTTP: the real kelto_server started on its own port, a game-24
// ticket of M matches with one outcome each and pass 8*1 (C(M, 8) codes of M bytes; 4,292,145 at
// the default 29) run with an empty tree, so the request makes, stores and pages the whole set.
// Prints each of three requests' time, the server's resident size before, at the peak and
// after, and the peak's growth over the resident size at rest against the raw code bytes
// (targets: 5 s a request, at most 2 x the raw bytes).
//
//   bench_road_dc [matches, default 29]

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "lib/json.h"
#include "server_harness.h"

namespace {

using kelto::Json;
using kelto::e2e::RssMiB;
using Clock = std::chrono::steady_clock;

double Choose(int n, int k) {
  double c = 1;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const int matches = argc > 1 ? std::atoi(argv[1]) : 29;
  std::string co = "SPF|", sp;
  for (int m = 1; m <= matches; ++m) {
    co += (m > 1 ? "," : "") + std::to_string(1000 + m) + "=" + "310"[m % 3];
    sp += "1.85 3.20 4.10 ";
  }
  co += "|8*1|1";
  const Json body = {{"m", "f"}, {"p", {{"co", co}, {"sp", sp}, {"cn", {{"p", Json::array()}}}}}};
  const double codes = Choose(matches, 8);
  const double raw_mib = codes * matches / (1 << 20);

  kelto::e2e::ServerProcess server;
  auto cli = server.Client();
  cli->set_read_timeout(600, 0);
  const pid_t pid = server.pid();
  const double rest = RssMiB(pid);
  std::printf("game 24, %d matches, pass 8*1: %.0f codes, %.1f MiB of raw code bytes\n", matches,
              codes, raw_mib);
  std::printf("%-8s %10s %10s %10s %12s %10s\n", "request", "seconds", "peak MiB", "after MiB",
              "peak/raw", "kept");
  for (int i = 0; i < 3; ++i) {
    kelto::e2e::RssPeak sampler(pid);
    const auto start = Clock::now();
    auto res = cli->Post("/v1/tools/filter/24", body.dump(), "application/json");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double peak = sampler.Stop();
    long long kept = -1;
    if (res && res->status == 200) {
      const Json reply = Json::parse(res->body, nullptr, false);
      if (reply.contains("result"))
        kept = reply["result"].value("ono", -1LL);
      else
        std::printf("reply: %.200s\n", res->body.c_str());
    }
    std::printf("%-8d %10.3f %10.1f %10.1f %12.2f %10lld\n", i + 1, seconds, peak, RssMiB(pid),
                (peak - rest) / raw_mib, kept);
  }
  std::ifstream load("/proc/loadavg");
  std::string l;
  std::getline(load, l);
  std::printf("resident at rest %.1f MiB; load %s\n", rest, l.c_str());
  return 0;
}
