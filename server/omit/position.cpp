/*
 * Classifies a code by one digit and zeroes that class's entry in a ten-entry hit buffer.
 */
#include "omit/position.h"

namespace kelto::omit {

OmitBuffer OmitHitDw::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(10);
  if (const int64_t i = Index(draw); i >= 0) b[i] = 0;
  return b;
}

int64_t OmitHitDw::Index(codes::CodeView code) const {
  if (id_ < 0 || static_cast<size_t>(id_) >= positions_) return -1;
  // With three positions, one bad digit voids the code: 1, 2, 12 has no class even at position 0.
  if (positions_ == 3) return IsStraight(code) ? code[id_] : -1;
  if (code.IsBin() || code.Len() < positions_) return -1;
  return code[id_] < 10 ? code[id_] : -1;
}

std::string OmitHitDw::Title(size_t i) const { return i < 10 ? std::to_string(i) : ""; }

}  // namespace kelto::omit
