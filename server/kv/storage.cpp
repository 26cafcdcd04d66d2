/*
 * Keeps settings in one bucket of a File, behind two layers of calls. Get, Put and Delete pass
 * straight to the file, so the program itself can write "sys." keys. Query, Head, PutChecked and
 * DeleteChecked test the key first and turn each refusal into an Error with a fixed text.
 */
#include "kv/storage.h"

#include "lib/error.h"

namespace kelto::kv {
namespace {

constexpr std::string_view kBucket = "a";

void CheckKey(std::string_view key) {
  if (key.empty()) throw Error("无效参数");
}

}  // namespace

void Storage::CheckWritableKey(std::string_view key) {
  CheckKey(key);
  // The dot is part of the prefix: "sys.x" is refused, while "sys" and "sysx" are ordinary keys.
  if (key.starts_with("sys.")) throw Error("系统键不可修改");
}

std::unique_ptr<Storage> Storage::New(const std::string& path) {
  return std::unique_ptr<Storage>(new Storage(File::Open(path, {std::string(kBucket)})));
}

std::optional<std::string> Storage::Get(std::string_view key) { return file_->Get(kBucket, key); }

void Storage::Put(std::string_view key, std::string_view value) { file_->Put(kBucket, key, value); }

void Storage::Delete(std::string_view key) { file_->Delete(kBucket, key); }

std::string Storage::Query(std::string_view key) {
  CheckKey(key);
  auto value = Get(key);
  if (!value) throw Error("键不存在");
  return std::move(*value);
}

void Storage::Head(std::string_view key) {
  CheckKey(key);
  bool exists = false, empty = false;
  // Only two flags leave the transaction, so the value is not copied into a string and the errors
  // are thrown after View has returned.
  file_->View([&](ReadTxn& txn) {
    auto value = txn.GetView(kBucket, key);
    exists = value.has_value();
    empty = exists && value->empty();
  });
  if (!exists) throw Error("键不存在");
  if (empty) throw Error("值为空");
}

void Storage::PutChecked(std::string_view key, std::string_view body) {
  CheckWritableKey(key);
  Put(key, body);
}

void Storage::DeleteChecked(std::string_view key) {
  CheckWritableKey(key);
  Delete(key);
}

}  // namespace kelto::kv
