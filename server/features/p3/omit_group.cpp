/*
 * Turns a drawn code into a buffer with one entry per class and writes 0 into the entries of the
 * classes it falls in. The Hits methods test IsStraight before they read digits or index a table,
 * so other codes get the buffer back as GetOmitBuffer made it. Classes come straight from the form
 * or digits, from a table indexed by the straight number, or from scoring the three digits against
 * the marks of each text. HitZu fills its tables in Init, which its readers call first.
 */
#include "features/p3/omit_group.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "codec/p3/p3.h"
#include "codes/code_list.h"
#include "features/p3/lists.h"

namespace kelto::features::p3 {
namespace {

using omit::GetOmitBuffer;
using omit::OmitBuffer;

constexpr double kGroupCodes = 1000;

// The three digits of a straight code, as the values a set is scored on.
std::array<uint8_t, 3> Digits(codes::CodeView c) { return {c[0], c[1], c[2]}; }

// Tractor position of every straight number, −1 for the others.
constexpr std::array<int8_t, 1000> TractorTable() {
  // The index here is the class HitTlj clears, so the order must stay that of TractorTexts. 012 is
  // written 12 because a leading zero would make the literal octal.
  constexpr int kTractors[16] = {12,  123, 210, 234, 321, 345, 432, 456,
                                 543, 567, 654, 678, 765, 789, 876, 987};
  std::array<int8_t, 1000> out{};
  // Position 0 is a real tractor (012), so absence needs a negative value.
  for (int8_t& v : out) v = -1;
  for (int i = 0; i < 16; ++i) out[kTractors[i]] = static_cast<int8_t>(i);
  return out;
}
constexpr std::array<int8_t, 1000> kTractor = TractorTable();

constexpr bool kGroupOdd[10] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};

}  // namespace

HitBz::HitBz()
    : marks_(TripleTexts(), codec::p3::New(), omit::Marks::kPresence, omit::OnReject::kEmptyRow) {}

OmitBuffer HitBz::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(10);
  // The bounds 3, 3 demand that each digit match: 555 scores 1+1+1 on the text 555 and 0 on the
  // rest.
  if (IsStraight(draw) && FormOf(draw) == Form::kTriple) marks_.Clear(Digits(draw), 3, 3, b.data());
  return b;
}

OmitBuffer HitC3t::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(2);
  if (IsStraight(draw)) b[FormOf(draw) == Form::kTriple ? 0 : 1] = 0;
  return b;
}

OmitBuffer HitCJo::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(2);
  if (IsStraight(draw)) {
    const int odd = kGroupOdd[draw[0]] + kGroupOdd[draw[1]] + kGroupOdd[draw[2]];
    // 135 counts 3 and 246 counts 0; 123 counts 2 and leaves both entries alone.
    if (odd == 3) b[0] = 0;
    if (odd == 0) b[1] = 0;
  }
  return b;
}

OmitBuffer HitTljC::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(2);
  if (IsStraight(draw)) b[kTractor[Straight(draw)] >= 0 ? 0 : 1] = 0;
  return b;
}

OmitBuffer HitTlj::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(16);
  if (IsStraight(draw)) {
    if (const int i = kTractor[Straight(draw)]; i >= 0) b[i] = 0;
  }
  return b;
}

void HitZu::Init() const {
  // Readers on several threads meet here, and call_once makes them wait until the tables are
  // complete. If the build throws, the next caller runs it again, and assign starts both tables
  // afresh.
  std::call_once(once_, [this] {
    const std::vector<std::string>& groups = GroupTexts();
    // The transparent comparator lets find take a string_view without building a string per code.
    std::map<std::string, int16_t, std::less<>> group_of;
    for (size_t i = 0; i < groups.size(); ++i) group_of[groups[i]] = static_cast<int16_t>(i);
    ids_.assign(1000, -1);
    id_count_.assign(groups.size(), 0);
    const std::shared_ptr<codec::p3::Codec> codec = codec::p3::New();
    codes::CodeList all;
    codec->Split(codec->NewFs("0123456789,0123456789,0123456789"), all);
    for (size_t k = 0; k < all.size(); ++k) {
      const codes::CodeView c = all[k];
      // GroupTexts holds no triples, so looking one up would dereference end(); its id stays −1.
      if (FormOf(c) == Form::kTriple) continue;
      std::array<char, 3> text = {static_cast<char>('0' + c[0]), static_cast<char>('0' + c[1]),
                                  static_cast<char>('0' + c[2])};
      // Sorting brings the orders of a group to one text: 100, 010 and 001 all look up 001.
      std::sort(text.begin(), text.end());
      const int16_t g = group_of.find(std::string_view(text.data(), 3))->second;
      ++id_count_[g];
      ids_[Straight(c)] = g;
    }
    builds_.fetch_add(1);
  });
}

