#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kelto::db {

class Statement;

// The Chinese text of a failed SQLite call on the database at `path`, by its result code and
// the system's error number behind it (0 when none): "<path>: 存储已损坏" for a damaged file,
// "<path>: 磁盘空间不足", "无法打开 <path>: …" and so on.
std::string SqliteText(const std::string& path, int rc, int system_errno);

// One SQLite connection. Not safe for concurrent use: the owner serialises every call and
// every statement made from it. Failures throw kelto::Error with SqliteText (SQLite's own
// message goes to the log).
class Connection {
 public:
  // Opens (creating when missing) the database file at path.
  explicit Connection(const std::string& path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs statements that take no parameters and yield no rows needed by the caller.
  void Exec(std::string_view sql);
  Statement Prepare(std::string_view sql);

  // Reads the whole file through (SQLite's quick_check): the damage found, in Chinese, or empty
  // for a sound file. A check that fails for another reason (a lock, a read error) finds none.
  std::optional<std::string> Damage();
  // Whether a call met the file damaged (SQLITE_CORRUPT, SQLITE_NOTADB), or Damage found it so.
  bool damaged() const { return damaged_; }
  // Whether a transaction is open (BEGIN without its COMMIT or ROLLBACK yet).
  bool InTransaction();

  sqlite3* handle() { return db_; }
  const std::string& path() const { return path_; }

 private:
  friend class Statement;
  // Logs SQLite's message (or `message`) and throws SqliteText; notes damage.
  [[noreturn]] void Fail(int rc, const char* message = nullptr);

  std::string path_;
  sqlite3* db_ = nullptr;
  bool damaged_ = false;
};

// A prepared statement with positional parameters (1-based) bound before the first Step.
class Statement {
 public:
  Statement(Connection& conn, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;

  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);

  // Advances to the next row; false when the statement is done.
  bool Step();
  // Runs a statement that yields no rows.
  void Run();

  bool IsNull(int column) const;
  std::int64_t Int(int column) const;                  // NULL reads as 0
  std::string Text(int column) const;                  // NULL reads as ""
  std::optional<std::string> Bytes(int column) const;  // NULL is absent

 private:
  [[noreturn]] void Fail(int rc) const;

  Connection* conn_;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN on construction; ROLLBACK on destruction unless Commit ran.
class Transaction {
 public:
  explicit Transaction(Connection& conn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Connection& conn_;
  bool done_ = false;
};

}  // namespace kelto::db
