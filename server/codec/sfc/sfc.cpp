/*
 * Turns pool ticket texts into byte codes and converts, prints, counts, splits and hashes those
 * codes. A position holds either one outcome in decimal form or a set of outcomes as a bitmask.
 * ReadFs picks the form from the text, and the code's IsBin flag then decides how later steps read
 * the bytes, so bytes and flag must change together. The lookup tables cover all 256 byte values,
 * so lookups need no bounds check. ZC ties the free functions to one pool's length, goal rule and
 * error message.
 */
#include "codec/sfc/sfc.h"

#include <array>
#include <bit>

#include "codec/base.h"
#include "codec/sfc/merge.h"
#include "codes/code_index.h"
#include "lib/error.h"
#include "lot/id.h"

namespace kelto::codec::sfc {

namespace {

using Table = std::array<uint8_t, 256>;

// Bytes left at zero, 254 among them, become the empty mask, which is how bitmask form marks a
// position as not played.
constexpr Table kBinOf = [] {
  Table t{};
  for (int v = 0; v <= 3; ++v) t[v] = static_cast<uint8_t>(1u << v);
  t[kAnyOutcome] = kAnyOutcome;
  return t;
}();

// A mask with several bits has no decimal counterpart and falls to 254: mask 3, outcomes 0 and 1,
// is not reduced to either.
constexpr Table kDecOf = [] {
  Table t{};
  t.fill(kNotPlayed);
  for (int v = 0; v <= 3; ++v) t[1u << v] = static_cast<uint8_t>(v);
  t[kAnyOutcome] = kAnyOutcome;
  return t;
}();

// Mask 0 keeps the count 0, so one unplayed position brings a compound's product of options to 0.
constexpr Table kOptionCount = [] {
  Table t{};
  for (int m = 0; m < 16; ++m) t[m] = static_cast<uint8_t>(std::popcount(unsigned(m)));
  t[kNotPlayed] = 1;
  t[kAnyOutcome] = 1;
  return t;
}();

// Print texts of a bitmask byte (outcomes ascending) and of a decimal byte.
constexpr std::array<std::string_view, 16> kMaskText = {"#",  "0",   "1",   "01",  "2",  "02",
                                                        "12", "012", "3",   "03",  "13", "013",
                                                        "23", "023", "123", "0123"};

// The mask itself is the index into the text table: 11 is binary 1011, bits 0, 1 and 3, and prints
// as 013.
std::string_view MaskText(uint8_t m) {
  if (m < 16) return kMaskText[m];
  return m == kAnyOutcome ? "*" : "";
}

std::string_view DecText(uint8_t v) {
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3"};
  if (v <= 3) return kDigits[v];
  if (v == kNotPlayed) return "#";
  return v == kAnyOutcome ? "*" : "";
}

bool IsGroupChar(char c) { return c == '#' || c == '*' || (c >= '0' && c <= '3'); }

}  // namespace

uint8_t BinOf(uint8_t outcome) { return kBinOf[outcome]; }
uint8_t DecOf(uint8_t mask) { return kDecOf[mask]; }
int OptionCount(uint8_t mask) { return kOptionCount[mask]; }

GroupTexts Kh2Dh(std::string_view text) {
  GroupTexts out;
  // The size must be read before the move empties the string; clear() then gives the reused group
  // a known state. One group of two characters marks the whole ticket as compound.
  auto keep = [&out](std::string& group) {
    if (group.size() >= 2) out.compound = true;
    out.groups.push_back(std::move(group));
    group.clear();
  };
  std::string group;
  // Every meaningful character is ASCII, and no byte of a multi-byte UTF-8 character is, so
  // a byte scan skips other characters whole.
  if (text.find('(') == std::string_view::npos) {
    for (char c : text) {
      if (IsGroupChar(c)) {
        group.push_back(c);
      } else if (c == '\t' || c == ' ' || c == ',' || c == '-' || c == '|') {
        if (!group.empty()) keep(group);
      }
    }
    if (!group.empty()) keep(group);
    return out;
  }
  bool open = false;
  for (char c : text) {
    if (c == '(') {
      open = true;
      group.clear();
    } else if (c == ')') {
      // An empty pair of brackets still takes up a position, so later groups stay aligned with
      // their matches: (31)()0 gives 31, an empty group and 0.
      keep(group);
      open = false;
    } else if (IsGroupChar(c)) {
      if (open) {
        group.push_back(c);
      } else {
        out.groups.emplace_back(1, c);
      }
    }
  }
  return out;
}

bool Is310Code(std::string_view text) {
  for (char c : text) {
    if (!IsGroupChar(c) || c == '2') return false;
  }
  return true;
}

bool Is3210Code(std::string_view text) {
  for (char c : text) {
    if (!IsGroupChar(c)) return false;
  }
  return true;
}

// Unknown characters come out as any outcome, so the text must be validated first, as ReadDs and
// ReadFs do.
uint8_t StrToQ(char c) {
  if (c == '#') return kNotPlayed;
  if (c >= '0' && c <= '3') return static_cast<uint8_t>(c - '0');
  return kAnyOutcome;
}

uint8_t StrToB(char c) {
  if (c == '*') return kAnyOutcome;
  if (c >= '0' && c <= '3') return static_cast<uint8_t>(1u << (c - '0'));
  return 0;
}

// 13 gives 2 | 8 = 10. A # adds no bit, so #3 equals 3, while a * sets all eight bits whatever
// else the group holds.
uint8_t StrToFsB(std::string_view group) {
  uint8_t m = 0;
  for (char c : group) m = static_cast<uint8_t>(m | StrToB(c));
  return m;
}

void Invalid(std::string_view message, std::string_view text) {
  std::string s(message);
  s += ": ";
  s += text;
  throw Error(s);
}

codes::ByteBuffer ReadDs(std::string_view text, uint8_t len, bool goals, std::string_view message) {
  bool valid = goals ? Is3210Code(text) : Is310Code(text);
  if (text.size() != len || !valid) Invalid(message, text);
  codes::ByteBuffer code = codes::GetBuffer(len);
  for (size_t i = 0; i < len; ++i) code[i] = StrToQ(text[i]);
  return code;
}

codes::ByteBuffer ReadFs(std::string_view text, uint8_t len, bool goals,
                         std::string_view message) {
  GroupTexts split = Kh2Dh(text);
  if (split.groups.size() != len) Invalid(message, text);
  // Kh2Dh lets 2 through for any pool, so pools without goal counts refuse it here. Empty groups
  // pass this test.
  if (!goals) {
    for (const std::string& g : split.groups) {
      if (!Is310Code(g)) Invalid(message, text);
    }
  }
  // One multi-character group moves the whole ticket to bitmask form; its one-character groups
  // become masks as well, so 1 is stored as 2.
  if (split.compound) {
    codes::ByteBuffer code = codes::GetFsBuffer(len);
    for (size_t i = 0; i < len; ++i) code[i] = StrToFsB(split.groups[i]);
    return code;
  }
  codes::ByteBuffer code = codes::GetBuffer(len);
  for (size_t i = 0; i < len; ++i) {
    const std::string& g = split.groups[i];
    code[i] = g.empty() ? kNotPlayed : StrToQ(g[0]);
  }
  return code;
}

void ToBin(codes::ByteBuffer& code) {
  // Converting twice would misread masks as outcomes: a draw is 2 after the first pass and would
  // become 4.
  if (code.IsBin()) return;
  for (size_t i = 0; i < code.Len(); ++i) code[i] = kBinOf[code[i]];
  code.SetBin(true);
}

void ToDec(codes::ByteBuffer& code) {
  // A compound is left alone because a mask such as 10 would become 254 and lose its outcomes.
  if (code.IsFs() || !code.IsBin()) return;
  for (size_t i = 0; i < code.Len(); ++i) code[i] = kDecOf[code[i]];
  code.SetBin(false);
}

codes::Options ToBinByteArray(uint8_t mask) {
  // One placeholder option instead of an empty list keeps the position in the combinations that
  // Split builds.
  if (mask == 0 || mask >= 16) return {kNotPlayed};
  codes::Options out;
  for (uint8_t v = 0; v <= 3; ++v) {
    if (mask & (1u << v)) out.push_back(v);
  }
  return out;
}

codes::Options ToDecByteArray(uint8_t outcome) { return {outcome <= 3 ? outcome : kNotPlayed}; }

codes::Positions ToDynByteArray(codes::CodeView code) {
  codes::Positions out(code.Len());
  for (size_t i = 0; i < code.Len(); ++i) {
    out[i] = code.IsBin() ? ToBinByteArray(code[i]) : ToDecByteArray(code[i]);
  }
  return out;
}

void AppendString(codes::CodeView code, std::string& out) {
  for (size_t i = 0; i < code.Len(); ++i) {
    if (code.IsFs() && i > 0) out.push_back(',');
    out.append(code.IsBin() ? MaskText(code[i]) : DecText(code[i]));
  }
}

std::string String(codes::CodeView code) {
  std::string s;
  AppendString(code, s);
  return s;
}

int64_t Count(codes::CodeView code) {
  if (!code.IsFs()) return 1;
  int64_t n = 1;
  for (size_t i = 0; i < code.Len(); ++i) {
    // Saturates for codes far longer than any pool's.
    if (__builtin_mul_overflow(n, int64_t{kOptionCount[code[i]]}, &n)) return INT64_MAX;
  }
  return n;
}

uint64_t Hash(std::span<const uint8_t> bytes, size_t positions) {
  // Fourteen nibbles fill 56 bits, so the nibble key leaves bits 62 and 63 clear for marking the
  // other two kinds of key.
  size_t n = std::min({bytes.size(), positions, size_t{14}});
  bool nibbles = true, pool = true;
  for (size_t k = 0; k < n; ++k) {
    uint8_t b = bytes[k];
    if (b >= 16) {
      nibbles = false;
      if (b != kNotPlayed && b != kAnyOutcome) pool = false;
    }
  }
  if (nibbles) {
    uint64_t h = 0;
    for (size_t k = 0; k < n; ++k) h |= uint64_t{bytes[k]} << (4 * k);
    return h;
  }
  if (pool) {
    // 18^14 < 2^62: the packed value never reaches bit 62.
    uint64_t h = 0;
    // Runs backwards so that byte 0 ends up as the lowest digit; 254 and 255 become the digits 16
    // and 17. {254, 3} packs to 3 × 18 + 16 = 70, before bit 63 is set.
    for (size_t k = n; k-- > 0;) {
      uint8_t b = bytes[k];
      h = h * 18 + (b < 16 ? b : b == kNotPlayed ? 16 : 17);
    }
    return h | uint64_t{1} << 63;
  }
  // The shift clears the top two bits before both are set, so a digest never equals a packed key,
  // though two digests may coincide.
  return codes::HashBytes(bytes.first(n)) >> 2 | uint64_t{3} << 62;
}

// The sfc:: prefix here and in the methods below picks the free function; the bare name would find
// the member and call itself.
int ZC::BinHit(codes::CodeView a, codes::CodeView b) const { return sfc::BinHit(a, b); }

int ZC::BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) const {
  return sfc::BinHitBy(a, b, mask);
}

