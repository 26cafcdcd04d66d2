#pragma once

// The goals pool codec (game 7): 8 positions, the home and the away goal count of each of 4
// matches, values 0-3 ("#" not played, "*" any outcome). Single text: 8 characters
// ("01230123"); compound text: 8 groups ("(01)1230123"). Codes have the 14-match codec's forms
// (sfc/FORMAT.md), bit 4 standing for goal count 2.

#include <memory>

#include "codec/sfc/sfc.h"

namespace kelto::codec::jqc {

// Hits of two bitmask codes: as sfc::FBinHit, with 15 (every goal count) in place of 11 as the
// byte that hits everything.
int BinHit(codes::CodeView a, codes::CodeView b);
int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask);
// Neighbour variants of a single decimal code: per position each of the other three goal
// counts, descending (other bytes none); a copy of the code comes last.
codes::CodeList Extend(codes::CodeView code);

// Single texts of exactly 8 characters of "#*0123"; compound texts of exactly 8 groups (a text
// of one-character groups is a single). Stateless: one shared instance serves every caller,
// from any task.
class Codec : public sfc::ZC {
 public:
  Codec() : ZC({.len = 8, .goals = true, .invalid = "无效进球彩号码"}) {}

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) const override;
  codes::CodeList Extend(codes::CodeView code) const override;
  int64_t ExtendCount(codes::CodeView code) const override;
};

// The shared codec and an empty set on it.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();
// Files the codec under game 7.
void Register();

}  // namespace kelto::codec::jqc
