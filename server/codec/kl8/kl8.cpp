#include "codec/kl8/kl8.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "codes/comb.h"
#include "lot/id.h"

namespace kelto::codec::kl8 {

namespace {

constexpr const char* kInvalid = "无效快乐8开奖号码";
constexpr unsigned kMax = 80;

int Hits(codes::CodeView a, codes::CodeView b, std::span<const bool> flags, bool all) {
  size_t n = std::min(a.Len(), b.Len());
  int hits = 0;
  for (size_t i = 0; i < n; ++i) {
    if (all || (i < flags.size() && flags[i])) hits += std::popcount(unsigned{a[i]} & b[i]);
  }
  return hits;
}

}  // namespace

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const { return Hits(a, b, {}, true); }

int Codec::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions) const {
  return Hits(a, b, positions, false);
}

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return {std::vector<uint8_t>(code.data(), code.data() + code.Len())};
}

uint64_t Codec::Hash(std::span<const uint8_t>) const { Unsupported("Hash"); }

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  std::array<uint8_t, codes::ByteBuffer::kMaxLen> numbers;
  size_t n = 0;
  int pending = -1;
  unsigned style = 0;
  for (char ch : text) {
    unsigned d = static_cast<unsigned char>(ch) - unsigned{'0'};
    if (d < 10) {
      if (pending < 0) {
        pending = static_cast<int>(d);
        continue;
      }
      unsigned v = static_cast<unsigned>(pending) * 10 + d;
      pending = -1;
      if (v < 1 || v > kMax || n == numbers.size()) codec::Invalid(kInvalid, text);
      numbers[n++] = static_cast<uint8_t>(v);
    } else if (ch == '|') {
      // A play prefix: one pending digit before any number ("5|"), or the one number read so
      // far ("10|"). Elsewhere "|" is skipped.
      if (n == 0 && pending > 0) {
        style = static_cast<unsigned>(pending);
        pending = -1;
      } else if (n == 1) {
        style = numbers[0];
        n = 0;
        pending = -1;
      }
    }
  }
  if (n == 0 || style > n) codec::Invalid(kInvalid, text);
  codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(n));
  std::memcpy(code.data(), numbers.data(), n);
  codes::CodeFlags flags;
  flags.style = static_cast<uint8_t>(style);
  flags.Put(codes::CodeFlags::kFs, style > 0 && style < n);
  code.SetFlags(flags);
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  // A copy in decimal form: the code may live in `out`.
  codes::ByteBuffer numbers(code);
  ToDec(numbers);
  if (numbers.Style() == 0) {
    out.Append(codes::ByteBuffer(numbers.B()).View());
    return;
  }
  CombineLtc(numbers.View(), numbers.Style(), out);
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (code.Style() > 0) {
    out += fmt::format_int(code.Style()).c_str();
    out.push_back('|');
  }
  if (code.IsBin()) {
    codec::AppendZone(code.data(), std::min<size_t>(code.Len(), kBinBytes), out);
    return;
  }
  for (size_t i = 0; i < code.Len(); ++i) {
    if (i > 0) out.push_back(' ');
    codec::AppendNumber(code[i], out);
  }
}

void Codec::ToBin(codes::ByteBuffer& code) const {
  if (code.IsBin()) return;
  std::array<uint8_t, kBinBytes> bits{};
  // Numbers outside 1-80 (only in damaged stored codes) are left out.
  for (size_t i = 0; i < code.Len(); ++i) {
    if (code[i] >= 1 && code[i] <= kMax) codec::SetNumber(bits.data(), code[i]);
  }
  code.Set(bits);
  code.SetLen(kBinBytes);
  code.SetBin(true);
}

void Codec::ToDec(codes::ByteBuffer& code) const {
  if (!code.IsBin()) return;
  uint8_t numbers[8 * kBinBytes];
  size_t n = codec::ListNumbers(code.data(), std::min<size_t>(code.Len(), kBinBytes), numbers);
  code.Set(std::span<const uint8_t>(numbers, n));
  code.SetLen(static_cast<uint8_t>(n));
  code.SetBin(false);
}

std::shared_ptr<codes::Code> Driver::NewCode() const { return New(); }

std::shared_ptr<Codec> New() {
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { RegisterCode(static_cast<codes::GameId>(lot::kKl8), std::make_shared<Driver>()); }

}  // namespace kelto::codec::kl8
