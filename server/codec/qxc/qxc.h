#pragma once

// The 7-star codec (game 10): six positions of one digit 0-9 and a seventh position of 0-14.
// Decimal form: 7 bytes, one value per position. Bitmask form: 14 bytes, two per position
// (positional/FORMAT.md). Ticket texts: "1234567", "1 2 3 4 5 6+14" (single);
// "01 2 3 4 5 6+0 14", "(01)23456(89)" (compound, printed "01 2 3 4 5 6+8 9").

#include <memory>

#include "codec/positional/positional.h"
#include "codes/fcode.h"

namespace kelto::codec::qxc {

// Stateless: one shared instance serves every caller, from any task.
class Codec : public positional::Qxc {
 public:
  Codec();

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  // Exactly seven ASCII digits are a decimal code; any other text is read by NewFs.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  codes::ByteBuffer NewFs(std::string_view text) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
};

// Hits of two bitmask codes: matches over positions 1-6, plus 256 × the matches of position 7.
int BinHit(codes::CodeView a, codes::CodeView b);
// One ascending value list per position (seven lists).
codes::Positions ToDynByteArray(codes::CodeView code);

// The shared codec and an empty set on it.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

}  // namespace kelto::codec::qxc
