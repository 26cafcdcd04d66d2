/*
 * Judges codes by how many groups of equal hit counts they form against one reference list, or by
 * how those numbers differ between two lists. Each Unmarshal turns its items into ZxGroupCount
 * entries in the same order, so index i means the same item in the counters, the results and the
 * item list. ZxGroupCounter walks a column once and adds to the caller's zeroed array; ZxPair does
 * this for lists A and B and subtracts. CheckHit then stops at the first count of failing items
 * that the tolerance refuses, while Debug goes through all items and tests the total.
 */
#include "filter/modules/zx_group.h"

#include <fmt/format.h>

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"

namespace kelto::filter::modules {

namespace {

// Callers go on to use the value they just tested, so this must never return.
[[noreturn]] void ZxGroupBadSettings() { throw Error("无效参数设置"); }

// Zeroed per-item counters: on the stack for the usual handful of items, so judging a code
// allocates nothing.
class Counters {
 public:
  // Up to 64 counters use the array that is already zeroed; from 65 on the vector is filled first,
  // because data_ must point at its final storage.
  explicit Counters(size_t n) {
    if (n > kInline) heap_.assign(n, 0);
    data_ = n > kInline ? heap_.data() : inline_.data();
  }
  int64_t* data() { return data_; }
  int64_t operator[](size_t i) const { return data_[i]; }

