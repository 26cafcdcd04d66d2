#pragma once

// Fixture builders over the real draw results in data/draws (see its README): where they lie,
// reading them as draw records (lot/draws.h) and writing draw databases.

#include <chrono>
#include <string>
#include <vector>

#include "lib/convert.h"
#include "lot/draws.h"
#include "lot/id.h"
#include "lot/time.h"

namespace kelto::testing {

// The folder of the real draw data: $KELTO_SOURCE_DIR/data/draws (or the compile-time
// KELTO_SOURCE_DIR when the variable is unset).
std::string DataDir();

// The CSV reading and conversion into draw records (shared with the shipped database):
// CsvDraw, CsvName, ReadCsv, DrawText, ToItem.
using lot::CsvDraw;
using lot::CsvName;
using lot::DrawText;
using lot::ReadCsv;
using lot::ToItem;

// Writes every draw of the game's data file, with its published figures, into the draw
// database of the game under folder (file named by lot::DB); returns the draws written.
std::vector<CsvDraw> BuildHis(const std::string& folder, lot::ID game);

// The numbers of a draw's neutral form in their order ("05 17 80" gives 5, 17, 80).
std::vector<int> NumbersOf(const CsvDraw& draw);

// The fixed clock of the draw-store tests: Tuesday 2026-12-01 20:00 China time.
inline std::chrono::system_clock::time_point FixedNow() {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      lot::ChinaClock(2026, 12, 1, 20, 0).utc);
}

// A China wall-clock text ("2026-03-02 00:30:00") as a time shown in China time.
inline lot::Time China(const char* text) { return lot::ChinaTime(ParseTime(text)); }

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
