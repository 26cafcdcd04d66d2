#pragma once

// The pool of prepared script records.

#include <memory>

#include "script/helper.h"

namespace kelto::script {

// A prepared record of the game: an idle one of the game from the calling thread's pool, or a
// new one after Init. Throws Init's kelto::Error; that record is dropped. Idle records of
// other games stay in the pool and are never handed out for this game.
std::unique_ptr<Helper> GetHelper(codes::GameId game);

// Returns a record to the pool of the calling thread, which must be the thread the record was
// prepared on; an empty pointer is ignored and a record whose Init failed is dropped.
//
// Each thread keeps its own idle records, because an engine must stay on its thread. A
// thread keeps at most kMaxIdle of them and drops the one idle longest beyond that; a thread's
// records are dropped when it ends. Nothing may rely on a returned record staying pooled.
void PutHelper(std::unique_ptr<Helper> helper);

inline constexpr size_t kMaxIdle = 4;

// The number of idle records of the calling thread.
size_t IdleCount();

}  // namespace kelto::script
