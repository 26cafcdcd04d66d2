#pragma once

// Telling a write refused for want of space from other write failures.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelto {

inline constexpr char kNoSpace[] = "磁盘空间不足";

// Below this many bytes available to the server a file system counts as full: no write of
// pages or of a small file fits there.
inline constexpr uint64_t kFullBelow = uint64_t{64} << 10;

// Whether the file system holding `path` (a file or folder; its nearest existing parent when it
// does not exist) has less than kFullBelow available. False when statvfs fails.
bool NoSpaceLeft(const std::filesystem::path& path);

// Whether a write of `path` that failed with `err` was refused for space: ENOSPC, EDQUOT, or
// EIO or no errno at all (a stream's failure) while NoSpaceLeft(path).
bool RefusedForSpace(int err, const std::filesystem::path& path);

// The text of a failed write of `file`: kNoSpace when RefusedForSpace(err, file), else
// "write <file>: 写入失败".
std::string WriteFailure(const std::filesystem::path& file, int err);

}  // namespace kelto
