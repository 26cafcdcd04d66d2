#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "core/cache_result.h"
#include "kv/ttl_cache.h"

namespace kelto::core {

// The most recently used encoded replies in memory, each until its expiry moment, bounded by
// the bytes of their keys and bodies; the least recently used go first. A body larger than the
// whole bound is not kept. Bodies are shared and never changed, so a reply sent from one stays
// whole when its entry is evicted meanwhile.
// Thread-safe: every method may be called from any thread at once.
class ReplyFront {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit ReplyFront(size_t capacity) : capacity_(capacity) {}

  // The live body under key, now the most recent; null when absent or expired at `now`.
  SharedBody Get(const std::string& key, TimePoint now);
  // Keeps body under key until `expires`, replacing an earlier entry.
  void Put(const std::string& key, SharedBody body, TimePoint expires);
  // Drops the entries expired at `now`.
  void Prune(TimePoint now);
  size_t bytes() const;

 private:
  struct Entry {
    std::string key;
    SharedBody body;
    TimePoint expires;
    size_t Size() const { return key.size() + body->size(); }
  };
  using List = std::list<Entry>;

  void Erase(List::iterator it);  // mu_ is held

  const size_t capacity_;
  mutable std::mutex mu_;
  List lru_;  // most recent first
  std::unordered_map<std::string, List::iterator> index_;
  size_t bytes_ = 0;
};

// The reply store of a release build: a ReplyFront before the TTL file cache. A reply is kept
// in the front at once and written to the file by one background writer, so the reply does not
// wait for the write; the file keeps entries across restarts and answers when the front has
// let them go (they then come back into the front). A write that fails or does not fit the
// writer's queue is logged and dropped: the reply was right without it.
// Thread-safe: every method may be called from any thread at once.
class FrontedReplyStore final : public SharingReplyStore {
 public:
  using Clock = std::function<ReplyFront::TimePoint()>;

  struct Limits {
    size_t front_bytes;    // the front's bound
    size_t pending_bytes;  // bodies waiting for the writer, at most
  };
  // Bounds of the server: the front at 128 MiB keeps the two widest chart tables one at a time
  // and leaves the resident memory after big requests within 200 MB of its figure at rest.
  static constexpr Limits kLimits{size_t{128} << 20, size_t{256} << 20};

  // The cache must outlive the store; `clock` must be the cache's own.
  FrontedReplyStore(kv::TtlCache& cache, Limits limits = kLimits,
                    Clock clock = std::chrono::system_clock::now);
  // Writes what is still queued, then stops the writer.
  ~FrontedReplyStore() override;

  std::optional<std::string> Get(const std::string& key) override;
  void SetTimeout(const std::string& key, const std::string& value,
                  std::chrono::seconds ttl) override;
  SharedBody Share(const std::string& key) override;
  void Keep(const std::string& key, SharedBody value, std::chrono::seconds ttl) override;

  // Waits until every write queued so far has been tried.
  void Flush();
  const ReplyFront& front() const { return front_; }

 private:
  struct Write {
    std::string key;
    SharedBody body;
    ReplyFront::TimePoint expires;
  };

  void Run();

  kv::TtlCache& cache_;
  const Limits limits_;
  const Clock clock_;
  ReplyFront front_;
  std::mutex mu_;
  std::condition_variable wake_, idle_;
  std::deque<Write> queue_;  // guarded by mu_
  size_t pending_ = 0;       // bytes of the queued bodies; guarded by mu_
  bool writing_ = false;     // guarded by mu_
  bool stop_ = false;        // guarded by mu_
  std::thread writer_;
};

}  // namespace kelto::core
