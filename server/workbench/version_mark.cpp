/*
 * Reads and writes a folder's version number as a small text file. GetVersion tells a missing
 * mark, which is version 0, from an unreadable or malformed one, which throws; PutVersion writes a
 * temporary file and renames it over the mark.
 */
#include "workbench/version_mark.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

#include "codes/format_text.h"
#include "lib/disk.h"
#include "lib/error.h"

namespace kelto::workbench {

namespace fs = std::filesystem;

namespace {

constexpr char kMarkName[] = ".version";

}  // namespace

int64_t GetVersion(const fs::path& folder) {
  fs::path path = folder / kMarkName;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    // Saved at once, because the existence check below may overwrite errno.
    int err = errno;
    std::error_code ec;
    // Only a confirmed absence counts as 0; otherwise an unreadable mark could make finished
    // migrations run again.
    if (!fs::exists(path, ec) && !ec) return 0;
    throw Error(OpenFailure(path.string(), err ? err : EIO));
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw Error(fmt::format("read {}: 读取失败", path.string()));
  std::string_view v = codes::TrimSpace(text);
  int64_t n = 0;
  const char* begin = v.data();
  const char* end = v.data() + v.size();
  // std::from_chars takes a minus sign but no plus, so "+5" needs its sign skipped.
  if (!v.empty() && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, n);
  if (v.empty() || ec != std::errc() || ptr != end) {
    throw Error(fmt::format("无效的版本标记 {}: \"{}\"", path.string(), v));
  }
  return n;
}

void PutVersion(const fs::path& folder, int64_t version) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error(FileFailure("mkdir", folder.string(), ec.value()));
  fs::path path = folder / kMarkName;
  // The process id keeps two processes off the same temporary file, and sharing the folder keeps
  // the rename within one file system.
  fs::path tmp = folder / fmt::format("{}.{}.tmp", kMarkName, ::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << version;
    // Closed before the check so that a failed flush shows in the stream state.
    out.close();
    if (!out) {
      const int err = errno;
      fs::remove(tmp, ec);
      throw Error(WriteFailure(tmp, err));
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    throw Error(FileFailure("rename", path.string(), ec.value()));
  }
}

}  // namespace kelto::workbench
