#pragma once

// Keno follow-up statistics: whenever a draw of the window holds all the chosen numbers, which
// numbers came up in the draw next to it in the scan. One row per number 1-80 listing the pairs
// (qualifying draw, next draw) in which the number is drawn in the second. Wire forms:
// FORMAT.md.
//
// The handler takes the URL's query arguments and the request body and returns the reply
// value, or throws kelto::Error with the text the reply carries. It keeps no state between
// requests; each builds its own calculator, so any number may run at once (the draw databases
// lock for themselves).

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "db/his_db.h"
#include "db/readers.h"
#include "lib/json.h"
#include "tools/follow/mask.h"
#include "tools/history/records.h"

namespace kelto::tools::follow {

using history::HisCode;

// The rows of one reply: row k - 1 of number k lists, in scan order, the positions p in the
// draw list of the qualifying draws whose next draw (at p + 1) holds k.
using Rows = std::array<std::vector<uint32_t>, kNumbers>;

// The calculator of one request. Not thread-safe; one request owns it.
class Calc {
 public:
  explicit Calc(db::HisDB& his) : his_(his) {}

  // The keno window of the URL's history query (default the newest 30, newest first), each
  // draw in bitmask form. An empty window is no error. Throws the query's and the database's
  // errors and "历史期 %d 奖号有误: %s" for a draw the codec rejects.
  std::vector<HisCode> Load(const db::Params& query);

  // The follow-up rows of the draws in the given order. A draw qualifies when the count of its
  // numbers among `chosen` equals the length of `chosen` as sent, so a repeated number or a 0
  // makes none qualify. The last draw never qualifies. Numbers above 80 must be refused first.
  Rows CalcOne(std::span<const HisCode> draws, std::span<const uint8_t> chosen) const;

 private:
  db::HisDB& his_;
};

// The rows as the reply: 80 of {"c": "01" … "80", "v": [{"a": draw, "b": next draw}] or null},
// each draw a history Code with an empty "v".
Json RowsJson(const Rows& rows, std::span<const HisCode> draws);

// POST /v1/tools/code/follow/kl8: a history Query against the URL's keno window; "d" true
// reverses the window before the scan. A chosen number above 80 is refused with
// "无效快乐8开奖号码: %d".
Json Handler(const db::Params& query, std::string_view body, db::HisDB& his);

}  // namespace kelto::tools::follow
