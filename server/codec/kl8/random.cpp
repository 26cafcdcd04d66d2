// Random 快乐8 tickets.

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "codec/kl8/kl8.h"
#include "codes/rand.h"
#include "lib/error.h"

namespace kelto::codec::kl8 {

namespace {

constexpr unsigned kRandomMax = 80;

[[noreturn]] void OutOfRange() { throw Error("随机选号的号码须在01-80之间"); }

}  // namespace

codes::ByteBuffer Codec::Random(codes::Randomizer& r) const {
  unsigned n = r.len;
  if (n < 1 || n > kRandomMax) throw Error("随机选号的号码个数须在1-80之间");
  // Bankers and candidates are checked here rather than trusted: an out-of-range or repeated
  // number would otherwise end up in the ticket. Repeats count once.
  std::array<bool, kRandomMax + 1> taken{};
  std::array<uint8_t, kRandomMax> dan;
  size_t bankers = 0;
  for (uint8_t d : r.dan) {
    if (d < 1 || d > kRandomMax) OutOfRange();
    if (!taken[d]) {
      taken[d] = true;
      dan[bankers++] = d;
    }
  }
  if (bankers >= n) throw Error("胆码个数不能≥号码个数");
  std::array<uint8_t, kRandomMax> pool;
  size_t candidates = 0;
  for (uint8_t v : r.value) {
    if (v < 1 || v > kRandomMax) OutOfRange();
    if (!taken[v]) {
      taken[v] = true;
      pool[candidates++] = v;
    }
  }

  codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(n));
  code.SetStyle(static_cast<uint8_t>(n));
  std::span<uint8_t> out(code.data(), n);
  size_t m = n - bankers;
  if (!r.value.empty()) {
    // The picker leaves its output untouched when asked for more than it has.
    if (candidates < m) throw Error(fmt::format("备选号码不足{}个", m));
    std::copy_n(dan.data(), bankers, out.data());
    std::array<uint8_t, kRandomMax> at;
    r.r.Randomizer(static_cast<uint32_t>(candidates), std::span<uint8_t>(at.data(), m), 0);
    for (size_t i = 0; i < m; ++i) out[bankers + i] = pool[at[i]];
  } else if (bankers > 0) {
    r.r.RandomizerDan(kRandomMax, out, std::span<const uint8_t>(dan.data(), bankers), 1);
  } else {
    r.r.Randomizer(kRandomMax, out, 1);
  }
  std::sort(out.begin(), out.end());
  return code;
}

}  // namespace kelto::codec::kl8
