#pragma once

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "lib/json.h"
#include "lib/rotating_file.h"

namespace kelto {

// The levelled logger: each message becomes one line "<time>\t<json>\n" in rotating files, one
// information and one error file per level and prefix, under LogFolder() (FORMAT.md).
// Only levels up to the verbosity threshold (0) write.

// One record handed to a formatter.
struct LogEntry {
  std::string time;  // local time, RFC 3339 with whole seconds and the zone offset
  Json message;
};

// Turns an entry into bytes on a writer. Called from many threads at once.
class LogFormatter {
 public:
  virtual ~LogFormatter() = default;
  // Throws when the entry cannot be encoded (nothing is written then) or the write fails.
  virtual void Format(const LogEntry& entry, RotatingFile& out) = 0;
};

// Writes the time, a TAB, the message as JSON (EncodeJson) and a line feed in one write.
class TextFormatter final : public LogFormatter {
 public:
  void Format(const LogEntry& entry, RotatingFile& out) override;
};

// Folder of the log files: the system temporary folder ($TMPDIR, else /tmp) followed by
// "logs", unless SetLogFolder chose another. A logger takes the folder when its writers are
// first made, so set it before the first logger of a prefix and level is made.
void SetLogFolder(std::filesystem::path folder);
std::filesystem::path LogFolder();

namespace log_detail {

// An exception becomes its text, a JSON-convertible value stays itself, any other formattable
// value becomes its text.
template <typename T>
Json ToLogValue(const T& value) {
  if constexpr (std::is_base_of_v<std::exception, T>) {
    return Json(value.what());
  } else if constexpr (std::is_constructible_v<Json, const T&>) {
    return Json(value);
  } else if constexpr (fmt::is_formattable<T>::value) {
    return Json(fmt::format("{}", value));
  } else {
    static_assert(sizeof(T) == 0, "a log value needs a JSON or a text form");
  }
}

// One value is the message itself; none or several make a list.
template <typename... Args>
Json MakeMessage(const Args&... values) {
  if constexpr (sizeof...(Args) == 1) {
    return ToLogValue(values...);
  } else {
    Json list = Json::array();
    (list.push_back(ToLogValue(values)), ...);
    return list;
  }
}

[[noreturn]] void Die(const Json& values);

}  // namespace log_detail

// A logger of one level and prefix. Copies share the writers. Print, Printf, Error and Errorf
// are safe to call from many threads at once; WithFormatter must not race with them. Writing
// never throws: a failure is reported on standard error ("Failed to write to log, ...").
class Log {
 public:
  static constexpr int kVerbosity = 0;

  // Information lines go to the writer (level, "info", prefix), error lines to (0, "error",
  // prefix); both are shared process-wide by every logger with the same key.
  static Log New(int level, std::string_view prefix);

  // A new logger of `level` with an empty prefix.
  Log V(int level) const { return New(level, ""); }
  // A new logger of level 0 with `prefix`.
  Log NewWithPrefix(std::string_view prefix) const { return New(0, prefix); }

  Log& WithFormatter(std::shared_ptr<LogFormatter> formatter);

  template <typename... Args>
  void Print(const Args&... values) const {
    if (level_ <= kVerbosity) Output(*info_, log_detail::MakeMessage(values...));
  }

  template <typename... Args>
  void Printf(fmt::format_string<Args...> format, Args&&... args) const {
    if (level_ <= kVerbosity) Output(*info_, fmt::format(format, std::forward<Args>(args)...));
  }

  template <typename... Args>
  void Error(const Args&... values) const {
    if (level_ <= kVerbosity) Output(*err_, log_detail::MakeMessage(values...));
  }

  template <typename... Args>
  void Errorf(fmt::format_string<Args...> format, Args&&... args) const {
    if (level_ <= kVerbosity) Output(*err_, fmt::format(format, std::forward<Args>(args)...));
  }

  int level() const { return level_; }
  const std::string& prefix() const { return prefix_; }

 private:
  Log() = default;
  void Output(RotatingFile& out, Json message) const;

  std::shared_ptr<RotatingFile> info_;
  std::shared_ptr<RotatingFile> err_;
  std::string prefix_;
  int level_ = 0;
  std::shared_ptr<LogFormatter> formatter_;
};

// The logger of level 0 with an empty prefix, made at its first use.
Log& DefaultLog();

// Logs the values as an error of the default logger, writes their text to standard error and
// ends the process abnormally.
template <typename... Args>
[[noreturn]] void Fatal(const Args&... values) {
  Json list = Json::array();
  (list.push_back(log_detail::ToLogValue(values)), ...);
  DefaultLog().Error(values...);
  log_detail::Die(list);
}

}  // namespace kelto
