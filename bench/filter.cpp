// The tree run over large contiguous code sets with 1, 2, 4 and all workers:
//   Range/...  one group holding one integer range condition (the sum of the numbers), over 20
//              million 3-digit codes (about half pass);
//   Tree/...   a group of three conditions with a tolerant nested group, over the full 双色球
//              space (C(33,6) × 16 = 17,721,088 codes of 7 bytes);
//   Qxc*/...   one group holding one 7-star condition of each module kind (position, value set,
//              position sum, shape, zone), over 1,000,000 7-star codes, on one and on all
//              workers;
//   QxcGroup/. the catalogue's hz, jobl, s.qj and dxxt in one group over the whole 7-star space
//              (15,000,000 codes), on one and on all workers;
//   QxcKjGl/workers/draws  the past-draw filter over 1,000,000 7-star codes against the latest
//              3, 100 and all draws of the real 七星彩 history (0: all);
//   QxcSortHot the hot/cold ordering of 1,000,000 7-star codes on one worker (scores from the
//              omission store, filled before timing);
//   SsqGroup/. the 6+1 catalogue's hz, jh, jhjj and ac in one group over the full 双色球 space
//              (2,362,318 kept), on one and on all workers;
//   SsqKjGl/workers/draws  the 6+1 past-draw filter (4-6 red hits) over the full 双色球 space
//              against the latest 10, 30 and 300 real draws before 2026097;
//   P5Zx*/...  the vertical run (zxlx) and group-count (zxzs) conditions with 1,000 reference
//              codes over the 100,000 five-digit codes, on one and on all workers.
// Each run filters a fresh copy of the set (the copy is not timed). Counters: codes/s for the
// whole run and per worker ("per_worker"); compare per_worker across worker counts for the
// scaling; "per_cpu_s" is codes per second of process CPU time, the per-core rate that holds
// on a loaded machine too.
//
//   bench_filter [--benchmark_filter=Range]

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

#include "bench/ssq_space.h"
#include "bench/tree_run.h"
#include "codec/p5/p5.h"
#include "features/numbers.h"
#include "features/qxc/count.h"
#include "filter/common_modules.h"
#include "filter/group.h"
#include "filter/kinds.h"
#include "filter/modules/bool_value.h"
#include "filter/modules/catalogue.h"
#include "filter/modules/dw.h"
#include "filter/modules/hz_group.h"
#include "filter/modules/xt.h"
#include "filter/modules/zone.h"
#include "filter/modules/zx.h"
#include "filter/modules/zx_group.h"
#include "filter/qxc/catalogue.h"
#include "filter/ssq/catalogue.h"
#include "lot/id.h"

namespace {

using namespace kelto;
using namespace kelto::codes;
using namespace kelto::filter;
using kelto::bench::OneAndAll;

// Enough of a codec for the run: the tree reads only the codes' bytes.
class Bytes : public Code {
 public:
  explicit Bytes(uint8_t len) : len_(len) {}
  uint8_t Len() const override { return len_; }
  ByteBuffer NewDs(std::string_view) const override { return GetBuffer(len_); }
  void AppendString(CodeView code, std::string& out) const override { out += code.String(); }

