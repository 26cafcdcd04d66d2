#include "workbench/out_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

#include "lib/disk.h"
#include "lib/error.h"
#include "lib/stdlog.h"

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

std::string CreateFailure(const fs::path& path, int err) {
  if (err == ENOENT || err == ENOTDIR) {
    return fmt::format("文件夹不存在: {}", path.parent_path().string());
  }
  if (RefusedForSpace(err, path)) return kNoSpace;
  return fmt::format("无法创建文件 {}: {}", path.string(), SystemText(err));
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
  // keeps; a stream alone would make it 0666. Its descriptor holds an advisory lock until the
  // file is renamed or dropped: RemoveLeftovers removes only a file whose lock it can take.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  struct Unlock {
    int fd;
    ~Unlock() {
      if (fd >= 0) ::close(fd);  // closing the descriptor releases the lock
    }
  } lock{fd};
  if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
    StdLog().warn("lock {}: {}", tmp.string(), std::strerror(errno));
  }
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) throw Error(CreateFailure(path, errno ? errno : ENOENT));
    try {
      write(out);
    } catch (...) {
      out.close();
      drop();
      throw;
    }
    out.close();
    if (out.fail()) {
      const int err = errno;
      drop();
      throw Error(WriteFailure(path, err));
    }
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  if (ec) {
    drop();
    throw Error(fmt::format("无法替换文件 {}: {}", path.string(), SystemText(ec.value())));
  }
}

namespace {

// The writer's process id of a name "<file>.<pid>.<n>.tmp"; 0 for any other name.
pid_t LeftoverPid(const std::string& name) {
  constexpr std::string_view kTail = ".tmp";
  if (name.size() <= kTail.size() || !name.ends_with(kTail)) return 0;
  std::string_view rest(name.data(), name.size() - kTail.size());
  auto number = [&rest]() -> std::optional<unsigned long> {
    size_t dot = rest.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == rest.size() || dot == 0) return std::nullopt;
    std::string_view digits = rest.substr(dot + 1);
    if (digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
      return std::nullopt;
    }
    rest = rest.substr(0, dot);
    return std::stoul(std::string(digits));
  };
  if (!number()) return 0;
  std::optional<unsigned long> pid = number();
  if (!pid || *pid == 0 || *pid > 0x7fffffff) return 0;
  return static_cast<pid_t>(*pid);
}

// Whether the file's writer still holds its lock (or the file cannot be checked); otherwise the
// lock is taken and kept in *fd, so that the file is removed while nobody can claim it.
bool Held(const fs::path& file, int* fd) {
  *fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (*fd < 0) return true;
  if (::flock(*fd, LOCK_EX | LOCK_NB) == 0) return false;
  ::close(*fd);
  *fd = -1;
  return true;
}

}  // namespace

size_t RemoveLeftovers(const fs::path& folder, int depth) {
  size_t removed = 0;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it.depth() >= depth) it.disable_recursion_pending();
    std::error_code sec;
    if (!it->is_regular_file(sec) || sec) continue;
    if (LeftoverPid(it->path().filename().string()) == 0) continue;
    int fd = -1;
    if (Held(it->path(), &fd)) continue;
    if (fs::remove(it->path(), sec)) {
      ++removed;
    } else if (sec) {
      StdLog().warn("remove {}: {}", it->path().string(), sec.message());
    }
    ::close(fd);
  }
  return removed;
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
      throw Error(FileFailure("rename", from.string(), errno));
    }
  }
}

}  // namespace kelto::workbench