int64_t ZC::Count(codes::CodeView code) const { return sfc::Count(code); }

codes::CodeList ZC::Extend(codes::CodeView code) const { return sfc::Extend(code); }

int64_t ZC::ExtendCount(codes::CodeView code) const { return sfc::ExtendCount(code); }

uint64_t ZC::Hash(std::span<const uint8_t> bytes) const { return sfc::Hash(bytes, Len()); }

void ZC::Merge(codes::FCode& set) const { sfc::Merge(set); }

void ZC::Split(codes::CodeView code, codes::CodeList& out) const {
  codes::Positions positions = ToDynByteArray(code);
  // The routine is chosen by the length of the code passed in, not by the pool's own length.
  switch (positions.size()) {
    case 14:
      return codes::Comb14(positions, out);
    case 12:
      return codes::Comb12(positions, out);
    case 8:
      return codes::Comb8(positions, out);
    default:
      return codes::Combination(positions, out);
  }
}

void ZC::AppendString(codes::CodeView code, std::string& out) const {
  sfc::AppendString(code, out);
}

void ZC::ToBin(codes::ByteBuffer& code) const { sfc::ToBin(code); }

void ZC::ToDec(codes::ByteBuffer& code) const { sfc::ToDec(code); }

codes::ByteBuffer ZC::NewDs(std::string_view text) const {
  return ReadDs(text, pool_.len, pool_.goals, pool_.invalid);
}

codes::ByteBuffer ZC::NewFs(std::string_view text) const {
  return ReadFs(text, pool_.len, pool_.goals, pool_.invalid);
}

std::shared_ptr<Codec> New() {
  // Built once, on the first call, even when several threads arrive together; later calls hand out
  // the same object.
  static const std::shared_ptr<Codec> codec = std::make_shared<Codec>();
  return codec;
}

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { RegisterGames<&New>({lot::kZc14}); }

}  // namespace kelto::codec::sfc
