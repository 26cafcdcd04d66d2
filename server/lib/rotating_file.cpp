/*
 * Appends log data to one file and, when the next write would overflow it, renames that file to a
 * timestamped backup and starts afresh. Writers run under mu_, which guards fd_ and size_. Opening
 * or rotating calls RequestMill, which wakes a background thread that lists the backups from the
 * folder, deletes surplus ones and gzips the rest. That thread shares just mill_mu_, two flags and
 * the constant options with writers. The backups' names are the sole record of their age and
 * order, so the formatting and parsing of names must change together.
 */
#include "lib/rotating_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

#include "lib/error.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

constexpr std::string_view kTimeLayout = "YYYY-MM-DDTHH-MM-SS.mmm";

std::string SystemMessage(int err) {
  return std::error_code(err, std::system_category()).message();
}

// Splits milliseconds since the epoch into whole seconds and a remainder: 1700000000123 gives
// 1700000000 s and 123 ms, written as "2023-11-14T22-13-20.123". The fixed width lets
// ParseBackupTime read fields by position.
std::string FormatBackupTime(Clock::time_point t) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  ::gmtime_r(&secs, &tm);
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}-{:02d}-{:02d}.{:03d}", tm.tm_year + 1900,
                     tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                     static_cast<int>(ms % 1000));
}

// Reads the time written by FormatBackupTime; empty when `text` is not such a time.
std::optional<Clock::time_point> ParseBackupTime(std::string_view text) {
  if (text.size() != kTimeLayout.size()) return std::nullopt;
  for (std::size_t i : {4, 7, 10, 13, 16, 19}) {
    if (text[i] != kTimeLayout[i]) return std::nullopt;
  }
  // The lambda keeps reading past a non-digit and just sets this flag, so the fields hold
  // meaningless numbers until it has been checked below.
  bool bad = false;
  auto num = [&](std::size_t pos, std::size_t len) {
    int v = 0;
    for (std::size_t i = pos; i < pos + len; ++i) {
      if (text[i] < '0' || text[i] > '9') bad = true;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  using namespace std::chrono;
  year_month_day date{year{num(0, 4)}, month{static_cast<unsigned>(num(5, 2))},
                      day{static_cast<unsigned>(num(8, 2))}};
  auto time =
      hours{num(11, 2)} + minutes{num(14, 2)} + seconds{num(17, 2)} + milliseconds{num(20, 3)};
  // Digits alone do not make a date: 2023-02-30 passes the lambda but fails ok().
  if (bad || !date.ok()) return std::nullopt;
  return sys_days{date} + time;
}

struct Backup {
  Clock::time_point time;
  int serial = 0;  // the -N that keeps names of the same millisecond apart
  fs::path path;
  bool compressed = false;
};

// Rotated files of `current`, newest first.
std::vector<Backup> ListBackups(const fs::path& current) {
  // With "app.log" as current, "app-2024-05-01T10-20-30.123-2.log.gz" loses "app-", ".gz" and
  // ".log", then yields the time and serial 2. Names that do not fit are skipped, which keeps
  // unrelated files, and the ".gz.tmp" files of Compress, away from deletion.
  const std::string head = current.stem().string() + "-";
  const std::string ext = current.extension().string();
  std::vector<Backup> out;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(current.parent_path(), ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    Backup b{Clock::time_point(), 0, entry.path(), false};
    std::string_view rest(name);
    if (rest.substr(0, head.size()) != head) continue;
    rest.remove_prefix(head.size());
    if (rest.size() > 3 && rest.substr(rest.size() - 3) == ".gz") {
      b.compressed = true;
      rest.remove_suffix(3);
    }
    if (rest.size() < ext.size() || rest.substr(rest.size() - ext.size()) != ext) continue;
    rest.remove_suffix(ext.size());
    std::optional<Clock::time_point> time = ParseBackupTime(rest.substr(0, kTimeLayout.size()));
    if (!time) continue;
    // Cannot overrun: a shorter text has already failed ParseBackupTime's length check.
    rest.remove_prefix(kTimeLayout.size());
    if (!rest.empty()) {
      if (rest.size() < 2 || rest[0] != '-') continue;
      rest.remove_prefix(1);
      if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        continue;
      }
      b.serial = std::stoi(std::string(rest));
    }
    b.time = *time;
    out.push_back(std::move(b));
  }
  // Mill counts from the front, so this order decides which backups survive. Within one
  // millisecond the higher serial is the later file.
  std::sort(out.begin(), out.end(), [](const Backup& a, const Backup& b) {
    return a.time != b.time ? a.time > b.time : a.serial > b.serial;
  });
  return out;
}

// Writes `src` gzip-compressed to `dst` through a temporary name, then removes `src`.
void Compress(const fs::path& src, const fs::path& dst) {
  fs::path tmp = dst;
  tmp += ".tmp";
  std::FILE* in = std::fopen(src.c_str(), "rb");
  if (!in) throw Error(fmt::format("open {}: {}", src.string(), SystemMessage(errno)));
  gzFile out = ::gzopen(tmp.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    throw Error(fmt::format("create {}: {}", tmp.string(), SystemMessage(errno)));
  }
  bool ok = true;
  char buf[64 * 1024];
  std::size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) {
    ok = ::gzwrite(out, buf, static_cast<unsigned>(n)) == static_cast<int>(n);
  }
  // fread returns 0 both at the end and on a read error; ferror tells them apart, so a half-read
  // source is not taken as complete.
  ok = ok && !std::ferror(in);
  std::fclose(in);
  // gzclose writes out what zlib still buffers, so a full disk may show up only here. It stands
  // left of && because it must run even after an earlier failure.
  ok = ::gzclose(out) == Z_OK && ok;
  std::error_code ec;
  if (!ok) {
    fs::remove(tmp, ec);
    throw Error(fmt::format("compress {} failed", src.string()));
  }
  // The source goes only after the finished archive has its final name, so a stop at any point
  // leaves a complete copy. BackupPath also relies on this: one of the two names exists
  // throughout.
  fs::rename(tmp, dst, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw Error(fmt::format("rename {}: {}", tmp.string(), ec.message()));
  }
  fs::remove(src, ec);
  if (ec) throw Error(fmt::format("remove {}: {}", src.string(), ec.message()));
}

}  // namespace

