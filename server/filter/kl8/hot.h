#pragma once

// The keno whole-set conditions: the wheel shrink (znbc, "中N保C") and the hot ordering
// (sort.hot, "排序 - 冷热") by the heat of each number (features::kl8::HotBy).

#include <cstdint>
#include <functional>
#include <memory>

#include "codes/code.h"
#include "codes/fcode.h"
#include "filter/kinds.h"
#include "omit/hit.h"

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

// The category the ordering reads.
using HitNew = std::function<std::shared_ptr<const omit::Hit>()>;

// Sorts the set by features::kl8::HotBy, lowest score first (each code's score computed once),
// deletes nothing and sets the node's remaining count. Throws the omission store's error unchanged,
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
