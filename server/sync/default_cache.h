#pragma once

// The process-wide cache of small results that can always be computed again (update stamps of
// the synchronisation, hot statistics, cached orders). Its contents may be lost at any time.
// Until OpenDefaultCache it keeps nothing; then it is a LevelDB store in "<path.temp>/c001".

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lot/time.h"

namespace leveldb {
class DB;
}

namespace kelto::sync {

// A key-value cache of byte strings. Implementations are safe for concurrent use.
class Cache {
 public:
  virtual ~Cache() = default;
  // The stored value; empty when absent or unreadable (readers never see an error).
  virtual std::optional<std::string> Get(std::string_view key) = 0;
  // Throw kelto::Error with the store's failure.
  virtual void Set(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;  // deleting a missing key succeeds
  virtual void Close() = 0;
};

// The failure of a write to the cache before it is opened.
inline constexpr char kNoCache[] = "缓存尚未打开";

// Keeps nothing: Get finds nothing, Set fails with kNoCache, Delete and Close do nothing.
// Stateless.
class DummyCache final : public Cache {
 public:
  std::optional<std::string> Get(std::string_view key) override;
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void Close() override;
};

// A LevelDB store in a folder, keys and values stored unchanged with no expiry.
class LevelCache final : public Cache {
 public:
  // Opens the store in the folder, creating it when missing; throws the store's error.
  static std::unique_ptr<LevelCache> New(const std::string& folder);
  ~LevelCache() override;

  std::optional<std::string> Get(std::string_view key) override;
  void Set(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  // Closes the store; later reads find nothing and writes fail ("<folder>: 存储已关闭").
  void Close() override;

 private:
  LevelCache(std::unique_ptr<leveldb::DB> db, std::string folder);

  std::shared_ptr<leveldb::DB> Handle() const;

  const std::string folder_;  // named by the failures (kv::LevelText)
  std::atomic<std::shared_ptr<leveldb::DB>> db_;
};

// Time stamps in the 15- or 16-byte binary time form (FORMAT.md). EncodeTime throws
// kelto::Error for a zone offset that two bytes of minutes cannot hold; DecodeTime gives empty
// for bytes that are not such a stamp. An offset of 0 is written as UTC.
std::string EncodeTime(const lot::Time& t);
std::optional<lot::Time> DecodeTime(std::string_view bytes);

// Wraps one Cache with stamp helpers. Safe for concurrent use; the wrapped cache may be
// replaced while others read it.
class CacheHelper {
 public:
  explicit CacheHelper(std::shared_ptr<Cache> cache);

  std::optional<std::string> Get(std::string_view key) const;
  void Set(std::string_view key, std::string_view value) const;
  // A stamp is found only when the key is present and its value reads as a time stamp.
  std::optional<lot::Time> GetTime(std::string_view key) const;
  void SetTime(std::string_view key, const lot::Time& t) const;

  void Replace(std::shared_ptr<Cache> cache);

 private:
  std::shared_ptr<Cache> Current() const;

  std::atomic<std::shared_ptr<Cache>> cache_;
};

// The process-wide helper, wrapping a DummyCache until OpenDefaultCache.
CacheHelper& DefaultCache();
// Opens "<temp_path>/c001" and makes it the default cache; throws the store's error.
void OpenDefaultCache(const std::string& temp_path);

}  // namespace kelto::sync
