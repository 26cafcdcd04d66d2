// Omission passes over 7,000 draws of the 3-digit game for a category of 1,000 elements (the
// straight number): the in-memory fold (CalcOmitByCode), one store pass writing every draw's
// record (CalcHitOne), and a whole update of a cleared store from the draw history (CalcHit:
// the base pass and the current year's). Draws are random with a fixed seed, one a day up to
// 15 December 2026, whose last 349 fall in the current year. Clearing the store before each
// store run is not timed.
//
// Then every category of the 3-digit charts over the 7,691 real 排列三 draws of data/draws:
// the hit buffers alone, and the in-memory fold of each category (the whole pass, one core).
//
// Then every category of the 6+1 and 5+2 games over their real histories (3,493 双色球 and
// 2,913 大乐透 draws): the in-memory fold of each category, the whole pass per game, one core.
//
// Last, the omission routes through the route table over the real histories (the stand-in
// omission categories): POST /v1/omit/kl8/2m cold (store cleared before each run, not timed: the
// request folds the 3,160 keno pairs over the 2,042 real 快乐8 draws) and warm (one stored record
// read and ranked), and a warm POST /v1/omit?id=2 for "qq" and "hq" over the 3,493 双色球 draws.
//
//   bench_omit [Google Benchmark flags] [scratch folder]

#include "features/dlt/omit.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "codec/dlt/dlt.h"
#include "codec/p3/p3.h"
#include "codec/register.h"
#include "codec/ssq/ssq.h"
#include "core/router.h"
#include "core/routes.h"
#include "core/settings.h"
#include "db/his.h"
#include "db/his_db.h"
#include "features/p3/omit_testing.h"
#include "features/ssq/omit.h"
#include "lot/item.h"
#include "omit/calc.h"
#include "omit/store.h"
#include "testing/fixture.h"
#include "tools/omit/omit.h"
#include "tools/omit/registry_testing.h"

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

// The real 排列三 history as the 3-digit codec reads it, and the charts' categories with their
// tables built (first use is not what is timed).
struct P3Charts {
  P3Charts() {
    const auto codec = kelto::codec::p3::New();
    for (const auto& d : kelto::testing::ReadCsv(kelto::testing::DataDir() + "/" +
                                                 kelto::testing::CsvName(kelto::lot::kP3))) {
      draws.push_back(omit::CodeItem{
          codec->NewDs(kelto::testing::DrawText(kelto::lot::kP3, d.numbers)), d.issue, 0});
    }
    for (const auto& hit : categories) {
      classes += hit->Len();
      for (size_t i = 0; i < hit->Len(); ++i) benchmark::DoNotOptimize(hit->Num(i));
      benchmark::DoNotOptimize(hit->Hits(draws[0].value).data());
    }
  }

  std::vector<omit::CodeItem> draws;
  std::vector<std::unique_ptr<omit::Hit>> categories =
      kelto::features::p3::testing::ChartCategories();
  size_t classes = 0;
};

P3Charts& TheCharts() {
  static P3Charts* c = new P3Charts();
  return *c;
}

void ReportCharts(benchmark::State& state, const P3Charts& c) {
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(c.draws.size()));
  state.counters["draws"] = static_cast<double>(c.draws.size());
  state.counters["categories"] = static_cast<double>(c.categories.size());
  state.counters["classes"] = static_cast<double>(c.classes);
}

void BM_P3ChartHits(benchmark::State& state) {
  P3Charts& c = TheCharts();
  for (auto _ : state) {
    for (const auto& hit : c.categories) {
      for (const omit::CodeItem& d : c.draws) {
        omit::OmitBuffer b = hit->Hits(d.value);
        benchmark::DoNotOptimize(b.data());
      }
    }
  }
  ReportCharts(state, c);
}
BENCHMARK(BM_P3ChartHits)->Unit(benchmark::kMillisecond);

void BM_P3ChartFold(benchmark::State& state) {
  P3Charts& c = TheCharts();
  for (auto _ : state) {
    for (const auto& hit : c.categories) {
      omit::Item item = omit::CalcOmitByCode(c.draws, *hit);
      benchmark::DoNotOptimize(item.value.data());
    }
  }
  ReportCharts(state, c);
}
BENCHMARK(BM_P3ChartFold)->Unit(benchmark::kMillisecond);

// One lotto game's real history as its codec reads it and all its categories, tables built.
struct LottoGame {
  LottoGame(kelto::lot::ID game, const kelto::codes::Code& codec,
            std::vector<std::unique_ptr<omit::Hit>> all)
      : categories(std::move(all)) {
    for (const auto& d :
         kelto::testing::ReadCsv(kelto::testing::DataDir() + "/" + kelto::testing::CsvName(game))) {
      draws.push_back(
          omit::CodeItem{codec.NewDs(kelto::testing::DrawText(game, d.numbers)), d.issue, 0});
    }
    for (const auto& hit : categories) {
      classes += hit->Len();
      benchmark::DoNotOptimize(hit->Hits(draws[0].value).data());
    }
  }

  std::vector<omit::CodeItem> draws;
  std::vector<std::unique_ptr<omit::Hit>> categories;
  size_t classes = 0;
};

template <typename... H>
std::vector<std::unique_ptr<omit::Hit>> Make() {
  std::vector<std::unique_ptr<omit::Hit>> out;
  (out.push_back(std::make_unique<H>()), ...);
  return out;
}

