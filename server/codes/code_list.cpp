/*
 * Keeps the codes of a set packed in one heap block and edits, sorts and compacts them in place
 * where it can. Layout changes go one way, from shared flags to flag bytes to an entry table,
 * until the list is emptied or rebuilt. Since deletion marks live outside the records, an
 * operation that moves codes must move the marks too, take a slower path, or require that there
 * are none. In the mixed layout, removed and replaced codes leave dead bytes behind; live_bytes_
 * counts the bytes still in use and tells RemoveDeleted and KeepRuns when to repack.
 */
#include "codes/code_list.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <utility>

#include <xxhash.h>

#include "codes/code_sort.h"
#include "lib/error.h"

namespace kelto::codes {

ByteBlock::ByteBlock(const ByteBlock& other) { *this = other; }

ByteBlock& ByteBlock::operator=(const ByteBlock& other) {
  if (this == &other) return *this;
  // With the size at zero first, a failed allocation leaves an empty block that still owns its
  // memory, not one with half-replaced contents.
  size_ = 0;
  Reserve(other.size_);
  if (other.size_ > 0) std::memcpy(data_, other.data_, other.size_);
  size_ = other.size_;
  return *this;
}

ByteBlock::ByteBlock(ByteBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      cap_(std::exchange(other.cap_, 0)) {}

ByteBlock& ByteBlock::operator=(ByteBlock&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    cap_ = std::exchange(other.cap_, 0);
  }
  return *this;
}

ByteBlock::~ByteBlock() { std::free(data_); }

void ByteBlock::Reserve(size_t n) {
  // The null test makes even Reserve(0) allocate, so data_ is non-null after a successful call.
  if (n <= cap_ && data_ != nullptr) return;
  n = std::max<size_t>(n, 16);
  void* p = std::realloc(data_, n);
  // A failed realloc leaves the old block valid, so data_ and cap_ are changed only after this
  // check.
  if (p == nullptr) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(p);
  cap_ = n;
}

void ByteBlock::Resize(size_t n) {
  Reserve(n);
  size_ = n;
}

void ByteBlock::ShrinkToFit() {
  if (data_ == nullptr || size_ == cap_) return;
  size_t n = std::max<size_t>(size_, 16);
  // Shrinking is optional: if realloc fails, the old block and capacity simply stay in use.
  if (void* p = std::realloc(data_, n)) {
    data_ = static_cast<uint8_t*>(p);
    cap_ = n;
  }
}

CodeFlags CodeList::Flags(size_t i) const {
  CodeFlags f;
  if (mixed_) {
    f = entries_[i].flags;
  } else if (fbytes_ == 0) {
    f = common_;
  } else {
    const uint8_t* p = arena_.data() + i * stride_ + width_;
    f = CodeFlags{p[0], p[1], p[2]};
  }
  if (IsDel(i)) f.bits |= CodeFlags::kDel;
  return f;
}

void CodeList::SetFlags(size_t i, CodeFlags f) {
  // The mark goes to the bit set and is stripped from the flags, so marking a code alone never
  // forces the list to grow flag bytes.
  SetDel(i, f.del());
  CodeFlags g = f.WithoutDel();
  if (mixed_) {
    entries_[i].flags = g;
    return;
  }
  if (fbytes_ == 0) {
    if (g == common_) return;
    ToFlagged();
  }
  uint8_t* p = arena_.data() + i * stride_ + width_;
  p[0] = g.bits;
  p[1] = g.mul;
  p[2] = g.style;
}

void CodeList::EnsureDelWords() {
  size_t words = (n_ + 63) / 64;
  // Sized from n_, so a new code must be counted before it is marked. Codes beyond the last word
  // read as unmarked in IsDel, which lets unmarked appends skip this. With 65 codes, two words are
  // needed.
  if (del_.size() < words) del_.resize(std::max(words, del_.size() * 3 / 2), 0);
}

void CodeList::SetDel(size_t i, bool on) {
  // Clearing a mark when none exist must not allocate the bit set. Otherwise code 70, for example,
  // is bit 6 of word 1, and del_count_ changes only when the bit really flips.
  if (!on && del_count_ == 0) return;
  EnsureDelWords();
  uint64_t bit = uint64_t{1} << (i & 63);
  uint64_t& w = del_[i >> 6];
  if (on && !(w & bit)) {
    w |= bit;
    ++del_count_;
  } else if (!on && (w & bit)) {
    w &= ~bit;
    --del_count_;
  }
}

void CodeList::ClearDel() {
  del_.clear();
  del_count_ = 0;
}

void CodeList::ResetLayout() {
  arena_.Clear();
  entries_.clear();
  mixed_ = false;
  width_ = 0;
  fbytes_ = 0;
  stride_ = 0;
  common_ = {};
  live_bytes_ = 0;
  ClearDel();
}

void CodeList::ToFlagged() {
  size_t new_stride = width_ + kFlagBytes;
  arena_.Resize(n_ * new_stride);
  uint8_t* base = arena_.data();
  // Works from the last code down because records move to higher addresses. With width 3, code 1
  // moves from byte 3 to byte 6 before the flags of code 0 are written over bytes 3 to 5; going
  // upwards would destroy it.
  for (size_t i = n_; i-- > 0;) {
    uint8_t* dst = base + i * new_stride;
    std::memmove(dst, base + i * width_, width_);
    dst[width_] = common_.bits;
    dst[width_ + 1] = common_.mul;
    dst[width_ + 2] = common_.style;
  }
  fbytes_ = kFlagBytes;
  stride_ = new_stride;
}

void CodeList::ToMixed() {
  entries_.resize(n_);
  for (size_t i = 0; i < n_; ++i) {
    // Flags and stride_ still describe the uniform layout here, so mixed_ may be set only after
    // the loop. The code bytes stay where they are, and any old flag bytes between them become
    // dead space that live_bytes_ leaves out.
    entries_[i] = Entry{i * stride_, width_, Flags(i).WithoutDel()};
  }
  live_bytes_ = n_ * width_;
  mixed_ = true;
}

uint8_t* CodeList::AppendUninit(uint8_t len, CodeFlags flags) {
  CodeFlags g = flags.WithoutDel();
  // The first code fixes the width and the common flags. Resetting keeps the arena's capacity, so
  // an earlier Reserve on the empty list still pays off.
  if (n_ == 0) {
    ResetLayout();
    width_ = len;
    stride_ = len;
    common_ = g;
  }
  if (!mixed_ && len != width_) ToMixed();
  uint8_t* p;
  if (!mixed_) {
    // Must run before Grow: it rewrites the n_ existing codes and changes stride_, which is the
    // size of the record about to be added.
    if (fbytes_ == 0 && g != common_) ToFlagged();
    p = arena_.Grow(stride_);
    if (fbytes_ != 0) {
      p[width_] = g.bits;
      p[width_ + 1] = g.mul;
      p[width_ + 2] = g.style;
    }
  } else {
    size_t off = arena_.size();
    p = arena_.Grow(len);
    entries_.push_back(Entry{off, len, g});
    live_bytes_ += len;
  }
  ++n_;
  if (flags.del()) SetDel(n_ - 1, true);
  return p;
}

namespace {
bool Inside(const ByteBlock& block, const uint8_t* p) {
  return block.data() != nullptr && p >= block.data() && p < block.data() + block.capacity();
}
}  // namespace

void CodeList::Append(CodeView code) {
  // A view into this list's own arena would dangle once Grow reallocates, so its bytes are copied
  // out first. The copy lies outside the arena, which ends the recursion after one step.
  if (Inside(arena_, code.data())) {
    ByteBuffer copy(code);
    Append(copy.View());
    return;
  }
  uint8_t* p = AppendUninit(code.Len(), code.flags());
  if (code.Len() > 0) std::memcpy(p, code.data(), code.Len());
}

void CodeList::AppendRange(const CodeList& other, size_t begin, size_t end) {
  if (&other == this) {
    CodeList copy = other;
    AppendRange(copy, begin, end);
    return;
  }
  if (begin >= end) return;
  // Whole records can be copied only if both lists read them alike: same width, same presence of
  // flag bytes and, without flag bytes, the same common flags. An empty list adopts the other's
  // layout instead.
  if (!other.mixed_ && !mixed_ &&
      (n_ == 0 || (width_ == other.width_ && fbytes_ == other.fbytes_ &&
                   (fbytes_ != 0 || common_ == other.common_)))) {
    if (n_ == 0) {
      ResetLayout();
      width_ = other.width_;
      fbytes_ = other.fbytes_;
      stride_ = other.stride_;
      common_ = other.common_;
    }
    size_t bytes = (end - begin) * stride_;
    size_t first = n_;
    if (bytes > 0) std::memcpy(arena_.Grow(bytes), other.arena_.data() + begin * stride_, bytes);
    n_ += end - begin;
    if (other.del_count_ > 0) {
      for (size_t i = begin; i < end; ++i) {
        // Marks are not part of the copied records. Appending codes 10 to 19 to a list of 5 puts
        // the mark of code 12 on code 7.
        if (other.IsDel(i)) SetDel(first + i - begin, true);
      }
    }
    return;
  }
  Reserve(end - begin, other.Len(begin));
  for (size_t i = begin; i < end; ++i) Append(other[i]);
}

void CodeList::Set(size_t i, CodeView code) {
  if (Inside(arena_, code.data())) {
    ByteBuffer copy(code);
    Set(i, copy.View());
    return;
  }
  uint8_t len = code.Len();
  if (!mixed_ && len != width_) ToMixed();
  // A new length does not fit the old place, so the bytes go to the end of the arena and the old
  // ones become dead. A uniform list was turned into a mixed one just above and takes this path
  // too.
  if (mixed_ && len != entries_[i].len) {
    size_t off = arena_.size();
    uint8_t* p = arena_.Grow(len);
    if (len > 0) std::memcpy(p, code.data(), len);
    live_bytes_ = live_bytes_ - entries_[i].len + len;
    entries_[i].off = off;
    entries_[i].len = len;
  } else if (len > 0) {
    std::memcpy(MutableData(i), code.data(), len);
  }
  SetFlags(i, code.flags());
}

void CodeList::Swap(size_t i, size_t j) {
  if (i == j) return;
  if (mixed_) {
    std::swap(entries_[i], entries_[j]);
  } else {
    uint8_t tmp[ByteBuffer::kMaxLen + kFlagBytes];
    uint8_t* a = arena_.data() + i * stride_;
    uint8_t* b = arena_.data() + j * stride_;
    std::memcpy(tmp, a, stride_);
    std::memcpy(a, b, stride_);
    std::memcpy(b, tmp, stride_);
  }
  if (del_count_ > 0) {
    bool di = IsDel(i), dj = IsDel(j);
    if (di != dj) {
      SetDel(i, dj);
      SetDel(j, di);
    }
  }
}

void CodeList::Reverse() {
  if (!mixed_ && del_count_ == 0) {
    ReverseRecords(arena_.data(), n_, stride_);
    return;
  }
  // j is one past the right-hand code, so an empty list never computes an index below zero. With
  // five codes it swaps 0 with 4 and 1 with 3, and leaves the middle one.
  for (size_t i = 0, j = n_; i + 1 < j; ++i, --j) Swap(i, j - 1);
}

void CodeList::Erase(size_t i) {
  if (del_count_ > 0) {
    // Marks shift down with their codes while n_ still has the old count. The last bit is then
    // cleared, or the next code appended at that position would start out marked.
    for (size_t k = i; k + 1 < n_; ++k) SetDel(k, IsDel(k + 1));
    SetDel(n_ - 1, false);
  }
  if (mixed_) {
    live_bytes_ -= entries_[i].len;
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(i));
  } else {
    uint8_t* p = arena_.data() + i * stride_;
    std::memmove(p, p + stride_, (n_ - i - 1) * stride_);
    arena_.Resize((n_ - 1) * stride_);
  }
  --n_;
}

