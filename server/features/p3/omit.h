#pragma once

// Omission categories of the 3-digit games (games 1 and 4) that sort a straight code into
// classes by a digit, the sum, the span, a shape or a ratio. A code is three bytes, hundreds
// first (d0 d1 d2), as the 3-digit codec reads a draw; a code that is not straight (fewer bytes,
// a byte above 9, bitmask form) falls in no class. Num is the number of the 1,000 straight codes
// in the class and Cycle 1000 / Num, except where a category says otherwise; for an index
// outside 0 … Len() − 1 a count table gives Num 0 and Cycle 0, and Title is empty.
//
// Thread-safety: every category holds only constants; one instance serves any number of tasks
// at once.

#include <cstdint>
#include <string>

#include "omit/hit.h"
#include "omit/position.h"

namespace kelto::filter::p3 {

// Every digit the code holds (one to three classes). "dw012".
class HitP3 final : public omit::Hit {
 public:
  std::string Bucket() const override { return "dw012"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t) const override { return 271; }
  double Cycle(size_t) const override { return 1000.0 / 271; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The digit categories "dw0", "dw1", "dw2" are omit::OmitHitDw (omit/position.h).

// The sum, 0-27. "hz".
class HitP3Hz final : public omit::OmitIndex {
 public:
  std::string Bucket() const override { return "hz"; }
  size_t Len() const override { return 28; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  int64_t Index(codes::CodeView code) const override;
  void Init() const override {}
  std::string Title(size_t i) const override;
};

// The pairs {d0, d1}, {d1, d2}, {d0, d2} (one to three classes); pair {a, b}, a ≤ b, is class
// 10a − a(a − 1)/2 + (b − a) of the 55 pairs 00, 01 … 09, 11 … 99. "zx2m".
class HitP3Zx2M final : public omit::Hit {
 public:
  std::string Bucket() const override { return "zx2m"; }
  size_t Len() const override { return 55; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The largest digit. "p3_big".
class HitP3Big final : public omit::Hit {
 public:
  std::string Bucket() const override { return "p3_big"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The smallest digit. "p3_small".
class HitP3Small final : public omit::Hit {
 public:
  std::string Bucket() const override { return "p3_small"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The last digit of the sum. "hzw".
class HitP3HzW final : public omit::Hit {
 public:
  std::string Bucket() const override { return "hzw"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t) const override { return 100; }
  double Cycle(size_t) const override { return 10; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The average: the sum divided by 3, remainder dropped (299 gives 6). "pjz".
class HitP3Pjz final : public omit::Hit {
 public:
  std::string Bucket() const override { return "pjz"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// Odd-even shape 4·E(d0) + 2·E(d1) + E(d2), E 1 for an even digit: class 0 odd-odd-odd, 7
// even-even-even. "joxt".
class HitP3Joxt final : public omit::Hit {
 public:
  std::string Bucket() const override { return "joxt"; }
  size_t Len() const override { return 8; }
  int64_t Num(size_t) const override { return 125; }
  double Cycle(size_t) const override { return 8; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// Big-small shape 4·S(d0) + 2·S(d1) + S(d2), S 1 for a small digit (0-4): class 0
// big-big-big, 7 small-small-small. "dxxt".
class HitP3Dxxt final : public omit::Hit {
 public:
  std::string Bucket() const override { return "dxxt"; }
  size_t Len() const override { return 8; }
  int64_t Num(size_t) const override { return 125; }
  double Cycle(size_t) const override { return 8; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// Prime-composite shape 4·C(d0) + 2·C(d1) + C(d2), C 1 for a composite digit (0, 4, 6, 8, 9;
// 1 counts as prime): class 0 prime-prime-prime, 7 composite-composite-composite. "zhxt".
class HitP3Zhxt final : public omit::Hit {
 public:
  std::string Bucket() const override { return "zhxt"; }
  size_t Len() const override { return 8; }
  int64_t Num(size_t) const override { return 125; }
  double Cycle(size_t) const override { return 8; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The span, largest minus smallest digit. "jhjj".
class HitP3Kd final : public omit::Hit {
 public:
  std::string Bucket() const override { return "jhjj"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The number of odd digits (class k is the ratio k:(3 − k)). "job".
class HitP3Jobl final : public omit::Hit {
 public:
  std::string Bucket() const override { return "job"; }
  size_t Len() const override { return 4; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The number of big digits (5-9). "dxbl".
class HitP3Dxbl final : public omit::Hit {
 public:
  std::string Bucket() const override { return "dxbl"; }
  size_t Len() const override { return 4; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The number of prime digits (1, 2, 3, 5, 7). "zhbl".
class HitP3Zhbl final : public omit::Hit {
 public:
  std::string Bucket() const override { return "zhbl"; }
  size_t Len() const override { return 4; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The straight number 100·d0 + 10·d1 + d2; Num and Cycle are 1000 for every class. Titles
// have three digits ("007"). "p3_zx".
class HitP3Zx final : public omit::OmitIndex {
 public:
  std::string Bucket() const override { return "p3_zx"; }
  size_t Len() const override { return 1000; }
  int64_t Num(size_t) const override { return 1000; }
  double Cycle(size_t) const override { return 1000; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  int64_t Index(codes::CodeView code) const override;
  void Init() const override {}
  std::string Title(size_t i) const override;
};

// The route pattern 9·r0 + 3·r1 + r2, rk = dk mod 3; class i is titled i in base 3 with three
// places ("000" … "222") and holds the product of its routes' sizes (4 digits in route 0, 3 in
// routes 1 and 2). The tables are constants, so Init has nothing to build. "p3_012lu".
class HitP3012Lu final : public omit::OmitIndex {
 public:
  std::string Bucket() const override { return "p3_012lu"; }
  size_t Len() const override { return 27; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  int64_t Index(codes::CodeView code) const override;
  void Init() const override {}
  std::string Title(size_t i) const override;
};

// Class 0 ("大") for a sum of 19 or more, class 1 ("小") for 8 or less; sums 9-18 fall in no
// class. Num 165 and Cycle 6 for both classes. "hz.dx".
class HitP3HzDx final : public omit::Hit {
 public:
  std::string Bucket() const override { return "hz.dx"; }
  size_t Len() const override { return 2; }
  int64_t Num(size_t) const override { return 165; }
  double Cycle(size_t) const override { return 6; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

}  // namespace kelto::filter::p3
