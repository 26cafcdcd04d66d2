// The 双色球 codec's hot paths: reading and printing one million single tickets, reading them
// into a code set and writing the set as text, and splitting the compound 01 … 20+01 … 16 into
// its C(20, 6) × 16 = 620,160 single bets.
//
//   bench_codec [--benchmark_filter=...]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "codec/ssq/ssq.h"
#include "codes/rand.h"

namespace {

using kelto::codes::ByteBuffer;
using kelto::codes::CodeList;
using kelto::codes::FCode;

constexpr int kTickets = 1'000'000;

// One million random single tickets in the printed form (front numbers ascending).
const std::vector<std::string>& Tickets() {
  static const std::vector<std::string> tickets = [] {
    kelto::codes::Rand r;
    r.Seed(2024);
    std::vector<std::string> out;
    out.reserve(kTickets);
    const auto& codec = *kelto::codec::ssq::New();
    for (int i = 0; i < kTickets; ++i) {
      ByteBuffer code = kelto::codes::GetBuffer(7);
      r.Randomizer(33, std::span<uint8_t>(code.data(), 6), 1);
      std::sort(code.data(), code.data() + 6);
      code[6] = static_cast<uint8_t>(r.Uint32n(16) + 1);
      out.push_back(codec.String(code));
    }
    return out;
  }();
  return tickets;
}

std::vector<ByteBuffer> Codes() {
  const auto& codec = *kelto::codec::ssq::New();
  std::vector<ByteBuffer> codes;
  codes.reserve(kTickets);
  for (const std::string& t : Tickets()) codes.push_back(codec.New(t));
  return codes;
}

void BM_SsqRead(benchmark::State& state) {
  const auto& codec = *kelto::codec::ssq::New();
  const std::vector<std::string>& tickets = Tickets();
  for (auto _ : state) {
    unsigned sum = 0;
    for (const std::string& t : tickets) sum += codec.New(t)[6];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kTickets);
}
BENCHMARK(BM_SsqRead)->Unit(benchmark::kMillisecond);

void BM_SsqPrint(benchmark::State& state) {
  const auto& codec = *kelto::codec::ssq::New();
  std::vector<ByteBuffer> codes = Codes();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const ByteBuffer& c : codes) {
      codec.AppendString(c, out);
      out.push_back('\n');
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kTickets);
}
BENCHMARK(BM_SsqPrint)->Unit(benchmark::kMillisecond);

// The road of a request: the text of a code file into a set, and the set back to text.
void BM_SsqSetLoadSave(benchmark::State& state) {
  std::string text;
  for (const std::string& t : Tickets()) text.append(t).push_back('\n');
  for (auto _ : state) {
    FCode set = kelto::codec::ssq::NewFCode();
    set.LoadString(text);
    std::ostringstream out;
    set.Save(out);
    benchmark::DoNotOptimize(out.tellp());
  }
  state.SetItemsProcessed(state.iterations() * kTickets);
}
BENCHMARK(BM_SsqSetLoadSave)->Unit(benchmark::kMillisecond);

void BM_SsqSplit620160(benchmark::State& state) {
  const auto& codec = *kelto::codec::ssq::New();
  ByteBuffer compound = codec.New(
      "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20+"
      "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16");
  size_t bets = 0;
  for (auto _ : state) {
    CodeList out;
    codec.Split(compound, out);
    bets = out.size();
    benchmark::DoNotOptimize(out.Data(0));
  }
  if (bets != 620'160) state.SkipWithError("wrong bet count");
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bets));
}
BENCHMARK(BM_SsqSplit620160)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
