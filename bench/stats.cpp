// Code-file statistics against one draw through their reply wrapper: the prize query over
// 1,000,000 random 6+1 tickets and the vertical statistics over 1,000,000 random 5-digit codes
// (fixed seeds).
//
// BM_Hit and BM_Vertical time one request's work once its code source is read, which is what
// the speed goal covers: reading the draw text, the hit counts over the codes in bitmask form
// (each code converted from the decimal form a read gives), the summaries, writing the whole
// reply envelope into the reply body, and dropping the set. Each request gets its own copy of
// the set as a read leaves it, made with the clock paused. BM_HitFromFile is the whole prize
// query from a file of the same 1,000,000 lines, the read included, for comparison.
//
// Counters per request: user and sys CPU time in ms and minor page faults of the timed part,
// and the reply size in bytes.
//
//   bench_stats [Google Benchmark flags]

#include "tools/stats/stats.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <random>

#include "codec/register.h"
#include "codes/code.h"
#include "core/wrappers.h"
#include "lot/id.h"

namespace {

namespace core = kelto::core;
namespace stats = kelto::tools::stats;
using kelto::codes::FCode;
constexpr int kCodes = 1'000'000;
constexpr char kSsqDraw[] = "03 08 15 21 27 33+09";

std::vector<std::string> SsqLines() {
  std::mt19937 rng(52);
  std::vector<std::string> lines;
  std::vector<int> reds(33);
  for (int i = 0; i < kCodes; ++i) {
    for (int k = 0; k < 33; ++k) reds[k] = k + 1;
    std::shuffle(reds.begin(), reds.end(), rng);
    std::sort(reds.begin(), reds.begin() + 6);
    lines.push_back(fmt::format("{:02d} {:02d} {:02d} {:02d} {:02d} {:02d}+{:02d}", reds[0],
                                reds[1], reds[2], reds[3], reds[4], reds[5],
                                1 + static_cast<int>(rng() % 16)));
  }
  return lines;
}

FCode Read(kelto::lot::ID game, const std::vector<std::string>& lines) {
  FCode set = kelto::codes::NewFCode(static_cast<int>(game));
  set.AddStrings(lines);
  return set;
}

std::vector<std::string> P5Lines() {
  std::mt19937 rng(53);
  std::vector<std::string> lines;
  for (int i = 0; i < kCodes; ++i) lines.push_back(fmt::format("{:05d}", rng() % 100000));
  return lines;
}

// CPU time and minor faults of this process, summed over the timed parts of a run.
class Usage {
 public:
  void Start() { getrusage(RUSAGE_SELF, &start_); }
  void Stop() {
    rusage now{};
    getrusage(RUSAGE_SELF, &now);
    user_ += Ms(now.ru_utime) - Ms(start_.ru_utime);
    sys_ += Ms(now.ru_stime) - Ms(start_.ru_stime);
    faults_ += static_cast<double>(now.ru_minflt - start_.ru_minflt);
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["user_ms"] = user_ / n;
    state.counters["sys_ms"] = sys_ / n;
    state.counters["faults"] = faults_ / n;
  }

 private:
  static double Ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }
  rusage start_{};
  double user_ = 0, sys_ = 0, faults_ = 0;
};

// Runs the route once per iteration on a fresh copy of `read` (made with the clock paused).
void RunRoute(benchmark::State& state, const FCode& read,
              void (*reply)(const FCode& set, std::string& out)) {
  std::unique_ptr<FCode> set;
  const core::RequestHandler route =
      core::RpcTextResult([&](core::Request&, std::string& out) { reply(*set, out); });
  const httplib::Request raw;
  Usage usage;
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set = std::make_unique<FCode>(read.Clone());
    state.ResumeTiming();
    usage.Start();
    core::Request req(raw);
    core::Response res;
    route(req, res);
    set.reset();
    bytes = res.body.size();
    usage.Stop();
  }
  usage.Report(state);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kCodes);
}

void BM_Hit(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  const FCode read = Read(kelto::lot::kSsq, SsqLines());
  RunRoute(state, read,
           [](const FCode& set, std::string& out) { stats::HitReply(kSsqDraw, set, out); });
}
BENCHMARK(BM_Hit)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Vertical(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  const FCode read = Read(kelto::lot::kP5, P5Lines());
  RunRoute(state, read, [](const FCode& set, std::string& out) {
    const std::array<bool, 5> flags{true, true, true, true, true};
    stats::VerticalReply("12345", set, flags, out);
  });
}
BENCHMARK(BM_Vertical)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HitFromFile(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  const std::string path = fmt::format("/tmp/bench_stats-{}.txt", getpid());
  {
    std::ofstream file(path);
    for (const std::string& line : SsqLines()) file << line << '\n';
  }
  const std::string body =
      kelto::Json{{"v", kSsqDraw}, {"i", kelto::lot::kSsq}, {"f", {{"f", path}}}}.dump();
  const stats::BasketLines no_basket = [](int64_t, std::string_view) {
    return std::vector<std::string>();
  };
  Usage usage;
  for (auto _ : state) {
    usage.Start();
    std::string out;
    stats::Hit(body, no_basket, out);
    benchmark::DoNotOptimize(out);
    usage.Stop();
  }
  usage.Report(state);
  std::remove(path.c_str());
}
BENCHMARK(BM_HitFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
