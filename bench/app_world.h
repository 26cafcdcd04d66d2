#pragma once

// The program's world for the benchmarks that show real pages: a loopback server answering
// through the benchmark's handler, the client, the store, the theme and settings read as at
// start-up, the router, all published to QML; a window over the program's QML module; and the
// longest gap between two frames while something runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickView>
#include <algorithm>
#include <memory>

#include "models/shell/app_init.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/startup_model.h"
#include "models/shell/theme_model.h"
#include "services/device_data.h"
#include "services/router.h"
#include "services/server_launcher.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/fake_http_server.h"

namespace kelto::bench {

// A launcher that starts nothing: the benchmark's server is already there.
class NoLauncher : public app::ServerLauncher {
 public:
  std::optional<QString> start(const QString&, const QStringList&) override { return std::nullopt; }
};

struct AppWorld {
  app::testing::FakeHttpServer server;
  app::DeviceData device;
  app::Session session{device};
  app::Storage storage{session};
  NoLauncher launcher;
  app::StartupModel startup{device, session, launcher, {}};  // published, never started
  app::ThemeModel theme{storage};
  app::SettingsModel settings{storage, device};
  app::AppInit init{theme, settings};
  app::Router router;

  explicit AppWorld(app::testing::FakeHttpServer::Handler handler) {
    server.setHandler(std::move(handler));
    device.setServer(server.base());
    app::Publish(&session, &storage, &startup);
    app::PublishModels(&theme, &settings, &init, &router);
  }

  // Reads the settings as the program does at start-up; false when they did not come in 10 s.
  bool start() {
    init.start();
    QElapsedTimer wait;
    wait.start();
    while (!init.ready() && !init.error() && wait.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    return init.ready();
  }
};

// A white window of `width` × `height` that imports the program's QML module; shown unless
// `show` is false.
inline std::unique_ptr<QQuickView> Window(int width, int height, bool show = true) {
  auto view = std::make_unique<QQuickView>();
  view->engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view->setColor(Qt::white);
  view->resize(width, height);
  if (show) view->show();
  return view;
}

// The longest time between two frames of `window` while the object lives.
class FrameGaps {
 public:
  explicit FrameGaps(QQuickWindow& window) {
    clock_.start();
    connection_ = QObject::connect(&window, &QQuickWindow::frameSwapped, [this] {
      const qint64 now = clock_.elapsed();
      if (last_ >= 0) longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
  }
  ~FrameGaps() { QObject::disconnect(connection_); }
  FrameGaps(const FrameGaps&) = delete;
  FrameGaps& operator=(const FrameGaps&) = delete;

  qint64 longest() const { return longest_; }
  // Milliseconds since the object was made.
  qint64 elapsed() const { return clock_.elapsed(); }

 private:
  QElapsedTimer clock_;
  QMetaObject::Connection connection_;
  qint64 last_ = -1;
  qint64 longest_ = 0;
};

}  // namespace kelto::bench
