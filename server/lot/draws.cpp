/*
 * Reads draw lists and optional figures files and joins them into draw records. A single table
 * keyed by game supplies the file name, draw time and draw weekdays, and the functions that take a
 * game id consult it, apart from the text conversion. ReadDraws is the whole path: it loads the
 * draws, loads the figures, matches them by issue number and passes each pair to ToItem. A
 * malformed line throws an Error quoting the path and the line, so a caller gets a complete result
 * or none.
 */
#include "lot/draws.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>

#include "lib/error.h"
#include "lot/time.h"

namespace kelto::lot {
namespace {

// Draw weekdays: bit d set for weekday d, 0 = Sunday (as in the dates of data/draws).
constexpr unsigned kDaily = 0x7f;
// Weekdays({0, 2, 4}) gives 1 + 4 + 16 = 0x15: Sunday, Tuesday and Thursday.
constexpr unsigned Weekdays(std::initializer_list<unsigned> days) {
  unsigned mask = 0;
  for (unsigned d : days) mask |= 1u << d;
  return mask;
}

// One name serves two files: the draws, and the figures under "figures/".
struct GameData {
  const char* csv;
  int hour;  // draw time, China time
  int minute;
  unsigned weekdays;
};

// Built on the first call, so it does not depend on the initialization order of other statics. The
// map sorts by id, which fixes the order of CsvGames.
const std::map<lot::ID, GameData>& Data() {
  static const std::map<lot::ID, GameData> data = {
      {lot::k3d, {"fc3d.csv", 21, 15, kDaily}},
      {lot::kSsq, {"ssq.csv", 21, 15, Weekdays({0, 2, 4})}},
      {lot::kDlt, {"dlt.csv", 21, 25, Weekdays({1, 3, 6})}},
      {lot::kP3, {"pls.csv", 21, 25, kDaily}},
      {lot::kP5, {"plw.csv", 21, 25, kDaily}},
      {lot::kQlc, {"qlc.csv", 21, 15, Weekdays({1, 3, 5})}},
      {lot::kQxc, {"qxc.csv", 21, 25, Weekdays({0, 2, 5})}},
      {lot::k15x5, {"15x5.csv", 21, 15, kDaily}},
      {lot::kKl8, {"kl8.csv", 21, 30, kDaily}},
  };
  return data;
}

// For callers that need an entry. NextDrawTime does its own lookup because it has a fallback.
const GameData& Game(lot::ID game) {
  auto it = Data().find(game);
  if (it == Data().end()) throw Error(fmt::format("no draw data for game {}", game));
  return it->second;
}

// Runs of separators give no empty fields, and the "+" boundary is lost: "01 02+03" gives three
// equal-ranking fields.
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

// The whole of text as a non-negative decimal integer.
bool ParseInt(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  // from_chars stops at the first character it cannot use, so the end check is what refuses
  // "20x6"; an overflowing number fails through ec. It does accept a minus sign, hence the range
  // check.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// "YYYY-MM-DD" in shape; the calendar check is ToItem's.
bool IsDay(std::string_view text) {
  // The length test comes first, so the fixed positions 4 and 7 exist when they are read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  }
  return true;
}

// A field of a figures line: empty (not published) gives nullopt-like false in `has`.
bool ParseAmount(std::string_view text, std::int64_t& out, bool& has) {
  has = !text.empty();
  // out is left untouched, so the caller's initial zero stands for an unpublished amount.
  if (!has) return true;
  if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
    std::int64_t whole = 0;
    std::int64_t cents = 0;
    const std::string_view frac = text.substr(dot + 1);
    if (!ParseInt(text.substr(0, dot), whole) || frac.empty() || frac.size() > 2 ||
        !ParseInt(frac, cents)) {
      return false;
    }
    // A single digit means tenths: "7.5" gives 50 cents and rounds up to 8, while "7.35" gives 35
    // and rounds down to 7.
    if (frac.size() == 1) cents *= 10;
    out = whole + (cents >= 50 ? 1 : 0);
    return true;
  }
  return ParseInt(text, out);
}

// Unlike Fields this keeps empty fields, because a field's position tells its column. The views
// point into the line and last only as long as it is unchanged.
std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = line.find(',', from);
    out.push_back(line.substr(from, comma == std::string_view::npos ? comma : comma - from));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

// Indexed from the first level at 0. Its length also limits how many levels ReadFigures accepts.
const char* const kLevelNames[] = {"一等奖", "二等奖", "三等奖", "四等奖", "五等奖",
                                   "六等奖", "七等奖", "八等奖", "九等奖"};

}  // namespace

const std::vector<lot::ID>& CsvGames() {
  static const std::vector<lot::ID> games = [] {
    std::vector<lot::ID> out;
    for (const auto& [game, data] : Data()) out.push_back(game);
    return out;
  }();
  return games;
}

std::string CsvName(lot::ID game) { return Game(game).csv; }

std::string FiguresName(lot::ID game) { return std::string("figures/") + Game(game).csv; }

FiguresByIssue ReadFigures(const std::string& path) {
  FiguresByIssue out;
  // Only a file that does not exist counts as "no figures"; one that exists but does not open
  // throws below.
  if (!std::filesystem::exists(path)) return out;
  std::ifstream in(path);
  if (!in) throw Error(fmt::format("cannot open {}", path));
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    // getline leaves the CR of a CRLF ending, which would turn an empty last field into a
    // non-empty, unreadable one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string_view> f = Split(line);
    const auto bad = [&] { return Error(fmt::format("{}: bad line \"{}\"", path, line)); };
    std::int64_t issue = 0;
    // Three fixed columns plus count and amount pairs always make an odd number of fields; an even
    // number means half a pair.
    if (f.size() < 3 || f.size() % 2 == 0 || !ParseInt(f[0], issue)) throw bad();
    // Nine names allow at most 3 + 2 * 9 = 21 fields. The size check above keeps the subtraction
    // from wrapping.
    if ((f.size() - 3) / 2 > std::size(kLevelNames)) throw bad();
    Figures figures;
    bool has = false;
    if (!ParseAmount(f[1], figures.sales, has) || !ParseAmount(f[2], figures.pool, has)) {
      throw bad();
    }
    for (std::size_t i = 3; i + 1 < f.size(); i += 2) {
      lot::QKjLevel level;
      bool has_count = false;
      bool has_bonus = false;
      // A count without an amount, or the reverse, is malformed; both empty is allowed.
      if (!ParseAmount(f[i], level.count, has_count) ||
          !ParseAmount(f[i + 1], level.bonus, has_bonus) || has_count != has_bonus) {
        throw bad();
      }
      // Skips the pair without ending the loop. The name follows the column, so with only the pair
      // at i = 5 filled the single level is named by index 1.
      if (!has_count) continue;
      level.name = kLevelNames[(i - 3) / 2];
      figures.levels.push_back(std::move(level));
    }
    // emplace does not replace an existing entry, so a repeated issue is refused instead of one
    // line silently winning.
    if (!out.emplace(issue, std::move(figures)).second) throw bad();
  }
  // The loop ends the same way at end of file and on a read error; bad() tells them apart.
  if (in.bad()) throw Error(fmt::format("cannot read {}", path));
  return out;
}

