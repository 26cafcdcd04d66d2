// Formulas that grow without end, each run once per iteration as the formula test runs it: a
// record of a session of its own, taken from the pool and returned after the session ended.
//   Budget/Concat   `a = a.concat(a)` in a loop;
//   Budget/Double   `s += s` in a loop;
//   Budget/Objects  3,000,000 objects pushed onto an array.
// Time: from taking the record to having returned it (manual time). Counters: "peak_MiB", the
// largest resident size (VmHWM, reset before each run) above the resident size before the run;
// "after_MiB", the resident size after the record was returned, above the same; "stopped", 1
// when every run was stopped by a budget.
//
//   bench_formula_budget [--benchmark_filter=Double]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <fstream>
#include <string>

#include "codec/register.h"
#include "db/path.h"
#include "lot/id.h"
#include "script/pool.h"
#include "testing/fixture.h"

namespace {

using namespace kelto;

// A figure of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string k;
  while (in >> k) {
    if (k == key + ":") {
      double kb = 0;
      in >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

// Sets VmHWM back to the resident size now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Budget(benchmark::State& state, const char* formula) {
  double peak = 0;
  double after = 0;
  bool stopped = true;
  for (auto _ : state) {
    const double before = StatusMiB("VmRSS");
    ResetPeak();
    const auto start = std::chrono::steady_clock::now();
    {
      script::Session session;
      auto h = script::GetHelper(lot::kSsq, session);
      const script::Result r = h->RunString(formula);
      stopped = stopped && !r.ok;
      session.End();
      script::PutHelper(std::move(h));
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    peak = std::max(peak, StatusMiB("VmHWM") - before);
    after = std::max(after, StatusMiB("VmRSS") - before);
  }
  state.counters["peak_MiB"] = peak;
  state.counters["after_MiB"] = after;
  state.counters["stopped"] = stopped ? 1 : 0;
}

BENCHMARK_CAPTURE(Budget, Concat, "var a = [1]; while (true) a = a.concat(a);")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Budget, Double, "var s = 'x'; while (true) s += s;")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Budget, Objects,
                  "var a = []; for (var i = 0; i < 3e6; i++) a.push({i: i}); a.length")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int qt_argc = 1;
  QCoreApplication app(qt_argc, argv);  // QJSEngine needs one
  std::setlocale(LC_ALL, "C");
  codec::RegisterCodecs();
  testing::TempDir dir;
  db::SetDBPath(dir.path());
  testing::BuildHis(dir.path(), lot::kSsq);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
