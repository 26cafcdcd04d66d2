#pragma once

// What the codecs share. For the number-list games (双色球, 大乐透, 七乐彩, 快乐8, 15选5): the
// refusal of the operations a game does not provide, the digit-pair reading of ticket texts,
// the two-digit printing, the bit and combination helpers of the bitmask form and the list
// form conversions. For every game: the shared codec instance and the registry drivers.
//
// Every function here is pure and safe to call from any task.

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"

namespace kelto::codec {

// Base of the number-list codecs. The operations that not every game provides fail here with
// kelto::Error naming the game and the operation: the request fails, the server keeps serving.
// Stateless and safe to share between tasks.
class Base : public codes::Code {
 public:
  // `game` is the display name used in the refusal messages ("双色球").
  explicit Base(const char* game) : game_(game) {}

  const char* Game() const { return game_; }

  int BinHitBy(codes::CodeView a, codes::CodeView b,
               std::span<const bool> positions) const override;
  std::vector<std::vector<uint8_t>> Zones(codes::CodeView code) const override;
  codes::CodeList Extend(codes::CodeView code) const override;
  void Merge(codes::FCode& set) const override;
  codes::ByteBuffer NewFs(std::string_view text) const override;
  codes::ByteBuffer Random(codes::Randomizer& r) const override;

 protected:
  // Throws "<game>号码不支持<operation>操作".
  [[noreturn]] void Unsupported(const char* operation) const;

