#include "tools/follow/follow.h"

#include <fmt/format.h>

#include <algorithm>

#include "db/query_args.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/history/history.h"

namespace kelto::tools::follow {
namespace {

// The chosen numbers 0-80: 0 is kept (no draw holds it, so nothing qualifies), a larger one is
// refused, as the numbers index a table of 81 flags.
void CheckChosen(std::span<const uint8_t> chosen) {
  for (uint8_t n : chosen) {
    if (n > kNumbers) throw Error(fmt::format("无效快乐8开奖号码: {}", n));
  }
}

Json DrawJson(const HisCode& d) { return history::CodeJson(d.issue, d.code, ""); }

}  // namespace

std::vector<HisCode> Calc::Load(const db::Params& query) {
  db::QueryArgs args = db::QueryArgs::Ctx(query);
  std::vector<lot::Item> items = his_.Get(lot::kKl8).ByArgs(args);
  return history::Calc(his_).LoadQ(lot::kKl8, items);
}

Rows Calc::CalcOne(std::span<const HisCode> draws, std::span<const uint8_t> chosen) const {
  KELTO_ASSERT(draws.size() <= UINT32_MAX);
  // The flags of 1-80 as a mask; a 0 among the chosen counts in the length and never in hits.
  const Mask flags = MaskOf(chosen);
  const Mask none{};
  Rows rows;
  for (size_t p = 0; p + 1 < draws.size(); ++p) {
    if (Hits(draws[p].buf.View(), flags) != chosen.size()) continue;
    ForEachNumber(draws[p + 1].buf.View(), none,
                  [&](unsigned n) { rows[n - 1].push_back(static_cast<uint32_t>(p)); });
  }
  return rows;
}

Json RowsJson(const Rows& rows, std::span<const HisCode> draws) {
  // Each draw's entry is made once and copied into every pair it belongs to.
  std::vector<Json> codes(draws.size());
  auto code = [&](uint32_t i) -> const Json& {
    if (codes[i].is_null()) codes[i] = DrawJson(draws[i]);
    return codes[i];
  };
  Json out = ArrayOf(kNumbers);
  for (unsigned k = 1; k <= kNumbers; ++k) {
    const std::vector<uint32_t>& pairs = rows[k - 1];
    Json values = nullptr;
    if (!pairs.empty()) {
      values = ArrayOf(pairs.size());
      for (uint32_t p : pairs) {
        Json v = ObjectOf(2);
        v["a"] = code(p);
        v["b"] = code(p + 1);
        values.push_back(std::move(v));
      }
    }
    Json row = ObjectOf(2);
    row["c"] = fmt::format("{:02d}", k);
    row["v"] = std::move(values);
    out.push_back(std::move(row));
  }
  return out;
}

Json Handler(const db::Params& query, std::string_view body, db::HisDB& his) {
  history::Query q = history::Query::Decode(body);
  CheckChosen(q.code);
  Calc calc(his);
  std::vector<HisCode> draws = calc.Load(query);
  if (q.desc) std::reverse(draws.begin(), draws.end());
  return RowsJson(calc.CalcOne(draws, q.code), draws);
}

}  // namespace kelto::tools::follow
