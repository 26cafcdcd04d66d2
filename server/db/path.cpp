/*
 * Keeps one folder path behind a mutex; both are function-local statics, built on first use, and
 * readers get a copy, never a reference.
 */
#include "db/path.h"

#include <filesystem>
#include <mutex>

namespace kelto::db {
namespace {

std::mutex& PathMutex() {
  static std::mutex mu;
  return mu;
}

std::string& PathValue() {
  static std::string path = std::filesystem::temp_directory_path().string();
  return path;
}

}  // namespace

std::string DBPath() {
  std::lock_guard lock(PathMutex());
  return PathValue();
}

void SetDBPath(const std::string& path) {
  std::lock_guard lock(PathMutex());
  PathValue() = path;
}

}  // namespace kelto::db
