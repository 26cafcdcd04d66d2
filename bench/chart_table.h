#pragma once

// What the trend-table benchmarks share: a game's real history in the process-wide draw
// database, the chart service over it, and the build and encoding loops of one table query.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/fixture_testing.h"
#include "chart/wire.h"
#include "db/path.h"
#include "testing/fixture.h"

namespace kelto::bench {

struct TableWorld {
  chart::Charts charts;
  std::unique_ptr<chart::Chart> service;
  db::Params query;
};

// The world of one game: its draws from data/draws, and the query `args` + "&fn=" + the keys
// that `keys` picks from the game's registry. Made once per process; never freed.
inline TableWorld* NewTableWorld(lot::ID game, const std::string& args,
                                 const std::function<std::string(const chart::Utils&)>& keys) {
  chart::testing::RegisterFixtureCodecs();
  chart::testing::UseProcessFolder();
  auto* world = new TableWorld();
  testing::BuildHis(db::DBPath(), game);
  world->service = std::make_unique<chart::Chart>(db::DefaultHisDB(), world->charts);
  world->query = chart::testing::Query(args + "&fn=" + keys(world->charts.Get(game)));
  return world;
}

// Every table column of the game's registry, in registration order.
inline std::string TableKeys(const chart::Utils& u) {
  std::string fn;
  for (const chart::Item& item : u.GetItem(chart::kKindTable)) fn += (fn.empty() ? "" : ",") + item.key;
  return fn;
}

inline void RunTableBuild(benchmark::State& state, const TableWorld& w) {
  for (auto _ : state) {
    chart::FtTable t = w.service->HandlerTable(w.query);
    benchmark::DoNotOptimize(t.column.data());
  }
}

// Encodes one built table, JSON (state.range(0) 0) or MessagePack, with the reply size.
inline void RunTableEncode(benchmark::State& state, const TableWorld& w) {
  const bool msgpack = state.range(0) != 0;
  const chart::FtTable t = w.service->HandlerTable(w.query);
  size_t bytes = 0;
  for (auto _ : state) {
    std::string reply = chart::EncodeTable(t, msgpack);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetLabel(msgpack ? "MessagePack" : "JSON");
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}

// The whole request: the table built and encoded, JSON (state.range(0) 0) or MessagePack, in one
// iteration, with the reply size.
inline void RunTableRequest(benchmark::State& state, const TableWorld& w) {
  const bool msgpack = state.range(0) != 0;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string reply = chart::EncodeTable(w.service->HandlerTable(w.query), msgpack);
    bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.SetLabel(msgpack ? "build + MessagePack" : "build + JSON");
  state.counters["reply_bytes"] = static_cast<double>(bytes);
}

}  // namespace kelto::bench