int64_t HitZu::Num(size_t i) const {
  Init();
  return i < id_count_.size() ? id_count_[i] : 0;
}

double HitZu::Cycle(size_t i) const {
  Init();
  // The bound check also keeps an unknown group from reading past the table; group 0 (001) gives
  // 1000 / 3.
  return i < id_count_.size() ? kGroupCodes / static_cast<double>(id_count_[i]) : 0;
}

OmitBuffer HitZu::Hits(codes::CodeView draw) const {
  Init();
  OmitBuffer b = GetOmitBuffer(210);
  if (IsStraight(draw)) {
    if (const int g = ids_[Straight(draw)]; g >= 0) b[g] = 0;
  }
  return b;
}

HitZu3::HitZu3()
    : marks_(Group3Texts(), codec::p3::New(), omit::Marks::kCount, omit::OnReject::kEmptyRow) {}

// For 110 the text 011 marks 0 once and 1 twice, giving 2+2+1 = 5, while 001 gives 1+1+2 = 4 and
// stays unmarked.
OmitBuffer HitZu3::Hits(codes::CodeView draw) const {
  OmitBuffer b = GetOmitBuffer(90);
  // Against doubled x and single y, a group-3 code p p q scores 2·m(p) + m(q): 5 only for
  // p = x and q = y.
  if (IsStraight(draw) && FormOf(draw) == Form::kGroup3) marks_.Clear(Digits(draw), 5, 5, b.data());
  return b;
}

HitZu2m::HitZu2m(uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kGroupCodes, omit::Marks::kPresence) {}
std::string HitZu2m::Bucket() const { return "zu36.m." + std::to_string(N()); }
OmitBuffer HitZu2m::Hits(codes::CodeView draw) const {
  // Without the form test 777 would score 3 in each set that holds 7.
  if (!IsStraight(draw) || FormOf(draw) == Form::kTriple) return GetOmitBuffer(Len());
  return Scored(Digits(draw), 2, INT32_MAX);
}

HitZu4m::HitZu4m(uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kGroupCodes, omit::Marks::kPresence) {}
// The extra "2." keeps these keys apart from those of HitZu2m at the same size.
std::string HitZu4m::Bucket() const { return "zu36.m.2." + std::to_string(N()); }
OmitBuffer HitZu4m::Hits(codes::CodeView draw) const {
  if (!IsStraight(draw) || FormOf(draw) == Form::kTriple) return GetOmitBuffer(Len());
  return Scored(Digits(draw), 3, 3);
}

HitZu3m::HitZu3m(uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kGroupCodes, omit::Marks::kCount) {}
std::string HitZu3m::Bucket() const { return "zu3.m." + std::to_string(N()); }
OmitBuffer HitZu3m::Hits(codes::CodeView draw) const {
  // The score alone is not enough: 012 also reaches 2 on the set 01.
  if (!IsStraight(draw) || FormOf(draw) != Form::kGroup3) return GetOmitBuffer(Len());
  return Scored(Digits(draw), 2, INT32_MAX);
}

HitZu6m::HitZu6m(uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kGroupCodes, omit::Marks::kPresence) {}
std::string HitZu6m::Bucket() const { return "zu6.m." + std::to_string(N()); }
OmitBuffer HitZu6m::Hits(codes::CodeView draw) const {
  // 001 would score 3 on the set 012, so the form has to be tested first.
  if (!IsStraight(draw) || FormOf(draw) != Form::kGroup6) return GetOmitBuffer(Len());
  return Scored(Digits(draw), 3, 3);
}

HitZx4m::HitZx4m(uint8_t n, int64_t num, std::vector<std::string> code)
    : GroupHit(n, num, std::move(code), kGroupCodes, omit::Marks::kPresence) {}
std::string HitZx4m::Bucket() const { return "zx.m." + std::to_string(N()); }
OmitBuffer HitZx4m::Hits(codes::CodeView draw) const {
  if (!IsStraight(draw)) return GetOmitBuffer(Len());
  return Scored(Digits(draw), 3, 3);
}

}  // namespace kelto::features::p3
