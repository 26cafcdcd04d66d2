#pragma once

// Baskets: per game, named chains of code-set steps with undo and redo, kept in one
// key-value file <temp>/bk/NNN. Layout: BUCKET.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"
#include "kv/file.h"
#include "lib/json.h"
#include "workbench/stamp.h"

namespace kelto::workbench {

// One step: a stored code set and its counts. Wire and file keys "k", "b", "c", "t".
struct BucketValue {
  std::string key;     // the code set's key in the game's code-set store; may be empty
  int64_t before = 0;  // codes the operation started from
  int64_t count = 0;   // codes in the step's set
  Stamp update;        // when the step was added; set by the store

  // {"k", "c", "b", "t"} in this order.
  Json ToJson() const;
};

// One basket. `current` is present in every stored basket; `undo` and `redo` run oldest
// first, their last entries being the steps that undo and redo restore.
struct BucketItem {
  std::string key;
  std::string caption;
  std::optional<BucketValue> current;
  std::vector<BucketValue> undo;
  std::vector<BucketValue> redo;

  // {"k", "c", "i", "u", "r"}; "u" and "r" are always arrays.
  Json ToJson() const;

  std::string Encode() const;
  // Throws kelto::Error with the MessagePack reader's error for bytes that are no basket.
  static BucketItem Decode(std::string_view bytes);
};

// "<file>: 找不到号码篮 <key>": the failure of an operation on a basket the store does not hold.
std::string MissingBasket(const std::string& file, std::string_view key);

// The basket store of one game. Read-modify-write operations run inside one write
// transaction each, so concurrent operations on one basket apply one after another and never
// tear it. Safe for concurrent use; Close must not race other calls' use of the file (after
// Close every call fails).
class BucketStore {
 public:
  // Deletes the code set with a key; throws kelto::Error on failure.
  using OnRemove = std::function<void(const std::string& set_key)>;

  BucketStore(std::unique_ptr<kv::File> file, OnRemove on_remove);

  // Makes `step` (time set to now) the current step of basket `key`, pushing the former
  // current step onto the undo list; the redo list stays. An empty key makes a new basket
  // with a generated key; an unknown key makes a basket of that key. A non-empty caption
  // replaces the stored one. Returns the basket as stored.
  BucketItem Add(std::string_view key, BucketValue step, std::string_view caption);
  // Moves one step back or forward and returns the new current step. "暂无内容可撤销" /
  // "暂无内容可恢复" when there is nothing to move; MissingBasket for an unknown basket.
  BucketValue Undo(std::string_view key);
  BucketValue Redo(std::string_view key);
  // Sets the caption (an empty one clears it). MissingBasket for an unknown basket.
  void ReName(std::string_view key, std::string_view caption);
  // Removes the basket entry, then the code sets of its steps (undo, redo, current order).
  // The entry goes first, so a failure can never leave a basket listing a deleted set; a set
  // that cannot be removed stays behind as an orphan, the others are still removed, and the
  // first such failure is thrown after. MissingBasket for an unknown basket. A stored basket
  // that cannot be read fails every operation on it, Query included, with "<file>: 存储已损坏".
  void Delete(std::string_view key);
  // Deletes every basket, oldest first, each as Delete does; the first failure ends it.
  void Clear();
  // Every basket in ascending key order (creation order for generated keys).
  std::vector<BucketItem> Query();
  // Writes the basket under its key as it is.
  void Put(const BucketItem& item);
  // Calls the on-remove callback; nothing for an empty key.
  void Remove(const std::string& set_key);
  void Close();

 private:
  // The open file; throws once closed. Hold mu_ shared while using it.
  kv::File& file();

  OnRemove on_remove_;
  std::shared_mutex mu_;  // guards file_ against Close
  std::unique_ptr<kv::File> file_;
};

// Opens the game's basket store <temp>/bk/NNN (NNN the game id with at least three digits),
// creating the folder and the file as needed. Throws kelto::Error.
std::unique_ptr<BucketStore> NewBucket(codes::GameId game, const std::filesystem::path& temp,
                                       BucketStore::OnRemove on_remove);

}  // namespace kelto::workbench
