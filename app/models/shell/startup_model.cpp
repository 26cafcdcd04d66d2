#include "models/shell/startup_model.h"

#include <QDir>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "services/server_launcher.h"
#include "services/session.h"

namespace kelto::app {

StartupModel::StartupModel(DeviceData& device, Session& session, ServerLauncher& launcher,
                           Options options, QObject* parent)
    : BaseModel(parent),
      device_(device),
      session_(session),
      launcher_(launcher),
      options_(std::move(options)) {}

QString StartupModel::stageText() const {
  switch (stage_) {
    case Stage::Unpacking:
      return QStringLiteral("正在准备开奖数据…");
    case Stage::Launching:
      return QStringLiteral("正在启动本地服务…");
    case Stage::Waiting:
      return QStringLiteral("正在连接本地服务…");
    case Stage::Idle:
    case Stage::Ready:
    case Stage::Failed:
      break;
  }
  return {};
}

QString StartupModel::server() const { return device_.server(); }

void StartupModel::start() {
  if (stage_ != Stage::Idle) return;
  configure();
  unpack();
}

void StartupModel::retry() {
  if (stage_ != Stage::Failed) return;
  clearError();
  unpack();
}

void StartupModel::configure() {
  device_.setRelease();
  device_.initPathInfo(options_.folders, options_.app_id);
  device_.setBrand(OsTitle());
  if (options_.port) {
    device_.setValue("server.port", *options_.port);
    device_.setServer(QStringLiteral("http://127.0.0.1:") + *options_.port);
  } else {
    device_.setServer(QString::fromLatin1(DeviceData::kDefaultServer));
  }
}

void StartupModel::unpack() {
  setBusy(true);
  setStage(Stage::Unpacking);
  const QString files = device_.applicationSupportDirectory();
  auto* watcher = new QFutureWatcher<QString>(this);
  connect(watcher, &QFutureWatcher<QString>::finished, this, [this, watcher]() {
    watcher->deleteLater();
    const QString error = watcher->result();
    if (error.isEmpty()) {
      launch();
    } else {
      fail(error);
    }
  });
  watcher->setFuture(QtConcurrent::run([files, shipped = options_.shipped]() -> QString {
    // The support folder is the platform's to provide; the database folder is ours.
    if (!QDir().mkpath(files)) return QStringLiteral("无法创建文件夹 %1").arg(files);
    try {
      checkData(files + QStringLiteral("/db"), shipped);
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return {};
  }));
}

void StartupModel::launch() {
  setStage(Stage::Launching);
  session_.status(this, [this](bool up) {
    if (!up) {
      const QStringList arguments{QStringLiteral("-c"), device_.dataJson()};
      if (const std::optional<QString> why = launcher_.start(options_.server_program, arguments)) {
        fail(QStringLiteral("无法启动本地服务: %1").arg(*why));
        return;
      }
    }
    attempt_ = 0;
    setStage(Stage::Waiting);
    poll();
  });
}

void StartupModel::poll() {
  ++attempt_;
  session_.status(this, [this](bool up) {
    if (up) {
      setBusy(false);
      setStage(Stage::Ready);
      emit finished();
    } else if (attempt_ < options_.attempts) {
      QTimer::singleShot(options_.interval_ms, this, &StartupModel::poll);
    } else {
      fail(QStringLiteral("本地服务 %1 没有应答").arg(device_.server()));
    }
  });
}

void StartupModel::setStage(Stage stage) {
  if (stage_ == stage) return;
  stage_ = stage;
  emit stageChanged();
}

void StartupModel::fail(const QString& reason) {
  setBusy(false);
  setError(reason);
  setStage(Stage::Failed);
  emit finished();
}

}  // namespace kelto::app
