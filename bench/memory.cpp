// Resident memory of the real kelto_server (VmRSS and RssAnon, MiB) over big requests, each
// case on a server of its own:
// - the full 6+1 run (game 2, 17,721,088 codes through the four-condition group, 2,362,318 kept)
//   30 times in a row: at rest and after runs 1, 20 and 30, with the set cache at its default
//   budget (equal results share one cached copy) and with nothing cached (what the runs
//   themselves leave). Target: after 30 within 10 MB of after 1. Then the time of a page of the
//   last result.
// - the set cache's bound: three keno runs of 30,045,015 codes, then three single-match runs,
//   each of 29 other matches at 8*1 (4,292,145 codes), then every basket deleted. Target: at
//   most rest + budget + 200 MB after the runs and rest + 200 MB after the deletion.
// - 100 chunked bodies of 140 MiB, 8 at once, each refused. Target: rest + 200 MB after them.
// The server binary is KELTO_SERVER_BIN when set (the release variant:
// build/server/kelto_server_release).
//
//   bench_memory

#include <httplib.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "big_runs.h"
#include "lib/json.h"
#include "server_harness.h"

namespace {

using namespace kelto;
using e2e::RssMiB;

constexpr double kBudget = 256;

struct Figure {
  double rss = 0;
  double anon = 0;
};

Figure Now(pid_t pid) { return {RssMiB(pid), RssMiB(pid, "RssAnon:")}; }

void Print(const char* what, Figure f) {
  std::printf("  %-34s VmRSS %7.1f  RssAnon %7.1f\n", what, f.rss, f.anon);
}

// The stored key of the run's result; empty when the run did not keep `kept` codes.
std::string RunKey(httplib::Client& cli, const std::string& path, const Json& body, int64_t kept) {
  auto res = cli.Post(path, body.dump(), "application/json");
  if (!res || res->status != 200) return {};
  const Json reply = Json::parse(res->body, nullptr, false);
  if (!reply.contains("result") || reply["result"].value("ono", int64_t{-1}) != kept) return {};
  return reply["result"].value("key", "");
}

bool Run(httplib::Client& cli, const std::string& path, const Json& body, int64_t kept) {
  return !RunKey(cli, path, body, kept).empty();
}

// Pages of 100 codes of the set under the key, spread over its `count` codes: median
// and slowest time of a page in ms. False when a page did not answer.
bool PageTimes(httplib::Client& cli, const std::string& key, int64_t count) {
  constexpr int kPages = 400;
  std::vector<double> ms;
  for (int i = 0; i < kPages; ++i) {
    const int64_t first = count / kPages * i;
    const Json body = {{"m", ""}, {"p", {{"f", key}, {"o", first}, {"c", 100}}}};
    const auto start = std::chrono::steady_clock::now();
    auto res = cli.Post("/v1/tools/filter/2", body.dump(), "application/json");
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    if (!res || res->status != 200 || res->body.find("\"co\"") == std::string::npos) return false;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  a page of 100 of the last result: median %.2f ms, max %.2f ms (%d pages)\n",
              ms[ms.size() / 2], ms.back(), kPages);
  return true;
}

std::string Load() {
  std::ifstream in("/proc/loadavg");
  std::string l;
  std::getline(in, l);
  return l;
}

// Returns false when a run did not answer as expected.
bool SsqRuns(const char* title, const std::map<std::string, std::string>& extra) {
  e2e::ServerProcess::Options options;
  options.extra = extra;
  e2e::ServerProcess server(options);
  auto cli = server.Client();
  cli->set_read_timeout(300, 0);
  const Json body = e2e::FullSsqRun();
  std::printf("full 6+1 run x30, %s\n", title);
  Print("at rest", Now(server.pid()));
  Figure first;
  std::string key;
  for (int i = 1; i <= 30; ++i) {
    key = RunKey(*cli, "/v1/tools/filter/2", body, e2e::kSsqKept);
    if (key.empty()) return false;
    const Figure f = Now(server.pid());
    if (i == 1) first = f;
    if (i == 1 || i == 20 || i == 30) Print(("after run " + std::to_string(i)).c_str(), f);
    if (i == 30) {
      std::printf("  after 30 - after 1: VmRSS %+.1f, RssAnon %+.1f (target within 10 MB)\n",
                  f.rss - first.rss, f.anon - first.anon);
    }
  }
  return PageTimes(*cli, key, e2e::kSsqKept);
}

bool CachedSets() {
  e2e::ServerProcess server;
  auto cli = server.Client();
  cli->set_read_timeout(600, 0);
  const Figure rest = Now(server.pid());
  std::printf("set cache, budget %.0f MiB\n", kBudget);
  Print("at rest", rest);
  for (int i = 1; i <= 3; ++i) {
    if (!Run(*cli, "/v1/tools/filter/22", e2e::KenoRun(), e2e::kKenoCodes)) return false;
    Print(("after keno run " + std::to_string(i)).c_str(), Now(server.pid()));
  }
  for (int i = 1; i <= 3; ++i) {
    if (!Run(*cli, "/v1/tools/filter/24", e2e::SingleMatchRun(i), e2e::kSingleMatchCodes)) {
      return false;
    }
    Print(("after single-match run " + std::to_string(i)).c_str(), Now(server.pid()));
  }
  const Figure held = Now(server.pid());
  for (int game : {22, 24}) {
    cli->Post("/v1/tools/bucket/" + std::to_string(game) + "/clear", R"({"p":{}})",
              "application/json");
  }
  const Figure cleared = Now(server.pid());
  Print("after deleting the baskets", cleared);
  std::printf("  after the runs: %.1f <= %.1f (rest + budget + 200): %s\n", held.rss,
              rest.rss + kBudget + 200, held.rss <= rest.rss + kBudget + 200 ? "yes" : "NO");
  std::printf("  after the deletion: %.1f <= %.1f (rest + 200): %s\n", cleared.rss, rest.rss + 200,
              cleared.rss <= rest.rss + 200 ? "yes" : "NO");
  return true;
}

void RefusedBodies() {
  e2e::ServerProcess server;
  const Figure rest = Now(server.pid());
  std::printf("100 chunked bodies of 140 MiB, 8 at once\n");
  Print("at rest", rest);
  std::atomic<int> next{0}, refused{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < 8; ++c) {
    clients.emplace_back([&] {
      while (next++ < 100)
        refused +=
            e2e::ChunkedPutStatus(server.port(), "user.big", 140).rfind("HTTP/1.1 413", 0) == 0;
    });
  }
  for (std::thread& t : clients) t.join();
  const Figure after = Now(server.pid());
  Print(("after them (" + std::to_string(refused.load()) + " refused)").c_str(), after);
  std::printf("  %.1f <= %.1f (rest + 200): %s\n", after.rss, rest.rss + 200,
              after.rss <= rest.rss + 200 ? "yes" : "NO");
}

}  // namespace

int main() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  sched_getaffinity(0, sizeof cpus, &cpus);
  std::printf("server %s, %d cores to run on, load %s\n", e2e::ServerBinary().c_str(),
              CPU_COUNT(&cpus), Load().c_str());
  bool ok = SsqRuns("default set cache", {});
  ok = SsqRuns("nothing cached (cache.sets.limit 0)", {{"cache.sets.limit", "0"}}) && ok;
  ok = CachedSets() && ok;
  RefusedBodies();
  std::printf("load after %s\n", Load().c_str());
  if (!ok) std::printf("a run did not answer as expected\n");
  return ok ? 0 : 1;
}