size_t CodeList::RemoveDeleted() {
  if (del_count_ == 0) return 0;
  size_t w = 0;
  if (mixed_) {
    for (size_t r = 0; r < n_; ++r) {
      if (IsDel(r)) {
        live_bytes_ -= entries_[r].len;
      } else {
        entries_[w++] = entries_[r];
      }
    }
    entries_.resize(w);
  } else {
    uint8_t* base = arena_.data();
    for (size_t r = 0; r < n_; ++r) {
      if (IsDel(r)) continue;
      if (w != r) std::memcpy(base + w * stride_, base + r * stride_, stride_);
      ++w;
    }
    arena_.Resize(w * stride_);
  }
  size_t removed = n_ - w;
  n_ = w;
  // The marks refer to the old positions. They must be gone before the repacking below, because
  // Append copies a code's mark along with it.
  ClearDel();
  // Repacks only when less than half of the arena is in use: at 100 bytes, 49 live bytes trigger
  // it and 50 do not.
  if (mixed_ && live_bytes_ * 2 < arena_.size()) {
    CodeList packed;
    packed.Reserve(n_, 0);
    for (size_t i = 0; i < n_; ++i) packed.Append((*this)[i]);
    *this = std::move(packed);
  }
  return removed;
}

void CodeList::Truncate(size_t n) {
  if (n >= n_) return;
  // Bits left set past the new end would mark codes appended later; the loop stops early once no
  // marks remain.
  for (size_t i = n; i < n_ && del_count_ > 0; ++i) SetDel(i, false);
  if (mixed_) {
    for (size_t i = n; i < n_; ++i) live_bytes_ -= entries_[i].len;
    entries_.resize(n);
  } else {
    arena_.Resize(n * stride_);
  }
  n_ = n;
}

