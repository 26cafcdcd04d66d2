#pragma once

// The half/full-time pool codec (game 8): 12 positions, the half-time and the full-time result
// of each of 6 matches, values 3, 1, 0 ("#" not played, "*" any outcome). Single text: 12
// characters ("310310310310"); compound text: 12 groups ("31 1 0 3 1 0 3 1 0 3 1 0"). Codes
// have the 14-match codec's forms (sfc/FORMAT.md).

#include <memory>

#include "codec/sfc/sfc.h"

namespace kelto::codec::bqc {

// Single texts of exactly 12 characters of "#*013"; compound texts of exactly 12 groups (a text
// of one-character groups is a single, "2" accepted). Stateless: one shared instance serves
// every caller, from any task.
class Codec : public sfc::ZC {
 public:
  Codec() : ZC({.len = 12, .goals = false, .invalid = "无效半全场号码"}) {}
};

// The shared codec and an empty set on it.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();
// Files the codec under game 8.
void Register();

}  // namespace kelto::codec::bqc
