/*
 * Opens a LevelDB folder as a cache that can be made afresh, and words LevelDB failures in
 * Chinese. OpenLevelCache tries the folder, sets an unreadable one aside and tries once more; a
 * status that still fails becomes an Error through LevelText. Held serves both steps: it keeps a
 * locked folder where it is and gives it a message of its own.
 */
#include "kv/level.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kv/damaged.h"
#include "lib/error.h"

namespace kelto::kv {
namespace {

// Another process holds the folder's lock: not damage, and nothing to move.
bool Held(const leveldb::Status& status) {
  // LevelDB reports a lock conflict as a plain IO error, so only the text tells it apart: "already
  // held" when this process has the folder open, the system's EAGAIN text when another does.
  const std::string text = status.ToString();
  return status.IsIOError() && (text.find("already held") != std::string::npos ||
                                text.find("Resource temporarily unavailable") != std::string::npos);
}

leveldb::DB* Open(const std::string& folder, const leveldb::Options& options,
                  leveldb::Status* status) {
  leveldb::DB* db = nullptr;
  *status = leveldb::DB::Open(options, folder, &db);
  return status->ok() ? db : nullptr;
}

}  // namespace

std::string LevelText(const std::string& folder, const leveldb::Status& status) {
  if (status.IsCorruption()) return DamagedText(folder);
  if (Held(status)) return fmt::format("{}: 存储正被其他进程使用", folder);
  if (status.IsNotFound()) return fmt::format("{}: 未找到", folder);
  if (status.IsNotSupportedError()) return fmt::format("{}: 不支持的操作", folder);
  if (status.IsInvalidArgument()) return fmt::format("{}: 参数无效", folder);
  // LevelDB keeps no error number, only the system's text of it ("IO error: <file>: No space
  // left on device").
  const std::string text = status.ToString();
  // The first errno whose strerror text occurs in the status wins, so "No space left on device"
  // yields SystemText(ENOSPC).
  for (int err : {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, ENOENT, ENOTDIR, EMFILE, ENFILE, ENOMEM}) {
    if (text.find(std::strerror(err)) != std::string::npos) {
      return fmt::format("{}: {}", folder, SystemText(err));
    }
  }
  return fmt::format("{}: 读写出错", folder);
}

std::unique_ptr<leveldb::DB> OpenLevelCache(const std::string& folder, leveldb::Options options) {
  options.create_if_missing = true;
  leveldb::Status status;
  leveldb::DB* db = Open(folder, options, &status);
  std::error_code ec;
  // With ec, is_directory returns false instead of throwing; a path that is no directory is not
  // set aside.
  if (db == nullptr && !Held(status) && std::filesystem::is_directory(folder, ec)) {
    SetAsideDamaged(folder, status.IsCorruption() ? "数据损坏" : "无法读取", true);
    db = Open(folder, options, &status);
  }
  // After a retry, status describes the second attempt, not the damage that led to it.
  if (db == nullptr) throw Error(LevelText(folder, status));
  return std::unique_ptr<leveldb::DB>(db);
}

}  // namespace kelto::kv
