// The keno follow-up and pair counts over all 2,042 real 快乐8 draws of data/draws, and the
// number analysis over the newest 1,000 real 双色球 draws: each handler as a request runs it
// (window query, parse, pass, reply value) with the reply written as the wrappers write JSON,
// no reply cache. The follow-up and pair-count passes are also timed alone over the loaded
// draws.
//
//   bench_keno [Google Benchmark flags]

#include <benchmark/benchmark.h>

#include <string>

#include "codec/register.h"
#include "db/his_db.h"
#include "lot/id.h"
#include "testing/fixture.h"
#include "tools/analysis/analysis.h"
#include "tools/follow/follow.h"
#include "tools/hmsk/hmsk.h"

namespace {

namespace tools = kelto::tools;
using kelto::Json;
using kelto::db::Params;

// The real histories of both games in a temporary folder, built once.
kelto::db::HisDB& His() {
  static kelto::testing::TempDir* dir = [] {
    kelto::codec::RegisterCodecs();
    auto* d = new kelto::testing::TempDir;
    kelto::testing::BuildHis(d->path(), kelto::lot::kKl8);
    kelto::testing::BuildHis(d->path(), kelto::lot::kSsq);
    return d;
  }();
  static kelto::db::HisDB* his = new kelto::db::HisDB(kelto::db::HisDB::Options{dir->path(), {}});
  return *his;
}

const Params kAllKeno = {{"by", "0"}, {"limit", "2042"}};

void Request(benchmark::State& state,
             Json (*handler)(const Params&, std::string_view, kelto::db::HisDB&),
             const Params& query, const std::string& body) {
  kelto::db::HisDB& his = His();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string reply = kelto::DumpJson(handler(query, body, his));
    bytes = reply.size();
    benchmark::DoNotOptimize(reply);
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}

void BM_FollowRequest(benchmark::State& state) {
  Request(state, tools::follow::Handler, kAllKeno, R"({"v":[1],"i":22,"d":true})");
}
BENCHMARK(BM_FollowRequest)->Unit(benchmark::kMillisecond);

void BM_HmskRequest(benchmark::State& state) {
  Request(state, tools::hmsk::Handler, kAllKeno, R"({"v":[7],"i":22})");
}
BENCHMARK(BM_HmskRequest)->Unit(benchmark::kMillisecond);

void BM_AnalysisRequest(benchmark::State& state) {
  Request(state, tools::analysis::Handler, {{"by", "0"}, {"limit", "1000"}, {"id", "2"}},
          R"({"v":"01 02 03 04 05 06+07","i":2})");
}
BENCHMARK(BM_AnalysisRequest)->Unit(benchmark::kMillisecond);

void BM_FollowPass(benchmark::State& state) {
  tools::follow::Calc calc(His());
  std::vector<tools::history::HisCode> draws = calc.Load(kAllKeno);
  const std::vector<uint8_t> chosen = {1};
  for (auto _ : state) benchmark::DoNotOptimize(calc.CalcOne(draws, chosen));
  state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_FollowPass)->Unit(benchmark::kMicrosecond);

void BM_HmskPass(benchmark::State& state) {
  tools::hmsk::Calc calc(His());
  std::vector<tools::history::HisCode> draws = calc.Load(kAllKeno);
  const uint8_t seven = 7;
  const tools::follow::Mask chosen = tools::follow::MaskOf({&seven, 1});
  for (auto _ : state) benchmark::DoNotOptimize(calc.CalcOne(draws, chosen, 1));
  state.counters["draws"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_HmskPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
