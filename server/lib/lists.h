#pragma once

// Text forms of integer and byte lists, and small list helpers. Pure functions that keep no
// state; safe from any thread. (The reals' forms, JoinFloats and FormatReal, are in convert.h.)

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelto {

// Text forms of lists; each gives "" for an empty list.
std::string JoinInts(std::span<const int64_t> values, std::string_view sep);
std::string JoinBytes(std::span<const uint8_t> values, std::string_view sep);
std::string JoinBytesF(std::span<const uint8_t> values,
                       const std::function<std::string(uint8_t)>& text, std::string_view sep);
// Ascending integers with runs of consecutive values compacted: 1,2,3,5 gives "1~3,5"; fewer
// than three values are joined plainly.
std::string HumanizeRange(std::span<const int64_t> values);
// "50,000,000": decimal with a comma between groups of three digits.
std::string GroupThousands(int64_t n);

// 0, 1, …, n − 1.
std::vector<int64_t> Perm(int64_t n);

// Ascending with not-a-number last: a strict weak order over any reals.
bool RealLess(double a, double b);

// A byte key with a real score.
struct TupleIF {
  uint8_t k = 0;
  double v = 0;
};
// By score ascending, a not-a-number score last.
void SortKv(std::span<TupleIF> pairs);
// By key ascending.
void SortKvByKey(std::span<TupleIF> pairs);
void SortByteSlice(std::span<uint8_t> bytes);

}  // namespace kelto
