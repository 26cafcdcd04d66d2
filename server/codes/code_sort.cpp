/*
 * Sorts, checks and reverses arrays of fixed-stride byte records. SortRecords turns the stride and
 * direction into template arguments, so the inner loops of RecordSorter need not branch on them at
 * run time. The sorter splits a range by one byte position, then recurses into the buckets with
 * the next position until the ranges are small enough for insertion or the key is used up.
 */
#include "codes/code_sort.h"

#include <algorithm>
#include <cstring>

namespace kelto::codes {

namespace {

// Upper limit for a stride: Swap, Insertion and ReverseRecords hold one record in a stack buffer
// of this size.
constexpr size_t kMaxStride = 258;
constexpr size_t kInsertionLimit = 24;

// The presence of kSize is what Copy tests for; it gives memcpy a constant length, which compilers
// can expand inline.
template <size_t S>
struct FixedStride {
  static constexpr size_t kSize = S;
  size_t get() const { return S; }
};

struct DynStride {
  size_t s;
  size_t get() const { return s; }
};

template <class Stride, bool desc_>
class RecordSorter {
 public:
  RecordSorter(uint8_t* base, Stride stride, size_t width)
      : base_(base), stride_(stride), width_(width) {}

  // The n records from lo must already agree on their first d bytes. Each recursion raises d, so
  // the depth is bounded by the width.
  void Sort(size_t lo, size_t n, size_t d) {
    while (n > 1 && d < width_) {
      if (n <= kInsertionLimit) {
        Insertion(lo, n, d);
        return;
      }
      size_t count[256] = {};
      size_t lo_key = 255, hi_key = 0;
      for (size_t i = lo; i < lo + n; ++i) {
        size_t k = Key(i, d);
        ++count[k];
        lo_key = std::min(lo_key, k);
        hi_key = std::max(hi_key, k);
      }
      // With one shared byte there is nothing to split, so the loop moves to the next position
      // without recursing.
      if (lo_key == hi_key) {
        ++d;
        continue;
      }
      // Filled only from lo_key to hi_key, which is enough because each key of this range lies
      // between them.
      size_t next[256];
      size_t start = 0;
      for (size_t b = lo_key; b <= hi_key; ++b) {
        next[b] = start;
        start += count[b];
      }
      // Each pass over a bucket's unplaced records sends every one to the head of its own
      // bucket; the targets depend only on the key just read, so the memory accesses of
      // successive records overlap. Passes repeat until every bucket is full.
      size_t end[256];
      uint8_t open[256];
      size_t open_count = 0;
      for (size_t b = lo_key; b <= hi_key; ++b) {
        end[b] = next[b] + count[b];
        if (count[b] > 0) open[open_count++] = static_cast<uint8_t>(b);
      }
      while (open_count > 0) {
        for (size_t o = 0; o < open_count; ++o) {
          size_t b = open[o];
          for (size_t p = next[b], e = end[b]; p < e; ++p) {
            // Records before next[b] are in place. With keys 1 0 1 0, bucket 0's pass gives 0 1 1
            // 0, and bucket 1's pass sends the last 0 to index 1, giving 0 0 1 1. Bucket 1 is then
            // still one short and needs a second pass.
            Swap(lo + p, lo + next[Key(lo + p, d)]++);
          }
        }
        size_t still = 0;
        for (size_t o = 0; o < open_count; ++o) {
          if (next[open[o]] != end[open[o]]) open[still++] = open[o];
        }
        open_count = still;
      }
      size_t first = lo;
      for (size_t b = lo_key; b <= hi_key; ++b) {
        if (count[b] > 1) Sort(first, count[b], d + 1);
        first += count[b];
      }
      return;
    }
  }

