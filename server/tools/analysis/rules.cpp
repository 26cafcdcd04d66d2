/*
 * Sorts a game id into one of five kinds and answers each question about a number at a place by
 * switching on that kind. Keys for picks come from PickKey and keys for draws from DrawKey; the
 * two give the same key for a number in the same zone or position, so a hit is a plain comparison
 * of keys. The zone boundary in BackFrom is shared by HitKey, DrawKey and T. The odd, prime and
 * remainder classes ignore the game and need no Rules object.
 */
#include "tools/analysis/rules.h"

#include <fmt/format.h>

#include "features/numbers.h"
#include "lot/id.h"

namespace kelto::tools::analysis {
namespace {

const Value& Big() {
  static const Value v{"大", 3};
  return v;
}
const Value& Small() {
  static const Value v{"小", 4};
  return v;
}

}  // namespace

Json Value::ToJson() const {
  Json o = ObjectOf(2);
  o["t"] = title;
  o["c"] = color;
  return o;
}

Rules Rules::For(int64_t game) {
  switch (game) {
    case lot::kSsq:
      return Rules(Kind::kSsq);
    case lot::kDlt:
      return Rules(Kind::kDlt);
    case lot::kQlc:
      return Rules(Kind::kQlc);
    case lot::kP5:
    case lot::kQxc:
      return Rules(Kind::kDigits);
    default:
      return Rules(Kind::kDefault);
  }
}

size_t Rules::BackFrom() const {
  switch (kind_) {
    case Kind::kSsq:
      return 6;
    case Kind::kDlt:
      return 5;
    case Kind::kQlc:
      return 7;
    default:
      return SIZE_MAX;
  }
}

std::string Rules::Title(uint8_t n) const {
  return kind_ == Kind::kDigits ? fmt::format("{}", n) : fmt::format("{:02d}", n);
}

std::string Rules::HitKey(uint8_t n, size_t p) const {
  switch (kind_) {
    case Kind::kDefault:
      return fmt::format("{:02d}", n);
    case Kind::kDigits:
      return fmt::format("{}.{}", p, n);
    default:
      return fmt::format("{}.{:02d}", p < BackFrom() ? 0 : 1, n);
  }
}

// Group 1 and number 7 give 1 × 256 + 7 = 263. The mask keeps the result below kPickKeys.
uint32_t Rules::PickKey(uint8_t n, size_t g) const {
  switch (kind_) {
    case Kind::kDigits:
    case Kind::kSsq:
    case Kind::kDlt:
      // A pick has at most 255 groups, so a group fits in the high byte.
      return static_cast<uint32_t>(g & 0xFF) << 8 | n;
    default:
      return n;
  }
}

uint32_t Rules::DrawKey(uint8_t n, size_t p) const {
  switch (kind_) {
    case Kind::kDigits:
      return PickKey(n, p);
    case Kind::kSsq:
    case Kind::kDlt:
      return PickKey(n, p < BackFrom() ? 0 : 1);
    // 7-of-30 ends here, so its special number matches a picked number just as a basic one does.
    default:
      return n;
  }
}

Value Rules::T(uint8_t n, size_t p) const {
  bool second = false;
  switch (kind_) {
    case Kind::kSsq:
    case Kind::kDlt:
      second = p >= BackFrom();
      break;
    case Kind::kQlc:
      // An exact match, unlike the boundary test in HitKey: 15 at place 8 gets colour 0 but the
      // key "1.15".
      second = p == 7;
      break;
    case Kind::kDigits:
      second = p == 6;
      break;
    case Kind::kDefault:
      break;
  }
  return Value{Title(n), second ? 1 : 0};
}

Value Rules::DX(uint8_t n, size_t p) const {
  bool big = false;
  switch (kind_) {
    case Kind::kDefault:
      big = n > 40;
      break;
    case Kind::kQlc:
      big = n >= 16;
      break;
    case Kind::kDlt:
      big = p < 5 ? n > 17 : n > 6;
      break;
    case Kind::kSsq:
      // The back number is big from 7, not from 9.
      big = p < 6 ? n > 16 : n > 6;
      break;
    case Kind::kDigits:
      // Place 6 is the 7-star's last number, 0 to 14.
      big = p <= 5 ? n >= 5 : n >= 7;
      break;
  }
  return big ? Big() : Small();
}

Value Rules::JO(uint8_t n) { return features::IsOdd(n) ? Value{"奇", 3} : Value{"偶", 4}; }

Value Rules::ZH(uint8_t n) { return features::IsPrime(n) ? Value{"质", 3} : Value{"合", 4}; }

Value Rules::Lu012(uint8_t n) {
  // 80 leaves 2, which gives title "2" and colour 4. A remainder has one digit, so one character
  // is enough.
  const int r = n % 3;
  return Value{std::string(1, static_cast<char>('0' + r)), 2 + r};
}

}  // namespace kelto::tools::analysis
