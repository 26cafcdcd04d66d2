/*
 * Parses, counts, splits and prints tickets of three digit positions. A code has one of two
 * layouts: three bytes with the digits themselves, or six bytes with a two-byte bit mask per
 * position. NewDs and NewFs build codes from text, and ToBin and ToDec convert between the
 * layouts. Values turns either layout into lists of digits, on which the splitting and printing
 * methods work.
 */
#include "testing/testcodec/digit3.h"

#include <bit>

#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::testcodec {

namespace {

[[noreturn]] void Invalid(std::string_view text) {
  throw Error("无效3D、排列3号码: " + std::string(text));
}

// Position tokens: digits, cut at blanks, ",", "-", "|" and "+"; in the bracket form a group in
// brackets is one token and a digit outside is a token of its own.
std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  // One "(" anywhere puts the whole text under the bracket rules, where separators are skipped:
  // "(01)5(89)" gives "01", "5" and "89".
  bool brackets = text.find('(') != std::string_view::npos;
  bool open = false;
  for (char c : text) {
    bool digit = c >= '0' && c <= '9';
    if (brackets) {
      if (c == '(') {
        open = true;
        cur.clear();
      } else if (c == ')' && open) {
        // Empty brackets give no token, so "(01)()5" yields two and NewFs rejects it.
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
        open = false;
      } else if (digit) {
        if (open) {
          cur.push_back(c);
        } else {
          out.emplace_back(1, c);
        }
      }
    } else if (c == ' ' || c == ',' || c == '-' || c == '|' || c == '+') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (digit) {
      cur.push_back(c);
    }
  }
  if (!brackets && !cur.empty()) out.push_back(cur);
  return out;
}

codes::Positions Values(codes::CodeView code) {
  codes::Positions p(3);
  for (size_t i = 0; i < 3; ++i) {
    if (!code.IsBin()) {
      p[i].push_back(code[i]);
      continue;
    }
    // Joins the two bytes so that bit v stands for digit v: digits 0, 1 and 9 are 0x03 and 0x02,
    // which make 0x203.
    unsigned mask = code[2 * i] | unsigned{code[2 * i + 1]} << 8;
    for (uint8_t v = 0; v < 10; ++v) {
      if (mask >> v & 1) p[i].push_back(v);
    }
  }
  return p;
}

class Driver : public codes::CodeDriver {
 public:
  std::shared_ptr<codes::Code> NewCode() const override { return codec_; }

 private:
  std::shared_ptr<codes::Code> codec_ = std::make_shared<Digit3>();
};

}  // namespace

// Both codes must be in mask form, where the AND leaves the digits they share at each position:
// 01,5,89 against 1,5,7 gives 2.
int Digit3::BinHit(codes::CodeView a, codes::CodeView b) const {
  int hits = 0;
  for (size_t i = 0; i < a.Len() && i < b.Len(); ++i) hits += std::popcount(unsigned(a[i] & b[i]));
  return hits;
}

// The number of single tickets covered, the product of the digits per position: 01,5,89 gives 2 *
// 1 * 2 = 4.
int64_t Digit3::Count(codes::CodeView code) const {
  if (!code.IsFs()) return 1;
  int64_t n = 1;
  for (size_t i = 0; i < 3; ++i)
    n *= std::popcount(unsigned(code[2 * i]) | unsigned(code[2 * i + 1]) << 8);
  return n;
}

bool Digit3::IsFs(std::string_view text) const {
  return text.find_first_of(" |(,-") != std::string_view::npos;
}

codes::ByteBuffer Digit3::NewDs(std::string_view text) const {
  size_t plus = text.find('+');
  // Drops the part from "+" on, so "123+4" reads as 123. A leading "+" is not cut, and the text
  // then fails the checks below.
  if (plus != std::string_view::npos && plus > 0) text = text.substr(0, plus);
  if (text.size() != 3) Invalid(text);
  codes::ByteBuffer code = codes::GetBuffer(3);
  for (size_t i = 0; i < 3; ++i) {
    if (text[i] < '0' || text[i] > '9') Invalid(text);
    code[i] = static_cast<uint8_t>(text[i] - '0');
  }
  return code;
}

