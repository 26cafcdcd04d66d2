#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <thread>

namespace kelto {

struct RotatingFileOptions {
  std::filesystem::path path;
  std::uint64_t max_size = 30 * 1024 * 1024;  // bytes per file
  std::chrono::hours max_age{7 * 24};         // rotated files older than this go; 0 keeps all
  int max_backups = 0;                        // rotated files kept; 0 means no limit
  bool compress = true;                       // gzip rotated files
};

// An append-only log file that moves itself aside when a write would make it exceed max_size.
// Rotated files are named "<stem>-<UTC time>[-N]<ext>" (see FORMAT.md) and, in a background
// thread, compressed to "<name>.gz" and removed by age and count. The folder and the file are
// made at the first write. Thread-safe: writes are serialised, so one Write never interleaves
// with another and never spans two files.
class RotatingFile {
 public:
  explicit RotatingFile(RotatingFileOptions options);
  ~RotatingFile();
  RotatingFile(const RotatingFile&) = delete;
  RotatingFile& operator=(const RotatingFile&) = delete;

  // Appends `data` in one piece. Throws kelto::Error when it is longer than max_size or the
  // file cannot be opened, moved or written.
  void Write(std::string_view data);

  // Moves the current file aside now and starts a new one.
  void Rotate();

  // Closes the file (a later Write opens it again) and waits for pending compression and
  // removal of rotated files.
  void Close();

  const std::filesystem::path& path() const { return options_.path; }

 private:
  void OpenExistingOrNew(std::size_t write_size);  // mu_ held
  void OpenNew();                                  // mu_ held
  void CloseFile();                                // mu_ held
  std::filesystem::path BackupPath() const;
  void RequestMill();
  void MillLoop(std::stop_token stop);
  void Mill();

  const RotatingFileOptions options_;

  std::mutex mu_;
  int fd_ = -1;
  std::uint64_t size_ = 0;

  std::mutex mill_mu_;
  std::condition_variable_any mill_cv_;
  bool mill_pending_ = false;
  bool milling_ = false;
  std::jthread mill_;  // started at the first request; last member, so it stops first
};

}  // namespace kelto