RotatingFile::RotatingFile(RotatingFileOptions options) : options_(std::move(options)) {}

RotatingFile::~RotatingFile() { Close(); }

void RotatingFile::Write(std::string_view data) {
  std::lock_guard lock(mu_);
  // Checked before anything is opened, so a refused write neither creates nor rotates a file.
  if (data.size() > options_.max_size) {
    throw Error(fmt::format("write length {} exceeds maximum file size {}", data.size(),
                            options_.max_size));
  }
  if (fd_ < 0) {
    OpenExistingOrNew(data.size());
  } else if (size_ + data.size() > options_.max_size) {
    // CloseFile leaves fd_ at -1, so if OpenNew throws, the next Write starts over through
    // OpenExistingOrNew.
    CloseFile();
    OpenNew();
    RequestMill();
  }
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw Error(fmt::format("write {}: {}", options_.path.string(), SystemMessage(errno)));
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    // Counts what reached the file, piece by piece, so size_ stays right when a later piece fails.
    size_ += static_cast<std::uint64_t>(n);
  }
}

void RotatingFile::Rotate() {
  std::lock_guard lock(mu_);
  CloseFile();
  OpenNew();
  RequestMill();
}

void RotatingFile::Close() {
  {
    // mu_ is released before the wait below, so other threads can write while compression
    // finishes.
    std::lock_guard lock(mu_);
    CloseFile();
  }
  std::unique_lock lock(mill_mu_);
  mill_cv_.wait(lock, [this] { return !mill_pending_ && !milling_; });
}

void RotatingFile::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
}

