/*
 * Reads range records from JSON or from short texts such as "5=1~3", and formats them again. Range
 * and RangeDouble read the bounds; the composite records pick out members and pass them down,
 * where a null pointer for a missing key leaves that part as it was. RangeAdv instead expands its
 * input into a flag table for lookups. Fields are assigned as they are read, so an error part way
 * leaves the earlier ones changed.
 */
#include "lib/range.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "lib/convert.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"

namespace kelto {

namespace {

// Empty pieces are kept and at least one piece is returned: "-5" split at '-' gives "" and "5",
// and an empty text gives one empty piece. The pieces are views into `text` and must not outlive
// its bytes.
std::vector<std::string_view> SplitAt(std::string_view text, char sep) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

int64_t ParseInteger(std::string_view text) {
  std::optional<int64_t> v = ParseDecimal(text);
  if (!v) throw Error(fmt::format("无效的整数 \"{}\"", text));
  return *v;
}

double ParseReal(std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end is compared as well: "2x"
  // would otherwise read as 2.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    throw Error(fmt::format("无效的数值 \"{}\"", text));
  }
  return v;
}

const char* Verb(bool del) { return del ? "滤除" : "保留"; }

[[noreturn]] void BadSettings() { throw Error("无效参数设置"); }

}  // namespace

void Range::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  const Json* from = v;
  // The nested form wins: once "v" is found, "n" and "x" beside it are ignored.
  if (const Json* inner = Member(v, "v")) from = inner;
  max = IntOf(Member(from, "x"));
  min = IntOf(Member(from, "n"));
}

std::string Range::String() const { return fmt::format("{}~{}", min, max); }

void Range::FormString(std::string_view text) {
  size_t tilde = text.find('~');
  // A tilde after the first character takes precedence, which lets "-3~5" keep its minus sign and
  // read as -3 and 5. Without one the dash separates, so "3-5" gives 3 and 5.
  std::vector<std::string_view> pieces =
      SplitAt(text, tilde != std::string_view::npos && tilde > 0 ? '~' : '-');
  // No separator: a single number becomes both ends, "7" giving 7~7.
  if (pieces.size() < 2) {
    std::optional<int64_t> v = ParseDecimal(text);
    if (!v) throw Error(fmt::format("无效格式:{}", text));
    min = max = *v;
    return;
  }
  min = ParseInteger(pieces[0]);
  max = ParseInteger(pieces[1]);
}

void RangeDouble::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  max = RealOf(Member(v, "x"));
  min = RealOf(Member(v, "n"));
}

std::string RangeDouble::String() const { return fmt::format("{:.6f}~{:.6f}", min, max); }

void RangeDouble::FormString(std::string_view text) {
  // The search starts at 1 so that a leading minus sign is not taken for the separator: "-1~2" has
  // no later dash and is split at the tilde.
  size_t dash = text.find('-', 1);
  std::vector<std::string_view> pieces =
      SplitAt(text, !text.empty() && dash != std::string_view::npos ? '-' : '~');
  // Exactly two pieces are required, so a single number is refused here although Range accepts it.
  if (pieces.size() != 2) throw Error(fmt::format("无效格式:{}", text));
  min = ParseReal(pieces[0]);
  max = ParseReal(pieces[1]);
}

// Expects a record that has not been read before: flags already set stay set, and the range form
// appends to `value`.
void RangeAdv::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  // The default 99 entries cover the values 0 to 98. A table sized by the owner is kept as it is.
  if (hit.empty()) hit.assign(99, 0);
  del = IsTrue(Member(v, "d"));
  auto flag = [this](int64_t x) {
    // The sign is tested first, because a negative number cast to unsigned would become huge.
    if (x < 0 || static_cast<uint64_t>(x) >= hit.size()) {
      if (refuse_outside) BadSettings();
      return;
    }
    hit[static_cast<size_t>(x)] = 1;
  };
  if (const Json* list = Member(v, "v"); list != nullptr && list->is_array()) {
    value = ToIntArray(*list);
    for (int64_t x : value) flag(x);
    return;
  }
  Range r;
  r.Unmarshal(v);
  // A reversed range such as 5~3 chooses nothing and leaves a fresh record's `value` empty, so
  // Valid() is false.
  if (r.min > r.max) return;
  const int64_t top = static_cast<int64_t>(hit.size()) - 1;
  // Bounds are settled before the loop, so an upper end of 1000000000000 costs no iterations. When
  // clipping in a table of 99, 90~120 becomes 90~98, while 150~200 becomes 150~98 and the loop
  // adds nothing.
  if (r.min < 0 || r.max > top) {
    if (refuse_outside) BadSettings();
    r.min = std::max<int64_t>(r.min, 0);
    r.max = std::min(r.max, top);
  }
  for (int64_t x = r.min; x <= r.max; ++x) {
    value.push_back(x);
    flag(x);
  }
}

