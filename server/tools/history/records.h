#pragma once

// The records of history matching: the request bodies, the loaded draw, the past-draw entry and
// the reply row with its order. Wire forms: FORMAT.md. Plain values; one request owns them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code_file.h"
#include "codes/fcode.h"
#include "lib/json.h"
#include "tools/awards.h"

namespace kelto::tools::history {

// One ticket in the game's ticket text: {"v": text, "i": game id}. The number analysis route
// reads the same body.
struct QueryCode {
  std::string code;
  int64_t id = 0;

  static QueryCode Decode(std::string_view body);
};

// The keno request: {"v": the chosen numbers, one byte each, "i": game id (not used), "d": the
// scan-order flag of the follow-up statistics}.
struct Query {
  std::vector<uint8_t> code;
  int64_t id = 0;
  bool desc = false;

  static Query Decode(std::string_view body);
};

// The tickets of a code source compared with every draw before an issue:
// {"f": code source, "id": game id, "i": issue}.
struct QueryFile {
  codes::File file;
  int64_t id = 0;
  int64_t issue = 0;

  static QueryFile Decode(std::string_view body);
};

// A past draw as a reply entry: {"i": issue, "c": the numbers as stored, "v": a ticket text or
// empty}.
struct Code {
  int64_t issue = 0;
  std::string code;
  std::string value;

  Json ToJson() const;
  friend bool operator==(const Code&, const Code&) = default;
};
Json CodeJson(int64_t issue, std::string_view code, std::string_view value);

// One loaded draw: its issue, its numbers parsed by the game's codec and the stored text.
struct HisCode {
  int64_t issue = 0;
  codes::ByteBuffer buf;
  std::string code;
};

// One match of a row: the draw at `draw` of the loaded window and, on the file route, the
// ticket at `ticket` of the expanded file (kNoTicket on the one-ticket routes).
struct Match {
  static constexpr uint32_t kNoTicket = UINT32_MAX;
  // Left uninitialised, so that a list can be sized before it is written.
  Match() {}  // NOLINT(modernize-use-equals-default)
  Match(uint32_t d, uint32_t t) : draw(d), ticket(t) {}

  uint32_t draw;
  uint32_t ticket;
};

// The draws of one packed hit value: {"c": value, "n": distinct draws (file route) or 0,
// "v": entries, "a": prize level or null, and "t": the row's matches when `value` holds fewer
// (the file route's reply cap cut it), absent otherwise}. `value` is empty only when cut.
struct Row {
  int count = 0;
  int64_t num = 0;
  std::vector<Match> value;
  const Level* awards = nullptr;
  uint64_t total = 0;  // matches of the value in all; 0 on the one-ticket routes
};
using Rows = std::vector<Row>;

// The row order: rows with a prize level first, by rank; then the others by descending value.
struct ByRow {
  bool operator()(const Row& a, const Row& b) const;
};
// Sorts by ByRow, keeping the order of rows that compare equal (rows of one level arrive in
// descending value and stay so).
void SortRows(Rows& rows);

// The rows as the reply: a list of rows, or null when there is none. `tickets` gives the
// ticket texts of the file route's entries; without it every "v" is empty.
Json RowsJson(const Rows& rows, std::span<const HisCode> draws,
              const codes::FCode* tickets = nullptr);
// Appends the JSON text of RowsJson to `out`, the bytes DumpJson writes for it, without
// making the value (a reply of millions of entries).
void AppendRowsText(const Rows& rows, std::span<const HisCode> draws, const codes::FCode* tickets,
                    std::string& out);

// A 3-digit match: {"i": issue, "c": numbers as stored, "b": the stored numbers of the three
// draws that follow it in the window (empty unless three follow), "a": those of the up to
// three that precede it, each list starting next to the match}.
struct CodeP3 {
  int64_t issue = 0;
  std::string code;
  std::vector<std::string> before;
  std::vector<std::string> after;

  Json ToJson() const;
  friend bool operator==(const CodeP3&, const CodeP3&) = default;
};
// The matches as the reply: a list, or null when there is none.
Json CodeP3Json(const std::vector<CodeP3>& matches);

}  // namespace kelto::tools::history
