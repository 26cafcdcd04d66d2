/*
 * Reads any-9 pool bets, counts them and expands compounds. NewDs and NewFs tell a single from a
 * compound by comparing the matches not picked with Len() - N, and Count works out the number of
 * bets without listing them. Split lists single bets, while CombRx9 fixes the nine matches but
 * keeps several options per match; SplitFs runs it over a whole set and can then split further.
 */
#include "codec/rx9/rx9.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "codec/base.h"
#include "codec/sfc/split.h"
#include "lib/error.h"
#include "lot/id.h"

namespace kelto::codec::rx9 {

namespace {

constexpr int kPick = 9;

// The elementary symmetric sum of degree n of the sizes (saturating), or their product when
// n is at least their number.
int64_t CountSizes(std::span<const int64_t> sizes, int n) {
  // Sizes 2, 3 and 4 with n = 2 give 6 + 8 + 12 = 26; with n = 9 the degree is cut to 3 and the
  // result is 2 × 3 × 4 = 24.
  return SymmetricSum(sizes, std::min(n, static_cast<int>(sizes.size())));
}

void CheckSize(const codes::FCode& set) {
  if (set.Count() > codes::kMaxExpandCodes) {
    throw Error(fmt::format("展开的号码超过{}注的上限", codes::kMaxExpandCodes));
  }
}

}  // namespace

int64_t Count(const codes::Positions& lists, int n) {
  std::vector<int64_t> sizes(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) sizes[i] = static_cast<int64_t>(lists[i].size());
  return CountSizes(sizes, n);
}

int64_t Codec::Count(codes::CodeView code) const {
  if (!code.IsFs()) return 1;
  // The lengths of the option lists: none for 0, ToBinByteArray's for every other byte.
  std::array<int64_t, codes::ByteBuffer::kMaxLen> sizes;
  for (size_t i = 0; i < code.Len(); ++i) {
    uint8_t b = code[i];
    // A size of 0 makes each product it enters zero, so unpicked matches add no bets. Ten picked
    // matches with one option each give C(10, 9) = 10.
    sizes[i] = b == 0 ? 0 : b < 16 ? sfc::OptionCount(b) : 1;
  }
  return CountSizes(std::span<const int64_t>(sizes.data(), code.Len()), n_);
}

codes::ByteBuffer Codec::NewDs(std::string_view text) const {
  codes::ByteBuffer code = ZC::NewDs(text);
  int not_picked = static_cast<int>(std::count(text.begin(), text.end(), '#'));
  // With N = 9 the limit is 14 - 9 = 5: four "#" leave ten picked matches, so the code becomes a
  // compound.
  if (not_picked < Len() - n_) {
    sfc::ToBin(code);
    code.SetFs();
  }
  return code;
}

codes::ByteBuffer Codec::NewFs(std::string_view text) const {
  sfc::GroupTexts split = sfc::Kh2Dh(text);
  if (split.groups.size() != Len()) sfc::Invalid(Refusal(), text);
  for (const std::string& g : split.groups) {
    if (!sfc::Is310Code(g)) sfc::Invalid(Refusal(), text);
  }
  int z = 0;
  for (const std::string& g : split.groups) z += sfc::StrToFsB(g) == 0;
  int free = Len() - n_;
  // Four unpicked groups make a compound even with one option in each of the others; five do so
  // when some group holds several.
  if (z < free || (z == free && split.compound)) {
    codes::ByteBuffer code = codes::GetFsBuffer(Len());
    for (size_t i = 0; i < Len(); ++i) code[i] = sfc::StrToFsB(split.groups[i]);
    return code;
  }
  // Fewer than N picked matches: a single, or nothing valid when a match holds several
  // options.
  if (split.compound) sfc::Invalid(Refusal(), text);
  codes::ByteBuffer code = codes::GetBuffer(Len());
  for (size_t i = 0; i < Len(); ++i) {
    const std::string& g = split.groups[i];
    // Texts with several options in a group were refused above, so the first character is the
    // whole group.
    code[i] = g.empty() ? sfc::kNotPlayed : sfc::StrToQ(g[0]);
  }
  return code;
}

void Codec::Split(codes::CodeView code, codes::CodeList& out) const {
  codes::CombRx(sfc::ToDynByteArray(code), n_, out);
}

void CombRx9(codes::CodeView code, codes::FCode& out) {
  codes::ByteBuffer bin(code);
  sfc::ToBin(bin);
  int picked[codes::ByteBuffer::kMaxLen];
  // picked lists the positions in use in ascending order, and c below holds indexes into picked,
  // not positions.
  int n = 0;
  for (size_t i = 0; i < bin.Len(); ++i) {
    if (bin[i] != 0) picked[n++] = static_cast<int>(i);
  }
  if (n < kPick) return;
  int c[kPick];
  for (int i = 0; i < kPick; ++i) c[i] = i;
  while (true) {
    codes::ByteBuffer one = codes::GetBuffer(bin.Len());
    bool several = false;
    for (int k : c) {
      size_t at = static_cast<size_t>(picked[k]);
      one[at] = bin[at];
      several = several || sfc::OptionCount(bin[at]) > 1;
    }
    if (several) {
      one.SetFs();
    } else {
      // The bytes are still bitmasks, so the code is flagged as such before ToDec turns it into
      // decimal form.
      one.SetBin(true);
      sfc::ToDec(one);
    }
    out.Add(one.View());
    // Finds the rightmost index that can still move up, then resets those after it to follow on.
    // With n = 10 the choice 0-8 is followed by 0-7, 9 and then 0-6, 8, 9.
    int i = kPick - 1;
    while (i >= 0 && c[i] == n - kPick + i) --i;
    if (i < 0) return;
    ++c[i];
    for (int j = i + 1; j < kPick; ++j) c[j] = c[j - 1] + 1;
  }
}

codes::FCode SplitFs(const codes::FCode& set, int64_t n) {
  codes::FCode nine = NewFCode();
  const codes::CodeList& list = set.List();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].IsDel()) continue;
    CombRx9(list[i], nine);
    // Checked after each code, so an oversized set stops before the next one is expanded; one
    // 14-match code can add up to C(14, 9) = 2002 tickets.
    CheckSize(nine);
  }
  if (n <= 0) return nine;
  return sfc::SplitFs(nine, n);
}

std::shared_ptr<Codec> New() { return std::make_shared<Codec>(); }

codes::FCode NewFCode() { return codes::FCode(New()); }

void Register() { RegisterGames<&New>({lot::kRx9}); }

}  // namespace kelto::codec::rx9
