#include "codec/positional/merge.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "codec/base.h"
#include "codec/positional/positional.h"
#include "lib/error.h"

namespace kelto::codec::positional {

namespace {

constexpr uint32_t kNone = ~uint32_t{0};
// Groups up to this size are merged by the plain scan; larger ones through per-mask queues.
constexpr size_t kScanGroup = 32;
// Keys are spread over buckets of about this many entries, so that each bucket's table stays
// in cache.
constexpr size_t kBucketSize = 1024;
constexpr size_t kMaxBuckets = 4096;

size_t TableSize(size_t n) {
  size_t cap = 16;
  while (cap < 2 * n) cap *= 2;
  return cap;
}

// Buckets for n entries: a power of two, as bits of the top of a mixed key.
int BucketBits(size_t n) {
  int bits = 0;
  while ((size_t{1} << bits) * kBucketSize < n && (size_t{1} << bits) < kMaxBuckets) ++bits;
  return bits;
}

size_t BucketOf(uint64_t mixed, int bits) {
  return bits == 0 ? 0 : static_cast<size_t>(mixed >> (64 - bits));
}

// Reorders the entries by bucket, keeping their order within a bucket; returns the bucket
// bounds (one more than the buckets). `bucket` and `sorted` are scratch.
template <class Entry, class BucketFn>
std::vector<uint32_t> SortIntoBuckets(std::vector<Entry>& entries, int bits, BucketFn&& bucket_of,
                                      std::vector<uint16_t>& bucket, std::vector<Entry>& sorted) {
  size_t buckets = size_t{1} << bits;
  std::vector<uint32_t> bound(buckets + 1, 0);
  if (bits == 0) {
    bound[1] = static_cast<uint32_t>(entries.size());
    return bound;
  }
  bucket.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    bucket[i] = static_cast<uint16_t>(bucket_of(entries[i]));
    ++bound[bucket[i] + 1];
  }
  for (size_t b = 0; b < buckets; ++b) bound[b + 1] += bound[b];
  std::vector<uint32_t> at(bound.begin(), bound.end() - 1);
  sorted.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) sorted[at[bucket[i]]++] = entries[i];
  entries.swap(sorted);
  return bound;
}

// The number of distinct keys; the keys are mixed and reordered, the others are scratch.
size_t CountDistinct(std::vector<uint64_t>& keys, std::vector<uint16_t>& bucket,
                     std::vector<uint64_t>& sorted) {
  for (uint64_t& k : keys) k = Mix(k);
  int bits = BucketBits(keys.size());
  std::vector<uint32_t> bound = SortIntoBuckets(
      keys, bits, [bits](uint64_t k) { return BucketOf(k, bits); }, bucket, sorted);
  size_t distinct = 0;
  bool zero = false;
  std::vector<uint64_t> slots;
  for (size_t b = 0; b + 1 < bound.size(); ++b) {
    size_t size = bound[b + 1] - bound[b];
    if (size == 0) continue;
    slots.assign(TableSize(size), 0);
    size_t mask = slots.size() - 1;
    for (size_t e = bound[b]; e < bound[b + 1]; ++e) {
      uint64_t key = keys[e];
      if (key == 0) {
        distinct += zero ? 0 : 1;
        zero = true;
        continue;
      }
      for (size_t s = key & mask;; s = (s + 1) & mask) {
        if (slots[s] == key) break;
        if (slots[s] == 0) {
          slots[s] = key;
          ++distinct;
          break;
        }
      }
    }
  }
  return distinct;
}

// Whether a position mask takes part in a merge along its position: neither empty nor the
// position's stop mask.
bool Mergeable(uint16_t m, uint16_t stop) { return m != 0 && m != stop; }

// The merge condition of two position masks.
bool CanJoin(uint16_t m1, uint16_t m2, uint16_t stop) {
  uint16_t u = m1 | m2;
  return (m1 & m2) == 0 && u != m1 && u != m2 && m1 != stop && m2 != stop && m1 != m2;
}

struct Item {
  std::array<uint16_t, kMaxMergePositions> masks{};
  uint32_t origin = 0;    // index in the set as loaded
  bool active = false;    // takes part in merging
  bool grown = false;     // has absorbed a code
  bool absorbed = false;  // merged into an earlier code during the current pass
};

