/*
 * Keeps code sets in a recency list whose nodes are reached through two hash maps: one finds a
 * copy by game and key, the other by content, so equal sets become one node with several keys. A
 * put measures and digests the set before locking, then joins an equal copy or adds a front node
 * and evicts from the tail. The private helpers that unlink nodes expect the mutex held and pass
 * outgoing sets to a vector the caller declares ahead of its lock.
 */
#include "workbench/set_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <typeinfo>

namespace kelto::workbench {

namespace {

// The ordering of the set's last sort, when it carries no data of its own: "" for none.
std::optional<std::string_view> PlainOrdering(const codes::FCode& set) {
  const codes::By* by = set.by().get();
  if (by == nullptr) return "";
  if (dynamic_cast<const codes::ByAsc*>(by) != nullptr) return "asc";
  if (dynamic_cast<const codes::ByDesc*>(by) != nullptr) return "desc";
  return std::nullopt;
}

// Equal codes with equal flags, in the same order; both lists have a strided digest.
bool SameCodes(const codes::CodeList& a, const codes::CodeList& b) {
  std::optional<codes::CodeList::Strided> x = a.StridedView();
  std::optional<codes::CodeList::Strided> y = b.StridedView();
  if (!x || !y || a.size() != b.size() || x->stride != y->stride || x->width != y->width ||
      x->flagged != y->flagged) {
    return false;
  }
  const codes::CodeFlags f = a[0].flags(), g = b[0].flags();
  if (f.bits != g.bits || f.mul != g.mul || f.style != g.style) return false;
  return std::memcmp(x->base, y->base, a.size() * x->stride) == 0;
}

}  // namespace

// The game number holds no slash, so the first one ends it even when the key has its own: game 2
// with key 4/a gives 2/4/a.
std::string SetCache::IndexKey(codes::GameId game, std::string_view key) {
  return fmt::format("{}/{}", game, key);
}

std::string SetCache::ContentKey(codes::GameId game, const codes::FCode& set) {
  std::optional<std::string_view> ordering = PlainOrdering(set);
  if (!ordering || set.Del() != 0) return {};
  std::optional<codes::CodeList::Digest> digest = set.List().StridedDigest();
  if (!digest) return {};
  const auto& codec = set.codec();
  // The remark is free text and goes last, so a line break in it cannot be taken for the border of
  // another field.
  return fmt::format("{}\n{}\n{}\n{:016x}{:016x}/{}/{}\n{}", game, typeid(codec).name(), *ordering,
                     digest->high, digest->low, digest->n, digest->stride, codec.GetRemark());
}

void SetCache::Remove(Order::iterator it, Gone& gone) {
  for (const Entry& e : it->keys) index_.erase(IndexKey(e.game, e.key));
  // Only the copy that owns the contents_ entry has non-empty content, so an unshared copy does
  // not erase the entry of another.
  if (!it->content.empty()) contents_.erase(it->content);
  bytes_ -= it->bytes;
  gone.push_back(std::move(it->set));
  order_.erase(it);
}

void SetCache::RemoveKey(std::unordered_map<std::string, Order::iterator>::iterator at,
                         Gone& gone) {
  Order::iterator it = at->second;
  if (it->keys.size() == 1) return Remove(it, gone);
  // The search reads at->first, so the index entry must outlive it. The charge is unchanged
  // because the copy stays.
  auto same = [&](const Entry& e) { return IndexKey(e.game, e.key) == at->first; };
  it->keys.erase(std::find_if(it->keys.begin(), it->keys.end(), same));
  index_.erase(at);
}

// With a budget of 300, three held sets of 100 and a new one of 200, the total of 500 falls to 300
// after two removals from the tail.
void SetCache::Fit(Gone& gone) {
  while (bytes_ > budget_ && !order_.empty()) Remove(std::prev(order_.end()), gone);
}

void SetCache::SetBudget(size_t bytes) {
  Gone gone;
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

size_t SetCache::copies() const {
  std::lock_guard lock(mu_);
  return order_.size();
}

std::shared_ptr<codes::FCode> SetCache::Find(codes::GameId game, std::string_view key, bool take) {
  Gone gone;
  std::lock_guard lock(mu_);
  auto at = index_.find(IndexKey(game, key));
  if (at == index_.end()) return nullptr;
  // Copied before RemoveKey, which may erase the node.
  std::shared_ptr<codes::FCode> set = at->second->set;
  // Splicing keeps list iterators valid, so neither map needs an update.
  order_.splice(order_.begin(), order_, at->second);
  if (take) RemoveKey(at, gone);
  return set;
}

std::shared_ptr<codes::FCode> SetCache::Put(codes::GameId game, std::string key,
                                            std::shared_ptr<codes::FCode> set) {
  // Declared before the lock, so the sets that leave are freed after it is released.
  Gone gone;
  const size_t bytes = set->List().MemoryBytes();
  std::string content = ContentKey(game, *set);
  std::string index = IndexKey(game, key);
  std::lock_guard lock(mu_);
  // The old set leaves before the size check, so a key whose new set is refused does not go on
  // answering with the old one.
  if (auto at = index_.find(index); at != index_.end()) RemoveKey(at, gone);
  if (bytes > budget_) return set;
  if (auto same = content.empty() ? contents_.end() : contents_.find(content);
      same != contents_.end() && SameCodes(same->second->set->List(), set->List())) {
    Order::iterator it = same->second;
    order_.splice(order_.begin(), order_, it);
    it->keys.insert(it->keys.begin(), Entry{game, std::move(key)});
    index_.emplace(std::move(index), it);
    gone.push_back(std::move(set));
    return it->set;
  }
  order_.push_front(Held{set, bytes, {}, {Entry{game, std::move(key)}}});
  index_.emplace(std::move(index), order_.begin());
  // A digest met with other codes (a collision) leaves the new copy unshared.
  if (!content.empty() && contents_.emplace(content, order_.begin()).second) {
    order_.begin()->content = std::move(content);
  }
  bytes_ += bytes;
  Fit(gone);
  return set;
}

void SetCache::Drop(codes::GameId game, std::string_view key) {
  Gone gone;
  std::lock_guard lock(mu_);
  if (auto at = index_.find(IndexKey(game, key)); at != index_.end()) RemoveKey(at, gone);
}

std::vector<SetCache::Entry> SetCache::Entries() const {
  std::lock_guard lock(mu_);
  std::vector<Entry> entries;
  entries.reserve(index_.size());
  for (const Held& h : order_) entries.insert(entries.end(), h.keys.begin(), h.keys.end());
  return entries;
}

SetCache& SharedSetCache() {
  // Never deleted, so it stays usable while other static objects are destroyed at exit.
  static SetCache* cache = new SetCache(size_t{256} << 20);
  return *cache;
}

}  // namespace kelto::workbench
