/*
 * Keeps code sets as files and maps driver names to store factories. NewStore looks up a driver
 * registered earlier and has it make the store for one game. File writes go to a uniquely named
 * temporary file that is renamed over the key's file once complete, while reads open the key's
 * file directly, so readers and writers need no lock between them. The driver table and the
 * temporary path are process-wide and each has its own mutex. Keys are checked before they become
 * part of a path.
 */
#include "codes/store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <sstream>
#include <system_error>
#include <utility>

#include "codes/store_bolt.h"
#include "lib/disk.h"
#include "oid/object_id.h"

namespace kelto::codes {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExpired = "文件无效或已过期";

[[noreturn]] void Fail(const char* op, const fs::path& path, const std::error_code& ec) {
  throw Error(FileFailure(op, path.string(), ec.value()));
}

// Lookups take the mutex shared and registration takes it exclusively.
struct Drivers {
  std::shared_mutex mu;
  std::map<std::string, std::shared_ptr<const StoreDriver>, std::less<>> by_name;
};

Drivers& TheDrivers() {
  // Allocated once and never freed, so the table stays usable while other static objects are
  // destroyed at exit.
  static Drivers* d = new Drivers();
  return *d;
}

struct Temp {
  std::mutex mu;
  fs::path path;
};

Temp& TheTemp() {
  static Temp* t = new Temp();
  return *t;
}

class FileDriver : public StoreDriver {
 public:
  std::unique_ptr<IStore> New(GameId game, const fs::path& folder) const override {
    return std::make_unique<FileStore>(game, folder);
  }
};

// A name for a temporary file that no other writer in this process or another uses.
std::string TempName(std::string_view key) {
  static std::atomic<uint64_t> counter{0};
  // The leading dot keeps these names apart from stored sets, since ValidStoreKey refuses such
  // keys. Key "k1" in process 42 gives ".k1.42.0.tmp" on the first call.
  return fmt::format(".{}.{}.{}.tmp", key, ::getpid(), counter.fetch_add(1));
}

}  // namespace

// Put runs only after `write` has returned, so an exception from `write` leaves the stored bytes
// alone. The whole set is held in memory meanwhile.
void IStore::PutStream(std::string_view key, const std::function<void(const Sink&)>& write) {
  std::string bytes;
  write([&bytes](std::string_view block) { bytes.append(block); });
  Put(key, bytes);
}

std::unique_ptr<std::istream> IStore::Open(std::string_view key) {
  return std::make_unique<std::istringstream>(Get(key));
}

bool IStore::Share(std::string_view, std::string_view) { return false; }

bool ValidStoreKey(std::string_view key) {
  // Refusing a leading dot also rules out "." and "..". With at most 200 characters in the key,
  // the longer temporary name still fits the usual 255-byte limit for file names.
  if (key.empty() || key.size() > 200 || key[0] == '.') return false;
  for (char c : key) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

FileStore::FileStore(GameId game, const fs::path& folder)
    : dir_(folder / "tf" / fmt::format("0.{:03d}", game)) {
  std::error_code ec;
  // Folders that already exist are no error here, so a store can be made again for the same game.
  fs::create_directories(folder, ec);
  if (ec) Fail("mkdir", folder, ec);
  fs::create_directories(dir_, ec);
  if (ec) Fail("mkdir", dir_, ec);
}

std::string FileStore::Get(std::string_view key) {
  // The open stream stays on the file it opened, so a Put that renames a new file over the key
  // during this read cannot mix two sets.
  std::unique_ptr<std::istream> in = Open(key);
  std::string bytes;
  in->seekg(0, std::ios::end);
  if (auto size = in->tellg(); size > 0) bytes.resize(static_cast<size_t>(size));
  in->seekg(0);
  in->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that yields fewer bytes than its measured size is an error, not a short result. An
  // empty file passes with 0 of 0 bytes and returns an empty string.
  if (in->bad() || in->gcount() != static_cast<std::streamsize>(bytes.size())) {
    throw Error(kExpired);
  }
  return bytes;
}

std::unique_ptr<std::istream> FileStore::Open(std::string_view key) {
  if (!ValidStoreKey(key)) throw Error(kExpired);
  auto in = std::make_unique<std::ifstream>(dir_ / std::string(key), std::ios::binary);
  if (!in->is_open()) throw Error(kExpired);
  return in;
}

void FileStore::Put(std::string_view key, std::string_view bytes) {
  PutStream(key, [bytes](const Sink& sink) { sink(bytes); });
}

void FileStore::PutStream(std::string_view key, const std::function<void(const Sink&)>& write) {
  if (!ValidStoreKey(key)) throw Error(fmt::format("无效的号码文件名: {}", key));
  fs::path tmp = dir_ / TempName(key);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) Fail("open", tmp, std::error_code(errno, std::generic_category()));
  auto drop = [&] {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
  };
  auto failed = [&] {
    // Saved first, because the close and unlink in drop may overwrite errno.
    const int err = errno;
    drop();
    throw Error(WriteFailure(tmp, err));
  };
  try {
    write([&](std::string_view block) {
      // One write call may take only part of a block: if 4 of 10 bytes are taken, the loop goes on
      // with the other 6. An interrupted call is retried, and an empty block writes nothing.
      while (!block.empty()) {
        ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failed();
        block.remove_prefix(static_cast<size_t>(n));
      }
    });
  } catch (...) {
    if (fd >= 0) drop();
    throw;
  }
  int rc = ::close(fd);
  // Cleared before failed runs, so that drop only unlinks here. The result of close matters
  // because some file systems report a write error only at that point.
  fd = -1;
  if (rc != 0) failed();
  std::error_code ec;
  fs::rename(tmp, dir_ / std::string(key), ec);
  if (ec) {
    // A separate code for the cleanup keeps the rename error in ec for the message.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    Fail("rename", tmp, ec);
  }
}

