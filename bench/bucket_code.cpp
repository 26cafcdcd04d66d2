// The basket's code viewer in a real window (run under xvfb-run) over a stored set of the
// 100,000 codes of 排列5, served a page at a time by a loopback server that answers 300 ms
// late. At page size 1,000: "draw_ms" is the time from the page's reply being applied to the
// first frame that shows it, "max_stall_ms" the longest stall of the event loop while the
// request is under way (input stays live), "fps" the frames shown while the page is scrolled
// from its first to its last row; "jump_draw_ms" the same as draw_ms for a jump to the page
// at offset 50,000.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "lib/json.h"
#include "models/filter/bucket_code_model.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::Json;
using kelto::app::filter::BucketCodeModel;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr const char* kRootQml = R"qml(
import QtQuick
import Kelto.App
Item {
    width: 1000
    height: 900
    property alias viewer: viewer
    BucketCode {
        id: viewer
        anchors.fill: parent
        lot: 5
        setKey: "0123456789abcdef01234567"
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
constexpr qint64 kCodes = 100'000;

// The page of the set from the request's offset and size: 00000 to 99999 in order.
FakeResponse Page(const FakeRequest& r) {
  const Json body = Json::parse(r.body.toStdString());
  const qint64 offset = body["p"]["o"].get<qint64>();
  const qint64 size = body["p"]["c"].get<qint64>();
  Json co = Json::array();
  for (qint64 i = offset; i < std::min(offset + size, kCodes); ++i) {
    co.push_back(QByteArray::number(i).rightJustified(5, '0').toStdString());
  }
  const Json reply = {{"result", {{"no", kCodes}, {"co", co}}}};
  return {200, QByteArray::fromStdString(kelto::DumpJson(reply)),
          "application/json; charset=utf-8", kLateMs};
}

FakeResponse Reply(const FakeRequest& r) {
  if (r.target.startsWith("/v1/box")) return {200, ""};
  if (r.target == "/v1/tools/filter/5/code") return Page(r);
  return {400, ""};
}

// The time from a page's reply being applied to the frame that shows it, and the longest
// stall of the event loop before the reply.
struct Timing {
  qint64 draw_ms = -1;
  qint64 max_stall_ms = 0;
};

// Runs `request`, then the event loop until the page that it asked for is shown.
template <typename Request>
Timing Load(QQuickWindow& window, BucketCodeModel& model, Request request) {
  QElapsedTimer clock;
  clock.start();
  bool asked = model.loading();
  qint64 applied = -1;
  qint64 drawn = -1;
  const auto changes = QObject::connect(&model, &BucketCodeModel::changed, [&] {
    if (model.loading()) {
      asked = true;
    } else if (asked && applied < 0) {
      applied = clock.elapsed();
    }
  });
  const auto frames = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
    if (applied >= 0 && drawn < 0) drawn = clock.elapsed();
  });
  qint64 last_tick = 0;
  qint64 max_stall = 0;
  QTimer ticker;
  ticker.setInterval(5);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (applied < 0) max_stall = std::max(max_stall, now - last_tick);
    last_tick = now;
  });
  ticker.start();
  request();
  while (drawn < 0 && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  ticker.stop();
  QObject::disconnect(changes);
  QObject::disconnect(frames);
  return {drawn < 0 ? -1 : drawn - applied, max_stall};
}

void BM_BucketCode(benchmark::State& state) {
  kelto::bench::AppWorld world(Reply);
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }

  const auto window = kelto::bench::Window(1000, 900);
  QQuickView& view = *window;
  for (auto _ : state) {
    QQmlComponent component(view.engine());
    component.setData(kRootQml, QUrl(QStringLiteral("qrc:/bench/BucketCode.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    qobject_cast<QQuickItem*>(root.get())->setParentItem(view.contentItem());
    auto* viewer = root->property("viewer").value<QQuickItem*>();
    auto* model = viewer->property("model").value<BucketCodeModel*>();
    auto* list = viewer->property("view").value<QQuickItem*>();
    // The first page of 10 rows, which the viewer asks for when it is made.
    Load(view, *model, [] {});
    const Timing page = Load(view, *model, [model] { model->onRowsPerPageChanged(1000); });
    if (model->rowCount() != 1000) {
      state.SkipWithError("the page of 1,000 codes was not shown");
      return;
    }
    state.counters["draw_ms"] = static_cast<double>(page.draw_ms);
    state.counters["max_stall_ms"] = static_cast<double>(page.max_stall_ms);
    state.counters["fps"] = kelto::bench::ScrollFps(view, list, list->height());
    const Timing jump = Load(view, *model, [model] { model->onPageChanged(50'000); });
    state.counters["jump_draw_ms"] = static_cast<double>(jump.draw_ms);
    state.counters["jump_max_stall_ms"] = static_cast<double>(jump.max_stall_ms);
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_BucketCode)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
