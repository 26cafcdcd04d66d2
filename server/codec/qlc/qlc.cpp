#include "codec/qlc/qlc.h"

#include <algorithm>
#include <array>

#include "lot/id.h"

namespace kelto::codec::qlc {

namespace {

constexpr const char* kInvalid = "无效七乐彩号码";
constexpr unsigned kMax = 30;
constexpr size_t kMainBytes = 5;
constexpr size_t kSpecial = 5;  // first byte of the special zone
constexpr int kPick = 7;

// The main numbers into out (room for 40); returns how many.
size_t Main(codes::CodeView code, uint8_t* out) {
  if (code.IsBin())
    return codec::ListNumbers(code.data(), std::min<size_t>(code.Len(), kMainBytes), out);
  size_t n = std::min<size_t>(code.Len(), kPick);
  std::copy_n(code.data(), n, out);
  return n;
}

}  // namespace

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  // Main zone: bytes 0-3 hold 1-30 (byte 4 stays empty).
  int main = codec::CommonBits(a.data(), b.data(), std::min<size_t>({a.Len(), b.Len(), 4}));
  int special = 0;
  for (size_t i = kSpecial; i < a.Len() && i - kSpecial < b.Len(); ++i) {
    special += std::popcount(unsigned{a[i]} & b[i - kSpecial]);
  }
  return special * 256 + main;
}

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return {ToDynByteArray(code)};
}

int64_t Codec::Count(codes::CodeView code) const {
  if (!code.IsFs()) return 1;
  return codec::Choose(codec::CountBits(code.data(), std::min<size_t>(code.Len(), kMainBytes)),
                       kPick);
}

uint64_t Codec::Hash(std::span<const uint8_t> bytes) const { return codec::LittleEndian(bytes, 7); }

bool Codec::IsFs(std::string_view text) const {
  return codec::CountPairs(text, false).front > kPick;
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetBuffer(kBytes);
  uint8_t* p = code.data();
  size_t at = 0;
  bool bad = false;
  codec::ScanPairs<false>(text, [&](unsigned v, int) {
    if (v < 1 || v > kMax) {
      bad = true;
      return false;
    }
    p[at++] = static_cast<uint8_t>(v);
    return at < kBytes;
  });
  if (bad || at < kBytes) codec::Invalid(kInvalid, text);
  return code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetFsBuffer(kBinBytes);
  uint8_t* p = code.data();
  int main = 0;
  bool ok = codec::ScanPairs<true>(text, [&](unsigned v, int zone) {
    if (v < 1 || v > kMax) return false;
    if (zone == 0) {
      codec::SetNumber(p, v);
      ++main;
    } else {
      codec::SetNumber(p + kSpecial, v);
    }
    return true;
  });
  if (!ok || main < kPick) codec::Invalid(kInvalid, text);
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  // Read before appending: the code may live in `out`.
  uint8_t numbers[40];
  int n = static_cast<int>(Main(code, numbers));
  int64_t total = codec::Choose(n, kPick);
  if (total == 0) return;
  codec::CheckExpand(total);
  out.Reserve(static_cast<size_t>(total), kBytes);
  codec::ForEachChoice(n, kPick, [&](const int* c) {
    uint8_t* p = out.AppendUninit(kBytes);
    for (int i = 0; i < kPick; ++i) p[i] = numbers[c[i]];
  });
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  size_t n = code.Len();
  if (code.IsFs() || code.IsBin()) {
    codec::AppendZone(code.data(), std::min(n, kMainBytes), out);
    bool first = true;
    for (size_t j = kSpecial; j < n; ++j) {
      if (code[j] == 0) continue;
      out.push_back(first ? '+' : ' ');
      codec::AppendBinCode(code[j], static_cast<unsigned>(8 * (j - kSpecial)), out);
      first = false;
    }
    return;
  }
  for (size_t i = 0; i < std::min<size_t>(n, kBytes); ++i) {
    if (i > 0) out.push_back(' ');
    codec::AppendNumber(code[i], out);
  }
  if (n == 8 && code[7] != 0) {
    out.push_back('+');
    codec::AppendNumber(code[7], out);
  }
}

void Codec::ToBin(codes::ByteBuffer& code) const {
  if (code.IsFs() || code.IsBin()) return;
  std::array<uint8_t, kBinBytes> bits{};
  // Numbers that do not fit the main zone (only in damaged stored codes) are left out.
  for (size_t i = 0; i < code.Len(); ++i) {
    if (code[i] >= 1 && code[i] <= 8 * kMainBytes) codec::SetNumber(bits.data(), code[i]);
  }
  code.Set(bits);
  code.SetLen(kBinBytes);
  code.SetBin(true);
}

void Codec::ToDec(codes::ByteBuffer& code) const {
  if (code.IsFs() || !code.IsBin()) return;
  uint8_t numbers[40];
  size_t n = codec::ListNumbers(code.data(), std::min<size_t>(code.Len(), kMainBytes), numbers);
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

void Register() { RegisterCode(static_cast<codes::GameId>(lot::kQlc), std::make_shared<Driver>()); }

std::vector<uint8_t> ToDynByteArray(codes::CodeView code) {
  uint8_t numbers[40];
  size_t n = Main(code, numbers);
  return std::vector<uint8_t>(numbers, numbers + n);
}

}  // namespace kelto::codec::qlc
