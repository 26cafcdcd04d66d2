#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <optional>
#include <utility>

#include "services/outcome.h"
#include "services/session.h"

namespace kelto::app::testing {

// Runs the event loop until `start`'s callback has run (at most `ms`); a callback that never
// comes reads as the failure "no callback".
template <typename T, typename Start>
Outcome<T> Await(Start&& start, int ms = 5000) {
  std::optional<Outcome<T>> result;
  start([&result](Outcome<T> outcome) { result.emplace(std::move(outcome)); });
  QDeadlineTimer deadline(ms);
  while (!result && !deadline.hasExpired()) QTest::qWait(5);
  if (!result) return Failure{QStringLiteral("no callback")};
  return std::move(*result);
}

// Sends a GET of /round-trip to `base` (the session's server when empty; it must answer at
// once) and waits for its reply. A reply that a server wrote before has then been read and
// handed on as well, short of a race between two connections: a check that such a reply
// changed nothing can then only miss a fault, never fail a sound program. Replies decoded off
// the GUI thread may still be pending.
inline bool RoundTrip(Session& session, const QString& base = {}) {
  const QString url = (base.isEmpty() ? session.server() : base) + QStringLiteral("/round-trip");
  return Await<Session::HttpReply>(
             [&](Callback<Session::HttpReply> done) { session.get(url, nullptr, std::move(done)); })
      .ok();
}

}  // namespace kelto::app::testing