 private:
  const char* game_;
};

// Throws the codec's invalid-ticket error: the message, ": " and the whole input text.
[[noreturn]] void Invalid(std::string_view message, std::string_view text);

// Throws "展开的号码超过<limit>注的上限" when count exceeds the engine's expansion limit.
void CheckExpand(int64_t count);

// Reads a ticket text as digit pairs: a digit begins a pair and the next digit completes it
// (first × 10 + second). Calls pair(number) for each completed pair and stops, returning false,
// as soon as it returns false; calls other(byte, pending) for every other byte, `pending` being
// the digit of a half-read pair (-1 for none), which `other` may drop by setting it to -1. A
// digit left without its partner at the end is dropped.
template <class Pair, class Other>
bool ScanDigitPairs(std::string_view text, Pair&& pair, Other&& other) {
  int pending = -1;
  for (char ch : text) {
    unsigned d = static_cast<unsigned char>(ch) - unsigned{'0'};
    if (d >= 10) {
      other(ch, pending);
    } else if (pending < 0) {
      pending = static_cast<int>(d);
    } else {
      unsigned v = static_cast<unsigned>(pending) * 10 + d;
      pending = -1;
      if (!pair(v)) return false;
    }
  }
  return true;
}

// ScanDigitPairs where every other byte is skipped and never ends a half-read pair. With
// `kZones` the first tab, "+" or "|" switches to zone 1 for the rest of the text. Calls
// fn(number, zone) for each completed pair and stops, returning false, as soon as fn does.
template <bool kZones, class Fn>
bool ScanPairs(std::string_view text, Fn&& fn) {
  int zone = 0;
  return ScanDigitPairs(
      text, [&](unsigned v) { return fn(v, zone); },
      [&zone](char ch, int&) {
        if (kZones && zone == 0 && (ch == '\t' || ch == '+' || ch == '|')) zone = 1;
      });
}

// Whether the text holds a "-" that starts a number ("-01", " -1"): a negative number, where a
// "-" between two numbers ("01-02") only separates them.
bool HasNegative(std::string_view text);

// Completed pairs per zone (zone 1 stays 0 without `zones`).
struct PairCount {
  int front = 0;
  int back = 0;
};
PairCount CountPairs(std::string_view text, bool zones);

// Appends n as two digits ("01" to "99"; larger values in full).
void AppendNumber(unsigned n, std::string& out);
// Appends the n numbers in their order, separated by one blank.
void AppendNumbers(const uint8_t* numbers, size_t n, std::string& out);
// Appends base + k + 1 for every set bit k of m, from bit 0 up, separated by one blank.
void AppendBinCode(uint8_t m, unsigned base, std::string& out);
// Appends the numbers of the set bits of a zone of n bytes (byte j holds 8j + 1 to 8j + 8),
// ascending; the groups of the non-zero bytes are separated by one blank. Returns whether
// anything was written.
bool AppendZone(const uint8_t* zone, size_t n, std::string& out);

// Number v (1-based) of the zone that starts at `zone` as a bit: (v-1) mod 8 of byte (v-1) div 8.
inline void SetNumber(uint8_t* zone, unsigned v) {
  zone[(v - 1) >> 3] = static_cast<uint8_t>(zone[(v - 1) >> 3] | 1u << ((v - 1) & 7));
}
// Sets the n numbers in a zone of `bytes` bytes; numbers that do not fit it (0, or past 8 ×
// bytes: only in damaged stored codes) are left out.
void SetNumbers(const uint8_t* numbers, size_t n, uint8_t* zone, size_t bytes);
// Writes the numbers of the set bits of a zone of n bytes to out, ascending; returns how many.
// out must have room for 8n numbers.
size_t ListNumbers(const uint8_t* zone, size_t n, uint8_t* out);
// Set bits of n bytes.
inline int CountBits(const uint8_t* bytes, size_t n) {
  int c = 0;
  for (size_t i = 0; i < n; ++i) c += std::popcount(unsigned{bytes[i]});
  return c;
}
// Set bits that a and b have in common over their first n bytes, counting only the bytes whose
// flag is set unless `all` (missing flags count as clear). The bytes are gathered into 64-bit
// words so that a code costs one or two bit counts, not one per byte.
inline int CommonBitsBy(const uint8_t* a, const uint8_t* b, size_t n, std::span<const bool> flags,
                        bool all) {
  int c = 0;
  uint64_t word = 0;
  for (size_t i = 0; i < n; ++i) {
    const bool on = all || (i < flags.size() && flags[i]);
    word = word << 8 | (on ? a[i] & b[i] : 0u);
    if (i % 8 == 7) {
      c += std::popcount(word);
      word = 0;
    }
  }
  return c + std::popcount(word);
}
// Set bits that n bytes of a and of b have in common.
inline int CommonBits(const uint8_t* a, const uint8_t* b, size_t n) {
  return CommonBitsBy(a, b, n, {}, true);
}
// The bytes as a little-endian unsigned integer (at most eight bytes).
uint64_t LittleEndian(std::span<const uint8_t> bytes, size_t n);

// Replaces the bytes of the code by `bytes` in the given form; `Len` becomes their count.
void Reform(codes::ByteBuffer& code, std::span<const uint8_t> bytes, bool bin);
// The bitmask form of `len` bytes of a number list: every number of the code that fits the zone
// of the first `zone_bytes` bytes is set there.
void ListToBin(codes::ByteBuffer& code, size_t len, size_t zone_bytes);
// The number list of a bitmask code: the numbers of the set bits of its first `zone_bytes`
// bytes, ascending; `Len` their count.
void BinToList(codes::ByteBuffer& code, size_t zone_bytes);

// The binomial coefficient C(n, k) in 64 bits: 0 for k > n or k < 0, 1 for k = n; values past
// the 64-bit range give INT64_MAX.
int64_t Choose(int64_t n, int64_t k);

// Calls fn(indexes) for every k-choice of the positions 0..n-1, in lexicographic order; k = 0
// gives one empty choice, k > n none.
template <class Fn>
void ForEachChoice(int n, int k, Fn&& fn) {
  if (k < 0 || k > n) return;
  int c[256];
  for (int i = 0; i < k; ++i) c[i] = i;
  while (true) {
    fn(static_cast<const int*>(c));
    int i = k - 1;
    while (i >= 0 && c[i] == n - k + i) --i;
    if (i < 0) return;
    ++c[i];
    for (int j = i + 1; j < k; ++j) c[j] = c[j - 1] + 1;
  }
}

// The one instance of a stateless codec, made on first use; safe from any task.
template <class C>
std::shared_ptr<C> SharedCodec() {
  static const std::shared_ptr<C> codec = std::make_shared<C>();
  return codec;
}

// A driver whose NewCode returns kNew(): the shared instance or a new one, as kNew gives.
template <auto kNew>
class DriverOf : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override { return kNew(); }
};

// The elementary symmetric sum of degree n of the sizes: over every n-choice of them, the
// product of the chosen (the bets of a ticket that plays any n of its matches). Saturates at
// INT64_MAX; 0 for n < 0 or n past the sizes, 1 for n = 0.
int64_t SymmetricSum(std::span<const int64_t> sizes, int n);

// A bijective 64-bit mixer (the MurmurHash3 finaliser): distinct inputs stay distinct, so the
// merge passes can bucket codes by mixed keys.
constexpr uint64_t Mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Files one DriverOf<kNew> under each of the games.
template <auto kNew>
void RegisterGames(std::initializer_list<codes::GameId> games) {
  auto driver = std::make_shared<DriverOf<kNew>>();
  for (codes::GameId game : games) codes::RegisterCode(game, driver);
}

}  // namespace kelto::codec
