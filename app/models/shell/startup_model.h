#pragma once

#include <QString>
#include <QTimer>
#include <optional>

#include "models/base_model.h"
#include "services/device_data.h"
#include "services/shipped_data.h"

namespace kelto::app {

class ServerLauncher;
class Session;

// The start-up of the program, shown by the first window: builds the start-up configuration,
// unpacks the shipped draw database (on a worker thread), starts the server when it does not
// answer and waits for it. When the server has not answered after the wait, the model fails
// with the reason and can be retried. Once the server answers, watch() keeps an eye on it: a
// server that stops (the process this program started exits, a request finds no connection)
// or freezes (two status checks in a row find no answer within watch_timeout_ms; the second
// follows the first at once, on a connection of its own beside any long request) is started again
// while the window stays as it is, and the requests that found no connection are sent again (see
// ServerLink), or fail when it does not come back. notice() carries the lines for the user, also
// the settings writes that failed, and, once the watch begins, the stores of the user's data that
// the server found damaged and set aside.
// shutdown() ends the server that this program started and leaves alone one that it found running.
// A port held by another user's server (it refuses this program) is never adopted: the server
// is started on a free port instead, and the log says so.
// GUI thread only.
class StartupModel : public BaseModel {
  Q_OBJECT
  Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
  Q_PROPERTY(QString stageText READ stageText NOTIFY stageChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY stageChanged)
  Q_PROPERTY(QString server READ server CONSTANT)
  Q_PROPERTY(bool restarting READ restarting NOTIFY restartingChanged)

 public:
  enum class Stage { Idle, Unpacking, Launching, Waiting, Ready, Failed };
  Q_ENUM(Stage)

  struct Options {
    PlatformFolders folders;
    QString app_id;
    QString server_program;       // started with -c <configuration>
    std::optional<QString> port;  // a port other than 8886, also passed as "server.port"
    ShippedData shipped;
    int attempts = 60;              // status polls of the wait
    int interval_ms = 1000;         // pause between two polls
    int watch_ms = 800;             // pause between two status checks while watching
    int watch_timeout_ms = 1000;    // a watch's status check without answer by then is missed
    int restart_attempts = 150;     // status polls after a restart
    int restart_interval_ms = 100;  // pause between two of them
  };

  StartupModel(DeviceData& device, Session& session, ServerLauncher& launcher, Options options,
               QObject* parent = nullptr);
  ~StartupModel() override;

  Stage stage() const { return stage_; }
  QString stageText() const;
  bool ready() const { return stage_ == Stage::Ready; }
  QString server() const;
  // The start-up configuration (the program's folders).
  const DeviceData& device() const { return device_; }

  // Runs the start-up once; later calls do nothing.
  Q_INVOKABLE void start();
  // The first step of start(): the configuration of the program's folders and server, which
  // the self-test also takes (the pages keep their state in the same folders).
  void configure();
  // After a failure: unpacks where needed, starts the server where needed and waits again.
  Q_INVOKABLE void retry();
  // Starts watching the server (after Ready); unwatch() stops, and fails the held requests.
  Q_INVOKABLE void watch();
  Q_INVOKABLE void unwatch();
  // At quit: stops watching and ends the server that this program started.
  void shutdown();
  bool restarting() const { return restarting_; }

 signals:
  void stageChanged();
  // The start-up reached Ready or Failed.
  void finished();
  void restartingChanged();
  // A line for the user about the server while watching it.
  void notice(const QString& text);
  // A server answers again after a restart; the held requests have been sent again.
  void restarted();

 private:
  void unpack();
  void launch();
  void poll();
  void setStage(Stage stage);
  void fail(const QString& reason);
  void check();
  // `frozen`: the server runs but does not answer, so it is killed rather than asked to end.
  void restart(const QString& why, bool frozen = false);
  void relaunch();
  void pollRestart();
  void setRestarting(bool on);
  void reportSetAside();

  DeviceData& device_;
  Session& session_;
  ServerLauncher& launcher_;
  Options options_;
  Stage stage_ = Stage::Idle;
  int attempt_ = 0;
  QTimer* watch_timer_ = nullptr;
  bool watching_ = false;
  bool restarting_ = false;
  bool checking_ = false;
  bool reported_ = false;
  int misses_ = 0;
  int restart_attempt_ = 0;
};

}  // namespace kelto::app
