/*
 * Expands compact bets into lists of single codes, either by taking one option from each position
 * or by choosing k positions or numbers. The expansions first work out their size with arithmetic
 * that saturates just past a cap, throw if it is exceeded, and only then reserve room and append.
 * Two text helpers recognise and split the written form of a bet.
 */
#include "codes/comb.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "lib/error.h"

namespace kelto::codes {

namespace {

// Saturating arithmetic for size checks: exact up to the limit, which is all a check needs.
int64_t MulCap(int64_t a, int64_t b, int64_t cap) {
  // Also keeps the division below from dividing by zero.
  if (a == 0 || b == 0) return 0;
  // Rounding down loses nothing: with cap 10, 4 * 3 is caught because 4 > 10 / 3 = 3. A saturated
  // cap + 1 stays saturated when multiplied by one or more.
  if (a > cap / b) return cap + 1;
  return std::min(a * b, cap + 1);
}

int64_t ChooseCap(int64_t n, int64_t k, int64_t cap) {
  if (k < 0 || k > n) return 0;
  // C(n, k) equals C(n, n - k), and the smaller one needs fewer steps.
  k = std::min(k, n - k);
  // C(n, i) grows with i up to k, so a partial value over the cap proves the whole is over it.
  __int128 c = 1;
  for (int64_t i = 1; i <= k; ++i) {
    // Multiplying first keeps the division exact, as c is a whole binomial after each step: C(5,
    // 2) goes 1, 4, 10. The wide type holds the product before it is divided.
    c = c * (n - k + i) / i;
    if (c > cap) return cap + 1;
  }
  return static_cast<int64_t>(c);
}

void CheckCount(int64_t count, int64_t cap) {
  if (count > cap) throw Error(fmt::format("展开的号码超过{}注的上限", cap));
}

// The k-choices of n items in the rotated order of Comb.
std::vector<std::vector<int>> RotatedChoices(int n, int k) {
  CheckCount(ChooseCap(n, k, kMaxExpandLists), kMaxExpandLists);
  std::vector<std::vector<int>> all;
  ForEachSubset(n, k, [&](std::span<const int> c) { all.emplace_back(c.begin(), c.end()); });
  // Moves the first choice to the end: {0,1} {0,2} {1,2} becomes {0,2} {1,2} {0,1}. The size test
  // keeps begin() + 1 valid for an empty list.
  if (all.size() > 1) std::rotate(all.begin(), all.begin() + 1, all.end());
  return all;
}

Positions Masked(const Positions& positions, std::span<const int> keep) {
  // Positions left out stay in the result as a single kNotPlayed, so its length and indexes match
  // the input.
  Positions p(positions.size(), Options{kNotPlayed});
  for (int i : keep) p[static_cast<size_t>(i)] = positions[static_cast<size_t>(i)];
  return p;
}

template <size_t N>
void Unrolled(const Positions& positions, CodeList& out) {
  KELTO_ASSERT(positions.size() == N);
  std::array<std::span<const uint8_t>, N> opts;
  int64_t total = 1;
  for (size_t i = 0; i < N; ++i) {
    const Options& o = positions[i];
    // A position that starts with kNotPlayed counts as one option, whatever follows it.
    size_t n = (!o.empty() && o[0] == kNotPlayed) ? 1 : o.size();
    opts[i] = std::span<const uint8_t>(o.data(), n);
    total = MulCap(total, static_cast<int64_t>(n), kMaxExpandCodes);
  }
  CheckCount(total, kMaxExpandCodes);
  // Some position has no options. The loop below reads an option before it tests anything, so it
  // must not start.
  if (total == 0) return;
  out.Reserve(static_cast<size_t>(total), N);
  std::array<size_t, N> at{};
  while (true) {
    uint8_t* p = out.AppendUninit(N);
    for (size_t i = 0; i < N; ++i) p[i] = opts[i][at[i]];
    // Counts like an odometer with the last position fastest. Sizes 2, 1, 2 give the indexes 000,
    // 001, 100, 101; then the carry runs off the front, i reaches 0 and the expansion ends.
    size_t i = N;
    while (i > 0 && ++at[i - 1] == opts[i - 1].size()) at[--i] = 0;
    if (i == 0) return;
  }
}

}  // namespace

bool IsFs(std::string_view text) {
  return text.find_first_of("\t (,-|+") != std::string_view::npos;
}

std::vector<std::string> Kh2Dh(std::string_view text) {
  std::vector<std::string> out;
  // Without brackets the text is split at separators and empty pieces are dropped. With them, a
  // bracket pair forms one group and each character outside stands alone: "(01)5(89)" gives 01, 5,
  // 89.
  if (text.find('(') == std::string_view::npos) {
    std::string cur;
    for (char c : text) {
      if (c == ' ' || c == ',' || c == '-' || c == '|') {
        if (!cur.empty()) out.push_back(std::move(cur));
        // A moved-from string has an unspecified value, so it must be cleared before reuse.
        cur.clear();
      } else {
        cur.push_back(c);
      }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
  }
  bool open = false;
  std::string group;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Length of a UTF-8 character from its lead byte, so a multi-byte character stays whole; a
    // stray continuation byte counts as one.
    size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A character cut off at the end of the text must not reach past it.
    n = std::min(n, text.size() - i);
    std::string_view ch = text.substr(i, n);
    i += n;
    if (ch == "(") {
      open = true;
      group.clear();
    } else if (ch == ")" && open) {
      out.push_back(std::move(group));
      group.clear();
      open = false;
    } else if (open) {
      group.append(ch);
    } else {
      out.emplace_back(ch);
    }
  }
  return out;
}

std::vector<std::vector<uint8_t>> Combine(std::span<const uint8_t> numbers, int k) {
  std::vector<std::vector<uint8_t>> out;
  int n = static_cast<int>(numbers.size());
  CheckCount(ChooseCap(n, k, kMaxExpandLists), kMaxExpandLists);
  ForEachSubset(n, k, [&](std::span<const int> c) {
    std::vector<uint8_t>& s = out.emplace_back(c.size());
    for (size_t i = 0; i < c.size(); ++i) s[i] = numbers[static_cast<size_t>(c[i])];
  });
  return out;
}

void CombineLtc(CodeView code, int k, CodeList& out) {
  int n = code.Len();
  int64_t total = ChooseCap(n, k, kMaxExpandCodes);
  CheckCount(total, kMaxExpandCodes);
  if (total == 0) return;
  CodeFlags flags;
  // Only the style carries over to the new codes; the other flags keep their defaults.
  flags.style = code.Style();
  // The code may live in `out`; read its numbers first.
  ByteBuffer src(code);
  out.Reserve(static_cast<size_t>(total), static_cast<uint8_t>(k));
  ForEachSubset(n, k, [&](std::span<const int> c) {
    uint8_t* p = out.AppendUninit(static_cast<uint8_t>(k), flags);
    for (size_t i = 0; i < c.size(); ++i) p[i] = src[static_cast<size_t>(c[i])];
  });
}

void Comb(const Positions& positions, std::vector<Positions>& result, int k) {
  int n = static_cast<int>(positions.size());
  // With no more than k positions there is nothing to choose, so the input is passed on unchanged.
  if (n <= k) {
    result.push_back(positions);
    return;
  }
  for (const std::vector<int>& c : RotatedChoices(n, k)) result.push_back(Masked(positions, c));
}

std::vector<Positions> CombValue(const Positions& positions, int k, std::span<const int> eligible) {
  std::vector<Positions> result;
  for (const std::vector<int>& c : RotatedChoices(static_cast<int>(eligible.size()), k)) {
    std::vector<int> keep(c.size());
    // The choice indexes eligible, which in turn holds position indexes: with eligible {1, 4, 6},
    // choice {0, 2} keeps positions 1 and 6.
    for (size_t i = 0; i < c.size(); ++i) keep[i] = eligible[static_cast<size_t>(c[i])];
    result.push_back(Masked(positions, keep));
  }
  return result;
}

void CombRx(const Positions& positions, int k, CodeList& out) {
  std::vector<size_t> played;
  for (size_t i = 0; i < positions.size(); ++i) {
    const Options& o = positions[i];
    if (!(o.size() == 1 && o[0] == kNotPlayed)) played.push_back(i);
  }
  if (k < 0 || played.size() < static_cast<size_t>(k)) return;
  const size_t kk = static_cast<size_t>(k);
  // The bet count is the elementary symmetric sum of degree k of the option counts, saturating
  // past the cap.
  std::vector<int64_t> e(kk + 1, 0);
  e[0] = 1;
  for (size_t i = 0; i < played.size(); ++i) {
    const auto size = static_cast<int64_t>(positions[played[i]].size());
    // Going down keeps e[j - 1] free of the current position, so no position is used twice in one
    // choice. For sizes 2, 3, 1 and k = 2, e[2] goes 0, 6, 11, which is 2*3 + 2*1 + 3*1.
    for (size_t j = std::min(i + 1, kk); j > 0; --j) {
      e[j] = std::min(e[j] + MulCap(e[j - 1], size, kMaxExpandCodes), kMaxExpandCodes + 1);
    }
  }
  CheckCount(e[kk], kMaxExpandCodes);
  if (e[kk] == 0) return;
  const auto len = static_cast<uint8_t>(positions.size());
  KELTO_ASSERT(positions.size() <= ByteBuffer::kMaxLen);
  out.Reserve(static_cast<size_t>(e[kk]), len);
  // One code at a time from a row of kNotPlayed whose chosen positions run through their
  // options, the first chosen varying slowest: no list of choices is ever held.
  std::array<uint8_t, ByteBuffer::kMaxLen> row;
  row.fill(kNotPlayed);
  std::vector<const Options*> opts(kk);
  std::vector<size_t> pos(kk), at(kk);
  auto bets = [&](std::span<const int> c) {
    for (size_t j = 0; j < kk; ++j) {
      pos[j] = played[static_cast<size_t>(c[j])];
      opts[j] = &positions[pos[j]];
      // A choice with an empty position yields no codes, in line with the zero it adds to the sum.
      // Leaving here is harmless to row, which has not been changed yet.
      if (opts[j]->empty()) return;
    }
    for (size_t j = 0; j < kk; ++j) {
      at[j] = 0;
      row[pos[j]] = (*opts[j])[0];
    }
    while (true) {
      std::copy_n(row.data(), len, out.AppendUninit(len));
      size_t j = kk;
      while (j > 0 && ++at[j - 1] == opts[j - 1]->size()) {
        --j;
        at[j] = 0;
        // The row must follow the counters: positions that wrap return to their first option, and
        // the one that advanced is written after the loop.
        row[pos[j]] = (*opts[j])[0];
      }
      if (j == 0) break;
      row[pos[j - 1]] = (*opts[j - 1])[at[j - 1]];
    }
    // Puts the row back to unplayed, or this choice's options would leak into the next one.
    for (size_t j = 0; j < kk; ++j) row[pos[j]] = kNotPlayed;
  };
  // Comb's rotated order: from the second lexicographic choice to the last, then the first.
  std::vector<int> first;
  bool seen_first = false;
  ForEachSubset(static_cast<int>(played.size()), k, [&](std::span<const int> c) {
    if (!seen_first) {
      seen_first = true;
      // Copied because it is used after the walk has ended.
      first.assign(c.begin(), c.end());
      return;
    }
    bets(c);
  });
  if (seen_first) bets(first);
}

void Combination(const Positions& positions, CodeList& out, int depth) {
  size_t n = positions.size();
  KELTO_ASSERT(n <= ByteBuffer::kMaxLen);
  size_t d = static_cast<size_t>(std::max(depth, 0));
  int64_t total = 1;
  for (size_t i = 0; i < n; ++i) {
    int64_t size = static_cast<int64_t>(positions[i].size());
    // Positions before depth stay at their first option and count once, but an empty one still
    // makes the total zero. With depth 1 and sizes 3 and 2 there are 2 codes, not 6.
    total = MulCap(total, i < d ? std::min<int64_t>(size, 1) : size, kMaxExpandCodes);
  }
  CheckCount(total, kMaxExpandCodes);
  if (total == 0) return;
  uint8_t len = static_cast<uint8_t>(n);
  out.Reserve(static_cast<size_t>(total), len);
  std::vector<size_t> at(n, 0);
  while (true) {
    uint8_t* p = out.AppendUninit(len);
    for (size_t i = 0; i < n; ++i) p[i] = positions[i][at[i]];
    size_t i = n;
    while (i > d && ++at[i - 1] == positions[i - 1].size()) at[--i] = 0;
    if (i == d) return;
  }
}

void CombinationOne(const Positions& positions, CodeList& out) {
  switch (positions.size()) {
    case 3:
      return Comb3(positions, out);
    case 5:
      return Comb5(positions, out);
    case 7:
      return Comb7(positions, out);
    case 14:
      return Comb14(positions, out);
    default:
      // Other lengths, 8 and 12 among them, take the general loop, which yields the same order but
      // gives kNotPlayed no special treatment.
      return Combination(positions, out);
  }
}

void Comb3(const Positions& positions, CodeList& out) { Unrolled<3>(positions, out); }
void Comb5(const Positions& positions, CodeList& out) { Unrolled<5>(positions, out); }
void Comb7(const Positions& positions, CodeList& out) { Unrolled<7>(positions, out); }
void Comb8(const Positions& positions, CodeList& out) { Unrolled<8>(positions, out); }
void Comb12(const Positions& positions, CodeList& out) { Unrolled<12>(positions, out); }
void Comb14(const Positions& positions, CodeList& out) { Unrolled<14>(positions, out); }

mpz_class CountBig(int64_t n, int64_t k) {
  // Negative values must be turned away before the casts below, which would make them huge.
  if (k > n || n < 0 || k < 0) return 0;
  if (k == n || k == 0) return 1;
  mpz_class r;
  mpz_bin_uiui(r.get_mpz_t(), static_cast<unsigned long>(n), static_cast<unsigned long>(k));
  return r;
}

}  // namespace kelto::codes
