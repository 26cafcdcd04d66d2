#include "codec/p5/p5.h"

#include <fmt/format.h>

#include <algorithm>

#include "codec/positional/kh2dh.h"
#include "codec/positional/merge.h"
#include "lib/error.h"

namespace kelto::codec::p5 {

namespace {

constexpr size_t kPositions = 5;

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

Codec::Codec(uint8_t co_len) : co_len_(co_len) {
  KELTO_ASSERT(co_len > 0 && 2 * size_t{co_len} <= codes::ByteBuffer::kMaxLen);
}

void Codec::Invalid(std::string_view text) const {
  throw Error(fmt::format("无效排列{}号码: {}", co_len_, text));
}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const {
  return positional::BinHitBytes(a, b);
}

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return ToDynByteArray(code);
}

int64_t Codec::Count(codes::CodeView code) const { return positional::CountBets(code, kPositions); }

void Codec::Merge(codes::FCode& set) const { positional::MergeP5(set); }

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  if (text.size() != co_len_) Invalid(text);
  codes::ByteBuffer code = codes::GetBuffer(co_len_);
  for (size_t i = 0; i < co_len_; ++i) {
    if (text[i] < '0' || text[i] > '9') Invalid(text);
    code[i] = static_cast<uint8_t>(text[i] - '0');
  }
  return code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  positional::PositionTokens split = positional::Kh2Dh(text);
  if (split.tokens.size() != co_len_) Invalid(text);
  if (!split.compound) {
    codes::ByteBuffer code = codes::GetBuffer(co_len_);
    for (size_t i = 0; i < co_len_; ++i) code[i] = static_cast<uint8_t>(split.tokens[i][0] - '0');
    return code;
  }
  codes::ByteBuffer code = codes::GetFsBuffer(static_cast<uint8_t>(2 * co_len_));
  for (size_t i = 0; i < co_len_; ++i) {
    positional::SetDigitBits(split.tokens[i], code.data() + 2 * i);
  }
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  Comb5(ToDynByteArray(code), out);
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (code.IsBin()) {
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

std::shared_ptr<Codec> New() { return std::make_shared<Codec>(5); }

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { RegisterCode(5, std::make_shared<Driver>()); }

}  // namespace kelto::codec::p5
