/*
 * Decides from the error number, and if need be from the free space, whether a failed write ran
 * out of room.
 */
#include "lib/disk.h"

#include <fmt/format.h>
#include <sys/statvfs.h>

#include <cerrno>

namespace kelto {

bool NoSpaceLeft(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  std::error_code ec;
  // statvfs needs an existing path, so this climbs to one; the root is its own parent and ends the
  // climb.
  while (!at.empty() && !std::filesystem::exists(at, ec) && at.has_parent_path() &&
         at.parent_path() != at) {
    at = at.parent_path();
  }
  struct statvfs fs {};
  if (::statvfs(at.c_str(), &fs) != 0) return false;
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize < kFullBelow;
}

bool RefusedForSpace(int err, const std::filesystem::path& path) {
  if (err == ENOSPC || err == EDQUOT) return true;
  return (err == EIO || err == 0) && NoSpaceLeft(path);
}

std::string WriteFailure(const std::filesystem::path& file, int err) {
  if (RefusedForSpace(err, file)) return kNoSpace;
  return fmt::format("write {}: 写入失败", file.string());
}

}  // namespace kelto
