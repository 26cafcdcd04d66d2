#include "codec/sfc/merge.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "codec/base.h"
#include "codec/sfc/sfc.h"
#include "codes/code_index.h"

namespace kelto::codec::sfc {

namespace {

// The number of distinct keys; `slots` is scratch.
size_t CountDistinct(const std::vector<uint64_t>& keys, std::vector<uint64_t>& slots) {
  size_t cap = 16;
  while (cap < 2 * keys.size()) cap *= 2;
  // Slots hold mixed keys + 1, so 0 marks a free slot; the one key that mixes to 2^64 − 1 is
  // counted apart.
  slots.assign(cap, 0);
  size_t mask = cap - 1, distinct = 0;
  bool top = false;
  for (uint64_t key : keys) {
    uint64_t m = Mix(key);
    if (m == ~uint64_t{0}) {
      distinct += top ? 0 : 1;
      top = true;
      continue;
    }
    for (size_t s = m & mask;; s = (s + 1) & mask) {
      if (slots[s] == m + 1) break;
      if (slots[s] == 0) {
        slots[s] = m + 1;
        ++distinct;
        break;
      }
    }
  }
  return distinct;
}

// The codes of a set that take part in merging, merged pass by pass and written back at the
// end.
class Work {
 public:
  // Takes the unmarked codes of the first unmarked code's length; with `to_bin` each is first
  // converted with the codec's ToBin (a conversion that changes the length leaves the code
  // out).
  Work(const codes::FCode& set, bool to_bin);

  size_t size() const { return flags_.size(); }
  int ChooseIndex() const;
  int64_t Pass(int p);
  // Replaces the set's codes: taking part ones from here (with `to_dec` converted with the
  // codec's ToDec), absorbed ones dropped, the others as they were, all in set order.
  void Store(codes::FCode& set, bool to_dec) const;

 private:
  uint8_t* At(size_t i) { return bytes_.data() + i * len_; }
  const uint8_t* At(size_t i) const { return bytes_.data() + i * len_; }
  bool SameOutside(size_t i, size_t j, size_t p) const {
    const uint8_t* a = At(i);
    const uint8_t* b = At(j);
    return std::memcmp(a, b, p) == 0 && std::memcmp(a + p + 1, b + p + 1, len_ - p - 1) == 0;
  }
  void MergeGroup(std::span<const uint32_t> group, size_t p, std::vector<uint8_t>& dead);

