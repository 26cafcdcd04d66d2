/*
 * Loads a regular file into a string, settling what the path refers to before any content is read.
 * Type and file system are judged on the open descriptor, while the test for system folders
 * resolves the path again. The reported size is then held against the limit and read in one
 * buffer, and a chunked loop picks up later growth. ViewStream separately offers bytes already in
 * memory to code that wants a stream.
 */
#include "lib/named_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lib/error.h"

namespace kelto {

namespace {

// Closes the descriptor on every way out, throws included. Copying is deleted because two owners
// would close it twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Links are resolved first, so a link to /dev/zero counts as /dev. The root must be followed by a
// slash or the end: "/device" does not match.
bool UnderSystemTree(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return true;  // it was just opened: a name that cannot be resolved is odd
  std::string_view r = real;
  bool under = false;
  for (std::string_view root : {"/proc", "/sys", "/dev"}) {
    if (r.starts_with(root) && (r.size() == root.size() || r[root.size()] == '/')) under = true;
  }
  std::free(real);
  return under;
}

// Kernel and device trees mounted elsewhere are refused by their file system type.
bool OnSystemFileSystem(int fd) {
  struct statfs fs {};
  // A failed query counts as a system tree, so doubt ends in refusal.
  if (::fstatfs(fd, &fs) != 0) return true;
  return fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC || fs.f_type == DEBUGFS_MAGIC ||
         fs.f_type == TRACEFS_MAGIC;
}

[[noreturn]] void TooBig(const std::string& path, size_t limit) {
  throw Error(fmt::format("文件超过{}MB的上限: {}", limit >> 20, path));
}

}  // namespace

std::string ReadNamedFile(const std::string& path, size_t limit) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) throw Error(OpenFailure(path, errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || OnSystemFileSystem(fd.get()) ||
      UnderSystemTree(path)) {
    throw Error(fmt::format("不是普通文件: {}", path));
  }
  if (static_cast<uintmax_t>(st.st_size) > limit) TooBig(path, limit);
  std::string out(static_cast<size_t>(st.st_size), '\0');
  size_t used = 0;
  auto read_some = [&](char* to, size_t room) {
    for (;;) {
      ssize_t n = ::read(fd.get(), to, room);
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) throw Error(FileFailure("read", path, errno));
    }
  };
  while (used < out.size()) {
    size_t n = read_some(out.data() + used, out.size() - used);
    // The file shrank after fstat; the resize below drops the unread zero bytes.
    if (n == 0) break;
    used += n;
  }
  out.resize(used);
  // A file that grows while it is read is followed up to limit + 1 bytes.
  std::array<char, 1 << 16> chunk;
  while (size_t n = read_some(chunk.data(), chunk.size())) {
    // Tested before appending, so `out` never grows past the limit.
    if (out.size() + n > limit) TooBig(path, limit);
    out.append(chunk.data(), n);
  }
  return out;
}

ViewStream::Buf::Buf(std::string_view bytes) {
  char* p = const_cast<char*>(bytes.data());
  setg(p, p, p + bytes.size());
}

// The base is constructed before buf_, so it starts without a buffer. Attaching one with rdbuf
// also clears the bad state that a null buffer sets.
ViewStream::ViewStream(std::string_view bytes) : std::istream(nullptr), buf_(bytes) {
  rdbuf(&buf_);
}

}  // namespace kelto
