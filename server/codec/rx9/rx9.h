#pragma once

// The any-9 pool codec (game 17): a bet picks N = 9 of the 14 matches of the 14-match pool,
// "#" marking a match that is not picked. Single text: 14 characters with exactly 9 picked
// ("310310310#####"); with more picked the text is a compound standing for every 9-choice
// ("3103103103####"). Compound text: 14 groups ("31 1 0 3 1 0 3 1 0 # # # # #"). Codes have
// the 14-match codec's forms (sfc/FORMAT.md).

#include <memory>

#include "codec/sfc/sfc.h"
#include "codes/comb.h"

namespace kelto::codec::rx9 {

// Stateless apart from N, which is fixed at construction: safe for concurrent use.
class Codec : public sfc::ZC {
 public:
  Codec() : ZC({.len = 14, .goals = false, .invalid = "无效足彩9场号码"}) {}

  int N() const { return n_; }

  // 1 for a single code; for a compound, the sum over every N-choice of picked positions of
  // the product of their option counts (a not-played byte 0 has none, 255 has one).
  int64_t Count(codes::CodeView code) const override;
  // 14 characters of "#*013"; fewer than 14 − N "#" make a compound in bitmask form.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // 14 groups of "#*013". Fewer than 14 − N not-played groups, or exactly that many with a
  // group of several characters, make a compound; otherwise a text of one-character groups is
  // a single and any other text is invalid.
  codes::ByteBuffer NewFs(std::string_view text) const override;
  // Every single 9-match bet: the engine's CombRx over the option lists with N. Not-played and
  // any-outcome positions cannot be chosen; with fewer than N choosable positions nothing.
  void Split(codes::CodeView code, codes::CodeList& out) const override;

 private:
  int n_ = 9;
};

// Bets of an any-n ticket: the sum over every n-choice of the lists of the product of their
// lengths; with n at least the number of lists, the product of all lengths.
int64_t Count(const codes::Positions& lists, int n);

// Appends every 9-match ticket of a code (read in bitmask form) to out: for each 9-choice of
// its picked (non-zero) positions, in lexicographic order, a code holding the code's bytes
// there and nothing elsewhere; a compound in bitmask form when a chosen position holds several
// options, else a single in decimal form (254 at the other positions). Fewer than 9 picked
// positions append nothing.
void CombRx9(codes::CodeView code, codes::FCode& out);

// CombRx9 of every unmarked code of the set into a new set on an any-9 codec, then n steps of
// sfc::SplitFs on it (none for n <= 0). Throws kelto::Error past the engine's expansion limit.
codes::FCode SplitFs(const codes::FCode& set, int64_t n);

// A new codec (N = 9) and an empty set on one.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();
// Files the codec under game 17.
void Register();

}  // namespace kelto::codec::rx9
