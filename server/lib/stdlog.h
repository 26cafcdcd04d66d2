#pragma once

#include <spdlog/logger.h>

#include <string>
#include <utility>

namespace kelto {

// The standard log of the server: lines "<YYYY/MM/DD HH:MM:SS local> <text>". Until InitStdLog
// routes it, it writes to standard error. Safe to use from any thread.
spdlog::logger& StdLog();

// Routes the standard log once at start-up: a release build discards it; a development build
// writes "<temp_path>/logs/app.log", begun anew when it would exceed 30 MiB, keeping 7 old files
// (app.1.log newest), removing old files last changed more than 7 days ago. When the file
// cannot be opened the log stays on standard error, and says so there.
void InitStdLog(bool release, const std::string& temp_path);

template <typename... Args>
void LogPrintf(fmt::format_string<Args...> format, Args&&... args) {
  StdLog().info(format, std::forward<Args>(args)...);
}

}  // namespace kelto
