// kelto_app itself, started offscreen with --exit-after-startup (which closes the window once
// start-up has ended), next to a stand-in server that records how it was started: the server it
// starts ends when the window closes, one it found running stays.
#include <signal.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "testing/build_paths.h"

namespace {

// A port that was free a moment ago.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// True when something accepts connections on 127.0.0.1:port.
bool Listening(quint16 port) {
  QTcpSocket probe;
  probe.connectToHost(QHostAddress::LocalHost, port);
  return probe.waitForConnected(200);
}

QList<QJsonObject> Records(const QString& path) {
  QList<QJsonObject> out;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return out;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.isEmpty()) out.append(QJsonDocument::fromJson(line).object());
  }
  return out;
}

}  // namespace

class LaunchTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir root_;
  QString install_;  // kelto_app with the stand-in beside it as drawdesk_linux
  QString home_;
  QString record_;
  QString runtime_;
  quint16 port_ = 0;
  qint64 stand_in_pid_ = 0;

  // Runs kelto_app from `folder` until it quits; returns its exit status.
  int runApp(const QString& folder) {
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home_);
    env.insert("XDG_DATA_HOME", home_ + "/share");
    env.insert("XDG_CONFIG_HOME", home_ + "/config");
    env.insert("XDG_RUNTIME_DIR", runtime_);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KELTO_SERVER_PORT", QString::number(port_));
    env.insert("KELTO_STAND_IN_RECORD", record_);
    env.insert("KELTO_STAND_IN_LIFETIME_MS", "60000");
    env.remove("C");
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(root_.path());  // not the program's folder
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(folder + "/kelto_app", {"--exit-after-startup"});
    if (!app.waitForFinished(30000)) {
      app.kill();
      app.waitForFinished();
      return -1;
    }
    return app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -2;
  }

 private slots:
  void initTestCase() {
    QVERIFY(root_.isValid());
    install_ = root_.filePath("install");
    home_ = root_.filePath("home \"q\" x");  // blanks and quotes must pass intact
    record_ = root_.filePath("starts.jsonl");
    QVERIFY(QDir().mkpath(install_));
    QVERIFY(QDir().mkpath(home_));
    runtime_ = root_.filePath("runtime");
    QVERIFY(QDir().mkpath(runtime_));
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QFile::copy(kelto::app::testing::AppBinary(), install_ + "/kelto_app"));
    QVERIFY(QFile::copy(kelto::app::testing::StandInBinary(), install_ + "/drawdesk_linux"));
    port_ = FreePort();
  }

  void cleanupTestCase() {
    if (stand_in_pid_ > 0) ::kill(pid_t(stand_in_pid_), SIGTERM);
  }

  void firstStartLaunchesTheServerBesideTheApp() {
    QCOMPARE(runApp(install_), 0);
    const QList<QJsonObject> starts = Records(record_);
    QCOMPARE(starts.size(), 1);
    // Closing the window ended the server that the program started.
    const pid_t started = pid_t(starts[0].value("pid").toInteger());
    QVERIFY(started > 0);
    QCOMPARE(::kill(started, 0), -1);
    QCOMPARE(starts[0].value("cwd").toString(), install_);
    const QJsonArray argv = starts[0].value("argv").toArray();
    QCOMPARE(argv.size(), 3);
    QCOMPARE(argv[0].toString(), install_ + "/drawdesk_linux");
    QCOMPARE(argv[1].toString(), QStringLiteral("-c"));

    // The JSON text, key by key in order (QJsonObject would sort them).
    const QString json = argv[2].toString();
    const QString files = home_ + "/share/com.kelto.workbench";
    const QString doc = home_ + "/Documents/drawdesk";
    const QJsonObject expected{{"release", "true"},     {"path.doc", doc},
                               {"path.files", files},   {"path.temp", files + "/tmp"},
                               {"path.documents", doc}, {"path.external.files", doc},
                               {"brand", "Linux"},      {"server.port", QString::number(port_)}};
    QCOMPARE(QJsonDocument::fromJson(json.toUtf8()).object(), expected);
    qsizetype at = -1;
    for (const char* key :
         {"\"release\"", "\"path.doc\"", "\"path.files\"", "\"path.temp\"", "\"path.documents\"",
          "\"path.external.files\"", "\"brand\"", "\"server.port\""}) {
      const qsizetype next = json.indexOf(QLatin1String(key));
      QVERIFY2(next > at, key);
      at = next;
    }
    QVERIFY(QFileInfo(files + "/db").isDir());
  }

  // A server that answers already is used and left running.
  void serverFoundRunningStays() {
    QProcess server;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KELTO_STAND_IN_RECORD", record_);
    env.insert("KELTO_STAND_IN_LIFETIME_MS", "60000");
    server.setProcessEnvironment(env);
    const QString config = QStringLiteral(R"({"server.port":"%1"})").arg(port_);
    server.start(kelto::app::testing::StandInBinary(), {"-c", config});
    QVERIFY(server.waitForStarted());
    QTRY_COMPARE(Records(record_).size(), 2);
    stand_in_pid_ = server.processId();
    QTRY_VERIFY(Listening(port_));
    QCOMPARE(runApp(install_), 0);
    QCOMPARE(Records(record_).size(), 2);
    QCOMPARE(server.state(), QProcess::Running);
    server.terminate();
    QVERIFY(server.waitForFinished(5000));
    stand_in_pid_ = 0;
  }

  void missingServerProgramFailsStartUp() {
    const QString bare = root_.filePath("bare");
    QVERIFY(QDir().mkpath(bare));
    QVERIFY(QFile::copy(kelto::app::testing::AppBinary(), bare + "/kelto_app"));
    QCOMPARE(runApp(bare), 1);
    QCOMPARE(Records(record_).size(), 2);
  }
};

QTEST_GUILESS_MAIN(LaunchTest)
#include "launch_test.moc"
