// The 3-digit route: past draws equal to a ticket, digit for digit or as a group.
#include "codec/p3/p3.h"

#include <fmt/format.h>

#include "lib/error.h"
#include "tools/history/history.h"

namespace kelto::tools::history {

std::vector<CodeP3> Calc::CalcP3(std::span<const HisCode> draws, codes::CodeView ticket,
                                 bool group) const {
  std::vector<CodeP3> out;
  const size_t n = draws.size();
  for (size_t l = 0; l < n; ++l) {
    const codes::CodeView draw = draws[l].buf.View();
    // Both comparisons count matched digits, so 3 means the whole ticket.
    if ((group ? codec::p3::HitZu(draw, ticket) : codec::p3::Hit(draw, ticket)) != 3) continue;
    CodeP3 m{draws[l].issue, draws[l].code, {}, {}};
    // Walks towards the start of the list, which is later in time only when draws run newest
    // first. Near the start it takes as many as exist.
    for (size_t k = 1; k <= 3 && k <= l; ++k) m.after.push_back(draws[l - k].code);
    // This side is all or nothing: among four draws, a match at 0 gets draws 1 to 3, while a match
    // at 1 gets none.
    if (l + 3 < n) {
      for (size_t k = 1; k <= 3; ++k) m.before.push_back(draws[l + k].code);
    }
    out.push_back(std::move(m));
  }
  return out;
}

Json HandlerP3(const db::Params& query, std::string_view body, db::HisDB& his) {
  QueryCode q = QueryCode::Decode(body);
  Calc calc(his);
  std::vector<HisCode> draws = calc.LoadP3(query);

  std::vector<std::string_view> pieces;
  std::string_view rest = q.code;
  for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1)) {
    pieces.push_back(rest.substr(0, bar));
  }
  // The text after the last bar is added even when empty, so pieces[0] exists.
  pieces.push_back(rest);
  // Exactly two pieces select group mode with the second as ticket, as in "Z|123"; "123|x|y"
  // compares 123 directly.
  const bool group = pieces.size() == 2;
  const std::string_view text = group ? pieces[1] : pieces[0];

  codes::ByteBuffer ticket = calc.set().codec().New(text);
  // The digit comparisons read one digit per position; a compound ticket has none.
  if (ticket.IsFs() || ticket.IsBin()) {
    throw Error(fmt::format("无效3D、排列3号码: {}", text));
  }
  return CodeP3Json(calc.CalcP3(draws, ticket.View(), group));
}

}  // namespace kelto::tools::history
