#include "codec/15x5/x15x5.h"

#include <algorithm>
#include <array>

#include "lot/id.h"

namespace kelto::codec::x15x5 {

namespace {

constexpr const char* kInvalid = "无效15选5号码";
constexpr unsigned kMax = 15;
constexpr size_t kZoneBytes = 2;  // bytes holding 1-15
constexpr int kPick = 5;

// The numbers into out (room for 16); returns how many.
size_t Numbers(codes::CodeView code, uint8_t* out) {
  if (code.IsBin()) {
    return codec::ListNumbers(code.data(), std::min<size_t>(code.Len(), kZoneBytes), out);
  }
  size_t n = std::min<size_t>(code.Len(), kPick);
  std::copy_n(code.data(), n, out);
  return n;
}

}  // namespace

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  return codec::CommonBits(a.data(), b.data(), std::min(a.Len(), b.Len()));
}

int64_t Codec::Count(codes::CodeView code) const {
  if (!code.IsFs()) return 1;
  return codec::Choose(codec::CountBits(code.data(), std::min<size_t>(code.Len(), kZoneBytes)),
                       kPick);
}

uint64_t Codec::Hash(std::span<const uint8_t> bytes) const { return codec::LittleEndian(bytes, 2); }

bool Codec::IsFs(std::string_view text) const {
  return codec::CountPairs(text, false).front > kPick;
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetBuffer(kBytes);
  uint8_t* p = code.data();
  size_t at = 0;
  bool ok = codec::ScanPairs<false>(text, [&](unsigned v, int) {
    if (v < 1 || v > kMax || at == kBytes) return false;
    p[at++] = static_cast<uint8_t>(v);
    return true;
  });
  if (!ok || at != kBytes) codec::Invalid(kInvalid, text);
  return code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetFsBuffer(kBytes);
  int count = 0;
  bool ok = codec::ScanPairs<false>(text, [&](unsigned v, int) {
    if (v < 1 || v > kMax) return false;
    codec::SetNumber(code.data(), v);
    ++count;
    return true;
  });
  if (!ok || count < kPick) codec::Invalid(kInvalid, text);
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  // Read before appending: the code may live in `out`.
  uint8_t numbers[16];
  int n = static_cast<int>(Numbers(code, numbers));
  int64_t total = codec::Choose(n, kPick);
  if (total == 0) return;
  out.Reserve(static_cast<size_t>(total), kBytes);
  codec::ForEachChoice(n, kPick, [&](const int* c) {
    uint8_t* p = out.AppendUninit(kBytes);
    for (int i = 0; i < kPick; ++i) p[i] = numbers[c[i]];
  });
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (code.IsFs() || code.IsBin()) {
    codec::AppendZone(code.data(), std::min<size_t>(code.Len(), kZoneBytes), out);
    return;
  }
  for (size_t i = 0; i < std::min<size_t>(code.Len(), kBytes); ++i) {
    if (i > 0) out.push_back(' ');
    codec::AppendNumber(code[i], out);
  }
}

void Codec::ToBin(codes::ByteBuffer& code) const {
  if (code.IsFs() || code.IsBin()) return;
  std::array<uint8_t, kBytes> bits{};
  // Numbers that do not fit the zone (only in damaged stored codes) are left out.
  for (size_t i = 0; i < std::min<size_t>(code.Len(), kBytes); ++i) {
    if (code[i] >= 1 && code[i] <= 8 * kZoneBytes) codec::SetNumber(bits.data(), code[i]);
  }
  code.Set(bits);
  code.SetLen(kBytes);
  code.SetBin(true);
}

void Codec::ToDec(codes::ByteBuffer& code) const {
  if (code.IsFs() || !code.IsBin()) return;
  uint8_t numbers[16];
  size_t n = Numbers(code.View(), numbers);
  // A well-formed code has exactly five bits; others are cut or padded with 0.
  std::array<uint8_t, kBytes> dec{};
  std::copy_n(numbers, std::min<size_t>(n, kBytes), dec.data());
  code.Set(dec);
  code.SetLen(kBytes);
  code.SetBin(false);
}

std::shared_ptr<codes::Code> Driver::NewCode() const { return New(); }

std::shared_ptr<Codec> New() {
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() {
  RegisterCode(static_cast<codes::GameId>(lot::k15x5), std::make_shared<Driver>());
}

std::vector<uint8_t> ToDynByteArray(codes::CodeView code) {
  uint8_t numbers[16];
  size_t n = Numbers(code, numbers);
  return std::vector<uint8_t>(numbers, numbers + n);
}

}  // namespace kelto::codec::x15x5
