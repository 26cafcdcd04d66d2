// Omission passes over 7,000 draws of the 3-digit game for a category of 1,000 elements (the
// straight number): the in-memory fold (CalcOmitByCode), one store pass writing every draw's
// record (CalcHitOne), and a whole update of a cleared store from the draw history (CalcHit:
// the base pass and the current year's). Draws are random with a fixed seed, one a day up to
// 15 December 2026, whose last 349 fall in the current year. Clearing the store before each
// store run is not timed.
//
//   bench_omit [Google Benchmark flags] [scratch folder]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "codec/p3/p3.h"
#include "db/his.h"
#include "db/his_db.h"
#include "lot/item.h"
#include "omit/calc.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace {

namespace omit = kelto::omit;
using kelto::codes::CodeView;

constexpr int kDraws = 7000;

// The straight number: element 100a + 10b + c, one code each.
class Straight : public omit::Hit {
 public:
  std::string Bucket() const override { return "zx"; }
  double Cycle(size_t) const override { return 1000; }
  omit::OmitBuffer Hits(CodeView draw) const override {
    omit::OmitBuffer b = omit::GetOmitBuffer(1000);
    b[draw[0] * 100 + draw[1] * 10 + draw[2]] = 0;
    return b;
  }
  size_t Len() const override { return 1000; }
  int64_t Num(size_t) const override { return 1; }
};

std::string g_scratch;

std::vector<kelto::lot::Item> RandomHistory() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> digit(0, 9);
  const auto last = kelto::lot::ChinaClock(2026, 12, 15, 21, 15).utc;
  std::vector<kelto::lot::Item> items;
  for (int i = 0; i < kDraws; ++i) {
    kelto::lot::Qkj qkj;
    qkj.date = kelto::lot::ChinaTime(last - std::chrono::days(kDraws - 1 - i));
    qkj.issue = 2000000 + i;  // unique and ascending with the dates
    for (int k = 0; k < 3; ++k) qkj.code += static_cast<char>('0' + digit(rng));
    kelto::lot::Item item = kelto::lot::DbItem(qkj);
    item.since = i + 1;
    items.push_back(std::move(item));
  }
  return items;
}

struct World {
  World() {
    const std::filesystem::path root =
        std::filesystem::path(g_scratch.empty() ? dir.path() : g_scratch) / "bench_omit";
    std::filesystem::remove_all(root);
    const std::vector<kelto::lot::Item> history = RandomHistory();
    his = std::make_unique<kelto::db::HisDB>(kelto::db::HisDB::Options{(root / "db").string(), {}});
    his->Get(1).Add(history);
    for (const auto& d : history) {
      draws.push_back(omit::CodeItem{codec->NewDs(d.code), d.issue, d.since});
    }
    omit::DBList::Options options;
    options.his = his.get();
    options.clock = [] { return kelto::lot::ChinaClock(2026, 12, 15, 22).utc; };
    list = omit::DBList::New(root, options);
  }

  kelto::testing::TempDir dir;
  std::shared_ptr<kelto::codec::p3::Codec> codec = kelto::codec::p3::New();
  std::unique_ptr<kelto::db::HisDB> his;
  std::vector<omit::CodeItem> draws;
  std::unique_ptr<omit::DBList> list;
  Straight hit;
};

World& TheWorld() {
  static World* w = new World();
  return *w;
}

void Report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kDraws);
  state.counters["draws"] = kDraws;
  state.counters["elements"] = 1000;
}

void BM_CalcOmitByCode(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    omit::Item item = omit::CalcOmitByCode(w.draws, w.hit);
    benchmark::DoNotOptimize(item.value.data());
  }
  Report(state);
}
BENCHMARK(BM_CalcOmitByCode)->Unit(benchmark::kMillisecond);

void BM_CalcHitOne(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    w.list->Clear();
    omit::Item item;
    state.ResumeTiming();
    w.list->Get(1).CalcHitOne(w.draws, w.hit, 0, item);
  }
  state.counters["store_MiB"] = static_cast<double>(w.list->Size()) / (1 << 20);
  Report(state);
}
BENCHMARK(BM_CalcHitOne)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CalcHit(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    w.list->Clear();
    state.ResumeTiming();
    w.list->Get(1).CalcHit(w.hit, *w.codec);
  }
  Report(state);
}
BENCHMARK(BM_CalcHit)->Unit(benchmark::kMillisecond)->Iterations(3);

// An update with nothing new: one stamp read and one history read.
void BM_CalcHitUpToDate(benchmark::State& state) {
  World& w = TheWorld();
  w.list->Get(1).CalcHit(w.hit, *w.codec);
  for (auto _ : state) w.list->Get(1).CalcHit(w.hit, *w.codec);
}
BENCHMARK(BM_CalcHitUpToDate)->Unit(benchmark::kMicrosecond);

}  // namespace

// scripts/bench passes a scratch folder, which is not a benchmark flag: unknown arguments are
// left alone.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc > 1) g_scratch = argv[1];
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
