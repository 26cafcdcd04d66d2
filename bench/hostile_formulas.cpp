// Hostile formulas against the real kelto_server (the release variant) over the 排列三 draws: 64
// formula tests at once, each a different form that holds the engine in one step it cannot
// interrupt (compiling a function of 30,000 parameters) or crashes it, while /status is asked every
// 20 ms on a connection of its own each time. Prints the median, 99th percentile and largest
// answer time of /status (target: p99 under 100 ms), and the time of each form's answers (every
// run ends by the budget, 2 s, + 0.2 s; the requests past the formula processes' count wait for
// one first).
//
//   bench_hostile_formulas [requests] [server]   (64, the built release variant)

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "lot/id.h"
#include "server_harness.h"
#include "testing/fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The forms, made different from one another by a trailing number (identical requests would
// share one execution).
const char* const kForms[][2] = {
    {"compile", "Function(Array.from({length:3e4},(x,i)=>'a'+i).join(','),'return 1')(); "},
    {"stringify", "var a=[]; for (var i=0;i<1000;i++) a=[a]; JSON.stringify(a,null,10).length; "},
    {"proxies", "var p={}; for (var i=0;i<100000;i++) p=new Proxy(p,{}); p.x; "},
    {"nesting", "var a=[]; for (var i=0;i<1e5;i++) a=[a]; a.toLocaleString().length; "},
};

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::atoi(argv[1]) : 64;
  kelto::e2e::ServerProcess::Options options;
  options.binary = argc > 2 ? argv[2] : KELTO_RELEASE_SERVER;
  options.prepare = [](const std::string& root) {
    kelto::testing::BuildHis(root + "/f/db", kelto::lot::kP3);
  };
  kelto::e2e::ServerProcess server(options);

  std::atomic<bool> done{false};
  std::vector<double> status_ms;
  int status_failed = 0;
  std::thread watcher([&] {
    while (!done.load()) {
      auto cli = server.Client();
      const auto t = Clock::now();
      auto res = cli->Get("/status");
      status_ms.push_back(Ms(Clock::now() - t));
      if (!res || res->status != 200) ++status_failed;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a few calm answers first

  std::map<std::string, std::vector<double>> answer_ms;
  std::map<std::string, std::map<std::string, int>> answers;
  std::vector<std::thread> clients;
  std::vector<std::pair<std::string, std::string>> results(requests);
  std::vector<double> times(requests);
  const auto start = Clock::now();
  for (int i = 0; i < requests; ++i) {
    clients.emplace_back([&, i] {
      const char* const* form = kForms[i % std::size(kForms)];
      const std::string body =
          kelto::Json{{"c", std::string(form[1]) + std::to_string(i)}, {"id", 4}}.dump();
      auto cli = server.Client();
      cli->set_read_timeout(300);
      auto res = cli->Post("/v1/tools/js/test", body, "application/json");
      times[i] = Ms(Clock::now() - start);
      results[i] = {form[0], res ? res->body : "transport: " + httplib::to_string(res.error())};
    });
  }
  for (auto& c : clients) c.join();
  const double all_ms = Ms(Clock::now() - start);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  done = true;
  watcher.join();

  for (int i = 0; i < requests; ++i) {
    answer_ms[results[i].first].push_back(times[i]);
    ++answers[results[i].first][results[i].second.substr(0, 120)];
  }
  std::printf("%d hostile formula tests at once: all answered after %.0f ms\n", requests, all_ms);
  for (const auto& [form, ms] : answer_ms) {
    std::printf("  %-9s x%zu: answered after %.0f … %.0f ms\n", form.c_str(), ms.size(),
                Percentile(ms, 0), Percentile(ms, 1.0));
    for (const auto& [text, n] : answers[form]) std::printf("      %3d × %s\n", n, text.c_str());
  }
  std::printf("/status x%zu: p50 %.2f ms, p99 %.2f ms, max %.2f ms, %d failed\n", status_ms.size(),
              Percentile(status_ms, 0.5), Percentile(status_ms, 0.99), Percentile(status_ms, 1.0),
              status_failed);
  return 0;
}
