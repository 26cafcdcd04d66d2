#pragma once

// The omission store: for every game and omission category the statistics after each past
// draw, brought up to date on demand (a yearly snapshot plus a pass over the current year), and
// small derived byte records of other features. All games share one LevelDB store in
// "<path.temp>/o001"; every key begins with the game id. Key space and encodings: FORMAT.md.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codes/code.h"
#include "db/his.h"
#include "db/his_db.h"
#include "omit/hit.h"
#include "omit/item.h"

namespace kelto::omit {

// The store's errors: an operation on a closed store, a key without record.
inline constexpr char kClosed[] = "遗漏数据存储已关闭，请重试";
inline constexpr char kNotFound[] = "找不到查询的内容";
// QueryHit of the latest draw (issue 0) for a game without draws.
inline constexpr char kNoDraws[] = "查询内容为空，请调整查询条件";
// The error of a query without the game's codec.
inline constexpr char kNoCodec[] = "号码参数有误";

class DBList;
namespace detail {
struct Database;
}

// A record of GetCache and whether it is valid for the tag or stamp asked for.
struct CacheValue {
  std::string value;
  bool valid = false;
};

// One game's view of the omission store; G below is the game id in decimal ("4", "22").
// Failures throw kelto::Error with the store's text (kNotFound, kClosed, the store's other
// failures as kv::LevelText names them) or the draw history's.
//
// Thread-safety: safe for concurrent use; one handle per game serves every caller. Each
// operation takes the list's current database once, under the list's lock, and keeps it to its
// end. An operation caught by a Clear or Close of the list fails with kClosed; what it wrote
// before went to the store that Clear deletes.
class DB {
 public:
  DB(codes::GameId game, DBList& list);
  DB(const DB&) = delete;
  DB& operator=(const DB&) = delete;

  codes::GameId id() const { return id_; }
  const std::string& key() const { return key_; }

  // Brings the category's records up to date with the game's history: nothing when the stamp
  // and the newest draw agree and the draws before 1 January are those the snapshot was made
  // from; else the base pass over every draw before 1 January (once a year, when those draws
  // changed, after a Clear, or the first time) and the pass over the current year's draws.
  void CalcHit(const Hit& hit, const codes::Code& codec);
  // One pass: folds the draws onto `item` (made anew when its lists do not fit the category),
  // writing the record of every draw, the newest record G$B$0 and, when `a` != 0, the record
  // G$B$Key(a); then the stamp G$B. An empty list writes nothing.
  void CalcHitOne(std::span<const CodeItem> list, const Hit& hit, int64_t a, Item& item);
  // Removes every record of the game.
  void Clear();
  // Closes the whole list's store (DBList::Close).
  void Close();
  Item Get(std::string_view bucket, std::string_view key);
  // The derived record at G$name: with a tag it is valid when its tag equals the tag, whatever
  // the stamp; with an empty tag when its stamp equals the stamp. Valid needs a non-empty value;
  // a missing or unreadable record gives empty bytes, not valid. Never fails.
  CacheValue GetCache(std::string_view name, std::string_view tag, int64_t stamp);
  int64_t GetInt64(std::string_view key);
  void Put(std::string_view bucket, std::string_view key, const Item& item);
  // Writes the derived record; a failure is logged and dropped.
  void PutCache(std::string_view name, std::string_view tag, int64_t stamp, std::string_view bytes);
  void PutInt64(std::string_view key, int64_t v);
  // The statistics after the draw of the issue; issue 0 gives the newest.
  Item Query(const Hit& hit, int64_t issue);
  // CalcHit, then Query; "号码参数有误" without a codec, kNoDraws for the newest (issue 0) of a
  // game without draws.
  Item QueryHit(const Hit& hit, int64_t issue, const codes::Code* codec);
  // Removes the game's records whose names begin with the prefix. An empty prefix removes
  // nothing (it would match every record of the game).
  void Remove(std::string_view prefix);
  // The current omission of every element after the issue.
  omit::Value Value(const Hit& hit, int64_t issue);
  // QueryCodeHot (load.h) with a window of 100 draws under the cache key
  // "cold_hot$G$B$Key(issue)".
  HotItem QueryCodeHot(const Hit& hit, int64_t issue, const codes::Code& codec);
  // Writes raw bytes at G$bucket$key.
  void PutByte(std::string_view bucket, std::string_view key, std::string_view bytes);

