/*
 * Keeps or deletes a code by how many of its numbers are in a chosen set. BeforeExecute turns the
 * lists of counts and numbers into flag tables once, so judging a code takes one lookup per number
 * and one for the total.
 */
#include "filter/modules/hmpp.h"

#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"

namespace kelto::filter::modules {

void ReadFlags(const Json* p, const char* key, const std::string& missing, int64_t min, int64_t max,
               std::vector<int64_t>& values, std::array<uint8_t, 256>& flags) {
  const Json* v = Member(p, key);
  if (v == nullptr || !v->is_array() || v->empty()) throw Error(missing);
  values = ToIntArray(*v);
  flags.fill(0);
  // A repeated value stays in the list, and so in the text, but sets its flag once and is counted
  // once.
  for (int64_t x : values) {
    if (x < min || x > max) throw Error("无效参数设置");
    flags[static_cast<size_t>(x)] = 1;
  }
}

void ParamsHmPp::Unmarshal(const Json* p) {
  if (p == nullptr || p->is_null()) return;
  del = ReadDelete(p);
  ReadFlags(p, "v", "命中范围为空", 0, kMaxCount, value, hit);
  ReadFlags(p, "c", "命中号码为空", min_number, max_number, code, hit_code);
}

std::string ParamsHmPp::String() const { return TextForm(del, JoinInts(value, ",")); }

void FilterHmPp::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = ParamsHmPp();
  // Must be set before Unmarshal, which checks the chosen numbers against it.
  limit_.max_number = max_number_;
  const Json* p = P();
  if (p == nullptr || p->is_null()) throw Error("无效参数设置");
  limit_.Unmarshal(p);
}

void FilterHmPp::Select(const Batch& batch, Selection& sel) {
  const ParamsHmPp& l = limit_;
  Narrow(batch, sel, [&l](std::span<const uint8_t> b) { return l.In(b) != l.del; });
}

DebugResult FilterHmPp::Debug(codes::CodeView code) {
  const bool in = !code.IsFs() && limit_.In(code.B());
  Json o = ReportHead(Args());
  o["f"] = limit_.String();
  // "v" and "r" hold the match before "d" is applied; the verdict returned below includes it.
  o["v"] = in;
  o["r"] = in;
  return {std::move(o), Execute(code)};
}

}  // namespace kelto::filter::modules
