// A whole capture run of the 快乐8 presets in a real window (run under xvfb-run with a screen
// of at least 2400 × 1400): the capture screen over the real kelto_server on the 快乐8 draws of
// data/draws, the window 1080 × 900, the files in a temporary documents folder. Counters:
// "run_s" (button to the end of the run), "fixed_waits_s" (the waits alone, 313 s),
// "per_preset_s" (what each preset adds to them), "max_stall_ms" (the largest lateness of a
// 10 ms timer on the GUI thread, turning and encoding included), "files".
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <algorithm>

#include "lot/id.h"
#include "models/charts/capture_screen_model.h"
#include "models/shell/app_init.h"
#include "models/shell/app_shell.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/startup_model.h"
#include "models/shell/theme_model.h"
#include "services/device_data.h"
#include "services/local_prefs.h"
#include "services/qml_singletons.h"
#include "services/router.h"
#include "services/server_launcher.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/build_paths.h"
#include "testing/fixture.h"
#include "testing/real_server.h"

// Sets up the app's services and models in one process against a server started for the run, then
// drives the capture screen as a page of the real QML tree. CaptureKl8 builds the draws, starts
// the server, publishes the models to QML, waits for the settings, shows the window and routes it
// to the capture page. Only the run itself is timed, by its own clocks rather than the library's.
// Everything happens on the GUI thread, so each wait has to pump events for the models to make
// progress.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;

// Stands in for the launcher that StartupModel takes: every start yields no result, so the only
// server is the one that World holds.
class NoLauncher : public ServerLauncher {
 public:
  std::optional<QString> start(const QString&, const QStringList&) override { return std::nullopt; }
};

// Members are built from top to bottom and several take references to earlier ones, so the order
// matters: session needs device, storage needs session, init needs theme and settings. Destruction
// runs in reverse, which keeps each referenced object alive for its users.
struct World {
  testing::RealServer server;
  DeviceData device;
  Session session{device};
  Storage storage{session};
  NoLauncher launcher;
  StartupModel startup{device, session, launcher, {}};
  ThemeModel theme{storage};
  SettingsModel settings{storage, device};
  AppInit init{theme, settings};
  Router router;
  LocalPrefs prefs{device};
};

void CaptureKl8(benchmark::State& state) {
  World world;
  const std::string db = (world.server.filesDir() + QStringLiteral("/db")).toStdString();
  QDir().mkpath(QString::fromStdString(db));
  // The draws are written before the server starts, into the db folder under its files folder.
  kelto::testing::BuildHis(db, kelto::lot::kKl8);
  const QString base = world.server.start(kelto::app::testing::ServerBinary());
  if (base.isEmpty()) return state.SkipWithError("kelto_server did not start");
  world.device.setServer(base);
  world.device.initPathInfo(
      {world.server.rootDir() + QStringLiteral("/documents"), world.server.filesDir()},
      QStringLiteral("x"));
  // The objects are published before the view loads any QML, so that the singletons are there when
  // the page first asks for them.
  Publish(&world.session, &world.storage, &world.startup);
  PublishModels(&world.theme, &world.settings, &world.init, &world.router);
  PublishLocalPrefs(&world.prefs);
  world.init.start();
  QElapsedTimer wait;
  wait.start();
  while (!world.init.ready() && wait.elapsed() < 15000) QCoreApplication::processEvents();
  if (!world.init.ready()) return state.SkipWithError("the settings did not come");

  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setColor(Qt::white);
  QFile page(world.server.rootDir() + QStringLiteral("/capture.qml"));
  if (!page.open(QIODevice::WriteOnly)) return state.SkipWithError("no page file");
  page.write("import QtQuick\nimport Kelto.App\nAppRoot {}\n");
  page.close();
  view.setGeometry(0, 0, 1080, 900);
  view.setSource(QUrl::fromLocalFile(page.fileName()));
  view.show();
  world.router.push(QStringLiteral("/tools_captureScreen"));
  CaptureScreenModel* model = nullptr;
  wait.restart();
  // The page's model exists only once the routed page has been created, so the search is repeated
  // between rounds of events, for at most 15 s.
  while (!model && wait.elapsed() < 15000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    if (view.rootObject()) model = view.rootObject()->findChild<CaptureScreenModel*>();
  }
  if (!model) return state.SkipWithError("no capture screen");

  for (auto _ : state) {
    qint64 stall = 0;
    QElapsedTimer tick;
    QTimer timer;
    timer.setInterval(10);
    // restart() returns the time since the previous tick, so a tick 46 ms after the last one
    // records 36 ms of lateness. Starting from 0 keeps early ticks out of the maximum.
    QObject::connect(&timer, &QTimer::timeout,
                     [&] { stall = std::max(stall, tick.restart() - 10); });
    bool done = false;
    QString failure;
    QObject::connect(model, &CaptureScreenModel::finished, [&] { done = true; });
    QObject::connect(model, &CaptureScreenModel::failed, [&](const QString& text) {
      failure = text;
      done = true;
    });
    QElapsedTimer run;
    run.start();
    // Started before the timer, since the first tick already reads it.
    tick.start();
    timer.start();
    model->run(Index(ID::IdKl8));
    // WaitForMoreEvents sleeps until something arrives; the 10 ms timer wakes it regularly, so the
    // 900 s limit is still checked when the model is silent.
    while (!done && run.elapsed() < 900000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer.stop();
    const double seconds = run.elapsed() / 1000.0;
    if (!failure.isEmpty()) return state.SkipWithError(failure.toStdString().c_str());
    int files = 0;
    for (QDirIterator it(model->folder(), {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext(); it.next()) {
      ++files;
    }
    state.counters["run_s"] = seconds;
    state.counters["fixed_waits_s"] = 313;
    // Spreads the time beyond the fixed waits over 33 presets: a run of 346 s gives (346 - 313) /
    // 33 = 1 s each.
    state.counters["per_preset_s"] = (seconds - 313) / 33;
    state.counters["max_stall_ms"] = static_cast<double>(stall);
    state.counters["files"] = files;
  }
}

// One iteration, because a single run already takes minutes.
BENCHMARK(CaptureKl8)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
