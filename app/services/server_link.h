#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "services/outcome.h"
#include "services/session.h"

namespace kelto::app {

// What a Session knows of its server beyond single requests: while holding, a request whose
// connection fails (refused or broken, not a time-out) is kept instead of failing and
// connectionLost() is emitted; once the server is back, resume() sends the kept requests again
// to the current server base in the order they were kept, or fail() fails them with their
// error. A request is kept at most kHoldLimit times; status checks never. It also reports the
// settings writes that failed (saveFailed). One per Session, made by For() as a child of it.
// GUI thread only.
class ServerLink : public QObject {
  Q_OBJECT

 public:
  static constexpr int kHoldLimit = 2;

  enum class Verb { kGet, kPost, kPut };

  // A request waiting for the server; `url` is relative to the server base when `relative`.
  struct Held {
    Verb verb;
    QString url;
    bool relative;
    QByteArray body;
    Session::Headers headers;
    QPointer<QObject> context;
    bool guarded;
    Callback<Session::HttpReply> done;
    QString error;
    int holds;
  };

  // The session's link, made on first use.
  static ServerLink& For(Session& session);
  // The session's link, or null when none was made.
  static ServerLink* Find(const Session& session);

  // Off fails what is kept.
  void setHolding(bool on);
  bool holding() const { return holding_; }
  void resume();
  void fail();
  int heldCount() const { return static_cast<int>(held_.size()); }

  // For Session: keeps one request and emits connectionLost().
  void keep(Held held);
  // For Session: how often the request being sent was kept before (0 for a new one).
  int resendHolds() const { return resend_holds_; }
  // For Storage: a write that failed, with its reason ("保存失败: …").
  void reportSaveFailure(const QString& text) { emit saveFailed(text); }

 signals:
  void connectionLost();
  void saveFailed(const QString& text);

 private:
  explicit ServerLink(Session& session);

  Session& session_;
  bool holding_ = false;
  int resend_holds_ = 0;
  std::vector<Held> held_;
};

}  // namespace kelto::app
