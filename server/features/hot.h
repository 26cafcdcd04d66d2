#pragma once

// The heat of the positional digit games: a code's score is the sum over its positions of
// −h·log2 h, h the heat of its value there (its hit count in the omission store over the largest
// count of all positions). The hot/cold ordering (sort.hot) and the 3-digit charts share it.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "codes/code.h"
#include "codes/fcode.h"
#include "omit/hit.h"

namespace kelto::omit {
class DB;
}

namespace kelto::features {

// The category of position i (0-based).
using PositionHit = std::function<std::shared_ptr<const omit::Hit>(size_t)>;

// The ordering record. Written by Init, then only read.
class HotBy {
 public:
  // Fills the heat tables from the statistics after the issue before `issue` (the latest when
  // 0). Throws the store's and the history's errors unchanged, "未发现前期数据: …" when no draw
  // lies before the issue, "%d 期遗漏数据空白" when a position's statistics cannot be had.
  void Init(codes::GameId game, int64_t issue, const codes::Code& codec, const PositionHit& ht,
            size_t n);

  // Heat of class k at position i, 0 … 1 (0 for a class never seen, and for all when no class
  // was ever seen).
  std::vector<std::vector<double>> hot;

  // The sum of −h·log2 h over the code's positions (0 for h = 0); never NaN. A position or
  // value outside the tables adds 0.
  double Score(std::span<const uint8_t> code) const;
  bool By(codes::CodeView a, codes::CodeView b) const { return Score(a.B()) > Score(b.B()); }
  // The 1-based place of the first member with the code's bytes; 0 when none.
  static size_t Index(const codes::FCode& set, codes::CodeView code);

 private:
  std::vector<std::vector<double>> term_;  // −h·log2 h per position and class
  omit::DB* odb_ = nullptr;
};

}  // namespace kelto::features
