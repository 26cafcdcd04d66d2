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

// One SQLite connection. Not safe for concurrent use: the owner serialises every call and
// every statement made from it. Failures throw kelto::Error with SQLite's message.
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

  sqlite3* handle() { return db_; }

 private:
  sqlite3* db_ = nullptr;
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
