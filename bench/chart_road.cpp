// The wide chart requests over HTTP on the real kelto_server, over the real histories: the 6+1
// omission table of every omission key, the 20-of-80 trend table of every column and the
// 3-digit trend table of every column, all draws. Each is asked three times in a row on a fresh
// server: the first is cold (nothing built), the others repeat it; a fourth time the reply is only
// counted as it arrives, not kept, which leaves out the client's own copying of a big body.
// Targets: the first omission table within 2 s; a whole table within 1 s cold and 100 ms
// repeated.
//
//   bench_chart_road

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "lib/json.h"
#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace {

using kelto::Json;
using Clock = std::chrono::steady_clock;

std::string Keys(httplib::Client& cli, int game, int kind) {
  auto res = cli.Get("/v1/chart/list?id=" + std::to_string(game) + "&ft=" + std::to_string(kind));
  std::string fn;
  if (!res) return fn;
  for (const Json& item : Json::parse(res->body))
    fn += (fn.empty() ? "" : ",") + item["k"].get<std::string>();
  return fn;
}

}  // namespace

int main() {
  kelto::e2e::ServerProcess::Options opts;
  opts.prepare = [](const std::string& root) {
    for (kelto::lot::ID g : {kelto::lot::kSsq, kelto::lot::kKl8, kelto::lot::k3d}) {
      kelto::testing::BuildHis(root + "/f/db", g);
    }
  };
  kelto::e2e::ServerProcess server(opts);
  auto cli = server.Client();
  cli->set_read_timeout(120, 0);
  struct Wide {
    const char* name;
    const char* route;
    int game;
    int kind;
  } const wides[] = {{"6+1 omission, every key", "/v1/chart/omit", kelto::lot::kSsq, 4},
                     {"20-of-80 table, every column", "/v1/chart/table", kelto::lot::kKl8, 3},
                     {"3-digit table, every column", "/v1/chart/table", kelto::lot::k3d, 3}};
  std::printf("%-30s %6s %10s %10s %10s %10s %10s\n", "request", "keys", "first ms", "second ms",
              "third ms", "drained ms", "reply MB");
  for (const Wide& w : wides) {
    const std::string fn = Keys(*cli, w.game, w.kind);
    size_t keys = fn.empty() ? 0 : 1;
    for (char c : fn) keys += c == ',';
    const std::string target =
        std::string(w.route) + "?id=" + std::to_string(w.game) + "&limit=99999&fn=" + fn;
    double ms[3] = {0, 0, 0};
    size_t bytes = 0;
    for (double& m : ms) {
      const auto start = Clock::now();
      auto res = cli->Get(target);
      m = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (!res || res->status != 200) {
        std::printf("%s: failed %d\n", w.name, res ? res->status : -1);
        return 1;
      }
      bytes = res->body.size();
    }
    size_t drained = 0;
    const auto start = Clock::now();
    auto res = cli->Get(target, [&](const char*, size_t n) {
      drained += n;
      return true;
    });
    const double drained_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!res || res->status != 200 || drained != bytes) {
      std::printf("%s: drained request failed\n", w.name);
      return 1;
    }
    std::printf("%-30s %6zu %10.1f %10.1f %10.1f %10.1f %10.2f\n", w.name, keys, ms[0], ms[1],
                ms[2], drained_ms, static_cast<double>(bytes) / 1e6);
  }
  std::ifstream load("/proc/loadavg");
  std::string l;
  std::getline(load, l);
  std::printf("load %s\n", l.c_str());
  return 0;
}