void CodeList::Clear() { *this = CodeList(); }

uint8_t* CodeList::AppendBlock(size_t n, uint8_t len) {
  KELTO_ASSERT(n_ == 0);
  ResetLayout();
  width_ = len;
  stride_ = len;
  arena_.Resize(n * len);
  n_ = n;
  return arena_.data();
}

void CodeList::Reserve(size_t n, uint8_t len) {
  if (n_ == 0) {
    ResetLayout();
    width_ = len;
    stride_ = len;
  }
  // The first reservation is exact (a reader that knows the count wastes nothing); later ones
  // grow by half at least, so many small reservations (a split per code) stay linear.
  size_t want = arena_.size() + n * (!mixed_ && len == width_ ? stride_ : len);
  if (n_ != 0 && want > arena_.capacity()) {
    want = std::max(want, arena_.capacity() + arena_.capacity() / 2);
  }
  arena_.Reserve(want);
  if (mixed_ && n_ + n > entries_.capacity()) {
    entries_.reserve(std::max(n_ + n, entries_.capacity() + entries_.capacity() / 2));
  }
}

void CodeList::ShrinkToFit() {
  arena_.ShrinkToFit();
  entries_.shrink_to_fit();
}

int CodeList::Compare(size_t i, size_t j) const {
  uint8_t li = Len(i), lj = Len(j);
  uint8_t m = std::min(li, lj);
  int c = m == 0 ? 0 : std::memcmp(Data(i), Data(j), m);
  if (c != 0) return c;
  // When the common prefix is equal, the shorter code comes first, so "12" sorts before "123".
  return int{li} - int{lj};
}

