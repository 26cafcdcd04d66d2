#include "models/shell/startup_model.h"

#include <QDir>
#include <QHostAddress>
#include <QTcpServer>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "lib/json.h"
#include "services/server_launcher.h"
#include "services/server_link.h"
#include "services/session.h"

namespace kelto::app {

StartupModel::StartupModel(DeviceData& device, Session& session, ServerLauncher& launcher,
                           Options options, QObject* parent)
    : BaseModel(parent),
      device_(device),
      session_(session),
      launcher_(launcher),
      options_(std::move(options)) {
  // Called from the process's own signal: the restart runs once that has returned.
  launcher_.setExitHandler([this]() {
    QTimer::singleShot(0, this, [this]() {
      if (!watching_) return;
      if (restarting_) {
        // The process that the restart found still running has ended since: start anew.
        if (!launcher_.started()) relaunch();
      } else {
        restart(QStringLiteral("process exit"));
      }
    });
  });
  // A request without connection: a status check tells a stopped server from a passing fault.
  ServerLink& link = ServerLink::For(session_);
  connect(&link, &ServerLink::connectionLost, this, [this, &link]() {
    if (!watching_ || restarting_) return;
    session_.status(this, [this, &link](bool up) {
      if (!watching_ || restarting_) return;
      if (up) {
        link.resume();
      } else {
        restart(QStringLiteral("connection lost"));
      }
    });
  });
  connect(&link, &ServerLink::saveFailed, this, &StartupModel::notice);
}

StartupModel::~StartupModel() { launcher_.setExitHandler({}); }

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

namespace {

// A free loopback port, or empty when none can be had.
std::optional<QString> FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return std::nullopt;
  return QString::number(probe.serverPort());
}

}  // namespace

void StartupModel::launch() {
  setStage(Stage::Launching);
  session_.statusAnswer(this, [this](Session::StatusAnswer answer) {
    const bool up = answer == Session::StatusAnswer::kUp;
    if (answer == Session::StatusAnswer::kOtherUser) {
      // The port is held by the server of another user of this machine: never use that one.
      if (const std::optional<QString> port = FreePort()) {
        qWarning("%s is another user's local server; starting our own on port %s",
                 qPrintable(device_.server()), qPrintable(*port));
        device_.setValue("server.port", *port);
        device_.setServer(QStringLiteral("http://127.0.0.1:") + *port);
      }
    }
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

void StartupModel::watch() {
  if (watching_) return;
  watching_ = true;
  reportSetAside();
  misses_ = 0;
  ServerLink::For(session_).setHolding(true);
  if (!watch_timer_) {
    watch_timer_ = new QTimer(this);
    connect(watch_timer_, &QTimer::timeout, this, &StartupModel::check);
  }
  watch_timer_->start(options_.watch_ms);
}

// Once per program run: the stores of the user's data that the server moved aside as damaged.
// Caches are rebuilt without the user's help and are left to the server's log.
void StartupModel::reportSetAside() {
  if (reported_) return;
  reported_ = true;
  session_.get(session_.address("/v1/stores/damaged"), this,
               [this](Outcome<Session::HttpReply> reply) {
                 if (!reply.ok() || reply.value().status != 200) return;
                 const Json body = Json::parse(reply.value().body.toStdString(), nullptr, false);
                 const Json* list = body.is_object() && body.contains("result")
                                        ? &body["result"]
                                        : nullptr;
                 if (list == nullptr || !list->is_array()) return;
                 QStringList lines;
                 for (const Json& item : *list) {
                   if (!item.is_object() || item.value("c", true)) continue;
                   lines << QStringLiteral("%1 已损坏，已移至 %2 保留，并启用了新的空文件")
                                .arg(QString::fromStdString(item.value("p", std::string())),
                                     QString::fromStdString(item.value("a", std::string())));
                 }
                 if (!lines.isEmpty()) emit notice(lines.join(QLatin1Char('\n')));
               });
}

void StartupModel::unwatch() {
  watching_ = false;
  if (watch_timer_) watch_timer_->stop();
  setRestarting(false);
  ServerLink::For(session_).setHolding(false);
}

void StartupModel::shutdown() {
  unwatch();
  launcher_.stop();
}

void StartupModel::check() {
  if (!watching_ || restarting_ || checking_) return;
  checking_ = true;
  session_.status(
      this,
      [this](bool up) {
        checking_ = false;
        if (!watching_ || restarting_) return;
        misses_ = up ? 0 : misses_ + 1;
        // Both from the event loop, not inside the reply's own handler: the restart waits for
        // the new process, and the network layer is not to be entered again from here.
        if (misses_ >= 2) {
          QTimer::singleShot(0, this, [this]() {
            if (watching_) restart(QStringLiteral("status failed twice"), true);
          });
        } else if (misses_ == 1) {
          // At once: a frozen server is told within two check times.
          QTimer::singleShot(0, this, &StartupModel::check);
        }
      },
      options_.watch_timeout_ms);
}

void StartupModel::restart(const QString& why, bool frozen) {
  if (restarting_) return;
  qWarning("local server lost (%s); starting it again", qPrintable(why));
  setRestarting(true);
  emit notice(frozen ? QStringLiteral("本地服务无响应，正在重新启动")
                     : QStringLiteral("本地服务已停止，正在重新启动…"));
  // A server of ours that still runs but does not answer is ended first.
  if (launcher_.started()) {
    if (frozen) {
      launcher_.kill();
    } else {
      launcher_.stop();
    }
  }
  relaunch();
  restart_attempt_ = 0;
  pollRestart();
}

void StartupModel::relaunch() {
  const QStringList arguments{QStringLiteral("-c"), device_.dataJson()};
  if (const std::optional<QString> fault = launcher_.start(options_.server_program, arguments)) {
    // Another server may still answer (one that this program did not start).
    qWarning("server restart failed: %s", qPrintable(*fault));
  }
}

void StartupModel::pollRestart() {
  ++restart_attempt_;
  session_.status(this, [this](bool up) {
    if (!restarting_) return;
    if (up) {
      misses_ = 0;
      setRestarting(false);
      ServerLink::For(session_).resume();
      emit restarted();
      emit notice(QStringLiteral("本地服务已重新启动"));
    } else if (restart_attempt_ < options_.restart_attempts) {
      QTimer::singleShot(options_.restart_interval_ms, this, &StartupModel::pollRestart);
    } else {
      misses_ = 0;
      setRestarting(false);
      ServerLink::For(session_).fail();
      emit notice(QStringLiteral("本地服务无法重新启动，请稍后再试"));
    }
  });
}

void StartupModel::setRestarting(bool on) {
  if (restarting_ == on) return;
  restarting_ = on;
  emit restartingChanged();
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
