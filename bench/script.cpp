// Script conditions over 100,000 random 双色球 codes, each code run as the free-formula
// condition runs it: take a record from the pool, set the code and issue, run, put it back.
//   .../RunString   the script text is compiled on every run;
//   .../RunProgram  the script is prepared once (a one-expression script is compiled once per
//                   engine; others still compile per run).
// Formulas: Sum — the sum's last digit; Hits — hits on the latest draw (two draw-database
// reads per code) plus the AC value; Statements — three statements, not one expression.
// Counter: codes/s.
//   Zygs/<formula>/<workers>   the free-formula condition (zygs) in a filter run over game 5's
//                   100,000 codes 00000 to 99999, on one and on all workers (bench/tree_run.h
//                   counters); Max — `Math.max(1, 2) > 0 ? 1 : 2`, Sum — `C(1) + Sum(1, 2) > 0 ?
//                   1 : 2`, Spread — `Max(...C()) > 0 ? 1 : 2`.
//   Zygs1000/<formula>/1   the same over game 4's 1,000 codes 000 to 999 (one task: a group
//                   of 1,000 codes is not cut).
//   Budget/<formula>   a formula that grows without end, run once per iteration as the formula
//                   test runs it: a record of a session of its own, returned after the session
//                   ended. Concat — `a = a.concat(a)` in a loop; Double — `s += s` in a loop;
//                   Objects — 3,000,000 objects pushed onto an array. Time: from taking the
//                   record to having returned it. Counters: "peak_MiB", the largest resident
//                   size (VmHWM, reset before each run) above the resident size before the run;
//                   "after_MiB", the resident size after the record was returned, above the
//                   same; "stopped", 1 when every run failed (was stopped by a budget).
//
//   bench_script [--benchmark_filter=Sum]

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <fstream>
#include <string>
#include <vector>

#include "bench/tree_run.h"
#include "codec/p3/p3.h"
#include "codec/p5/p5.h"
#include "codec/register.h"
#include "codes/rand.h"
#include "db/path.h"
#include "filter/modules/catalogue.h"
#include "filter/p3/catalogue.h"
#include "filter/p5/catalogue.h"
#include "lot/id.h"
#include "script/pool.h"
#include "testing/fixture.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::script;

constexpr int kCodes = 100'000;

const std::vector<ByteBuffer>& Codes() {
  static const std::vector<ByteBuffer> codes = [] {
    Rand r;
    r.Seed(2024);
    std::vector<ByteBuffer> out;
    out.reserve(kCodes);
    for (int i = 0; i < kCodes; ++i) {
      ByteBuffer code = GetBuffer(7);
      r.Randomizer(33, std::span<uint8_t>(code.data(), 6), 1);
      std::sort(code.data(), code.data() + 6);
      code[6] = static_cast<uint8_t>(r.Uint32n(16) + 1);
      out.push_back(code);
    }
    return out;
  }();
  return codes;
}

std::int64_t g_issue = 0;  // the newest stored draw; "P" reads the draws before it

void Run(benchmark::State& state, const char* formula, bool program) {
  const script::Program prepared(formula);
  const script::Session session;  // one formula over many codes, as a filter run takes it
  for (auto _ : state) {
    for (const ByteBuffer& code : Codes()) {
      auto h = script::GetHelper(lot::kSsq, session);
      h->issue = g_issue;
      h->code = code;
      script::Result r = program ? h->RunProgram(prepared) : h->RunString(formula);
      if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        return;
      }
      benchmark::DoNotOptimize(r.value.toNumber());
      script::PutHelper(std::move(h));
    }
  }
  state.counters["codes/s"] =
      benchmark::Counter(static_cast<double>(kCodes) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

constexpr char kSum[] = "Sum(...C()) % 10";
constexpr char kHits[] = "InCount(C(), P()) + Ac(...C())";
constexpr char kStatements[] =
    "let s = Sum(...C()); let k = Max(...C()) - Min(...C()); (s + k) % 3";

BENCHMARK_CAPTURE(Run, Sum / RunString, kSum, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Sum / RunProgram, kSum, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Hits / RunString, kHits, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Hits / RunProgram, kHits, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Statements / RunString, kStatements, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, Statements / RunProgram, kStatements, true)->Unit(benchmark::kMillisecond);

// Game 5's codes 00000 to 99999.
const FCode& FiveDigits() {
  static const FCode* set = [] {
    auto* s = new FCode(codec::p5::NewFCode());
    s->List().Reserve(100'000, 5);
    for (int n = 0; n < 100'000; ++n) {
      uint8_t c[5];
      for (int k = 4, v = n; k >= 0; --k, v /= 10) c[k] = static_cast<uint8_t>(v % 10);
      s->Add(CodeView(c, 5, CodeFlags{}));
    }
    return s;
  }();
  return *set;
}

// Game 4's codes 000 to 999.
const FCode& ThreeDigits() {
  static const FCode* set = [] {
    auto* s = new FCode(codec::p3::NewFCode());
    s->List().Reserve(1'000, 3);
    for (int n = 0; n < 1'000; ++n) {
      const uint8_t c[3] = {static_cast<uint8_t>(n / 100), static_cast<uint8_t>(n / 10 % 10),
                            static_cast<uint8_t>(n % 10)};
      s->Add(CodeView(c, 3, CodeFlags{}));
    }
    return s;
  }();
  return *set;
}

std::string ZygsTree(const char* formula) {
  const Json node = {{"m", "zygs"}, {"p", {{"c", formula}, {"r", {{"n", 1}, {"x", 1}}}}}};
  const Json tree = {{"p", Json::array({Json{{"p", Json::array({node})}}})}};
  return tree.dump();
}

void Zygs(benchmark::State& state, const char* formula) {
  bench::RunTree(state, FiveDigits(), ZygsTree(formula), lot::kP5,
                 static_cast<int>(state.range(0)));
}

void Zygs1000(benchmark::State& state, const char* formula) {
  bench::RunTree(state, ThreeDigits(), ZygsTree(formula), lot::kP3,
                 static_cast<int>(state.range(0)));
}

BENCHMARK_CAPTURE(Zygs, Max, "Math.max(1, 2) > 0 ? 1 : 2")
    ->Apply(bench::OneAndAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zygs, Sum, "C(1) + Sum(1, 2) > 0 ? 1 : 2")
    ->Apply(bench::OneAndAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zygs, Spread, "Max(...C()) > 0 ? 1 : 2")
    ->Apply(bench::OneAndAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zygs1000, Max, "Math.max(1, 2) > 0 ? 1 : 2")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Zygs1000, Spread, "Max(...C()) > 0 ? 1 : 2")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
  g_issue = testing::BuildHis(dir.path(), lot::kSsq).back().issue;
  testing::BuildHis(dir.path(), lot::kP5);
  testing::BuildHis(dir.path(), lot::kP3);
  filter::modules::RegisterCatalogue();
  filter::p5::RegisterCatalogue();
  filter::p3::RegisterCatalogue();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
