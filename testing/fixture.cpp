/*
 * Locates the real draw data, builds draw databases from it and gives tests a temporary folder
 * that removes itself.
 */
#include "testing/fixture.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "db/his.h"
#include "lib/error.h"

namespace kelto::testing {

std::string DataDir() {
  const char* env = std::getenv("KELTO_SOURCE_DIR");
  // An empty variable counts as unset; otherwise the path would become "/data/draws".
  std::string root = env && *env ? env : KELTO_SOURCE_DIR;
  return root + "/data/draws";
}

std::vector<CsvDraw> BuildHis(const std::string& folder, lot::ID game) {
  std::vector<CsvDraw> draws = ReadCsv(DataDir() + "/" + CsvName(game));
  db::His::Open(folder, lot::DB(game))->Add(lot::ReadDraws(DataDir(), game));
  return draws;
}

std::vector<int> NumbersOf(const CsvDraw& draw) {
  std::vector<int> out;
  std::istringstream in(draw.numbers);
  for (int n; in >> n;) out.push_back(n);
  return out;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelto-XXXXXX").string();
  // mkdtemp writes the final name over the X's in pattern, so the path is taken only afterwards.
  if (!mkdtemp(pattern.data())) throw Error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports failure without throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace kelto::testing