 private:
  static constexpr size_t kInline = 64;
  std::array<int64_t, kInline> inline_{};
  std::vector<int64_t> heap_;
  // May point into this very object, so a copy would still refer to the counters of its source;
  // hand on data() instead.
  int64_t* data_;
};

// Items of the new form do not pass through ZxCheckedItems, so their hit counts are bounded here
// before ZxGroupCounter::Set uses them as indices.
void CheckHitOf(const HitValueDiff& d) {
  if (d.hit < 0 || d.hit > kZxMaxHit) ZxGroupBadSettings();
}

}  // namespace

// Replaces any earlier counts and rebuilds the index: for the hit counts 2, 0, 2, by_hit_[2] holds
// 0 and 2, and by_hit_[0] holds 1.
void ZxGroupCounter::Set(std::vector<ZxGroupCount> counts) {
  counts_ = std::move(counts);
  for (auto& v : by_hit_) v.clear();
  for (size_t i = 0; i < counts_.size(); ++i) {
    by_hit_[static_cast<size_t>(counts_[i].hit)].push_back(static_cast<uint16_t>(i));
  }
}

// The start value -1 matches no valid hit count, so the first reference closes nothing. For the
// column 1, 1, 0, 1, a count of hit 1 with length 1~1 gives 1: the opening group is two long and
// only the last one fits.
void ZxGroupCounter::Count(const ZxReference& ref, codes::CodeView code, int64_t* out) const {
  int last = -1;
  int64_t len = 0;
  const size_t n = counts_.size();
  if (n <= kBranchFree) {
    // Every count tests every closed group without a branch: hit counts follow no pattern, so
    // branching on each group end would mispredict.
    auto close = [&](int64_t changed) {
      for (size_t i = 0; i < n; ++i) {
        const ZxGroupCount& c = counts_[i];
        // Each comparison yields 0 or 1, and & evaluates them all, so the sum grows by 1 only when
        // a group has just ended and both its hit count and its length fit.
        out[i] += changed & (last == c.hit) & (len >= c.length.min) & (len <= c.length.max);
      }
    };
    ref.Column(code, [&](int h) {
      const int64_t changed = h != last;
      // Must run before len and last are updated, as it tests the group that has just ended.
      close(changed);
      len = changed ? 1 : len + 1;
      last = h;
    });
    // No change follows the last group, so it is closed here; with an empty list last is still -1
    // and nothing is added.
    close(1);
    return;
  }
  auto close = [&] {
    // Keeps the index inside by_hit_: last is -1 before the first reference, and a hit count above
    // 15 cannot be named by an item.
    if (last < 0 || last > kZxMaxHit) return;
    for (uint16_t i : by_hit_[static_cast<size_t>(last)]) {
      if (counts_[i].length.In(len)) ++out[i];
    }
  };
  ref.Column(code, [&](int h) {
    if (h == last) {
      ++len;
      return;
    }
    close();
    last = h;
    len = 1;
  });
  close();
}

void ZxZsConfig::Unmarshal(const Json* p, const FCodeNew& make, size_t positions) {
  if (p == nullptr) ZxGroupBadSettings();
  error.Unmarshal(Member(p, "err"));
  error_super.Unmarshal(Member(p, "err1"));
  allow_error = error.Allow() || error_super.Allow();
  file.ReadCheck(Member(p, "ck"), positions);
  hit = ZxCheckedItems(Member(p, "hit"));
  std::vector<ZxGroupCount> counts;
  // The first range of an item is its group length and goes to the counter; the second bounds the
  // number of groups and is tested in CheckHit.
  for (const HitValue& h : hit) counts.push_back({h.hit, h.range.error});
  counter.Set(std::move(counts));
  file.Read(Member(p, "f"), ZxRecords::kLists, make);
}

void ZxZsConfig::Counts(codes::CodeView code, int64_t* out) const {
  counter.Count(file, code, out);
}

// An item for hit 2 with length 3~5 and group number 1~2 passes when the stretches of 2 are 3, 4
// and 1 long, since two of them fit. An item without fitting groups is tested with 0.
bool ZxZsConfig::CheckHit(codes::CodeView code) const {
  if (file.Empty()) return false;
  Counters k(hit.size());
  Counts(code, k.data());
  int64_t failures = 0;
  for (size_t i = 0; i < hit.size(); ++i) {
    if (hit[i].range.super.In(k[i])) continue;
    // With "err" 0~1 the first failing item is tolerated and the second, making 2, rejects. The
    // count is raised only when tolerance is on.
    if (!allow_error || !error.In(++failures)) return false;
  }
  return true;
}

DebugResult FilterZxZs::Debug(codes::CodeView code) {
  Json items = Json::array();
  int64_t j = 0;
  Counters k(limit_.hit.size());
  // Without references the counters stay 0; the items are still listed, but pass below is false.
  if (!limit_.file.Empty()) limit_.Counts(code, k.data());
  for (size_t i = 0; i < limit_.hit.size(); ++i) {
    const HitValue& h = limit_.hit[i];
    Json o = Json::object();
    o["i"] = {{"t", fmt::format("命中{}", h.hit)}};
    o["f"] = fmt::format("连续={},组数={}", h.range.error.String(), h.range.super.String());
    o["v"] = k[i];
    if (h.range.super.In(k[i])) {
      o["k"] = true;
    } else {
      ++j;
    }
    items.push_back(std::move(o));
  }
  const bool pass = !limit_.file.Empty() && (j == 0 || limit_.error.In(j));
  std::string text = fmt::format("{}={}", limit_.error.String(), j);
  return {CheckNode(Args(), std::move(items), std::move(text)), pass};
}

// Takes the whole parameter object, unlike ZxReference::ReadCheck, which takes the flags
// themselves. Call it before ReadFiles, since loading clears the positions not compared.
void ZxPair::ReadCheck(const Json* p, size_t positions) {
  a.ReadCheck(Member(p, "c"), positions);
  b.ReadCheck(Member(p, "c"), positions);
}

void ZxPair::ReadFiles(const Json* p, const FCodeNew& make) {
  codes::FCode fa = ReadZxReferences(Member(p, "fa"), ZxRecords::kLists, make);
  codes::FCode fb = ReadZxReferences(Member(p, "fb"), ZxRecords::kLists, make);
  // Both lists are tested before either is kept, so after a successful read neither is empty and
  // callers need to ask only a.
  if (fa.Count() == 0 || fb.Count() == 0) throw Error("对比号码为空");
  a.Load(std::move(fa));
  b.Load(std::move(fb));
}

// Both counters must hold the same number of items, as the size is taken from count_a. The lists
// may differ in length, because each is grouped on its own.
void ZxPair::Differences(codes::CodeView code, int64_t* d, int64_t* count_a_out,
                         int64_t* count_b_out) const {
  const size_t n = count_a.size();
  Counters ca(n);
  Counters cb(n);
  count_a.Count(a, code, ca.data());
  count_b.Count(b, code, cb.data());
  for (size_t i = 0; i < n; ++i) {
    // Signed: 2 groups in A and 5 in B give -3. This assigns rather than adds, so d need not be
    // zeroed.
    d[i] = ca[i] - cb[i];
    if (count_a_out != nullptr) count_a_out[i] = ca[i];
    if (count_b_out != nullptr) count_b_out[i] = cb[i];
  }
}

void ZxDiffConfig::Unmarshal(const Json* p, const FCodeNew& make, size_t positions) {
  if (p == nullptr) ZxGroupBadSettings();
  error.Unmarshal(Member(p, "e"));
  allow_error = error.Allow();
  files.ReadCheck(p, positions);
  hit = ZxCheckedItems(Member(p, "h"));
  std::vector<ZxGroupCount> counts;
  for (const HitValue& h : hit) counts.push_back({h.hit, h.range.error});
  // A gets a copy and B the original, so the copy has to be made first.
  files.count_a.Set(counts);
  files.count_b.Set(std::move(counts));
  files.ReadFiles(p, make);
}

bool ZxDiffConfig::CheckHit(codes::CodeView code) const {
  if (files.a.Empty()) return false;
  Counters d(hit.size());
  files.Differences(code, d.data());
  int64_t failures = 0;
  for (size_t i = 0; i < hit.size(); ++i) {
    if (hit[i].range.super.In(d[i])) continue;
    if (!allow_error || !error.In(++failures)) return false;
  }
  return true;
}

void HitValueDiff::Unmarshal(const Json* v) {
  // A null value keeps the defaults, and the default hit count 0 passes CheckHitOf.
  if (v == nullptr) return;
  hit = IntOf(Member(v, "h"));
  range.Unmarshal(Member(v, "r"));
}

std::string HitValueDiff::String() const { return fmt::format("中{}={}", hit, range.String()); }

void HitValueV2::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  range.Unmarshal(Member(v, "r"));
  range_a.Unmarshal(Member(v, "a"));
  range_b.Unmarshal(Member(v, "b"));
}

