#pragma once

// A test-only chart definition for a spare game id, so that the chart routes can be tested end
// to end before any game has real definitions. The game uses the 3-digit codec (game 4's) and
// the 3-digit game's sizes; it registers the indicators "hz" (sum), "dw1", "dw2", "dw3" and the
// table column "dw1" (CtDw1 under a ten-label header of mark 4).

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/utils.h"
#include "db/readers.h"
#include "lib/json.h"
#include "omit/store.h"

namespace kelto::chart::testing {

// A game id that the game table does not list.
inline constexpr GameId kFixtureGame = lot::k22x5;

// How often DefineFixture has run in this process.
std::atomic<int>& FixtureBuilds();

// Registers the codecs and common pieces the fixture needs (idempotent).
void RegisterFixtureCodecs();

// The fixture definition.
void DefineFixture(Utils& u);

// Registries with the fixture definition under kFixtureGame.
std::unique_ptr<Charts> FixtureCharts();

// Points the process-wide draw histories (db::DefaultHisDB) and omission store (omit::OmitStore)
// at one temporary folder of this program, once, for the tests of what reads them.
void UseProcessFolder();

// An omission store under folder over the draw histories `his`, with a fixed clock (a test's
// own, beside the process-wide one).
std::unique_ptr<omit::DBList> OmitStoreOver(const std::string& folder, db::HisDB& his);

// The keys of items joined by ",".
std::string Keys(const std::vector<Item>& items);
// The texts joined by ",".
std::string Joined(const std::vector<std::string>& texts);

// The arguments of a query text "id=1&fn=dw1&limit=3" (no decoding; a part without "=" is a
// key with an empty value).
db::Params Query(std::string_view text);

// The fixture plus the column families over the 3-digit game under the 3-digit games' keys
// ("dw1.spj", "lmfb", "otlx", "hz", …; hz and dw1 … dw3 stay indicators too), each with a plain
// header (title = key, pattern marks) and no help.
void DefineFamilies(Utils& u);

// The rows a column writes for draws of issues 2023001, 2023002, … (oldest first) in one table
// request, without the passes: row r of the result is the FtRow JSON of draw r, one object per
// cell as the wire writes it. `previous` is the request's lookup of earlier draws.
Json ColumnRows(const RowFunc& fn, const std::vector<std::vector<uint8_t>>& draws,
                PreviousDraws* previous = nullptr);
// The cells of an FtRow JSON that are not empty, "index:cell" joined by blanks
// (`2:{"t":"2","c":1} 5:{"s":{"14":true},"t":"5"}`).
std::string Marked(const Json& row);

// The footer statistics of one cell over its hits, oldest row first, by the table's rules: the
// hit count, the average and the largest omission, the longest run of hits.
struct Footer {
  int count = 0, average = 0, maximum = 0, run = 0;
};
Footer FooterOf(const std::vector<bool>& hits);

}  // namespace kelto::chart::testing
