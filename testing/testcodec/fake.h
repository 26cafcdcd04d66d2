#pragma once

// A configurable codec for tests of operations the 3-digit codec does not provide (Extend,
// Random, Merge, remarks). Codes are decimal bytes; a ticket text is its numbers separated by
// blanks ("3 1 0").

#include <string>

#include "codes/code.h"

namespace kelto::testcodec {

class Fake : public codes::Code {
 public:
  explicit Fake(uint8_t len) : len_(len) {}

  uint8_t Len() const override { return len_; }
  bool IsFs(std::string_view) const override { return false; }
  codes::ByteBuffer NewDs(std::string_view text) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  // The number of positions where the two codes hold the same byte.
  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  // The first byte, so tests can order by it.
  int64_t Count(codes::CodeView code) const override { return code.Len() ? code[0] : 0; }
  // Football-pool style: the code and every code that differs in one position, each position
  // taking the outcomes 3, 1 and 0.
  codes::CodeList Extend(codes::CodeView code) const override;
  // `len` distinct numbers from the pool or 1..80, bankers first, ascending.
  codes::ByteBuffer Random(codes::Randomizer& r) const override;
  // Leaves the set as it is (so tests see only the ordering that follows).
  void Merge(codes::FCode&) const override {}
  std::string GetRemark() const override { return remark_; }
  void SetRemark(std::string_view bytes) override;

 private:
  uint8_t len_;
  std::string remark_;
};

}  // namespace kelto::testcodec