bool FileStore::Share(std::string_view from, std::string_view to) {
  if (!ValidStoreKey(from) || !ValidStoreKey(to)) return false;
  fs::path tmp = dir_ / TempName(to);
  // link fails when the new name exists, so it gets a fresh temporary name instead of `to`, which
  // may already be stored. A missing `from` also ends here with false.
  if (::link((dir_ / std::string(from)).c_str(), tmp.c_str()) != 0) return false;
  std::error_code ec;
  fs::rename(tmp, dir_ / std::string(to), ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

void FileStore::Delete(std::string_view key) {
  if (!ValidStoreKey(key)) return;  // such a key can never have been stored
  std::error_code ec;
  fs::remove(dir_ / std::string(key), ec);
  if (ec && ec != std::errc::no_such_file_or_directory) Fail("remove", dir_ / std::string(key), ec);
}

void FileStore::RemoveAll() {
  std::error_code ec;
  // This removes the folder itself, and only the constructor creates it again.
  fs::remove_all(dir_, ec);
  if (ec) Fail("remove", dir_, ec);
}

void FileStore::Clear(std::chrono::system_clock::time_point before) {
  std::error_code ec;
  fs::directory_iterator it(dir_, ec);
  if (ec) Fail("open", dir_, ec);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) Fail("read", dir_, ec);
    std::error_code type_ec;
    // Folders stay even when their name is an old object id.
    if (it->is_directory(type_ec)) continue;
    std::string name = it->path().filename().string();
    // The name is checked before it is parsed, and an id made exactly at `before` is kept. The
    // first 8 hex digits of an id are its Unix second: 5f5e1000 is 1600000000.
    if (!oid::IsObjectIdHex(name) || !(oid::ObjectIdHex(name).Time() < before)) continue;
    fs::remove(it->path(), ec);
    if (ec) Fail("remove", it->path(), ec);
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops and the error
  // is seen here.
  if (ec) Fail("read", dir_, ec);
}

void RegisterStore(const std::string& name, std::shared_ptr<const StoreDriver> driver) {
  Drivers& d = TheDrivers();
  std::unique_lock lock(d.mu);
  d.by_name[name] = std::move(driver);
}

void RegisterStoreDrivers() {
  RegisterStore("file", std::make_shared<FileDriver>());
  RegisterStore("bolt", std::make_shared<BoltDriver>());
}

std::unique_ptr<IStore> NewStore(GameId game, const std::string& driver, const fs::path& folder) {
  std::shared_ptr<const StoreDriver> d;
  {
    Drivers& all = TheDrivers();
    std::shared_lock lock(all.mu);
    auto it = all.by_name.find(driver);
    if (it == all.by_name.end()) throw Error(fmt::format("store driver not found: {}", driver));
    // The copied pointer keeps the driver alive if its name is registered anew, so New can do its
    // disk work after the lock is released.
    d = it->second;
  }
  return d->New(game, folder);
}

void SetTempPath(const fs::path& path) {
  Temp& t = TheTemp();
  std::lock_guard lock(t.mu);
  t.path = path;
}

fs::path TempPath() {
  Temp& t = TheTemp();
  std::lock_guard lock(t.mu);
  return t.path;
}

DirUsage DirSize(const fs::path& folder) {
  DirUsage usage;
  std::set<std::pair<dev_t, ino_t>> linked;  // files with several names count once
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fec;
    if (!it->is_regular_file(fec)) continue;
    uintmax_t size = it->file_size(fec);
    if (fec) {
      ec = fec;
      break;
    }
    struct stat st;
    // Only files with more than one name are looked up by device and inode. Two names of a 5-byte
    // file therefore add 5 bytes, not 10.
    if (it->hard_link_count(fec) > 1 && ::stat(it->path().c_str(), &st) == 0 &&
        !linked.emplace(st.st_dev, st.st_ino).second) {
      continue;
    }
    usage.bytes += size;
  }
  if (ec) usage.error = Error(fmt::format("walk {}: {}", folder.string(), ec.message()));
  return usage;
}

bool IsExist(const fs::path& path) {
  struct stat st;
  // Failures other than ENOENT count as existing: a path below a regular file fails with ENOTDIR
  // and gives true.
  return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace kelto::codes
