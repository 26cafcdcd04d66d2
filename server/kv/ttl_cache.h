#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kv/file.h"

namespace kelto::kv {

// A persistent key-value cache whose entries carry an expiry moment.
class Cache {
 public:
  virtual ~Cache() = default;

  // Empties the cache by deleting its file and making it afresh; throws the first failure.
  virtual void ClearAll() = 0;
  // Closes the file; later writes fail and reads find nothing.
  virtual void Close() = 0;
  // Removes the entry; failures are logged and dropped.
  virtual void Delete(std::string_view key) = 0;
  // A copy of the cached bytes of a live entry; empty when the key is absent, its record does
  // not decode or its expiry lies strictly before the present moment.
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // With end 0, Get. Otherwise the bytes of the live value from position start up to but not
  // including end, with both clamped to the value: end to its length, then start to end (so
  // out-of-range positions give a shorter or empty result, never a failure).
  virtual std::optional<std::string> GetRange(std::string_view key, std::size_t start,
                                              std::size_t end) = 0;
  // SetTimeout for 256 days; failures are logged and dropped.
  virtual void Set(std::string_view key, std::string_view value) = 0;
  // Stores value under key until now + duration, replacing any earlier entry; throws
  // kelto::Error on failure.
  virtual void SetTimeout(std::string_view key, std::string_view value,
                          std::chrono::nanoseconds duration) = 0;
};

// The Cache over a kv::File with the single bucket "a"; each entry is a MessagePack record (see
// FORMAT.md) under the bytes of its key. Expired entries are removed when Get meets one and by
// Sweep.
//
// Thread-safety: every method may be called from any thread at once; ClearAll and Close wait
// for the operations in progress.
class TtlCache final : public Cache {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr std::chrono::seconds kSetLifetime{22'118'400};  // 256 days

  // Opens or creates the cache file; clock gives the present moment (tests inject theirs).
  // Throws kelto::Error with the file store's failure.
  static std::unique_ptr<TtlCache> NewFromPath(std::string path,
                                               Clock clock = std::chrono::system_clock::now);

  void ClearAll() override;
  void Close() override;
  void Delete(std::string_view key) override;
  std::optional<std::string> Get(std::string_view key) override;
  std::optional<std::string> GetRange(std::string_view key, std::size_t start,
                                      std::size_t end) override;
  // Get with the entry's expiry moment.
  struct Entry {
    std::string value;
    std::chrono::system_clock::time_point expires;
  };
  std::optional<Entry> GetEntry(std::string_view key);
  void Set(std::string_view key, std::string_view value) override;
  void SetTimeout(std::string_view key, std::string_view value,
                  std::chrono::nanoseconds duration) override;

  // Removes every expired or undecodable entry in one write transaction; returns how many.
  // Throws kelto::Error on failure. A closed cache sweeps nothing.
  std::size_t Sweep();

 private:
  TtlCache(std::string path, Clock clock, std::unique_ptr<File> file);

  // GetRange that also fills the expiry of what it finds.
  std::optional<std::string> Find(std::string_view key, std::size_t start, std::size_t end,
                                  std::chrono::system_clock::time_point* expires);
  // Removes key when it is still expired at now; failures are logged. mutex_ is held.
  void Reclaim(std::string_view key, std::chrono::system_clock::time_point now);

  const std::string path_;
  const Clock clock_;
  internal::WriterFirstMutex mutex_;  // exclusive while file_ is replaced
  std::unique_ptr<File> file_;        // null once closed
};

}  // namespace kelto::kv
