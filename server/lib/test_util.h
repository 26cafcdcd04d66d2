#pragma once

// Helpers for the tests of lib and its callers.

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "lib/error.h"

namespace kelto::testing {

// The resident size of a process (VmRSS of /proc/<pid>/status) in KiB; 0 when unreadable.
inline long ResidentKb(const std::string& pid = "self") {
  std::ifstream in("/proc/" + pid + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

// What refusing a named file may add to resident memory; one read whole adds at least 128 MiB.
// Under AddressSanitizer freed blocks stay resident in its quarantine.
#ifndef __has_feature
#define __has_feature(x) 0
#endif
// kSanitizerAllocator: AddressSanitizer's allocator replaces the C library's (whose settings
// and give-back it does not take).
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
inline constexpr long kRefusalGrowthKb = 64 * 1024;
inline constexpr bool kSanitizerAllocator = true;
#else
inline constexpr long kRefusalGrowthKb = 20 * 1024;
inline constexpr bool kSanitizerAllocator = false;
#endif

// The message of the kelto::Error that fn throws; "" when it throws none.
inline std::string ErrorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

// The error's message, or "no error" when fn throws none.
inline std::string ErrorOrNone(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

// The whole content of the file at path; "" when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Sets TZ for the lifetime of the object and restores the previous zone afterwards.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~ScopedTz() {
    if (old_.empty()) {
      ::unsetenv("TZ");
    } else {
      ::setenv("TZ", old_.c_str(), 1);
    }
    ::tzset();
  }
  ScopedTz(const ScopedTz&) = delete;
  ScopedTz& operator=(const ScopedTz&) = delete;

 private:
  std::string old_;
};

}  // namespace kelto::testing
