#pragma once

// The filter factory of a game: the entry of every filter, basket and saved-set request. It
// holds the game's code source, its code-set store, basket store and saved-set store, and keeps
// the code sets it stores or reads in a cache shared by every game (workbench/set_cache).
//
// Operations take the parsed request body ({"m", "p", ...}) or its "p", build the reply value
// and throw kelto::Error with the user-facing text on failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codes/code_file.h"
#include "codes/fcode.h"
#include "codes/store.h"
#include "filter/module.h"
#include "lib/json.h"
#include "workbench/bucket.h"
#include "workbench/set_cache.h"
#include "workbench/settings_store.h"

namespace kelto::workbench {

// Thread-safe: any number of requests of one game may use the factory at once. Stored sets
// handed out shared (File) are never changed; a set taken for change (TakeFile) is the
// caller's own — a private copy when a reader still holds the cached one.
class FilterFactory {
 public:
  FilterFactory(codes::GameId game, std::shared_ptr<const filter::IFilter> filter,
                std::unique_ptr<codes::IStore> store, std::unique_ptr<BucketStore> bucket,
                std::unique_ptr<SettingsStore> settings, SetCache& cache = SharedSetCache());

  codes::GameId id() const { return id_; }
  const filter::IFilter& filter() const { return *filter_; }
  codes::IStore& store() { return *store_; }
  BucketStore& bucket() { return *bucket_; }
  SettingsStore& settings() { return *settings_; }

  // Dispatch on the body's "m" with its "p": "f" runs the tree (Filter), "s" writes stored set
  // "f" to the text file "n" (SaveFile), anything else pages stored set "f" from "o" for "c"
  // codes (Code).
  Json Run(const Json& body);
  // Loads the source "fi", expands compound codes, runs the tree "cn", stores the survivors
  // under a new key and adds them as a step of basket "fi"."b". Reply {"co", "no", "of",
  // "ono", "key", "rc"}.
  Json Filter(const Json& params);
  // Runs the tree "cn" of the parameter object over the set in place; nothing is stored.
  void FilterFile(const Json& params, codes::FCode& set);

  // The stored set under the key, shared with the cache: never change it. "无效文件编号" for a
  // key that is not 24 hexadecimal digits; the store's error for a key not stored.
  std::shared_ptr<const codes::FCode> File(std::string_view key);
  // The stored set under the key for the caller to change; it leaves the cache.
  codes::FCode TakeFile(std::string_view key);
  // Drops the cached copy of the stored set under the key (when its file goes).
  void Uncache(std::string_view key) { cache_.Drop(id_, key); }
  // Stores the set under the key and caches it; returns the cached set. A set known to hold
  // the bytes stored under `same_as` may share them instead of being written again.
  std::shared_ptr<const codes::FCode> SaveFCode(codes::FCode set, std::string_view key,
                                                std::string_view same_as = {});

  // Page of a stored set: {"co": texts of [first, first + count), "no": the set's count,
  // "of": first}; first below 0 counts as 0, count 0 means all, a negative count gives none.
  Json Code(std::string_view key, int64_t first, int64_t count);
  // Writes the stored set in its text form to the path as given; reply {"file": path}.
  Json SaveFile(std::string_view key, const std::string& path);

  // List operations on the source "fi" of "p"; each but MergeSave and Open stores the result
  // under a new key, adds a basket step and replies {"key"}. "无效文件参数" when "p" is not
  // an object.
  Json Random(const Json& body);
  Json Split(const Json& body);
  Json Merge(const Json& body);
  Json FilterSortByString(const Json& body, bool ascending);
  Json FilterSortByCount(const Json& body, bool ascending);
  // Writes the codes grouped by bet count to "<path>/<file>_<bets>注_<codes>行.txt", moving an
  // existing file aside first; replies with the notes and written paths. The folder must be
  // absolute and the file name plain and not empty (CheckFolder, CheckFileName).
  Json MergeSave(const Json& body);
  // The first page of the source and its stored key.
  Json Open(const Json& body);

  // The check report of one ticket "co" against the tree "pp" or saved set "id".
  Json Test(const Json& body);
  // The default range of a real-range condition over the page's odds, {"r": {"n", "x"}}, for
  // body {"p": {"m", "od", "sp", "co"}} (filter::SpanReply).
  Json Span(const Json& body);

  // Basket operations ("无效参数" when "p" is not an object, except BucketQuery).
  Json BucketAdd(const Json& body);
  Json BucketUndo(const Json& body);
  Json BucketRedo(const Json& body);
  Json BucketReName(const Json& body);
  Json BucketDelete(const Json& body);
  Json BucketQuery(const Json& body);
  Json BucketClear(const Json& body);

  // Saved-set operations.
  Json SettingsQuery(const Json& body);
  Json SettingsAdd(const Json& body);
  Json SettingsReName(const Json& body);
  Json SettingsGet(const Json& body);
  // Removes the saved set "k" after the omission statistics kept under that key (see
  // SetOmissionRemover); a failure there leaves the set in place.
  Json SettingsDelete(const Json& body);
  Json SettingsClear(const Json& body);

 private:
  // A code source: the record read from "fi" (its "b" names the basket of the step; its "f"
  // is the stored key of the set, empty for the game's own source) and the set to work on.
  // LoadSource throws the reader's error for codes in "fi" ("v" or "c") that cannot be read;
  // only a missing or null "fi", or one with neither codes nor a key, uses the game's source.
  struct Source {
    codes::File file;
    codes::FCode set;
  };
  Source LoadSource(const Json& params);
  // Stores the set under a new key (sharing the bytes stored under `same_as` when the set is
  // known to hold them), adds the step (before = after = the set's count) to the basket and
  // replies {"key"}.
  Json StoreStep(codes::FCode set, const std::string& basket, std::string_view same_as = {});
  // Common start of the list operations: "p" must be an object.
  Source ListSource(const Json& body);
  // Writes the set's stored form under the key, streamed in blocks.
  void Store(const codes::FCode& set, std::string_view key);
  // Caches the set stored under the key and returns the cached set (a copy shared with other
  // keys when one holds the same content).
  std::shared_ptr<const codes::FCode> Keep(codes::FCode set, std::string_view key);
  // Whether a run's result equals its stored source as loaded (`loaded` its digest then).
  static bool IsSource(const Source& src, const std::optional<codes::CodeList::Digest>& loaded);

  const codes::GameId id_;
  const std::shared_ptr<const filter::IFilter> filter_;
  const std::unique_ptr<codes::IStore> store_;
  const std::unique_ptr<BucketStore> bucket_;
  const std::unique_ptr<SettingsStore> settings_;
  SetCache& cache_;
};

// The basket's removal of a step's set: its cached copy, then its file in the store.
BucketStore::OnRemove SetRemover(codes::GameId game, codes::IStore& store,
                                 SetCache& cache = SharedSetCache());

// The game's factory, made on first use under the process-wide map's lock (so two first
// requests make one factory); a failed creation stores nothing and the next request tries
// again. Throws "暂不支持的彩种" and the stores' errors. Thread-safe.
std::shared_ptr<FilterFactory> GetFilterFactory(codes::GameId game);

// Removes the omission statistics whose keys start with `key` from the game's omission
// store; throws kelto::Error when the store cannot be reached or cleared. Set at start-up by
// the omission store; until then nothing is removed.
using OmissionRemover = std::function<void(codes::GameId game, const std::string& key)>;
void SetOmissionRemover(OmissionRemover remover);

}  // namespace kelto::workbench