 private:
  uint8_t* Rec(size_t i) const { return base_ + i * stride_.get(); }
  size_t Key(size_t i, size_t d) const {
    uint8_t b = Rec(i)[d];
    // Mirroring the byte makes ascending buckets come out descending: 255 becomes key 0.
    return desc_ ? 255 - b : b;
  }
  void Swap(size_t i, size_t j) {
    uint8_t tmp[kMaxStride];
    Copy(tmp, Rec(i));
    Copy(Rec(i), Rec(j));
    Copy(Rec(j), tmp);
  }
  // True when a sorts after b (comparing bytes from d on; the bytes before d are equal).
  bool After(const uint8_t* a, const uint8_t* b, size_t d) const {
    for (; d < width_; ++d) {
      if (a[d] != b[d]) return desc_ ? a[d] < b[d] : a[d] > b[d];
    }
    return false;
  }
  void Copy(uint8_t* dst, const uint8_t* src) const {
    if constexpr (requires { Stride::kSize; }) {
      std::memcpy(dst, src, Stride::kSize);
    } else {
      std::memcpy(dst, src, stride_.get());
    }
  }
  void Insertion(size_t lo, size_t n, size_t d) {
    uint8_t tmp[kMaxStride];
    for (size_t i = lo + 1; i < lo + n; ++i) {
      // A record already in order costs one comparison, and equal records are not moved.
      if (!After(Rec(i - 1), Rec(i), d)) continue;
      Copy(tmp, Rec(i));
      size_t j = i;
      while (j > lo && After(Rec(j - 1), tmp, d)) {
        Copy(Rec(j), Rec(j - 1));
        --j;
      }
      Copy(Rec(j), tmp);
    }
  }

  uint8_t* base_;
  Stride stride_;
  size_t width_;
};

template <class Stride>
void SortWith(uint8_t* base, size_t n, Stride stride, size_t width, bool desc) {
  if (desc) {
    RecordSorter<Stride, true>(base, stride, width).Sort(0, n, 0);
  } else {
    RecordSorter<Stride, false>(base, stride, width).Sort(0, n, 0);
  }
}

}  // namespace

void SortRecords(uint8_t* base, size_t n, size_t stride, size_t width, bool descending) {
  if (n < 2 || width == 0) return;
  switch (stride) {
#define KELTO_STRIDE(S) \
  case S:               \
    return SortWith(base, n, FixedStride<S>{}, width, descending);
    KELTO_STRIDE(1)
    KELTO_STRIDE(2)
    KELTO_STRIDE(3)
    KELTO_STRIDE(4)
    KELTO_STRIDE(5)
    KELTO_STRIDE(6)
    KELTO_STRIDE(7)
    KELTO_STRIDE(8)
    KELTO_STRIDE(9)
    KELTO_STRIDE(10)
    KELTO_STRIDE(11)
    KELTO_STRIDE(12)
    KELTO_STRIDE(13)
    KELTO_STRIDE(14)
    KELTO_STRIDE(15)
    KELTO_STRIDE(16)
    KELTO_STRIDE(17)
#undef KELTO_STRIDE
    default:
      return SortWith(base, n, DynStride{stride}, width, descending);
  }
}

bool RecordsSorted(const uint8_t* base, size_t n, size_t stride, size_t width, bool descending) {
  if (width == 0) return true;
  for (size_t i = 1; i < n; ++i) {
    // memcmp compares bytes as unsigned, matching the sort. Equal neighbours pass, as do lists of
    // zero or one record.
    int c = std::memcmp(base + (i - 1) * stride, base + i * stride, width);
    if (descending ? c < 0 : c > 0) return false;
  }
  return true;
}

void ReverseRecords(uint8_t* base, size_t n, size_t stride) {
  uint8_t tmp[kMaxStride];
  // j is one past the right-hand record, so n = 0 ends at once, where starting from n - 1 would
  // wrap.
  for (size_t i = 0, j = n; i + 1 < j; ++i, --j) {
    uint8_t* a = base + i * stride;
    uint8_t* b = base + (j - 1) * stride;
    std::memcpy(tmp, a, stride);
    std::memcpy(a, b, stride);
    std::memcpy(b, tmp, stride);
  }
}

}  // namespace kelto::codes
