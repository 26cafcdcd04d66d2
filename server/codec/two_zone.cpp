#include "codec/two_zone.h"

#include <algorithm>
#include <array>

#include "codes/comb.h"

namespace kelto::codec {

namespace {

constexpr size_t kFrontBytes = TwoZone::kFrontBytes;
constexpr size_t kBack = TwoZone::kFrontBytes;  // first byte of the back zone

int Hits(codes::CodeView a, codes::CodeView b, std::span<const bool> front_flags, bool all_front) {
  size_t n = std::min(a.Len(), b.Len());
  int front = 0;
  for (size_t i = 0; i < std::min(n, kFrontBytes); ++i) {
    if (all_front || (i < front_flags.size() && front_flags[i])) {
      front += std::popcount(unsigned{a[i]} & b[i]);
    }
  }
  int back = n > kBack ? CommonBits(a.data() + kBack, b.data() + kBack,
                                    std::min(n - kBack, TwoZone::kBackBytes))
                       : 0;
  return back * 256 + front;
}

void AppendDecimals(const uint8_t* bytes, size_t n, std::string& out) {
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out.push_back(' ');
    AppendNumber(bytes[i], out);
  }
}

}  // namespace

int TwoZone::BinHit(codes::CodeView a, codes::CodeView b) const { return Hits(a, b, {}, true); }

int TwoZone::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions) const {
  return Hits(a, b, positions, false);
}

ZoneLists TwoZone::Lists(codes::CodeView code) const {
  ZoneLists z;
  size_t n = code.Len();
  if (code.IsBin()) {
    z.front_count = ListNumbers(code.data(), std::min(n, kFrontBytes), z.front);
    if (n > kBack) {
      z.back_count = ListNumbers(code.data() + kBack, std::min(n - kBack, kBackBytes), z.back);
    }
    return z;
  }
  z.front_count = std::min(n, static_cast<size_t>(rules_.front));
  std::copy_n(code.data(), z.front_count, z.front);
  z.back_count = std::min(n - z.front_count, static_cast<size_t>(rules_.back));
  std::copy_n(code.data() + z.front_count, z.back_count, z.back);
  return z;
}

std::vector<std::vector<uint8_t>> TwoZone::Zones(codes::CodeView code) const {
  ZoneLists z = Lists(code);
  return {std::vector<uint8_t>(z.front, z.front + z.front_count),
          std::vector<uint8_t>(z.back, z.back + z.back_count)};
}

int64_t TwoZone::Count(codes::CodeView code) const {
  if (!code.IsFs()) return 1;
  size_t n = code.Len();
  int front = CountBits(code.data(), std::min(n, kFrontBytes));
  int back = n > kBack ? CountBits(code.data() + kBack, std::min(n - kBack, kBackBytes)) : 0;
  return Choose(front, rules_.front) * Choose(back, rules_.back);
}

uint64_t TwoZone::Hash(std::span<const uint8_t> bytes) const { return LittleEndian(bytes, 7); }

bool TwoZone::IsFs(std::string_view text) const {
  PairCount c = CountPairs(text, true);
  return c.front > rules_.front || c.back > rules_.back;
}

codes::ByteBuffer TwoZone::NewDs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetBuffer(kBytes);
  uint8_t* p = code.data();
  int front = 0, back = 0;
  size_t at = 0;
  bool ok = ScanPairs<true>(text, [&](unsigned v, int zone) {
    if (at == kBytes || v < 1 || v > (zone == 0 ? rules_.front_max : rules_.back_max)) return false;
    ++(zone == 0 ? front : back);
    p[at++] = static_cast<uint8_t>(v);
    return true;
  });
  if (!ok || front != rules_.front || back != rules_.back) Invalid(rules_.invalid, text);
  return code;
}

codes::ByteBuffer TwoZone::NewFs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetFsBuffer(kBytes);
  uint8_t* p = code.data();
  int front = 0, back = 0;
  bool ok = ScanPairs<true>(text, [&](unsigned v, int zone) {
    if (v < 1 || v > (zone == 0 ? rules_.front_max : rules_.back_max)) return false;
    if (zone == 0) {
      SetNumber(p, v);
      ++front;
    } else {
      SetNumber(p + kBack, v);
      ++back;
    }
    return true;
  });
  if (!ok || front < rules_.front || back < rules_.back) Invalid(rules_.invalid, text);
  return code;
}

void TwoZone::Split(codes::CodeView code, codes::CodeList& out) const {
  // The lists are read before anything is appended: the code may live in `out`.
  ZoneLists z = Lists(code);
  int nf = static_cast<int>(z.front_count), nb = static_cast<int>(z.back_count);
  int f = rules_.front, b = rules_.back;
  int64_t total = Choose(nf, f);
  int64_t backs = Choose(nb, b);
  if (total == 0 || backs == 0) return;
  CheckExpand(total > codes::kMaxExpandCodes / backs ? codes::kMaxExpandCodes + 1 : total * backs);
  out.Reserve(static_cast<size_t>(total * backs), kBytes);
  ForEachChoice(nf, f, [&](const int* fc) {
    uint8_t head[kBytes];
    for (int i = 0; i < f; ++i) head[i] = z.front[fc[i]];
    ForEachChoice(nb, b, [&](const int* bc) {
      uint8_t* p = out.AppendUninit(kBytes);
      std::copy_n(head, f, p);
      for (int i = 0; i < b; ++i) p[f + i] = z.back[bc[i]];
    });
  });
}

void TwoZone::AppendString(codes::CodeView code, std::string& out) const {
  size_t n = code.Len();
  if (code.IsFs() || code.IsBin()) {
    AppendZone(code.data(), std::min(n, kFrontBytes), out);
    out.push_back('+');
    if (n > kBack) AppendZone(code.data() + kBack, std::min(n - kBack, kBackBytes), out);
    return;
  }
  size_t f = std::min(n, static_cast<size_t>(rules_.front));
  AppendDecimals(code.data(), f, out);
  out.push_back('+');
  AppendDecimals(code.data() + f, std::min(n - f, static_cast<size_t>(rules_.back)), out);
}

void TwoZone::ToBin(codes::ByteBuffer& code) const {
  if (code.IsFs() || code.IsBin()) return;
  std::array<uint8_t, kBytes> bits{};
  size_t n = code.Len();
  size_t f = std::min(n, static_cast<size_t>(rules_.front));
  // Numbers that do not fit their zone (only in damaged stored codes) are left out.
  for (size_t i = 0; i < f; ++i) {
    if (code[i] >= 1 && code[i] <= 8 * kFrontBytes) SetNumber(bits.data(), code[i]);
  }
  for (size_t i = f; i < std::min(n, size_t{kBytes}); ++i) {
    if (code[i] >= 1 && code[i] <= 8 * kBackBytes) SetNumber(bits.data() + kBack, code[i]);
  }
  code.Set(bits);
  code.SetLen(kBytes);
  code.SetBin(true);
}

void TwoZone::ToDec(codes::ByteBuffer& code) const {
  if (code.IsFs() || !code.IsBin()) return;
  ZoneLists z = Lists(code.View());
  // A well-formed code has exactly F front and B back bits; others are cut or padded with 0.
  std::array<uint8_t, kBytes> dec{};
  size_t f = static_cast<size_t>(rules_.front), b = static_cast<size_t>(rules_.back);
  std::copy_n(z.front, std::min(f, z.front_count), dec.data());
  std::copy_n(z.back, std::min(b, z.back_count), dec.data() + f);
  code.Set(dec);
  code.SetLen(kBytes);
  code.SetBin(false);
}

}  // namespace kelto::codec
