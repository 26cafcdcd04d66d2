/*
 * Turns integer and byte lists into text and orders small lists in place. JoinBytes is JoinBytesF
 * with a decimal formatter, HumanizeRange falls back on JoinInts for short input, and SortKv takes
 * its order from RealLess. No function keeps state between calls.
 */
#include "lib/lists.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kelto {

// Testing `a` first makes two not-a-numbers equivalent, as neither is less than the other. A plain
// < would break the ordering std::sort requires once a NaN appears.
bool RealLess(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

std::string JoinInts(std::span<const int64_t> values, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += sep;
    out += fmt::format("{}", values[i]);
  }
  return out;
}

std::string JoinBytes(std::span<const uint8_t> values, std::string_view sep) {
  return JoinBytesF(
      values, [](uint8_t b) { return fmt::format("{}", b); }, sep);
}

std::string JoinBytesF(std::span<const uint8_t> values,
                       const std::function<std::string(uint8_t)>& text, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += sep;
    out += text(values[i]);
  }
  return out;
}

std::string HumanizeRange(std::span<const int64_t> values) {
  if (values.size() < 3) return JoinInts(values, ",");
  std::string out = fmt::format("{}", values[0]);
  size_t run = 1;
  for (size_t i = 1; i < values.size(); ++i) {
    int64_t a = values[i - 1], b = values[i];
    if (b == a + 1) {
      ++run;
      continue;
    }
    // `run` counts the values in the run ending at `a`. For 1,2,3,5 the 5 finds run = 3 and adds
    // "~3,5"; a lone value was already written, so only `b` is added.
    if (run < 2) {
      out += fmt::format(",{}", b);
    } else {
      out += fmt::format("~{},{}", a, b);
    }
    run = 1;
  }
  if (run > 1) out += fmt::format("~{}", values.back());
  return out;
}

std::string GroupThousands(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 gets them at i = 1 and i
    // = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::vector<int64_t> Perm(int64_t n) {
  // A negative n is raised to 0 first, as the cast would turn it into a huge size.
  std::vector<int64_t> out(static_cast<size_t>(std::max<int64_t>(n, 0)));
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int64_t>(i);
  return out;
}

void SortKv(std::span<TupleIF> pairs) {
  std::sort(pairs.begin(), pairs.end(),
            [](const TupleIF& a, const TupleIF& b) { return RealLess(a.v, b.v); });
}

void SortKvByKey(std::span<TupleIF> pairs) {
  std::sort(pairs.begin(), pairs.end(),
            [](const TupleIF& a, const TupleIF& b) { return a.k < b.k; });
}

void SortByteSlice(std::span<uint8_t> bytes) { std::sort(bytes.begin(), bytes.end()); }

}  // namespace kelto
