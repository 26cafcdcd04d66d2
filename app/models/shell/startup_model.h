#pragma once

#include <QString>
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
// with the reason and can be retried. GUI thread only.
class StartupModel : public BaseModel {
  Q_OBJECT
  Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
  Q_PROPERTY(QString stageText READ stageText NOTIFY stageChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY stageChanged)
  Q_PROPERTY(QString server READ server CONSTANT)

 public:
  enum class Stage { Idle, Unpacking, Launching, Waiting, Ready, Failed };
  Q_ENUM(Stage)

  struct Options {
    PlatformFolders folders;
    QString app_id;
    QString server_program;       // started with -c <configuration>
    std::optional<QString> port;  // a port other than 8886, also passed as "server.port"
    ShippedData shipped;
    int attempts = 60;       // status polls of the wait
    int interval_ms = 1000;  // pause between two polls
  };

  StartupModel(DeviceData& device, Session& session, ServerLauncher& launcher, Options options,
               QObject* parent = nullptr);

  Stage stage() const { return stage_; }
  QString stageText() const;
  bool ready() const { return stage_ == Stage::Ready; }
  QString server() const;
  // The start-up configuration (the program's folders).
  const DeviceData& device() const { return device_; }

  // Runs the start-up once; later calls do nothing.
  Q_INVOKABLE void start();
  // After a failure: unpacks where needed, starts the server where needed and waits again.
  Q_INVOKABLE void retry();

 signals:
  void stageChanged();
  // The start-up reached Ready or Failed.
  void finished();

 private:
  void configure();
  void unpack();
  void launch();
  void poll();
  void setStage(Stage stage);
  void fail(const QString& reason);

  DeviceData& device_;
  Session& session_;
  ServerLauncher& launcher_;
  Options options_;
  Stage stage_ = Stage::Idle;
  int attempt_ = 0;
};

}  // namespace kelto::app
