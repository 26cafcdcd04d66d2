// The line chart's data behind the screen, over 3,000 draws of three functions: building the
// table rows from a reply and sorting them by the issue and by a value column. Counter "rows".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "lib/json.h"
#include "models/charts/dessert_data_source.h"

using namespace kelto::app;
using kelto::Json;

namespace {

constexpr int kDraws = 3000;

// The draws are written as JSON text and parsed by fromMap(), so the rows start from the same kind
// of object as a server reply. Draw i = 1 gets issue 2010002, code "101", position 2 and the
// values hz 7, kd 3 and ac 3.
LinearData Reply() {
  std::string points;
  for (int i = 0; i < kDraws; ++i) {
    if (i > 0) points += ',';
    // The remainders keep the values in small ranges, so a sort by a value column meets many equal
    // rows.
    const int a = (i * 7) % 28, b = (i * 13) % 10, c = (i * 31) % 4;
    points += R"({"i":)" + std::to_string(2010001 + i) + R"(,"c":")" + std::to_string(100 + i % 900) +
              R"(","v":{"hz":)" + std::to_string(a) + R"(,"kd":)" + std::to_string(b) +
              R"(,"ac":)" + std::to_string(c) +
              R"(,"m.3":1,"m.3.v":1},"t":"2026-01-01T21:15:00+08:00","p":)" + std::to_string(i + 1) +
              "}";
  }
  return LinearData::fromMap(Json::parse(R"({"s":{},"v":[)" + points + "]}"));
}

// The keys must match those in the "v" objects of Reply().
std::vector<FuncItem> Funcs() {
  std::vector<FuncItem> out;
  for (const char* k : {"hz", "kd", "ac"}) {
    out.push_back(FuncItem::fromMap(
        Json::parse(std::string(R"({"k":")") + k + R"(","h":{"n":")" + k + R"(","m":"","t":""},"w":1})")));
  }
  return out;
}

void BM_BuildRows(benchmark::State& state) {
  const LinearData reply = Reply();
  const std::vector<FuncItem> funcs = Funcs();
  // The reply is parsed before the loop, so the time covers building the source and reading its
  // total.
  for (auto _ : state) {
    DessertDataSource source(reply, funcs, QStringLiteral("hz_kd_ac"));
    benchmark::DoNotOptimize(source.total());
  }
  state.counters["rows"] = kDraws;
}
BENCHMARK(BM_BuildRows)->Unit(benchmark::kMillisecond);

void BM_SortRows(benchmark::State& state) {
  const LinearData reply = Reply();
  DessertDataSource source(reply, Funcs(), QStringLiteral("hz_kd_ac"));
  // The direction flips after every pass, so a pass does not sort rows already in the order it
  // asks for.
  bool ascending = true;
  for (auto _ : state) {
    source.sort(static_cast<int>(state.range(0)), ascending);
    ascending = !ascending;
  }
  state.counters["rows"] = kDraws;
}
// Each Arg is a separate run and reaches sort() as its column index.
BENCHMARK(BM_SortRows)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
