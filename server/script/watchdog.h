#pragma once

// The time and memory budgets of script runs: one process-wide watchdog thread interrupts an
// engine whose run outlives the time budget or touches more memory than the memory budget.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>

class QJSEngine;

namespace kelto::script {

// The budget of one run, 2 s unless changed. Safe from any thread; a change applies to runs
// that start afterwards. A budget below 1 ms counts as 1 ms.
void SetBudget(std::chrono::milliseconds budget);
std::chrono::milliseconds Budget();

// The memory budget of one run in bytes, 256 MiB unless changed; safe from any thread, a change
// applies at the watchdog's next look. A run is measured by the memory its thread brings into
// use while it runs (the thread's minor page faults, 4 KiB each): memory a run allocates, frees
// and allocates again counts each time, memory already resident (freed earlier, not given
// back) counts not at all. The watchdog looks every kMemoryLook, so a run that grows step by
// step overshoots by what it allocates in that time; one native call still in progress when
// the budget is spent runs to its end (single calls of the language's own that allocate at
// once are bounded separately, prelude.h).
void SetMemoryBudget(std::size_t bytes);
std::size_t MemoryBudget();
inline constexpr std::chrono::milliseconds kMemoryLook{4};

// For a process that runs one script at a time (a formula process, SCRIPTS.md): from the call
// on, a run is measured by the memory the whole process holds (its resident pages) above what
// it held at the last call, at the highest the watchdog saw it, so memory freed and used again
// counts once. The first call opens what it reads and must come before the process gives up
// opening files.
void MeasureHeld();

// Why a watch stopped its run.
enum class Stop { kNone, kTime, kMemory };

// One run under the budgets: from construction to Finish (or destruction) the watchdog may call
// engine->setInterrupted(true) once a budget is spent. The engine stays interrupted until its
// owner clears it. Runs of one group (a session's, on several threads at once) share one memory
// budget: past it, every one of them is stopped; group 0 is a group of its own for each run.
// Used by the engine's own thread; not copyable.
class Watch {
 public:
  using Clock = std::chrono::steady_clock;

  Watch(QJSEngine* engine, std::uint64_t group);
  ~Watch();
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Ends the watch: which budget stopped the run, if any. After it returns the watchdog no
  // longer touches the engine or the watch.
  Stop Finish();
  // Whether the run may still allocate the bytes within its group's memory budget; when not, the
  // group's runs are stopped for memory (their engines interrupted). For the engine's own thread,
  // during the run.
  bool Fits(std::size_t bytes);
  // After Finish: the memory the run was last seen to bring into use; 0 for a run that ended
  // before anything measured it.
  std::size_t touched() const { return touched_; }

 private:
  friend class Watchdog;

  QJSEngine* engine_;
  pid_t thread_;
  std::uint64_t group_;
  std::multimap<Clock::time_point, Watch*>::iterator at_;
  // Guarded by the watchdog's lock until Finish.
  std::uint64_t serial_ = 0;
  Stop stop_ = Stop::kNone;
  std::int64_t first_faults_ = -1;  // the thread's count when the watchdog first saw the run
  std::size_t touched_ = 0;
  bool done_ = false;
};

}  // namespace kelto::script
