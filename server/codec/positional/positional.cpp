/*
 * Converts positional codes between one byte per position and a two-byte mask per position, and
 * counts, compares, prints, parses and expands them. Ticket text is cut into tokens by Kh2Dh and
 * turned by TokenCode into either form; ToDynByteArray goes the other way, from a code to value
 * lists, which Qxc::Split expands into single codes. The Qxc methods mostly forward to the free
 * functions, adding the stored number of positions where one is needed. The functions work on
 * their arguments alone, and several trust the caller to pass codes in the right form.
 */
#include "codec/positional/positional.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "codec/positional/kh2dh.h"
#include "codec/positional/tables.h"

namespace kelto::codec::positional {

int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions) {
  // The smallest of the three limits, so neither code nor the flags are read past their end.
  size_t n = std::min({size_t{a.Len()} / 2, size_t{b.Len()} / 2, positions.size()});
  int hits = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!positions[i]) continue;
    hits += CommonValues(a, b, i);
  }
  return hits;
}

int BinHitBytes(codes::CodeView a, codes::CodeView b) {
  size_t n = std::min(a.Len(), b.Len());
  int hits = 0;
  // Values {0, 1} and {1, 2} are 0x03 and 0x06; their AND is 0x02, which counts as one hit.
  for (size_t k = 0; k < n; ++k) hits += std::popcount(unsigned(a[k] & b[k]));
  return hits;
}

uint64_t Hash(std::span<const uint8_t> bytes) {
  // The cap keeps the largest shift at 60. A 17th byte would be shifted by 64, which is undefined
  // for a 64-bit integer.
  size_t n = std::min<size_t>(bytes.size(), 16);
  uint64_t h = 0;
  for (size_t k = 0; k < n; ++k) h |= uint64_t{bytes[k]} << (4 * k);
  return h;
}

void ToBin(codes::ByteBuffer& code) {
  if (code.IsFs() || code.IsBin()) return;
  size_t n = code.Len();
  // A code whose doubled length does not fit stays decimal, without an error; IsBin tells whether
  // the conversion took place.
  if (2 * n > codes::ByteBuffer::kMaxLen) return;
  // Built in a separate buffer because position 0 writes bytes 0 and 1, and byte 1 still holds the
  // value of position 1.
  uint8_t bin[codes::ByteBuffer::kMaxLen];
  // Clearing is required: each value sets at most one of its two bytes, and a value above 15 sets
  // neither.
  std::memset(bin, 0, 2 * n);
  for (size_t i = 0; i < n; ++i) {
    uint8_t v = code[i];
    if (v < 8) {
      bin[2 * i] = static_cast<uint8_t>(1u << v);
    } else if (v <= 15) {
      // Value 9 becomes bit 1 of the high byte (0x02), value 14 bit 6 (0x40).
      bin[2 * i + 1] = static_cast<uint8_t>(1u << (v - 8));
    }
  }
  code.Set(std::span<const uint8_t>(bin, 2 * n));
  code.SetLen(static_cast<uint8_t>(2 * n));
  // Only the bytes, the length and this flag change; Mul and Style travel along.
  code.SetBin(true);
}

void ToDec(codes::ByteBuffer& code) {
  if (code.IsFs() || !code.IsBin()) return;
  size_t n = code.Len() / 2;
  uint8_t dec[codes::ByteBuffer::kMaxLen];
  for (size_t i = 0; i < n; ++i) {
    uint8_t lo = code[2 * i];
    // A low byte of zero really means "no low value", since value 0 is stored as 0x01. Each
    // position must hold one bit: SingleLow gives 0 for a byte such as 0x03, so a mask with
    // several values needs the compound flag to be kept out of here.
    dec[i] = lo != 0 ? SingleLow(lo) : SingleHigh(code[2 * i + 1]);
  }
  code.Set(std::span<const uint8_t>(dec, n));
  code.SetLen(static_cast<uint8_t>(n));
  code.SetBin(false);
}

codes::Positions ToDynByteArray(codes::CodeView code, size_t positions) {
  codes::Positions out(positions);
  if (code.IsBin()) {
    size_t n = std::min(positions, size_t{code.Len()} / 2);
    for (size_t i = 0; i < n; ++i) {
      const ValueList& lo = LowValues(code[2 * i]);
      const ValueList& hi = HighValues(code[2 * i + 1]);
      codes::Options& o = out[i];
      o.reserve(lo.n + hi.n);
      // Low values go in before high ones, which keeps each list ascending.
      o.insert(o.end(), lo.begin(), lo.end());
      o.insert(o.end(), hi.begin(), hi.end());
    }
  } else {
    size_t n = std::min(positions, size_t{code.Len()});
    for (size_t i = 0; i < n; ++i) out[i].push_back(code[i]);
  }
  return out;
}

int64_t CountBets(codes::CodeView code, size_t positions) {
  // Decided by the flag alone: the bytes and the length of a code that is not compound are not
  // looked at.
  if (!code.IsFs()) return 1;
  // Also keeps the loop below from reading masks past the end of a short code.
  if (code.Len() / 2 < positions) return 0;
  int64_t n = 1;
  // {0, 1}, {5}, {8, 9} gives 2 * 1 * 2 = 4; one empty position makes the whole product 0.
  for (size_t i = 0; i < positions; ++i) n *= MaskValues(PositionMask(code.data(), i));
  return n;
}

