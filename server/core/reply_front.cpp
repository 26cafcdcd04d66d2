/*
 * Holds encoded replies in a byte-bounded list with a hash index, and sets that list before a
 * slower cache filled by one background thread. Share tries the list first and, on a miss, brings
 * the cache entry back with its stored expiry. Keep fills the list at once and queues the same
 * shared body for the thread. List and queue have separate mutexes, and the store releases its own
 * before it calls the list or the cache.
 */
#include "core/reply_front.h"

#include "lib/stdlog.h"

namespace kelto::core {
namespace {
// How often the writer drops expired entries from the front when it has nothing to write.
constexpr std::chrono::seconds kPruneEvery{5};
}  // namespace

SharedBody ReplyFront::Get(const std::string& key, TimePoint now) {
  std::lock_guard lock(mu_);
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Expired as the file cache counts it: strictly before now.
  if (it->second->expires < now) {
    Erase(it->second);
    return nullptr;
  }
  // Splicing relinks the node without moving it, so the iterator held in index_ stays valid.
  lru_.splice(lru_.begin(), lru_, it->second);
  return it->second->body;
}

void ReplyFront::Put(const std::string& key, SharedBody body, TimePoint expires) {
  std::lock_guard lock(mu_);
  if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
  Entry entry{key, std::move(body), expires};
  // The earlier entry is already gone here, so a body too large to keep does not leave a stale one
  // behind.
  if (entry.Size() > capacity_) return;
  bytes_ += entry.Size();
  // Size() reads the key and body, so it must be counted before the move empties them. With a
  // bound of 100, an entry of 60 and a new one of 50, the old one is evicted and 50 remain.
  lru_.push_front(std::move(entry));
  index_.emplace(key, lru_.begin());
  while (bytes_ > capacity_) Erase(std::prev(lru_.end()));
}

void ReplyFront::Prune(TimePoint now) {
  std::lock_guard lock(mu_);
  for (auto it = lru_.begin(); it != lru_.end();) {
    // Taken first, because Erase invalidates the iterator.
    auto next = std::next(it);
    if (it->expires < now) Erase(it);
    it = next;
  }
}

size_t ReplyFront::bytes() const {
  std::lock_guard lock(mu_);
  return bytes_;
}

// The node goes last: its size and key are still needed for the count and the index.
void ReplyFront::Erase(List::iterator it) {
  bytes_ -= it->Size();
  index_.erase(it->key);
  lru_.erase(it);
}

FrontedReplyStore::FrontedReplyStore(kv::TtlCache& cache, Limits limits, Clock clock)
    : cache_(cache),
      limits_(limits),
      clock_(std::move(clock)),
      front_(limits.front_bytes),
      writer_([this] { Run(); }) {}

FrontedReplyStore::~FrontedReplyStore() {
  {
    // Set under the mutex, so the writer cannot miss the wake-up between its check and its sleep.
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

std::optional<std::string> FrontedReplyStore::Get(const std::string& key) {
  SharedBody body = Share(key);
  if (!body) return std::nullopt;
  return *body;
}

void FrontedReplyStore::SetTimeout(const std::string& key, const std::string& value,
                                   std::chrono::seconds ttl) {
  Keep(key, std::make_shared<const std::string>(value), ttl);
}

SharedBody FrontedReplyStore::Share(const std::string& key) {
  if (SharedBody body = front_.Get(key, clock_())) return body;
  std::optional<kv::TtlCache::Entry> stored = cache_.GetEntry(key);
  if (!stored) return nullptr;
  auto body = std::make_shared<const std::string>(std::move(stored->value));
  front_.Put(key, body, stored->expires);
  return body;
}

void FrontedReplyStore::Keep(const std::string& key, SharedBody value, std::chrono::seconds ttl) {
  // One absolute moment serves both the front and the queued write.
  const ReplyFront::TimePoint expires = clock_() + ttl;
  front_.Put(key, value, expires);
  {
    std::lock_guard lock(mu_);
    // A body being written still counts as pending. A refused one stays in the front until evicted
    // or expired.
    if (pending_ + value->size() > limits_.pending_bytes) {
      StdLog().warn("reply cache: write of {} bytes dropped, {} bytes already waiting",
                    value->size(), pending_);
      return;
    }
    pending_ += value->size();
    queue_.push_back(Write{key, std::move(value), expires});
  }
  wake_.notify_one();
}

void FrontedReplyStore::Flush() {
  std::unique_lock lock(mu_);
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void FrontedReplyStore::Run() {
  std::unique_lock lock(mu_);
  while (true) {
    if (queue_.empty()) {
      // Checked only on an empty queue, so stopping drains it first.
      if (stop_) return;
      if (!wake_.wait_for(lock, kPruneEvery, [this] { return stop_ || !queue_.empty(); })) {
        lock.unlock();
        front_.Prune(clock_());
        lock.lock();
      }
      continue;
    }
    Write write = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    // The file entry ends when the front's does, however long the write waited.
    auto left = write.expires - clock_();
    // A write that expired while it waited is skipped.
    if (left > ReplyFront::TimePoint::duration::zero()) {
      try {
        cache_.SetTimeout(write.key, *write.body, left);
      } catch (const std::exception& e) {
        StdLog().warn("reply cache: {}", e.what());  // a reply that is not cached is still right
      }
    }
    const size_t size = write.body->size();
    // Frees this reference before the bytes are given back to the bound.
    write.body.reset();
    lock.lock();
    pending_ -= size;
    writing_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace kelto::core
