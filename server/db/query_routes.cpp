/*
 * Answers draw and document queries by turning request arguments into calls on a game's history
 * and its document storage. A route opens the game through HisDB, reads draws or a stored text,
 * and shapes the reply as JSON or passes the text on. For the two pool games a selector can first
 * cut the document down to the requested parts. Failures travel to the caller as exceptions,
 * except that QueryNewV2 drops a game whose lookup fails. The order in which a route opens the
 * game and checks "k" decides whether a bad game or an empty key wins.
 */
#include "db/query_routes.h"

#include <algorithm>

#include "db/query_args.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "lot/draws.h"
#include "lot/time.h"

namespace kelto::db {
namespace {

// A missing "id" is read as game 0, and blanks around the number are accepted.
lot::ID GameArg(const Params& params) { return GetInt(std::string_view(Arg(params, "id"))); }

bool IsPool(lot::ID id) { return id == lot::kDc || id == lot::kJcZq; }

// Match games (football pools, 单场, 竞彩): their issues follow the pools' own calendar, which
// only synchronisation brings.
bool IsMatchGame(lot::ID id) {
  // The ranges rely on the numeric order of the game ids: a new id at or above kDcSf counts as a
  // match game and gets no stored issue list.
  return (id >= lot::kZc && id <= lot::kBqc) || (id >= lot::kRx9 && id <= lot::kJcLq) ||
         id >= lot::kDcSf;
}

// The rows that fill an issue list when nothing is on sale.
constexpr std::int64_t kStoredIssues = 8;

// An issue-list row: issue and date only, as His::Sale reads them.
lot::Item IssueRow(std::int64_t issue, const lot::Time& date) {
  lot::Item item;
  item.issue = issue;
  item.date = date;
  return item;
}

// Keeps empty pieces and returns at least one: "" gives one empty piece and "a,,b" gives three.
// LastGames depends on this when it calls front().
std::vector<std::string> SplitComma(std::string_view text) {
  std::vector<std::string> out;
  for (;;) {
    std::size_t comma = text.find(',');
    out.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return out;
    text.remove_prefix(comma + 1);
  }
}

// Turns the JSON library's exception into Error, the type the routes report.
Json ParseDocument(std::string_view doc) {
  try {
    return ParseJson(doc);
  } catch (const Json::exception& e) {
    throw Error(JsonErrorText(e));
  }
}

// The "lot.active" object of the settings box value; empty when the value or its "lot.active"
// text is missing or is not JSON.
std::optional<Json> ActiveMap(const std::optional<std::string>& box_value) {
  // The settings are JSON within JSON: the box is an object whose "lot.active" is a text that must
  // be parsed again. The inner value may be something other than an object; IsActive checks that.
  if (!box_value) return std::nullopt;
  std::optional<Json> box = TryParseJson(*box_value);
  if (!box || !box->is_object()) return std::nullopt;
  auto it = box->find("lot.active");
  if (it == box->end() || !it->is_string()) return std::nullopt;
  return TryParseJson(it->get_ref<const std::string&>());
}

bool IsActive(lot::ID id, const std::optional<Json>& active) {
  if (!active || !active->is_object()) return true;
  auto it = active->find(std::to_string(id));
  // Compares with a JSON true instead of converting, so null, 0 or "true" means inactive and
  // raises no type error.
  return it == active->end() || *it == Json(true);
}

// The games of /v1/fc/last: those named in "id", else the active ones in the home page's order.
std::vector<lot::ID> LastGames(const Params& params, const BoxReader& box) {
  // An empty result is no error: QueryNewV2 then falls back to its full list.
  std::vector<lot::ID> games;
  std::string ids = Arg(params, "id");
  if (!ids.empty()) {
    std::vector<std::string> pieces = SplitComma(ids);
    // An empty first piece discards the whole list, so ",2" behaves as if nothing usable had been
    // named. Otherwise order and duplicates are kept: "17,18" becomes game 6 twice.
    if (!pieces.front().empty()) {
      for (const std::string& p : pieces) games.push_back(HisID(GetInt(std::string_view(p))));
    }
    return games;
  }
  // The reader may be an empty function, which counts as a missing value.
  std::optional<Json> active = ActiveMap(box ? box("user.001") : std::nullopt);
  if (!active) return games;
  bool pool_added = false;
  for (lot::ID id : {lot::k3d, lot::kSsq, lot::kKl8, lot::kQlc, lot::k15x5, lot::kP3, lot::kP5,
                     lot::kQxc, lot::kDlt, lot::kZc14, lot::kRx9, lot::kBqc, lot::kJqc}) {
    if (!IsActive(id, active)) continue;
    // Both of these games are served from the pool kZc, so it is listed once, at the place of the
    // first active one. One active game of the two is enough.
    if (id == lot::kZc14 || id == lot::kRx9) {
      if (!pool_added) games.push_back(lot::kZc);
      pool_added = true;
    } else {
      games.push_back(id);
    }
  }
  return games;
}

// The document "k" + suffix, or for games 19 and 20 with "i" set, the selection of it.
std::string QueryPoolDocument(His& his, lot::ID id, const Params& params, const char* suffix,
                              std::string (*select)(const std::vector<std::string>&,
                                                    std::string_view)) {
  // The lookup comes before the look at "i", so a missing document fails with or without a
  // selection. An unselected document is returned without being parsed.
  std::string value = his.storage().Get(Arg(params, "k") + suffix).value;
  std::string ids = Arg(params, "i");
  if (ids.empty() || !IsPool(id)) return value;
  return select(SplitComma(ids), value);
}

}  // namespace

Json QueryV2(HisDB& dbs, const Params& params) {
  His& his = dbs.Get(GameArg(params));
  // A missing, unreadable, zero or negative issue leads to the history query below.
  std::int64_t issue = ParseDecimal(Arg(params, "issue")).value_or(0);
  if (issue > 0) return lot::ToJson(his.Details(issue));
  // The default year follows the clock of the databases, so both agree on what "now" is.
  QueryArgs args = QueryArgs::Ctx(params, dbs.Now());
  Json out = Json::array();
  for (const lot::Item& item : his.ByArgs(args)) out.push_back(lot::ToJson(item));
  return out;
}

std::string QueryCache(HisDB& dbs, const Params& params) {
  // The game is opened before "k" is checked, so an unknown game fails even with an empty key.
  His& his = dbs.Get(GameArg(params));
  std::string key = Arg(params, "k");
  if (key.empty()) return "";
  return his.storage().Get(key).value;
}

std::string QueryCacheOdds(HisDB& dbs, const Params& params) {
  if (Arg(params, "k").empty()) return "";
  lot::ID id = GameArg(params);
  return QueryPoolDocument(dbs.Get(id), id, params, ".o", GetOddsByIndex);
}

std::string QueryCacheMatch(HisDB& dbs, const Params& params) {
  lot::ID id = GameArg(params);
  His& his = dbs.Get(id);
  if (Arg(params, "k").empty()) return "";
  return QueryPoolDocument(his, id, params, ".m", GetMatchByIndex);
}

std::vector<lot::Item> StoredIssues(His& his, lot::ID id) {
  std::vector<lot::Item> items = his.QueryTop(kStoredIssues, 0);
  if (items.empty()) return items;
  // QueryTop gives the newest first; after the turn, back() is the newest draw.
  std::reverse(items.begin(), items.end());
  for (lot::Item& item : items) item = IssueRow(item.issue, item.date);
  // This reference points into items, and push_back may move the elements, so it must not be used
  // after the next issue is appended.
  const lot::Item& newest = items.back();
  lot::Item next = IssueRow(newest.issue + 1, lot::NextDrawTime(id, newest.date));
  const std::int64_t year = static_cast<int>(lot::Day(lot::ChinaTime(next.date.utc)).year());
  // Assumes issues of the form YYYYNNN: after 2026150, a next draw on 2027-01-03 gives 2027 >
  // 2026, hence 2027001 instead of 2026151.
  if (year > newest.issue / 1000) next.issue = year * 1000 + 1;
  items.push_back(next);
  return items;
}

std::string QueryIssue(HisDB& dbs, const Params& params) {
  const lot::ID id = GameArg(params);
  His& his = dbs.Get(id);
  std::vector<lot::Item> items = his.Sale();
  // Rows on sale take precedence; stored draws are used when there are none.
  if (items.empty() && !IsMatchGame(id)) items = StoredIssues(his, id);
  if (items.empty()) return "null";
  Json out = Json::array();
  for (const lot::Item& item : items) out.push_back(lot::ToJson(item));
  return DumpJson(out);
}

lot::Item QueryNew(HisDB& dbs, lot::ID id, std::int64_t offset) {
  std::vector<lot::Item> items = dbs.Get(id).Query(1, offset, true);
  if (items.size() != 1) throw Error("找不到查询的内容");
  return items.front();
}

Json QueryNewV2(HisDB& dbs, const Params& params, const BoxReader& box) {
  std::int64_t offset = ParseDecimal(Arg(params, "of")).value_or(0);
  std::vector<lot::ID> games = LastGames(params, box);
  // The home page's order with the pools already merged into kZc; also reached when the settings
  // switch off every game.
  if (games.empty()) {
    games = {lot::k3d, lot::kSsq, lot::kKl8, lot::kQlc, lot::k15x5, lot::kP3,
             lot::kP5, lot::kQxc, lot::kDlt, lot::kZc,  lot::kBqc,  lot::kJqc};
  }
  Json out = Json::array();
  for (lot::ID id : games) {
    // The try sits inside the loop so that one failing game does not cost the others their
    // answers.
    try {
      lot::Item item = QueryNew(dbs, id, offset);
      out.push_back(Json{{"v", lot::ToJson(item)}, {"i", id}});
    } catch (const std::exception&) {
      // A game without an answer is left out of the list; that is the route's contract.
    }
  }
  return out.empty() ? Json(nullptr) : out;
}

std::string GetOddsByIndex(const std::vector<std::string>& names, std::string_view doc) {
  Json document = ParseDocument(doc);
  Json out = Json::object();
  for (const std::string& name : names) {
    if (document.is_object()) {
      auto it = document.find(name);
      // A repeated name assigns the same member again, so "b,z,b" yields one "b" and the unknown
      // "z" is skipped.
      if (it != document.end()) out[name] = *it;
    } else if (document.is_array()) {
      std::optional<std::int64_t> index = ParseDecimal(name);
      // The bound check matters because indexing a mutable JSON array past its end would grow it
      // with nulls.
      if (index && *index >= 0 && static_cast<std::size_t>(*index) < document.size()) {
        out[name] = document[static_cast<std::size_t>(*index)];
      }
    }
  }
  return DumpJson(out);
}

std::string GetMatchByIndex(const std::vector<std::string>& texts, std::string_view doc) {
  Json document = ParseDocument(doc);
  if (!document.is_array()) throw Error("赛事文档不是数组");
  std::vector<std::int64_t> numbers;
  for (const std::string& t : texts) {
    if (std::optional<std::int64_t> n = ParseDecimal(t)) numbers.push_back(*n);
  }
  Json out = Json::array();
  for (const Json& element : document) {
    // An element without a usable "id" keeps 0 and is therefore selected when 0 is asked for.
    std::int64_t id = 0;
    if (element.is_object()) {
      auto it = element.find("id");
      // JSON integers above INT64_MAX are held unsigned and would turn negative in the conversion,
      // so they count as having no id.
      if (it != element.end() && it->is_number_integer() &&
          !(it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX)) {
        id = it->get<std::int64_t>();
      }
    }
    // A number asked for twice adds the element twice: "3,3" against two elements with id 3 gives
    // four entries.
    for (std::int64_t n : numbers) {
      if (n == id) out.push_back(element);
    }
  }
  return DumpJson(out);
}

bool Active(lot::ID id, const std::optional<std::string>& box_value) {
  // Parses the settings on each call; LastGames parses them once and calls IsActive per game
  // instead.
  return IsActive(id, ActiveMap(box_value));
}

}  // namespace kelto::db
