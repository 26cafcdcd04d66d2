#pragma once

// Peak hits and same-right-same-wrong against reference files: fzmz ("峰值命中"), the hit
// count that the most reference tickets share; fzmz.diff ("峰值命中 - 对比"), the peak over A
// minus the peak over B; tdtc ("同对同错"), over the pairs (A[i], B[i]) the positions where the
// candidate is right against both tickets, wrong against both, or either.

#include <cstdint>
#include <memory>
#include <string>

#include "filter/sfc/reference.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// Parameters of fzmz, {"c": [flags], "h": {"n", "x"}, "f": [files]}.
struct FzMzConfig {
  Positions check;
  Range hit;
  RefSet refs;

  // Throws the flags' errors, the file reading's errors, "号码为空".
  void Unmarshal(const Json& p, const FCodeNew& make);
  int64_t Value(codes::CodeView code) const;
  bool CheckHit(codes::CodeView code) const { return hit.In(Value(code)); }
  // "v" the peak, "f" "n~x".
  ConditionReport Debug(codes::CodeView code) const { return {Value(code), hit.String()}; }
};

// Parameters of fzmz.diff, {"c", "h", "fa", "fb"}; "h" may be negative.
struct FzMzDiffConfig {
  Positions check;
  Range hit;
  RefSet a;
  RefSet b;

  // Throws the flags' errors, the file reading's errors (A, then B), "对比号码为空".
  void Unmarshal(const Json& p, const FCodeNew& make);
  int64_t Value(codes::CodeView code) const;
  bool CheckHit(codes::CodeView code) const { return hit.In(Value(code)); }
  // "v" the difference, "f" "命中差=n~x".
  ConditionReport Debug(codes::CodeView code) const {
    return {Value(code), "命中差=" + hit.String()};
  }
};

// Parameters of tdtc, {"e" (read, plays no part), "c", "t", "h", "fa", "fb"}.
struct TdTcConfig {
  ErrorRange error;
  Positions check;
  int64_t type = 0;  // 0 same right, 1 same wrong, any other value either
  Range hit;
  RefSet a;
  RefSet b;

  // Throws the flags' errors, the file reading's errors (A, then B), "对比号码为空",
  // "对比号码个数不一致".
  void Unmarshal(const Json& p, const FCodeNew& make);
  // The sum over the pairs of the positions of the kind "t" selects.
  int64_t Value(codes::CodeView code) const;
  bool CheckHit(codes::CodeView code) const { return hit.In(Value(code)); }
  // "v" the total, "f" "n~x".
  ConditionReport Debug(codes::CodeView code) const { return {Value(code), hit.String()}; }
};

using FilterFzMz = ReferenceFilter<FzMzConfig>;
using DiffFilterFzMz = ReferenceFilter<FzMzDiffConfig>;
using FilterTdTc = ReferenceFilter<TdTcConfig>;

}  // namespace kelto::filter::sfc