 private:
  uint8_t len_;
};

constexpr GameId kGame = 4;
constexpr GameId kQxc = 10;
constexpr GameId kP5 = 5;
constexpr GameId kSsq = 2;

void Register() {
  using features::CountOdd, features::Kd, features::Sum, features::SumBy;
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterCommonModules();
    const char* d = R"({"h":{"n":"bench","m":"","t":""},"w":1})";
    RegisterModule(NewModuleInfo(
                       "b.sum", 10, [] { return std::make_unique<FilterInt>(Sum); }, d),
                   {kGame});
    RegisterModule(NewModuleInfo(
                       "b.kd", 11, [] { return std::make_unique<FilterIntKeep>(Kd); }, d),
                   {kGame});
    RegisterModule(NewModuleInfo(
                       "b.odd", 12, [] { return std::make_unique<FilterIntAdv>(CountOdd, 7); }, d),
                   {kGame});
    using namespace kelto::filter::modules;
    using namespace kelto::filter::qxc;
    auto file = [d](const char* id, ModuleNew make) {
      RegisterModule(NewModuleInfo(id, 20, std::move(make), d), {kQxc});
    };
    file("b.dw", [] { return std::make_unique<FilterDw>(FHitDw, 7, 15); });
    file("b.jobl", [] { return std::make_unique<FilterBoolValue>(CountOdd, 7); });
    file("b.hzg", [] { return std::make_unique<FilterHzGroup>(); });
    file("b.joxt", [] {
      return std::make_unique<FilterXt>(std::make_shared<FCountJoXt>(),
                                        std::vector<std::string>{"全部", "奇数", "偶数"}, 7);
    });
    file("b.qj", [] { return std::make_unique<FilterZone>(std::make_shared<FFilterZoneQxc>()); });
    auto p5 = [] { return codec::p5::NewFCode(); };
    RegisterModule(NewModuleInfo(
                       "b.zxlx", 30, [p5] { return std::make_unique<FilterZxLx>(p5, 5); }, d),
                   {kP5});
    RegisterModule(NewModuleInfo(
                       "b.zxzs", 31, [p5] { return std::make_unique<FilterZxZs>(p5, 5); }, d),
                   {kP5});
  });
}

// The real 7-star and 6+1 catalogues with the draw databases of the real histories and the
// omission store, in a temporary folder kept to the process end.
void RegisterQxc() {
  static std::once_flag once;
  std::call_once(once, [] {
    Register();
    bench::OpenDraws({lot::kQxc, lot::kSsq});
    qxc::RegisterCatalogue();
    modules::RegisterCatalogue();
    ssq::RegisterCatalogue();
  });
}

const FCode& Digits() {
  static FCode* set = [] {
    auto* s = new FCode(std::make_shared<Bytes>(3));
    s->List().Reserve(20'000'000, 3);
    uint8_t c[3];
    for (int i = 0; i < 20'000'000; ++i) {
      int v = i % 1000;
      c[0] = static_cast<uint8_t>(v / 100);
      c[1] = static_cast<uint8_t>(v / 10 % 10);
      c[2] = static_cast<uint8_t>(v % 10);
      s->Add(CodeView(c, 3, {}));
    }
    return s;
  }();
  return *set;
}

const FCode& Ssq() {
  static FCode* set = [] {
    auto* s = new FCode(std::make_shared<Bytes>(7));
    s->List().Reserve(kelto::bench::kSsqSpace, 7);
    kelto::bench::AddSsqSpace(*s);
    return s;
  }();
  return *set;
}

// 1,000,000 7-star codes: positions 1-6 the six digits of i, position 7 i mod 15.
const FCode& Qxc() {
  static FCode* set = [] {
    auto* s = new FCode(std::make_shared<Bytes>(7));
    s->List().Reserve(1'000'000, 7);
    uint8_t c[7];
    for (int i = 0; i < 1'000'000; ++i) {
      int v = i;
      for (int p = 5; p >= 0; --p, v /= 10) c[p] = static_cast<uint8_t>(v % 10);
      c[6] = static_cast<uint8_t>(i % 15);
      s->Add(CodeView(c, 7, {}));
    }
    return s;
  }();
  return *set;
}

// The whole 7-star space: six digits and a seventh number of 0-14, 15,000,000 codes.
const FCode& QxcAll() {
  static FCode* set = [] {
    auto* s = new FCode(std::make_shared<Bytes>(7));
    s->List().Reserve(15'000'000, 7);
    uint8_t c[7];
    for (int i = 0; i < 1'000'000; ++i) {
      int v = i;
      for (int p = 5; p >= 0; --p, v /= 10) c[p] = static_cast<uint8_t>(v % 10);
      for (c[6] = 0; c[6] < 15; ++c[6]) s->Add(CodeView(c, 7, {}));
    }
    return s;
  }();
  return *set;
}