// The bytes of a code outside one position: its masks with that position blanked, exactly.
struct Outside {
  uint64_t lo = 0, hi = 0;
  uint32_t id = 0;  // item index
  uint64_t Mixed() const { return Mix(lo ^ Mix(hi + 0x9e3779b97f4a7c15ULL)); }
  bool Same(const Outside& o) const { return lo == o.lo && hi == o.hi; }
};

// The codes of one set as position masks, merged pass by pass and written back at the end.
class Merger {
 public:
  Merger(const codes::Code& codec, std::span<const uint16_t, kMaxMergePositions> stops)
      : codec_(codec), stops_(stops) {}

  // Reads the codes; with `to_bin` a decimal code is first converted with the codec's ToBin.
  void Load(const codes::FCode& set, bool to_bin);
  int ChooseIndex() const;
  int64_t Pass(int index);
  // Replaces the set's codes. Codes that absorbed nothing are taken from the set as loaded
  // (with `to_dec` converted with the codec's ToDec); the others are built from their masks.
  void Store(codes::FCode& set, bool to_dec) const;

 private:
  void Bytes(const Item& item, uint8_t* out) const;
  Outside OutsideOf(uint32_t id, int index) const;
  int64_t ScanGroup(std::span<const uint32_t> members, int index, uint16_t stop);
  int64_t QueueGroup(std::span<const uint32_t> members, int index, uint16_t stop);
  // Calls grow(b, m) for each member b, in order, that can absorb when its turn comes: not
  // absorbed, its mask m at position `at` mergeable. The mask grow returns becomes the member's.
  template <class Grow>
  void ForEachBase(std::span<const uint32_t> members, size_t at, uint16_t stop, Grow&& grow);

  const codes::Code& codec_;
  std::span<const uint16_t, kMaxMergePositions> stops_;
  size_t positions_ = 0;
  size_t active_ = 0;
  std::vector<Item> items_;
  // Scratch of QueueGroup: the group's queue id per mask (-1 when none).
  std::vector<int32_t> queue_of_;
  // Scratch of ChooseIndex and Pass, kept so that passes do not allocate again.
  mutable std::vector<uint64_t> keys_, sorted_keys_;
  mutable std::vector<uint16_t> bucket_;
  std::vector<Outside> entries_, sorted_entries_;
};

void Merger::Load(const codes::FCode& set, bool to_bin) {
  const codes::CodeList& list = set.List();
  items_.assign(list.size(), Item{});
  positions_ = 0;
  active_ = 0;
  bool first = true;
  codes::ByteBuffer converted;
  for (size_t i = 0; i < list.size(); ++i) {
    Item& item = items_[i];
    item.origin = static_cast<uint32_t>(i);
    codes::CodeView code = list[i];
    if (code.IsDel()) continue;
    if (to_bin && !code.IsBin()) {
      converted.Set(code.B());
      converted.SetLen(code.Len());
      converted.SetFlags(code.flags());
      codec_.ToBin(converted);
      code = converted.View();
    }
    if (first) {
      first = false;
      size_t p = code.Len() / 2;
      if (code.IsBin() && p > 0 && p <= kMaxMergePositions) positions_ = p;
    }
    if (positions_ == 0 || !code.IsBin() || code.Len() != 2 * positions_) continue;
    for (size_t p = 0; p < positions_; ++p) item.masks[p] = PositionMask(code.data(), p);
    item.active = true;
    ++active_;
  }
}

void Merger::Bytes(const Item& item, uint8_t* out) const {
  for (size_t p = 0; p < positions_; ++p) {
    out[2 * p] = static_cast<uint8_t>(item.masks[p]);
    out[2 * p + 1] = static_cast<uint8_t>(item.masks[p] >> 8);
  }
}

int Merger::ChooseIndex() const {
  if (active_ == 0) return 0;
  std::vector<uint64_t>& keys = keys_;
  size_t best = 0;
  size_t best_count = ~size_t{0};
  uint8_t bytes[2 * kMaxMergePositions];
  std::span<const uint8_t> code(bytes, 2 * positions_);
  for (size_t p = 0; p < positions_; ++p) {
    keys.clear();
    for (const Item& item : items_) {
      if (!item.active) continue;
      Bytes(item, bytes);
      bytes[2 * p] = bytes[2 * p + 1] = 0;
      keys.push_back(codec_.Hash(code));
    }
    size_t count = CountDistinct(keys, bucket_, sorted_keys_);
    if (count < best_count) {
      best_count = count;
      best = p;
    }
  }
  return static_cast<int>(best);
}

