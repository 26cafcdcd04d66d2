#include "script/pool.h"

#include <malloc.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "lib/error.h"

namespace kelto::script {

namespace {

// Oldest first.
thread_local std::vector<std::unique_ptr<Helper>> t_idle;

// A record that has run a script of a session that is over can serve nobody.
bool Stale(const Helper& h) { return h.used() && !h.SessionOpen(); }

std::unique_ptr<Helper> Take(std::vector<std::unique_ptr<Helper>>::iterator it) {
  std::unique_ptr<Helper> helper = std::move(*it);
  t_idle.erase(it);
  return helper;
}

std::unique_ptr<Helper> Fresh(codes::GameId game) {
  t_idle.erase(std::remove_if(t_idle.begin(), t_idle.end(),
                              [](const std::unique_ptr<Helper>& h) { return Stale(*h); }),
               t_idle.end());
  for (auto it = t_idle.end(); it != t_idle.begin();) {
    --it;
    if ((*it)->id == game && !(*it)->used()) return Take(it);
  }
  auto helper = std::make_unique<Helper>();
  helper->Init(game);
  return helper;
}

}  // namespace

Session::Session() : open_(std::make_shared<std::atomic<bool>>(true)) {
  static std::atomic<std::uint64_t> next{1};
  id_ = next.fetch_add(1, std::memory_order_relaxed);
}

std::unique_ptr<Helper> GetHelper(codes::GameId game, const Session& session) {
  for (auto it = t_idle.end(); it != t_idle.begin();) {
    --it;
    if ((*it)->id == game && (*it)->session() == session.id()) return Take(it);
  }
  std::unique_ptr<Helper> helper = Fresh(game);
  helper->Bind(session.id(), session.open_);
  return helper;
}

std::unique_ptr<Helper> GetHelper(codes::GameId game) { return Fresh(game); }

void PutHelper(std::unique_ptr<Helper> helper) {
  if (!helper) return;
  KELTO_ASSERT(helper->owner() == std::thread::id() ||
               helper->owner() == std::this_thread::get_id());
  if (!helper->ready()) return;  // a record whose Init failed is never handed out
  if (helper->grown()) {
    // What the engine grew to goes back to the system, not only to the allocator.
    helper.reset();
    malloc_trim(0);
    return;
  }
  if (Stale(*helper)) return;
  t_idle.push_back(std::move(helper));
  if (t_idle.size() > kMaxIdle) t_idle.erase(t_idle.begin());
}

size_t IdleCount() { return t_idle.size(); }

}  // namespace kelto::script
