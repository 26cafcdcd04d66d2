/*
 * Runs a server binary as a child process on a free loopback port, handing it a JSON configuration
 * on the command line. The constructor makes the folders, start() launches the process and returns
 * the first line it prints, and stop() or the destructor ends it. Files the server needs must lie
 * in filesDir() before start().
 */
#include "testing/real_server.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

#include "lib/json.h"

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/prctl.h>
#endif

namespace kelto::app::testing {

RealServer::RealServer() { QDir().mkpath(tempDir()); }

RealServer::~RealServer() { stop(); }

bool RealServer::Available(const QString& binary) { return QFileInfo(binary).isExecutable(); }

QString RealServer::start(const QString& binary) {
  QTcpServer probe;
  // Port 0 lets the system pick a free port; the probe must close again before the server can bind
  // it.
  if (!probe.listen(QHostAddress::LocalHost, 0)) return {};
  const QString port = QString::number(probe.serverPort());
  probe.close();
  Json config = Json::object();
  config["release"] = "true";
  config["path.files"] = filesDir().toStdString();
  config["path.temp"] = tempDir().toStdString();
  // The program's own documents folder, as DeviceData names it under the test's documents.
  config["path.documents"] = (rootDir() + QStringLiteral("/documents/drawdesk")).toStdString();
  config["path.external.files"] = config["path.documents"];
  config["server.port"] = port.toStdString();
  // Banner and news pictures come from the tests' own loopback servers.
  config["pic.loopback"] = "1";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("C"));
  process_.setProcessEnvironment(env);
  // Error output goes straight to the test's own, so it cannot be mistaken for the address line.
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
#ifdef Q_OS_LINUX
  // The server ends with the test, also when the test crashes.
  process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
  process_.start(binary, {QStringLiteral("-c"), QString::fromStdString(config.dump())});
  if (!process_.waitForStarted()) return {};
  const bool ended = QTest::qWaitFor(
      [this] { return process_.canReadLine() || process_.state() != QProcess::Running; }, 15000);
  // A line printed just before an exit still counts.
  if (!ended || !process_.canReadLine()) return {};
  return QString::fromUtf8(process_.readLine()).trimmed();
}

void RealServer::stop() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.terminate();
  if (!process_.waitForFinished(5000)) process_.kill();
  process_.waitForFinished(2000);
}

}  // namespace kelto::app::testing
