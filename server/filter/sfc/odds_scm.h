#pragma once

// Odds-rank conditions: how a code relates to the outcome of one odds rank in every match (a
// rank code: rank 1 the favourite, 2 the second odds, 3 the last odds), or to the two outcomes
// of a pair of ranks, or the difference of two ranks' agreement counts.
//
// Thread-safety: after BeforeExecute Execute and Select only read the record.

#include <cstdint>

#include "codes/buffer.h"
#include "filter/sfc/odds.h"

namespace kelto::filter::sfc {

// A metric of a code against a rank code (the code first).
using RankFn = int64_t (*)(Outcomes code, Outcomes rank);

// The longest run of matches where the code's outcome is one of the pair code's (LdMaxB with
// the pair code in bitmask form first).
int64_t PairRun(Outcomes code, Outcomes pair);

// A value set ("v": [values], or {"n", "x"} directly or in "v"; "d") over the metric of the
// code against the rank code of `rank` (0 first odds, 1 second, 2 last). The flag table has
// max(max + 1, 10) entries; a value past it (FSum over entries 255) is not chosen. Check
// report: "v" the value, "f" the value-set text, "r" the verdict.
class FilterOddsScm : public KeepKind<FilterOddsScm> {
 public:
  FilterOddsScm(RankFn f, int64_t max, int rank) : f_(f), max_(max), rank_(rank) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return limit_.In(f_(code, code_.B())) != limit_.del; }

 protected:
  // The code the metric compares against.
  virtual codes::ByteBuffer RankCode(const Spf& odds) const { return odds.Ott(rank_); }

 private:
  RankFn f_;
  int64_t max_;
  int rank_;
  RangeAdv limit_;
  codes::ByteBuffer code_;
};

// FilterOddsScm over the pair code of two ranks (per match the bitmask of both outcomes) with
// PairRun, max 14.
class FilterOddsScm2 : public FilterOddsScm {
 public:
  FilterOddsScm2(int rank, int rank2)
      : FilterOddsScm(PairRun, 14, rank), rank2_(rank2), rank1_(rank) {}

 protected:
  codes::ByteBuffer RankCode(const Spf& odds) const override { return odds.OttBin(rank1_, rank2_); }

 private:
  int rank2_;
  int rank1_;
};

// FHit(code, rank code A) − FHit(code, rank code B) in the integer range "v" {"n", "x"} (may be
// negative), inverted by "d". Check report: "v", "f" "保留|%d~%d", "r".
class FilterOddsScmDiff : public KeepKind<FilterOddsScmDiff> {
 public:
  FilterOddsScmDiff(int rank_a, int rank_b) : rank_a_(rank_a), rank_b_(rank_b) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  DebugResult Debug(codes::CodeView code) override;
  bool Keep(Outcomes code) const { return limit_.In(Value(code)) != limit_.del; }

 private:
  int64_t Value(Outcomes code) const {
    return features::sfc::FHit(code, a_.B()) - features::sfc::FHit(code, b_.B());
  }

  int rank_a_;
  int rank_b_;
  RangeIntAdv limit_;
  codes::ByteBuffer a_;
  codes::ByteBuffer b_;
};

}  // namespace kelto::filter::sfc
