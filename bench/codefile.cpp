// The code-file tools on files of a million lines: a set operation (union) on two files of
// 1,000,000 lines each, from the request to the written result file, and the position
// distribution of 1,000,000 two-colour single bets (game 2). Single-threaded.
//
//   bench_codefile [Google Benchmark flags]

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "codec/register.h"
#include "testing/fixture.h"
#include "tools/codefile/dis.h"
#include "tools/codefile/set.h"

namespace {

namespace cf = kelto::tools::codefile;

// 1,000,000 random 7-star-like lines; the two seeds give files that overlap in part.
void WriteLines(const std::string& path, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> n(0, 2'999'999);
  std::ofstream out(path);
  for (int k = 0; k < 1'000'000; ++k) out << fmt::format("{:07d}\n", n(rng));
}

void SetUnion(benchmark::State& state) {
  kelto::testing::TempDir dir;
  WriteLines(dir.path() + "/a.txt", 1);
  WriteLines(dir.path() + "/b.txt", 2);
  kelto::Json body = {{"a", {{{"f", dir.path() + "/a.txt"}}}},
                      {"b", {{{"f", dir.path() + "/b.txt"}}}},
                      {"f", dir.path() + "/c.txt"},
                      {"o", 3}};
  std::string text = body.dump();
  for (auto _ : state) {
    kelto::Json r = cf::Operation(text);
    if (r["e"] != "") state.SkipWithError(r["e"].get<std::string>().c_str());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(SetUnion)->Unit(benchmark::kMillisecond);

void DisSsq(benchmark::State& state) {
  kelto::codec::RegisterCodecs();
  std::mt19937 rng(2);
  std::vector<std::string> lines;
  lines.reserve(1'000'000);
  for (int k = 0; k < 1'000'000; ++k) {
    std::vector<int> front(33);
    for (int i = 0; i < 33; ++i) front[i] = i + 1;
    std::shuffle(front.begin(), front.end(), rng);
    std::sort(front.begin(), front.begin() + 6);
    lines.push_back(fmt::format("{:02d}{:02d}{:02d}{:02d}{:02d}{:02d}+{:02d}", front[0],
                                front[1], front[2], front[3], front[4], front[5],
                                static_cast<int>(rng() % 16) + 1));
  }
  for (auto _ : state) {
    cf::Dis d = cf::GetDis(2, lines);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(DisSsq)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
