/*
 * Parks requests whose connection was lost and later sends them again or fails them. keep()
 * appends to held_ and signals the loss. resume() and fail() move the list out before walking it,
 * so a request kept again meanwhile lands in a fresh list. The link is found by its object name
 * among the session's direct children.
 */
#include "services/server_link.h"

namespace kelto::app {

ServerLink::ServerLink(Session& session) : QObject(&session), session_(session) {
  setObjectName(QStringLiteral("serverLink"));
}

ServerLink& ServerLink::For(Session& session) {
  if (ServerLink* link = Find(session)) return *link;
  return *new ServerLink(session);
}

ServerLink* ServerLink::Find(const Session& session) {
  return session.findChild<ServerLink*>(QStringLiteral("serverLink"), Qt::FindDirectChildrenOnly);
}

void ServerLink::setHolding(bool on) {
  holding_ = on;
  if (!on) fail();
}

void ServerLink::resume() {
  std::vector<Held> held = std::move(held_);
  held_.clear();
  const QString base = session_.server();
  for (Held& h : held) {
    // A guarded request whose context died while it waited is dropped without a callback.
    if (h.guarded && !h.context) continue;
    const QString url = h.relative ? base + h.url : h.url;
    // Session::send() reads this count inside the call below; the reset afterwards lets new
    // requests start at 0.
    resend_holds_ = h.holds;
    switch (h.verb) {
      case Verb::kGet:
        session_.get(url, h.context, std::move(h.done), h.headers);
        break;
      case Verb::kPost:
        session_.post(url, h.body, h.context, std::move(h.done), h.headers);
        break;
      case Verb::kPut:
        session_.put(url, h.body, h.context, std::move(h.done));
        break;
    }
    resend_holds_ = 0;
  }
}

void ServerLink::fail() {
  std::vector<Held> held = std::move(held_);
  held_.clear();
  for (Held& h : held) {
    if (h.guarded && !h.context) continue;
    h.done(Failure{h.error});
  }
}

void ServerLink::keep(Held held) {
  held_.push_back(std::move(held));
  emit connectionLost();
}

}  // namespace kelto::app
