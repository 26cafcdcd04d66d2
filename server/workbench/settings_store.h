#pragma once

// Saved condition sets: per game, condition trees stored under a caption, kept in one
// key-value file <files>/3/3NNNNNNN, and the one-time move of older installations' files.
// Layout: SETTINGS.md.

#include <filesystem>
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

// The record of one saved set. `file` is never stored: it is set only on listing entries that
// come from a ".json" file of a folder (with an empty key and absent times).
struct SettingsItem {
  std::string key;
  std::string caption;
  Stamp update;
  Stamp create;
  std::string file;

  // {"k", "t", "c", "u"} and "f" only when `file` is set.
  Json ToJson() const;

  std::string Encode() const;
  // Throws kelto::Error with the MessagePack reader's error for bytes that are no record.
  static SettingsItem Decode(std::string_view bytes);
};

// "<file>: 找不到模板 <key>": the failure of an operation on a record the store does not hold.
std::string MissingSettings(const std::string& file, std::string_view key);

// Orders records latest update first (absent times last); not stable among equal times.
void SortByUpdate(std::vector<SettingsItem>& items);

// The saved-set store of one game. Each operation but Clear is one transaction. Safe for
// concurrent use; after Close every call fails.
class SettingsStore {
 public:
  explicit SettingsStore(std::unique_ptr<kv::File> file);

  // Stores the tree text (bytes as given) under the key and returns the record. An empty key
  // makes a new set with a generated key; a set's `create` time is kept across stores, its
  // caption too when the new caption is empty.
  SettingsItem Put(std::string_view key, std::string_view text, std::string_view caption);
  // A copy of the stored tree text; empty when the key is not stored.
  std::optional<std::string> Get(std::string_view key);
  // Every record in ascending key order.
  std::vector<SettingsItem> Query();
  // Sets the caption (an empty one clears it); MissingSettings for a key not stored. A stored
  // record that cannot be read fails ReName and Query with "<file>: 存储已损坏".
  void ReName(std::string_view key, std::string_view caption);
  // Removes the tree text and the record; a key not stored is no failure.
  void Delete(std::string_view key);
  // Deletes every set in key order, each in its own transaction; the first failure ends it.
  void Clear();
  void Close();

 private:
  kv::File& file();

  std::shared_mutex mu_;  // guards file_ against Close
  std::unique_ptr<kv::File> file_;
};

// The application-support folder (`path.files`) below which the saved sets live. Set once at
// start-up.
void SetFilesPath(const std::filesystem::path& path);
std::filesystem::path FilesPath();

// Opens the game's store <files>/3/3NNNNNNN (the game id with seven digits), creating the
// folder "3" (one level) and running CheckVersion first. Throws kelto::Error.
std::unique_ptr<SettingsStore> NewSettings(codes::GameId game, const std::filesystem::path& files);

// The one-time move of older installations' saved-set files from <files>/db into the folder
// "3" (`folder`), recorded by the folder's version mark 1. Files moved before a failure stay
// moved; the mark is written only after every move. The caller serialises calls (the factory
// map's lock).
void CheckVersion(const std::filesystem::path& folder, const std::filesystem::path& files);

// Where a listing of ".json" files may walk: a folder at or below one of `roots` (the
// program's own folders and the user's), at most `depth` folders further down, reading at most
// `entries` folder entries in all.
struct ListingScope {
  std::vector<std::filesystem::path> roots;
  int depth = 8;
  size_t entries = 100000;
};
// The scope of the listing route; set at start-up, empty (nothing listed) before. Thread-safe.
void SetListingScope(ListingScope scope);
ListingScope GetListingScope();

// The ".json" files below a folder, depth first in lexical order of names, as listing
// entries; unreadable entries, folders past the depth and a missing folder are passed over.
// Throws kelto::Error for a folder outside the scope's roots and when the walk reads more
// entries than the scope allows (before any listing is answered).
std::vector<SettingsItem> JsonFiles(const std::filesystem::path& folder, const ListingScope& scope);

}  // namespace kelto::workbench
