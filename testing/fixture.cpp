#include "testing/fixture.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "db/his.h"
#include "lib/error.h"
#include "lot/time.h"

namespace kelto::testing {
namespace {

struct GameData {
  const char* csv;
  int hour;
  int minute;
};

// Data file and draw time (China time) of each number game with real data.
const std::map<lot::ID, GameData>& Games() {
  static const std::map<lot::ID, GameData> games = {
      {lot::k3d, {"fc3d.csv", 21, 15}}, {lot::kSsq, {"ssq.csv", 21, 15}},
      {lot::kDlt, {"dlt.csv", 21, 25}}, {lot::kP3, {"pls.csv", 21, 25}},
      {lot::kP5, {"plw.csv", 21, 25}},  {lot::kQlc, {"qlc.csv", 21, 15}},
      {lot::kQxc, {"qxc.csv", 21, 25}}, {lot::k15x5, {"15x5.csv", 21, 15}},
      {lot::kKl8, {"kl8.csv", 21, 30}},
  };
  return games;
}

const GameData& Game(lot::ID game) {
  auto it = Games().find(game);
  if (it == Games().end()) throw Error(fmt::format("no draw data for game {}", game));
  return it->second;
}

std::vector<std::string> Fields(std::string_view numbers) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : numbers) {
    if (c == ' ' || c == '+') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

std::string DataDir() {
  const char* env = std::getenv("KELTO_SOURCE_DIR");
  std::string root = env && *env ? env : KELTO_SOURCE_DIR;
  return root + "/data/draws";
}

std::string CsvName(lot::ID game) { return Game(game).csv; }

std::vector<CsvDraw> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Error(fmt::format("cannot open {}", path));
  std::vector<CsvDraw> draws;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::size_t a = line.find(','), b = line.find(',', a == std::string::npos ? a : a + 1);
    if (a == std::string::npos || b == std::string::npos) {
      throw Error(fmt::format("{}: bad line \"{}\"", path, line));
    }
    CsvDraw d;
    d.issue = std::stoll(line.substr(0, a));
    d.date = line.substr(a + 1, b - a - 1);
    d.numbers = line.substr(b + 1);
    draws.push_back(std::move(d));
  }
  return draws;
}

std::string DrawText(lot::ID game, std::string_view numbers) {
  switch (game) {
    case lot::k3d:
    case lot::kP3:
    case lot::kP5: {
      std::string out;
      for (const std::string& f : Fields(numbers)) out += f;
      return out;
    }
    case lot::kQxc: {
      std::vector<std::string> f = Fields(numbers);
      if (f.size() != 7) throw Error(fmt::format("bad 7-star draw \"{}\"", numbers));
      std::string out;
      for (int i = 0; i < 6; ++i) out += f[i];
      return out + (std::stoi(f[6]) >= 10 ? "+" : "") + f[6];
    }
    default:
      return std::string(numbers);
  }
}

lot::Item ToItem(lot::ID game, const CsvDraw& draw) {
  const GameData& g = Game(game);
  lot::Qkj qkj;
  qkj.issue = draw.issue;
  qkj.code = DrawText(game, draw.numbers);
  lot::Time day = lot::ParseSql(draw.date);
  qkj.date = lot::Time{day.utc + std::chrono::hours(g.hour) + std::chrono::minutes(g.minute),
                       lot::kChinaOffset};
  return lot::DbItem(qkj);
}

std::vector<CsvDraw> BuildHis(const std::string& folder, lot::ID game) {
  std::vector<CsvDraw> draws = ReadCsv(DataDir() + "/" + CsvName(game));
  std::vector<lot::Item> items;
  items.reserve(draws.size());
  for (const CsvDraw& d : draws) items.push_back(ToItem(game, d));
  db::His::Open(folder, lot::DB(game))->Add(items);
  return draws;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelto-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw Error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace kelto::testing
