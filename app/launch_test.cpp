// kelto_app itself, started offscreen with --exit-after-startup, next to a stand-in server that
// records how it was started: the server it starts ends with it, one it found running stays.
// And in a window on an X server of its own, next to the real server: closing the window the way
// a window manager's close button does ends the server that the program started.
#include <signal.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "testing/build_paths.h"

namespace {

// A port that was free a moment ago.
quint16 FreePort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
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

// Whether GET /status on the port is answered with 200.
bool StatusAnswers(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  if (!socket.waitForConnected(2000)) return false;
  socket.write("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  QByteArray reply;
  while (socket.waitForReadyRead(3000)) reply += socket.readAll();
  return reply.startsWith("HTTP/1.1 200");
}

// The processes whose parent is `parent`, from /proc.
QList<qint64> ChildrenOf(qint64 parent) {
  QList<qint64> out;
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("PPid:") && line.mid(5).trimmed().toLongLong() == parent) out.append(pid);
    }
  }
  return out;
}

// Sends WM_DELETE_WINDOW to the shown top-level windows of process `pid` on the X display, as
// a window manager does when the user clicks the close button; false when it shows none.
bool CloseWindowsOf(const QByteArray& display, qint64 pid) {
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> c(
      xcb_connect(display.constData(), nullptr), xcb_disconnect);
  if (xcb_connection_has_error(c.get())) return false;
  auto atom = [&c](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
        xcb_intern_atom_reply(c.get(), xcb_intern_atom(c.get(), 0, strlen(name), name), nullptr),
        free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  const xcb_atom_t wm_pid = atom("_NET_WM_PID");
  const xcb_atom_t protocols = atom("WM_PROTOCOLS");
  const xcb_atom_t delete_window = atom("WM_DELETE_WINDOW");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c.get())).data->root;
  std::unique_ptr<xcb_query_tree_reply_t, void (*)(void*)> tree(
      xcb_query_tree_reply(c.get(), xcb_query_tree(c.get(), root), nullptr), free);
  if (!tree) return false;
  bool sent = false;
  const xcb_window_t* windows = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    const xcb_window_t w = windows[i];
    std::unique_ptr<xcb_get_property_reply_t, void (*)(void*)> owner(
        xcb_get_property_reply(
            c.get(), xcb_get_property(c.get(), 0, w, wm_pid, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        free);
    if (!owner || xcb_get_property_value_length(owner.get()) != 4 ||
        *static_cast<const quint32*>(xcb_get_property_value(owner.get())) != quint32(pid)) {
      continue;
    }
    std::unique_ptr<xcb_get_window_attributes_reply_t, void (*)(void*)> attributes(
        xcb_get_window_attributes_reply(c.get(), xcb_get_window_attributes(c.get(), w), nullptr),
        free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = w;
    event.type = protocols;
    event.data.data32[0] = delete_window;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c.get(), 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    sent = true;
  }
  xcb_flush(c.get());
  return sent;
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

  QProcessEnvironment appEnvironment() const {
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
    return env;
  }

  // Runs kelto_app from `folder` until it quits; returns its exit status.
  int runApp(const QString& folder) {
    QProcess app;
    app.setProcessEnvironment(appEnvironment());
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
    QVERIFY(QFile::copy(KELTO_APP_BINARY, install_ + "/kelto_app"));
    QVERIFY(QFile::copy(KELTO_STAND_IN_BINARY, install_ + "/drawdesk_linux"));
    port_ = FreePort();
  }

  void cleanupTestCase() {
    if (stand_in_pid_ > 0) ::kill(pid_t(stand_in_pid_), SIGTERM);
  }

  void firstStartLaunchesTheServerBesideTheApp() {
    QCOMPARE(runApp(install_), 0);
    const QList<QJsonObject> starts = Records(record_);
    QCOMPARE(starts.size(), 1);
    // The program ended the server that it started.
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
    server.start(KELTO_STAND_IN_BINARY, {"-c", config});
    QVERIFY(server.waitForStarted());
    QTRY_COMPARE(Records(record_).size(), 2);
    stand_in_pid_ = server.processId();
    QTest::qWait(200);  // listening
    QCOMPARE(runApp(install_), 0);
    QCOMPARE(Records(record_).size(), 2);
    QCOMPARE(server.state(), QProcess::Running);
    server.terminate();
    QVERIFY(server.waitForFinished(5000));
    stand_in_pid_ = 0;
  }

  // The real server, installed beside the program, is started by it; closing the window ends
  // that server (SIGTERM, waited for) before the program exits.
  void closingTheWindowEndsTheServer() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) QSKIP("needs Xvfb");
    QProcess x;
    x.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    const auto end_x = qScopeGuard([&x] {
      x.terminate();
      if (!x.waitForFinished(5000)) x.kill();
    });
    QTRY_VERIFY_WITH_TIMEOUT(x.canReadLine(), 20000);
    const QByteArray display = ":" + x.readLine().trimmed();
    const QString folder = root_.filePath("real");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(KELTO_APP_BINARY, folder + "/kelto_app"));
    QVERIFY(QFile::link(KELTO_SERVER_BINARY, folder + "/drawdesk_linux"));
    const quint16 port = FreePort();
    QProcessEnvironment env = appEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.insert("DISPLAY", QString::fromLatin1(display));
    env.insert("KELTO_SERVER_PORT", QString::number(port));
    QProcess app;
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(root_.path());
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(folder + "/kelto_app");
    QVERIFY(app.waitForStarted());
    const auto end = qScopeGuard([&app] {
      if (app.state() == QProcess::NotRunning) return;
      app.kill();
      app.waitForFinished();
    });

    QTRY_VERIFY_WITH_TIMEOUT(StatusAnswers(port), 60000);
    qint64 server = 0;
    for (qint64 child : ChildrenOf(app.processId())) {
      if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(child)).canonicalFilePath() ==
          QFileInfo(KELTO_SERVER_BINARY).canonicalFilePath()) {
        server = child;
      }
    }
    QVERIFY2(server > 0, "the program started the server");

    QTRY_VERIFY_WITH_TIMEOUT(CloseWindowsOf(display, app.processId()), 30000);
    QVERIFY(app.waitForFinished(20000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 0);
    // Gone and reaped by the program, not left to run or to linger as a zombie.
    errno = 0;
    QCOMPARE(::kill(pid_t(server), 0), -1);
    QCOMPARE(errno, ESRCH);
    QVERIFY(!StatusAnswers(port));
  }

  void missingServerProgramFailsStartUp() {
    const QString bare = root_.filePath("bare");
    QVERIFY(QDir().mkpath(bare));
    QVERIFY(QFile::copy(KELTO_APP_BINARY, bare + "/kelto_app"));
    QCOMPARE(runApp(bare), 1);
    QCOMPARE(Records(record_).size(), 2);
  }
};

QTEST_GUILESS_MAIN(LaunchTest)
#include "launch_test.moc"
