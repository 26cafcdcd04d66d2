// The merge page of 七星彩 in a real window (run under xvfb-run) against a loopback server whose
// merge result holds 100,000 lines: "run_to_frame_ms" from pressing the run button to the first
// frame that shows the result (an upper bound of the time after the reply: it holds the
// request too), "reply_to_frame_ms" from the result being read to that frame; then the page
// is closed, which stores sources and result in its box: "close_ms" is the time the close
// takes on the GUI thread and "close_max_frame_ms" the longest gap between two frames until
// the box write has reached the server.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <memory>

#include "bench/app_world.h"
#include "lib/json.h"
#include "models/codetools/code_merge_model.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kLines = 100'000;

constexpr const char* kRootQml = R"qml(
import QtQuick
Item {
    width: 1000
    height: 900
    property alias loader: loader
    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: setSource("qrc:/qt/qml/Kelto/App/qml/codetools/CodeMergePage.qml",
                                         { argument: 10 })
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

// {"result": {"c": 100,000 compounds, "s": {"2": 100,000}}}
QByteArray MergeReply() {
  kelto::Json lines = kelto::Json::array();
  for (int i = 0; i < kLines; ++i) {
    lines.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6+%7 %8")
                        .arg(i % 10).arg(i / 10 % 10).arg(i / 100 % 10).arg(i / 1000 % 10)
                        .arg(i / 10000 % 10).arg(i % 7).arg(i % 15).arg((i + 1) % 15)
                        .toStdString());
  }
  const kelto::Json reply = {{"result", {{"c", lines}, {"s", {{"2", kLines}}}}}};
  return QByteArray::fromStdString(kelto::DumpJson(reply));
}

// Runs the event loop until `done` holds or 30 s have passed.
template <typename Done>
void Until(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
}

void BM_MergeResultPage(benchmark::State& state) {
  const QByteArray merged = MergeReply();
  bool stored = false;
  kelto::bench::AppWorld world([&](const FakeRequest& r) {
    if (r.target == "/v1/tools/merge") return FakeResponse{200, merged};
    if (r.method == "PUT" && r.target.contains("code_merge")) stored = true;
    if (r.method == "PUT") return FakeResponse{200, ""};
    return FakeResponse{400, ""};  // nothing stored yet
  });
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  auto view = kelto::bench::Window(1000, 900);
  for (auto _ : state) {
    QQmlComponent component(view->engine());
    component.setData(kRootQml, QUrl(QStringLiteral("qrc:/bench/CodeMerge.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    qobject_cast<QQuickItem*>(root.get())->setParentItem(view->contentItem());
    auto* loader = root->property("loader").value<QObject*>();
    auto* page = loader->property("item").value<QQuickItem*>();
    auto* model = page ? page->property("model").value<CodeMergeModel*>() : nullptr;
    if (!model) {
      state.SkipWithError("no merge page");
      return;
    }
    Until([&] { return model->loaded(); });
    model->files()->addText(QStringLiteral("1 2 3 4 5 6+0\n1 2 3 4 5 6+7"));

    QElapsedTimer clock;
    clock.start();
    qint64 read = -1;
    qint64 drawn = -1;
    const auto result = QObject::connect(model, &CodeMergeModel::resultChanged, [&] {
      if (model->count() == kLines && read < 0) read = clock.elapsed();
    });
    const auto frames = QObject::connect(view.get(), &QQuickWindow::frameSwapped, [&] {
      if (read >= 0 && drawn < 0) drawn = clock.elapsed();
    });
    model->run();
    Until([&] { return drawn >= 0; });
    QObject::disconnect(result);
    QObject::disconnect(frames);
    auto* list = page->property("results").value<QObject*>();
    if (drawn < 0 || !list || list->property("count").toInt() != kLines) {
      state.SkipWithError("the result was not shown");
      return;
    }
    state.counters["run_to_frame_ms"] = static_cast<double>(drawn);
    state.counters["reply_to_frame_ms"] = static_cast<double>(drawn - read);

    stored = false;
    kelto::bench::FrameGaps gaps(*view);
    QElapsedTimer close;
    close.start();
    loader->setProperty("active", false);
    // The page goes by deleteLater, which an event loop run from outside exec() leaves pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.counters["close_ms"] = static_cast<double>(close.elapsed());
    Until([&] { return stored; });
    const qint64 until = gaps.elapsed() + 200;
    Until([&] { return gaps.elapsed() > until; });
    if (!stored) state.SkipWithError("the box was not written");
    state.counters["close_max_frame_ms"] = static_cast<double>(gaps.longest());
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_MergeResultPage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