bool CodeList::IsSortedBytes(bool descending) const {
  if (!mixed_) return RecordsSorted(arena_.data(), n_, stride_, width_, descending);
  for (size_t i = 1; i < n_; ++i) {
    int c = Compare(i - 1, i);
    if (descending ? c < 0 : c > 0) return false;
  }
  return true;
}

void CodeList::SortBytes(bool descending) {
  // Sorting records in place would leave the marks at their old positions, so a marked list is
  // sorted by index and rebuilt, as a mixed one is.
  if (!mixed_ && del_count_ == 0) {
    SortRecords(arena_.data(), n_, stride_, width_, descending);
    return;
  }
  std::vector<size_t> order(n_);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int c = Compare(a, b);
    return descending ? c > 0 : c < 0;
  });
  Permute(order);
}

void CodeList::SortBy(const std::function<bool(CodeView, CodeView)>& less) {
  std::vector<size_t> order(n_);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return less((*this)[a], (*this)[b]); });
  Permute(order);
}

void CodeList::SortByKeyDesc(const std::vector<double>& key) {
  std::vector<size_t> order(n_);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key[a] > key[b]; });
  Permute(order);
}

// order[k] is the old position of the code that ends up at k, so {2, 0, 1} puts code 2 first.
// Append carries flags and marks along and drops dead bytes; both copies exist until the final
// move.
void CodeList::Permute(const std::vector<size_t>& order) {
  CodeList out;
  if (n_ > 0) out.Reserve(n_, Len(order[0]));
  for (size_t i : order) out.Append((*this)[i]);
  *this = std::move(out);
}

std::optional<CodeList::Digest> CodeList::StridedDigest() const {
  if (mixed_ || n_ == 0 || del_count_ > 0) return std::nullopt;
  // Common flags are not in the arena, so they are hashed separately. The width separates layouts
  // of equal stride: 7 may be seven code bytes, or four and three flag bytes.
  const uint8_t shared[4] = {width_, common_.bits, common_.mul, common_.style};
  XXH3_state_t* state = XXH3_createState();
  if (state == nullptr) throw std::bad_alloc();
  XXH3_128bits_reset(state);
  XXH3_128bits_update(state, shared, sizeof shared);
  XXH3_128bits_update(state, arena_.data(), n_ * stride_);
  XXH128_hash_t h = XXH3_128bits_digest(state);
  XXH3_freeState(state);
  return Digest{h.low64, h.high64, n_, stride_};
}

std::optional<CodeList::Strided> CodeList::StridedView() const {
  if (mixed_ || n_ == 0) return std::nullopt;
  return Strided{arena_.data(), stride_, width_, fbytes_ != 0};
}

