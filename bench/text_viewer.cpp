// The text viewer over a file of 1,000,000 lines in a real window (run under xvfb-run):
// "load_ms" from the start of the read to the first frame of the lines (the busy indicator
// shown meanwhile, "busy_frames" frames of it), "fps" while the list scrolls through the first
// 20,000 lines, "jump_ms" from going to line 900,000 to the frame that shows it, and "sort_ms"
// for sorting the lines ascending until that frame.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <memory>

#include "bench/quick_bench.h"
#include "models/codetools/text_viewer_model.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;

constexpr int kLines = 1'000'000;

constexpr const char* kListQml = R"qml(
import QtQuick
import QtQuick.Controls
ListView {
    property var viewer
    width: 1000
    height: 900
    clip: true
    reuseItems: true
    model: viewer ? viewer.lines : null
    delegate: Rectangle {
        required property int index
        required property int number
        required property string text
        width: 1000
        height: 30
        color: index % 2 ? "#f4f4f4" : "white"
        Label { x: 6; width: 60; text: parent.number; font.family: "monospace"; horizontalAlignment: Text.AlignRight }
        TextEdit { x: 80; readOnly: true; text: parent.text; font.family: "monospace" }
    }
}
)qml";

// Runs the event loop until `done` holds or 30 s have passed; the time it took.
template <typename Done>
qint64 Until(QQuickWindow& window, Done done) {
  QElapsedTimer clock;
  clock.start();
  bool swapped = false;
  const auto c = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
  while (!(done() && swapped) && clock.elapsed() < 30000) {
    if (!done()) swapped = false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  QObject::disconnect(c);
  return clock.elapsed();
}

void BM_TextViewer(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.txt"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot write the file");
      return;
    }
    QByteArray text;
    for (int i = 0; i < kLines; ++i) {
      // Tickets in a shuffled order, so that the sort has work to do.
      const quint32 n = (static_cast<quint32>(i) * 2654435761u) % 10'000'000u;
      text += QByteArray::number(n).rightJustified(7, '0') + "\r\n";
    }
    file.write(text);
  }
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  for (auto _ : state) {
    QQmlComponent component(view.engine());
    component.setData(kListQml, QUrl(QStringLiteral("qrc:/bench/TextViewer.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* list = qobject_cast<QQuickItem*>(root.get());
    list->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    TextViewerModel model;
    list->setProperty("viewer", QVariant::fromValue(&model));
    int busy_frames = 0;
    const auto busy = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      if (model.busy()) ++busy_frames;
    });
    model.load(path);
    state.counters["load_ms"] =
        static_cast<double>(Until(view, [&] { return !model.busy() && model.count() == kLines; }));
    QObject::disconnect(busy);
    state.counters["busy_frames"] = busy_frames;
    // Through the first 20,000 lines (30 px each).
    state.counters["fps"] = kelto::bench::ScrollFps(
        view, list, list->property("contentHeight").toReal() - 20'000 * 30.0);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 900'000 - 1),
                              Q_ARG(int, 1 /* ListView.Beginning */));
    state.counters["jump_ms"] = static_cast<double>(Until(view, [] { return true; }));
    QElapsedTimer clock;
    clock.start();
    model.onSort(kSortUp);
    Until(view, [] { return true; });
    state.counters["sort_ms"] = static_cast<double>(clock.elapsed());
    view.hide();
  }
}
BENCHMARK(BM_TextViewer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  kelto::app::PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