Outside Merger::OutsideOf(uint32_t id, int index) const {
  std::array<uint16_t, kMaxMergePositions> m = items_[id].masks;
  m[static_cast<size_t>(index)] = 0;
  Outside o;
  std::memcpy(&o.lo, m.data(), 8);
  std::memcpy(&o.hi, m.data() + 4, 8);
  o.id = id;
  return o;
}

int64_t Merger::Pass(int index) {
  if (active_ < 2 || index < 0 || static_cast<size_t>(index) >= positions_) return 0;
  uint16_t stop = stops_[static_cast<size_t>(index)];

  // Codes equal outside `index` form a group that merges only within itself. Spread the
  // codes over buckets by those bytes (stable, so list order holds within a bucket), then
  // chain the equal ones of each bucket and merge group after group.
  std::vector<Outside>& entries = entries_;
  entries.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].active) entries.push_back(OutsideOf(static_cast<uint32_t>(i), index));
  }
  int bits = BucketBits(entries.size());
  std::vector<uint32_t> bound = SortIntoBuckets(
      entries, bits, [bits](const Outside& o) { return BucketOf(o.Mixed(), bits); }, bucket_,
      sorted_entries_);

  int64_t absorbed = 0;
  std::vector<uint32_t> slots, next, tail, members;
  for (size_t b = 0; b + 1 < bound.size(); ++b) {
    size_t first = bound[b], size = bound[b + 1] - first;
    if (size < 2) continue;
    slots.assign(TableSize(size), 0);
    next.assign(size, kNone);
    tail.assign(size, kNone);
    size_t mask = slots.size() - 1;
    for (uint32_t e = 0; e < size; ++e) {
      const Outside& o = entries[first + e];
      for (size_t s = o.Mixed() & mask;; s = (s + 1) & mask) {
        if (slots[s] == 0) {
          slots[s] = e + 1;
          tail[e] = e;
          break;
        }
        uint32_t head = slots[s] - 1;
        if (entries[first + head].Same(o)) {
          next[tail[head]] = e;
          tail[head] = e;
          break;
        }
      }
    }
    for (uint32_t e = 0; e < size; ++e) {
      if (tail[e] == kNone || next[e] == kNone) continue;
      members.clear();
      for (uint32_t j = e; j != kNone; j = next[j]) members.push_back(entries[first + j].id);
      absorbed += members.size() <= kScanGroup ? ScanGroup(members, index, stop)
                                               : QueueGroup(members, index, stop);
    }
  }
  if (absorbed > 0) {
    std::erase_if(items_, [](const Item& item) { return item.absorbed; });
    active_ -= static_cast<size_t>(absorbed);
  }
  return absorbed;
}

template <class Grow>
void Merger::ForEachBase(std::span<const uint32_t> members, size_t at, uint16_t stop, Grow&& grow) {
  for (size_t b = 0; b < members.size(); ++b) {
    Item& base = items_[members[b]];
    if (base.absorbed || !Mergeable(base.masks[at], stop)) continue;
    uint16_t m = base.masks[at];
    uint16_t grown = grow(b, m);
    if (grown != m) {
      base.masks[at] = grown;
      base.grown = true;
    }
  }
}

// Each code in turn, unless absorbed, grows by every later code it can join, in order.
int64_t Merger::ScanGroup(std::span<const uint32_t> members, int index, uint16_t stop) {
  size_t at = static_cast<size_t>(index);
  int64_t absorbed = 0;
  ForEachBase(members, at, stop, [&](size_t b, uint16_t m) {
    for (size_t j = b + 1; j < members.size() && m != stop; ++j) {
      Item& other = items_[members[j]];
      if (other.absorbed || !CanJoin(m, other.masks[at], stop)) continue;
      m |= other.masks[at];
      other.absorbed = true;
      ++absorbed;
    }
    return m;
  });
  return absorbed;
}

