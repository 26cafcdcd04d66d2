/*
 * Implements the helpers that number-list codecs build on: refusing operations, scanning and
 * printing tickets, converting between number lists and bitmasks, and counting combinations.
 * Number v is bit (v-1) mod 8 of byte (v-1) div 8 throughout, so the setting, listing and printing
 * helpers have to agree on it. The functions keep no state between calls, and failures leave as
 * Error.
 */
#include "codec/base.h"

#include <fmt/format.h>

#include <algorithm>

#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::codec {

int Base::BinHitBy(codes::CodeView, codes::CodeView, std::span<const bool>) const {
  Unsupported("BinHitBy");
}
std::vector<std::vector<uint8_t>> Base::Zones(codes::CodeView) const { Unsupported("Code"); }
codes::CodeList Base::Extend(codes::CodeView) const { Unsupported("Extend"); }
void Base::Merge(codes::FCode&) const { Unsupported("Merge"); }
codes::ByteBuffer Base::NewFs(std::string_view) const { Unsupported("NewFs"); }
codes::ByteBuffer Base::Random(codes::Randomizer&) const { Unsupported("Random"); }

void Base::Unsupported(const char* operation) const {
  throw Error(fmt::format("{}号码不支持{}操作", game_, operation));
}

void Invalid(std::string_view message, std::string_view text) {
  std::string m;
  m.reserve(message.size() + 2 + text.size());
  m.append(message).append(": ").append(text);
  throw Error(m);
}

// A count equal to the limit still passes.
void CheckExpand(int64_t count) {
  if (count > codes::kMaxExpandCodes) {
    throw Error(fmt::format("展开的号码超过{}注的上限", codes::kMaxExpandCodes));
  }
}

bool HasNegative(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Writing the bound as i + 1 < size keeps text[i + 1] in range and avoids the wrap that size() -
  // 1 would have on an empty text.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '-' && digit(text[i + 1]) && (i == 0 || !digit(text[i - 1]))) return true;
  }
  return false;
}

PairCount CountPairs(std::string_view text, bool zones) {
  PairCount c;
  // Returning true for each pair keeps the scan going to the end of the text.
  auto count = [&c](unsigned, int zone) {
    ++(zone == 0 ? c.front : c.back);
    return true;
  };
  if (zones) {
    ScanPairs<true>(text, count);
  } else {
    ScanPairs<false>(text, count);
  }
  return c;
}

void AppendNumber(unsigned n, std::string& out) {
  // The two-character path below has room for tens and units alone, so 7 gives 07 while 123 is
  // printed whole.
  if (n >= 100) {
    out += fmt::format_int(n).str();
    return;
  }
  char two[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  out.append(two, 2);
}

void AppendNumbers(const uint8_t* numbers, size_t n, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out.push_back(' ');
    AppendNumber(numbers[i], out);
  }
}

void AppendBinCode(uint8_t m, unsigned base, std::string& out) {
  bool first = true;
  for (unsigned k = 0; k < 8; ++k) {
    if (!(m >> k & 1)) continue;
    if (!first) out.push_back(' ');
    AppendNumber(base + k + 1, out);
    first = false;
  }
}

bool AppendZone(const uint8_t* zone, size_t n, std::string& out) {
  bool any = false;
  for (size_t j = 0; j < n; ++j) {
    // Empty bytes are passed over before the blank is written, so a gap between groups never
    // yields two blanks.
    if (zone[j] == 0) continue;
    if (any) out.push_back(' ');
    AppendBinCode(zone[j], static_cast<unsigned>(8 * j), out);
    any = true;
  }
  return any;
}

void SetNumbers(const uint8_t* numbers, size_t n, uint8_t* zone, size_t bytes) {
  for (size_t i = 0; i < n; ++i) {
    // SetNumber does no range check: 0 would wrap in v - 1, and a number past 8 * bytes would
    // write outside the zone.
    if (numbers[i] >= 1 && numbers[i] <= 8 * bytes) SetNumber(zone, numbers[i]);
  }
}

