#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kv/file.h"

namespace kelto::kv {

// The settings box: the application-wide key-value store, a kv::File with the single bucket
// "a" whose keys and values are arbitrary bytes stored unchanged.
//
// The checked operations carry the behaviour of the box routes and throw kelto::Error with these
// texts: "无效参数" for an empty key, "键不存在" for a key that does not exist, "值为空" (Head) for
// an empty value, "系统键不可修改" for a write to a key beginning with "sys.". Store failures
// carry the file store's text.
//
// Thread-safety: every method may be called from any thread at once; writes are serialised by
// the file and the last of two concurrent writes of one key wins.
class Storage {
 public:
  // Opens or creates the file at path; throws kelto::Error with the file store's failure.
  static std::unique_ptr<Storage> New(const std::string& path);

  // A copy of the value; empty when the key does not exist (an empty value exists).
  std::optional<std::string> Get(std::string_view key);
  // Stores value under key, replacing any earlier value; an empty key is refused.
  void Put(std::string_view key, std::string_view value);
  // Removes key; an absent key is no error.
  void Delete(std::string_view key);

  // GET: the value of a non-empty key that exists.
  std::string Query(std::string_view key);
  // HEAD: succeeds when the key exists with a non-empty value.
  void Head(std::string_view key);
  // PUT: stores body under a key that is not empty and does not begin with "sys.".
  void PutChecked(std::string_view key, std::string_view body);
  // DELETE: removes a key that is not empty and does not begin with "sys.".
  void DeleteChecked(std::string_view key);
  // The key check of PUT and DELETE: throws kelto::Error for an empty key or one that begins
  // with "sys.".
  static void CheckWritableKey(std::string_view key);

 private:
  explicit Storage(std::unique_ptr<File> file) : file_(std::move(file)) {}

  std::unique_ptr<File> file_;
};

}  // namespace kelto::kv
