// The keno selection model's ticket list: 10,000 random tickets of pick 10 inserted at the
// head at once, and the removal of one line by id from a list of 10,000 with the header's
// totals kept up to date (no reset of the list).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "models/selection/select_code_kl8_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"

namespace {

using namespace kelto::app;

struct World {
  DeviceData device;
  Session session{device};
  Storage storage{session};
};

void BM_KenoRandomCode10k(benchmark::State& state) {
  World world;
  for (auto _ : state) {
    SelectCodeKl8Model model(world.session, world.storage);
    model.changeBuyType(10);
    model.randomCode(10'000);
    benchmark::DoNotOptimize(model.lines().length());
    if (model.lines().length() != 10'000) state.SkipWithError("not 10,000 lines");
  }
}
BENCHMARK(BM_KenoRandomCode10k)->Unit(benchmark::kMillisecond);

void BM_RemoveOneOf10k(benchmark::State& state) {
  World world;
  SelectCodeKl8Model model(world.session, world.storage);
  model.changeBuyType(10);
  model.randomCode(10'000);
  for (auto _ : state) {
    const QString id = model.lines().lines()[5'000].id;
    model.remove(id);
    benchmark::DoNotOptimize(model.lines().totalBets());
    state.PauseTiming();
    model.addDsCode({QStringLiteral("10|01 02 03 04 05 06 07 08 09 10")});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemoveOneOf10k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
