/*
 * Matches the front and back numbers of a code against separate choices and requires both hit
 * counts to be accepted. Unmarshal fills number flags and count flags for each zone through the
 * shared list reader; Count adds up the number flags and In looks up the two totals. Select and
 * Debug use the same record, so both follow the tables made in BeforeExecute.
 */
#include "filter/modules/hmpp_zones.h"

#include <fmt/format.h>

#include "filter/modules/hmpp.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"

namespace kelto::filter::modules {

namespace {

// True when the list `key` of p holds an entry.
bool Listed(const Json* p, const char* key) {
  const Json* list = Member(p, key);
  return list != nullptr && list->is_array() && !list->empty();
}

}  // namespace

void ParamsHmPpZones::Unmarshal(const Json* p) {
  if (p == nullptr || p->is_null()) return;
  del = ReadDelete(p);
  const Json* v = Member(p, "v");
  const Json* c = Member(p, "c");
  const bool red = Listed(c, "r"), blue = Listed(c, "b");
  if (!red && !blue) throw Error("请选择要匹配的号码");
  // A zone without chosen numbers is no condition: every hit count of it is accepted.
  auto zone = [&](bool listed, const char* key, const char* name, int64_t max, int64_t top,
                  std::vector<int64_t>& counts, std::array<uint8_t, 256>& count_flags,
                  std::vector<int64_t>& numbers, std::array<uint8_t, 256>& number_flags) {
    if (!listed) {
      // The zone's number flags stay 0, so its hit count is 0, and entry 0 now accepts it. Its
      // lists stay empty too: back number 12 with count 1 alone prints as "保留|+12=+1".
      count_flags.fill(1);
      return;
    }
    // The message can be empty because Listed has already found a non-empty array here.
    ReadFlags(c, key, "", 1, top, numbers, number_flags);
    ReadFlags(v, key, name + std::string("命中个数为空"), 0, max, counts, count_flags);
  };
  zone(red, "r", layout.front_name, layout.max_red, layout.top_red, value_red, hit_red, code_red,
       hit_code_red);
  zone(blue, "b", layout.back_name, layout.max_blue, layout.top_blue, value_blue, hit_blue,
       code_blue, hit_code_blue);
}

std::string ParamsHmPpZones::String() const {
  return TextForm(del, JoinInts(code_red, ",") + "+" + JoinInts(code_blue, ",") + "=" +
                           JoinInts(value_red, ",") + "+" + JoinInts(value_blue, ","));
}

void FilterHmPpZones::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  // Carries the layout over but clears all flags; a zone left out relies on its number flags being
  // zero.
  limit_ = ParamsHmPpZones(limit_.layout);
  const Json* p = P();
  if (p == nullptr || p->is_null()) throw Error("无效参数设置");
  limit_.Unmarshal(p);
}

void FilterHmPpZones::Select(const Batch& batch, Selection& sel) {
  const ParamsHmPpZones& l = limit_;
  Narrow(batch, sel, [&l](std::span<const uint8_t> b) { return l.In(b) != l.del; });
}

DebugResult FilterHmPpZones::Debug(codes::CodeView code) {
  const bool single = !code.IsFs();
  // A compound code is not counted and reports "0+0".
  const auto [r, b] = single ? limit_.Count(code.B()) : std::pair<int64_t, int64_t>{0, 0};
  const bool in = single && limit_.In(code.B());
  Json o = ReportHead(Args());
  o["f"] = limit_.String();
  o["v"] = fmt::format("{}+{}", r, b);
  // "r" is left out when there is no match, not written as false.
  if (in) o["r"] = true;
  return {std::move(o), Execute(code)};
}

}  // namespace kelto::filter::modules
