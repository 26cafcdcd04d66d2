#include "tools/js/js.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "codes/draw_code.h"
#include "db/his.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "script/remote.h"
#include "tools/request.h"

namespace kelto::tools::js {

namespace {

constexpr char kRecord[] = "JsQuery";
// How many of the newest draws a formula test looks through for one that is a valid code.
constexpr int64_t kNewestLooked = 16;

}  // namespace

JsQuery JsQuery::Decode(std::string_view body) {
  Json v = ParseBody(body, kRecord);
  if (const Json& params = Member(v, "params"); params.is_object()) v = params;
  JsQuery q;
  q.c = TextMember(v, "c", kRecord);
  q.id = IntMember(v, "id", kRecord);
  q.i = IntMember(v, "i", kRecord);
  return q;
}

Json JsResult::ToJson() const {
  Json j = Json::object();
  j["i"] = i;
  j["c"] = c;
  j["v"] = v;
  return j;
}

JsResult HandlerJs(std::string_view body) {
  JsQuery q = JsQuery::Decode(body);
  const auto game = static_cast<codes::GameId>(q.id);
  // The pools 17 and 18 keep their draws in game 6's database (HisDB maps them); the formula
  // stays the request's game, since game 6 itself has no codec.
  db::His& his = db::DefaultHisDB().Get(game);
  const std::shared_ptr<codes::Code> codec = codes::NewCode(game);
  // The newest draw that is one valid code; those above it are skipped.
  JsResult r;
  std::optional<codes::ByteBuffer> code;
  {
    codes::SkippedDraws skipped("公式", game);
    for (const lot::Item& item : his.Query(kNewestLooked, 0, true)) {
      code = codes::DrawCode(*codec, item.code);
      if (code) {
        r.i = item.issue;
        r.c = item.code;
        break;
      }
      skipped.Add();
    }
  }
  if (!code) throw Error("最新奖号获取失败");
  script::Formula formula(game, q.i, q.c);
  r.v = formula.Test(code->View().B());
  return r;
}

}  // namespace kelto::tools::js
