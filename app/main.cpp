// kelto_app: the desktop program. Makes the services and the program-wide models, publishes
// them to QML, shows the main window and runs the start-up (which starts the local server when
// it does not answer), then reads the settings from the server.
#include <QtQml/qqmlextensionplugin.h>

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QWindow>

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

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

int main(int argc, char* argv[]) {
  using namespace kelto::app;
  // The help and the version need no display, which QApplication would connect to first.
  if (AsksForText(argc, argv)) {
    const QCoreApplication text(argc, argv);
    ParseOptions(QCoreApplication::arguments());  // prints the text and exits
  }
  QApplication app(argc, argv);  // Qt Charts needs the widgets application
  // The desktop entry (<id>.desktop) that the window groups under, and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(KELTO_APP_ID));
  QGuiApplication::setWindowIcon(ProgramIcon());
  PrepareLook(app);
  const AppOptions options = ParseOptions(app.arguments());

  DeviceData device;
  Session session(device);
  Storage storage(session);
  LocalPrefs prefs(device);
  ChildLauncher launcher;
  StartupModel startup(device, session, launcher, StartupOptions(options));
  ThemeModel theme(storage);
  SettingsModel settings(storage, device);
  AppInit init(theme, settings);
  Router router;
  Publish(&session, &storage, &startup);
  PublishModels(&theme, &settings, &init, &router);
  PublishLocalPrefs(&prefs);

  QQmlApplicationEngine engine;
  if (options.self_test) {
    startup.configure();  // the folders of a normal start, where the pages keep their state
    return RunSelfTest(engine);
  }
  if (!ShowMainWindow(engine)) return 1;
  QObject::connect(&startup, &StartupModel::finished, &init, [&startup, &init]() {
    if (!startup.ready()) return;
    startup.watch();
    init.start();
  });
  // A server started again may be another one than the one whose settings are shown.
  QObject::connect(&startup, &StartupModel::restarted, &init, &AppInit::reload);
  // The server that this program started ends with it.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &startup,
                   [&startup]() { startup.shutdown(); });
  if (options.exit_after_startup) {
    // A good start-up closes the window, as the user does to quit; a failed one exits with 1.
    QObject::connect(&startup, &StartupModel::finished, &app, [&app, &startup, &engine]() {
      if (!startup.ready()) return app.exit(1);
      qobject_cast<QWindow*>(engine.rootObjects().constFirst())->close();
    });
  }
  startup.start();
  return app.exec();
}
