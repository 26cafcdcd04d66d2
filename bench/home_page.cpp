// The start page in a real window (run under xvfb-run) from a stand-in server whose notices,
// news, latest draw and hot-tile rows answer 300 ms late: "first_frame_ms" is the time from the
// end of start-up (the settings read) to the first frame that shows the start page,
// "max_frame_ms" the longest gap between two frames after it while the replies arrive and are
// shown (an animation keeps frames coming), "max_stall_ms" the longest stall of the event loop
// in that time, "requests" the requests the page made. BM_HomePageScroll scrolls the shown page
// from its top to its end and back in a window of 800 × 600: "fps" the frames per second.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr const char* kRootQml = R"qml(
import QtQuick
import Kelto.App
Item {
    width: 1080
    height: 1100
    AppRoot {
        anchors.fill: parent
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

constexpr int kLateMs = 300;

// The omission or hot counts of 双色球's two zones.
QByteArray HotRows() {
  QJsonArray red;
  for (int n = 0; n < 33; ++n) red.append((n * 13) % 37);
  QJsonArray blue;
  for (int n = 0; n < 16; ++n) blue.append((n * 7) % 19);
  return QJsonDocument(
             QJsonObject{{QStringLiteral("result"),
                          QJsonObject{{QStringLiteral("qq"), red}, {QStringLiteral("hq"), blue}}}})
      .toJson(QJsonDocument::Compact);
}

FakeResponse Reply(const FakeRequest& r) {
  if (r.target.startsWith("/v1/box")) {
    if (r.method == "PUT") return {200, ""};
    // The settings boxes are empty; the disclaimer was confirmed.
    return r.target.contains("disclaimer") ? FakeResponse{200, "true"} : FakeResponse{200, ""};
  }
  if (r.target.startsWith("/v1/cfg/notice")) {
    return {200, R"([{"u":"","c":"公告一：本周数据维护","t":"通知"},{"u":"","c":"公告二","t":""}])",
            "application/json; charset=utf-8", kLateMs};
  }
  if (r.target.startsWith("/v1/cfg/news")) {
    return {200, R"([{"u":"","t":"新版走势图上线","i":""},{"u":"","t":"图片新闻","i":""}])",
            "application/json; charset=utf-8", kLateMs};
  }
  if (r.target.startsWith("/v1/omit") || r.target.startsWith("/v1/hot")) {
    return {200, HotRows(), "application/json; charset=utf-8", kLateMs};
  }
  if (r.target.startsWith("/v1/fc/last")) {
    return {
        200,
        R"([{"i":2,"v":{"i":2026096,"d":"2026-08-20T21:15:00+08:00","c":"01 04 16 22 26 31+04"}}])",
        "application/json; charset=utf-8", kLateMs};
  }
  return {400, ""};
}

// Makes the start page and puts it into `view`; null (the benchmark skipped) when it fails.
std::unique_ptr<QObject> ShowHome(QQuickView& view, benchmark::State& state) {
  QQmlComponent component(view.engine());
  component.setData(kRootQml, QUrl(QStringLiteral("qrc:/bench/Home.qml")));
  std::unique_ptr<QObject> root(component.create());
  if (!root) {
    state.SkipWithError(qPrintable(component.errorString()));
    return nullptr;
  }
  qobject_cast<QQuickItem*>(root.get())->setParentItem(view.contentItem());
  return root;
}

void BM_HomePage(benchmark::State& state) {
  int requests = 0;
  kelto::bench::AppWorld world([&](const FakeRequest& r) {
    ++requests;
    return Reply(r);
  });
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }

  const auto window = kelto::bench::Window(1080, 1100);
  QQuickView& view = *window;
  for (auto _ : state) {
    requests = 0;
    QElapsedTimer clock;
    qint64 first = -1;
    qint64 last_frame = -1;
    qint64 max_frame = 0;
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      const qint64 now = clock.elapsed();
      if (first < 0) first = now;
      if (last_frame >= 0) max_frame = std::max(max_frame, now - last_frame);
      last_frame = now;
    });
    qint64 last_tick = 0;
    qint64 max_stall = 0;
    bool measuring = false;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      // Between two ticks after the second frame: the loads, not the making of the page.
      if (measuring) max_stall = std::max(max_stall, now - last_tick);
      measuring = first >= 0 && last_frame > first;
      last_tick = now;
    });

    clock.start();
    std::unique_ptr<QObject> root = ShowHome(view, state);
    if (!root) return;
    last_tick = clock.elapsed();
    ticker.start();
    // The replies come after 300 ms; look at the frames until well after they are shown.
    while (clock.elapsed() < kLateMs + 1500) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    ticker.stop();
    QObject::disconnect(frames);
    state.counters["first_frame_ms"] = static_cast<double>(first);
    state.counters["max_frame_ms"] = static_cast<double>(max_frame);
    state.counters["max_stall_ms"] = static_cast<double>(max_stall);
    state.counters["requests"] = requests;
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_HomePage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HomePageScroll(benchmark::State& state) {
  kelto::bench::AppWorld world(Reply);
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  const auto window = kelto::bench::Window(800, 600);
  QQuickView& view = *window;
  for (auto _ : state) {
    std::unique_ptr<QObject> root = ShowHome(view, state);
    if (!root) return;
    qobject_cast<QQuickItem*>(root.get())->setSize(view.size());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kLateMs + 1500) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    auto* scroll = root->findChild<QQuickItem*>(QStringLiteral("discoverScroll"));
    if (!scroll) {
      state.SkipWithError("no discoverScroll");
      return;
    }
    state.counters["content_height"] = scroll->property("contentHeight").toReal();
    const double down = kelto::bench::ScrollFps(view, scroll, scroll->height(), 3000);
    const double up = kelto::bench::ScrollFps(view, scroll, scroll->height(), 3000, true);
    state.counters["fps"] = (down + up) / 2;
    state.counters["fps_down"] = down;
    state.counters["fps_up"] = up;
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_HomePageScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