 private:
  using Ref = std::shared_ptr<detail::Database>;

  Ref Current() const;
  std::string Name(std::string_view key) const;  // G$key
  int64_t GetInt64(const Ref& d, std::string_view key);
  void PutInt64(const Ref& d, std::string_view key, int64_t v);
  Item Get(const Ref& d, std::string_view bucket, std::string_view key);
  void CalcHitOne(const Ref& d, std::span<const CodeItem> list, const Hit& hit, int64_t a,
                  Item& item);
  // "first:count" of the drawn rows before the split, the history a snapshot is made from.
  std::string Basis(const lot::Time& split);
  std::string BasisKey(std::string_view bucket) const;
  bool UpToDate(const Ref& d, const Hit& hit, const codes::Code& codec, const std::string& basis);
  void RemovePrefix(const std::string& prefix);

  const codes::GameId id_;
  const std::string key_;
  DBList& list_;
  // The last basis counted, for its split and the draw history's version: CalcHit runs for
  // every chart point, and counting the draws before the split is the dearest step of the
  // up-to-date check.
  struct BasisMemo {
    lot::Time split;
    db::His::Version version;
    std::string basis;
  };
  std::mutex basis_mu_;
  std::optional<BasisMemo> basis_memo_;
};

// The set of per-game stores.
class List {
 public:
  virtual ~List() = default;
  // Deletes every record of every game.
  virtual void Clear() = 0;
  virtual void Close() = 0;
  // The game's handle, opening the store first when needed; lives as long as the list.
  virtual DB& Get(codes::GameId game) = 0;
  virtual void Init() = 0;
  // Bytes of all files of the store.
  virtual int64_t Size() = 0;
};

// The LevelDB list. Thread-safe: one lock guards the handle map, the database reference and
// the open, clear and close steps; handle operations run outside it.
class DBList final : public List {
 public:
  struct Options {
    db::HisDB* his = nullptr;  // the draw histories; db::DefaultHisDB() when null
    db::Clock clock;           // "now" (the current year, the end of the year pass)
  };

  // The list over "<temp_path>/o001". Removes the folders "0" and "o01" of earlier layouts
  // from temp_path (failures ignored; nothing when temp_path is empty). Opens nothing.
  static std::unique_ptr<DBList> New(const std::filesystem::path& temp_path, Options options);
  static std::unique_ptr<DBList> New(const std::filesystem::path& temp_path) {
    return New(temp_path, Options{});
  }
  ~DBList() override;

  // Closes the store, deletes its folder and opens it anew: every handle, old or new, then
  // works on the empty store. Fails with kClosed after Close.
  void Clear() override;
  // Closes the store; the list and all its handles then fail with kClosed, Clear included.
  // Nothing happens when the store was never opened.
  void Close() override;
  DB& Get(codes::GameId game) override;
  void Init() override {}
  // Throws the folder walk's error (a store folder that does not exist yet included).
  int64_t Size() override;

  const std::filesystem::path& path() const { return path_; }
  db::HisDB& his() const;
  std::chrono::system_clock::time_point Now() const;

 private:
  friend class DB;
  DBList(std::filesystem::path path, Options options);

  void Open();  // under mu_
  std::shared_ptr<detail::Database> Current();

  const std::filesystem::path path_;
  const Options options_;
  std::mutex mu_;
  std::map<codes::GameId, std::unique_ptr<DB>> handles_;
  std::shared_ptr<detail::Database> db_;  // empty until opened and after a failed opening
};

// The process-wide store, made by start-up over path.temp before serving begins (a second call
// keeps the first); using it before is a programming error.
void MakeOmitStore(const std::filesystem::path& temp_path);
List& OmitStore();

// The saved-set hook (workbench::SetOmissionRemover): removes the game's records whose names begin
// with the saved set's key.
std::function<void(codes::GameId game, const std::string& key)> RemoverOf(List& list);

}  // namespace kelto::omit