void AppendValue(uint8_t v, std::string& out) {
  // ValueText is only asked for values up to kMaxValue; larger bytes, such as 27, are formatted
  // directly.
  if (v <= kMaxValue) {
    out.append(ValueText(v));
  } else {
    out.append(std::to_string(v));
  }
}

void AppendMask(uint16_t mask, char sep, std::string& out) {
  // Shared by both calls of the lambda, so a separator also appears between the last low and the
  // first high value: 0x4309 with a space gives "0 3 8 9 14".
  bool first = true;
  auto add = [&](const ValueList& values) {
    for (uint8_t v : values) {
      if (!first && sep != 0) out.push_back(sep);
      out.append(ValueText(v));
      first = false;
    }
  };
  add(LowValues(static_cast<uint8_t>(mask)));
  add(HighValues(static_cast<uint8_t>(mask >> 8)));
}

void SetDigitBits(std::string_view token, uint8_t* position) {
  for (char c : token) {
    int v = c - '0';
    // Characters that are not digits are skipped, not reported.
    if (v < 0 || v > 9) continue;
    // Bits are ORed in, so a repeated digit changes nothing, and bits already in the position
    // stay. A caller who wants only the token's digits passes two zero bytes.
    position[v >= 8 ? 1 : 0] |= static_cast<uint8_t>(1u << (v % 8));
  }
}

int Hit(codes::CodeView a, codes::CodeView b, size_t positions) {
  size_t n = std::min({size_t{a.Len()}, size_t{b.Len()}, positions});
  int hits = 0;
  // Compares whole bytes, so both codes must be decimal. In bitmask form two empty halves would
  // count as a hit.
  for (size_t i = 0; i < n; ++i) hits += a[i] == b[i] ? 1 : 0;
  return hits;
}

void AppendDigits(codes::CodeView code, size_t positions, bool masks, std::string& out) {
  // The caller's argument selects the layout and the code's own flag is not consulted, so the two
  // must agree.
  if (masks) {
    size_t n = std::min(size_t{code.Len()} / 2, positions);
    for (size_t i = 0; i < n; ++i) {
      if (i > 0) out.push_back(',');
      AppendMask(PositionMask(code.data(), i), 0, out);
    }
    return;
  }
  size_t n = std::min(size_t{code.Len()}, positions);
  for (size_t i = 0; i < n; ++i) AppendValue(code[i], out);
}

std::optional<codes::ByteBuffer> DigitCode(std::string_view text, size_t positions) {
  // Checked first, so that the loop can index the text up to `positions`.
  if (text.size() != positions) return std::nullopt;
  codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(positions));
  for (size_t i = 0; i < positions; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    code[i] = static_cast<uint8_t>(text[i] - '0');
  }
  return code;
}

codes::ByteBuffer TokenCode(const std::vector<std::string>& tokens, size_t positions, size_t filled,
                            bool compound) {
  if (!compound) {
    codes::ByteBuffer code = codes::GetBuffer(static_cast<uint8_t>(positions));
    // The first character is taken as a digit without a check, so the tokens must already consist
    // of digits.
    for (size_t i = 0; i < filled; ++i) code[i] = static_cast<uint8_t>(tokens[i][0] - '0');
    return code;
  }
  codes::ByteBuffer code = codes::GetFsBuffer(static_cast<uint8_t>(2 * positions));
  // Each token owns two bytes, hence the step of 2 * i.
  for (size_t i = 0; i < filled; ++i) SetDigitBits(tokens[i], code.data() + 2 * i);
  return code;
}

std::optional<codes::ByteBuffer> ReadPositions(std::string_view text, size_t positions) {
  PositionTokens split = Kh2Dh(text);
  // Checked before TokenCode, which indexes the tokens without testing how many there are.
  if (split.tokens.size() != positions) return std::nullopt;
  return TokenCode(split.tokens, positions, positions, split.compound);
}

int Qxc::BinHit(codes::CodeView a, codes::CodeView b) const { return BinHitBytes(a, b); }

int Qxc::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> positions) const {
  // The qualification is needed: inside the class the plain name finds this member first, and the
  // call would recurse without end. The same holds for Hash, ToBin and ToDec.
  return positional::BinHitBy(a, b, positions);
}

int64_t Qxc::Count(codes::CodeView code) const { return CountBets(code, positions_); }

uint64_t Qxc::Hash(std::span<const uint8_t> bytes) const { return positional::Hash(bytes); }

// Called without a null check, so the constructor must be given a real function.
void Qxc::Merge(codes::FCode& set) const { merge_(set); }

void Qxc::Split(codes::CodeView code, codes::CodeList& out) const {
  // Works for both forms: a decimal code gives one value per position and so expands to a single
  // combination.
  codes::CombinationOne(ToDynByteArray(code, positions_), out);
}

void Qxc::ToBin(codes::ByteBuffer& code) const { positional::ToBin(code); }

void Qxc::ToDec(codes::ByteBuffer& code) const { positional::ToDec(code); }

}  // namespace kelto::codec::positional