void RotatingFile::OpenExistingOrNew(std::size_t write_size) {
  // Requested even when nothing rotates, so backups left by an earlier run are still aged out.
  RequestMill();
  std::error_code ec;
  std::uintmax_t size = fs::file_size(options_.path, ec);
  // A missing file sets ec and takes the same path as one too full for this write.
  if (ec || size + write_size > options_.max_size) {
    OpenNew();
    return;
  }
  int fd = ::open(options_.path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) {
    OpenNew();
    return;
  }
  fd_ = fd;
  size_ = size;
}

fs::path RotatingFile::BackupPath() const {
  const fs::path& p = options_.path;
  std::string base = p.stem().string() + "-" + FormatBackupTime(Clock::now());
  std::string ext = p.extension().string();
  fs::path candidate = p.parent_path() / (base + ext);
  std::error_code ec;
  // Both names are tested because a backup may already have been compressed. If the plain name is
  // taken, "-1" is tried, then "-2", until one is free.
  for (int serial = 1; fs::exists(candidate, ec) || fs::exists(candidate.string() + ".gz", ec);
       ++serial) {
    candidate = p.parent_path() / fmt::format("{}-{}{}", base, serial, ext);
  }
  return candidate;
}

void RotatingFile::OpenNew() {
  const fs::path& p = options_.path;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  if (ec) throw Error(fmt::format("create folder {}: {}", p.parent_path().string(), ec.message()));
  if (fs::exists(p, ec)) {
    fs::rename(p, BackupPath(), ec);
    if (ec) throw Error(fmt::format("rotate {}: {}", p.string(), ec.message()));
  }
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throw Error(fmt::format("open {}: {}", p.string(), SystemMessage(errno)));
  fd_ = fd;
  size_ = 0;
}

void RotatingFile::RequestMill() {
  if (options_.max_backups == 0 && options_.max_age.count() == 0 && !options_.compress) return;
  std::lock_guard lock(mill_mu_);
  // Set under the lock before the thread starts, so its first wait finds the request. Several
  // requests before a pass merge into one, which is enough because each pass lists the folder
  // anew.
  mill_pending_ = true;
  if (!mill_.joinable()) {
    mill_ = std::jthread([this](std::stop_token stop) { MillLoop(stop); });
  }
  mill_cv_.notify_all();
}

void RotatingFile::MillLoop(std::stop_token stop) {
  std::unique_lock lock(mill_mu_);
  while (mill_cv_.wait(lock, stop, [this] { return mill_pending_; })) {
    // Cleared before the work, so a request arriving during Mill causes another pass.
    mill_pending_ = false;
    milling_ = true;
    // Write calls RequestMill with mu_ held; keeping this lock during compression would stall all
    // writers.
    lock.unlock();
    try {
      Mill();
    } catch (const std::exception& e) {
      // Nowhere better to report a failure of the log's own upkeep.
      std::fprintf(stderr, "log rotation of %s: %s\n", options_.path.c_str(), e.what());
    }
    lock.lock();
    milling_ = false;
    mill_cv_.notify_all();
  }
}

void RotatingFile::Mill() {
  std::vector<Backup> backups = ListBackups(options_.path);
  const Clock::time_point cutoff = Clock::now() - options_.max_age;
  std::error_code ec;
  int kept = 0;
  for (const Backup& b : backups) {
    // With max_backups 2, the two newest files within the age limit raise kept to 2 and the others
    // are removed. Removed files do not count.
    bool too_many = options_.max_backups > 0 && kept >= options_.max_backups;
    bool too_old = options_.max_age.count() > 0 && b.time < cutoff;
    if (too_many || too_old) {
      // remove returns false without an error when the file is already gone, which is no failure
      // here.
      if (!fs::remove(b.path, ec) && ec) {
        throw Error(fmt::format("remove {}: {}", b.path.string(), ec.message()));
      }
      continue;
    }
    ++kept;
    if (options_.compress && !b.compressed) {
      fs::path gz = b.path;
      gz += ".gz";
      Compress(b.path, gz);
    }
  }
}

}  // namespace kelto
