/*
 * Reads, prints and compares codes of five one-digit positions through the shared positional
 * helpers. Two counts are at work: reading a text and its error message use co_len_, set at
 * construction, while printing, hits and zones use the constant five.
 */
#include "codec/p5/p5.h"

#include <fmt/format.h>

#include <algorithm>

#include "codec/base.h"
#include "codec/positional/merge.h"
#include "lib/error.h"

namespace kelto::codec::p5 {

namespace {

constexpr size_t kPositions = 5;

}  // namespace

codes::Positions ToDynByteArray(codes::CodeView code) {
  return positional::ToDynByteArray(code, kPositions);
}

int Hit(codes::CodeView a, codes::CodeView b) { return positional::Hit(a, b, kPositions); }

Codec::Codec(uint8_t co_len) : Qxc(kPositions, positional::MergeP5), co_len_(co_len) {
  // The bitmask form takes two bytes per position, so twice the count must fit in a buffer.
  KELTO_ASSERT(co_len > 0 && 2 * size_t{co_len} <= codes::ByteBuffer::kMaxLen);
}

void Codec::Invalid(std::string_view text) const {
  throw Error(fmt::format("无效排列{}号码: {}", co_len_, text));
}

std::vector<std::vector<uint8_t>> Codec::Zones(codes::CodeView code) const {
  return ToDynByteArray(code);
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  std::optional<codes::ByteBuffer> code = positional::DigitCode(text, co_len_);
  if (!code) Invalid(text);
  return *code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  std::optional<codes::ByteBuffer> code = positional::ReadPositions(text, co_len_);
  if (!code) Invalid(text);
  return *code;
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  positional::AppendDigits(code, kPositions, code.IsBin(), out);
}

// Each call makes a separate object, so callers must not compare codecs by pointer.
std::shared_ptr<Codec> New() { return std::make_shared<Codec>(5); }

codes::FCode NewFCode() { return codes::FCode(New()); }

}  // namespace kelto::codec::p5
