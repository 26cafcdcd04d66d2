// Seeded number sets of keno: one create request of 20 omission-ranked entries with their
// front-zone hit ranges, each back-tested over the 100 newest real 快乐8 draws of data/draws
// (2,000 rankings, each one statistics query of the omission store). The draw database, the
// folded statistics and the loaded history are warm before timing.
//
//   bench_media [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "codec/register.h"
#include "db/his_db.h"
#include "lot/id.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "tools/pick/media.h"

namespace {

namespace pick = kelto::tools::pick;

std::string Body() {
  std::string q;
  for (int i = 0; i < 20; ++i) {
    const int first = 1 + i * 3;
    q += fmt::format(R"({}{{"s":{},"r":{{"t":1,"v":[{},{}]}}}})", i ? "," : "", i + 1, first,
                     first + 9);
  }
  return fmt::format(R"({{"q":[{}],"i":0,"r":true}})", q);
}

void BM_CreateRanked(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  kelto::testing::TempDir dir;
  kelto::testing::BuildHis(dir.path() + "/db", kelto::lot::kKl8);
  kelto::db::HisDB his(kelto::db::HisDB::Options{dir.path() + "/db", {}});
  kelto::omit::DBList::Options options;
  options.his = &his;
  auto store = kelto::omit::DBList::New(dir.path(), options);
  pick::Env env;
  env.his = &his;
  env.store = store.get();
  pick::Calc calc(env);
  const std::string body = Body();
  calc.CreateHandler(kelto::lot::kKl8, body);  // warm: statistics folded, history loaded
  size_t entries = 0;
  for (auto _ : state) {
    kelto::Json out = calc.CreateHandler(kelto::lot::kKl8, body);
    entries = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_CreateRanked)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
