#include "tools/js/js.h"

#include <fmt/format.h>

#include <QJSEngine>
#include <QJSManagedValue>
#include <cmath>
#include <memory>

#include "codes/draw_code.h"
#include "db/his.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "script/pool.h"
#include "tools/request.h"

namespace kelto::tools::js {

namespace {

constexpr char kRecord[] = "JsQuery";
constexpr char kBadFormula[] = "公式代码有误";
// How many of the newest draws a formula test looks through for one that is a valid code.
constexpr int64_t kNewestLooked = 16;
// The global through which a result object is handed back to the engine for its conversions.
constexpr char kSlot[] = "__kelto_js_test_value__";

// The request's own script session and evaluator; the session ends before the evaluator goes
// back to its pool, so the engine that ran the formula is dropped however the handler ends.
struct Lease {
  explicit Lease(codes::GameId game) : helper(script::GetHelper(game, session)) {}
  ~Lease() {
    session.End();
    script::PutHelper(std::move(helper));
  }
  script::Session session;
  std::unique_ptr<script::Helper> helper;
};

// The numeric value and the text form of a script value.
struct Converted {
  double number = 0;
  std::string text;
};

// A primitive converts without running script code. An object's conversion calls its own
// valueOf/toString/Symbol.toPrimitive, which may be script code of the formula, so it runs in
// the engine under the budgets; a conversion that throws or runs out of time is a bad formula,
// one past the memory budget says so.
Converted Convert(script::Helper& helper, const QJSValue& value, bool primitive) {
  if (primitive) return {value.toNumber(), value.toString().toStdString()};
  // One run, since a run's globals are swept after it: the number first, then the text.
  QJSValue global = helper.runtime->globalObject();
  global.setProperty(kSlot, value);
  script::Result both = helper.RunString(fmt::format("[+{0}, String({0})]", kSlot));
  global.deleteProperty(kSlot);
  if (both.stop == script::Stop::kMemory) throw Error(both.error);
  if (!both.ok) throw Error(kBadFormula);
  return {both.value.property(0).toNumber(), both.value.property(1).toString().toStdString()};
}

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
  // The pools 17 and 18 keep their draws in game 6's database (HisDB maps them); the evaluator
  // stays the request's game, since game 6 itself has no codec.
  db::His& his = db::DefaultHisDB().Get(game);
  Lease lease(game);
  script::Helper& helper = *lease.helper;
  // The newest draw that is one valid code; those above it are skipped.
  JsResult r;
  std::optional<codes::ByteBuffer> code;
  {
    codes::SkippedDraws skipped("公式", game);
    for (const lot::Item& item : his.Query(kNewestLooked, 0, true)) {
      code = codes::DrawCode(*helper.codec, item.code);
      if (code) {
        r.i = item.issue;
        r.c = item.code;
        break;
      }
      skipped.Add();
    }
  }
  if (!code) throw Error("最新奖号获取失败");
  helper.issue = q.i;
  helper.code = std::move(*code);

  script::Result run = helper.RunString(q.c);
  if (run.stop == script::Stop::kMemory || run.error == script::kOverStack) {
    throw Error(run.error);
  }
  if (!run.ok) throw Error(kBadFormula);
  QJSManagedValue managed(run.value, helper.runtime.get());
  if (managed.isUndefined() || managed.isFunction()) throw Error(kBadFormula);
  const bool primitive =
      managed.isNumber() || managed.isBoolean() || managed.isNull() || managed.isString();
  Converted value = Convert(helper, run.value, primitive);
  if (!std::isnan(value.number)) {
    r.v = std::move(value.text);
    return r;
  }
  const char* type = managed.isString() ? "string" : managed.isArray() ? "array" : "object";
  throw Error(fmt::format("{}{{{}}}", type, value.text));
}

}  // namespace kelto::tools::js
