#pragma once

// Keno pair counts: how often each other number was drawn together with a set of chosen
// numbers. Over the window, every draw that holds all chosen numbers is filed under each
// further number it holds; one row per number that was not chosen. Wire forms:
// tools/follow/FORMAT.md.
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

namespace kelto::tools::hmsk {

using follow::Mask;
using history::HisCode;

// Row k - 1 of number k lists the positions, in window order, of the qualifying draws that
// hold k; rows of chosen numbers stay empty.
using Rows = std::array<std::vector<uint32_t>, follow::kNumbers>;

// The calculator of one request. Not thread-safe; one request owns it.
class Calc {
 public:
  explicit Calc(db::HisDB& his) : his_(his) {}

  // The keno window of the URL's history query (default the newest 30, newest first), each
  // draw in bitmask form. Throws the query's and the database's errors,
  // "查询内容为空，请调整查询条件" for an empty window and "历史期 %d 奖号有误: %s" for a draw the
  // codec rejects.
  std::vector<HisCode> Load(const db::Params& query);

  // A draw qualifies when it holds `count` numbers of `chosen` (the count of the numbers as
  // sent, so a repeated number makes none qualify).
  Rows CalcOne(std::span<const HisCode> draws, const Mask& chosen, size_t count) const;

 private:
  db::HisDB& his_;
};

// The rows of the numbers not in `chosen`, ascending: {"c": "01" … "80", "v": [history Code
// with an empty "v"] or null}.
Json RowsJson(const Rows& rows, const Mask& chosen, std::span<const HisCode> draws);

// POST /v1/tools/code/hmsk/kl8: a history Query against the URL's keno window; "d" is not
// used. A chosen number outside 1-80 is refused with "无效快乐8开奖号码: %d".
Json Handler(const db::Params& query, std::string_view body, db::HisDB& his);

}  // namespace kelto::tools::hmsk
