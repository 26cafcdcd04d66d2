/*
 * Stores the code sets of one game as values in a single bucket of a key-value file. Operations
 * reach the file through one accessor, which throws once Close has released it. Streamed writes,
 * stream reads and sharing use the base class defaults, so they work on whole values in memory.
 */
#include "codes/store_bolt.h"

#include <fmt/format.h>

#include <vector>

#include "oid/object_id.h"

namespace kelto::codes {

namespace {
constexpr const char* kBucket = "a";
}

BoltStore::BoltStore(GameId game, const std::filesystem::path& folder)
    : file_(kv::File::Open((folder / fmt::format("\xEF\xBD\x9E{:03d}.tf", game)).string(),
                           {kBucket})) {}

kv::File& BoltStore::file() {
  if (!file_) throw Error("store closed");
  return *file_;
}

void BoltStore::Close() { file_.reset(); }

std::string BoltStore::Get(std::string_view key) {
  // Checked before the file is touched, so a refused key gives empty bytes even after Close.
  if (!ValidStoreKey(key)) return {};
  return file().Get(kBucket, key).value_or(std::string());
}

void BoltStore::Put(std::string_view key, std::string_view bytes) {
  if (!ValidStoreKey(key)) throw Error(fmt::format("无效的号码文件名: {}", key));
  file().Put(kBucket, key, bytes);
}

void BoltStore::Delete(std::string_view key) {
  if (!ValidStoreKey(key)) return;
  file().Delete(kBucket, key);
}

void BoltStore::RemoveAll() { file().ClearBucket(kBucket); }

void BoltStore::Clear(std::chrono::system_clock::time_point before) {
  file().Update([&](kv::WriteTxn& txn) {
    // Old keys are copied out first and deleted after the walk, so the bucket does not change
    // while ForEach runs over it.
    std::vector<std::string> old;
    txn.ForEach(kBucket, [&](std::string_view key, std::string_view) {
      if (oid::IsObjectIdHex(key) && oid::ObjectIdHex(key).Time() < before) old.emplace_back(key);
      return true;
    });
    for (const std::string& key : old) txn.Delete(kBucket, key);
  });
}

}  // namespace kelto::codes
