/*
 * Supplies number texts from two tables built on first use, formatting only values outside them,
 * and finds the draw one row back in the history. The tables are never freed, so references to
 * them stay valid until the process ends.
 */
#include "chart/columns/cells.h"

#include <fmt/format.h>

#include <array>

namespace kelto::chart {
namespace {

constexpr int64_t kLowest = -256;
constexpr int64_t kHighest = 2047;

const std::array<std::string, kHighest - kLowest + 1>& Decimals() {
  static const auto* table = [] {
    auto* t = new std::array<std::string, kHighest - kLowest + 1>();
    // The index is shifted by kLowest: -256 is entry 0, 0 is entry 256.
    for (int64_t v = kLowest; v <= kHighest; ++v) (*t)[v - kLowest] = fmt::format("{}", v);
    return t;
  }();
  return *table;
}

const std::array<std::string, 100>& TwoDigits() {
  static const auto* table = [] {
    auto* t = new std::array<std::string, 100>();
    for (int v = 0; v < 100; ++v) (*t)[v] = fmt::format("{:02d}", v);
    return t;
  }();
  return *table;
}

}  // namespace

std::string DecimalText(int64_t v) {
  if (v >= kLowest && v <= kHighest) return Decimals()[v - kLowest];
  return fmt::format("{}", v);
}

std::string TwoDigitText(int64_t v) {
  if (v >= 0 && v < 100) return TwoDigits()[v];
  // The width of two includes a sign, so -5 stays "-5", and 100 is not cut.
  return fmt::format("{:02d}", v);
}

std::vector<std::string> DecimalTexts(int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(DecimalText(n));
  return out;
}

std::vector<std::string> TwoDigitTexts(int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(TwoDigitText(n));
  return out;
}

const Code* PreviousRow(const Params& params) {
  // index is the draw's place in history: 5 gives history[4], 0 has no predecessor.
  if (!params.code || params.code->index < 1) return nullptr;
  const size_t at = static_cast<size_t>(params.code->index) - 1;
  return at < params.history.size() ? &params.history[at] : nullptr;
}

}  // namespace kelto::chart