// The same result as ScanGroup for large groups. The codes of each usable mask wait in a
// queue in list order. Every code before the current base has been a base or was absorbed,
// and a skipped code shares a value with the base, which only grows; so the next code the
// scan would absorb is the earliest queue head whose mask is disjoint from the base's.
int64_t Merger::QueueGroup(std::span<const uint32_t> members, int index, uint16_t stop) {
  size_t at = static_cast<size_t>(index);
  if (queue_of_.empty()) queue_of_.assign(size_t{1} << 16, -1);
  std::vector<uint16_t> masks;
  std::vector<uint32_t> head, end;
  for (uint32_t id : members) {
    uint16_t m = items_[id].masks[at];
    if (!Mergeable(m, stop)) continue;
    if (queue_of_[m] < 0) {
      queue_of_[m] = static_cast<int32_t>(masks.size());
      masks.push_back(m);
      end.push_back(0);
    }
    ++end[static_cast<size_t>(queue_of_[m])];
  }
  size_t queues = masks.size();
  head.resize(queues);
  uint32_t sum = 0;
  for (size_t q = 0; q < queues; ++q) {
    head[q] = sum;
    sum += end[q];
    end[q] = head[q];
  }
  std::vector<uint32_t> order(sum);
  for (size_t j = 0; j < members.size(); ++j) {
    uint16_t m = items_[members[j]].masks[at];
    if (!Mergeable(m, stop)) continue;
    order[end[static_cast<size_t>(queue_of_[m])]++] = static_cast<uint32_t>(j);
  }

  int64_t absorbed = 0;
  ForEachBase(members, at, stop, [&](size_t b, uint16_t m) {
    size_t own = static_cast<size_t>(queue_of_[m]);
    KELTO_ASSERT(head[own] < end[own] && order[head[own]] == b);
    ++head[own];
    uint16_t grown = m;
    while (grown != stop) {
      size_t best = queues;
      uint32_t best_at = kNone;
      for (size_t q = 0; q < queues; ++q) {
        if ((masks[q] & grown) != 0 || head[q] == end[q]) continue;
        if (order[head[q]] < best_at) {
          best_at = order[head[q]];
          best = q;
        }
      }
      if (best == queues) break;
      ++head[best];
      items_[members[best_at]].absorbed = true;
      grown |= masks[best];
      ++absorbed;
    }
    return grown;
  });
  for (uint16_t m : masks) queue_of_[m] = -1;
  return absorbed;
}

void Merger::Store(codes::FCode& set, bool to_dec) const {
  const codes::CodeList& in = set.List();
  codes::CodeList out;
  if (positions_ > 0) out.Reserve(items_.size(), static_cast<uint8_t>(2 * positions_));
  codes::ByteBuffer converted;
  for (const Item& item : items_) {
    codes::CodeView original = in[item.origin];
    if (item.grown) {
      codes::CodeFlags flags = original.flags();
      flags.bits |= codes::CodeFlags::kFs | codes::CodeFlags::kBin;
      Bytes(item, out.AppendUninit(static_cast<uint8_t>(2 * positions_), flags));
    } else if (to_dec && item.active && original.IsBin() && !original.IsFs()) {
      converted.Set(original.B());
      converted.SetLen(original.Len());
      converted.SetFlags(original.flags());
      codec_.ToDec(converted);
      out.Append(converted.View());
    } else {
      // Decimal and compound codes are what ToDec would leave them.
      out.Append(original);
    }
  }
  set.List() = std::move(out);
}

}  // namespace

void MergeWithStops(codes::FCode& set, std::span<const uint16_t, kMaxMergePositions> stops) {
  if (set.Count() < 2) return;
  Merger merger(set.codec(), stops);
  merger.Load(set, true);
  while (merger.Pass(merger.ChooseIndex()) > 0) {
  }
  merger.Store(set, true);
}

void Merge(codes::FCode& set) { MergeWithStops(set, kStopsQxc); }

void MergeP5(codes::FCode& set) { MergeWithStops(set, kStopsP5); }

int GetBinCodeMinIndex(const codes::FCode& set) {
  Merger merger(set.codec(), kStopsP5);
  merger.Load(set, false);
  return merger.ChooseIndex();
}

int FBinIndexDiff(codes::CodeView a, codes::CodeView b) {
  if (a.Len() != b.Len()) return -1;
  int found = -1;
  for (size_t p = 0; p < size_t{a.Len()} / 2; ++p) {
    if (a[2 * p] == b[2 * p] && a[2 * p + 1] == b[2 * p + 1]) continue;
    if (found >= 0) return -1;
    found = static_cast<int>(p);
  }
  return found < 0 ? 0 : found;
}

int64_t MergeByIndex(codes::FCode& set, int index,
                     std::span<const uint16_t, kMaxMergePositions> stops) {
  Merger merger(set.codec(), stops);
  merger.Load(set, false);
  int64_t absorbed = merger.Pass(index);
  if (absorbed > 0) merger.Store(set, false);
  return absorbed;
}

}  // namespace kelto::codec::positional
