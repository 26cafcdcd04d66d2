#pragma once

// The 3-digit codec, shared by games 4 and 1: three positions of one digit 0-9. Decimal form:
// 3 bytes; bitmask form: 6 bytes, two per position (positional/FORMAT.md). Ticket texts: "123",
// "1 2 3", "123+4" (single, the text cut at the first "+"); "01 5 89", "(01)5(89)" (compound,
// printed "01,5,89").

#include <memory>

#include "codec/positional/positional.h"
#include "codes/fcode.h"

namespace kelto::codec::p3 {

// Stateless: one shared instance serves every caller, from any task.
class Codec : public positional::Qxc {
 public:
  Codec();

  // Compound text holds a blank, "|", "(", "," or "-" (a tab or "+" does not count).
  bool IsFs(std::string_view text) const override;
  codes::ByteBuffer NewDs(std::string_view text) const override;
  codes::ByteBuffer NewFs(std::string_view text) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
};

// One ascending value list per position (three lists).
codes::Positions ToDynByteArray(codes::CodeView code);
// The positions (of 3) in which two decimal codes hold the same digit.
int Hit(codes::CodeView a, codes::CodeView b);
// Group-selection hits of two decimal codes: the size of the common part of their first three
// digits taken as multisets (0-3; 3 when one is a permutation of the other). Symmetric.
int HitZu(codes::CodeView a, codes::CodeView b);

// The shared codec and an empty set on it.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

}  // namespace kelto::codec::p3
