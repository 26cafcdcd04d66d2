// A big pasted list through the filter run: 4,430,000 distinct 6+1 tickets as one text in
// "fi"."v" (about 93 MB of lines, the request body a little more), an empty tree, the result
// stored as a set and a basket step. Prints the seconds of each of three requests, the server's
// resident size at rest, the peak above it while the request runs (sampled every 2 ms) as a
// multiple of the body, and the size right after the request and 3 s later.
//
//   bench_paste

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "lib/json.h"
#include "server_harness.h"

namespace {

using kelto::e2e::RssMiB;
using namespace kelto;
using Clock = std::chrono::steady_clock;

constexpr int64_t kLines = 4'430'000;

void Two(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// The first kLines tickets of the 6+1 space in its order, one a line.
std::string Lines() {
  std::string text;
  text.reserve(static_cast<size_t>(kLines) * 21);
  int64_t n = 0;
  int r[6] = {1, 2, 3, 4, 5, 6};
  while (n < kLines) {
    for (int blue = 1; blue <= 16 && n < kLines; ++blue, ++n) {
      for (int k = 0; k < 6; ++k) {
        Two(text, r[k]);
        text.push_back(k < 5 ? ' ' : '+');
      }
      Two(text, blue);
      text.push_back('\n');
    }
    int k = 5;
    while (k >= 0 && r[k] == 33 - (5 - k)) --k;
    if (k < 0) break;
    ++r[k];
    for (int j = k + 1; j < 6; ++j) r[j] = r[j - 1] + 1;
  }
  return text;
}

}  // namespace

int main() {
  e2e::ServerProcess server;
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const pid_t pid = server.pid();
  std::string body;
  {
    const Json request = {{"m", "f"},
                          {"p", {{"fi", {{"v", Lines()}}}, {"cn", {{"p", Json::array()}}}}}};
    body = request.dump();
  }
  const double body_mib = static_cast<double>(body.size()) / (1 << 20);
  const double rest = RssMiB(pid);
  std::printf("pasted list of %lld 6+1 lines, body %.1f MiB, server at rest %.1f MiB, load %s\n",
              static_cast<long long>(kLines), body_mib, rest, [] {
                std::ifstream in("/proc/loadavg");
                static std::string l;
                std::getline(in, l);
                return l.c_str();
              }());
  std::printf("%-8s %10s %12s %10s %10s %10s %10s\n", "request", "seconds", "peak+ MiB", "x body",
              "after MiB", "+3 s MiB", "kept");
  for (int i = 0; i < 3; ++i) {
    kelto::e2e::RssPeak sampler(pid);
    const auto start = Clock::now();
    auto res = cli->Post("/v1/tools/filter/2", body, "application/json");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double peak = sampler.Stop();
    long long kept = -1;
    if (res && res->status == 200) {
      const Json reply = Json::parse(res->body, nullptr, false);
      if (reply.contains("result")) kept = reply["result"].value("ono", int64_t{-1});
    }
    const double after = RssMiB(pid);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::printf("%-8d %10.3f %12.1f %10.2f %10.1f %10.1f %10lld\n", i + 1, seconds, peak - rest,
                (peak - rest) / body_mib, after, RssMiB(pid), kept);
  }
  return 0;
}
