#pragma once

// The time budget of script runs: one process-wide watchdog thread interrupts an engine whose
// run outlives the budget.

#include <chrono>
#include <map>

class QJSEngine;

namespace kelto::script {

// The budget of one run, 2 s unless changed. Safe from any thread; a change applies to runs
// that start afterwards. A budget below 1 ms counts as 1 ms.
void SetBudget(std::chrono::milliseconds budget);
std::chrono::milliseconds Budget();

// One run under the budget: from construction to Finish (or destruction) the watchdog may call
// engine->setInterrupted(true) once the budget is spent. The engine stays interrupted until
// its owner clears it. Used by the engine's own thread; not copyable.
class Watch {
 public:
  using Clock = std::chrono::steady_clock;

  explicit Watch(QJSEngine* engine);
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Ends the watch; true when the watchdog interrupted the engine. After it returns the
  // watchdog no longer touches the engine.
  bool Finish();

 private:
  friend class Watchdog;

  QJSEngine* engine_;
  std::multimap<Clock::time_point, Watch*>::iterator at_;
  bool fired_ = false;  // guarded by the watchdog's lock
  bool done_ = false;
};

}  // namespace kelto::script
