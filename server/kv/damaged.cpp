/*
 * Renames damaged stores to an unused timestamped name and appends each successful move to a
 * mutex-guarded list in memory, which callers read as a copy.
 */
#include "kv/damaged.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <mutex>

#include "lib/error.h"
#include "lib/stdlog.h"

namespace kelto::kv {
namespace {

std::mutex g_mutex;
std::vector<SetAside> g_set_aside;

}  // namespace

SetAside SetAsideDamaged(const std::string& path, const std::string& why, bool cache,
                         const std::vector<std::string>& extra) {
  namespace fs = std::filesystem;
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::string base = fmt::format("{}.damaged-{:%Y%m%d-%H%M%S}", path, fmt::localtime(now));
  // Held from the name search through the rename, since a POSIX rename silently replaces an
  // existing file and two threads could otherwise pick the same name.
  std::lock_guard lock(g_mutex);
  std::string aside = base;
  std::error_code ec;
  // Looks at the link itself, so a dangling symlink also counts as taken; a third move of one path
  // within the same second ends in "-3".
  for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found; ++n) {
    aside = fmt::format("{}-{}", base, n);
  }
  fs::rename(path, aside, ec);
  if (ec) throw Error(fmt::format("{}: 存储已损坏，无法移走: {}", path, SystemText(ec.value())));
  // Errors here are ignored, as the store has already moved.
  for (const std::string& name : extra) fs::remove(name, ec);
  StdLog().warn("{}: 存储已损坏（{}），已移至 {}，启用新的空存储", path, why, aside);
  g_set_aside.push_back({path, aside, why, cache});
  return g_set_aside.back();
}

std::string DamagedText(const std::string& path) { return fmt::format("{}: 存储已损坏", path); }

void FailDamagedRecord(const std::string& path, const std::exception& refusal) {
  StdLog().warn("{}: 记录无法读取: {}", path, refusal.what());
  throw Error(DamagedText(path));
}

std::vector<SetAside> SetAsideStores() {
  std::lock_guard lock(g_mutex);
  return g_set_aside;
}

}  // namespace kelto::kv
