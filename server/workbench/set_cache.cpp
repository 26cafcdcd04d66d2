#include "workbench/set_cache.h"

#include <fmt/format.h>

namespace kelto::workbench {

std::string SetCache::IndexKey(codes::GameId game, std::string_view key) {
  return fmt::format("{}/{}", game, key);
}

void SetCache::Remove(Order::iterator it, std::vector<std::shared_ptr<codes::FCode>>& gone) {
  index_.erase(IndexKey(it->id.game, it->id.key));
  bytes_ -= it->bytes;
  gone.push_back(std::move(it->set));
  order_.erase(it);
}

void SetCache::Fit(std::vector<std::shared_ptr<codes::FCode>>& gone) {
  while (bytes_ > budget_ && !order_.empty()) Remove(std::prev(order_.end()), gone);
}

void SetCache::SetBudget(size_t bytes) {
  std::vector<std::shared_ptr<codes::FCode>> gone;
  std::lock_guard lock(mu_);
  budget_ = bytes;
  Fit(gone);
}

size_t SetCache::budget() const {
  std::lock_guard lock(mu_);
  return budget_;
}

size_t SetCache::bytes() const {
  std::lock_guard lock(mu_);
  return bytes_;
}

std::shared_ptr<codes::FCode> SetCache::Find(codes::GameId game, std::string_view key, bool take) {
  std::vector<std::shared_ptr<codes::FCode>> gone;
  std::lock_guard lock(mu_);
  auto at = index_.find(IndexKey(game, key));
  if (at == index_.end()) return nullptr;
  std::shared_ptr<codes::FCode> set = at->second->set;
  if (take) {
    Remove(at->second, gone);
  } else {
    order_.splice(order_.begin(), order_, at->second);
  }
  return set;
}

void SetCache::Put(codes::GameId game, std::string key, std::shared_ptr<codes::FCode> set) {
  // Declared before the lock, so the sets that leave are freed after it is released.
  std::vector<std::shared_ptr<codes::FCode>> gone;
  const size_t bytes = set->List().MemoryBytes();
  std::string index = IndexKey(game, key);
  std::lock_guard lock(mu_);
  if (auto at = index_.find(index); at != index_.end()) Remove(at->second, gone);
  if (bytes > budget_) return;
  order_.push_front(Held{{game, std::move(key)}, std::move(set), bytes});
  index_.emplace(std::move(index), order_.begin());
  bytes_ += bytes;
  Fit(gone);
}

void SetCache::Drop(codes::GameId game, std::string_view key) {
  std::vector<std::shared_ptr<codes::FCode>> gone;
  std::lock_guard lock(mu_);
  if (auto at = index_.find(IndexKey(game, key)); at != index_.end()) Remove(at->second, gone);
}

std::vector<SetCache::Entry> SetCache::Entries() const {
  std::lock_guard lock(mu_);
  std::vector<Entry> entries;
  entries.reserve(order_.size());
  for (const Held& h : order_) entries.push_back(h.id);
  return entries;
}

SetCache& SharedSetCache() {
  static SetCache* cache = new SetCache(size_t{256} << 20);
  return *cache;
}

}  // namespace kelto::workbench