  const codes::Code& codec_;
  uint8_t len_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<codes::CodeFlags> flags_;
  std::vector<uint32_t> origin_;  // place in the set, ascending
  std::vector<uint8_t> part_;     // per place in the set: taking part
  mutable std::vector<uint64_t> keys_, slots_;
};

Work::Work(const codes::FCode& set, bool to_bin) : codec_(set.codec()) {
  const codes::CodeList& list = set.List();
  part_.assign(list.size(), 0);
  bool first = true;
  codes::ByteBuffer b;
  for (size_t i = 0; i < list.size(); ++i) {
    codes::CodeView code = list[i];
    if (code.IsDel()) continue;
    if (first) {
      first = false;
      len_ = code.Len();
    }
    if (code.Len() != len_ || len_ == 0) continue;
    b = codes::ByteBuffer(code);
    if (to_bin) codec_.ToBin(b);
    if (b.Len() != len_) continue;
    bytes_.insert(bytes_.end(), b.data(), b.data() + len_);
    flags_.push_back(b.flags());
    origin_.push_back(static_cast<uint32_t>(i));
    part_[i] = 1;
  }
}

int Work::ChooseIndex() const {
  if (size() == 0) return 0;
  int best = 0;
  size_t best_count = ~size_t{0};
  uint8_t tmp[codes::ByteBuffer::kMaxLen];
  std::span<const uint8_t> code(tmp, len_);
  keys_.resize(size());
  for (size_t p = 0; p < len_; ++p) {
    for (size_t i = 0; i < size(); ++i) {
      std::memcpy(tmp, At(i), len_);
      if ((tmp[p] & ~kAllResults) == 0) tmp[p] = 0;
      keys_[i] = codec_.Hash(code);
    }
    size_t count = CountDistinct(keys_, slots_);
    if (count < best_count) {
      best_count = count;
      best = static_cast<int>(p);
    }
  }
  return best;
}

// The sequential walk of the pass restricted to one group of codes equal outside p, which
// gives the same result: a code only ever merges with codes of its own group.
void Work::MergeGroup(std::span<const uint32_t> group, size_t p, std::vector<uint8_t>& dead) {
  // suffix[j]: the union of the bytes at p of members j and later. Once the growing byte holds
  // all of it, no later member can widen it.
  std::vector<uint8_t> suffix(group.size() + 1, 0);
  for (size_t j = group.size(); j-- > 0;) {
    suffix[j] = static_cast<uint8_t>(suffix[j + 1] | At(group[j])[p]);
  }
  for (size_t gi = 0; gi < group.size(); ++gi) {
    uint32_t a_id = group[gi];
    if (dead[a_id]) continue;
    unsigned a = At(a_id)[p];
    bool grown = false;
    for (size_t gj = gi + 1; gj < group.size(); ++gj) {
      // A not-played byte contains nothing and 11 grows no further.
      if (a == 0 || a == kAllResults || (a | suffix[gj]) == a) break;
      uint32_t b_id = group[gj];
      if (dead[b_id]) continue;
      unsigned b = At(b_id)[p];
      // Disjoint options only: a union of overlapping ones would drop the bets they share.
      if ((a & b) == 0 && b != 0 && b != kAllResults) {
        a |= b;
        dead[b_id] = 1;
        grown = true;
      }
    }
    if (grown) {
      At(a_id)[p] = static_cast<uint8_t>(a);
      flags_[a_id].bits |= codes::CodeFlags::kFs | codes::CodeFlags::kBin;
    }
  }
}

int64_t Work::Pass(int index) {
  size_t n = size();
  if (n < 2 || index < 0 || index >= len_) return 0;
  size_t p = static_cast<size_t>(index);

  // Codes equal outside p share a key; sorting by (key, place) lines each group up in list
  // order. Equal keys are confirmed by the bytes.
  std::vector<std::pair<uint64_t, uint32_t>> keyed(n);
  uint8_t tmp[codes::ByteBuffer::kMaxLen];
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(tmp, At(i), len_);
    tmp[p] = 0;
    keyed[i] = {codes::HashBytes(std::span<const uint8_t>(tmp, len_)), static_cast<uint32_t>(i)};
  }
  std::sort(keyed.begin(), keyed.end());

  std::vector<uint8_t> dead(n, 0);
  std::vector<uint32_t> run, group, rest;
  for (size_t s = 0; s < n;) {
    size_t e = s + 1;
    while (e < n && keyed[e].first == keyed[s].first) ++e;
    if (e - s >= 2) {
      run.clear();
      for (size_t k = s; k < e; ++k) run.push_back(keyed[k].second);
      while (run.size() >= 2) {
        group.clear();
        rest.clear();
        for (uint32_t id : run) {
          (group.empty() || SameOutside(group[0], id, p) ? group : rest).push_back(id);
        }
        if (group.size() >= 2) MergeGroup(group, p, dead);
        run.swap(rest);
      }
    }
    s = e;
  }

  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (dead[i]) continue;
    if (kept != i) {
      std::memmove(At(kept), At(i), len_);
      flags_[kept] = flags_[i];
      origin_[kept] = origin_[i];
    }
    ++kept;
  }
  bytes_.resize(kept * len_);
  flags_.resize(kept);
  origin_.resize(kept);
  return static_cast<int64_t>(n - kept);
}

void Work::Store(codes::FCode& set, bool to_dec) const {
  const codes::CodeList& list = set.List();
  codes::CodeList out;
  out.Reserve(list.size(), len_);
  size_t k = 0;
  codes::ByteBuffer b;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!part_[i]) {
      out.Append(list[i]);
      continue;
    }
    if (k >= origin_.size() || origin_[k] != i) continue;  // absorbed
    b = codes::ByteBuffer(std::span<const uint8_t>(At(k), len_), flags_[k]);
    if (to_dec) codec_.ToDec(b);
    out.Append(b.View());
    ++k;
  }
  set.List() = std::move(out);
}

}  // namespace

void Merge(codes::FCode& set) {
  if (set.List().size() < 2) return;
  Work work(set, true);
  if (work.size() < 2) return;
  while (work.Pass(work.ChooseIndex()) > 0) {
  }
  work.Store(set, true);
}

int GetZcBinCodeMinIndex(const codes::FCode& set) { return Work(set, false).ChooseIndex(); }

int64_t MergeSfcByIndex(codes::FCode& set, int p) {
  Work work(set, false);
  int64_t removed = work.Pass(p);
  if (removed > 0) work.Store(set, false);
  return removed;
}

}  // namespace kelto::codec::sfc
