// The positional route: a 7-star or 5-digit ticket against a window.
#include "lot/id.h"
#include "tools/history/history.h"

namespace kelto::tools::history {

Json HandlerQxc(const db::Params& query, std::string_view body, db::HisDB& his) {
  QueryCode q = QueryCode::Decode(body);
  Calc calc(his);
  std::vector<HisCode> draws = calc.Load(query);
  const codes::Code& codec = calc.set().codec();
  codes::ByteBuffer ticket = codec.New(q.code);
  codec.ToBin(ticket);
  const LevelTable* table = q.id == lot::kQxc ? &LevelQxc : nullptr;
  return RowsJson(calc.CalcOne(draws, ticket.View(), table), draws);
}

}  // namespace kelto::tools::history
