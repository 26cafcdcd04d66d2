#pragma once

// The contiguous storage of the codes of one set.
//
// Layouts, chosen by what the list holds and changed only when needed:
// - uniform: every code has the same length w. The codes lie in one byte block at a fixed
//   stride. While every code has the same flags (apart from the deletion mark) the stride is w
//   and the flags are kept once for the list; when any code differs, three flag bytes
//   (bits, `Mul`, `Style`) follow each code and the stride is w + 3.
// - mixed: codes of different lengths. The bytes lie in one arena and an entry per code holds
//   its offset, length and flags; reordering moves entries, not bytes.
// Deletion marks are a separate bit set that exists only once a code has been marked.
// So a set of 7-byte codes without flags costs 7 bytes per code plus the block's slack.
//
// Not thread-safe: one task at a time. Views and pointers into the list are invalidated by any
// change of the list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "codes/buffer.h"

namespace kelto::codes {

// A growable byte block kept with malloc/realloc, so that large blocks grow by remapping pages
// instead of copying them.
class ByteBlock {
 public:
  ByteBlock() = default;
  ByteBlock(const ByteBlock& other);
  ByteBlock& operator=(const ByteBlock& other);
  ByteBlock(ByteBlock&& other) noexcept;
  ByteBlock& operator=(ByteBlock&& other) noexcept;
  ~ByteBlock();

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  size_t capacity() const { return cap_; }
  void Reserve(size_t n);
  // Grows the block by n bytes (left uninitialised) and returns a pointer to them.
  uint8_t* Grow(size_t n) {
    if (size_ + n > cap_ || data_ == nullptr) Reserve(std::max(size_ + n, cap_ + cap_ / 2 + 64));
    uint8_t* p = data_ + size_;
    size_ += n;
    return p;
  }
  void Resize(size_t n);
  void ShrinkToFit();
  void Clear() { size_ = 0; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t cap_ = 0;
};

class CodeList {
 public:
  CodeList() = default;

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }

