// Reading, printing and evaluating odds.

#include "codec/sfc/odds/odds.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "lib/convert.h"
#include "lib/error.h"

namespace kelto::codec::sfc::odds {

void Spf::Load(std::span<const double> numbers) {
  // Thrown before rows_ is touched, and the new rows are built aside, so a failed load leaves the
  // old model whole.
  if (numbers.size() % 3 != 0) throw Error("无效赔率" + JoinFloats(numbers, "\t"));
  std::vector<Row> rows(numbers.size() / 3);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The text gives win, draw, loss, while a row is indexed by result digit: 2.10, 3.20, 3.40 is
    // stored as {3.40, 3.20, 0, 2.10}.
    rows[i] = Row{numbers[3 * i + 2], numbers[3 * i + 1], 0, numbers[3 * i]};
  }
  rows_ = std::move(rows);
}

void Spf::UnmarshalText(std::string_view text) { Load(ParseFloats(text)); }

void Spf::Unmarshal(const Json* value) {
  if (value == nullptr || !value->is_string()) throw Error("无效数据");
  const std::string& text = value->get_ref<const std::string&>();
  // Load accepts zero numbers as a model without matches, so an empty string has to be refused
  // here.
  if (text.empty()) throw Error("无效数据");
  UnmarshalText(text);
}

Spf Sfc(std::string_view text) {
  Spf odds;
  odds.UnmarshalText(text);
  // Load has only checked for a multiple of three; the pool needs exactly 42 numbers.
  if (odds.size() != 14) throw Error("无效赔率" + std::string(text));
  return odds;
}

std::string Spf::MarshalText() const {
  std::string out;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (i > 0) out += '\n';
    const Row& r = rows_[i];
    // Two decimals round the odds, so a model read back from this text can differ slightly from
    // this one.
    fmt::format_to(std::back_inserter(out), "{:.2f}\t{:.2f}\t{:.2f}", r[3], r[1], r[0]);
  }
  return out;
}

std::string Spf::Format(std::string_view sep) const {
  std::string out;
  for (const Row& r : rows_) {
    fmt::format_to(std::back_inserter(out), "{:.2f}{}{:.2f}{}{:.2f}\n", r[3], sep, r[1], sep, r[0]);
  }
  return out;
}

double Spf::Mean() const {
  if (rows_.empty()) return 0;
  double sum = 0;
  for (const Row& r : rows_) sum += r[3] + r[1] + r[0];
  return sum / static_cast<double>(3 * rows_.size());
}

template <class Take>
void Spf::Walk(std::span<const uint8_t> code, Take&& take) const {
  size_t n = std::min(code.size(), rows_.size());
  for (size_t i = 0; i < n; ++i) {
    // The check keeps 254, 255 and other large bytes from indexing past the row. A byte of 2
    // passes and reads the constant 0, which turns a product into 0.
    if (code[i] <= 3) take(i, code[i], rows_[i][code[i]]);
  }
}

double Spf::Sum(std::span<const uint8_t> code) const {
  double s = 0;
  Walk(code, [&](size_t, uint8_t, double v) { s += v; });
  return s;
}

double Spf::Product(std::span<const uint8_t> code) const {
  // Starts at 1, so a code with no counted match gives 1, not 0.
  double p = 1;
  Walk(code, [&](size_t, uint8_t, double v) { p *= v; });
  return p;
}

double Spf::SumBy(std::span<const uint8_t> code, uint8_t r) const {
  double s = 0;
  Walk(code, [&](size_t, uint8_t b, double v) { s += b == r ? v : 0; });
  return s;
}

double Spf::ProductBy(std::span<const uint8_t> code, uint8_t r) const {
  double p = 1;
  Walk(code, [&](size_t, uint8_t b, double v) { p *= b == r ? v : 1; });
  return p;
}

double Spf::SumByScm(std::span<const uint8_t> code, int k) const {
  double s = 0;
  // The rank is worked out anew for each row. For k outside 0-2 OTT gives 254, which no byte
  // passed on by Walk equals, so the sum stays 0 and the product below stays 1.
  Walk(code, [&](size_t i, uint8_t b, double v) { s += b == OTT(rows_[i], k) ? v : 0; });
  return s;
}

double Spf::ProductByScm(std::span<const uint8_t> code, int k) const {
  double p = 1;
  Walk(code, [&](size_t i, uint8_t b, double v) { p *= b == OTT(rows_[i], k) ? v : 1; });
  return p;
}

double Spf::SumByIndex(std::span<const uint8_t> code, std::span<const int> positions) const {
  double s = 0;
  size_t n = std::min(positions.size(), rows_.size());
  for (size_t i = 0; i < n; ++i) {
    int at = positions[i];
    // Row i belongs to match positions[i]: with positions {4, 7}, row 0 reads code byte 4 and row
    // 1 byte 7. The negative test must come before the cast, which would turn -1 into a huge
    // index.
    if (at < 0 || static_cast<size_t>(at) >= code.size() || code[at] > 3) continue;
    s += rows_[i][code[at]];
  }
  return s;
}

double Spf::SpProductByIndex(std::span<const uint8_t> code, std::span<const int> positions) const {
  double p = 1;
  size_t n = std::min(positions.size(), rows_.size());
  for (size_t i = 0; i < n; ++i) {
    int at = positions[i];
    if (at < 0 || static_cast<size_t>(at) >= code.size() || code[at] > 3) continue;
    p *= rows_[i][code[at]];
  }
  return p;
}

double Spf::StdDev(std::span<const uint8_t> code) const {
  double sum = 0;
  size_t m = 0;
  Walk(code, [&](size_t, uint8_t, double v) {
    sum += v;
    ++m;
  });
  // Without this return m - 1 would wrap around, as m is unsigned.
  if (m == 0) return 0;
  double mean = sum / static_cast<double>(m), sq = 0;
  Walk(code, [&](size_t, uint8_t, double v) { sq += (v - mean) * (v - mean); });
  // Odds 2 and 4 have mean 3 and squares adding to 2, so the result is the square root of 2 / 1. A
  // single value gives 0 / 0, which is NaN.
  return std::sqrt(sq / static_cast<double>(m - 1));
}

// Bitmask bytes 1 and 2 would pass for result digits and pick the wrong odds, so such codes are
// not evaluated.
double Spf::Plh(codes::CodeView code) const { return code.IsBin() ? 0 : Sum(code.B()); }

double Spf::Plj(codes::CodeView code) const { return code.IsBin() ? 0 : Product(code.B()); }

double Spf::PljBy(codes::CodeView code, std::span<const bool> mask) const {
  if (code.IsBin()) return 0;
  double p = 1;
  // A match past the end of the mask counts as not selected and multiplies by 1.
  Walk(code.B(), [&](size_t i, uint8_t, double v) { p *= i < mask.size() && mask[i] ? v : 1; });
  return p;
}

bool ByPljAsc::Less(codes::CodeView a, codes::CodeView b) const {
  return odds_.Plj(a) < odds_.Plj(b);
}

std::shared_ptr<const codes::By> NewByPljAsc(const Spf& odds) {
  return std::make_shared<ByPljAsc>(odds);
}

}  // namespace kelto::codec::sfc::odds
