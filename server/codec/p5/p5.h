#pragma once

// The 5-digit codec (game 5): five positions of one digit 0-9. Decimal form: 5 bytes; bitmask
// form: 10 bytes, two per position (positional/FORMAT.md). Ticket texts: "12345", "1 2 3 4 5",
// "1 2 3 4+5" (single); "01 2 3 4 89", "(01)234(89)" (compound, printed "01,2,3,4,89").

#include <memory>

#include "codec/positional/positional.h"
#include "codes/fcode.h"

namespace kelto::codec::p5 {

// Holds only its number of positions, fixed at construction: safe for concurrent use.
class Codec : public positional::Qxc {
 public:
  // `co_len`: the positions that ticket texts must give (5 in every codec the program makes);
  // the other operations have five positions built in.
  explicit Codec(uint8_t co_len = 5);

  uint8_t CoLen() const { return co_len_; }

  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  // Exactly `CoLen` ASCII digits; there is no second try as compound text.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  codes::ByteBuffer NewFs(std::string_view text) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;

 private:
  [[noreturn]] void Invalid(std::string_view text) const;

  uint8_t co_len_;
};

// One ascending value list per position (five lists).
codes::Positions ToDynByteArray(codes::CodeView code);
// The positions among the first five in which two decimal codes hold the same digit.
int Hit(codes::CodeView a, codes::CodeView b);

// A new codec with five positions, and an empty set on a new one.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();

}  // namespace kelto::codec::p5
