#pragma once

// The hot/cold ordering (sort.hot, "排序 - 冷热") of the positional digit games, by the scores of
// features::HotBy; codes go by descending score.

#include <memory>

#include "codes/code.h"
#include "codes/fcode.h"
#include "features/hot.h"
#include "filter/kinds.h"

namespace kelto::filter::modules {

// Whole-set module: sorts the set by HotBy (each score computed once), deletes nothing.
class FilterSortHot : public FilterVoid {
 public:
  FilterSortHot(codes::GameId id, size_t n, std::shared_ptr<const codes::Code> codec,
                features::PositionHit ht)
      : id_(id), n_(n), codec_(std::move(codec)), ht_(std::move(ht)) {}
  void ExecuteMulti(codes::FCode& set) override;

 private:
  codes::GameId id_;
  size_t n_;
  std::shared_ptr<const codes::Code> codec_;
  features::PositionHit ht_;
};

}  // namespace kelto::filter::modules