namespace {

// Gather for a stride known at compile time, so each move is a few inline stores.
template <size_t S>
void GatherFixed(uint8_t* base, size_t to, size_t from, std::span<const uint16_t> offsets) {
  for (size_t j = 0; j < offsets.size(); ++j) {
    std::memcpy(base + (to + j) * S, base + (from + offsets[j]) * S, S);
  }
}

template <size_t... S>
bool GatherAny(size_t stride, uint8_t* base, size_t to, size_t from,
               std::span<const uint16_t> offsets, std::index_sequence<S...>) {
  // The fold tries strides 1 to 17 and stops at the first match; any other stride gives false and
  // leaves the work to the caller's general loop.
  return ((stride == S + 1 ? (GatherFixed<S + 1>(base, to, from, offsets), true) : false) || ...);
}

}  // namespace

void CodeList::Gather(size_t to, size_t from, std::span<const uint16_t> offsets) {
  // With ascending offsets and to <= from, a write never lands on a code still to be read. From 0
  // to 0 with offsets {0, 2, 3}, code 2 goes to position 1, then code 3 to position 2. The list's
  // size stays unchanged.
  KELTO_ASSERT(del_count_ == 0 && to <= from);
  if (mixed_) {
    for (size_t j = 0; j < offsets.size(); ++j) entries_[to + j] = entries_[from + offsets[j]];
    return;
  }
  // Nothing moves while every code so far is kept.
  if (to == from && (offsets.empty() || offsets.back() == offsets.size() - 1)) return;
  uint8_t* base = arena_.data();
  if (GatherAny(stride_, base, to, from, offsets, std::make_index_sequence<17>())) return;
  for (size_t j = 0; j < offsets.size(); ++j) {
    size_t src = from + offsets[j];
    if (src != to + j) std::memcpy(base + (to + j) * stride_, base + src * stride_, stride_);
  }
}

void CodeList::KeepRuns(std::span<const std::pair<size_t, size_t>> runs,
                        const ParallelFor& parallel) {
  KELTO_ASSERT(del_count_ == 0);
  if (parallel && !mixed_ && runs.size() > 1) {
    // Each run moves down to its place in one memmove. A run's destination can only overlap
    // the sources of earlier runs, so it waits for those runs to have moved; runs are claimed
    // in order, so every run it waits for is already under way.
    std::vector<size_t> to(runs.size());
    size_t total = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
      KELTO_ASSERT(runs[k].first >= total && runs[k].first + runs[k].second <= n_);
      to[k] = total;
      total += runs[k].second;
    }
    std::vector<std::atomic<bool>> moved(runs.size());
    uint8_t* base = arena_.data();
    parallel(runs.size(), [&](size_t k) {
      auto [begin, count] = runs[k];
      // Runs (2, 3) and (6, 2) go to positions 0 and 3. The second would write positions 3 and 4,
      // which the first still has to read, so it waits; the acquire here pairs with the release
      // store after the move.
      for (size_t j = 0; j < k && count > 0; ++j) {
        bool overlaps = runs[j].second > 0 && runs[j].first < to[k] + count &&
                        to[k] < runs[j].first + runs[j].second;
        if (overlaps) moved[j].wait(false, std::memory_order_acquire);
      }
      if (count > 0 && begin != to[k]) {
        std::memmove(base + to[k] * stride_, base + begin * stride_, count * stride_);
      }
      moved[k].store(true, std::memory_order_release);
      moved[k].notify_all();
    });
    arena_.Resize(total * stride_);
    n_ = total;
    return;
  }
  size_t w = 0;
  for (auto [begin, count] : runs) {
    KELTO_ASSERT(begin >= w && begin + count <= n_);
    if (count == 0) continue;
    if (mixed_) {
      std::move(entries_.begin() + static_cast<ptrdiff_t>(begin),
                entries_.begin() + static_cast<ptrdiff_t>(begin + count),
                entries_.begin() + static_cast<ptrdiff_t>(w));
    } else if (begin != w) {
      std::memmove(arena_.data() + w * stride_, arena_.data() + begin * stride_, count * stride_);
    }
    w += count;
  }
  if (mixed_) {
    entries_.resize(w);
    // Counted afresh from the surviving entries, since Gather overwrites entries without adjusting
    // the total.
    live_bytes_ = 0;
    for (const Entry& e : entries_) live_bytes_ += e.len;
    n_ = w;
    if (live_bytes_ * 2 < arena_.size()) {
      CodeList packed;
      packed.Reserve(n_, 0);
      for (size_t i = 0; i < n_; ++i) packed.Append((*this)[i]);
      *this = std::move(packed);
    }
  } else {
    arena_.Resize(w * stride_);
    n_ = w;
  }
}

size_t CodeList::MemoryBytes() const {
  return arena_.capacity() + entries_.capacity() * sizeof(Entry) +
         del_.capacity() * sizeof(uint64_t);
}

}  // namespace kelto::codes