// The 100,000 five-digit codes on the five-digit codec.
const FCode& P5() {
  static FCode* set = [] {
    auto* s = new FCode(codec::p5::NewFCode());
    s->List().Reserve(100'000, 5);
    uint8_t c[5];
    for (int i = 0; i < 100'000; ++i) {
      int v = i;
      for (int p = 4; p >= 0; --p, v /= 10) c[p] = static_cast<uint8_t>(v % 10);
      s->Add(CodeView(c, 5, {}));
    }
    return s;
  }();
  return *set;
}

// 1,000 reference texts from a fixed linear congruential sequence.
std::vector<std::string> References() {
  std::vector<std::string> refs;
  uint32_t x = 12345;
  for (int i = 0; i < 1000; ++i) {
    std::string t;
    for (int p = 0; p < 5; ++p) {
      x = x * 1664525u + 1013904223u;
      t += static_cast<char>('0' + (x >> 16) % 10);
    }
    refs.push_back(t);
  }
  return refs;
}

void RunTree(benchmark::State& state, const FCode& source, const std::string& cn,
             GameId game = kGame, Json params = Json::object()) {
  Register();
  bench::RunTree(state, source, cn, game, static_cast<int>(state.range(0)), std::move(params));
}

void Range(benchmark::State& state) {
  RunTree(state, Digits(), R"({"p":[{"p":[{"m":"b.sum","p":{"n":0,"x":13}}]}]})");
}

void Tree(benchmark::State& state) {
  RunTree(
      state, Ssq(),
      R"({"p":[{"p":[{"m":"b.sum","p":{"n":60,"x":140}},)"
      R"({"m":"b.kd","p":{"v":{"n":15,"x":32}}},)"
      R"({"e":{"c":true,"r":{"n":0,"x":1}},"p":[)"
      R"({"m":"b.odd","p":{"v":[2,3,4]},"e":true},{"m":"b.odd","p":{"v":[3,4,5]},"e":true}]}]}]})");
}

void QxcDw(benchmark::State& state) {
  RunTree(
      state, Qxc(),
      R"({"p":[{"p":[{"m":"b.dw","p":{"v":[[0,1,2,3,4],[5,6,7,8,9],[],[],[],[],[0,1,2,3,4,5,6,7]],"r":{"n":2,"x":3}}}]}]})",
      kQxc);
}

void QxcBoolValue(benchmark::State& state) {
  RunTree(
      state, Qxc(),
      R"({"p":[{"p":[{"m":"b.jobl","p":{"v":[false,false,true,true,true,false,false,false]}}]}]})",
      kQxc);
}

void QxcHzGroup(benchmark::State& state) {
  RunTree(state, Qxc(), R"({"p":[{"p":[{"m":"b.hzg","p":{"v":[1,2,3,7],"r":{"n":10,"x":22}}}]}]})",
          kQxc);
}

void QxcXt(benchmark::State& state) {
  RunTree(state, Qxc(), R"({"p":[{"p":[{"m":"b.joxt","p":{"v":[0,0,0,0,1,2,0]}}]}]})", kQxc);
}

void QxcZone(benchmark::State& state) {
  RunTree(
      state, Qxc(),
      R"({"p":[{"p":[{"m":"b.qj","p":{"z":{"i":3,"t":"3分区"},"t":["a","b","c"],"v":[0,2]}}]}]})",
      kQxc);
}

void QxcGroup(benchmark::State& state) {
  RegisterQxc();
  Json titles = Json::array();
  for (int j = 0; j < 4; ++j) titles.push_back(qxc::ZoneTitle(4, j));
  const std::string qj =
      R"({"m":"s.qj","p":{"z":{"i":4,"t":"4分区"},"v":[1],"t":)" + titles.dump() + "}}";
  RunTree(state, QxcAll(),
          R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":30,"x":40}}},)"
          R"({"m":"jobl","p":{"v":[false,false,false,true,true,false,false,false]}},)" +
              qj + R"(,{"m":"dxxt","p":{"v":[0,0,0,0,0,0,1]}}]}]})",
          kQxc);
}

void QxcKjGl(benchmark::State& state) {
  RegisterQxc();
  const int64_t draws = state.range(1) == 0 ? -1 : state.range(1);
  RunTree(state, Qxc(),
          R"({"p":[{"p":[{"m":"kjgl","p":{"vr":[3,4,5,6],"vb":[0,1],"t":)" + std::to_string(draws) +
              R"(,"c":{"n":1,"x":99},"d":true}}]}]})",
          kQxc);
}

void QxcSortHot(benchmark::State& state) {
  RegisterQxc();
  // The first run fills the omission store's records of every position.
  static const bool filled =
      (bench::RunOnce(Qxc().Clone(), R"({"p":[{"m":"sort.hot"}]})", kQxc), true);
  (void)filled;
  RunTree(state, Qxc(), R"({"p":[{"m":"sort.hot"}]})", kQxc);
}

void P5ZxLx(benchmark::State& state) {
  std::string lines;
  for (const std::string& r : References()) lines += r + "\n";
  Json node = {{"m", "b.zxlx"},
               {"p",
                {{"c", {true, true, true, true, true}},
                 {"h", Json::parse(R"([{"c":true,"id":0,"hit":{"e":{"n":0,"x":3}}},)"
                                   R"({"c":true,"id":1,"hit":{"e":{"n":1,"x":9}}}])")},
                 {"f", {{{"v", lines}}}}}}};
  const std::string cn = Json{{"p", {{{"p", {node}}}}}}.dump();
  RunTree(state, P5(), cn.c_str(), kP5);
}

void P5ZxZs(benchmark::State& state) {
  Json node = {
      {"m", "b.zxzs"},
      {"p",
       {{"ck", {true, true, true, true, true}},
        {"hit",
         Json::parse(R"([{"c":true,"id":0,"hit":{"e":{"n":2,"x":5},"s":{"n":5,"x":99}}},)"
                     R"({"c":true,"id":1,"hit":{"e":{"n":1,"x":1},"s":{"n":50,"x":300}}}])")},
        {"f", {{{"c", References()}}}}}}};
  const std::string cn = Json{{"p", {{{"p", {node}}}}}}.dump();
  RunTree(state, P5(), cn.c_str(), kP5);
}

void SsqGroup(benchmark::State& state) {
  RegisterQxc();
  RunTree(state, Ssq(),
          R"({"p":[{"p":[{"m":"hz","p":{"v":{"n":90,"x":120}}},{"m":"jh","p":{"v":[2,3,4]}},)"
          R"({"m":"jhjj","p":{"v":{"n":20,"x":30}}},{"m":"ac","p":{"v":{"n":6,"x":9}}}]}]})",
          kSsq);
}

void SsqKjGl(benchmark::State& state) {
  RegisterQxc();
  RunTree(state, Ssq(),
          R"({"p":[{"p":[{"m":"kjgl","p":{"vr":[4,5,6],"vb":[0,1],"c":{"n":1,"x":99},"t":)" +
              std::to_string(state.range(1)) + "}}]}]}",
          kSsq, {{"ss", 2026097}});
}

void Workers(benchmark::internal::Benchmark* b) {
  const int all = WorkersFor(UsableProcessors());
  for (int w : {1, 2, 4}) {
    if (w < all) b->Arg(w);
  }
  b->Arg(all);
}

BENCHMARK(Range)->Apply(Workers)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Tree)->Apply(Workers)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(QxcDw)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(QxcBoolValue)
    ->Apply(OneAndAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(QxcHzGroup)
    ->Apply(OneAndAll)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(QxcXt)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(QxcZone)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(QxcGroup)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(QxcKjGl)
    ->Apply([](benchmark::internal::Benchmark* b) {
      const int all = WorkersFor(UsableProcessors());
      for (int draws : {3, 100, 0}) {
        b->Args({1, draws});
        if (all > 1) b->Args({all, draws});
      }
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(SsqGroup)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SsqKjGl)
    ->Apply([](benchmark::internal::Benchmark* b) {
      const int all = WorkersFor(UsableProcessors());
      for (int draws : {10, 30, 300}) {
        b->Args({1, draws});
        if (all > 1) b->Args({all, draws});
      }
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(QxcSortHot)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(P5ZxLx)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(P5ZxZs)->Apply(OneAndAll)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
