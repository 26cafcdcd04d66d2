#pragma once

// A codec for the 3-digit games (three positions of one digit 0-9), for the filter engine's own
// tests, so that they need no real game codec. It follows the 3-digit ticket rules: a single
// ticket is three digits ("123", decimal form, 3 bytes); a compound ticket lists each
// position's digits ("01 5 89", "(01)5(89)"; bitmask form, 6 bytes: per position a low byte
// for 0-7 and a high byte for 8 and 9) and prints as "01,5,89".

#include "filter/code.h"

namespace kelto::filter::testcodec {

class Digit3 : public Code {
 public:
  int BinHit(CodeView a, CodeView b) const override;
  int64_t Count(CodeView code) const override;
  bool IsFs(std::string_view text) const override;
  uint8_t Len() const override { return 3; }
  ByteBuffer NewDs(std::string_view text) const override;
  ByteBuffer NewFs(std::string_view text) const override;
  void Split(CodeView code, CodeList& out) const override;
  void AppendString(CodeView code, std::string& out) const override;
  void ToBin(ByteBuffer& code) const override;
  void ToDec(ByteBuffer& code) const override;
};

// Files the codec under games 1 and 4.
void RegisterDigit3();

}  // namespace kelto::filter::testcodec
