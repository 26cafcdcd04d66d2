// The tool pages' heavy steps: encoding the largest QR symbol (2331 bytes), and cutting a
// 4000 × 3000 picture into 3 × 3 and saving the pieces while a real window animates (run
// under xvfb-run): "save_ms" is the time to the save's end, "max_frame_ms" the longest gap
// between two frames meanwhile.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <random>

#include "models/shell/settings_model.h"
#include "models/utility/split_image_model.h"
#include "models/shell/app_shell.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "widgets/qr_code.h"

// References the statically linked QML module's plugin class, so the linker keeps it.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;

void BM_EncodeQrCapacity(benchmark::State& state) {
  // The three characters take 9 bytes in UTF-8, so 259 repeats give 2331 bytes and the four x make
  // 2335; left() then trims the text to the limit.
  const QByteArray text = QStringLiteral("二维码").repeated(259).toUtf8() + QByteArray(4, 'x');
  for (auto _ : state) {
    std::optional<QrSymbol> symbol = EncodeQr(text.left(kQrMaxBytes));
    benchmark::DoNotOptimize(symbol);
    // A smaller version would mean less work than the largest symbol, so the timing would not be
    // the one wanted.
    if (!symbol || symbol->version != 40) state.SkipWithError("not version 40");
  }
}
BENCHMARK(BM_EncodeQrCapacity)->Unit(benchmark::kMillisecond);

// A photograph-like picture: smooth colour waves with grain, which PNG compresses poorly.
QImage Photo(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // The fixed seed repeats the same grain from run to run, which keeps timings comparable.
  std::mt19937 rnd(7);
  std::uniform_int_distribution<int> grain(-12, 12);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      auto channel = [&](double f, double phase) {
        // v stays within 27 to 227, and grain widens that to 15 to 239, so the clamp is only a
        // guard. With f = 0.004 a wave is about 1571 pixels wide.
        const double v = 127 + 100 * std::sin(x * f + y * f * 0.7 + phase);
        return std::clamp(static_cast<int>(v) + grain(rnd), 0, 255);
      };
      line[x] = qRgb(channel(0.004, 0), channel(0.003, 2), channel(0.005, 4));
    }
  }
  return image;
}

// The endless rotation keeps the window asking for frames; a still scene would swap none and leave
// no gaps to measure.
constexpr const char* kSpinnerQml = R"qml(
import QtQuick
Rectangle {
    width: 600
    height: 400
    color: "white"
    Rectangle {
        anchors.centerIn: parent
        width: 200
        height: 200
        color: "#ff5722"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
}
)qml";

void BM_SplitAndSave4000x3000(benchmark::State& state) {
  // Declared first and so destroyed last: the folder is removed only after the objects built on
  // its paths are gone.
  QTemporaryDir dir;
  const QString photo = dir.path() + QStringLiteral("/photo.jpg");
  Photo(4000, 3000).save(photo, "JPG", 90);
  DeviceData device;
  device.initPathInfo({dir.path() + QStringLiteral("/documents"), dir.path()}, QStringLiteral("x"));
  Session session(device);
  Storage storage(session);
  SettingsModel settings(storage, device);

  QQuickView view;
  QQmlComponent component(view.engine());
  component.setData(kSpinnerQml, QUrl(QStringLiteral("qrc:/bench/Spinner.qml")));
  std::unique_ptr<QObject> root(component.create());
  if (!root) {
    state.SkipWithError(qPrintable(component.errorString()));
    return;
  }
  // This sets only the visual parent; the unique_ptr still owns the item and, being declared after
  // the view, deletes it first.
  qobject_cast<QQuickItem*>(root.get())->setParentItem(view.contentItem());
  view.resize(600, 400);
  view.show();

  for (auto _ : state) {
    SplitImageModel model;
    model.setProperty("settings", QVariant::fromValue(&settings));
    // Waits in an event loop (not a busy one) until the job has ended; a job may end inside
    // the call.
    auto run = [&model](auto start) {
      QEventLoop loop;
      bool done = false;
      const auto end = QObject::connect(&model, &SplitImageModel::finished, [&] {
        done = true;
        loop.quit();
      });
      start();
      // quit() on a loop that is not yet running has no effect, so exec() after a job that ended
      // inside start() would wait forever.
      if (!done) loop.exec();
      // The slot captures loop and done by reference, and both die when run returns.
      QObject::disconnect(end);
    };
    // Opening happens before the clock starts, so it counts in the benchmark's own time but not in
    // save_ms.
    run([&] { model.open(photo); });

    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    // Since last starts at 0, the wait for the first frame is a gap too: frames at 16, 33 and 90
    // ms give 16, 17 and 57, so longest is 57.
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, [&] {
      const qint64 now = clock.elapsed();
      longest = std::max(longest, now - last);
      last = now;
    });
    clock.start();
    run([&] { model.save(); });
    const qint64 save_ms = clock.elapsed();
    QObject::disconnect(frames);
    state.counters["save_ms"] = static_cast<double>(save_ms);
    state.counters["max_frame_ms"] = static_cast<double>(longest);
    // Counts the files found on disk, 9 for a full 3 × 3 cut.
    state.counters["pieces"] = static_cast<double>(
        QDir(model.folder()).entryList({QStringLiteral("photo_*.png")}, QDir::Files).size());
  }
}
// A fixed count avoids the library's trial runs, which would repeat the costly photo and window
// setup.
BENCHMARK(BM_SplitAndSave4000x3000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must exist before any window is made, and takes Qt's own arguments out of argv before the
  // benchmark library parses the rest.
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
