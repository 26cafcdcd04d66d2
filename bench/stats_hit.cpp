// The prize query page of 福彩3D in a real window (run under xvfb-run) against the real
// kelto_server, with one pasted file of 1,000,000 codes: "query_to_frame_ms" from pressing
// "查询" to the first frame that shows the card's bars and table, and "max_frame_ms" the
// longest gap between two frames in that time (the window answering input meanwhile).
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <memory>

#include "bench/app_world.h"
#include "models/analysis/stats_hit_model.h"
#include "models/shell/app_shell.h"
#include "testing/build_paths.h"
#include "testing/real_server.h"

// Links the statically built QML module in, so that the page's qrc path below resolves.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RealServer;

constexpr int kLines = 1'000'000;

// The Loader works synchronously on a qrc page, so its item is there as soon as component.create()
// returns.
constexpr const char* kRootQml = R"qml(
import QtQuick
Item {
    width: 1000
    height: 900
    property alias loader: loader
    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/qt/qml/Kelto/App/qml/analysis/StatsHitPage.qml",
                                         { argument: { "id": 1, "files": [] } })
    }
    // Keeps frames coming, so that a gap between two frames is the time one frame took.
    Rectangle {
        width: 4
        height: 4
        color: "transparent"
        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
)qml";

// Pumps events in slices of up to 16 ms until `done` holds. A timeout is not reported, so the
// caller has to test its own condition afterwards.
template <typename Done>
void Until(Done done, int ms = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
}

QString Codes() {
  QString text;
  text.reserve(kLines * 4);
  for (int i = 0; i < kLines; ++i) {
    text += QStringLiteral("%1\n").arg(i % 1000, 3, 10, QChar(u'0'));
  }
  return text;
}

void BM_PrizeQueryOfAMillionCodes(benchmark::State& state) {
  if (!RealServer::Available(kelto::app::testing::ServerBinary())) {
    state.SkipWithError("kelto_server is not built");
    return;
  }
  RealServer server;
  // The fake handler answers 404 to whatever reaches it; the address set below points the device
  // at the real server before the world starts.
  kelto::bench::AppWorld world([](const FakeRequest&) { return FakeResponse{404, ""}; });
  const QString base = server.start(kelto::app::testing::ServerBinary());
  if (base.isEmpty()) {
    state.SkipWithError("kelto_server did not start");
    return;
  }
  world.device.setServer(base);
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  auto view = kelto::bench::Window(1000, 900);
  const QString codes = Codes();
  for (auto _ : state) {
    QQmlComponent component(view->engine());
    component.setData(kRootQml, QUrl(QStringLiteral("qrc:/bench/StatsHit.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    // This is only the visual parent, without which the page would not be in the window's scene
    // and no frame would show it. `root` still owns the item.
    qobject_cast<QQuickItem*>(root.get())->setParentItem(view->contentItem());
    auto* loader = root->property("loader").value<QObject*>();
    auto* page = loader->property("item").value<QQuickItem*>();
    auto* model = page ? page->property("model").value<StatsHitModel*>() : nullptr;
    if (!model) {
      state.SkipWithError("no prize query page");
      return;
    }
    // The codes and the draw are filled in before the clock starts, so adding the million lines is
    // not part of the query time.
    model->files()->addText(codes);
    model->onChangeCode(QStringLiteral("296"));
    auto* cards = page->property("cards").value<QObject*>();

    StatsHitDataModel* card = nullptr;
    qint64 drawn = -1;
    QElapsedTimer clock;
    kelto::bench::FrameGaps gaps(*view);
    // Only the first frame swapped after the card has loaded sets `drawn`; -1 means that no such
    // frame has come yet.
    const auto frames = QObject::connect(view.get(), &QQuickWindow::frameSwapped, [&] {
      if (drawn < 0 && card && card->loaded()) drawn = clock.elapsed();
    });
    clock.start();
    model->calc();
    Until([&] {
      // The card's delegate appears some time after calc(), so each pass looks for it until it is
      // found, then walks from item to body to data model.
      if (!card && cards->property("count").toInt() == 1) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(cards, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, 0));
        auto* body = item ? item->property("body").value<QObject*>() : nullptr;
        card = body ? body->property("dataModel").value<StatsHitDataModel*>() : nullptr;
      }
      // An error ends the wait at once, since no loaded frame would follow and the full 30 s would
      // pass.
      return drawn >= 0 || (card && card->error());
    });
    QObject::disconnect(frames);
    // The order of the tests matters: `card` may still be null after a timeout, but `drawn` is set
    // only through a non-null card. The count must match all pasted lines, repeats included.
    if (drawn < 0 || card->codeCount() != kLines) {
      state.SkipWithError("the card was not shown");
      return;
    }
    state.counters["query_to_frame_ms"] = static_cast<double>(drawn);
    state.counters["max_frame_ms"] = static_cast<double>(gaps.longest());
    // The page is destroyed while the window, the world and the server it works with still exist;
    // then events left in the queue are handled.
    root.reset();
    QCoreApplication::processEvents();
  }
  server.stop();
}
BENCHMARK(BM_PrizeQueryOfAMillionCodes)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The benchmark opens a window, so the application object and its look must be in place before any
// benchmark runs, which BENCHMARK_MAIN() would not provide.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
