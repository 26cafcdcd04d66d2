/*
 * Loads a window of past draws, parses it with the game's codec and groups the draws by how well
 * one ticket hits them. A load must come first, because it creates the code set whose codec then
 * parses the draws, converts the ticket and computes the hits. Matches refer to draws by index, so
 * the same draw vector has to be handed on when the rows are turned into a reply.
 */
#include "tools/history/history.h"

#include <fmt/format.h>

#include <array>

#include "codes/code.h"
#include "db/query_args.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "lot/id.h"

namespace kelto::tools::history {
namespace {

constexpr char kEmptyWindow[] = "查询内容为空，请调整查询条件";

[[noreturn]] void BadDraw(const HisCode& d, std::string_view reason) {
  throw Error(fmt::format("历史期 {} 奖号有误: {}", d.issue, reason));
}

// A hit value as a slot; a value past the slots can come only from a damaged draw.
size_t SlotOf(int v, const HisCode& d) {
  // The unsigned cast turns a negative value into a huge one, so one comparison checks both ends.
  // A draw with three special numbers, all hit along with four basic ones, gives 4 + 3 × 256 = 772
  // and is refused here.
  if (static_cast<unsigned>(v) >= static_cast<unsigned>(kSlots)) BadDraw(d, d.code);
  return static_cast<size_t>(v);
}

// The keno ticket as sent, in bitmask form. Its bytes go into a bitmask of the numbers 1-80, so
// any other value is refused rather than written outside it.
codes::ByteBuffer KenoTicket(std::span<const uint8_t> numbers, const codes::Code& codec) {
  constexpr unsigned kMax = 80;
  std::array<bool, kMax + 1> seen{};
  std::array<uint8_t, kMax> distinct;
  size_t n = 0;
  for (uint8_t v : numbers) {
    if (v < 1 || v > kMax) throw Error(fmt::format("无效快乐8开奖号码: {}", v));
    // Dropping repeats bounds n by 80, so distinct cannot overflow however long the request's list
    // is; 34, 34 is stored once.
    if (!seen[v]) {
      seen[v] = true;
      distinct[n++] = v;
    }
  }
  codes::ByteBuffer ticket(std::span<const uint8_t>(distinct.data(), n));
  codec.ToBin(ticket);
  return ticket;
}

}  // namespace

codes::FCode& Calc::set() {
  KELTO_ASSERT(set_.has_value());
  return *set_;
}

std::vector<HisCode> Calc::Load(const db::Params& query) { return LoadWindow(query, true); }

std::vector<HisCode> Calc::LoadP3(const db::Params& query) { return LoadWindow(query, false); }

std::vector<HisCode> Calc::LoadWindow(const db::Params& query, bool bin) {
  db::QueryArgs args = db::QueryArgs::Ctx(query);
  int64_t game = GetInt(std::string_view(db::Arg(query, "id")));
  std::vector<lot::Item> items = his_.Get(game).ByArgs(args);
  if (items.empty()) throw Error(kEmptyWindow);
  // Replaces any earlier set, so references obtained from set() before this load become invalid.
  // An empty window throws first and leaves the old set in place.
  set_.emplace(codes::NewFCode(static_cast<codes::GameId>(game)));
  return Parse(game, items, bin);
}

std::vector<HisCode> Calc::LoadQ(int64_t game, const std::vector<lot::Item>& items) {
  if (!set_) set_.emplace(codes::NewFCode(static_cast<codes::GameId>(game)));
  return Parse(game, items, true);
}

std::vector<HisCode> Calc::Parse(int64_t game, const std::vector<lot::Item>& items,
                                 bool bin) const {
  // Both callers fill set_ before calling, which this dereference relies on.
  const codes::Code& codec = set_->codec();
  // A 七乐彩 draw holds its special number after "+", which only the full parse keeps.
  const bool full = game == lot::kQlc;
  std::vector<HisCode> draws;
  draws.reserve(items.size());
  for (const lot::Item& item : items) {
    // The original text stays beside the parsed buffer, since SlotOf quotes it when a hit value is
    // out of range.
    HisCode d{item.issue, {}, item.code};
    try {
      d.buf = full ? codec.New(item.code) : codec.NewDs(item.code);
    } catch (const Error& e) {
      BadDraw(d, e.what());
    }
    if (bin) codec.ToBin(d.buf);
    draws.push_back(std::move(d));
  }
  return draws;
}

Rows Calc::CalcOne(std::span<const HisCode> draws, codes::CodeView ticket,
                   const LevelTable* table) const {
  KELTO_ASSERT(set_.has_value() && draws.size() < Match::kNoTicket);
  const codes::Code& codec = set_->codec();
  std::vector<std::vector<Match>> slots(kSlots);
  for (uint32_t i = 0; i < draws.size(); ++i) {
    const HisCode& d = draws[i];
    // Draws with no hit are kept too, in slot 0. Appending in index order preserves the window's
    // order within each slot.
    slots[SlotOf(codec.BinHit(d.buf.View(), ticket), d)].push_back({i, Match::kNoTicket});
  }
  Rows rows;
  for (int k = kSlots - 1; k >= 0; --k) {
    if (slots[k].empty()) continue;
    rows.push_back(Row{k, 0, std::move(slots[k]), table ? table->Find(k) : nullptr});
  }
  SortRows(rows);
  return rows;
}

Json Handler(const db::Params& query, std::string_view body, db::HisDB& his) {
  Query q = Query::Decode(body);
  Calc calc(his);
  std::vector<HisCode> draws = calc.Load(query);
  codes::ByteBuffer ticket = KenoTicket(q.code, calc.set().codec());
  return RowsJson(calc.CalcOne(draws, ticket.View(), nullptr), draws);
}

}  // namespace kelto::tools::history
