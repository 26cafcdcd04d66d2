#pragma once

// History matching: how a ticket, or every ticket of a code file, would have fared in a window
// of past draws. The calculator loads and parses the window, compares each draw with the
// tickets by the codec's packed hit value and groups the draws into one row per value, with the
// prize level that value wins.
//
// The route handlers take the URL's query arguments and the request body and return the reply
// value, or throw kelto::Error with the text the reply carries. They keep no state between
// requests; each builds its own calculator, so any number may run at once (the draw databases
// lock for themselves).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codes/fcode.h"
#include "db/his_db.h"
#include "db/readers.h"
#include "lib/json.h"
#include "lot/item.h"
#include "tools/awards.h"
#include "tools/history/records.h"

namespace kelto::tools::history {

// Packed hit values 0 to 520 (5 + 2 × 256 = 517 is the largest a valid draw gives).
inline constexpr int kSlots = 521;
// Most single tickets the file route compares, counted before the expansion.
inline constexpr int64_t kMaxFileTickets = 25'000'000;
// Most entries the file route's reply holds over all its rows; matches beyond are counted,
// not listed.
inline constexpr size_t kMaxFileEntries = 2'000'000;

// The calculator of one request. Not thread-safe; one request owns it.
class Calc {
 public:
  explicit Calc(db::HisDB& his) : his_(his) {}

  // The window of the URL's history query in the draw database of the URL's "id", in the
  // query's order, each draw parsed into bitmask form. Sets the game's empty code set. Throws
  // the query's and the database's errors, "查询内容为空，请调整查询条件" for an empty window,
  // "暂时不支持的号码格式" for a game without codec and "历史期 %d 奖号有误: %s" for a draw the
  // codec rejects.
  std::vector<HisCode> Load(const db::Params& query);
  // As Load with every draw kept in the codec's decimal form.
  std::vector<HisCode> LoadP3(const db::Params& query);
  // Parses given draw records of the game into bitmask form as Load does; makes the code set
  // only when the calculator has none.
  std::vector<HisCode> LoadQ(int64_t game, const std::vector<lot::Item>& items);

  // One row per hit value of the ticket (bitmask form) that some draw gives, entries in window
  // order, each row with its level in `table` (none without a table), in ByRow order. Every
  // draw lands in a row.
  Rows CalcOne(std::span<const HisCode> draws, codes::CodeView ticket,
               const LevelTable* table) const;
  // Every draw against every ticket of the set (single codes in bitmask form), draw by draw in
  // window order and ticket by ticket in set order, on the process's workers for big sets.
  // Only values with a level in `table` make rows (none without a table), in ByRow order;
  // "n" counts the distinct draws of a row and `total` its matches. The rows hold at most
  // `max_entries` entries in all, taken in row order: each row keeps the first of its matches
  // that still fit, so a row past the cap keeps none. Memory beyond the held entries does not
  // grow with the matches.
  Rows CalcFile(std::span<const HisCode> draws, const codes::FCode& tickets,
                const LevelTable* table, size_t max_entries = kMaxFileEntries) const;

  // The draws (decimal form) equal to the 3-digit ticket (decimal form): digit for digit
  // (p3 Hit 3), or in `group` mode as the same three digits in any order (HitZu 3); in window
  // order, each with its three neighbours on either side.
  std::vector<CodeP3> CalcP3(std::span<const HisCode> draws, codes::CodeView ticket,
                             bool group) const;

  // The game's code set made by the last load; its codec parses and compares.
  codes::FCode& set();

 private:
  std::vector<HisCode> LoadWindow(const db::Params& query, bool bin);
  std::vector<HisCode> Parse(int64_t game, const std::vector<lot::Item>& items, bool bin) const;

  db::HisDB& his_;
  std::optional<codes::FCode> set_;
};

// POST /v1/tools/code/history/kl8: the keno ticket of a Query against the URL's window; rows
// without levels, from the most numbers hit down. A number outside 1-80 is refused with
// "无效快乐8开奖号码: %d".
Json Handler(const db::Params& query, std::string_view body, db::HisDB& his);
// POST /v1/tools/code/history/dlt: a QueryCode ticket of the 6+1 or 5+2 game against the URL's
// window; levels of the 6+1 table when the body's "i" is 2, of the 5+2 table otherwise.
Json HandlerDlt(const db::Params& query, std::string_view body, db::HisDB& his);
// POST /v1/tools/code/history/qxc: a QueryCode ticket of the 7-star or 5-digit game against
// the URL's window; levels of the 7-star table when the body's "i" is 10, none otherwise.
Json HandlerQxc(const db::Params& query, std::string_view body, db::HisDB& his);
// POST /v1/tools/code/history/dlt/f: every ticket of a QueryFile against all stored draws
// before its issue, oldest first; only the rows with a level of the game's table, holding at
// most kMaxFileEntries entries in all (CalcFile); null when none is left. More than
// kMaxFileTickets single tickets are refused before the expansion. Appends the result's JSON
// text to `out`.
void HandlerDltFile(const db::Params& query, std::string_view body, db::HisDB& his,
                    std::string& out);
// POST /v1/tools/code/history/p3: the draws of the URL's window equal to a 3-digit QueryCode
// ticket. "v" cut at "|" into exactly two pieces is group mode with the second piece as the
// ticket; any other count is direct mode with the first piece. A ticket with more than one digit
// at a position is refused with "无效3D、排列3号码: %s". Null when nothing matches.
Json HandlerP3(const db::Params& query, std::string_view body, db::HisDB& his);

}  // namespace kelto::tools::history
