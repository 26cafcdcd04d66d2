/*
 * Keeps one game's draws in an SQLite table and opens the game's document cache beside it. Opening
 * runs in a fixed order: cache file, import of shipped documents, damage check of the database,
 * then table set-up. Table reads and writes hold one recursive mutex and fetch the connection
 * through Conn(), which can swap a damaged database for an empty one between transactions. Writes
 * also bump a counter that CurrentVersion combines with SQLite's own change number, so that a
 * caller can tell whether rows read earlier still hold.
 */
#include "db/his.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "db/shipped.h"
#include "kv/damaged.h"
#include "lib/error.h"

namespace kelto::db {
namespace {

constexpr std::string_view kTableName =
    "SELECT name FROM sqlite_master WHERE type='table' AND name='his'";
constexpr std::string_view kCreateTable =
    "CREATE TABLE his (issue INTEGER PRIMARY KEY UNIQUE ON CONFLICT REPLACE NOT NULL, "
    "date DATETIME NOT NULL, ok BOOLEAN DEFAULT 0, code VARCHAR (90) DEFAULT '', "
    "since INTEGER DEFAULT (0), value TEXT NOT NULL)";
constexpr std::string_view kCreateDateIndex = "CREATE INDEX date ON his (date)";
constexpr std::string_view kCreateOkIndex = "CREATE INDEX ok ON his (ok)";

constexpr std::string_view kFindIssue = "select issue from his where issue=?";
constexpr std::string_view kInsert =
    "insert into his (issue,date,ok,code,since,value) values (?,?,?,?,?,?)";
constexpr std::string_view kUpdate =
    "update his set date=?,ok=?,code=?,since=?,value=? where issue=?";
constexpr std::string_view kDelete = "delete from his where issue=?";

// "now" is bound as China wall-clock text where the stored statements said
// datetime('now','localtime'), so the machine's zone never enters.
constexpr std::string_view kCurrent =
    "SELECT  issue from his where date> datetime(?) order by date  limit 1";
constexpr std::string_view kOne = "select issue,date,code,since,value from his where issue=?";
constexpr std::string_view kPrevious =
    "select issue from his where issue<? order by issue desc limit 1 offset ?";
constexpr std::string_view kSince = "select max(since) from his";
constexpr std::string_view kSinceByIssue = "select since from his where issue=?";

// Fills date, ok, code, since and value from parameter first on, the column order kInsert and
// kUpdate share. The insert has issue as parameter 1 and starts at 2; the update starts at 1 and
// leaves issue for 6.
void Bind(Statement& st, const lot::Item& item, int first) {
  st.Bind(first, lot::FormatSql(item.date));
  st.Bind(first + 1, std::int64_t{item.code.empty() ? 0 : 1});
  st.Bind(first + 2, item.code);
  st.Bind(first + 3, item.since);
  if (item.value) {
    st.BindBlob(first + 4, *item.value);
  } else {
    // The column is NOT NULL, so a missing value makes the statement fail instead of storing an
    // empty one.
    st.BindNull(first + 4);
  }
}

// The files SQLite keeps beside a database while it writes; they belong to the file set aside.
std::vector<std::string> Companions(const std::string& path) {
  return {path + "-journal", path + "-wal", path + "-shm"};
}

// The database at path, read through first: the draws are the data server's and the shipped
// ones, so a damaged file is set aside as a cache and an empty one made, which the
// synchronisation fills again.
std::unique_ptr<Connection> OpenSound(const std::string& path) {
  auto conn = std::make_unique<Connection>(path);
  std::optional<std::string> damage = conn->Damage();
  if (!damage) return conn;
  conn.reset();
  kv::SetAsideDamaged(path, *damage, true, Companions(path));
  return std::make_unique<Connection>(path);
}

}  // namespace

std::unique_ptr<His> His::Open(const std::string& folder, const std::string& name, Clock clock) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows in the opens below
  std::unique_ptr<Storage> storage = Storage::Open(folder + "/2" + name);
  ImportShipped(*storage, folder + "/2" + name + ".shipped");
  auto conn = OpenSound(folder + "/" + name);
  if (!clock) clock = [] { return std::chrono::system_clock::now(); };
  std::unique_ptr<His> his(new His(std::move(storage), std::move(conn), std::move(clock)));
  his->Init();
  return his;
}

