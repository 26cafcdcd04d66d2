/*
 * Turns typed odds into their normal form, which goes out as the reply or into a game's document
 * cache; both paths use the same Sfc reader, so saved text equals what a parse request answers.
 */
#include "tools/tickets/odds.h"

#include <fmt/format.h>

#include "codec/sfc/odds/odds.h"
#include "db/cache.h"
#include "lib/error.h"
#include "lib/json.h"
#include "tools/request.h"

namespace kelto::tools::tickets {

std::string ParseOdds(std::string_view body) {
  Json args = ParseBody(body, "OddsParseArgs");
  return codec::sfc::odds::Sfc(TextMember(args, "v", "OddsParseArgs")).MarshalText();
}

void SaveCacheOdds(std::string_view body, db::HisDB& dbs,
                   std::chrono::system_clock::time_point now) {
  Json args = ParseBody(body, "UserOddsArgs");
  // Everything that can refuse the request comes before Put, so bad text, an empty key or an
  // unknown game leaves the cache untouched.
  std::string text = codec::sfc::odds::Sfc(TextMember(args, "v", "UserOddsArgs")).MarshalText();
  std::string key = TextMember(args, "k", "UserOddsArgs");
  // The odds query answers nothing for an empty key, so such a document could never be read.
  if (key.empty()) throw Error("缺少赔率期号");
  db::His& his = dbs.Get(IntMember(args, "i", "UserOddsArgs"));
  db::Cache doc;
  doc.key = fmt::format("{}.o", key);
  doc.value = std::move(text);
  doc.since = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  his.storage().Put(doc);
}

}  // namespace kelto::tools::tickets
