#pragma once

// The pool of prepared script records.

#include <atomic>
#include <cstdint>
#include <memory>

#include "script/helper.h"

namespace kelto::script {

// The runs that share one engine state: the runs of one formula over the codes of one filter
// run, or the one run of a formula-test request. Every session starts from pristine globals and
// built-ins, whatever earlier sessions did to theirs: a record that has run a script serves
// that session alone and is dropped when the session has ended, which also gives back its
// memory. A session ends on End or destruction. Safe to read from any thread; End and the
// destructor belong to the owner.
class Session {
 public:
  Session();
  ~Session() { End(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void End() { open_->store(false, std::memory_order_release); }
  std::uint64_t id() const { return id_; }

 private:
  friend std::unique_ptr<Helper> GetHelper(codes::GameId game, const Session& session);

  std::uint64_t id_;
  std::shared_ptr<std::atomic<bool>> open_;
};

// A prepared record of the game for the session: the session's own idle record on the calling
// thread, else an idle one of the game that has run nothing yet, else a new one after Init.
// Throws Init's kelto::Error; that record is dropped. Idle records of other games stay in the
// pool and are never handed out for this game.
std::unique_ptr<Helper> GetHelper(codes::GameId game, const Session& session);
// A record of the game that has run nothing yet (to check that the game can run scripts, or to
// run under a session of the caller's making later). A record that runs a script without a
// session is dropped when it is returned.
std::unique_ptr<Helper> GetHelper(codes::GameId game);

// Returns a record to the pool of the calling thread, which must be the thread the record was
// prepared on; an empty pointer is ignored, and a record whose Init failed or whose session has
// ended after it ran a script is dropped. So is a grown one (Helper::grown), at once, and the
// allocator then gives its free memory back to the system.
//
// Each thread keeps its own idle records, because an engine must stay on its thread. A
// thread keeps at most kMaxIdle of them and drops the one idle longest beyond that; a thread's
// records are dropped when it ends, and those of ended sessions when the thread next takes a
// record that it has not got. Nothing may rely on a returned record staying pooled.
void PutHelper(std::unique_ptr<Helper> helper);

inline constexpr size_t kMaxIdle = 4;

// The number of idle records of the calling thread.
size_t IdleCount();

}  // namespace kelto::script