His::His(std::unique_ptr<Storage> storage, std::unique_ptr<Connection> conn, Clock clock)
    : storage_(std::move(storage)), clock_(std::move(clock)), conn_(std::move(conn)) {
  // One counter for the whole process, with ids from 1 up, so the handle 0 of a default Version
  // matches no open database.
  static std::atomic<std::uint64_t> handles{0};
  handle_ = handles.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::string His::NowText() const {
  auto now = std::chrono::floor<std::chrono::seconds>(clock_());
  return lot::FormatSql(lot::ChinaTime(now)).substr(0, 19);
}

// Bumps the write count as a write ends, committed or not, under the connection's lock: a
// version read before the commit never stands for the rows after it.
namespace {
class WriteCount {
 public:
  explicit WriteCount(std::atomic<std::uint64_t>& n) : n_(n) {}
  WriteCount(const WriteCount&) = delete;
  WriteCount& operator=(const WriteCount&) = delete;
  ~WriteCount() { n_.fetch_add(1, std::memory_order_release); }

 private:
  std::atomic<std::uint64_t>& n_;
};
}  // namespace

std::unique_lock<std::recursive_mutex> His::LockForWrite() {
  std::unique_lock lock(mu_);
  // The mutex is recursive, so the thread that owns a ReadScope gets past it, while other threads
  // wait until the scope ends. A count above zero here thus means the caller's own scope.
  if (reading_ > 0) throw Error("draw database: write inside a read scope");
  return lock;
}

His::ReadScope::ReadScope(His& his) : his_(his), lock_(his.mu_) {
  // If BEGIN throws, the count is still 0 and lock_ is released, so no scope is left half open.
  // Conn() may replace a damaged database here, but not again until the scope ends.
  if (his_.reading_ == 0) his_.Conn().Exec("BEGIN");  // deferred: the first read locks the file
  ++his_.reading_;
}

His::ReadScope::~ReadScope() {
  if (--his_.reading_ > 0) return;
  try {
    // Uses conn_ directly: reading_ is 0 again, so Conn() could swap in a new connection that has
    // no transaction to commit.
    his_.conn_->Exec("COMMIT");  // a read transaction: releases the lock, writes nothing
  } catch (const Error& e) {
    spdlog::warn("draw database: end of read: {}", e.what());
    try {
      his_.conn_->Exec("ROLLBACK");
    } catch (const Error&) {  // none open any more
    }
  }
}

Connection& His::Conn() {
  // Replacement waits until no transaction is open, because Add and Init call Conn() several times
  // within one and must get the same connection each time.
  if (conn_->damaged() && reading_ == 0 && !conn_->InTransaction()) {
    const std::string path = conn_->path();
    kv::SetAsideDamaged(path, "数据损坏", true, Companions(path));
    conn_ = std::make_unique<Connection>(path);
    Init();  // a write: versions read before no longer match
  }
  return *conn_;
}

void His::Init() {
  auto lock = LockForWrite();
  // Declared after the lock and before the transaction, so on leaving, an unfinished transaction
  // is rolled back first, then the count rises, then the lock goes. Add keeps the same order.
  WriteCount count(writes_);
  Statement find = Conn().Prepare(kTableName);
  // Table and indexes are made in one transaction, so finding the table is enough.
  if (find.Step() && find.Text(0) == "his") return;
  Transaction tx(Conn());
  Conn().Exec(kCreateTable);
  Conn().Exec(kCreateDateIndex);
  Conn().Exec(kCreateOkIndex);
  tx.Commit();
}

void His::Add(const std::vector<lot::Item>& items) {
  if (items.empty()) return;
  auto lock = LockForWrite();
  WriteCount count(writes_);
  Transaction tx(Conn());
  for (const lot::Item& item : items) {
    if (item.del) {
      Conn().Prepare(kDelete).Bind(1, item.issue).Run();
      continue;
    }
    Statement find = Conn().Prepare(kFindIssue);
    find.Bind(1, item.issue);
    // Looking up inside the transaction lets a later item see an earlier one: two items for a new
    // issue 7 become an insert and then an update.
    if (find.Step()) {
      Statement update = Conn().Prepare(kUpdate);
      Bind(update, item, 1);
      update.Bind(6, item.issue).Run();
    } else {
      Statement insert = Conn().Prepare(kInsert);
      insert.Bind(1, item.issue);
      Bind(insert, item, 2);
      insert.Run();
    }
  }
  tx.Commit();
}

void His::Delete(std::int64_t issue) {
  auto lock = LockForWrite();
  WriteCount count(writes_);
  Conn().Prepare(kDelete).Bind(1, issue).Run();
}

His::Version His::CurrentVersion() {
  std::lock_guard lock(mu_);
  // The count is read before Conn(), which may rebuild the database and raise it. The version
  // returned is then already out of date, which can cost a fresh read but does not hide the
  // change.
  Version v{handle_, writes_.load(std::memory_order_acquire), -1};
  try {
    Statement st = Conn().Prepare("pragma data_version");
    if (st.Step()) v.external = st.Int(0);
  } catch (const Error&) {
    v.external = -1;
  }
  return v;
}

std::int64_t His::Current() {
  std::string now = NowText();
  std::lock_guard lock(mu_);
  try {
    Statement st = Conn().Prepare(kCurrent);
    st.Bind(1, now);
    return st.Step() ? st.Int(0) : 0;
  } catch (const Error& e) {
    spdlog::warn("draw database: next issue: {}", e.what());
    return 0;
  }
}

lot::Item His::One(std::int64_t issue) {
  std::lock_guard lock(mu_);
  Statement st = Conn().Prepare(kOne);
  st.Bind(1, issue);
  if (!st.Step()) throw Error(kNoRows);
  lot::Item item;
  item.issue = st.Int(0);
  item.date = lot::ParseSql(st.Text(1));
  item.code = st.Text(2);
  item.since = st.Int(3);
  item.value = st.Bytes(4);
  return item;
}

std::int64_t His::Previous(std::int64_t issue) { return PreviousByOffset(issue, 0); }

std::int64_t His::PreviousByOffset(std::int64_t issue, std::int64_t offset) {
  std::lock_guard lock(mu_);
  Statement st = Conn().Prepare(kPrevious);
  // With rows 7, 8 and 9, issue 10 gives 9 at offset 0 and 7 at offset 2; offset 3 throws.
  st.Bind(1, issue).Bind(2, offset);
  if (!st.Step()) throw Error(kNoRows);
  return st.Int(0);
}

std::int64_t His::Since() {
  std::lock_guard lock(mu_);
  try {
    Statement st = Conn().Prepare(kSince);
    // max() gives a row even for an empty table; its NULL then reads as 0.
    return st.Step() ? st.Int(0) : 0;
  } catch (const Error& e) {
    spdlog::warn("draw database: since: {}", e.what());
    return 0;
  }
}

std::int64_t His::SinceByIssue(std::int64_t issue) {
  std::lock_guard lock(mu_);
  try {
    Statement st = Conn().Prepare(kSinceByIssue);
    st.Bind(1, issue);
    return st.Step() ? st.Int(0) : 0;
  } catch (const Error& e) {
    spdlog::warn("draw database: since of {}: {}", issue, e.what());
    return -1;
  }
}

lot::Qkj His::Details(std::int64_t issue) {
  lot::Item row = One(issue);
  lot::Qkj qkj = lot::DecodeQkj(row.value.value_or(""));
  if (qkj.issue == 0) {
    qkj.issue = row.issue;
    qkj.date = row.date;
    qkj.code = row.code;
  }
  return qkj;
}

void His::UpdateNew(const std::vector<lot::Qkj>& details) {
  auto now = std::chrono::floor<std::chrono::seconds>(clock_()).time_since_epoch().count();
  std::vector<lot::Item> fresh;
  for (const lot::Qkj& qkj : details) {
    try {
      lot::Item row = One(qkj.issue);
      // A prefix is enough: a row holding "1,2,3" counts as known for details with "1,2". Details
      // without a code match any row that exists.
      if (row.code.starts_with(qkj.code)) break;
    } catch (const Error& e) {
      // Only a missing row marks the details as new; another read error ends the call before
      // anything is written.
      if (std::string_view(e.what()) != kNoRows) throw;
    }
    lot::Item item = lot::DbItem(qkj);
    item.since = now;
    fresh.push_back(std::move(item));
  }
  Add(fresh);
}

}  // namespace kelto::db
