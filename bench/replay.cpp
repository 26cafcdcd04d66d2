// The back-test route over the newest 30 draws: a cold run (empty cache: every draw filters a
// copy of the base set and is scored) and a warm run (every draw a cache hit), for a 3-digit
// ticket of 1,000 bets (福彩3D) and a keno "6|" ticket of 20 numbers (38,760 bets), with a
// saved tree that keeps every code. Draw databases are built from data/draws; setting up is
// not timed.
//
//   bench_replay [Google Benchmark flags]

#include "tools/replay/replay.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <memory>

#include "codec/register.h"
#include "codes/store.h"
#include "db/his_db.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/module.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "workbench/factory.h"
#include "workbench/text_filter.h"

namespace {

namespace fs = std::filesystem;
using kelto::Json;

struct World {
  kelto::testing::TempDir dir;
  std::unique_ptr<kelto::omit::DBList> store;
  kelto::tools::replay::Env env;
  std::string key3d, keykl8;
};

World& TheWorld() {
  static World* w = [] {
    auto* w = new World;
    kelto::codec::RegisterCodecs();
    kelto::filter::RegisterCommonModules();
    for (int g : {1, 22}) {
      kelto::filter::RegisterFilter(std::make_shared<kelto::workbench::TextFilter>(g), {g});
    }
    const std::string db = w->dir.path() + "/db";
    kelto::db::SetDBPath(db);
    kelto::testing::BuildHis(db, kelto::lot::k3d);
    kelto::testing::BuildHis(db, kelto::lot::kKl8);
    fs::create_directories(w->dir.path() + "/f");
    fs::create_directories(w->dir.path() + "/t");
    kelto::codes::SetTempPath(w->dir.path() + "/t");
    kelto::workbench::SetFilesPath(w->dir.path() + "/f");
    w->store = kelto::omit::DBList::New(w->dir.path() + "/t");
    w->env.documents = w->dir.path() + "/docs";
    w->env.omit = w->store.get();
    const std::string all = R"({"m":"","p":[{"m":"zyxz","p":{"n":1,"x":100000000}}]})";
    w->key3d = kelto::workbench::GetFilterFactory(1)->settings().Put("", all, "b").key;
    w->keykl8 = kelto::workbench::GetFilterFactory(22)->settings().Put("", all, "b").key;
    return w;
  }();
  return *w;
}

std::string Body(const std::string& key, const std::string& co) {
  return Json{{"m", "r"}, {"p", {{"id", key}, {"q", {{"by", 0}, {"limit", 30}}}, {"co", co}}}}
      .dump();
}

std::string Kl8Ticket() {
  std::string co = "6|";
  for (int n = 1; n <= 20; ++n) co += fmt::format("{:02}", n);
  return co;
}

void Run(benchmark::State& state, bool warm) {
  World& w = TheWorld();
  const bool kl8 = state.range(0) == 22;
  const int game = kl8 ? 22 : 1;
  const std::string body =
      Body(kl8 ? w.keykl8 : w.key3d, kl8 ? Kl8Ticket() : "0123456789,0123456789,0123456789");
  w.store->Clear();
  Json reply = kelto::tools::replay::FilterReplay(game, body, w.env);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      w.store->Clear();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(kelto::tools::replay::FilterReplay(game, body, w.env));
  }
  state.SetLabel(fmt::format("{} bets, {} draws", reply["i"][0]["n"].get<int64_t>(),
                             reply["s"]["c"].get<int64_t>()));
}

void BM_ReplayCold(benchmark::State& state) { Run(state, false); }
void BM_ReplayWarm(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_ReplayCold)->Arg(1)->Arg(22)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayWarm)->Arg(1)->Arg(22)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
