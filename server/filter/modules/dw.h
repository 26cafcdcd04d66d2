#pragma once

// The position condition (FilterDw): the user ticks values in the rows of a table; a value
// function counts the rows one code hits; the condition keeps the codes whose number of hit
// rows lies in a range (by default every row with a tick must be hit).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "features/numbers.h"
#include "filter/pattern.h"
#include "lib/range.h"

namespace kelto::filter::modules {

// The ticks, one row of 256 flags per table row so that any byte or count indexes a row
// directly; columns from the module's Col on are never set. A row past the table reads false.
class HitTable {
 public:
  static constexpr size_t kColumns = 256;

  HitTable() = default;
  explicit HitTable(size_t rows) : rows_(rows), flags_(rows * kColumns, 0) {}

  size_t rows() const { return rows_; }
  bool At(size_t row, uint8_t column) const {
    return row < rows_ && flags_[row * kColumns + column] != 0;
  }
  void Set(size_t row, uint8_t column) { flags_[row * kColumns + column] = 1; }

 private:
  size_t rows_ = 0;
  std::vector<uint8_t> flags_;
};

// Value functions: the number of rows a single code hits.
using DwFn = int64_t (*)(Numbers code, const HitTable& hit);

// Row i (position i + 1) is hit when its flag at that position's number is set; positions past
// the table's rows count nothing.
int64_t FHitDw(Numbers code, const HitTable& hit);
// Rows 0, 1, 2 are the roads of number mod 3, hit at the column of how many numbers have that
// road.
int64_t FHit012Lu(Numbers code, const HitTable& hit);
// Rows 0 big, 1 middle, 2 small over the seven 7-star positions (1-6: 0-2 small, 3-6 middle,
// 7-9 big; 7: 0-4 small, 5-9 middle, 10-14 big), hit at the column of the class's count.
int64_t FHitDzx(Numbers code, const HitTable& hit);
// Rows 0 big (7-9), 1 middle (3-6), 2 small (0-2) over every position of a digit code (the 3-
// and 5-digit games), hit at the column of the class's count.
int64_t FHitDzxDigits(Numbers code, const HitTable& hit);

// Parameters, wire {"v": [[values] per row], "r": {"n", "x"}, "d"}.
struct Dw {
  std::vector<std::vector<int64_t>> value;
  Range range;
  bool del = false;
  HitTable hit;

  // Reads "d", "v" (no rows unless an array; the JSON reader's error for a row that is not an
  // array or a value that is not an integer) and "r"; without "r" both ends are the number of
  // rows that hold a value.
  void Unmarshal(const Json* p);
  bool Valid() const { return !value.empty(); }
  // "保留|1 2,*,3|1~2": rows separated by ",", an empty row "*", then the range.
  std::string String() const;
  // Makes `hit` with `rows` rows; throws "无效参数设置" for a value outside 0 … col − 1.
  void MakeHit(size_t rows, size_t col);
};
static_assert(ParamRecord<Dw>);

class FilterDw : public PatternModule<FilterDw> {
 public:
  FilterDw(DwFn f, size_t row, size_t col) : f_(f), row_(row), col_(col) {}

  // Throws "参数个数有误:%s" when "v" has a number of rows other than Row, "无效参数设置" for a
  // value outside the columns, and the reader's errors.
  void BeforeExecute(std::unique_ptr<Condition> node) override;

  bool Keep(Numbers code) const { return limit_.range.In(f_(code, limit_.hit)) != limit_.del; }
  // The value functions read single codes only.
  bool KeepFs(codes::CodeView) const { return false; }
  Json Value(codes::CodeView code) const { return f_(code.B(), limit_.hit); }
  std::string Text() const { return limit_.String(); }

 private:
  DwFn f_;
  size_t row_;
  size_t col_;
  Dw limit_;
};

}  // namespace kelto::filter::modules
