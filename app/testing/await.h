#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <optional>
#include <utility>

#include "services/outcome.h"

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

}  // namespace kelto::app::testing
