#pragma once

// Odds selection (plxz "赔率选注", plxz.adv): a whole-list step that orders the list by the
// product of each code's odds, smallest first, and keeps the places "n" … "x" (1-based) of that
// order. Codes of equal product keep their list order; a code in bitmask form counts 0; an
// entry 255 or 254 adds no factor.

#include <cstdint>

#include "filter/kinds.h"
#include "filter/sfc/odds.h"

namespace kelto::filter::sfc {

// The selection over `set`: with n at or past the list's count the list stays as it was;
// otherwise it is sorted and cut, and the node's count is the survivors'.
void SelectByOdds(codes::FCode& set, const Spf& odds, const Range& places, Condition* node);

// plxz: the odds of the request's "od" ("%d期 无效赔率: %s" with the issue, or "无效赔率数据"),
// the places in "p" ({"n", "x"} or {"v": {…}}). Inside a group it rejects every code; no check
// report.
class FilterOddsSelect : public FilterVoid {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override { SelectByOdds(set, odds_, range_, Args()); }
  DebugResult Debug(codes::CodeView) override { return {}; }

 private:
  Range range_;
  Spf odds_;
};

// plxz.adv: the odds of its own "p"."o" ("无效赔率: %s", or "无效赔率数据"), the places in
// "p"."p". Inside a group it keeps every code; no check report.
class FilterPlxzAdv : public Params {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView) override { return true; }
  bool ExecuteFs(codes::CodeView) override { return false; }
  void Select(const Batch&, Selection&) override {}
  void ExecuteMulti(codes::FCode& set) override { SelectByOdds(set, odds_, range_, Args()); }
  DebugResult Debug(codes::CodeView) override { return {}; }

 private:
  Range range_;
  Spf odds_;
};

}  // namespace kelto::filter::sfc