std::string RangeAdv::String() const {
  return fmt::format("{}|{}", Verb(del), HumanizeRange(value));
}

void RangeIntAdv::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  del = IsTrue(Member(v, "d"));
  value.Unmarshal(Member(v, "v"));
}

std::string RangeIntAdv::String() const { return fmt::format("{}|{}", Verb(del), value.String()); }

void RangeDoubleAdv::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  del = IsTrue(Member(v, "d"));
  value.Unmarshal(Member(v, "v"));
}

std::string RangeDoubleAdv::String() const {
  return fmt::format("{}|{}", Verb(del), value.String());
}

void ZxError::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  error.Unmarshal(Member(v, "e"));
  super.Unmarshal(Member(v, "s"));
}

std::string ZxError::String() const { return error.String() + " " + super.String(); }

void ErrorRange::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  error.Unmarshal(Member(v, "e"));
  super.Unmarshal(Member(v, "s"));
}

std::string ErrorRange::String() const { return error.String() + "," + super.String(); }

void HitValue::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  hit = IntOf(Member(v, "id"));
  range.Unmarshal(Member(v, "hit"));
  check = IsTrue(Member(v, "c"));
}

std::string HitValue::String() const { return fmt::format("{}={}", hit, range.String()); }

void HitValue::SetSimple(std::string_view text) {
  std::vector<std::string_view> pieces = SplitAt(text, '=');
  if (pieces.size() != 2) throw Error(fmt::format("无效参数:{}", text));
  std::optional<int64_t> h = ParseDecimal(pieces[0]);
  if (!h) throw Error(fmt::format("无效命中参数:{}", pieces[0]));
  hit = *h;
  // The parser's own message may name just one piece of the range, so it is replaced by one that
  // quotes the whole range text.
  try {
    range.error.FormString(pieces[1]);
  } catch (const Error&) {
    throw Error(fmt::format("无效范围参数:{}", pieces[1]));
  }
  range.super = range.error;
  // Set last, so a text that fails leaves `check` as it was.
  check = true;
}

void HitDifValue::Unmarshal(const Json* v) {
  if (v == nullptr) return;
  hit_a = IntOf(Member(v, "ha"));
  hit_b = IntOf(Member(v, "hb"));
  range.Unmarshal(Member(v, "hit"));
  check = IsTrue(Member(v, "c"));
}

std::string HitDifValue::String() const {
  return fmt::format("{}-{}={}", hit_a, hit_b, range.String());
}

void HitDifValue::SetSimple(std::string_view text) {
  std::vector<std::string_view> pieces = SplitAt(text, '=');
  if (pieces.size() != 2) throw Error(fmt::format("无效参数:{}", text));
  // The range is read before the hits, so when both are wrong the range error is the one reported:
  // "a-6=x" complains about x. HitValue::SetSimple reads them the other way round.
  try {
    range.error.FormString(pieces[1]);
  } catch (const Error&) {
    throw Error(fmt::format("无效范围参数:{}", pieces[1]));
  }
  range.super = range.error;
  std::vector<std::string_view> hits = SplitAt(pieces[0], '-');
  auto read = [](std::string_view t) {
    std::optional<int64_t> v = ParseDecimal(t);
    if (!v) throw Error(fmt::format("无效命中参数:{}", t));
    return *v;
  };
  hit_a = read(hits[0]);
  // A single number stands for both references: "4=1~3" gives 4-4.
  hit_b = hits.size() == 1 ? hit_a : read(hits[1]);
  check = true;
}

}  // namespace kelto
