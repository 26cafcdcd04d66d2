/*
 * Answers a keno request by filing each draw that holds the whole chosen set under its other
 * numbers. The chosen list becomes a bit mask, the window is loaded, CalcOne records positions in
 * that window, and RowsJson turns the positions back into issue and stored text, so both must get
 * the same draws in the same order.
 */
#include "tools/hmsk/hmsk.h"

#include <fmt/format.h>

#include "lib/error.h"
#include "tools/follow/follow.h"

namespace kelto::tools::hmsk {
namespace {

constexpr char kEmptyWindow[] = "查询内容为空，请调整查询条件";

// The chosen numbers as a mask of 1-80; any other number is refused, as it has no place there.
Mask ChosenMask(std::span<const uint8_t> chosen) {
  for (uint8_t n : chosen) {
    if (n < 1 || n > follow::kNumbers) throw Error(fmt::format("无效快乐8开奖号码: {}", n));
  }
  return follow::MaskOf(chosen);
}

// Number n sits at bit n - 1, so 10 is bit 1 of byte 1. n must be 1-80, as 0 would wrap to an
// index far past the mask.
bool Chosen(const Mask& chosen, unsigned n) { return (chosen[(n - 1) / 8] >> ((n - 1) % 8)) & 1; }

}  // namespace

std::vector<HisCode> Calc::Load(const db::Params& query) {
  std::vector<HisCode> draws = follow::Calc(his_).Load(query);
  if (draws.empty()) throw Error(kEmptyWindow);
  return draws;
}

Rows Calc::CalcOne(std::span<const HisCode> draws, const Mask& chosen, size_t count) const {
  KELTO_ASSERT(draws.size() <= UINT32_MAX);
  Rows rows;
  for (size_t i = 0; i < draws.size(); ++i) {
    const codes::CodeView draw = draws[i].buf.View();
    // For the list 5, 5 the mask has one bit but count is 2, so no draw qualifies; for an empty
    // list count is 0 and every draw does.
    if (follow::Hits(draw, chosen) != count) continue;
    follow::ForEachNumber(draw, chosen,
                          [&](unsigned n) { rows[n - 1].push_back(static_cast<uint32_t>(i)); });
  }
  return rows;
}

Json RowsJson(const Rows& rows, const Mask& chosen, std::span<const HisCode> draws) {
  Json out = ArrayOf(follow::kNumbers);
  for (unsigned k = 1; k <= follow::kNumbers; ++k) {
    if (Chosen(chosen, k)) continue;
    const std::vector<uint32_t>& filed = rows[k - 1];
    Json values = nullptr;
    if (!filed.empty()) {
      values = ArrayOf(filed.size());
      for (uint32_t i : filed)
        values.push_back(history::CodeJson(draws[i].issue, draws[i].code, ""));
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
  // Checked before the window is loaded, so a bad number fails without a database read.
  const Mask chosen = ChosenMask(q.code);
  Calc calc(his);
  std::vector<HisCode> draws = calc.Load(query);
  return RowsJson(calc.CalcOne(draws, chosen, q.code.size()), chosen, draws);
}

}  // namespace kelto::tools::hmsk
