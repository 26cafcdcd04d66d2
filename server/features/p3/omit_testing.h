#pragma once

// Test and benchmark helpers for the 3-digit omission categories: codes from digit texts, the
// cleared entries of a hit buffer, and the instances the 3-digit charts make.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/p3/lists.h"
#include "features/p3/omit.h"
#include "features/p3/omit_group.h"
#include "omit/group.h"

namespace kelto::features::p3::testing {

// A decimal code of the digits of the text ("347" gives 3 4 7).
inline codes::ByteBuffer Code(std::string_view digits) {
  codes::ByteBuffer c = codes::GetBuffer(static_cast<uint8_t>(digits.size()));
  for (size_t i = 0; i < digits.size(); ++i) c[i] = static_cast<uint8_t>(digits[i] - '0');
  return c;
}

// The indexes of the entries a hit buffer clears, blank-separated ("10 11"); "-" for none.
// A buffer of the wrong length or with an entry other than 0 and 1 reads "bad buffer".
inline std::string Cleared(const omit::Hit& hit, codes::CodeView code) {
  omit::OmitBuffer b = hit.Hits(code);
  if (b.size() != hit.Len()) return "bad buffer";
  std::string out;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i] != 0 && b[i] != 1) return "bad buffer";
    if (b[i] == 0) out += (out.empty() ? "" : " ") + std::to_string(i);
  }
  return out.empty() ? "-" : out;
}

// Every straight code 000 … 999.
inline std::vector<codes::ByteBuffer> AllCodes() {
  std::vector<codes::ByteBuffer> all;
  for (int n = 0; n < 1000; ++n) {
    codes::ByteBuffer c = codes::GetBuffer(3);
    c[0] = static_cast<uint8_t>(n / 100);
    c[1] = static_cast<uint8_t>(n / 10 % 10);
    c[2] = static_cast<uint8_t>(n % 10);
    all.push_back(c);
  }
  return all;
}

// The categories of the 3-digit charts, in their order: the three positions, every category of
// features/p3/omit.h and the plain group categories, and the set categories with the sizes and
// counts the charts give them.
inline std::vector<std::unique_ptr<omit::Hit>> ChartCategories() {
  std::vector<std::unique_ptr<omit::Hit>> out;
  for (int64_t pos = 0; pos < 3; ++pos) out.push_back(std::make_unique<omit::OmitHitDw>(pos));
  out.push_back(std::make_unique<HitP3>());
  out.push_back(std::make_unique<HitP3Hz>());
  out.push_back(std::make_unique<HitP3HzDx>());
  out.push_back(std::make_unique<HitP3012Lu>());
  out.push_back(std::make_unique<HitP3Big>());
  out.push_back(std::make_unique<HitP3Small>());
  out.push_back(std::make_unique<HitP3HzW>());
  out.push_back(std::make_unique<HitP3Pjz>());
  out.push_back(std::make_unique<HitP3Joxt>());
  out.push_back(std::make_unique<HitP3Dxxt>());
  out.push_back(std::make_unique<HitP3Zhxt>());
  out.push_back(std::make_unique<HitP3Kd>());
  out.push_back(std::make_unique<HitP3Jobl>());
  out.push_back(std::make_unique<HitP3Zhbl>());
  out.push_back(std::make_unique<HitP3Dxbl>());
  out.push_back(std::make_unique<HitBz>());
  out.push_back(std::make_unique<HitC3t>());
  out.push_back(std::make_unique<HitCJo>());
  out.push_back(std::make_unique<HitTljC>());
  out.push_back(std::make_unique<HitTlj>());
  out.push_back(std::make_unique<HitZu>());
  out.push_back(std::make_unique<HitZu2m>(2, 10, omit::DigitSets(2)));
  const int64_t zu4m[] = {7, 16, 30, 50, 77, 112, 156};
  const int64_t zu6m[] = {1, 4, 10, 20, 35, 56, 84};
  for (uint8_t n = 3; n <= 9; ++n)
    out.push_back(std::make_unique<HitZu4m>(n, zu4m[n - 3], omit::DigitSets(n)));
  for (uint8_t n = 3; n <= 9; ++n)
    out.push_back(std::make_unique<HitZu6m>(n, zu6m[n - 3], omit::DigitSets(n)));
  out.push_back(std::make_unique<HitZu3>());
  const int64_t zu3m[] = {1, 6, 6, 12, 20, 30, 42, 56, 72, 90};
  for (uint8_t n = 1; n <= 10; ++n) {
    out.push_back(std::make_unique<HitZu3m>(n, zu3m[n - 1],
                                            n == 2 ? PairsWithRepeats() : omit::DigitSets(n)));
  }
  out.push_back(std::make_unique<HitP3Zx>());
  out.push_back(std::make_unique<HitP3Zx2M>());
  for (uint8_t n = 3; n <= 9; ++n)
    out.push_back(std::make_unique<HitZx4m>(n, int64_t{n} * n * n, omit::DigitSets(n)));
  return out;
}

}  // namespace kelto::features::p3::testing
