// The replay page in a real window (run under xvfb-run) over a reply of 5,000 draws of 福彩3D,
// every draw a hit, from a loopback server. "draw_ms" is the time from the reply being applied
// to the first frame that shows the summary and the first detail lines, "reply_to_frame_ms"
// the same from the server's answer (reading the reply included), "fps" the frames
// shown while the detail list is scrolled from its top to its end (rows are made as they come
// into view).
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "bench/quick_bench.h"
#include "lib/json.h"
#include "models/filter/replay_model.h"
#include "models/query_model.h"
#include "models/shell/app_init.h"
#include "models/shell/app_shell.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/theme_model.h"
#include "services/device_data.h"
#include "services/router.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/fake_http_server.h"

// A loopback server that hands out one prepared reply stands in for the real one, and the app's
// services and models are built on top of it and published before any page exists. Once the
// settings have been read, the page is created from its QML, placed in a window and driven through
// the model it exposes as a property. Signals of the server, the model and the window stamp their
// times on one clock, and the figures are differences of those stamps. Every wait has to pump
// events itself, since no event loop is running.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::filter::ReplayModel;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// Also the row count the list must reach before a run counts as shown.
constexpr int kDraws = 5000;

// 5,000 draws from 2010001 on, each with a 直选 and a 组选6 hit.
QByteArray ReplayReply() {
  Json issues = Json::array();
  for (int i = 0; i < kDraws; ++i) {
    // The digits of i, lowest first: draw 123 gets "3 2 1". Codes repeat after 1,000 draws, so
    // each occurs five times.
    const std::string code = std::to_string(i % 10) + " " + std::to_string((i / 10) % 10) + " " +
                             std::to_string((i / 100) % 10);
    issues.push_back({{"i", 2010001 + i},
                      {"h", Json::array({{{"i", 0}, {"c", 1}, {"m", 1040}},
                                         {{"i", 2}, {"c", 5}, {"m", 173}}})},
                      {"n", 1000},
                      {"c", code}});
  }
  // The totals must agree with the draws above: five 组选6 bets in each of 5,000 draws make 25,000.
  // The "i" of a hit is an index into "l", so 组选3 (1) never occurs.
  const Json reply = {
      {"result",
       {{"i", issues},
        {"l", Json::array({"直选", "组选3", "组选6"})},
        {"s",
         {{"c", kDraws},
          {"h", kDraws},
          {"d", Json::array({{{"i", 0}, {"c", kDraws}, {"n", kDraws}},
                             {{"i", 2}, {"c", 5 * kDraws}, {"n", kDraws}}})}}}}}};
  return QByteArray::fromStdString(kelto::DumpJson(reply));
}

void BM_ReplayPage(benchmark::State& state) {
  const QByteArray replay = ReplayReply();
  FakeHttpServer server;
  // The handler holds the reply by reference, so the reply is declared before the server and
  // outlives it. The replay target is compared whole; anything unmatched gets an empty object.
  server.setHandler([&replay](const FakeRequest& r) -> FakeResponse {
    if (r.target == "/v1/tools/filter/1/replay") return {200, replay};
    if (r.target.startsWith("/v1/box")) return {200, ""};
    return {200, "{}"};
  });
  DeviceData device;
  device.setServer(server.base());
  Session session(device);
  Storage storage(session);
  ThemeModel theme(storage);
  SettingsModel settings(storage, device);
  AppInit init(theme, settings);
  Router router;
  Publish(&session, &storage, nullptr);
  PublishModels(&theme, &settings, &init, &router);
  init.start();
  QElapsedTimer wait;
  wait.start();
  // Ends on success, on an error or after 10 s; the check below treats the last two alike.
  while (!init.ready() && !init.error() && wait.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  if (!init.ready()) {
    state.SkipWithError("the settings were not read");
    return;
  }

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  view.resize(1000, 900);
  view.show();
  for (auto _ : state) {
    QQmlComponent component(
        view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/filter/ReplayPage.qml")));
    // The pointer keeps ownership: setParentItem below only places the page in the window's scene.
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("game"), 1}, {QStringLiteral("name"), QStringLiteral("bench")}}));
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* page = qobject_cast<QQuickItem*>(root.get());
    page->setParentItem(view.contentItem());
    page->setSize(QSizeF(1000, 900));
    auto* model = page->property("replay").value<ReplayModel*>();
    auto* list = page->property("list").value<QQuickItem*>();
    auto* scroll = page->property("scroll").value<QQuickItem*>();
    if (!model || !list || !scroll) {
      state.SkipWithError("the page has no replay model");
      return;
    }
    QueryItemModel query;
    // Times are milliseconds since the request, -1 meaning not yet seen. With answered 40, applied
    // 65 and drawn 90, draw_ms is 25 and reply_to_frame_ms 50.
    QElapsedTimer clock;
    qint64 answered = -1;
    qint64 applied = -1;
    qint64 drawn = -1;
    const auto sent = QObject::connect(&server, &FakeHttpServer::answered,
                                       [&] { answered = clock.elapsed(); });
    const auto changes = QObject::connect(model, &ReplayModel::resultChanged,
                                          [&] { applied = clock.elapsed(); });
    // Frames swapped before the result was applied still show the old page, so only the first one
    // after it counts.
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      if (applied >= 0 && drawn < 0) drawn = clock.elapsed();
    });
    clock.start();
    model->run(&query, QStringLiteral("0123456789,0123456789,0123456789"));
    while (drawn < 0 && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    // The lambdas refer to this iteration's locals, so they are disconnected before any way out of
    // it.
    QObject::disconnect(sent);
    QObject::disconnect(changes);
    QObject::disconnect(frames);
    if (drawn < 0 || list->property("count").toInt() != kDraws) {
      state.SkipWithError("the replay was not shown");
      return;
    }
    state.counters["draw_ms"] = static_cast<double>(drawn - applied);
    state.counters["reply_to_frame_ms"] = static_cast<double>(drawn - answered);
    // Scrolling takes about 4 s inside the timed loop, so the benchmark's own time is mostly that;
    // the counters carry the results.
    state.counters["fps"] = kelto::bench::ScrollFps(view, scroll, scroll->height());
    root.reset();
    QCoreApplication::processEvents();
  }
}
// Counters are overwritten by each pass, so one iteration loses nothing.
BENCHMARK(BM_ReplayPage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
