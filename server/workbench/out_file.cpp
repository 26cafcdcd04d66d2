#include "workbench/out_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "lib/error.h"

namespace kelto::workbench {

namespace fs = std::filesystem;

void CheckFileName(std::string_view name) {
  if (name.find_first_of("/\\") != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    throw Error(fmt::format("无效文件名: {}", name));
  }
}

void CheckFolder(std::string_view folder) {
  if (folder.empty()) throw Error("未指定保存文件夹");
  if (!fs::path(folder).is_absolute()) {
    throw Error(fmt::format("无效文件夹: {}(须为绝对路径)", folder));
  }
}

void WriteWhole(const fs::path& path, const std::function<void(std::ostream&)>& write) {
  static std::atomic<uint64_t> counter{0};
  fs::path tmp = path;
  tmp += fmt::format(".{}.{}.tmp", ::getpid(), counter.fetch_add(1));
  auto drop = [&] {
    std::error_code ignored;
    fs::remove(tmp, ignored);
  };
  // The file is made here with permission bits 0644 (less the umask), which the stream below
  // keeps; a stream alone would make it 0666.
  if (int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); fd >= 0) {
    ::close(fd);
  }
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
      throw Error(fmt::format("open {}: {}", path.string(), std::strerror(errno ? errno : ENOENT)));
    }
    try {
      write(out);
    } catch (...) {
      out.close();
      drop();
      throw;
    }
    out.close();
    if (out.fail()) {
      drop();
      throw Error(fmt::format("write {}: 写入失败", path.string()));
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    drop();
    throw Error(fmt::format("rename {}: {}", path.string(), ec.message()));
  }
}

fs::path MoveAside(const fs::path& from, const fs::path& to) {
  for (int n = 0;; ++n) {
    fs::path target = to;
    if (n > 0) {
      target.replace_filename(
          fmt::format("{}_{}{}", to.stem().string(), n, to.extension().string()));
    }
    // Both forms move only onto a free name: renameat2 with RENAME_NOREPLACE, or, where the
    // file system lacks it, a hard link (which fails on a taken name) and an unlink.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return target;
    }
    if (errno == EINVAL && ::link(from.c_str(), target.c_str()) == 0) {
      ::unlink(from.c_str());
      return target;
    }
    if (errno != EEXIST || n >= 1000) {
      throw Error(fmt::format("rename {}: {}", from.string(), std::strerror(errno)));
    }
  }
}

}  // namespace kelto::workbench
