#include "codec/p3/p3.h"

#include <algorithm>
#include <array>

#include "codec/positional/kh2dh.h"
#include "codec/positional/merge.h"
#include "lib/error.h"

namespace kelto::codec::p3 {

namespace {

constexpr size_t kPositions = 3;

[[noreturn]] void Invalid(std::string_view part) {
  throw Error("无效3D、排列3号码: " + std::string(part));
}

class Driver : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override { return New(); }
};

}  // namespace

codes::Positions ToDynByteArray(codes::CodeView code) {
  return positional::ToDynByteArray(code, kPositions);
}

int Hit(codes::CodeView a, codes::CodeView b) {
  size_t n = std::min({size_t{a.Len()}, size_t{b.Len()}, kPositions});
  int hits = 0;
  for (size_t i = 0; i < n; ++i) hits += a[i] == b[i] ? 1 : 0;
  return hits;
}

int HitZu(codes::CodeView a, codes::CodeView b) {
  std::array<uint8_t, 256> count{};
  for (size_t i = 0; i < std::min(size_t{a.Len()}, kPositions); ++i) ++count[a[i]];
  int hits = 0;
  for (size_t i = 0; i < std::min(size_t{b.Len()}, kPositions); ++i) {
    if (count[b[i]] == 0) continue;
    --count[b[i]];
    ++hits;
  }
  return hits;
}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  return positional::BinHitBytes(a, b);
}

int64_t Codec::Count(codes::CodeView code) const { return positional::CountBets(code, kPositions); }

bool Codec::IsFs(std::string_view text) const {
  return text.find_first_of(" |(,-") != std::string_view::npos;
}

void Codec::Merge(codes::FCode& set) const { positional::MergeP5(set); }

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  size_t plus = text.find('+');
  if (plus != std::string_view::npos && plus > 0) text = text.substr(0, plus);
  if (text.size() != kPositions) Invalid(text);
  codes::ByteBuffer code = codes::GetBuffer(kPositions);
  for (size_t i = 0; i < kPositions; ++i) {
    if (text[i] < '0' || text[i] > '9') Invalid(text);
    code[i] = static_cast<uint8_t>(text[i] - '0');
  }
  return code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  positional::PositionTokens split = positional::Kh2Dh(text);
  if (split.tokens.size() != kPositions) Invalid(text);
  if (!split.compound) {
    codes::ByteBuffer code = codes::GetBuffer(kPositions);
    for (size_t i = 0; i < kPositions; ++i) {
      code[i] = static_cast<uint8_t>(split.tokens[i][0] - '0');
    }
    return code;
  }
  codes::ByteBuffer code = codes::GetFsBuffer(2 * kPositions);
  for (size_t i = 0; i < kPositions; ++i) {
    positional::SetDigitBits(split.tokens[i], code.data() + 2 * i);
  }
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  Comb3(ToDynByteArray(code), out);
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (code.IsFs() || code.IsBin()) {
    size_t n = std::min(size_t{code.Len()} / 2, kPositions);
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) out.push_back(',');
      positional::AppendMask(positional::PositionMask(code.data(), i), 0, out);
    }
    return;
  }
  size_t n = std::min(size_t{code.Len()}, kPositions);
  for (size_t i = 0; i < n; ++i) positional::AppendValue(code[i], out);
}

std::shared_ptr<Codec> New() {
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() {
  auto driver = std::make_shared<Driver>();
  RegisterCode(4, driver);
  RegisterCode(1, driver);
}

}  // namespace kelto::codec::p3
