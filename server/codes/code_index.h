#pragma once

// An open-addressing index of distinct code byte strings, used to find repeated codes.
// Each entry is known by a value below 2^40 (typically a position) from which the caller's
// `BytesOf` gives the entry's bytes. A fingerprint match is always confirmed by comparing the
// bytes: equal hashes are never taken as equal codes.
// Not thread-safe.

#include <xxhash.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace kelto::codes {

inline uint64_t HashBytes(std::span<const uint8_t> bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

struct XxHasher {
  uint64_t operator()(std::span<const uint8_t> bytes) const { return HashBytes(bytes); }
};

template <class BytesOf, class Hasher = XxHasher>
class CodeIndex {
 public:
  static constexpr uint64_t kNone = ~uint64_t{0};

  CodeIndex(size_t expected, BytesOf bytes_of) : bytes_of_(std::move(bytes_of)) {
    size_t cap = 16;
    while (cap * 2 < expected * 3) cap *= 2;
    slots_.assign(cap, 0);
  }

  size_t size() const { return size_; }

  // The value of the entry equal to bytes, or kNone.
  uint64_t Find(std::span<const uint8_t> bytes) const {
    uint64_t hash = hasher_(bytes);
    size_t mask = slots_.size() - 1;
    uint64_t fp = hash >> kValueBits;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      uint64_t s = slots_[i];
      if (s == 0) return kNone;
      if ((s >> kValueBits) == fp) {
        uint64_t value = (s & kValueMask) - 1;
        if (Same(bytes_of_(value), bytes)) return value;
      }
    }
  }

  // The value of the entry equal to bytes; when there is none, files `value` for them and
  // returns kNone.
  uint64_t FindOrInsert(std::span<const uint8_t> bytes, uint64_t value) {
    uint64_t hash = hasher_(bytes);
    if ((size_ + 1) * 10 > slots_.size() * 7) Grow();
    size_t mask = slots_.size() - 1;
    uint64_t fp = hash >> kValueBits;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      uint64_t s = slots_[i];
      if (s == 0) {
        slots_[i] = (fp << kValueBits) | (value + 1);
        ++size_;
        return kNone;
      }
      if ((s >> kValueBits) == fp) {
        uint64_t found = (s & kValueMask) - 1;
        if (Same(bytes_of_(found), bytes)) return found;
      }
    }
  }

 private:
  static constexpr int kValueBits = 40;
  static constexpr uint64_t kValueMask = (uint64_t{1} << kValueBits) - 1;

  static bool Same(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
  }

  void Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    size_t mask = slots_.size() - 1;
    for (uint64_t s : old) {
      if (s == 0) continue;
      uint64_t hash = hasher_(bytes_of_((s & kValueMask) - 1));
      size_t i = hash & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  BytesOf bytes_of_;
  Hasher hasher_;
  std::vector<uint64_t> slots_;
  size_t size_ = 0;
};

}  // namespace kelto::codes
