/*
 * Reads, prints and compares codes of three one-digit positions, mostly by handing the fixed count
 * to the shared positional helpers. NewDs and NewFs either return a code or throw through Invalid.
 * Group-selection hits are counted here, because they ignore position.
 */
#include "codec/p3/p3.h"

#include <algorithm>
#include <array>

#include "codec/base.h"
#include "codec/positional/merge.h"
#include "lib/error.h"

namespace kelto::codec::p3 {

namespace {

constexpr size_t kPositions = 3;

[[noreturn]] void Invalid(std::string_view part) {
  throw Error("无效3D、排列3号码: " + std::string(part));
}

}  // namespace

codes::Positions ToDynByteArray(codes::CodeView code) {
  return positional::ToDynByteArray(code, kPositions);
}

int Hit(codes::CodeView a, codes::CodeView b) { return positional::Hit(a, b, kPositions); }

int HitZu(codes::CodeView a, codes::CodeView b) {
  std::array<uint8_t, 256> count{};
  for (size_t i = 0; i < std::min(size_t{a.Len()}, kPositions); ++i) ++count[a[i]];
  int hits = 0;
  for (size_t i = 0; i < std::min(size_t{b.Len()}, kPositions); ++i) {
    if (count[b[i]] == 0) continue;
    // Each match uses up one count, so a digit is paired once: for 1,1,2 against 1,2,2 the second
    // 2 finds a count of zero and the result is 2.
    --count[b[i]];
    ++hits;
  }
  return hits;
}

Codec::Codec() : Qxc(kPositions, positional::MergeP5) {}

bool Codec::IsFs(std::string_view text) const {
  return text.find_first_of(" |(,-") != std::string_view::npos;
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  size_t plus = text.find('+');
  // "123+4" is read as "123", and an error would show the cut text. A leading "+" is not cut, as
  // nothing would remain.
  if (plus != std::string_view::npos && plus > 0) text = text.substr(0, plus);
  std::optional<codes::ByteBuffer> code = positional::DigitCode(text, kPositions);
  if (!code) Invalid(text);
  return *code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  std::optional<codes::ByteBuffer> code = positional::ReadPositions(text, kPositions);
  if (!code) Invalid(text);
  return *code;
}

void Codec::AppendString(codes::CodeView code, std::string& out) const {
  positional::AppendDigits(code, kPositions, code.IsFs() || code.IsBin(), out);
}

std::shared_ptr<Codec> New() { return SharedCodec<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

}  // namespace kelto::codec::p3
