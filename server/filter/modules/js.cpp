/*
 * Filters codes by running a request's formula on them and testing the numeric result against a
 * range. BeforeExecute reads the parameters, prepares the game and builds the formula, so it comes
 * before any evaluation. Execute and Debug go through Evaluate one code at a time, while Select
 * sends a whole batch in one Run. Both paths report each outcome's status to NoteSpent, whose
 * atomic flag makes later codes fail without running.
 */
#include "filter/modules/js.h"

#include <fmt/format.h>

#include <cmath>
#include <span>
#include <vector>

#include "db/his_db.h"
#include "filter/catalogue.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "script/helper.h"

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
  // Both results are dropped: the calls are made for the errors they throw, so an unusable game
  // fails here, before the formula is built.
  db::DefaultHisDB().Get(game);
  codes::NewCode(game);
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
  formula_.reset();
  // A null "p" leaves js empty and formula_ unset, the state Evaluate and Select test first.
  if (!limit_.js.empty()) formula_.emplace(id_, limit_.issue, limit_.js);
  spent_.store(script::wire::Status::kOk, std::memory_order_relaxed);
}

namespace {

std::string SpentText(script::wire::Status spent) {
  return spent == script::wire::Status::kTime ? std::string(script::kTimeout)
                                              : script::OverMemory();
}

}  // namespace

FilterJs::Outcome FilterJs::Evaluate(codes::CodeView code, bool want_text) {
  Outcome out;
  if (!formula_) {  // a node without "p": the formula has no value
    out.ok = true;
    out.number = std::nan("");
    out.text = "NaN";
    return out;
  }
  // Relaxed order is enough, as the flag guards no other data; a worker that misses a fresh value
  // may just run once more.
  if (const auto spent = spent_.load(std::memory_order_relaxed);
      spent != script::wire::Status::kOk) {
    out.text = SpentText(spent);
    return out;
  }
  const std::span<const uint8_t> one[] = {code.B()};
  std::vector<script::Outcome> r = formula_->Run(one, want_text);
  out.ok = r[0].status == script::wire::Status::kOk;
  out.number = r[0].number;
  out.text = std::move(r[0].text);
  NoteSpent(r[0].status);
  return out;
}

void FilterJs::NoteSpent(script::wire::Status s) {
  if (s == script::wire::Status::kTime || s == script::wire::Status::kMemory) {
    spent_.store(s, std::memory_order_relaxed);
  }
}

bool FilterJs::Passes(const script::Outcome& o) {
  NoteSpent(o.status);
  return o.status == script::wire::Status::kOk && limit_.In(o.number) != limit_.del;
}

bool FilterJs::Execute(codes::CodeView code) {
  Outcome r = Evaluate(code, false);
  return r.ok && limit_.In(r.number) != limit_.del;
}

void FilterJs::Select(const Batch& batch, Selection& sel) {
  if (!formula_) {
    Module::Select(batch, sel);
    return;
  }
  // No code survives a spent formula, even with "d" set, since a failed run is not a verdict to
  // invert.
  if (spent_.load(std::memory_order_relaxed) != script::wire::Status::kOk) {
    sel.Clear();
    return;
  }
  std::vector<std::span<const uint8_t>> codes(sel.size());
  for (size_t i = 0; i < sel.size(); ++i) codes[i] = batch.Bytes(sel[i]);
  const std::vector<script::Outcome> r = formula_->Run(codes, false);
  uint16_t* s = sel.data();
  size_t m = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    // The entry is written before its verdict is known, and m never passes i, so no unread entry
    // is lost: 4,7,9 with pass, fail, pass becomes 4,9.
    s[m] = s[i];
    m += Passes(r[i]) ? 1 : 0;
  }
  sel.Resize(m);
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
