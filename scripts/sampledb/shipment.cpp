/*
 * Builds the shipment from data files: a draw database per game, a file of packed wheel documents,
 * and a version number that follows from the number of data lines. Write refuses an existing draw
 * database and WriteWheels an existing target, both by throwing. Version counts the lines of the
 * data folder it is given, so that must be the folder the databases were built from.
 */
#include "scripts/sampledb/shipment.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "db/cache.h"
#include "db/his.h"
#include "lib/error.h"
#include "lot/draws.h"
#include "lot/id.h"
#include "scripts/sampledb/wheel_tables.h"

namespace kelto::sampledb {

int Version(const std::string& data_dir) {
  // Draws and figure lines both count: adding either raises the version.
  std::size_t draws = 0;
  for (lot::ID game : lot::CsvGames()) {
    draws += lot::ReadCsv(data_dir + "/" + lot::CsvName(game)).size();
    draws += lot::ReadGameFigures(data_dir, game).size();
  }
  // Staying below the step keeps editions apart: with edition 5 and 12,345 lines the version is
  // 50,012,345, below any of edition 6.
  if (draws >= std::size_t{kEditionStep}) {
    throw Error(fmt::format("{} draws do not fit the version number", draws));
  }
  return kEdition * kEditionStep + static_cast<int>(draws);
}

void Write(const std::string& data_dir, const std::string& folder) {
  namespace fs = std::filesystem;
  for (lot::ID game : lot::CsvGames()) {
    const std::string name = lot::DB(game);
    if (fs::exists(fs::path(folder) / name)) {
      throw Error(fmt::format("{}/{} exists already", folder, name));
    }
    std::vector<lot::Item> draws = lot::ReadDraws(data_dir, game);
    // This His lives only to the end of the statement, so it no longer holds the cache when that
    // is removed below.
    db::His::Open(folder, name)->Add(draws);
    // His opens the game's document cache too; the shipment carries none, so that unpacking a
    // newer one never replaces the documents an installation has synchronised.
    const fs::path cache = fs::path(folder) / ("2" + name);
    std::error_code ec;
    fs::remove(cache, ec);
    if (!ec) fs::remove(cache.string() + "-lock", ec);
    if (ec) throw Error(fmt::format("cannot remove {}: {}", cache.string(), ec.message()));
  }
}

std::string WheelDocumentsName() { return "2" + lot::DB(lot::kEmpty) + ".shipped"; }

void WriteWheels(const std::string& tables_file, const std::string& folder) {
  namespace fs = std::filesystem;
  std::ifstream in(tables_file, std::ios::binary);
  if (!in) throw Error(fmt::format("cannot read {}", tables_file));
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string docs = db::EncodeMsgpack(wheel::Documents(wheel::Parse(text)));
  const fs::path target = fs::path(folder) / WheelDocumentsName();
  if (fs::exists(target)) throw Error(fmt::format("{} exists already", target.string()));
  std::ofstream out(target, std::ios::binary);
  out.write(docs.data(), static_cast<std::streamsize>(docs.size()));
  // Flushing here brings a failed open or write to light; the destructor could not report it.
  if (!out.flush()) throw Error(fmt::format("cannot write {}", target.string()));
}

}  // namespace kelto::sampledb
