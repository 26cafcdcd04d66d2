#pragma once

// Average hits against reference files: pjmz ("平均命中 - 批量") and pjmz.diff ("平均命中 -
// 对比"). Each row holds the reference tickets of its files as an average table; a row holds
// when the candidate's average (pjmz) or the difference of two averages (pjmz.diff) lies in
// its match or its super-match range, and the candidate passes when the number of rows that do
// not hold lies in "e". A position matches a ticket when the two bitmask bytes are equal.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "filter/sfc/reference.h"
#include "lib/range.h"

namespace kelto::filter::sfc {

// Counter [j][b]: the reference tickets whose bitmask byte at position j is b, so that an
// average costs one look-up per position whatever the number of tickets.
struct Avg {
  std::vector<std::array<int32_t, 256>> code;  // one table per position of the first ticket
  int64_t len = 0;                             // the tickets

  // Adds the tickets of a set in bitmask form; an empty set adds nothing.
  void Add(const codes::FCode& set);
  // The mean number of matching positions of a code in bitmask form; 0 without tickets.
  double Hit(const codes::ByteBuffer& bin) const;
};

// A row's match range "e" and super-match range "s", reals; text "%f~%f,%f~%f".
struct AvgRange {
  RangeDouble error;
  RangeDouble super;

  void Unmarshal(const Json* v);
  std::string String() const;
  bool Holds(double x) const { return error.In(x) || super.In(x); }
};

// One row of pjmz: {"r", "f", "e"}.
struct AvgRow {
  Avg avg;
  AvgRange range;
  bool active = false;            // "e"; the test evaluates every row whatever it holds
  std::vector<std::string> file;  // the last path element of each file entry

  // Throws the file reading's errors and "号码为空" without tickets.
  void Unmarshal(const Json& row, const FCodeNew& make);
  double Value(const codes::ByteBuffer& bin) const { return avg.Hit(bin); }
  std::string Title() const;
  std::string ValueText(const codes::ByteBuffer& bin) const;
};

// One row of pjmz.diff: {"r", "fa", "fb", "e"}; the value is the average over A minus the
// average over B.
struct AvgDiffRow {
  Avg a;
  Avg b;
  AvgRange range;
  bool active = false;
  std::vector<std::string> file_a;
  std::vector<std::string> file_b;

  // Reads A before B: throws the file reading's errors, "号码A为空", "号码B为空".
  void Unmarshal(const Json& row, const FCodeNew& make);
  double Value(const codes::ByteBuffer& bin) const { return a.Hit(bin) - b.Hit(bin); }
  std::string Title() const;
  std::string ValueText(const codes::ByteBuffer& bin) const;
};

// Parameters {"e": {"n", "x"}, "h": [rows]}.
template <class Row>
struct AvgConfig {
  Range error;
  std::vector<Row> hit;
  std::shared_ptr<codes::Code> codec;  // of the game's factory: converts the candidate

  // Throws a row's error, then "未激活命中参数" without rows.
  void Unmarshal(const Json& p, const FCodeNew& make);
  // The number of rows that do not hold lies in "e" (also when it is 0).
  bool CheckHit(codes::CodeView code) const;
  // "v": per row {"i": {"t": title}, "f": "匹配=…,超匹配=…", "v": value text, "k" when in
  // the match range}; "f": "n~x=failures".
  ConditionReport Debug(codes::CodeView code) const;

 private:
  codes::ByteBuffer Bin(codes::CodeView code) const;
};

using PjMzConfig = AvgConfig<AvgRow>;
using PjMzDiffConfig = AvgConfig<AvgDiffRow>;

using FilterPjMzPl = ReferenceFilter<PjMzConfig>;
using FilterPjMzDiff = ReferenceFilter<PjMzDiffConfig>;

}  // namespace kelto::filter::sfc
