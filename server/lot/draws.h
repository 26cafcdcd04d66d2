#pragma once

// The real draw histories of data/draws (format in its README) as draw records: reading the
// neutral CSV form, turning it into each game's draw text and dating each draw at its game's
// draw time. The shipped draw database and the test fixtures both build on this.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lot/id.h"
#include "lot/item.h"
#include "lot/time.h"

namespace kelto::lot {

// One line of a data file: issue, YYYY-MM-DD, numbers in the neutral reading form.
struct CsvDraw {
  std::int64_t issue = 0;
  std::string date;
  std::string numbers;

  friend bool operator==(const CsvDraw&, const CsvDraw&) = default;
};

// The number games with a data file, by id: every number game that ships draws.
const std::vector<lot::ID>& CsvGames();

// The data file of a game ("ssq.csv" for 2, ...); throws kelto::Error for a game without one.
std::string CsvName(lot::ID game);

// Reads a data file (header line skipped, blank lines and a CR before the LF allowed); throws
// kelto::Error when the file cannot be read or a line is not "issue,date,numbers" with a
// decimal issue.
std::vector<CsvDraw> ReadCsv(const std::string& path);

// The game's draw text for the neutral numbers: digit games lose their blanks ("1 2 3" gives
// "123"), the 7-star game writes position 7 above 9 after "+" ("123456+14"); lotto and keno
// games keep the neutral form. Throws kelto::Error for a 7-star draw that is not 7 numbers.
std::string DrawText(lot::ID game, std::string_view numbers);

// The published figures of one draw: sales and rollover pool in yuan (0 when not published)
// and the prize levels from the first on (count of winning bets, prize per bet), named
// "一等奖", "二等奖", …; empty when not published.
struct Figures {
  std::int64_t sales = 0;
  std::int64_t pool = 0;
  std::vector<lot::QKjLevel> levels;
};
using FiguresByIssue = std::map<std::int64_t, Figures>;

// The figures file of a game beside its draws: "figures/<draw file>".
std::string FiguresName(lot::ID game);

// Reads a figures file "issue,sales,pool[,p1_count,p1_amount,…]" (header skipped; an empty
// field is not published; a pool may carry a fraction of a yuan, rounded). A missing file
// gives no figures; throws kelto::Error for a line that does not read.
FiguresByIssue ReadFigures(const std::string& path);

// The draw record of a CSV line, dated at the game's draw time in China time, with its
// details (issue, date, code, and the figures when given) as value and since 0. Throws
// kelto::Error on a bad date.
lot::Item ToItem(lot::ID game, const CsvDraw& draw, const Figures* figures = nullptr);

// The time of the game's draw after the one at `last`: its next draw weekday in China time (as
// the dates of its data file fall), at the same time of day and in last's offset; the next day
// for a game without a data file.
Time NextDrawTime(lot::ID game, const Time& last);

// Every draw of the game's data file in data_dir as draw records with their figures, oldest
// first.
std::vector<lot::Item> ReadDraws(const std::string& data_dir, lot::ID game);
// The figures of the game's draws in data_dir (see FiguresName).
FiguresByIssue ReadGameFigures(const std::string& data_dir, lot::ID game);

}  // namespace kelto::lot