LottoGame& TheLotto(kelto::lot::ID game) {
  namespace ssq = kelto::features::ssq;
  namespace dlt = kelto::features::dlt;
  static LottoGame* s =
      new LottoGame(kelto::lot::kSsq, *kelto::codec::ssq::New(),
                    Make<ssq::HitSsq1, ssq::HitSsq2, ssq::HitSsqBig, ssq::HitSsqSmall,
                         ssq::HitSsqSum, ssq::HitKd, ssq::Hit2M, ssq::Hit3M>());
  static LottoGame* d =
      new LottoGame(kelto::lot::kDlt, *kelto::codec::dlt::New(),
                    Make<dlt::HitDlt1, dlt::HitDltHq, dlt::HitDltHq1, dlt::HitDltHq2,
                         dlt::HitDltSum, dlt::HitKd, dlt::Hit2M, dlt::Hit3M, dlt::Hit2MHq>());
  return game == kelto::lot::kSsq ? *s : *d;
}

// Every category of the game folded over its history; argument the game id (2 or 3).
void BM_LottoFold(benchmark::State& state) {
  LottoGame& g = TheLotto(static_cast<kelto::lot::ID>(state.range(0)));
  for (auto _ : state) {
    for (const auto& hit : g.categories) {
      omit::Item item = omit::CalcOmitByCode(g.draws, *hit);
      benchmark::DoNotOptimize(item.value.data());
    }
  }
  state.counters["draws"] = static_cast<double>(g.draws.size());
  state.counters["categories"] = static_cast<double>(g.categories.size());
  state.counters["classes"] = static_cast<double>(g.classes);
}
BENCHMARK(BM_LottoFold)
    ->Arg(kelto::lot::kSsq)
    ->Arg(kelto::lot::kDlt)
    ->Unit(benchmark::kMillisecond);

// The route table over the real 快乐8 and 双色球 histories, a store of its own and the stand-in
// registries.
struct Routes {
  Routes() {
    kelto::codec::RegisterCodecs();
    const std::filesystem::path root =
        std::filesystem::path(g_scratch.empty() ? dir.path() : g_scratch) / "bench_omit_routes";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto clock = [] { return kelto::lot::ChinaClock(2026, 12, 15, 22).utc; };
    for (kelto::lot::ID game : {kelto::lot::kKl8, kelto::lot::kSsq}) {
      kelto::testing::BuildHis((root / "db").string(), game);
    }
    his = std::make_unique<kelto::db::HisDB>(
        kelto::db::HisDB::Options{(root / "db").string(), clock});
    omit::DBList::Options options;
    options.his = his.get();
    options.clock = clock;
    list = omit::DBList::New(root, options);
    env = kelto::tools::omit::Env{his.get(), charts.get(), list.get()};
    kelto::core::GetSettings().files_path = root.string();
    kelto::core::SetOmitEnv(&env);
    kelto::core::InitRouter(router);
  }

  // The reply body; aborts the run on an error reply.
  std::string Post(const std::string& target, const std::string& body) {
    httplib::Request raw;
    raw.method = "POST";
    raw.target = target;
    const size_t q = target.find('?');
    raw.path = target.substr(0, q);
    if (q != std::string::npos) httplib::detail::parse_query_text(target.substr(q + 1), raw.params);
    raw.body = body;
    raw.set_header("Host", "127.0.0.1:8886");
    kelto::core::Response res;
    router.Dispatch(raw, res);
    if (res.body.find("\"error\"") != std::string::npos) {
      fprintf(stderr, "%s: %s\n", target.c_str(), res.body.c_str());
      std::abort();
    }
    return res.body;
  }

  kelto::testing::TempDir dir;
  std::unique_ptr<kelto::db::HisDB> his;
  std::unique_ptr<kelto::chart::Charts> charts = kelto::tools::omit::testing::StandInCharts();
  std::unique_ptr<omit::DBList> list;
  kelto::tools::omit::Env env;
  kelto::core::Router router;
};

Routes& TheRoutes() {
  static Routes* r = new Routes();
  return *r;
}

constexpr char kPairs[] = "/v1/omit/kl8/2m";
constexpr char kPairsBody[] = R"({"f":["2m"],"i":0})";

void BM_OmitKl82mCold(benchmark::State& state) {
  Routes& r = TheRoutes();
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    r.list->Clear();
    state.ResumeTiming();
    bytes = r.Post(kPairs, kPairsBody).size();
  }
  state.counters["reply_bytes"] = static_cast<double>(bytes);
  state.counters["store_MiB"] = static_cast<double>(r.list->Size()) / (1 << 20);
}
BENCHMARK(BM_OmitKl82mCold)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_OmitKl82mWarm(benchmark::State& state) {
  Routes& r = TheRoutes();
  r.Post(kPairs, kPairsBody);
  for (auto _ : state) benchmark::DoNotOptimize(r.Post(kPairs, kPairsBody).size());
}
BENCHMARK(BM_OmitKl82mWarm)->Unit(benchmark::kMillisecond);

void BM_OmitSsqWarm(benchmark::State& state) {
  Routes& r = TheRoutes();
  const char* body = R"({"f":["qq","hq"],"i":0,"t":100})";
  r.Post("/v1/omit?id=2", body);
  for (auto _ : state) benchmark::DoNotOptimize(r.Post("/v1/omit?id=2", body).size());
}
BENCHMARK(BM_OmitSsqWarm)->Unit(benchmark::kMicrosecond);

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
