// Decoding a trend table in the desktop program: the 快乐8 table of all its table keys over 100
// draws of data/draws, as the real kelto_server answers it. "decode" reads the reply text
// into FtTable on one core (counters "reply_bytes", "cells"); "client" asks through
// Session::queryChartTable and measures the longest stall of the GUI thread while the reply is
// read and decoded ("max_stall_ms", a 1 ms timer's largest gap).
#include "wire/chart_records.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "lot/id.h"
#include "services/colors.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/fixture.h"
#include "testing/real_server.h"
#include "wire/wire.h"

namespace {

using namespace kelto::app;

struct World {
  testing::RealServer server;
  DeviceData device;
  Session session{device};
  QString query;  // fn=<all table keys>&by=0&limit=100&offset=0
  std::string reply;
};

World* TheWorld() {
  static World* world = [] {
    auto* w = new World;
    const std::string db = (w->server.filesDir() + QStringLiteral("/db")).toStdString();
    QDir().mkpath(QString::fromStdString(db));
    kelto::testing::BuildHis(db, kelto::lot::kKl8);
    const QString base = w->server.start(kelto::app::testing::ServerBinary());
    if (base.isEmpty()) qFatal("kelto_server did not start");
    w->device.setServer(base);
    const auto keys = testing::Await<std::vector<FuncItem>>(
        [&](auto done) { w->session.queryFuncLine(ID::IdKl8, 3, nullptr, done); }, 30000);
    if (!keys.ok()) qFatal("no table keys");
    QStringList list;
    for (const FuncItem& f : keys.value()) list.push_back(f.k);
    w->query = QStringLiteral("fn=") + list.join(u',') + QStringLiteral("&by=0&limit=100&offset=0");
    const auto text = testing::Await<Session::HttpReply>(
        [&](auto done) {
          w->session.get(w->session.address("/v1/chart/table", {{"id", "22"}}, w->query), nullptr,
                         done);
        },
        60000);
    if (!text.ok()) qFatal("no table");
    w->reply = text.value().body.toStdString();
    return w;
  }();
  return world;
}

void BM_Decode(benchmark::State& state) {
  World* w = TheWorld();
  size_t cells = 0;
  for (auto _ : state) {
    const FtTable table = FtTable::fromText(w->reply, RandomColors());
    cells = 0;
    for (const FtColumn& c : table.columns) {
      for (const FtRow& r : c.rows) cells += r.cells.size();
    }
    benchmark::DoNotOptimize(cells);
  }
  state.counters["reply_bytes"] = static_cast<double>(w->reply.size());
  state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond)->Iterations(10);

// A JSON tree of the whole reply, for comparison: "decode" reads the cells without one.
void BM_Parse(benchmark::State& state) {
  World* w = TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(wire::ParseObject(w->reply));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Client(benchmark::State& state) {
  World* w = TheWorld();
  qint64 max_stall = 0;
  for (auto _ : state) {
    QElapsedTimer gap;
    gap.start();
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { max_stall = std::max(max_stall, gap.restart()); });
    ticker.start();
    const auto table = testing::Await<std::optional<FtTable>>(
        [&](auto done) { w->session.queryChartTable(ID::IdKl8, w->query, nullptr, done); }, 60000);
    ticker.stop();
    if (!table.ok() || !table.value()) state.SkipWithError("no table");
  }
  state.counters["max_stall_ms"] = static_cast<double>(max_stall);
}
BENCHMARK(BM_Client)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
