#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <functional>
#include <utility>
#include <vector>

namespace kelto::app::testing {

// A request as the fake server read it off the socket.
struct FakeRequest {
  QByteArray method;
  QByteArray target;  // path and query, byte for byte as sent
  QList<std::pair<QByteArray, QByteArray>> headers;
  QByteArray body;

  QByteArray header(const QByteArray& name) const;
};

// The reply to send; `delay_ms` holds it back (the request is still recorded at once).
struct FakeResponse {
  int status = 200;
  QByteArray body;
  QByteArray content_type = "application/json; charset=utf-8";  // empty: no header
  int delay_ms = 0;
  bool never = false;  // keep the connection open and never answer
};

// A loopback HTTP/1.1 server for tests: records every request in arrival order and answers
// through the handler. Keep-alive connections, no chunked bodies. GUI thread only.
class FakeHttpServer : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<FakeResponse(const FakeRequest&)>;

  // Listens on 127.0.0.1 on a free port; answers 200 "{}" until a handler is set.
  explicit FakeHttpServer(QObject* parent = nullptr);

  void setHandler(Handler handler) { handler_ = std::move(handler); }
  QString base() const;  // "http://127.0.0.1:<port>"
  quint16 port() const { return server_.serverPort(); }
  const std::vector<FakeRequest>& requests() const { return requests_; }
  // The replies written so far (after their delay) to targets that start with `prefix`.
  int answeredCount(const QByteArray& prefix = {}) const;
  // Whether every request recorded so far to a target that starts with `prefix` has had its
  // reply written (never, for one answered `never`).
  bool answeredAll(const QByteArray& prefix = {}) const;
  void clear() {
    requests_.clear();
    answered_.clear();
  }

 signals:
  // Emitted when a reply has been written (after its delay).
  void answered(const FakeRequest& request);

 private:
  void serve(QTcpSocket* socket);

  QTcpServer server_;
  Handler handler_;
  std::vector<FakeRequest> requests_;
  std::vector<QByteArray> answered_;  // targets, in the order their replies were written
};

}  // namespace kelto::app::testing
