#pragma once

// The football pools' whole-list steps: number extension (hmkz, "号码扩展") and the wheel
// reduction (znbc, "中N保C"). Inside a group both let every single code through; their check
// report is an empty object that does not pass.

#include <cstdint>
#include <memory>

#include "codes/fcode.h"
#include "filter/module.h"

namespace kelto::filter::sfc {

class WholeListStep : public Params {
 public:
  bool Execute(codes::CodeView) override { return true; }
  bool ExecuteFs(codes::CodeView) override { return false; }
  void Select(const Batch&, Selection&) override {}
  DebugResult Debug(codes::CodeView) override { return {Json::object(), false}; }
};

// Splits compound codes, then "n" rounds (0 when absent, 1 when negative) each of which
// replaces every code by its variants (the codec's Extend), a variant met earlier in the round
// kept once. A round whose distinct codes pass the engine's expansion limit throws
// "展开的号码超过%d注的上限"; one within the limit succeeds however many variants it meets.
class FilterHmKz : public WholeListStep {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

 private:
  int64_t num_ = 0;
};

// Keeps a covering subset: after a shuffle seeded by "rs" (its low 32 bits; 0 seeds from the
// clock), each kept code removes every later code agreeing with it in at least K − "n" matches
// ("n" 0 when absent, 1 when negative). Codes go through the bitmask form and back; a set of
// one code or none is left as it is.
class FilterShrink : public WholeListStep {
 public:
  explicit FilterShrink(int matches) : matches_(matches) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

 private:
  int matches_;
  int64_t num_ = 0;
  uint32_t seed_ = 0;
};

// FCode::Shrink(k, seed) for sets of single decimal codes of outcomes 0, 1, 3 and 254, with
// every code packed into one word: the same shuffle and greedy cover, so the same codes in the
// same order, in decimal form. False, the set untouched, when some code does not pack.
bool ShrinkPacked(codes::FCode& set, int k, uint32_t seed);

}  // namespace kelto::filter::sfc
