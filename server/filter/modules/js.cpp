#include "filter/modules/js.h"

#include <fmt/format.h>

#include <cmath>

#include "filter/catalogue.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "script/pool.h"

namespace kelto::filter::modules {

void ParamsJs::Unmarshal(const Json* p) {
  if (p == nullptr || p->is_null()) return;
  del = ReadDelete(p);
  const Json* c = Member(p, "c");
  js = c != nullptr && c->is_string() ? c->get<std::string>() : std::string();
  if (js.empty()) throw Error("公式为空");
  count.Unmarshal(Member(p, "r"));
}

void ParamsJs::Load(codes::GameId game, int64_t ss) {
  script::PutHelper(script::GetHelper(game));
  issue = ss;
}

std::string ParamsJs::String() const {
  return TextForm(del, fmt::format("{:f}~{:f}", count.min, count.max));
}

void FilterJs::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = ParamsJs();
  limit_.Unmarshal(P());
  limit_.Load(id_, Issue());
  program_.emplace(limit_.js);
  session_.emplace();
  spent_.store(script::Stop::kNone, std::memory_order_relaxed);
}

FilterJs::Outcome FilterJs::Evaluate(codes::CodeView code, bool want_text) {
  Outcome out;
  if (limit_.js.empty()) {  // a node without "p": the formula has no value
    out.ok = true;
    out.number = std::nan("");
    out.text = "NaN";
    return out;
  }
  if (const script::Stop spent = spent_.load(std::memory_order_relaxed);
      spent != script::Stop::kNone) {
    out.text = spent == script::Stop::kTime ? script::kTimeout : script::OverMemory();
    return out;
  }
  std::unique_ptr<script::Helper> helper;
  try {
    helper = script::GetHelper(id_, *session_);
  } catch (const Error& e) {
    out.text = e.what();
    return out;
  }
  helper->issue = limit_.issue;
  helper->code = codes::ByteBuffer(code);
  script::Result r = helper->RunProgram(*program_);
  if (r.ok) {
    out.ok = true;
    out.number = r.value.toNumber();
    if (want_text) out.text = QJSValue(out.number).toString().toStdString();
  } else {
    if (r.stop != script::Stop::kNone) spent_.store(r.stop, std::memory_order_relaxed);
    out.text = std::move(r.error);
  }
  script::PutHelper(std::move(helper));
  return out;
}

bool FilterJs::Execute(codes::CodeView code) {
  Outcome r = Evaluate(code, false);
  return r.ok && limit_.In(r.number) != limit_.del;
}

DebugResult FilterJs::Debug(codes::CodeView code) {
  Outcome r = Evaluate(code, true);
  if (!r.ok) {
    Json node = Json::object();
    node["v"] = r.text;
    return {std::move(node), false};
  }
  bool pass = limit_.In(r.number) != limit_.del;
  return {CheckNode(Args(), r.text, limit_.String()), pass};
}

void FileJs(codes::GameId game) {
  File("zygs", 101, [game] { return std::make_unique<FilterJs>(game); },
       Help("自由公式", 1, R"({"h":"","r":{"x":7,"n":0},"i":{"x":7,"n":0}})"), {game});
}

}  // namespace kelto::filter::modules