codes::ByteBuffer Digit3::NewFs(std::string_view text) const {
  std::vector<std::string> tokens = Tokens(text);
  if (tokens.size() != 3) Invalid(text);
  bool compound = false;
  for (const std::string& t : tokens) compound = compound || t.size() > 1;
  // Three lone digits make a single ticket, so "1 2 3" gets the same three-byte form that NewDs
  // gives "123", although IsFs is true for that text.
  if (!compound) {
    codes::ByteBuffer code = codes::GetBuffer(3);
    for (size_t i = 0; i < 3; ++i) code[i] = static_cast<uint8_t>(tokens[i][0] - '0');
    return code;
  }
  codes::ByteBuffer code = codes::GetFsBuffer(6);
  for (size_t i = 0; i < 3; ++i) {
    for (char c : tokens[i]) {
      int v = c - '0';
      // Digits 8 and 9 go to the high byte: 9 in the first position sets bit 1 of code[1]. Setting
      // bits makes a repeated digit count once, and it relies on the buffer starting at zero.
      code[2 * i + (v >= 8)] |= static_cast<uint8_t>(1u << (v % 8));
    }
  }
  return code;
}

void Digit3::Split(codes::CodeView code, codes::CodeList& out) const { Comb3(Values(code), out); }

std::vector<int64_t> Digit3::SplitPieces(codes::CodeView code) const {
  codes::Positions p = Values(code);
  // Each piece holds the tickets that share one first digit: 01,5,89 gives two pieces of 1 * 2 = 2
  // tickets.
  return std::vector<int64_t>(p[0].size(), static_cast<int64_t>(p[1].size() * p[2].size()));
}

// Writes piece j as three bytes per ticket, so out needs three times the count SplitPieces gives
// for j, and j must be below the number of pieces. For 01,5,89 and j = 1 it writes 1 5 8 and 1 5
// 9.
void Digit3::SplitPiece(codes::CodeView code, size_t j, uint8_t* out) const {
  codes::Positions p = Values(code);
  for (uint8_t b : p[1]) {
    for (uint8_t c : p[2]) {
      *out++ = p[0][j];
      *out++ = b;
      *out++ = c;
    }
  }
}

void Digit3::AppendString(codes::CodeView code, std::string& out) const {
  codes::Positions p = Values(code);
  for (size_t i = 0; i < 3; ++i) {
    // The comma depends on the layout: the same single ticket prints as "123" from digits and
    // "1,2,3" from masks.
    if (code.IsBin() && i > 0) out.push_back(',');
    for (uint8_t v : p[i]) out.push_back(static_cast<char>('0' + v));
  }
}

void Digit3::ToBin(codes::ByteBuffer& code) const {
  if (code.IsBin()) return;
  codes::ByteBuffer bin = codes::GetBuffer(6);
  for (size_t i = 0; i < 3; ++i) {
    uint8_t v = code[i];
    // Two bytes have bits for 0 to 15 only; a larger value leaves its position's mask empty.
    if (v < 16) bin[2 * i + (v >= 8)] = static_cast<uint8_t>(1u << (v % 8));
  }
  bin.SetFlags(code.flags());
  bin.SetBin(true);
  code = bin;
}

void Digit3::ToDec(codes::ByteBuffer& code) const {
  // A compound code can hold several digits in a position, which one byte cannot show, so it keeps
  // its masks.
  if (code.IsFs() || !code.IsBin()) return;
  codes::ByteBuffer dec = codes::GetBuffer(3);
  for (size_t i = 0; i < 3; ++i) {
    uint8_t lo = code[2 * i], hi = code[2 * i + 1];
    // The lowest set bit is the digit: lo = 0x20 gives 5, and lo = 0 with hi = 0x02 gives 8 + 1 =
    // 9. An empty mask gives 16, which ToBin turns back into an empty mask.
    dec[i] = static_cast<uint8_t>(lo != 0 ? std::countr_zero(lo) : 8 + std::countr_zero(hi));
  }
  dec.SetFlags(code.flags());
  dec.SetBin(false);
  code = dec;
}

void RegisterDigit3() {
  // Both games get the same driver, and with it one shared codec, which works because Digit3 has
  // no data of its own.
  auto driver = std::make_shared<Driver>();
  RegisterCode(1, driver);
  RegisterCode(4, driver);
}

}  // namespace kelto::testcodec
