#pragma once

// Batches of codes for the tree run: a window of up to kBatchSize consecutive codes of a code
// list, and the selection of positions within it that are still alive. Conditions narrow a
// selection in one tight loop per batch instead of being asked code by code.

#include <cstdint>
#include <cstring>
#include <span>

#include "codes/buffer.h"
#include "codes/code_list.h"
#include "lib/error.h"

namespace kelto::filter {

constexpr size_t kBatchSize = 1024;

// Ascending positions within one batch. Fixed capacity, no allocation; copy with Assign.
// Not thread-safe.
class Selection {
 public:
  Selection() = default;
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  uint16_t operator[](size_t i) const { return idx_[i]; }
  uint16_t* data() { return idx_; }
  const uint16_t* data() const { return idx_; }
  std::span<const uint16_t> span() const { return {idx_, n_}; }

  // Keeps the first n entries (n <= size()) or, after writing into data(), sets the size.
  void Resize(size_t n) {
    KELTO_ASSERT(n <= kBatchSize);
    n_ = n;
  }
  void Push(uint16_t k) { idx_[n_++] = k; }
  void Clear() { n_ = 0; }
  void Assign(const Selection& other) {
    n_ = other.n_;
    std::memcpy(idx_, other.idx_, n_ * sizeof(uint16_t));
  }
  // 0, 1, …, n − 1.
  void Fill(size_t n) {
    KELTO_ASSERT(n <= kBatchSize);
    for (size_t i = 0; i < n; ++i) idx_[i] = static_cast<uint16_t>(i);
    n_ = n;
  }

 private:
  size_t n_ = 0;
  uint16_t idx_[kBatchSize];
};

// Codes [begin, begin + size) of a list. Valid while the list is not changed; read-only, so
// batches of one list may be read by several tasks at once.
class Batch {
 public:
  Batch(const codes::CodeList& list, size_t begin, size_t size)
      : list_(&list), begin_(begin), size_(size) {
    KELTO_ASSERT(size <= kBatchSize && begin + size <= list.size());
    if (auto s = list.StridedView()) {
      base_ = s->base + begin * s->stride;
      stride_ = s->stride;
      width_ = s->width;
    }
  }

  size_t size() const { return size_; }
  size_t begin() const { return begin_; }
  // Whether every code has the same length (then base/stride/width describe the batch).
  bool strided() const { return base_ != nullptr; }
  const uint8_t* base() const { return base_; }
  size_t stride() const { return stride_; }
  uint8_t width() const { return width_; }

  std::span<const uint8_t> Bytes(size_t k) const {
    if (base_ != nullptr) return {base_ + k * stride_, width_};
    return {list_->Data(begin_ + k), list_->Len(begin_ + k)};
  }
  // The code with its flags.
  codes::CodeView At(size_t k) const { return (*list_)[begin_ + k]; }

 private:
  const codes::CodeList* list_;
  size_t begin_;
  size_t size_;
  const uint8_t* base_ = nullptr;
  size_t stride_ = 0;
  uint8_t width_ = 0;
};

// Keeps in `sel` the codes for which keep(bytes) is true, in order: one pass with a branch
// per batch, not per code. A nonzero kWidth is the width of the strided batch, known to the
// compiler.
template <size_t kWidth = 0, class Keep>
void Narrow(const Batch& batch, Selection& sel, Keep&& keep) {
  uint16_t* s = sel.data();
  size_t n = sel.size();
  size_t m = 0;
  if constexpr (kWidth != 0) KELTO_ASSERT(batch.strided() && batch.width() == kWidth);
  if (batch.strided()) {
    const uint8_t* base = batch.base();
    const size_t stride = batch.stride();
    const size_t width = kWidth != 0 ? kWidth : batch.width();
    for (size_t i = 0; i < n; ++i) {
      uint16_t k = s[i];
      s[m] = k;
      m += keep(std::span<const uint8_t>(base + k * stride, width)) ? 1 : 0;
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      uint16_t k = s[i];
      s[m] = k;
      m += keep(batch.Bytes(k)) ? 1 : 0;
    }
  }
  sel.Resize(m);
}

}  // namespace kelto::filter
