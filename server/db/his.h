#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "db/cache.h"
#include "db/sqlite.h"
#include "lot/item.h"

namespace kelto::db {

struct QueryArgs;

// The present moment; injected so that tests fix "now".
using Clock = std::function<std::chrono::system_clock::time_point()>;

// The error of a single-row read that finds no row.
inline constexpr const char* kNoRows = "找不到该期开奖数据";

// The draw history of one game: the SQLite file with table "his" (one row per issue, layout in
// FORMAT.md) and the game's document cache, opened together.
//
// Thread-safety: safe for concurrent use. The one connection runs one statement or
// transaction at a time (a batch Add holds it until it commits or rolls back, a ReadScope until
// it ends). The document cache is safe on its own. Failures throw kelto::Error.
//
// Lists read issue, date, code and since (value stays absent) and sort by issue: newest first
// when `desc`, oldest first otherwise. "Drawn" rows are those with ok = 1, i.e. a code.
class His {
 public:
  // Opens the document cache "<folder>/2<name>", then the database "<folder>/<name>"
  // (creating both when missing) and sets up the table. Throws the first failure.
  static std::unique_ptr<His> Open(const std::string& folder, const std::string& name,
                                   Clock clock = {});

  // Writes all items in one transaction, in order: an item with `del` removes its issue, any
  // other is inserted or updated by issue (ok = code not empty). The first failing item rolls
  // the whole batch back and throws; an absent value is such a failure.
  void Add(const std::vector<lot::Item>& items);
  // Removes the row of issue, outside any batch.
  void Delete(std::int64_t issue);
  // Creates table "his" and its indexes "date" and "ok" unless the table exists.
  void Init();

  // The first row, by date, later than now (the next draw); 0 when none or on failure.
  std::int64_t Current();
  // The row of issue, drawn or not, with its value; throws kNoRows when absent.
  lot::Item One(std::int64_t issue);
  // The largest issue below issue, drawn or not; after skipping offset such issues, newest
  // first. Throw kNoRows when there is none.
  std::int64_t Previous(std::int64_t issue);
  std::int64_t PreviousByOffset(std::int64_t issue, std::int64_t offset);
  // The largest since of the table; 0 when empty or on failure.
  std::int64_t Since();
  // The since of issue; 0 without a row; -1 when the read fails.
  std::int64_t SinceByIssue(std::int64_t issue);

  // Drawn rows; limit > 0: limit rows after skipping offset; limit <= 0: all rows.
  std::vector<lot::Item> Query(std::int64_t limit, std::int64_t offset, bool desc);
  // Drawn rows with first <= issue <= last. first == 0: the 30 newest drawn rows up to last,
  // newest first whatever desc says.
  std::vector<lot::Item> QueryByIssue(std::int64_t first, std::int64_t last, bool desc);
  // Drawn rows with from <= date <= to (dates compare as stored texts).
  std::vector<lot::Item> QueryByDate(const lot::Time& from, const lot::Time& to, bool desc);
  // The number of drawn rows with from <= date <= to and the smallest issue among them (0 when
  // none).
  struct Span {
    std::int64_t count = 0;
    std::int64_t first = 0;
    bool operator==(const Span&) const = default;
  };
  Span CountByDate(const lot::Time& from, const lot::Time& to);
  // Rows with from <= date <= to, drawn or not.
  std::vector<lot::Item> QueryIssueByDate(const lot::Time& from, const lot::Time& to, bool desc);
  // Drawn rows on the weekdays of week ("1,3,0," = Monday, Wednesday, Sunday), limit rows
  // after skipping offset.
  std::vector<lot::Item> QueryByWeek(std::string_view week, std::int64_t limit, std::int64_t offset,
                                     bool desc);
  // Drawn rows whose issue modulo 1000 is n.
  std::vector<lot::Item> QueryBySameIssue(std::int64_t n, bool desc);
  // Drawn rows whose issue modulo 10 is one of digits; none for an empty list.
  std::vector<lot::Item> QueryBySameWei(const std::vector<std::int64_t>& digits, std::int64_t limit,
                                        std::int64_t offset, bool desc);
  // The limit newest drawn rows, below before when before != 0.
  std::vector<lot::Item> QueryTop(std::int64_t limit, std::int64_t before);
  // Drawn rows of the given issues, newest first.
  std::vector<lot::Item> QueryIssues(const std::vector<std::int64_t>& issues);
  // Issue and date of at most 9 rows dated from 7 days before now on, oldest first.
  std::vector<lot::Item> Sale();
  // Issue and date of at most 99 rows dated up to 3 days after now, newest first.
  std::vector<lot::Item> Issue();

  // Runs a history query by its mode.
  std::vector<lot::Item> ByArgs(const QueryArgs& args);
  // The stored details of issue; issue, date and code come from the row when the details carry
  // no issue. Throws kNoRows for an unknown issue and the decoder's error for bad details.
  lot::Qkj Details(std::int64_t issue);
  // Writes the leading details that are new: walks the list and stops at the first whose row
  // already holds its code; the rest before it go in one Add, stamped with the present second.
  void UpdateNew(const std::vector<lot::Qkj>& details);

  // Changes with every write to the table: those of this handle (Add, Delete, UpdateNew, Init)
  // and the commits of other connections to the same file (SQLite's data_version). Equal
  // values mean the rows are as they were; `external` is -1 when it could not be read, and
  // such a version vouches for nothing.
  struct Version {
    std::uint64_t handle = 0;  // unique to the handle in the process: a reopened file differs
    std::uint64_t own = 0;
    std::int64_t external = -1;
    bool operator==(const Version&) const = default;
  };
  Version CurrentVersion();

  // One read transaction for as long as it lives: CurrentVersion and the reads of this thread
  // meanwhile see the same rows, and cost one lock and one check of the file together instead
  // of one each. Another thread's calls on the handle wait until it ends, and so does a writer
  // of another connection (up to the busy time-out): keep it to a few short reads. A commit
  // made elsewhere is seen by the first read after it ends. Scopes nest; a write of the handle
  // inside one throws.
  class ReadScope {
   public:
    explicit ReadScope(His& his);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

   private:
    His& his_;
    std::unique_lock<std::recursive_mutex> lock_;
  };

  Storage& storage() { return *storage_; }

 private:
  His(std::unique_ptr<Storage> storage, std::unique_ptr<Connection> conn, Clock clock);

  // China wall-clock time of now as SQLite's datetime() writes it: "YYYY-MM-DD HH:MM:SS".
  std::string NowText() const;
  std::vector<lot::Item> List(std::string_view sql, const std::function<void(Statement&)>& bind,
                              bool full = true);

  std::unique_ptr<Storage> storage_;
  Clock clock_;
  // Locks the connection for a write; throws inside a ReadScope of this thread.
  std::unique_lock<std::recursive_mutex> LockForWrite();
  // The connection, under mu_. One that met the file damaged is first replaced (outside any
  // ReadScope): the file is set aside as a cache and an empty one made.
  Connection& Conn();

  std::recursive_mutex mu_;  // guards conn_ and reading_; a ReadScope's reads take it again
  std::unique_ptr<Connection> conn_;
  int reading_ = 0;  // open ReadScopes; the outermost began the transaction
  std::uint64_t handle_ = 0;
  std::atomic<std::uint64_t> writes_{0};  // bumped as each write of this handle ends
};

}  // namespace kelto::db
