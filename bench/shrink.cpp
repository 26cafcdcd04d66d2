// The keno wheel route's random method on "6|01 … 32" (C(32, 6) = 906,192 tickets) with the
// guarantees C = 5 and C = 3: parse, expansion, greedy reduction, sort, and the write of the
// result into a code-set store and basket in a temporary folder. The counter "peak_mib" is the
// process's peak resident memory after the run.
//
//   bench_shrink [Google Benchmark flags]

#include "tools/shrink/shrink.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <sys/resource.h>

#include <filesystem>

#include "codec/register.h"
#include "codes/store.h"
#include "lot/id.h"
#include "testing/fixture.h"
#include "workbench/bucket.h"
#include "workbench/factory.h"
#include "workbench/settings_store.h"
#include "workbench/text_filter.h"

namespace {

namespace ks = kelto::tools::shrink;

void BM_Random(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  kelto::testing::TempDir dir;
  const std::string temp = dir.path() + "/t";
  std::filesystem::create_directories(temp);
  std::filesystem::create_directories(dir.path() + "/f");
  const kelto::codes::GameId game = kelto::lot::kKl8;
  auto factory = std::make_shared<kelto::workbench::FilterFactory>(
      game, std::make_shared<kelto::workbench::TextFilter>(game),
      std::make_unique<kelto::codes::FileStore>(game, temp),
      kelto::workbench::NewBucket(game, temp, [](const std::string&) {}),
      kelto::workbench::NewSettings(game, dir.path() + "/f"));
  ks::Env env;
  env.factory = [factory] { return factory; };
  env.seed = [] { return uint32_t{51}; };
  std::string numbers;
  for (int i = 1; i <= 32; ++i) numbers += fmt::format(" {:02d}", i);
  const std::string body = fmt::format(R"({{"v":["6|{}"],"h":{{"n":6,"x":{}}},"i":22,"c":true}})",
                                       numbers.substr(1), state.range(0));
  int64_t kept = 0;
  for (auto _ : state) {
    const std::string key = ks::Handler(body, env);
    kept = factory->File(key)->Count();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["kept"] = static_cast<double>(kept);
  state.counters["peak_mib"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Random)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
