// Ranking the results of each match by their odds.

#include <algorithm>
#include <cmath>

#include "codec/sfc/odds/odds.h"
#include "codec/sfc/sfc.h"

namespace kelto::codec::sfc::odds {

namespace {

// Ascending with a not-a-number value last, so that sorting stays well defined.
bool RealLess(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

// A code's length is one byte. Without the cap, 256 matches would wrap to length 0; with it,
// matches after the 255th get no position.
uint8_t Matches(size_t rows) { return static_cast<uint8_t>(std::min<size_t>(rows, 255)); }

}  // namespace

// Puts the codes back in win, draw, loss order. UpdateSpf relies on that order, since it writes
// values by position and leaves the codes alone, so an index that Sort has rearranged needs this
// call before reuse.
void ByIndex::Reset() {
  items_[0].code = 3;
  items_[1].code = 1;
  items_[2].code = 0;
}

void ByIndex::UpdateSpf(const Row& row) {
  items_[0].value = row[3];
  items_[1].value = row[1];
  items_[2].value = row[0];
}

void ByIndex::Sort() {
  // Insertion sort: stable, and three entries need at most three swaps.
  for (size_t i = 1; i < Len(); ++i) {
    for (size_t j = i; j > 0 && Less(j, j - 1); --j) Swap(j, j - 1);
  }
}

ByIndex NewIndex(const Row& row) {
  ByIndex index;
  index.UpdateSpf(row);
  index.Sort();
  return index;
}

uint8_t OTT(const Row& row, int k) {
  // Rank 0 is the lowest odds. The range test must precede the cast, which would turn a negative k
  // into a huge index.
  if (k < 0 || k > 2) return kNotPlayed;
  return NewIndex(row)[static_cast<size_t>(k)].code;
}

uint8_t One(const Row& row) { return OTT(row, 0); }

Row Probability(const Row& row) {
  double w = row[3], d = row[1], l = row[0];
  if (w == 0 || d == 0 || l == 0) return Row{};
  // The chances are proportional to 1/w, 1/d and 1/l, here multiplied through by w × d × l. Odds
  // 2, 3, 6 give the products 6, 12 and 18, so s = 36 and the win gets 18/36 = 0.5.
  double s = w * d + w * l + l * d;
  return Row{w * d / s, w * l / s, 0, d * l / s};
}

std::vector<int> ByValueID::Index() const {
  std::vector<int> out(items.size());
  for (size_t p = 0; p < items.size(); ++p) out[p] = items[p].index;
  return out;
}

std::vector<int> ByValueID::ID() const {
  std::vector<int> out(items.size(), 0);
  for (size_t p = 0; p < items.size(); ++p) {
    int m = items[p].index;
    // An index outside the list is passed over, and a match that no item names keeps 0.
    if (m >= 0 && static_cast<size_t>(m) < out.size()) out[m] = static_cast<int>(p);
  }
  return out;
}

std::vector<int> ByValueID::Top(int k) const {
  std::vector<int> all = Index();
  // Widening before the minus keeps the lowest int from overflowing. With 14 items, k = -99 is cut
  // to 14.
  size_t n = std::min(all.size(), static_cast<size_t>(k < 0 ? -int64_t{k} : k));
  if (k > 0) return std::vector<int>(all.begin(), all.begin() + static_cast<ptrdiff_t>(n));
  if (k < 0) return std::vector<int>(all.end() - static_cast<ptrdiff_t>(n), all.end());
  return all;
}

codes::ByteBuffer Spf::Ott(int k) const {
  codes::ByteBuffer code = codes::GetBuffer(Matches(rows_.size()));
  for (size_t i = 0; i < code.Len(); ++i) code[i] = OTT(rows_[i], k);
  return code;
}

codes::ByteBuffer Spf::OttBy(int k, uint8_t r) const {
  codes::ByteBuffer code = codes::GetBuffer(Matches(rows_.size()));
  for (size_t i = 0; i < code.Len(); ++i) {
    uint8_t v = OTT(rows_[i], k);
    code[i] = v == r ? v : kNotPlayed;
  }
  return code;
}

codes::ByteBuffer Spf::OttBin(int k, int m) const {
  codes::ByteBuffer code = codes::GetFsBuffer(Matches(rows_.size()));
  for (size_t i = 0; i < code.Len(); ++i) {
    // An invalid rank contributes 0, because OTT gives 254 and BinOf maps that to 0; OttBin(1, 5)
    // holds just the rank 1 result.
    code[i] = static_cast<uint8_t>(BinOf(OTT(rows_[i], k)) | BinOf(OTT(rows_[i], m)));
  }
  return code;
}

ByValueID Spf::IDValue() const {
  ByValueID out;
  out.items.resize(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) {
    out.items[i] = ValueID{static_cast<int>(i), NewIndex(rows_[i])};
  }
  // Compares the lowest odds, then the middle, then the highest; identical triples keep match
  // order. Two not-a-number values count as equal, so the next rank decides.
  std::stable_sort(out.items.begin(), out.items.end(), [](const ValueID& a, const ValueID& b) {
    for (size_t r = 0; r < 3; ++r) {
      if (RealLess(a.value[r].value, b.value[r].value)) return true;
      if (RealLess(b.value[r].value, a.value[r].value)) return false;
    }
    return false;
  });
  return out;
}

ByIndexID Spf::IndexID() const {
  ByIndexID out;
  out.reserve(3 * rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = rows_[i];
    int id = static_cast<int>(i);
    out.push_back({3, r[3], id});
    out.push_back({1, r[1], id});
    out.push_back({0, r[0], id});
  }
  // The odds:: prefix is needed because the bare IndexID names this member function here. Equal
  // odds keep match order, then win, draw, loss.
  std::stable_sort(out.begin(), out.end(), [](const odds::IndexID& a, const odds::IndexID& b) {
    return RealLess(a.value, b.value);
  });
  return out;
}

std::vector<Row> Spf::Probability() const {
  std::vector<Row> out(rows_.size());
  for (size_t i = 0; i < rows_.size(); ++i) out[i] = odds::Probability(rows_[i]);
  return out;
}

}  // namespace kelto::codec::sfc::odds
