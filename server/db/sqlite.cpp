/*
 * Runs SQL on one SQLite connection and turns failed calls into exceptions. A Connection opens the
 * file and prepares Statements; a Statement keeps a pointer back to its Connection, which must
 * therefore outlive it and stay at its address. Errors of statements and of Exec meet in
 * Connection::Fail, which notes damage, logs SQLite's message and throws the Chinese text, while a
 * failed open throws by itself. A Transaction puts BEGIN and COMMIT around work on the same
 * connection, or ROLLBACK when it ends without a commit.
 */
#include "db/sqlite.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <cerrno>

#include "kv/damaged.h"
#include "lib/error.h"

namespace kelto::db {
namespace {

constexpr int kBusyTimeoutMs = 5000;

bool IsDamage(int rc) {
  // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779,
  // gives 779 & 0xff = 11, which is SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

std::string SqliteText(const std::string& path, int rc, int system_errno) {
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return kv::DamagedText(path);
    case SQLITE_FULL:
      return fmt::format("{}: {}", path, SystemText(ENOSPC));
    case SQLITE_CANTOPEN:
      return FileFailure("open", path, system_errno ? system_errno : ENOENT);
    case SQLITE_IOERR:
      return system_errno ? fmt::format("{}: {}", path, SystemText(system_errno))
                          : fmt::format("{}: 读写出错", path);
    case SQLITE_READONLY:
      return FileFailure("write", path, system_errno ? system_errno : EROFS);
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return fmt::format("{}: {}", path, SystemText(EACCES));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return fmt::format("{}: 存储正被其他进程使用", path);
    case SQLITE_NOMEM:
      return fmt::format("{}: {}", path, SystemText(ENOMEM));
    case SQLITE_TOOBIG:
      return fmt::format("{}: 数据过大", path);
    case SQLITE_CONSTRAINT:
      return fmt::format("{}: 记录不完整，未写入", path);
    default:
      return fmt::format("{}: 数据库出错（{}）", path, rc);
  }
}

Connection::Connection(const std::string& path) : path_(path) {
  int rc =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // The error number lives in the handle, so it is read before the close. A failed open can
    // still leave a handle, and the destructor does not run when the constructor throws.
    const int system_errno = db_ ? sqlite3_system_errno(db_) : 0;
    spdlog::warn("draw database {}: {}", path, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error(SqliteText(path, rc, system_errno));
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::Fail(int rc, const char* message) {
  // Set before the throw, so that whoever catches the error can ask damaged().
  if (IsDamage(rc)) damaged_ = true;
  spdlog::warn("draw database {}: {}", path_, message ? message : sqlite3_errmsg(db_));
  throw Error(SqliteText(path_, rc, sqlite3_system_errno(db_)));
}

void Connection::Exec(std::string_view sql) {
  std::string text(sql);
  char* message = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // Fail does not return, so SQLite's message is copied and freed first.
    std::string m = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    Fail(rc, m.c_str());
  }
}

Statement Connection::Prepare(std::string_view sql) { return Statement(*this, sql); }

bool Connection::InTransaction() { return sqlite3_get_autocommit(db_) == 0; }

std::optional<std::string> Connection::Damage() {
  try {
    Statement check = Prepare("PRAGMA quick_check(1)");
    // A sound file yields the single row "ok"; a check that yields no row leaves "" and counts as
    // damage.
    std::string verdict = check.Step() ? check.Text(0) : "";
    if (verdict == "ok") return std::nullopt;
    spdlog::warn("draw database {}: {}", path_, verdict);
  } catch (const Error&) {
    if (!damaged_) return std::nullopt;  // not damage: the opening's next step meets it again
  }
  damaged_ = true;
  return "数据损坏";
}

Statement::Statement(Connection& conn, std::string_view sql) : conn_(&conn), db_(conn.handle()) {
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) Fail(rc);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept
    : conn_(other.conn_), db_(other.db_), stmt_(other.stmt_) {
  // The emptied source then finalizes a null pointer, which SQLite ignores; otherwise both objects
  // would finalize one statement.
  other.stmt_ = nullptr;
}

void Statement::Fail(int rc) const { conn_->Fail(rc); }

Statement& Statement::Bind(int index, std::int64_t value) {
  int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) Fail(rc);
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step.
  int rc =
      sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Fail(rc);
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  // A zero-length blob must still be a blob, not NULL: sqlite3_bind_blob64 with a null
  // pointer would bind NULL.
  static const char kEmpty = 0;
  int rc = sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                               SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) Fail(rc);
  return *this;
}

Statement& Statement::BindNull(int index) {
  int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) Fail(rc);
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(rc);
}

void Statement::Run() {
  while (Step()) {
  }
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::Text(int column) const {
  // The text call comes before the byte count, because it may convert the value and the count must
  // be that of the converted text.
  const unsigned char* p = sqlite3_column_text(stmt_, column);
  if (!p) return "";
  return std::string(reinterpret_cast<const char*>(p),
                     static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::string> Statement::Bytes(int column) const {
  if (IsNull(column)) return std::nullopt;
  const void* p = sqlite3_column_blob(stmt_, column);
  auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column));
  // SQLite returns a null pointer for a zero-length blob too, so only the IsNull test above tells
  // it from NULL.
  if (!p || n == 0) return std::string();
  return std::string(static_cast<const char*>(p), n);
}

Transaction::Transaction(Connection& conn) : conn_(conn) { conn_.Exec("BEGIN"); }

Transaction::~Transaction() {
  if (done_) return;
  // An exception leaving a destructor would end the program, so a failed rollback is only logged.
  try {
    conn_.Exec("ROLLBACK");
  } catch (const Error& e) {
    // SQLite may already have rolled back on its own (after a full disk, say).
    spdlog::warn("sqlite rollback: {}", e.what());
  }
}

void Transaction::Commit() {
  conn_.Exec("COMMIT");
  // Set only once COMMIT has succeeded: when it throws, on a busy database say, the destructor
  // still rolls back.
  done_ = true;
}

}  // namespace kelto::db
