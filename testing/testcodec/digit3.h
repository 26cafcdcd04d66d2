#pragma once

// A codec for the 3-digit games (three positions of one digit 0-9), for the filter engine's own
// tests, so that they need no real game codec. It follows the 3-digit ticket rules: a single
// ticket is three digits ("123", decimal form, 3 bytes); a compound ticket lists each
// position's digits ("01 5 89", "(01)5(89)"; bitmask form, 6 bytes: per position a low byte
// for 0-7 and a high byte for 8 and 9) and prints as "01,5,89".

#include "codes/code.h"

namespace kelto::testcodec {

class Digit3 : public codes::Code {
 public:
  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  int64_t Count(codes::CodeView code) const override;
  bool IsFs(std::string_view text) const override;
  uint8_t Len() const override { return 3; }
  codes::ByteBuffer NewDs(std::string_view text) const override;
  codes::ByteBuffer NewFs(std::string_view text) const override;
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  // One piece per digit of the first position.
  std::vector<int64_t> SplitPieces(codes::CodeView code) const override;
  void SplitPiece(codes::CodeView code, size_t j, uint8_t* out) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  void ToBin(codes::ByteBuffer& code) const override;
  void ToDec(codes::ByteBuffer& code) const override;
};

// Files the codec under games 1 and 4.
void RegisterDigit3();

}  // namespace kelto::testcodec
