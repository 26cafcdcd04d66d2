/*
 * Keeps one process-wide logger whose output can be redirected while in use. The logger holds a
 * single distributing sink, and InitStdLog replaces the sinks behind it: none for a release build,
 * a rotating file otherwise. Until then, or when the file cannot be opened, lines go to standard
 * error.
 */
#include "lib/stdlog.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace kelto {
namespace {

namespace fs = std::filesystem;

constexpr char kPattern[] = "%Y/%m/%d %H:%M:%S %v";
constexpr std::size_t kStdMaxSize = 30 * 1024 * 1024;
constexpr std::size_t kStdMaxFiles = 7;
constexpr std::chrono::hours kStdMaxAge{7 * 24};

struct StdLogState {
  // The logger writes through one switchable sink, so routing never races with writers.
  std::shared_ptr<spdlog::sinks::dist_sink_mt> route;
  std::shared_ptr<spdlog::logger> logger;
};

// Each sink formats for itself, so every replacement needs the pattern again.
spdlog::sink_ptr WithPattern(spdlog::sink_ptr sink) {
  sink->set_pattern(kPattern);
  return sink;
}

// Never destroyed: the log may be used until the very end of the process.
StdLogState& State() {
  static StdLogState* state = [] {
    auto* s = new StdLogState;
    s->route = std::make_shared<spdlog::sinks::dist_sink_mt>(std::vector<spdlog::sink_ptr>{
        WithPattern(std::make_shared<spdlog::sinks::stderr_sink_mt>())});
    s->logger = std::make_shared<spdlog::logger>("std", s->route);
    s->logger->set_level(spdlog::level::trace);
    // Flushes after every message, so a line can be read from the file as soon as the call
    // returns.
    s->logger->flush_on(spdlog::level::trace);
    return s;
  }();
  return *state;
}

// Removes "app.<N>.log" files in `folder` last written before the maximum age.
void RemoveOldFiles(const fs::path& folder) {
  const auto cutoff = fs::file_time_type::clock::now() - kStdMaxAge;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    // "app." and ".log" take 8 characters, so a longer name has something between them:
    // "app.12.log" has 10 and leaves "12". "app.log" has 7 and is passed over.
    if (name.size() <= 8 || name.rfind("app.", 0) != 0 || !name.ends_with(".log")) continue;
    std::string_view number(name.data() + 4, name.size() - 8);
    if (number.find_first_not_of("0123456789") != std::string_view::npos) continue;
    std::error_code file_ec;
    // file_ec is tested last because last_write_time sets it; on failure the returned time is the
    // minimum and would look old.
    if (entry.is_regular_file(file_ec) && entry.last_write_time(file_ec) < cutoff && !file_ec) {
      fs::remove(entry.path(), file_ec);
    }
  }
}

}  // namespace

spdlog::logger& StdLog() { return *State().logger; }

void InitStdLog(bool release, const std::string& temp_path) {
  StdLogState& s = State();
  if (release) {
    s.route->set_sinks({});
    return;
  }
  fs::path folder = fs::path(temp_path) / "logs";
  std::error_code ec;
  fs::create_directories(folder, ec);
  RemoveOldFiles(folder);
  try {
    // The sink is built before set_sinks runs, so if opening throws, the standard error sink is
    // still in place for the message below.
    s.route->set_sinks({WithPattern(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
        (folder / "app.log").string(), kStdMaxSize, kStdMaxFiles))});
  } catch (const spdlog::spdlog_ex& e) {
    s.logger->error("standard log stays on standard error: {}", e.what());
  }
}

}  // namespace kelto
