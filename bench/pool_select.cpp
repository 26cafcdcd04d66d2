// The football-pool pick model: a tap on an any-9 ticket with every row picked three times
// (the bet count over all 2,002 choices of nine rows follows each tap) and a random 14-match
// ticket.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "models/sports/select_code_sfc_model.h"
#include "services/utils.h"

namespace {

using namespace kelto::app;

void BM_Rx9TapWithCount(benchmark::State& state) {
  ZcRx9CodeModel model(nullptr);
  model.init();
  for (Zc14310CodeModel* row : model.list()) row->init(QStringLiteral("310"));
  bool on = false;
  for (auto _ : state) {
    model.list()[0]->onClick(3, 0, on);
    on = !on;
    benchmark::DoNotOptimize(model.count());
  }
  state.counters["bets"] = static_cast<double>(model.count());
}
BENCHMARK(BM_Rx9TapWithCount)->Unit(benchmark::kMicrosecond);

void BM_Zc14Random(benchmark::State& state) {
  SeedRnd(1);
  Zc14CodeModel model(nullptr);
  model.init();
  for (auto _ : state) {
    model.random();
    benchmark::DoNotOptimize(model.count());
  }
}
BENCHMARK(BM_Zc14Random)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
