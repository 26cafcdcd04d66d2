#pragma once

// Group omission categories of the 3-digit games: by group form (triple, group-3 with exactly
// two equal digits, group-6), by a fixed list of codes (triples, tractors, groups) or by sets of
// N digits (omit::GroupHit). Codes, buffers, keys and the handling of codes that are not
// straight are those of features/p3/omit.h. Figures stated for a category (Num 3 of HitBz, 10 of
// HitC3t …) are the game's reference figures, not always counts of codes.
//
// Thread-safety: tables are built once on first use under a run-once guard (concurrent first
// callers wait for the one build) and only read afterwards; one instance serves any number of
// tasks at once.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "omit/group.h"
#include "omit/hit.h"

namespace kelto::features::p3 {

// A triple falls in the class of its digit (the triple text i); other codes in none. "bz".
class HitBz final : public omit::Hit {
 public:
  HitBz();
  std::string Bucket() const override { return "bz"; }
  size_t Len() const override { return 10; }
  int64_t Num(size_t) const override { return 1; }  // one straight code per triple
  double Cycle(size_t) const override { return 1000; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  void Init() const { marks_.Init(); }
  int builds() const { return marks_.builds(); }

 private:
  omit::MarkTable<10> marks_;  // the triple texts, read with the 3-digit codec
};

// Class 0 for a triple, class 1 for any other code. "c3t".
class HitC3t final : public omit::Hit {
 public:
  std::string Bucket() const override { return "c3t"; }
  size_t Len() const override { return 2; }
  int64_t Num(size_t i) const override { return i == 0 ? 10 : 990; }
  double Cycle(size_t i) const override { return 1000.0 / static_cast<double>(Num(i)); }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// Class 0 when all three digits are odd, 1 when all are even; a mixed code falls in none. "cjo".
class HitCJo final : public omit::Hit {
 public:
  std::string Bucket() const override { return "cjo"; }
  size_t Len() const override { return 2; }
  int64_t Num(size_t) const override { return 125; }
  double Cycle(size_t) const override { return 8; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// Class 0 for a tractor (TractorTexts), class 1 for any other code. "tlj.c".
class HitTljC final : public omit::Hit {
 public:
  std::string Bucket() const override { return "tlj.c"; }
  size_t Len() const override { return 2; }
  int64_t Num(size_t i) const override { return i == 0 ? 16 : 984; }
  double Cycle(size_t i) const override { return 1000.0 / static_cast<double>(Num(i)); }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The position of a tractor in TractorTexts; other codes fall in none. "tlj.hm".
class HitTlj final : public omit::Hit {
 public:
  std::string Bucket() const override { return "tlj.hm"; }
  size_t Len() const override { return 16; }
  int64_t Num(size_t) const override { return 1; }  // the tractor in its own order
  double Cycle(size_t) const override { return 1000; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// The group of a code that is not a triple: the position in GroupTexts of its digits sorted
// ascending. Num(i) is the number of straight codes of group i (3 or 6). "zu".
class HitZu final : public omit::Hit {
 public:
  std::string Bucket() const override { return "zu"; }
  size_t Len() const override { return 210; }
  int64_t Num(size_t i) const override;
  double Cycle(size_t i) const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  // Builds the tables by expanding every straight code with the 3-digit codec.
  void Init() const;
  int builds() const { return builds_.load(); }

 private:
  mutable std::once_flag once_;
  mutable std::vector<int16_t> ids_;       // group of every straight number, −1 for a triple
  mutable std::vector<int64_t> id_count_;  // straight codes per group
  mutable std::atomic<int> builds_{0};
};

// A group-3 code falls in the group-3 text (Group3Texts) with the same doubled and the same
// single digit; other codes in none. "zu3".
class HitZu3 final : public omit::Hit {
 public:
  HitZu3();
  std::string Bucket() const override { return "zu3"; }
  size_t Len() const override { return 90; }
  int64_t Num(size_t) const override { return 3; }
  double Cycle(size_t) const override { return 1000.0 / 3; }
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
  void Init() const { marks_.Init(); }
  int builds() const { return marks_.builds(); }

 private:
  omit::MarkTable<10> marks_;  // multiplicity marks of the group-3 texts
};

// The N-digit set categories: `n` digits per set, `num` reported for every class (Cycle
// 1000 / num), `code` the sets (class i is code[i]; the charts pass omit::DigitSets(n), or
// PairsWithRepeats for HitZu3m with n 2). A text that is not exactly n digits makes a set that
// is never marked. A set's score is the sum of the marks of the code's three digits.

// A code that is not a triple falls in every set scoring 2 or more (at least two of its digits,
// counted with repetition, in the set). "zu36.m.<n>".
class HitZu2m final : public omit::GroupHit<10> {
 public:
  HitZu2m(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// A code that is not a triple falls in every set that holds all its digits. "zu36.m.2.<n>".
class HitZu4m final : public omit::GroupHit<10> {
 public:
  HitZu4m(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// A group-3 code falls in every set scoring 2 or more with multiplicity marks ("00" gives 0 the
// mark 2): over sets of different digits, the sets that hold its doubled digit. "zu3.m.<n>".
class HitZu3m final : public omit::GroupHit<10> {
 public:
  HitZu3m(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// A group-6 code falls in every set that holds all its digits. "zu6.m.<n>".
class HitZu6m final : public omit::GroupHit<10> {
 public:
  HitZu6m(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

// Any straight code falls in every set that holds all its digits. "zx.m.<n>".
class HitZx4m final : public omit::GroupHit<10> {
 public:
  HitZx4m(uint8_t n, int64_t num, std::vector<std::string> code);
  std::string Bucket() const override;
  omit::OmitBuffer Hits(codes::CodeView draw) const override;
};

}  // namespace kelto::features::p3