std::string HitValueV2::String() const {
  return fmt::format("A({}) - B({})\n差值({})", range_a.String(), range_b.String(), range.String());
}

void ZxDiffConfigV2::Unmarshal(const Json* p, const FCodeNew& make, size_t positions) {
  if (p == nullptr) ZxGroupBadSettings();
  error.Unmarshal(Member(p, "e"));
  allow_error = error.Allow();
  files.ReadCheck(p, positions);
  // Items are appended below, so those of an earlier read must go first.
  hit.clear();
  if (const Json* h = Member(p, "h"); h != nullptr && h->is_array()) {
    for (const Json& item : *h) {
      HitValueV2 v;
      v.Unmarshal(&item);
      CheckHitOf(v.range_a);
      CheckHitOf(v.range_b);
      hit.push_back(v);
    }
  }
  if (hit.empty()) throw Error("未激活命中参数");
  std::vector<ZxGroupCount> a;
  std::vector<ZxGroupCount> b;
  for (const HitValueV2& h : hit) {
    // A and B may ask for different hit counts and lengths; pushing both in one loop keeps entry i
    // of each list on item i, as Differences requires.
    a.push_back({h.range_a.hit, h.range_a.range});
    b.push_back({h.range_b.hit, h.range_b.range});
  }
  files.count_a.Set(std::move(a));
  files.count_b.Set(std::move(b));
  files.ReadFiles(p, make);
}

bool ZxDiffConfigV2::CheckHit(codes::CodeView code) const {
  if (files.a.Empty()) return false;
  Counters d(hit.size());
  files.Differences(code, d.data());
  int64_t failures = 0;
  for (size_t i = 0; i < hit.size(); ++i) {
    // The item's own range bounds the difference here; the ranges in range_a and range_b are group
    // lengths already used by the counters.
    if (hit[i].range.In(d[i])) continue;
    if (!allow_error || !error.In(++failures)) return false;
  }
  return true;
}

namespace {

// "j " after failures, "0" without: the texts of the comparison checks.
std::string FailureText(int64_t j) { return j > 0 ? fmt::format("{} ", j) : "0"; }

}  // namespace

DebugResult FilterZxCz::Debug(codes::CodeView code) {
  const size_t n = limit_.hit.size();
  Counters d(n);
  Counters ca(n);
  if (!limit_.files.a.Empty()) limit_.files.Differences(code, d.data(), ca.data());
  Json items = Json::array();
  int64_t j = 0;
  for (size_t i = 0; i < n; ++i) {
    const HitValue& h = limit_.hit[i];
    Json o = Json::object();
    o["i"] = {{"t", fmt::format("命中{}", h.hit)}};
    o["f"] = fmt::format("个数={},差值={}", h.range.error.String(), h.range.super.String());
    // Shows the count of list A although the verdict rests on the difference: with 4 groups in A
    // and 3 in B it shows 4 while 1 is tested.
    o["v"] = ca[i];
    if (h.range.super.In(d[i])) {
      o["k"] = true;
    } else {
      ++j;
    }
    items.push_back(std::move(o));
  }
  const bool pass = !limit_.files.a.Empty() && (j == 0 || limit_.error.In(j));
  std::string text =
      fmt::format("{},{}={}", limit_.error.String(), limit_.error.String(), FailureText(j));
  return {CheckNode(Args(), std::move(items), std::move(text)), pass};
}

DebugResult FilterZxCzV2::Debug(codes::CodeView code) {
  const size_t n = limit_.hit.size();
  Counters d(n);
  Counters ca(n);
  Counters cb(n);
  // The outputs are the difference, then A, then B; 5 and 3 groups are shown as "5-3=2".
  if (!limit_.files.a.Empty()) limit_.files.Differences(code, d.data(), ca.data(), cb.data());
  Json items = Json::array();
  int64_t j = 0;
  for (size_t i = 0; i < n; ++i) {
    const HitValueV2& h = limit_.hit[i];
    Json o = Json::object();
    o["i"] = {{"t", h.String()}};
    o["f"] = fmt::format("{}-{}={}", ca[i], cb[i], d[i]);
    o["v"] = d[i];
    if (h.range.In(d[i])) {
      o["k"] = true;
    } else {
      ++j;
    }
    items.push_back(std::move(o));
  }
  const bool pass = !limit_.files.a.Empty() && (j == 0 || limit_.error.In(j));
  std::string text = fmt::format("{}={}", limit_.error.String(), FailureText(j));
  return {CheckNode(Args(), std::move(items), std::move(text)), pass};
}

}  // namespace kelto::filter::modules
