// The code-file list over a ".txt" file of 500,000 lines (10 MB) with the content kept, in a
// real window (run under xvfb-run): "entry_ms" from the import to the frame that shows the
// entry, "gap_ms" the longest time between two frames meanwhile (the reading and line
// cutting run off the GUI thread, so the window keeps drawing and answering), "read_ms" the
// reading and cutting alone on one thread; then the
// entry's code dialog: "dialog_ms" from the tap to the frame that shows its first rows, and
// "fps" while its list scrolls through the first 20,000 codes.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "models/code_file_reader.h"
#include "models/shell/app_shell.h"
#include "models/shell/file_code_list_model.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kLines = 500'000;

// Runs the event loop until `done` holds and a frame has been drawn after it, or 30 s have
// passed; the time it took.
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

QQuickItem* Find(QQuickItem* root, const char* name) {
  if (!root) return nullptr;
  if (root->objectName() == QLatin1String(name)) return root;
  for (QQuickItem* child : root->childItems()) {
    if (QQuickItem* found = Find(child, name)) return found;
  }
  return nullptr;
}

void BM_CodeFileList(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.txt"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot write the file");
      return;
    }
    QByteArray text;
    text.reserve(kLines * 20);
    for (int i = 0; i < kLines; ++i) {
      // Five two-digit numbers and a spare digit: 20 bytes a line.
      const quint32 n = (static_cast<quint32>(i) * 2654435761u) % 1'000'000'000u;
      QByteArray digits = QByteArray::number(n).rightJustified(10, '0');
      for (int k = 0; k < 5; ++k) text += digits.mid(k * 2, 2) + ' ';
      text += QByteArray::number(i % 10) + '\n';
    }
    file.write(text);
  }
  kelto::bench::AppWorld world([](const FakeRequest&) { return FakeResponse{200, "{}"}; });
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  const auto window = kelto::bench::Window(1000, 900);
  QQuickView& view = *window;
  for (auto _ : state) {
    {
      QElapsedTimer read;
      read.start();
      const CodeFileBatch batch = ReadCodeFiles({path}, true);
      state.counters["read_ms"] = double(read.elapsed());
      if (batch.entries.size() != 1 || batch.entries[0].c.size() != kLines) {
        state.SkipWithError("the file was not read whole");
        return;
      }
    }
    FileCodeListModel list;
    QQmlComponent component(
        view.engine(),
        QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/widgets/files/FileCodeList.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("list"), QVariant::fromValue(&list)},
         {QStringLiteral("title"), QStringLiteral("参考文件")}}));
    auto* panel = qobject_cast<QQuickItem*>(root.get());
    if (!panel) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    panel->setParentItem(view.contentItem());
    panel->setWidth(480);
    Until(view, [] { return true; });

    {
      kelto::bench::FrameGaps gaps(view);
      list.addFiles({path});
      state.counters["entry_ms"] = double(Until(view, [&] { return list.count() == 1; }));
      state.counters["gap_ms"] = double(gaps.longest());
    }
    if (list.lineCountAt(0) != kLines) {
      state.SkipWithError("the file was not read whole");
      return;
    }

    QElapsedTimer clock;
    clock.start();
    QVariant shown;
    QMetaObject::invokeMethod(panel, "showCodeDialog", Q_RETURN_ARG(QVariant, shown),
                              Q_ARG(QVariant, 0));
    auto* dialog = shown.value<QObject*>();
    auto* content = dialog ? dialog->property("contentItem").value<QQuickItem*>() : nullptr;
    auto* lines = Find(content, "codeLines");
    if (!lines) lines = content;
    if (!lines) {
      state.SkipWithError("the code dialog did not open");
      return;
    }
    Until(view, [&] { return lines->property("count").toInt() == kLines; });
    state.counters["dialog_ms"] = double(clock.elapsed());
    // Through the first 20,000 codes (26 px each).
    state.counters["fps"] = kelto::bench::ScrollFps(
        view, lines, lines->property("contentHeight").toReal() - 20'000 * 26.0);
    QMetaObject::invokeMethod(dialog, "close");
    Until(view, [] { return true; });
    root.reset();
  }
}
BENCHMARK(BM_CodeFileList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
