#pragma once

// Fixture builders over the real draw results in data/draws (see its README): where they lie,
// reading them as draw records (lot/draws.h) and writing draw databases.

#include <string>
#include <vector>

#include "lot/draws.h"
#include "lot/id.h"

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
