// The value-set editor over 316 chips (the pools' "位积和", values 0 to 315) in a real window
// (run under xvfb-run): "first_frame_ms" from creating the editor's body (toolbar, quick
// picks, chips, keep switch) to the first frame that shows it, the second time (the first,
// which also loads the QML types, is "first_frame_cold_ms"); "tap_ms" the longest time
// from a chip's toggle to the frame that shows it, over 40 toggles, and "tap_work_ms" the
// longest time spent in the toggle itself (the record, the marks and the bindings), each with
// its median;
// "idle_frame_ms" a frame with nothing changed, the window's drawing cost on this machine.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <vector>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <memory>

#include "bench/app_world.h"
#include "lib/json.h"
#include "models/filter/editor_controller.h"
#include "models/filter/value_editors.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::filter::HzController;
using kelto::app::filter::ParamsController;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// Waits for the next frame of `view` without spinning (the render thread needs the CPU);
// the clock's milliseconds when it was swapped, -1 when none came in 5 s.
qint64 NextFrame(QQuickView& view, const QElapsedTimer& clock) {
  std::atomic<qint64> at{-1};
  QEventLoop loop;
  const auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    if (at < 0) at = clock.elapsed();
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(c);
  return at;
}

void BM_ValueSetEditor(benchmark::State& state) {
  kelto::bench::AppWorld world([](const FakeRequest&) { return FakeResponse{200, "{}"}; });
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  const auto window = kelto::bench::Window(1000, 900);
  QQuickView& view = *window;
  // The first opening also loads and compiles the editor's QML types; the second is what a
  // user sees from then on.
  int round = 0;
  for (auto _ : state) {
    ParamsController contract;
    kelto::app::filter::Params node = kelto::app::filter::Params::empty(QStringLiteral("wjh"));
    node.i.t = QStringLiteral("位积和");
    contract.setNode(node);
    contract.setConfig(Json::object({{"r", {{"n", 0}, {"x", 315}}}}));
    contract.setGame(int(ID::IdZc));
    // The previous frame is out of the way before the clock starts.
    QElapsedTimer clock;
    clock.start();
    view.update();
    NextFrame(view, clock);
    clock.restart();
    QQmlComponent component(
        view.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/filter/FilterConfig.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("widget"), QStringLiteral("HzWidget")},
         {QStringLiteral("contract"), QVariant::fromValue(&contract)}}));
    auto* body = qobject_cast<QQuickItem*>(root.get());
    if (!body) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    body->setParentItem(view.contentItem());
    body->setWidth(560);
    const qint64 first = NextFrame(view, clock);
    auto* editor = body->property("editor").value<QQuickItem*>();
    auto* hz = editor ? editor->property("controller").value<HzController*>() : nullptr;
    if (first < 0 || !hz || hz->labels().size() != 316) {
      state.SkipWithError("the editor was not shown");
      return;
    }
    state.counters[round++ == 0 ? "first_frame_cold_ms" : "first_frame_ms"] = double(first);
    // A frame with nothing changed: what drawing the window costs here.
    clock.restart();
    view.update();
    state.counters["idle_frame_ms"] = double(NextFrame(view, clock));
    std::vector<qint64> taps;
    std::vector<qint64> works;
    for (int i = 0; i < 40; ++i) {
      // Every toggle changes a chip, so every one is drawn.
      const int chip = i * 37 % 316;
      clock.restart();
      hz->onValueChanged(chip, !hz->check()[size_t(chip)]);
      works.push_back(clock.nsecsElapsed());
      taps.push_back(NextFrame(view, clock));
    }
    std::sort(taps.begin(), taps.end());
    std::sort(works.begin(), works.end());
    state.counters["tap_ms"] = double(taps.back());
    state.counters["tap_median_ms"] = double(taps[taps.size() / 2]);
    state.counters["tap_work_ms"] = double(works.back()) / 1e6;
    state.counters["tap_work_median_ms"] = double(works[works.size() / 2]) / 1e6;
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ValueSetEditor)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
