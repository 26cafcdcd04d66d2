#pragma once

// The keno whole-set conditions: the wheel shrink (znbc, "中N保C") and the hot ordering
// (sort.hot, "排序 - 冷热") by the heat of each number in the single-number statistics.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "codes/code.h"
#include "codes/fcode.h"
#include "filter/kinds.h"
#include "omit/hit.h"
#include "omit/item.h"

namespace kelto::filter::kl8 {

// Keeps codes that differ enough: the keno codec's Shrink with the guarantee level "n" (0 when
// absent, 1 when negative) and the seed "rs" (its low 32 bits; 0 seeds from the clock). The
// survivors hold their numbers ascending; a set of one code or none is left as it is. Throws
// the codec's error for codes without a play size, the set unchanged.
class FilterShrink : public FilterVoid {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  // Inside a group it keeps every single code.
  bool Execute(codes::CodeView) override { return true; }
  void Select(const Batch&, Selection&) override {}
  void ExecuteMulti(codes::FCode& set) override;

 private:
  int num_ = 0;
  uint32_t seed_ = 0;
};

// The heat of every number 1-80 (index 0 and indexes above 80 stay 0): its hit count, mean gap
// and current gap, each over the largest of all numbers. Written by Init, then only read.
class HotBy {
 public:
  static constexpr size_t kSize = 81;

  // From the statistics of the single-number category (entries 0 … 79 for numbers 1 … 80):
  // Count = c1 / max c1, Avg = m / max m (over the finite means; a mean that is not finite
  // gives 0), Value = v / max v, or 0.03 when v is 0. A zero maximum gives 0.
  void Init(const omit::Item& item);

  // −(c·log2 c + a·log2 a + v·log2 v) of the number's heat, each term 0 for a heat of 0; 0 for
  // a number outside 1-80. Never NaN. Reads the three lists as they are.
  double Ratio(size_t number) const;
  // Caches Ratio of every number for Score; Init calls it, a caller that fills the lists itself
  // calls it after.
  void Finish();
  // The sum of the cached Ratio over the code's numbers.
  double Score(std::span<const uint8_t> code) const;
  // a goes before b: a's score is smaller.
  bool By(codes::CodeView a, codes::CodeView b) const { return Score(a.B()) < Score(b.B()); }

  std::array<double, kSize> count{};
  std::array<double, kSize> avg{};
  std::array<double, kSize> value{};

 private:
  std::array<double, kSize> ratio_{};
};

// The category the ordering reads.
using HitNew = std::function<std::shared_ptr<const omit::Hit>()>;

// Sorts the set by HotBy, lowest score first (each code's score computed once), deletes
// nothing and sets the node's remaining count. Throws the omission store's error unchanged,
// "未发现前期数据: …" when no draw lies before "ss", and "%d 期遗漏数据空白" when the statistics
// of the issue before "ss" (the latest without "ss") cannot be had.
class FilterSortHot : public FilterVoid {
 public:
  FilterSortHot(codes::GameId id, HitNew ht, std::shared_ptr<const codes::Code> codec)
      : id_(id), ht_(std::move(ht)), codec_(std::move(codec)) {}
  void ExecuteMulti(codes::FCode& set) override;

 private:
  codes::GameId id_;
  HitNew ht_;
  std::shared_ptr<const codes::Code> codec_;
};

}  // namespace kelto::filter::kl8
