/*
 * Turns get, post, put and status calls into asynchronous network requests and delivers either a
 * reply with its HTTP status or a failure when no full reply came. The public calls choose headers
 * and a time-out and pass them to send(), which ties the request to its context object and reads
 * the reply once it has finished. If the connection is lost while the session's ServerLink is
 * holding, send() hands the request and its callback to the link. The link later calls get, post
 * or put again, or fails the callback.
 */
#include "services/session.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <memory>

#include "services/server_link.h"

namespace kelto::app {

namespace {

// The charset parameter of a content type, lower-cased; empty when none is named.
QByteArray Charset(const QByteArray& content_type) {
  // For `application/json; Charset="GBK"` the second part matches regardless of case, mid(8) cuts
  // off `charset=`, and stripping the quotes leaves gbk. The size check keeps a lone quote from
  // being taken for a pair.
  for (QByteArray part : content_type.split(';')) {
    part = part.trimmed();
    if (part.toLower().startsWith("charset=")) {
      QByteArray name = part.mid(8).trimmed().toLower();
      if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) {
        name = name.mid(1, name.size() - 2);
      }
      return name;
    }
  }
  return {};
}

// The body as text: by the named charset, UTF-8 when none is named or the name is unknown.
QString DecodeBody(const QByteArray& body, const QByteArray& content_type) {
  const QByteArray charset = Charset(content_type);
  if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) return decoder.decode(body);
  }
  return QString::fromUtf8(body);
}

const Session::Headers& JsonUtf8Headers() {
  static const Session::Headers kHeaders{{"Content-Type", "application/json; charset=utf-8"}};
  return kHeaders;
}

}  // namespace

// Keeps a reference to `device`, which must outlive the session.
Session::Session(const DeviceData& device, QObject* parent) : QObject(parent), device_(device) {
  // The server is always on this machine; no proxy may stand between.
  manager_.setProxy(QNetworkProxy::NoProxy);
}

const Session::Headers& Session::DefaultHeaders() {
  static const Headers kHeaders{{"Content-Type", "application/json"}};
  return kHeaders;
}

// Applies to requests sent from now on; one already under way keeps the limit it was sent with.
void Session::setTimeouts(int request_ms, int status_ms) {
  request_timeout_ms_ = request_ms;
  status_timeout_ms_ = status_ms;
}

void Session::get(const QString& url, QObject* context, Callback<HttpReply> done,
                  const std::optional<Headers>& headers) {
  // value_or() makes a temporary that lives until send() returns, so send() copies the headers
  // into its finish handler.
  send(Verb::kGet, url, {}, headers.value_or(DefaultHeaders()), request_timeout_ms_, context,
       std::move(done));
}

void Session::post(const QString& url, const QByteArray& body, QObject* context,
                   Callback<HttpReply> done, const std::optional<Headers>& headers) {
  send(Verb::kPost, url, body, headers.value_or(JsonUtf8Headers()), request_timeout_ms_, context,
       std::move(done));
}

void Session::put(const QString& url, const QByteArray& body, QObject* context,
                  Callback<HttpReply> done) {
  send(Verb::kPut, url, body, JsonUtf8Headers(), request_timeout_ms_, context, std::move(done));
}

// Reduces the three answers to a bool; kOtherUser counts as false, like kDown.
void Session::status(QObject* context, std::function<void(bool)> done, int timeout_ms) {
  statusAnswer(
      context, [done = std::move(done)](StatusAnswer a) { done(a == StatusAnswer::kUp); },
      timeout_ms);
}

void Session::statusAnswer(QObject* context, std::function<void(StatusAnswer)> done,
                           int timeout_ms) {
  send(Verb::kGet, address("/status"), {}, DefaultHeaders(),
       timeout_ms > 0 ? timeout_ms : status_timeout_ms_, context,
       [done = std::move(done)](Outcome<HttpReply> reply) {
         // The text decides first: "ok" followed by a newline is kUp whatever the status code. The
         // 403 test comes after it.
         if (reply.ok() && reply.value().text.trimmed() == u"ok") return done(StatusAnswer::kUp);
         const bool refused = reply.ok() && reply.value().status == 403;
         done(refused ? StatusAnswer::kOtherUser : StatusAnswer::kDown);
       });
}

QString Session::address(std::string_view path,
                         std::initializer_list<std::pair<const char*, QString>> query,
                         const QString& tail) const {
  // With path /v1/query, the pair id=3 and the tail n=10 this gives base/v1/query?id=3&n=10.
  // Without pairs the separator is still ? when the tail is added. Only the values are escaped;
  // path, keys and tail go in as they are.
  QString url = server() + QString::fromUtf8(path.data(), qsizetype(path.size()));
  char separator = '?';
  for (const auto& [key, value] : query) {
    url += QLatin1Char(separator) + QLatin1String(key) + u'=' +
           QString::fromLatin1(QUrl::toPercentEncoding(value));
    separator = '&';
  }
  if (!tail.isEmpty()) url += QLatin1Char(separator) + tail;
  return url;
}

