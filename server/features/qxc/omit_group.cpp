/*
 * Finds the digit groups that hold the digits at chosen ticket positions. Each Hits checks the
 * ticket's length, picks out the digits and hands them to the scoring of GroupHit with the bounds
 * a group must meet; a ticket too short gets a buffer with nothing marked.
 */
#include "features/qxc/omit_group.h"

#include <climits>

namespace kelto::features::qxc {

namespace {

constexpr double kTickets = 15000000;
// Positions 1-6 hold the digits that groups classify.
constexpr size_t kDigitPositions = 6;

}  // namespace

HitDwZu::HitDwZu(size_t i, uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kTickets, omit::Marks::kCount, omit::OnReject::kStop),
      i_(i) {}

std::string HitDwZu::Bucket() const {
  return "dw.zu." + std::to_string(i_) + ".m." + std::to_string(N());
}

omit::OmitBuffer HitDwZu::Hits(codes::CodeView draw) const {
  // Position 6 is refused even when the ticket has it, since its value can go up to 14 and is not
  // a digit.
  if (i_ >= kDigitPositions || i_ >= draw.Len()) return omit::GetOmitBuffer(Len());
  const uint8_t digit[1] = {draw[i_]};
  return Scored(digit, 1, INT_MAX);
}

template <size_t Width>
HitQZu<Width>::HitQZu(uint8_t n, int64_t num, std::vector<std::string> code)
    : omit::GroupHit<15>(n, num, std::move(code), kTickets, omit::Marks::kCount,
                         omit::OnReject::kStop) {}

template <size_t Width>
std::string HitQZu<Width>::Bucket() const {
  // The version part of the prefix differs by width: 6 has v1, while 5 and 4 have v2.
  const char* prefix = Width == 6 ? "v1.q6.m." : Width == 5 ? "v2.q5.m." : "v2.q4.m.";
  return prefix + std::to_string(this->N());
}

template <size_t Width>
omit::OmitBuffer HitQZu<Width>::Hits(codes::CodeView draw) const {
  if (draw.Len() < Width) return omit::GetOmitBuffer(this->Len());
  // Lower and upper bound are both Width, so a single digit outside the group rules it out.
  return this->Scored(draw.B().first(Width), static_cast<int>(Width), static_cast<int>(Width));
}

// The member templates are defined in this file, so another width needs an instantiation here and
// its extern declaration in the header.
template class HitQZu<4>;
template class HitQZu<5>;
template class HitQZu<6>;

}  // namespace kelto::features::qxc
