// The lotto routes: one ticket against a window, and a code file against the whole history
// before an issue.
#include <fmt/format.h>

#include "db/query_args.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/history/history.h"

namespace kelto::tools::history {
namespace {

// The single bets of the set, refused above kMaxFileTickets before anything is expanded.
void CheckTickets(const codes::FCode& set) {
  const codes::Code& codec = set.codec();
  int64_t total = 0;
  for (size_t i = 0; i < set.List().size(); ++i) {
    const int64_t bets = codec.Count(set[i]);
    // Comparing with the room left, not the sum, keeps total within the cap at all times. With two
    // compounds of 21,425,712 bets, the second meets a room of 3,574,288 and throws.
    if (bets > kMaxFileTickets - total) {
      throw Error(fmt::format("展开的号码超过{}注的上限", kMaxFileTickets));
    }
    total += bets;
  }
}

}  // namespace

Json HandlerDlt(const db::Params& query, std::string_view body, db::HisDB& his) {
  QueryCode q = QueryCode::Decode(body);
  Calc calc(his);
  std::vector<HisCode> draws = calc.Load(query);
  // Must follow Load, which creates the code set; before that, set() fails its assertion.
  const codes::Code& codec = calc.set().codec();
  codes::ByteBuffer ticket = codec.New(q.code);
  codec.ToBin(ticket);
  // The body's id picks only the prize table, while draws and codec follow the URL's id. A value
  // of 260 is thus 四等奖 under LevelSsq and 五等奖 under LevelDlt.
  const LevelTable* table = q.id == lot::kSsq ? &LevelSsq : &LevelDlt;
  return RowsJson(calc.CalcOne(draws, ticket.View(), table), draws);
}

void HandlerDltFile(const db::Params&, std::string_view body, db::HisDB& his, std::string& out) {
  QueryFile q = QueryFile::Decode(body);
  db::His& h = his.Get(q.id);
  db::QueryArgs args;
  args.by = 1;
  args.limit = 999999;
  args.issue_min = 1;
  // Ending at the previous issue keeps the draw of q.issue itself out of the comparison.
  args.issue_max = h.Previous(q.issue);
  args.desc = false;
  std::vector<lot::Item> items = h.ByArgs(args);
  if (items.empty()) throw Error("查询内容为空，请调整查询条件");
  Calc calc(his);
  std::vector<HisCode> draws = calc.LoadQ(q.id, items);

  codes::File::NewCodeResult tickets = q.file.NewCode(static_cast<codes::GameId>(q.id));
  if (tickets.error) throw *tickets.error;
  CheckTickets(tickets.set);
  // CalcFile needs single bets in bitmask form, so the counted set is split first and converted
  // after.
  tickets.set.Split();
  tickets.set.ToBin();
  Rows rows = calc.CalcFile(draws, tickets.set, LevelByGame(q.id));
  AppendRowsText(rows, draws, &tickets.set, out);
}

}  // namespace kelto::tools::history