size_t ListNumbers(const uint8_t* zone, size_t n, uint8_t* out) {
  size_t count = 0;
  for (size_t j = 0; j < n; ++j) {
    // m &= m - 1 clears the lowest set bit, so the numbers come out ascending: 0x41 in byte 1
    // gives 9, then 15.
    for (unsigned m = zone[j]; m != 0; m &= m - 1) {
      out[count++] = static_cast<uint8_t>(8 * j + static_cast<size_t>(std::countr_zero(m)) + 1);
    }
  }
  return count;
}

uint64_t LittleEndian(std::span<const uint8_t> bytes, size_t n) {
  uint64_t v = 0;
  // The cap of eight keeps the shift below 64 bits, past which it would be undefined.
  size_t m = std::min({bytes.size(), n, size_t{8}});
  for (size_t i = 0; i < m; ++i) v |= uint64_t{bytes[i]} << (8 * i);
  return v;
}

void Reform(codes::ByteBuffer& code, std::span<const uint8_t> bytes, bool bin) {
  code.Set(bytes);
  code.SetLen(static_cast<uint8_t>(bytes.size()));
  code.SetBin(bin);
}

void ListToBin(codes::ByteBuffer& code, size_t len, size_t zone_bytes) {
  // Must start zeroed, since SetNumbers just ORs bits in and the bytes from zone_bytes up to len
  // are stored as they stand.
  uint8_t bits[codes::ByteBuffer::kMaxLen] = {};
  SetNumbers(code.data(), code.Len(), bits, zone_bytes);
  Reform(code, std::span<const uint8_t>(bits, len), true);
}

void BinToList(codes::ByteBuffer& code, size_t zone_bytes) {
  uint8_t numbers[8 * codes::ByteBuffer::kMaxLen];
  size_t n = ListNumbers(code.data(), std::min<size_t>(code.Len(), zone_bytes), numbers);
  Reform(code, std::span<const uint8_t>(numbers, n), false);
}

int64_t SymmetricSum(std::span<const int64_t> sizes, int n) {
  if (n < 0 || n > static_cast<int>(sizes.size())) return 0;
  // Clamping to INT64_MAX on overflow gives the right direction as long as the sizes are not
  // negative.
  auto mul = [](int64_t a, int64_t b) {
    int64_t r;
    return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
  };
  auto add = [](int64_t a, int64_t b) {
    int64_t r;
    return __builtin_add_overflow(a, b, &r) ? INT64_MAX : r;
  };
  std::vector<int64_t> e(static_cast<size_t>(n) + 1, 0);
  e[0] = 1;
  for (size_t i = 0; i < sizes.size(); ++i) {
    // Going down in j leaves e[j - 1] without sizes[i], so no size is multiplied in twice. Sizes
    // 2, 3, 4 with n = 2 take e[2] through 0, 6 and 26, which is 2*3 + 2*4 + 3*4. For n = 0 the
    // loop is skipped and e[0] = 1 is the result.
    for (size_t j = std::min(i + 1, e.size() - 1); j >= 1; --j) {
      e[j] = add(e[j], mul(e[j - 1], sizes[i]));
    }
  }
  return e.back();
}

int64_t Choose(int64_t n, int64_t k) {
  if (k < 0 || k > n) return 0;
  // C(n, k) equals C(n, n - k), so the smaller of the two takes fewer steps.
  k = std::min(k, n - k);
  __int128 c = 1;
  // C(n - k + i, i) grows with i, so a partial value past the range proves the whole is past it.
  for (int64_t i = 1; i <= k; ++i) {
    // The division is exact because c becomes C(n - k + i, i) at each step: C(8, 6) runs with k =
    // 2 through 7 and 7 * 8 / 2 = 28. The product of two 64-bit values fits the 128-bit c.
    c = c * (n - k + i) / i;
    if (c > INT64_MAX) return INT64_MAX;
  }
  return static_cast<int64_t>(c);
}

}  // namespace kelto::codec
