#pragma once

// Fixture builders over the real draw results in data/draws (see its README): reading the
// neutral CSV form, turning it into the system's draw text and writing draw databases.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lot/id.h"
#include "lot/item.h"

namespace kelto::testing {

// The folder of the real draw data: $KELTO_SOURCE_DIR/data/draws (or the compile-time
// KELTO_SOURCE_DIR when the variable is unset).
std::string DataDir();

// One line of a data file: issue, YYYY-MM-DD, numbers in the neutral reading form.
struct CsvDraw {
  std::int64_t issue = 0;
  std::string date;
  std::string numbers;
};

// The CSV of a number game ("ssq.csv" for 2, ...); throws kelto::Error for a game without one.
std::string CsvName(lot::ID game);
// Reads a data file (header line skipped); throws kelto::Error on a malformed line.
std::vector<CsvDraw> ReadCsv(const std::string& path);

// The game's draw text for the neutral numbers: digit games lose their blanks ("1 2 3" gives
// "123"), the 7-star game writes position 7 above 9 after "+" ("123456+14"); lotto and keno
// games keep the neutral form.
std::string DrawText(lot::ID game, std::string_view numbers);

// The draw record of a CSV line, dated at the game's draw time in China time, with its
// details (issue, date, code) as value.
lot::Item ToItem(lot::ID game, const CsvDraw& draw);

// Writes every draw of the game's data file into the draw database of the game under folder
// (file named by lot::DB); returns the draws written.
std::vector<CsvDraw> BuildHis(const std::string& folder, lot::ID game);

// A fresh folder under the system temporary folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace kelto::testing
