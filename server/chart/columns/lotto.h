#pragma once

// The per-position column families of the lotto games (6+1, 5+2, 7-of-30): two cells, the first
// for a number that passes the family's test ("大", "奇", "质"), the second for one that fails
// ("小", "偶", "合"); the second-zone distribution; and the per-game header and help builders of
// the families with the registration of the 21 keys "dw1.dx" … "dw7.zh". A position the code
// lacks, or a number of 100 or more, leaves the row empty. Pure, safe from any thread; a family
// that reads the registry needs it to outlive the column (a registry's own columns do).

#include <cstddef>
#include <map>
#include <string>

#include "chart/help.h"
#include "chart/table.h"
#include "chart/utils.h"

namespace kelto::chart {

// Big from the registry's max.big; big from 9 (the 6+1 blue number); big from 7 (the 5+2 back
// numbers); odd; prime (1 counts as prime).
RowFunc CtDxLtc(const Utils& u, size_t pos);
RowFunc CtDxSsqLq(size_t pos);
RowFunc CtDxDltHq(size_t pos);
RowFunc CtJo(size_t pos);
RowFunc CtZh(size_t pos);

// max.two cells: each second-zone number n (positions len_one … len − 1) puts its two-digit
// text into cell n − 1.
RowFunc CtHmTwo(const Utils& u);

// The pieces of the games' own position, ratio and text columns.
// `cells` cells: the number v at index pos at cell v − low; a missing position or a v outside
// low … low + cells − 1 leaves the row empty. The text has two digits, or none to spare.
void LottoPosition(Bytes code, size_t pos, int low, size_t cells, FtRow& row,
                   bool two_digits = true);
// count + 1 cells: the number j of the first `count` numbers for which test(index, number) holds
// marks cell j with "j:(count − j)"; a shorter code leaves the row empty.
template <typename Test>
void LottoRatio(Bytes code, size_t count, Test test, FtRow& row);
// The ratio of odd numbers and of primes (1 counts) among the first `count`.
void LottoOddRatio(Bytes code, size_t count, FtRow& row);
void LottoPrimeRatio(Bytes code, size_t count, FtRow& row);
// `count` cells, the numbers in two digits in stored order; those from index `second` on with
// mark 15 and count 1.
void LottoText(Bytes code, size_t count, size_t second, FtRow& row);

// The position names of each game: the 6+1 game "红球1" … "红球6", "蓝球"; the 5+2 game "前区1"
// … "前区5", "后区1", "后区2"; the 7-of-30 game "第一位" … "第七位".
enum class LottoGame { kSsq, kDlt, kQlc };
std::string DwName(LottoGame game, size_t pos);

// The per-position families: big/small ("dx"), odd/even ("jo"), prime/composite ("zh").
enum class LottoFamily { kDx, kJo, kZh };

// The header (mark 3, width 1.0, no line, shape 1, labels the family's pair) and help ("<name> -
// 大小", empty memo, tag "大小") of position pos (0-based), named by the game.
ChartItem DwFamilyItem(LottoGame game, LottoFamily family, size_t pos);
Help DwFamilyHelp(LottoGame game, LottoFamily family, size_t pos);

// Registers "dw1.dx" … "dw7.dx", "dw1.jo" … "dw7.jo", "dw1.zh" … "dw7.zh" with the game's
// headers and helps; big/small with CtDxLtc on the first len_one positions and `second_dx` on
// the others (none: CtDxLtc there too).
void AddDwFamilies(Utils& u, LottoGame game, RowFunc (*second_dx)(size_t));
// The helps AddDwFamilies registers, by key, for a menu.
void AddDwFamilyHelps(std::map<std::string, Help>& helps, LottoGame game);

template <typename Test>
void LottoRatio(Bytes code, size_t count, Test test, FtRow& row) {
  row.Resize(count + 1);
  if (code.size() < count) return;
  size_t j = 0;
  for (size_t i = 0; i < count; ++i) j += test(i, code[i]) ? 1 : 0;
  row[j].SetText(RatioTable()[count][j]);
}

}  // namespace kelto::chart
