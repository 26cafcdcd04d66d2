/*
 * Builds row functions, headers, helps and keys for the lotto position columns. The functions
 * returning a RowFunc hand back a closure that sizes the row and marks its cells draw by draw,
 * while the Lotto functions fill a row at once for a caller that already holds the code.
 * AddDwFamilies joins the parts: for each family and position it picks a row function and
 * registers it with the matching header and help under one key. Closures that take the registry
 * keep a reference and read its fields when a row is computed, not when they are built.
 */
#include "chart/columns/lotto.h"

#include <fmt/format.h>

#include <algorithm>

#include "chart/columns/cells.h"
#include "chart/headers.h"
#include "features/numbers.h"

namespace kelto::chart {

namespace {

// The values index kLabels, kTags and kSuffix and are cast from LottoFamily, so all of them must
// keep this order.
enum Family : size_t { kDx = 0, kJo = 1, kZh = 2 };
constexpr const char* const* kLabels[3] = {kBigSmall, kOddEven, kPrimeComposite};
constexpr const char* kTags[3] = {"大小", "奇偶", "质合"};

// Two cells: cell 0 when `test` holds for the number at pos, else cell 1.
template <typename Test>
RowFunc TwoCells(size_t pos, Family family, Test test) {
  return [pos, family, test](Bytes code, const Params&, FtRow& row) {
    row.Resize(2);
    // The row is sized first, so a rejected draw still yields two empty cells. The test never sees
    // a number above 99.
    if (pos >= code.size() || code[pos] >= 100) return;
    const size_t cell = test(code[pos]) ? 0 : 1;
    row[cell].SetText(kLabels[family][cell]);
  };
}

ChartItem FamilyItem(LottoGame game, Family family, size_t pos) {
  const char* const* labels = kLabels[family];
  return MakeHeader(DwName(game, pos).c_str(), {labels[0], labels[1]}, kTsYl, 1.0f, false, 1);
}

Help FamilyHelp(LottoGame game, Family family, size_t pos) {
  return MakeHelp(fmt::format("{} - {}", DwName(game, pos), kTags[family]), "", kTags[family]);
}

// "dw1.dx" … "dw7.zh".
std::string FamilyKey(Family family, size_t pos) {
  // Positions are 0-based inside and 1-based in keys: kZh at pos 6 gives "dw7.zh".
  static constexpr const char* kSuffix[3] = {"dx", "jo", "zh"};
  return fmt::format("dw{}.{}", pos + 1, kSuffix[family]);
}

}  // namespace

void LottoPosition(Bytes code, size_t pos, int low, size_t cells, FtRow& row, bool two_digits) {
  row.Resize(cells);
  if (pos >= code.size()) return;
  const int v = code[pos];
  // The range is checked before the cast, because a negative v - low would become a huge index.
  // With low 1, number 7 goes to cell 6.
  if (v >= low && v < low + static_cast<int>(cells)) {
    row[static_cast<size_t>(v - low)].SetText(two_digits ? TwoDigitText(v) : DecimalText(v));
  }
}

// For count 6 and the numbers 1 to 6, three are odd, so cell 3 gets "3:3".
void LottoOddRatio(Bytes code, size_t count, FtRow& row) {
  LottoRatio(
      code, count, [](size_t, uint8_t n) { return features::IsOdd(n); }, row);
}
void LottoPrimeRatio(Bytes code, size_t count, FtRow& row) {
  LottoRatio(
      code, count, [](size_t, uint8_t n) { return features::IsPrime(n); }, row);
}

void LottoText(Bytes code, size_t count, size_t second, FtRow& row) {
  row.Resize(count);
  // Cells past the end of a short code stay empty, and numbers past count are ignored.
  for (size_t i = 0; i < std::min(code.size(), count); ++i) {
    if (i >= second) {
      row[i].SetBlueText(TwoDigitText(code[i]));
    } else {
      row[i].SetText(TwoDigitText(code[i]));
    }
  }
}

RowFunc CtDxLtc(const Utils& u, size_t pos) {
  return TwoCells(pos, kDx, [&u](uint8_t n) { return u.IsBig(n); });
}
RowFunc CtDxSsqLq(size_t pos) {
  return TwoCells(pos, kDx, [](uint8_t n) { return n >= 9; });
}
RowFunc CtDxDltHq(size_t pos) {
  return TwoCells(pos, kDx, [](uint8_t n) { return n >= 7; });
}
RowFunc CtJo(size_t pos) { return TwoCells(pos, kJo, features::IsOdd); }
RowFunc CtZh(size_t pos) { return TwoCells(pos, kZh, features::IsPrime); }

RowFunc CtHmTwo(const Utils& u) {
  return [&u](Bytes code, const Params&, FtRow& row) {
    row.Resize(static_cast<size_t>(std::max(u.max.two, 0)));
    // Negative settings are clamped to 0 before the cast, which would otherwise turn them into
    // huge sizes.
    const size_t from = static_cast<size_t>(std::max(u.len_one, 0));
    const size_t to = std::min(code.size(), static_cast<size_t>(std::max(u.len, 0)));
    for (size_t i = from; i < to; ++i) {
      // A 0 is skipped because 0 - 1u would wrap around; 16 goes to cell 15.
      if (code[i] >= 1) row[code[i] - 1u].SetText(TwoDigitText(code[i]));
    }
  };
}

std::string DwName(LottoGame game, size_t pos) {
  static const char* const kSsq[7] = {"红球1", "红球2", "红球3", "红球4", "红球5", "红球6", "蓝球"};
  static const char* const kDlt[7] = {"前区1", "前区2", "前区3", "前区4", "前区5", "后区1", "后区2"};
  // Guards both seven-entry tables and gives the third game the same limit.
  if (pos >= 7) return "";
  switch (game) {
    case LottoGame::kSsq:
      return kSsq[pos];
    case LottoGame::kDlt:
      return kDlt[pos];
    case LottoGame::kQlc:
      return PlaceTitle(static_cast<int>(pos) + 1);
  }
  return "";
}

ChartItem DwFamilyItem(LottoGame game, LottoFamily family, size_t pos) {
  return FamilyItem(game, static_cast<Family>(family), pos);
}
Help DwFamilyHelp(LottoGame game, LottoFamily family, size_t pos) {
  return FamilyHelp(game, static_cast<Family>(family), pos);
}

void AddDwFamilies(Utils& u, LottoGame game, RowFunc (*second_dx)(size_t)) {
  // len_one is read once, here, so it must be set before registration.
  const size_t first = static_cast<size_t>(std::max(u.len_one, 0));
  for (Family family : {kDx, kJo, kZh}) {
    for (size_t pos = 0; pos < 7; ++pos) {
      // With len_one 6 and a second_dx, positions 0 to 5 use the registry's bound and position 6
      // uses second_dx. The other two families ignore the zone.
      RowFunc fn = family == kJo   ? CtJo(pos)
                   : family == kZh ? CtZh(pos)
                   : pos < first || !second_dx ? CtDxLtc(u, pos)
                                               : second_dx(pos);
      const ChartItem h = FamilyItem(game, family, pos);
      u.AddChartFunc(FamilyKey(family, pos), std::move(fn), &h, FamilyHelp(game, family, pos));
    }
  }
}

void AddDwFamilyHelps(std::map<std::string, Help>& helps, LottoGame game) {
  for (Family family : {kDx, kJo, kZh}) {
    for (size_t pos = 0; pos < 7; ++pos) {
      // Uses the same key and help builders as the registration, so the menu cannot drift from it.
      // An existing entry under the same key is replaced.
      helps[FamilyKey(family, pos)] = FamilyHelp(game, family, pos);
    }
  }
}

}  // namespace kelto::chart
