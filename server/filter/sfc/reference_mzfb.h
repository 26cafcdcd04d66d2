#pragma once

// Hit distribution against reference files: mzfb ("命中分布"), mzfb.pl ("命中分布 - 批量"),
// mzfb.max ("命中最大") and mzfb.max.diff ("命中最大 - 对比"). D[h] is the number of reference
// tickets that the candidate hits exactly h times over the counted positions.

#include <cstdint>
#include <string>
#include <vector>

#include "filter/sfc/reference.h"
#include "filter/sfc/reference_batch.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// Parameters of mzfb, {"e": {"e", "s"}, "c": [flags], "h": [{"c", "id", "hit"}], "f": [files]}.
struct MzFbConfig {
  ErrorRange error;
  bool allow_error = false;  // some bound of "e" is not 0
  Positions check;
  std::vector<HitValue> hit;  // the active rows, in order
  RefSet refs;

  // Throws, in this order: the flags' errors, "无效过滤参数" for an active row "id" outside 0 to
  // the codec's positions, "未激活命中参数", the file reading's errors, "号码为空".
  void Unmarshal(const Json& p, const FCodeNew& make);
  // Row by row: a row outside its range fails the candidate unless the tolerance is on and
  // the failing rows so far lie in "e"."e" and those also outside their super-match range in
  // "e"."s".
  bool Pass(const Candidate& c) const;
  bool CheckHit(codes::CodeView code) const {
    return !refs.empty() && Pass(MakeCandidate(code, codec()));
  }

  // The report's rows {"i": {"t": "命中id"}, "f": "e s", "v": D[id], "k" when in range}, and
  // the result text "j,k" (rows outside their range, those also outside the super range).
  RecordReport Report(const Candidate& c) const;
  // "f": "<e>=<j,k>".
  ConditionReport Debug(codes::CodeView code) const;

  const codes::Code& codec() const { return refs.codec(); }
};

// Parameters of mzfb.pl, {"e": {"n", "x"}, "h": [mzfb parameters]}.
using MzFbPlConfig = BatchConfig<MzFbConfig>;

// Parameters of mzfb.max, {"c", "t": count mode, "h": {"n", "x"}, "f": [files]}.
struct MzMaxConfig {
  Positions check;
  bool count = false;
  Range hit;
  RefSet refs;

  // Throws the flags' errors, the file reading's errors, "号码为空".
  void Unmarshal(const Json& p, const FCodeNew& make);
  // The highest hit, or in count mode the tickets that reach it.
  int64_t Value(codes::CodeView code) const;
  bool CheckHit(codes::CodeView code) const { return hit.In(Value(code)); }
  // "v" the value, "f" "命中差=n~x" ("命中个数差=n~x" in count mode).
  ConditionReport Debug(codes::CodeView code) const;
};

// Parameters of mzfb.max.diff, {"c", "t", "h", "fa", "fb"}: the value over A minus the value
// over B.
struct MzMaxDiffConfig {
  Positions check;
  bool count = false;
  Range hit;
  RefSet a;
  RefSet b;

  // Throws the flags' errors, the file reading's errors (A, then B), "对比号码为空".
  void Unmarshal(const Json& p, const FCodeNew& make);
  int64_t Value(codes::CodeView code) const;
  bool CheckHit(codes::CodeView code) const { return hit.In(Value(code)); }
  ConditionReport Debug(codes::CodeView code) const;
};

using FilterMzFb = ReferenceFilter<MzFbConfig>;
using FilterMzFbPl = ReferenceFilter<MzFbPlConfig>;
using MaxFilter = ReferenceFilter<MzMaxConfig>;
using MaxDiffFilter = ReferenceFilter<MzMaxDiffConfig>;

// The value of mzfb.max over one set: MaxHit, or MaxHitCount in count mode.
int64_t MaxValue(const Candidate& c, const RefSet& refs, const Positions& pos, bool count);
// "命中差=%s", or "命中个数差=%s" in count mode.
std::string MaxText(const Range& hit, bool count);

}  // namespace kelto::filter::sfc
