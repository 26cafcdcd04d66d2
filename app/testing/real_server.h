#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kelto::app::testing {

// The real kelto_server on a free loopback port, with its folders in a fresh temporary folder
// (files/ and files/tmp), stopped when destroyed. GUI thread only.
class RealServer {
 public:
  RealServer();
  ~RealServer();
  RealServer(const RealServer&) = delete;
  RealServer& operator=(const RealServer&) = delete;

  // Whether the server binary has been built (tests skip otherwise).
  static bool Available(const QString& binary);

  // The server's path.files folder, to lay files into before start().
  QString filesDir() const { return dir_.filePath(QStringLiteral("files")); }
  QString tempDir() const { return dir_.filePath(QStringLiteral("files/tmp")); }
  QString rootDir() const { return dir_.path(); }

  // Starts the binary and waits up to 15 s for the base address it prints; empty on failure.
  QString start(const QString& binary);
  void stop();
  bool running() const { return process_.state() != QProcess::NotRunning; }
  // Kills the process at once (SIGKILL), as a crash would; the exit is seen later.
  void kill() { process_.kill(); }
  qint64 pid() const { return process_.processId(); }
  // The process, for its signals.
  QProcess& process() { return process_; }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

}  // namespace kelto::app::testing
