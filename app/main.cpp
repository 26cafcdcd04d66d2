// kelto_app: the desktop program. Makes the services, publishes them to QML, shows the main
// window and runs the start-up (which starts the local server when it does not answer).
#include <QtQml/qqmlextensionplugin.h>

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

#include "models/startup_model.h"
#include "services/app_shell.h"
#include "services/device_data.h"
#include "services/qml_singletons.h"
#include "services/server_launcher.h"
#include "services/session.h"
#include "services/storage.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

int main(int argc, char* argv[]) {
  using namespace kelto::app;
  QApplication app(argc, argv);  // Qt Charts needs the widgets application
  QQuickStyle::setStyle(QStringLiteral("Material"));
  const AppOptions options = ParseOptions(app.arguments());

  DeviceData device;
  Session session(device);
  Storage storage(session);
  DetachedLauncher launcher;
  StartupModel startup(device, session, launcher, StartupOptions(options));
  Publish(&session, &storage, &startup);

  QQmlApplicationEngine engine;
  if (options.self_test) return RunSelfTest(engine);
  if (!ShowMainWindow(engine)) return 1;
  if (options.exit_after_startup) {
    QObject::connect(&startup, &StartupModel::finished, &app,
                     [&app, &startup]() { app.exit(startup.ready() ? 0 : 1); });
  }
  startup.start();
  return app.exec();
}
