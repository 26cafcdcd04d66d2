/*
 * Fills the issue column and the columns that show one position of a draw. The CtDw functions fix
 * a position, a row width and whether the tail digit is taken, then leave the work to Position,
 * which sizes the row and fills at most one cell. Nothing is kept between calls.
 */
#include "chart/columns/basic.h"

#include <fmt/format.h>

#include <string>

namespace kelto::chart {
namespace {

void Position(Bytes code, size_t pos, size_t cells, bool tail, FtRow& row) {
  // Sizing comes before the position check, so a code too short for pos still gives a row of the
  // full width.
  row.Resize(cells);
  if (pos >= code.size()) return;
  uint8_t v = tail ? code[pos] % 10 : code[pos];
  row[v].SetByteValue(v);
}

}  // namespace

void CtIssue(const Code& code, FtRow& row) {
  row.Resize(1);
  std::string digits = fmt::format("{}", code.issue);
  FtCell& cell = row[0];
  // substr throws when its start lies past the end, so an issue under four digits is shown whole;
  // 2023 gives "23-".
  cell.PutText(digits.size() >= 4 ? digits.substr(2, 2) + "-" + digits.substr(4) : digits);
  cell.count = 1;
  cell.Mark(kTsTxt);
  auto day = lot::Day(lot::ChinaTime(code.date.utc));
  cell.SetTooltip(fmt::format("{:04d}-{:02d}-{:02d}", static_cast<int>(day.year()),
                              static_cast<unsigned>(day.month()),
                              static_cast<unsigned>(day.day())));
}

void CtDw1(Bytes code, const Params&, FtRow& row) { Position(code, 0, 10, false, row); }
void CtDw2(Bytes code, const Params&, FtRow& row) { Position(code, 1, 10, false, row); }
void CtDw3(Bytes code, const Params&, FtRow& row) { Position(code, 2, 10, false, row); }
void CtDw4(Bytes code, const Params&, FtRow& row) { Position(code, 3, 10, false, row); }
void CtDw5(Bytes code, const Params&, FtRow& row) { Position(code, 4, 10, false, row); }
void CtDw6(Bytes code, const Params&, FtRow& row) { Position(code, 5, 10, false, row); }
void CtDw7(Bytes code, const Params&, FtRow& row) { Position(code, 6, 15, false, row); }

void CtDw1W(Bytes code, const Params&, FtRow& row) { Position(code, 0, 10, true, row); }
void CtDw2W(Bytes code, const Params&, FtRow& row) { Position(code, 1, 10, true, row); }
void CtDw3W(Bytes code, const Params&, FtRow& row) { Position(code, 2, 10, true, row); }
void CtDw4W(Bytes code, const Params&, FtRow& row) { Position(code, 3, 10, true, row); }
void CtDw5W(Bytes code, const Params&, FtRow& row) { Position(code, 4, 10, true, row); }
void CtDw6W(Bytes code, const Params&, FtRow& row) { Position(code, 5, 10, true, row); }
// A tail digit is at most 9, so ten cells are enough here: 14 lands in cell 4.
void CtDw7W(Bytes code, const Params&, FtRow& row) { Position(code, 6, 10, true, row); }

}  // namespace kelto::chart