void Session::send(Verb verb, const QString& url, const QByteArray& body, const Headers& headers,
                   int timeout_ms, QObject* context, Callback<HttpReply> done) {
  // The values are already escaped, so the text is read as an encoded URL; escaping it again would
  // turn %20 into %2520.
  QNetworkRequest request(QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode));
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  // When the limit passes, Qt ends the reply with OperationCanceledError, by which the handler
  // below tells a time-out from a lost connection.
  request.setTransferTimeout(timeout_ms);
  QNetworkReply* reply = nullptr;
  switch (verb) {
    case Verb::kGet:
      reply = manager_.get(request);
      break;
    case Verb::kPost:
      reply = manager_.post(request, body);
      break;
    case Verb::kPut:
      reply = manager_.put(request, body);
      break;
  }
  // A resend from ServerLink::resume() passes here too, so one call can emit this more than once.
  emit requestStarted(QString::fromLatin1(verb == Verb::kGet    ? "GET"
                                          : verb == Verb::kPost ? "POST"
                                                                : "PUT"),
                      request.url(), body);
  // Set when the context dies first: the request is aborted and its callback dropped.
  auto dropped = std::make_shared<bool>(false);
  if (context) {
    // The flag is set before abort(), because abort() makes the reply emit finished() and the
    // handler must already see it. With the reply as receiver, this connection ends when the reply
    // is deleted.
    connect(context, &QObject::destroyed, reply, [reply, dropped]() {
      *dropped = true;
      reply->abort();
    });
  }
  // What ServerLink needs to send the request again once the server is back; status checks
  // are never kept.
  const QString base = server();
  const bool keepable = url != base + QStringLiteral("/status");
  const ServerLink* link = ServerLink::Find(*this);
  // Read now, while resume() is still inside its call; when the reply finishes, the link's counter
  // is back at 0.
  const int holds = link ? link->resendHolds() : 0;
  // `guard` alone cannot tell a context that died from one that was null from the start, so
  // `guarded` records which it was.
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, dropped, timeout_ms, done = std::move(done), verb, url, body, headers, base,
           keepable, holds, guard = QPointer<QObject>(context),
           guarded = context != nullptr]() mutable {
            // Deleted later, since this code runs inside the reply's own signal.
            reply->deleteLater();
            if (*dropped) return;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            // Errors below 200 are of the connection (or the time-out), not of the reply.
            const QNetworkReply::NetworkError error = reply->error();
            // A 404 has a status and an error of 203, so it is a reply. A connection that breaks
            // in mid-body has a status but an error below 200, so it is a failure.
            if (!status.isValid() || (error != QNetworkReply::NoError && error < 200)) {
              const bool timed_out = error == QNetworkReply::OperationCanceledError;
              // Any other end without a reply is a lost connection: a dying server's reset can
              // also come as an unknown error, or as no error and no status.
              const bool lost = !timed_out;
              ServerLink* link = ServerLink::Find(*this);
              // With a limit of 2, a request is kept at counts 0 and 1 and stored with 1 and 2;
              // the third loss fails it.
              if (lost && keepable && link && link->holding() && holds < ServerLink::kHoldLimit) {
                // The base is cut off so that resume() can put the current one in front, which may
                // have another port. A URL outside the base is kept whole.
                const bool relative = !base.isEmpty() && url.startsWith(base);
                const ServerLink::Verb kind = verb == Verb::kGet    ? ServerLink::Verb::kGet
                                              : verb == Verb::kPost ? ServerLink::Verb::kPost
                                                                    : ServerLink::Verb::kPut;
                // `done` moves into the link here, so this path must return without calling it.
                link->keep(ServerLink::Held{kind, relative ? url.mid(base.size()) : url, relative,
                                            body, headers, guard, guarded, std::move(done),
                                            reply->errorString(), holds + 1});
                return;
              }
              done(Failure{timed_out ? QStringLiteral("no reply within %1 ms").arg(timeout_ms)
                                     : reply->errorString()});
              return;
            }
            HttpReply out;
            out.status = status.toInt();
            for (const auto& [name, value] : reply->rawHeaderPairs()) {
              out.headers.emplace_back(name, value);
            }
            // readAll() empties the reply, so the text is decoded from this copy.
            out.body = reply->readAll();
            out.text = DecodeBody(out.body, reply->rawHeader("Content-Type"));
            done(std::move(out));
          });
}

}  // namespace kelto::app
