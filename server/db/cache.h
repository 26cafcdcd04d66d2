#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::kv {
class File;
}

namespace kelto::db {

// One document of a game's document cache. Plain value.
struct Cache {
  std::string key;         // "name.bucket"; a key without "." lives in bucket "s"
  std::string value;       // the document's bytes, as a rule JSON text
  std::int64_t since = 0;  // carried in memory only; the store does not write it
  bool del = false;        // in Add: remove the document

  friend bool operator==(const Cache&, const Cache&) = default;
};

// MessagePack lists of documents as the data server sends them ("k", "v", "d" only when
// set). DecodeCaches throws kelto::Error on bytes that are not such a list.
std::string EncodeMsgpack(const std::vector<Cache>& docs);
std::vector<Cache> DecodeCaches(std::string_view bytes);

// A game's document cache: a key-value file with the version mark in bucket "a" and each
// document in the bucket its key names. Layout: FORMAT.md.
//
// Thread-safety: every method may be called from any thread at once; writes are transactions
// of the file (one at a time), reads see consistent snapshots. Values handed out are copies.
class Storage {
 public:
  // Opens or creates the file (permission 0666) and makes bucket "a". Throws the file's error.
  static std::unique_ptr<Storage> Open(const std::string& path);
  ~Storage();

  // All documents in one write transaction, in order: a document with `del` set is removed,
  // any other stored. The first failure throws and nothing of the call is written.
  void Add(const std::vector<Cache>& docs);
  // One document in its own transaction.
  void Put(const Cache& doc);
  void Delete(const Cache& doc);
  // The document stored under key; a missing bucket, a missing name and an empty stored value
  // throw kelto::Error("找不到查询的内容").
  Cache Get(std::string_view key);
  // As Get, with nullopt where Get throws "找不到查询的内容"; other failures still throw.
  std::optional<Cache> Find(std::string_view key);
  // The version mark; 0 when never set or unreadable.
  std::int64_t Since();
  void SetSince(std::int64_t since);
  // Not supported: always throws "找不到查询的内容".
  std::vector<Cache> Query(std::int64_t since);

 private:
  explicit Storage(std::unique_ptr<kv::File> file);

  std::unique_ptr<kv::File> file_;
};

}  // namespace kelto::db
