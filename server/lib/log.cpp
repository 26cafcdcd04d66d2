/*
 * Routes log messages to rotating files shared across the process. Log::New asks Writer for an
 * information and an error file, which come from a registry keyed by level, kind and prefix and
 * are made on first request. A message then passes through Output, which stamps the time and hands
 * it to the formatter, which writes the line. The folder is read only when a writer is made, so a
 * later SetLogFolder leaves existing files where they are.
 */
#include "lib/log.h"

#include <fmt/printf.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>

#include "lib/error.h"

namespace kelto {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMaxSize = 30 * 1024 * 1024;
constexpr std::chrono::hours kMaxAge{7 * 24};
constexpr int kMaxBackups = 0;

struct Registry {
  std::mutex mu;
  std::optional<fs::path> folder;                                // guarded by mu
  std::map<std::string, std::shared_ptr<RotatingFile>> writers;  // guarded by mu
};

// Never destroyed: loggers may be used until the very end of the process.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

// A TMPDIR that is set but empty counts as unset.
fs::path DefaultFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") / "logs";
}

// The file of (level, kind, prefix): the folder, each "."-separated piece of the prefix as a
// sub-folder, then "<program>_<kind>[_<level>]-<pid>.log".
fs::path LogPath(const fs::path& folder, int level, std::string_view kind,
                 std::string_view prefix) {
  fs::path path = folder;
  std::size_t start = 0;
  // With <= an empty prefix still runs once, on an empty piece that is skipped. "a.b" starts
  // pieces at 0 and 2 and ends at 4; "a..b" gives the same folders.
  while (start <= prefix.size()) {
    std::size_t dot = prefix.find('.', start);
    if (dot == std::string_view::npos) dot = prefix.size();
    std::string_view piece = prefix.substr(start, dot - start);
    // Appending a piece that begins with '/' would replace the whole path instead of extending it.
    KELTO_ASSERT(piece.find('/') == std::string_view::npos);
    if (!piece.empty()) path /= std::string(piece);
    start = dot + 1;
  }
  const char* program = program_invocation_short_name;
  int pid = static_cast<int>(::getpid());
  // Level 0 is left out of the name, while level 3 adds "_03". The process id keeps processes
  // running at the same time in separate files.
  std::string name = level != 0 ? fmt::sprintf("%s_%s_%.2d-%d.log", program, kind, level, pid)
                                : fmt::sprintf("%s_%s-%d.log", program, kind, pid);
  return path / name;
}

std::shared_ptr<RotatingFile> Writer(int level, std::string_view kind, std::string_view prefix) {
  Registry& r = TheRegistry();
  std::string key = fmt::sprintf("%d_%s_%s", level, kind, prefix);
  // Held from lookup to insertion, so two threads asking for the same key get one writer and not
  // two on one path.
  std::lock_guard lock(r.mu);
  auto it = r.writers.find(key);
  if (it != r.writers.end()) return it->second;
  RotatingFileOptions options;
  // Reads r.folder directly because LogFolder() would lock the mutex already held here.
  options.path = LogPath(r.folder ? *r.folder : DefaultFolder(), level, kind, prefix);
  options.max_size = kMaxSize;
  options.max_age = kMaxAge;
  options.max_backups = kMaxBackups;
  options.compress = true;
  auto writer = std::make_shared<RotatingFile>(std::move(options));
  r.writers.emplace(std::move(key), writer);
  return writer;
}

// RFC 3339 local time with whole seconds: "2023-05-01T21:15:00+08:00", "...Z" for UTC.
std::string LocalTimeText(std::chrono::system_clock::time_point t) {
  std::time_t secs = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  ::localtime_r(&secs, &tm);
  std::string zone = "Z";
  if (tm.tm_gmtoff != 0) {
    // The sign is dropped before dividing so that hours and minutes are both positive: -12600
    // seconds is 210 minutes and gives "-03:30".
    long minutes = (tm.tm_gmtoff < 0 ? -tm.tm_gmtoff : tm.tm_gmtoff) / 60;
    zone = fmt::format("{}{:02d}:{:02d}", tm.tm_gmtoff < 0 ? '-' : '+', minutes / 60, minutes % 60);
  }
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}{}", tm.tm_year + 1900,
                     tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, zone);
}

}  // namespace

void SetLogFolder(fs::path folder) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mu);
  r.folder = std::move(folder);
}

fs::path LogFolder() {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mu);
  return r.folder ? *r.folder : DefaultFolder();
}

void TextFormatter::Format(const LogEntry& entry, RotatingFile& out) {
  std::string line = entry.time;
  line += '\t';
  // JSON escapes line feeds inside texts, so an entry stays on one line. An infinite number throws
  // here, before anything is written.
  line += EncodeJson(entry.message);
  line += '\n';
  out.Write(line);
}

Log Log::New(int level, std::string_view prefix) {
  Log log;
  log.info_ = Writer(level, "info", prefix);
  log.err_ = Writer(0, "error", prefix);
  log.prefix_ = std::string(prefix);
  log.level_ = level;
  log.formatter_ = std::make_shared<TextFormatter>();
  return log;
}

Log& Log::WithFormatter(std::shared_ptr<LogFormatter> formatter) {
  KELTO_ASSERT(formatter != nullptr);
  formatter_ = std::move(formatter);
  return *this;
}

void Log::Output(RotatingFile& out, Json message) const {
  LogEntry entry{LocalTimeText(std::chrono::system_clock::now()), std::move(message)};
  // A failed entry is reported and dropped, so the caller carries on.
  try {
    formatter_->Format(entry, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Failed to write to log, %s\n", e.what());
  }
}

Log& DefaultLog() {
  // Never deleted, like the registry, so code running during process exit can still log.
  static Log* log = new Log(Log::New(0, ""));
  return *log;
}

namespace log_detail {

void Die(const Json& values) {
  std::string text;
  bool first = true;
  for (const Json& v : values) {
    if (!first) text += ' ';
    // Texts are printed without quotes. DumpJson writes a non-finite number as null where
    // EncodeJson would throw and keep the abort below from being reached.
    text += v.is_string() ? v.get_ref<const std::string&>() : DumpJson(v);
    first = false;
  }
  std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}

}  // namespace log_detail
}  // namespace kelto
