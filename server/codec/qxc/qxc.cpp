/*
 * Reads, prints and compares 7-star codes on top of the shared positional helpers. NewDs tries
 * seven plain digits and passes other texts to NewFs, which cuts them into position tokens. The
 * seventh position is handled apart throughout, since it reaches 14: it has its own token reader,
 * its own weight in the hit value and a plus sign before it in print.
 */
#include "codec/qxc/qxc.h"

#include <algorithm>

#include "codec/base.h"
#include "codec/positional/kh2dh.h"
#include "codec/positional/merge.h"
#include "lib/error.h"

namespace kelto::codec::qxc {

namespace {

constexpr size_t kPositions = 7;
constexpr size_t kSeventh = 6;

[[noreturn]] void Invalid(std::string_view text) {
  throw Error("无效七星彩号码: " + std::string(text));
}

// The value of a seventh-position token: "10" to "14" are one number; a token of one or of
// three and more digits gives its first digit. Other two-digit tokens would name values past
// 14, which the position cannot hold, so the ticket is refused.
uint8_t SeventhValue(const std::string& token, std::string_view text) {
  if (token.size() == 2) {
    if (token[0] != '1' || token[1] > '4') Invalid(text);
    // The first digit is known to be 1 here, so "14" gives 10 + 4 = 14.
    return static_cast<uint8_t>(10 + token[1] - '0');
  }
  return static_cast<uint8_t>(token[0] - '0');
}

}  // namespace

int BinHit(codes::CodeView a, codes::CodeView b) {
  // Two bytes make one position, so halving the lengths limits the loop to whole positions that
  // both codes have.
  size_t n = std::min({size_t{a.Len()} / 2, size_t{b.Len()} / 2, kPositions});
  int front = 0, seventh = 0;
  for (size_t i = 0; i < n; ++i) {
    (i == kSeventh ? seventh : front) += positional::CommonValues(a, b, i);
  }
  return seventh * 256 + front;
}

codes::Positions ToDynByteArray(codes::CodeView code) {
  return positional::ToDynByteArray(code, kPositions);
}

Codec::Codec() : Qxc(kPositions, positional::Merge) {}

int Codec::BinHit(codes::CodeView a, codes::CodeView b) const { return qxc::BinHit(a, b); }

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return ToDynByteArray(code);
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  std::optional<codes::ByteBuffer> code = positional::DigitCode(text, kPositions);
  return code ? *code : NewFs(text);
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  positional::PositionTokens split = positional::Kh2Dh(text);
  std::vector<std::string>& tokens = split.tokens;
  // A first token of six digits is positions 1-6 ("123456+7", "123456+1 4").
  if (tokens.size() >= 2 && tokens[0].size() == 6) {
    std::vector<std::string> expanded;
    for (char c : tokens[0]) expanded.emplace_back(1, c);
    expanded.insert(expanded.end(), tokens.begin() + 1, tokens.end());
    tokens = std::move(expanded);
    // The flag was worked out before the six digits were spread, so it is set again: "123456+7"
    // becomes seven tokens and is single, "123456+1 4" becomes eight and is compound.
    split.compound = tokens.size() > kPositions;
  }
  // This check must come before tokens[kSeventh] is read below.
  if (tokens.size() < kPositions) Invalid(text);

  codes::ByteBuffer code = positional::TokenCode(tokens, kPositions, kSeventh, split.compound);
  if (!split.compound) {
    code[kSeventh] = SeventhValue(tokens[kSeventh], text);
    return code;
  }
  // Every token from the seventh on is one more option of the last position, and a repeated value
  // sets the same bit again.
  for (size_t t = kSeventh; t < tokens.size(); ++t) {
    uint8_t v = SeventhValue(tokens[t], text);
    // Value 14 goes to byte 12 + 1 = 13 as bit 14 mod 8 = 6; value 0 goes to byte 12 as bit 0.
    code[2 * kSeventh + (v >= 8 ? 1 : 0)] |= static_cast<uint8_t>(1u << (v % 8));
  }
  return code;
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  if (code.IsFs() || code.IsBin()) {
    size_t n = std::min(size_t{code.Len()} / 2, kPositions);
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) out.push_back(i == kSeventh ? '+' : ' ');
      // Values of the seventh position are spaced because some have two digits: run together, 1
      // and 0 would read as 10.
      positional::AppendMask(positional::PositionMask(code.data(), i), i == kSeventh ? ' ' : 0,
                             out);
    }
    return;
  }
  size_t n = std::min(size_t{code.Len()}, kPositions);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out.push_back(i == kSeventh ? '+' : ' ');
    positional::AppendValue(code[i], out);
  }
}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

}  // namespace kelto::codec::qxc
