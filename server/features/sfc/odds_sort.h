#pragma once

// The odds-order index: every outcome combination of N chosen matches (N 1 … 14) ranked by the
// product of its odds, rank 1 the smallest product; equal products rank by combination id.
// A combination's id reads its outcomes as base-3 digits, first match most significant (digit
// 0 for a loss, 1 a draw, 2 a win), so the table holds only the rank of each id, never the
// codes: 3^N ranks of 4 bytes.
//
// SpfID is prepared once (Init) and then ranks any number of codes (Calc). Init must not run
// while another task calls Calc; Calc only reads, so any number of tasks may call it at once.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "codes/fcode.h"
#include "features/sfc/odds.h"

namespace kelto::features::sfc {

inline constexpr size_t kMaxSpfPlaces = 14;

class SpfID {
 public:
  // Parses the odds text ("无效赔率: %s"; fewer than `need` matches "无效赔率数据"), takes the
  // chosen matches, then builds the ranks. `places` are 1-based; with mode 1 they count in the
  // odds order of matches (Spf::IDValue, matches of identical odds in match order), else in
  // match order. No place, more than 14, or a place outside the odds' matches:
  // "无效过滤参数".
  void Init(std::string_view text, std::span<const int64_t> places, int64_t mode, size_t need = 0);
  // Init without the ranks: only the chosen matches and their rows.
  void Prepare(std::string_view text, std::span<const int64_t> places, int64_t mode,
               size_t need = 0);

  // The rank of the code's outcomes on the chosen matches: an entry 255 counts as that match's
  // favourite, 254 (or an entry past the code) as a loss.
  uint32_t Calc(std::span<const uint8_t> code) const;

  // The match index of each chosen place.
  const std::vector<int>& Matches() const { return match_; }
  // The odds of the chosen matches, row i for place i.
  const Spf& Chosen() const { return chosen_; }
  // Entries of the rank table: 3^N after Init.
  size_t Entries() const { return rank_.size(); }

 private:
  void BuildRanks();

  Spf odds_;
  Spf chosen_;
  std::vector<int> match_;
  std::vector<uint8_t> favourite_;  // first-odds outcome of each chosen match
  std::vector<uint32_t> rank_;      // by combination id
};

// Every outcome combination of n matches: the 3^n codes of n entries over the outcomes 3, 1, 0
// in product order (the first match varies slowest: 33…3 first, 00…0 last, so code k has the
// combination id 3^n - 1 - k), in a set of the 14-match pool's codec. n above 14:
// "无效过滤参数".
codes::FCode NewSpfCode(size_t n);

// The rank of `code` on the places (SpfIndex Init and Calc with a pooled SpfID, safe from any
// number of threads); throws Init's errors.
uint32_t SpfIndex(std::string_view text, std::span<const int64_t> places,
                  std::span<const uint8_t> code, int64_t mode);
// Calls of SpfIndex since the process started (for the tests of its callers' caches).
uint64_t SpfIndexCalls();

}  // namespace kelto::features::sfc
