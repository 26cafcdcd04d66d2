#pragma once

// Reading a file whose path comes from a request or a stored document.

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

namespace kelto {

// Limits of the files a request may name: code files and condition trees (also formula modules).
inline constexpr size_t kCodeFileLimit = size_t{128} << 20;
inline constexpr size_t kTreeFileLimit = size_t{16} << 20;

// The whole content of `path`, read through one descriptor: opened without blocking (a FIFO or a
// device cannot hold the caller), checked with fstat to be a regular file outside /proc, /sys and
// /dev, and read to at most limit + 1 bytes. Throws "open <path>: <reason>" when it cannot be
// opened, "不是普通文件: <path>" for anything else than such a file and
// "文件超过<limit>MB的上限: <path>" past the limit, before reading more. Thread-safe.
std::string ReadNamedFile(const std::string& path, size_t limit);

// An input stream over bytes owned by the caller, which outlive it; no copy is made.
class ViewStream : public std::istream {
 public:
  explicit ViewStream(std::string_view bytes);

 private:
  struct Buf : std::streambuf {
    explicit Buf(std::string_view bytes);
  };
  Buf buf_;
};

}  // namespace kelto
