// Stands in for the server in start-up tests. Appends one JSON line {"pid", "cwd", "argv"} to
// the file named by $KELTO_STAND_IN_RECORD, then answers GET /status with "ok\n" on 127.0.0.1
// at the "server.port" of its -c configuration (8886 without one) for at most
// $KELTO_STAND_IN_LIFETIME_MS (default 60000) milliseconds.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

// The start is recorded before the port is bound, so a launch that then finds its port taken still
// leaves its line. Exit code 3 means the record could not be opened, 4 that listening failed.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QJsonArray args;
  for (int i = 0; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
  QFile record(qEnvironmentVariable("KELTO_STAND_IN_RECORD"));
  // Append mode keeps the lines of earlier launches, one for each start.
  if (!record.open(QIODevice::Append)) return 3;
  const QJsonObject line{
      {"pid", QCoreApplication::applicationPid()}, {"cwd", QDir::currentPath()}, {"argv", args}};
  record.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
  record.close();

  int port = 8886;
  const QStringList arguments = app.arguments();
  if (const qsizetype c = arguments.indexOf(QStringLiteral("-c"));
      c >= 0 && c + 1 < arguments.size()) {
    const QJsonObject config = QJsonDocument::fromJson(arguments[c + 1].toUtf8()).object();
    if (config.contains(QStringLiteral("server.port"))) {
      // The port must be a JSON string, as RealServer writes it: toString() gives an empty string
      // for a JSON number, which becomes 0.
      port = config.value(QStringLiteral("server.port")).toString().toInt();
    }
  }
  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, quint16(port))) return 4;
  QObject::connect(&server, &QTcpServer::newConnection, [&server]() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = server.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket]() {
        const QByteArray request = socket->readAll();
        const bool status = request.startsWith("GET /status ");
        const QByteArray body = status ? "ok\n" : "";
        // The connection stays open after the answer; Content-Length tells the client where the
        // body ends.
        socket->write("HTTP/1.1 " + QByteArray(status ? "200 OK" : "400 Bad Request") +
                      "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  bool ok = false;
  int lifetime = qEnvironmentVariableIntValue("KELTO_STAND_IN_LIFETIME_MS", &ok);
  // An unset, non-numeric, zero or negative value falls back to one minute.
  if (!ok || lifetime <= 0) lifetime = 60000;
  QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
  return app.exec();
}