FiguresByIssue ReadGameFigures(const std::string& data_dir, lot::ID game) {
  return ReadFigures(data_dir + "/" + FiguresName(game));
}

std::vector<CsvDraw> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Error(fmt::format("cannot open {}", path));
  std::vector<CsvDraw> draws;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::size_t a = line.find(',');
    // Without a first comma b is npos too, so one test of b covers both missing commas.
    std::size_t b = a == std::string::npos ? a : line.find(',', a + 1);
    CsvDraw d;
    if (b == std::string::npos || !ParseInt(std::string_view(line).substr(0, a), d.issue) ||
        !IsDay(std::string_view(line).substr(a + 1, b - a - 1)) || b + 1 == line.size()) {
      throw Error(fmt::format("{}: bad line \"{}\"", path, line));
    }
    d.date = line.substr(a + 1, b - a - 1);
    // Everything after the second comma, unchecked here; DrawText interprets it.
    d.numbers = line.substr(b + 1);
    draws.push_back(std::move(d));
  }
  if (in.bad()) throw Error(fmt::format("cannot read {}", path));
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
      std::int64_t last = 0;
      if (f.size() != 7 || !ParseInt(f[6], last)) {
        throw Error(fmt::format("bad 7-star draw \"{}\"", numbers));
      }
      std::string out;
      for (int i = 0; i < 6; ++i) out += f[i];
      // last only decides about the "+"; the field is appended as it was written.
      return out + (last >= 10 ? "+" : "") + f[6];
    }
    default:
      return std::string(numbers);
  }
}

lot::Item ToItem(lot::ID game, const CsvDraw& draw, const Figures* figures) {
  const GameData& g = Game(game);
  lot::Qkj qkj;
  qkj.issue = draw.issue;
  if (figures) {
    qkj.sale = figures->sales;
    qkj.balance = figures->pool;
    qkj.level = figures->levels;
  }
  qkj.code = DrawText(game, draw.numbers);
  // IsDay lets a date such as 2026-02-30 through, and it is refused here.
  lot::Time day = lot::ParseSql(draw.date);  // a bare day: midnight China time
  qkj.date = lot::Time{day.utc + std::chrono::hours(g.hour) + std::chrono::minutes(g.minute),
                       lot::kChinaOffset};
  // DbItem encodes qkj into the record's value, so every field must be set before this call.
  return lot::DbItem(qkj);
}

Time NextDrawTime(lot::ID game, const Time& last) {
  using std::chrono::days;
  auto it = Data().find(game);
  // A game without an entry counts as drawing daily, so the search below stops at one day.
  const unsigned weekdays = it == Data().end() ? kDaily : it->second.weekdays;
  const Time china = ChinaTime(last.utc);
  const std::chrono::weekday day{std::chrono::sys_days{Day(china)}};
  // Starting at 1 keeps a draw from being its own successor. With weekdays 0, 2 and 4, a Thursday
  // tries Friday and Saturday and stops at Sunday, ahead = 3; weekday addition wraps after
  // Saturday.
  unsigned ahead = 1;
  while (ahead < 7 && !((weekdays >> (day + days(ahead)).c_encoding()) & 1u)) ++ahead;
  return Time{last.utc + days(ahead), last.offset};
}

std::vector<lot::Item> ReadDraws(const std::string& data_dir, lot::ID game) {
  std::vector<CsvDraw> draws = ReadCsv(data_dir + "/" + CsvName(game));
  const FiguresByIssue figures = ReadGameFigures(data_dir, game);
  std::vector<lot::Item> items;
  items.reserve(draws.size());
  for (const CsvDraw& d : draws) {
    // Draws keep the order of their file, as nothing sorts them here. A draw without figures gets
    // a null pointer, and figures without a draw are ignored.
    const auto it = figures.find(d.issue);
    items.push_back(ToItem(game, d, it == figures.end() ? nullptr : &it->second));
  }
  return items;
}

}  // namespace kelto::lot
