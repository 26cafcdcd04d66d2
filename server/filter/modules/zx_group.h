#pragma once

// The vertical group-count conditions (see zx.h for the column of hit counts): a group is a
// maximal stretch of equal consecutive hit counts. zxzs ("纵向 - 组数") bounds, per item, how
// many groups of a hit count have a length in a range; zxzsdb ("纵向 - 组数对比") and
// zxzsdb.v2 ("纵向 - 组数对比(新)") bound the difference of those numbers between two reference
// lists A and B. Execute tests the running count of failing items after each failure; Debug
// tests the final total once (so the two can differ when tolerance is off or a lower bound is
// above what the first failures reach).
//
// Thread-safety as zx.h.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "filter/modules/zx.h"

namespace kelto::filter::modules {

// One count over a column: the groups of hit count `hit` whose length lies in `length`.
struct ZxGroupCount {
  int64_t hit = 0;
  Range length;
};

// Counts several ZxGroupCount in one pass over a column.
class ZxGroupCounter {
 public:
  // Every hit must lie in 0 … kZxMaxHit.
  void Set(std::vector<ZxGroupCount> counts);
  size_t size() const { return counts_.size(); }
  // out[i]: the number of groups of the code's column that count i accepts (size() entries,
  // zeroed by the caller).
  void Count(const ZxReference& ref, codes::CodeView code, int64_t* out) const;

 private:
  // Up to this many counts test every group end without branching.
  static constexpr size_t kBranchFree = 8;

  std::vector<ZxGroupCount> counts_;
  std::array<std::vector<uint16_t>, kZxMaxHit + 1> by_hit_;  // indices of counts_ per hit
};

// Parameters of zxzs, wire {"err", "err1", "ck", "f": [{"c": [texts]}], "hit": [HitValue]}; an
// item's "hit" "e" is its group-length range and "s" its group-count range.
struct ZxZsConfig {
  Range error;
  Range error_super;
  bool allow_error = false;  // both bounds of "err" or both of "err1" are not 0
  std::vector<HitValue> hit;
  ZxReference file;
  ZxGroupCounter counter;

  // Errors as ZxLxConfig::Unmarshal, without the file-record ones.
  void Unmarshal(const Json* p, const FCodeNew& make, size_t positions);
  // The group count of each item (hit.size() entries).
  void Counts(codes::CodeView code, int64_t* out) const;
  bool CheckHit(codes::CodeView code) const;
};

class FilterZxZs : public ZxFilter<ZxZsConfig> {
 public:
  using ZxFilter::ZxFilter;
  // Items {"i": {"t": "命中%d"}, "f": "连续=…,组数=…", "v": count, "k"}, "f" "n~x=j".
  DebugResult Debug(codes::CodeView code) override;
};

// Lists A and B with the same compared positions and one counter each.
struct ZxPair {
  ZxReference a;
  ZxReference b;
  ZxGroupCounter count_a;
  ZxGroupCounter count_b;

  // Reads "c" for both lists; throws "未选择计算位置", "无效参数设置" and the reader's error.
  void ReadCheck(const Json* p, size_t positions);
  // Reads "fa" and "fb"; throws the reader's and the codec's errors, and "对比号码为空" when
  // either list is empty.
  void ReadFiles(const Json* p, const FCodeNew& make);
  // d[i] = count A − count B of item i (count_a.size() entries).
  void Differences(codes::CodeView code, int64_t* d, int64_t* count_a_out = nullptr,
                   int64_t* count_b_out = nullptr) const;
};

// Parameters of zxzsdb, wire {"e", "c", "fa", "fb", "h": [HitValue]}: an item's "id" and "hit"
// "e" (group length) serve both lists, "hit" "s" bounds the difference.
struct ZxDiffConfig {
  Range error;
  bool allow_error = false;  // both bounds of "e" are not 0
  std::vector<HitValue> hit;
  ZxPair files;

  void Unmarshal(const Json* p, const FCodeNew& make, size_t positions);
  bool CheckHit(codes::CodeView code) const;
};

// Hit count and group-length range of one list, wire {"h", "r"}; text "中%d=%d~%d".
struct HitValueDiff {
  int64_t hit = 0;
  Range range;

  void Unmarshal(const Json* v);
  std::string String() const;
};

// An item of the new form, wire {"r": difference, "a": HitValueDiff, "b": HitValueDiff}; text
// "A(…) - B(…)\n差值(n~x)".
struct HitValueV2 {
  Range range;
  HitValueDiff range_a;
  HitValueDiff range_b;

  void Unmarshal(const Json* v);
  std::string String() const;
};

// Parameters of zxzsdb.v2: as ZxDiffConfig with every item of "h" kept.
struct ZxDiffConfigV2 {
  Range error;
  bool allow_error = false;
  std::vector<HitValueV2> hit;
  ZxPair files;

  void Unmarshal(const Json* p, const FCodeNew& make, size_t positions);
  bool CheckHit(codes::CodeView code) const;
};

class FilterZxCz : public ZxFilter<ZxDiffConfig> {
 public:
  using ZxFilter::ZxFilter;
  // Items {"i": {"t": "命中%d"}, "f": "个数=…,差值=…", "v": count A, "k"}, "f" "n~x,n~x=j ".
  DebugResult Debug(codes::CodeView code) override;
};

class FilterZxCzV2 : public ZxFilter<ZxDiffConfigV2> {
 public:
  using ZxFilter::ZxFilter;
  // Items {"i": {"t": item text}, "f": "a-b=d", "v": d, "k"}, "f" "n~x=j ".
  DebugResult Debug(codes::CodeView code) override;
};

}  // namespace kelto::filter::modules
