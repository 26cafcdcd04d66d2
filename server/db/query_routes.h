#pragma once

// The logic of the draw and document query routes, free of HTTP: each takes the request's
// query arguments and gives the reply value, or throws kelto::Error. The binding to the HTTP
// layer (wrapper, content type, status) is the route table's. Games 17 and 18 are served as 6.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/his_db.h"
#include "db/readers.h"
#include "lib/json.h"
#include "lot/item.h"

namespace kelto::db {

// Reads the settings box: the value under key, empty when absent.
using BoxReader = std::function<std::optional<std::string>(std::string_view key)>;

// GET /v1/query ("id", "issue", history query): the details of "issue" when it is above 0
// (an unknown issue throws), otherwise the draws the history query selects, as a JSON array.
Json QueryV2(HisDB& dbs, const Params& params);

// GET /v1/c/query ("id", "k"): the document "k" of the game's cache; "" for an empty "k".
std::string QueryCache(HisDB& dbs, const Params& params);
// GET /v1/c/query/o ("id", "k", "i"): the document "k.o", or for games 19 and 20 with "i" set
// the members named in "i" (comma separated) in the order asked. "" for an empty "k", decided
// before the game is looked at.
std::string QueryCacheOdds(HisDB& dbs, const Params& params);
// GET /v1/c/query/m ("id", "k", "i"): the document "k.m", or for games 19 and 20 with "i" set
// the array elements whose "id" is one of the numbers in "i". The game is opened first.
std::string QueryCacheMatch(HisDB& dbs, const Params& params);
// GET /v1/i/query ("id"): the issues on sale as a JSON array of {"i", "d"}, oldest first: the
// rows dated from seven days before now. Without such rows, a number game with stored draws
// answers its eight newest draws followed by the next issue (StoredIssues); "null" otherwise.
std::string QueryIssue(HisDB& dbs, const Params& params);
// The eight newest drawn rows (issue and date) followed by the next issue, oldest first; empty
// without a drawn row. The next issue is the newest + 1, or the next year's YYYY001 when the
// next draw (lot::NextDrawTime) falls in a later year than the newest issue's.
std::vector<lot::Item> StoredIssues(His& his, lot::ID id);
// GET /v1/fc/last ("id", "of"): the newest drawn record, "of" draws back, of each listed game
// (or of every active game) as [{"v": draw, "i": game}]; games without one are left out; null
// when none answers. Never throws.
Json QueryNewV2(HisDB& dbs, const Params& params, const BoxReader& box);

// The drawn record `offset` draws back from the newest; throws "找不到查询的内容".
lot::Item QueryNew(HisDB& dbs, lot::ID id, std::int64_t offset);

// The members of a JSON document named in names (elements by decimal index for an array), in
// the order asked, as compact JSON. Throws on a document that is not JSON.
std::string GetOddsByIndex(const std::vector<std::string>& names, std::string_view doc);
// The elements of a JSON array whose integer "id" equals one of the numbers in texts (texts
// that are no number are dropped), in document order, once per match, as compact JSON.
std::string GetMatchByIndex(const std::vector<std::string>& texts, std::string_view doc);

// Whether a game is active by the settings box value of "user.001" (a JSON object whose text
// member "lot.active" holds a JSON object from decimal game id to boolean): active unless that
// object has the game's member and it is anything but true.
bool Active(lot::ID id, const std::optional<std::string>& box_value);

}  // namespace kelto::db
