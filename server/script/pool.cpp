#include "script/pool.h"

#include <thread>
#include <vector>

#include "lib/error.h"

namespace kelto::script {

namespace {

// Oldest first.
thread_local std::vector<std::unique_ptr<Helper>> t_idle;

}  // namespace

std::unique_ptr<Helper> GetHelper(codes::GameId game) {
  for (auto it = t_idle.rbegin(); it != t_idle.rend(); ++it) {
    if ((*it)->id == game) {
      std::unique_ptr<Helper> helper = std::move(*it);
      t_idle.erase(std::next(it).base());
      return helper;
    }
  }
  auto helper = std::make_unique<Helper>();
  helper->Init(game);
  return helper;
}

void PutHelper(std::unique_ptr<Helper> helper) {
  if (!helper) return;
  KELTO_ASSERT(helper->owner() == std::thread::id() ||
               helper->owner() == std::this_thread::get_id());
  if (!helper->ready()) return;  // a record whose Init failed is never handed out
  t_idle.push_back(std::move(helper));
  if (t_idle.size() > kMaxIdle) t_idle.erase(t_idle.begin());
}

size_t IdleCount() { return t_idle.size(); }

}  // namespace kelto::script
