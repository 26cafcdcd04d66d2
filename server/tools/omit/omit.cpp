/*
 * Answers omission and hot queries for a list of category keys of one game. The Query functions
 * first turn the request's issue into a reference issue or a window end, then the Get functions
 * look up each key in the game's registry and fetch its figures from the omission store or from a
 * count over the draw history. Env decides which services are used. Answers are collected key by
 * key and returned at the end, so a key that throws discards those before it.
 */
#include "tools/omit/omit.h"

#include "lib/error.h"
#include "lot/id.h"
#include "omit/load.h"
#include "tools/request.h"

namespace kelto::tools::omit {
namespace {

namespace store = kelto::omit;

// Appears in decoding errors as the type name, as in "CodeOmitArgs.f", so changing it changes the
// reply text.
constexpr char kRecord[] = "CodeOmitArgs";

// The registry's category of a key; kBadArgs when the registry does not hold it.
const store::Hit& Category(const chart::Utils& u, const std::string& key) {
  // A key registered with a null category counts as unknown too, which keeps the dereference below
  // valid.
  auto it = u.omit_f.find(key);
  if (it == u.omit_f.end() || !it->second) throw Error(kBadArgs);
  return *it->second;
}

// Games the game table knows; only those have stores and registries with categories.
bool Known(int64_t game) { return game >= 0 && game <= lot::kMaxID; }

}  // namespace

CodeOmitArgs CodeOmitArgs::Decode(std::string_view body) {
  const Json j = ParseBody(body, kRecord);
  CodeOmitArgs args;
  args.fun = TextsMember(j, "f", kRecord);
  args.issue = IntMember(j, "i", kRecord);
  args.top = IntMember(j, "t", kRecord);
  return args;
}

db::HisDB& Env::History() const { return his ? *his : db::DefaultHisDB(); }

const chart::Utils& Env::Registry(int64_t game) const {
  return (charts ? *charts : chart::DefaultCharts()).Get(game);
}

store::List& Env::Store() const { return store ? *store : store::OmitStore(); }

Lists GetOmit(const Env& env, int64_t game, int64_t reference,
              const std::vector<std::string>& keys) {
  const chart::Utils& u = env.Registry(game);
  Lists out;
  // A game outside the table has no categories: every key fails below, and no store of a
  // wrapped-around id is opened for it.
  store::DB* db = Known(game) ? &env.Store().Get(static_cast<codes::GameId>(game)) : nullptr;
  for (const std::string& key : keys) {
    const store::Hit& hit = Category(u, key);
    // Tested after the lookup and before the query, so a repeated key costs no second read of the
    // store.
    if (out.contains(key)) continue;
    out.emplace(key, db->QueryHit(hit, reference, u.code.get()).value);
  }
  return out;
}

Lists GetColdHot(const Env& env, int64_t game, int64_t end, int64_t top,
                 const std::vector<std::string>& keys) {
  const chart::Utils& u = env.Registry(game);
  Lists out;
  for (const std::string& key : keys) {
    const store::Hit& hit = Category(u, key);
    if (out.contains(key)) continue;
    // The codec is passed on by reference and must exist. Because the check sits inside the loop,
    // an empty key list gets an empty answer even for a game without a codec.
    if (!u.code) throw Error(store::kNoCodec);
    out.emplace(key, store::QueryCodeHot(static_cast<codes::GameId>(game), hit, end, top,
                                         *u.code, env.History())
                         .count);
  }
  return out;
}

Json GetOmitValue(const Env& env, int64_t game, int64_t reference,
                  const std::vector<std::string>& keys) {
  const chart::Utils& u = env.Registry(game);
  Json out = Json::object();
  store::DB* db = Known(game) ? &env.Store().Get(static_cast<codes::GameId>(game)) : nullptr;
  for (const std::string& key : keys) {
    // Throws for a game outside the table, so the null db is not reached below.
    const store::Hit& hit = Category(u, key);
    if (out.contains(key)) continue;
    Json value = Json::object();
    if (auto it = u.omit_item_config.find(key); it != u.omit_item_config.end()) {
      value["t"] = it->second.ToJson();
    }
    value["v"] = store::ToJson(db->QueryHit(hit, reference, u.code.get()));
    out[key] = std::move(value);
  }
  return out;
}

int64_t ReferenceIssue(const Env& env, int64_t game, int64_t issue) {
  if (issue == 0) return 0;
  return env.History().Get(game).Previous(issue);
}

// Differs from ReferenceIssue in what it returns: with 98 and 99 stored, issue 100 gives the
// reference 99 but the window end 100, as the window takes draws below its end.
int64_t WindowEnd(const Env& env, int64_t game, int64_t issue) {
  db::His& his = env.History().Get(game);
  if (issue == 0) return his.Current();
  // Called only for its exception when no issue is stored below; the result is not needed.
  his.Previous(issue);
  return issue;
}

Lists QueryOmit(const Env& env, int64_t game, const std::vector<std::string>& keys, int64_t issue,
                int64_t) {
  return GetOmit(env, game, ReferenceIssue(env, game, issue), keys);
}

Lists QueryHot(const Env& env, int64_t game, const std::vector<std::string>& keys, int64_t issue,
               int64_t top) {
  return GetColdHot(env, game, WindowEnd(env, game, issue), top, keys);
}

Json QueryOmitValue(const Env& env, int64_t game, const std::vector<std::string>& keys,
                    int64_t issue, int64_t) {
  return GetOmitValue(env, game, ReferenceIssue(env, game, issue), keys);
}

Json ToJson(const Lists& lists) {
  Json out = Json::object();
  // The map is walked in key order, not in the order of the request.
  for (const auto& [key, list] : lists) out[key] = list;
  return out;
}

}  // namespace kelto::tools::omit
