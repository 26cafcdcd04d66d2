/*
 * Runs a server program as a child process and ends it again. start() replaces a server that is
 * still running and returns an error text, or nullopt on success; an exit that wasn't asked for is
 * logged and passed to on_exit_. stop(), kill() and the destructor all go through end(), which
 * clears process_.
 */
#include "services/server_launcher.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

#include "services/device_data.h"

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcLauncher, "kelto.launcher")

}  // namespace

ChildLauncher::ChildLauncher() = default;

ChildLauncher::~ChildLauncher() { stop(); }

std::optional<QString> ChildLauncher::start(const QString& program,
                                            const QStringList& arguments) {
  if (!QFileInfo(program).isFile()) return QStringLiteral("找不到服务程序 %1").arg(program);
  if (started()) stop();
  auto process = std::make_unique<QProcess>();
  process->setProgram(program);
  process->setArguments(arguments);
  process->setWorkingDirectory(QFileInfo(program).absolutePath());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
  // Asks the kernel to send SIGTERM to the server when its parent dies, since a crashed app never
  // runs the destructor.
  process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
  QProcess* raw = process.get();
  QObject::connect(raw, &QProcess::finished, raw,
                   [this, raw](int code, QProcess::ExitStatus status) {
                     // The signal also comes for a process that end() is stopping, or one that
                     // isn't process_; neither counts as an unexpected exit.
                     if (stopping_ || process_.get() != raw) return;
                     qCWarning(lcLauncher) << "server exited: status" << code
                                           << (status == QProcess::CrashExit ? "(crash)" : "");
                     if (on_exit_) on_exit_();
                   });
  process->start();
  if (!process->waitForStarted(5000)) {
    const QString why = process->errorString();
    return why.isEmpty() ? QStringLiteral("cannot start %1").arg(program) : why;
  }
  // Handed over only after a successful start; on the failure return above, the local pointer
  // destroys the QProcess.
  process_ = std::move(process);
  return std::nullopt;
}

bool ChildLauncher::started() const {
  return process_ && process_->state() != QProcess::NotRunning;
}

qint64 ChildLauncher::pid() const { return started() ? process_->processId() : 0; }

void ChildLauncher::stop() { end(kStopWaitMs); }

void ChildLauncher::kill() { end(0); }

void ChildLauncher::end(int wait_ms) {
  if (!process_) return;
  // Set before the waits, because waitForFinished() can emit finished while it runs.
  stopping_ = true;
  if (process_->state() != QProcess::NotRunning) {
    if (wait_ms > 0) process_->terminate();
    if (wait_ms == 0 || !process_->waitForFinished(wait_ms)) {
      if (wait_ms > 0)
        qCWarning(lcLauncher) << "server did not end within" << wait_ms << "ms; killed";
      process_->kill();
      process_->waitForFinished(2000);
    }
  }
  process_.reset();
  stopping_ = false;
}

QString ServerProgram() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/drawdesk_") + OsName();
}

}  // namespace kelto::app
