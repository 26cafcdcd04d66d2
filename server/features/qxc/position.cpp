/*
 * Chooses the category object for a 7-star position and turns a code into the class its byte falls
 * in, with Hits built on Index.
 */
#include "features/qxc/position.h"

#include "omit/position.h"

namespace kelto::features::qxc {

omit::OmitBuffer HitQxcDw7::Hits(codes::CodeView draw) const {
  omit::OmitBuffer b = omit::GetOmitBuffer(15);
  // A non-negative Index is at most 14, so the write stays inside the buffer.
  if (const int64_t i = Index(draw); i >= 0) b[static_cast<size_t>(i)] = 0;
  return b;
}

int64_t HitQxcDw7::Index(codes::CodeView code) const {
  if (code.IsBin() || id_ < 0 || id_ >= code.Len()) return -1;
  return code[static_cast<size_t>(id_)] < 15 ? code[static_cast<size_t>(id_)] : -1;
}

std::shared_ptr<const omit::OmitIndex> QxcPosition(size_t i) {
  if (i == 6) return std::make_shared<HitQxcDw7>(6);
  return std::make_shared<omit::OmitHitDw>(static_cast<int64_t>(i), 7, kQxcClassCodes);
}

}  // namespace kelto::features::qxc
