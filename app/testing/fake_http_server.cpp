/*
 * Accepts loopback connections and turns the bytes of each socket into requests, which are
 * recorded, passed to the handler and answered at once or after a timer. A request may arrive in
 * parts or several may arrive together, so parsing keeps its unread remainder between reads.
 * Written replies are logged by target, and the counting methods compare that log with the
 * recorded requests.
 */
#include "testing/fake_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace kelto::app::testing {

QByteArray FakeRequest::header(const QByteArray& name) const {
  // The first matching header wins when a name is repeated; an absent one reads as empty.
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

FakeHttpServer::FakeHttpServer(QObject* parent) : QObject(parent) {
  handler_ = [](const FakeRequest&) { return FakeResponse{200, "{}"}; };
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this]() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QString FakeHttpServer::base() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

int FakeHttpServer::answeredCount(const QByteArray& prefix) const {
  int n = 0;
  for (const QByteArray& target : answered_) n += target.startsWith(prefix);
  return n;
}

bool FakeHttpServer::answeredAll(const QByteArray& prefix) const {
  int asked = 0;
  for (const FakeRequest& request : requests_) asked += request.target.startsWith(prefix);
  return answeredCount(prefix) == asked;
}

void FakeHttpServer::serve(QTcpSocket* socket) {
  // Unparsed bytes of the connection live on the socket as a property.
  QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
  for (;;) {
    const qsizetype head_end = buffer.indexOf("\r\n\r\n");
    if (head_end < 0) break;
    const QList<QByteArray> lines = buffer.left(head_end).split('\n');
    FakeRequest request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const qsizetype colon = line.indexOf(':');
      if (colon < 0) continue;
      request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Without the header this reads as 0, so the request has no body.
    length = request.header("Content-Length").toLongLong();
    // With the head ending at 40 and a length of 10, 54 bytes are needed; until then the request
    // stays buffered whole and is parsed again on the next read.
    if (buffer.size() < head_end + 4 + length) break;
    request.body = buffer.mid(head_end + 4, length);
    buffer.remove(0, head_end + 4 + length);
    requests_.push_back(request);

    const FakeResponse response = handler_(request);
    // Later requests already in the buffer are still served.
    if (response.never) continue;
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + " X\r\n";
    if (!response.content_type.isEmpty()) {
      bytes += "Content-Type: " + response.content_type + "\r\n";
    }
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    bytes += response.body;
    // The socket may disconnect and be deleted during the delay; the reply is then dropped and not
    // counted as answered.
    QPointer<QTcpSocket> target(socket);
    auto write = [this, target, bytes, request]() {
      if (!target) return;
      target->write(bytes);
      // Logged before the signal, so its receivers already find this reply in the counts.
      answered_.push_back(request.target);
      emit answered(request);
    };
    if (response.delay_ms > 0) {
      QTimer::singleShot(response.delay_ms, this, write);
    } else {
      write();
    }
  }
  socket->setProperty("pending", buffer);
}

}  // namespace kelto::app::testing
