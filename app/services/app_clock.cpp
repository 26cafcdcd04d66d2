/*
 * Keeps one process-wide clock state, an optional fixed time and a speed, which the static and
 * instance methods reach through State(), so that separate AppClock objects agree.
 */
#include "services/app_clock.h"

#include <algorithm>
#include <cmath>

namespace kelto::app {

namespace {

struct ClockState {
  std::optional<QDateTime> now;
  double speed = 1;
};

ClockState& State() {
  static ClockState state;
  return state;
}

}  // namespace

AppClock::AppClock(QObject* parent) : QObject(parent) {}

QDateTime AppClock::Now() { return State().now.value_or(QDateTime::currentDateTime()); }

void AppClock::SetNow(std::optional<QDateTime> now) { State().now = std::move(now); }

int AppClock::Interval(int ms) {
  // At speed 400, 1000 ms gives 2.5, rounded to 3, while 100 ms rounds to 0 and is raised to 1.
  return std::max(1, static_cast<int>(std::lround(ms / State().speed)));
}

double AppClock::Speed() { return State().speed; }

void AppClock::SetSpeed(double speed) { State().speed = speed > 0 ? speed : 1; }

void AppClock::setSpeed(double speed) {
  if (speed == Speed()) return;
  SetSpeed(speed);
  emit speedChanged();
}

void AppClock::setNow(const QDateTime& now) {
  SetNow(now.isValid() ? std::optional(now) : std::nullopt);
}

}  // namespace kelto::app
