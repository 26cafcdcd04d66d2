#pragma once

// Loaders that turn the draws of a game's history into parsed codes, and the hot statistics of
// a window of draws with their cache in DefaultCache. Every function is safe from any task; the
// history is db::DefaultHisDB() unless a test passes its own.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codes/code.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lot/item.h"
#include "lot/time.h"
#include "omit/hit.h"
#include "omit/item.h"

namespace kelto::omit {

// Draws that did not parse are dropped; `error` is the parse error of the input's last draw
// (empty when it parsed), so a list whose newest-loaded draw is bad reads as failed. A draw
// that reads as a compound ticket is no draw: dropped, never the error, and logged as skipped
// under the game.
struct CodeItems {
  std::vector<CodeItem> items;
  std::optional<Error> error;
  int64_t compound = 0;  // compound draws dropped
};
CodeItems ToCodeItem(const std::vector<lot::Item>& draws, const codes::Code& codec,
                     codes::GameId game = 0);

// Complete draws dated from `from` to `to` (both included) by issue, ascending or descending.
// Throws the history's errors and the parse error of the last draw (ToCodeItem).
std::vector<CodeItem> LoadCode(codes::GameId game, const lot::Time& from, const lot::Time& to,
                               bool desc, const codes::Code& codec,
                               db::HisDB& his = db::DefaultHisDB());
// The newest n complete draws (100 when n <= 0) below the issue (of all draws for issue 0),
// newest first; n counts the draws kept, older ones making up for compound draws skipped.
// Throws like LoadCode.
std::vector<CodeItem> LoadCodeTop100(codes::GameId game, int64_t issue, int64_t n,
                                     const codes::Code& codec, db::HisDB& his = db::DefaultHisDB());
// The newest complete draw that is a single code (compound draws above it skipped);
// "无效开奖数据" when there is none or the newest does not parse.
CodeItem LoadLastCode(codes::GameId game, const codes::Code& codec,
                      db::HisDB& his = db::DefaultHisDB());
// The largest stamp stored for the issue: 0 without a record, -1 when the history cannot be
// opened or read.
int64_t GetIssueSince(codes::GameId game, int64_t issue, db::HisDB& his = db::DefaultHisDB());

// The start of the history's time: 1 January 1678, China time, the first whole year that
// lot::Time (nanoseconds around 1970) can hold.
inline lot::Time Earliest() { return lot::ChinaClock(1678, 1, 1); }

// 1 January of the year of `now` in China time, 00:00:00 plus one nanosecond, China time. The
// history is split there: draws dated at or before it belong to the years before.
lot::Time LastYear(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Hot counts over the n draws before the issue (LoadCodeTop100), cached in DefaultCache under
// "<game>_cold_hot_<n>_<Key(issue)><Bucket()>". A cached copy is valid while its stamp equals
// the issue's stamp; for issue 0 or an issue without a record the stamp is that of the newest
// draw below it, so new draws make a new window. A history without stamps (0) is never cached
// for such issues. Cache failures are ignored; the history's errors are thrown.
HotItem QueryCodeHot(codes::GameId game, const Hit& hit, int64_t issue, int64_t n,
                     const codes::Code& codec, db::HisDB& his = db::DefaultHisDB());

namespace detail {
// QueryCodeHot under a cache key of the caller's choice.
HotItem CachedHot(const std::string& key, codes::GameId game, const Hit& hit, int64_t issue,
                  int64_t n, const codes::Code& codec, db::HisDB& his);
}  // namespace detail

}  // namespace kelto::omit