  CodeView operator[](size_t i) const { return CodeView(Data(i), Len(i), Flags(i)); }
  const uint8_t* Data(size_t i) const {
    return mixed_ ? arena_.data() + entries_[i].off : arena_.data() + i * stride_;
  }
  uint8_t Len(size_t i) const { return mixed_ ? entries_[i].len : width_; }
  CodeFlags Flags(size_t i) const;
  // Calls fn(i, (*this)[i]) for every code in order, marked ones included; the plain uniform
  // layout (common flags, no marks) makes the views without a layout test per code.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    if (!mixed_ && fbytes_ == 0 && del_count_ == 0) {
      const uint8_t* p = arena_.data();
      for (size_t i = 0; i < n_; ++i, p += stride_) fn(i, CodeView(p, width_, common_));
    } else {
      for (size_t i = 0; i < n_; ++i) fn(i, (*this)[i]);
    }
  }
  // Bytes of code i for editing in place; the length stays.
  uint8_t* MutableData(size_t i) { return const_cast<uint8_t*>(Data(i)); }
  // Sets the flags of code i, the deletion mark included.
  void SetFlags(size_t i, CodeFlags f);

  bool IsDel(size_t i) const {
    return del_count_ > 0 && (i >> 6) < del_.size() && (del_[i >> 6] >> (i & 63) & 1);
  }
  void SetDel(size_t i, bool on);
  size_t DelCount() const { return del_count_; }
  void ClearDel();

  // Appends a copy of the code (flags and deletion mark included).
  void Append(CodeView code);
  // Appends a code of `len` bytes and returns where to write them.
  uint8_t* AppendUninit(uint8_t len, CodeFlags flags = {});
  // Makes the empty list n codes of `len` bytes without flags, left uninitialised, and returns
  // where the first one's bytes are. The codes lie back to back (stride `len`), so tasks may
  // fill disjoint ranges at the same time; pages are touched only as they are written.
  uint8_t* AppendBlock(size_t n, uint8_t len);
  // Appends codes [begin, end) of another list (which may be this one).
  void AppendRange(const CodeList& other, size_t begin, size_t end);
  // Replaces code i by a copy of the code.
  void Set(size_t i, CodeView code);

  void Swap(size_t i, size_t j);
  void Reverse();
  // Removes code i; later codes move up by one.
  void Erase(size_t i);
  // Removes every marked code, keeping the order of the others; returns how many went.
  size_t RemoveDeleted();
  // Keeps the first n codes.
  void Truncate(size_t n);
  // Empties the list and forgets its layout.
  void Clear();
  // Prepares room for n more codes of `len` bytes.
  void Reserve(size_t n, uint8_t len);
  void ShrinkToFit();

  // Sorts by the bytes (ascending or descending, shorter first on a common prefix).
  // Not stable.
  void SortBytes(bool descending);
  // Sorts with the comparison; not stable.
  void SortBy(const std::function<bool(CodeView, CodeView)>& less);
  // Sorts by one key per code (key[i] for code i, key.size() == size()), the largest first;
  // equal keys in no particular order. The keys must not be NaN.
  void SortByKeyDesc(const std::vector<double>& key);
  // Compares codes i and j by their bytes: <0, 0, >0.
  int Compare(size_t i, size_t j) const;
  // True when no neighbours are out of byte order (ascending or descending as asked).
  bool IsSortedBytes(bool descending) const;

  // Heap bytes held by the list.
  size_t MemoryBytes() const;

  // A 128-bit digest of a list of equal-length codes without marks: its layout, the codes in
  // order and their flags. Equal digests mean equal lists (up to hash collision). Empty for a
  // list of mixed lengths, an empty list or one with marks.
  struct Digest {
    uint64_t low, high;
    size_t n, stride;
    bool operator==(const Digest&) const = default;
  };
  std::optional<Digest> StridedDigest() const;

  // Scans and in-place compaction for the filter runs.
  // The fixed-stride picture of a list of equal-length codes: code i's bytes are the `width`
  // bytes at base + i * stride; when `flagged`, its flag bits follow them (then the `Mul` and
  // `Style` bytes), else every code has the flags of code 0. Empty for a list of mixed
  // lengths or an empty list. Valid until the list changes.
  struct Strided {
    const uint8_t* base;
    size_t stride;
    uint8_t width;
    bool flagged;
  };
  std::optional<Strided> StridedView() const;
  // Moves code from + offsets[j] to position to + j for each j, in order; offsets ascend and
  // to <= from. The codes at the positions written are lost. Writes nothing outside those
  // positions, so calls on disjoint ranges may run at the same time. The list holds no marks.
  void Gather(size_t to, size_t from, std::span<const uint16_t> offsets);
  // Runs task(0) … task(n − 1), possibly at the same time, and returns when all have ended.
  using ParallelFor = std::function<void(size_t n, const std::function<void(size_t)>& task)>;
  // Keeps the codes of the runs (first position, count), which ascend and do not overlap, in
  // order; drops every other code. The list holds no marks. With `parallel`, a list of
  // equal-length codes moves its runs on parallel tasks; `parallel` must start the tasks in
  // index order (a task may wait for lower-numbered ones).
  void KeepRuns(std::span<const std::pair<size_t, size_t>> runs,
                const ParallelFor& parallel = nullptr);

 private:
  static constexpr uint8_t kFlagBytes = 3;
  struct Entry {
    uint64_t off;
    uint8_t len;
    CodeFlags flags;  // without the deletion mark
  };

  void ResetLayout();
  void ToFlagged();
  void ToMixed();
  void Permute(const std::vector<size_t>& order);
  void EnsureDelWords();

  ByteBlock arena_;
  size_t n_ = 0;
  bool mixed_ = false;
  // Uniform layout.
  uint8_t width_ = 0;
  uint8_t fbytes_ = 0;  // 0 or kFlagBytes
  size_t stride_ = 0;
  CodeFlags common_;
  // Mixed layout.
  std::vector<Entry> entries_;
  size_t live_bytes_ = 0;
  // Deletion marks, one bit per code; allocated on the first mark.
  std::vector<uint64_t> del_;
  size_t del_count_ = 0;
};

}  // namespace kelto::codes
