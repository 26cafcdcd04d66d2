#include "tools/history/history.h"

#include <fmt/format.h>

#include <array>

#include "codes/code.h"
#include "db/query_args.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/history/kernel.h"

namespace kelto::tools::history {
namespace {

constexpr char kEmptyWindow[] = "查询内容为空，请调整查询条件";

[[noreturn]] void BadDraw(const HisCode& d, std::string_view reason) {
  throw Error(fmt::format("历史期 {} 奖号有误: {}", d.issue, reason));
}

// A hit value as a slot; a value past the slots can come only from a damaged draw.
size_t SlotOf(int v, const HisCode& d) {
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
  set_.emplace(codes::NewFCode(static_cast<codes::GameId>(game)));
  return Parse(game, items, bin);
}

std::vector<HisCode> Calc::LoadQ(int64_t game, const std::vector<lot::Item>& items) {
  if (!set_) set_.emplace(codes::NewFCode(static_cast<codes::GameId>(game)));
  return Parse(game, items, true);
}

std::vector<HisCode> Calc::Parse(int64_t game, const std::vector<lot::Item>& items,
                                 bool bin) const {
  const codes::Code& codec = set_->codec();
  // A 七乐彩 draw holds its special number after "+", which only the full parse keeps.
  const bool full = game == lot::kQlc;
  std::vector<HisCode> draws;
  draws.reserve(items.size());
  for (const lot::Item& item : items) {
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

Rows Calc::CalcFile(std::span<const HisCode> draws, const codes::FCode& tickets,
                    const LevelTable* table, size_t max_matches) const {
  Rows rows;
  if (table == nullptr) return rows;
  KELTO_ASSERT(draws.size() < Match::kNoTicket && tickets.List().size() < Match::kNoTicket);
  // Only values with a level make rows, so the others are not collected at all; 0 never is.
  std::array<const Level*, kSlots> level{};
  std::vector<size_t> levelled;
  for (const LevelEntry& e : table->entries()) {
    if (e.hit > 0 && e.hit < kSlots && level[e.hit] == nullptr) {
      level[e.hit] = &e.level;
      levelled.push_back(static_cast<size_t>(e.hit));
    }
  }
  const codes::Code& codec = tickets.codec();
  const codes::CodeList& list = tickets.List();
  const uint32_t n = static_cast<uint32_t>(list.size());
  // Equal-length tickets are read straight from the list's block.
  std::optional<codes::CodeList::Strided> strided = list.StridedView();
  const codes::CodeFlags flags = n > 0 ? list.Flags(0).WithoutDel() : codes::CodeFlags{};
  auto ticket_at = [&](size_t t) {
    return strided && !strided->flagged
               ? codes::CodeView(strided->base + t * strided->stride, strided->width, flags)
               : list[t];
  };
  auto too_many = [&] { return Error(fmt::format("命中记录超过{}条的上限", max_matches)); };

  std::vector<std::vector<Match>> value(kSlots);
  std::array<int64_t, kSlots> num{};
  std::optional<PackedCodes> packed = Pack(
      codec, draws.size(), [&](size_t i) { return draws[i].buf.View(); }, n, ticket_at);
  if (packed) {
    // Two passes: count the values, then collect into lists of exactly that size.
    std::vector<uint64_t> tally(kSlots + 1);  // the last counts values past the slots
    for (size_t i = 0; i < draws.size(); ++i) {
      Tally(*packed, i, tally);
      if (tally[kSlots] != 0) BadDraw(draws[i], draws[i].code);
    }
    uint64_t total = 0;
    for (size_t v : levelled) total += tally[v];
    if (total > max_matches) throw too_many();
    // Each levelled value gets a list of exactly its count, written through a cursor.
    std::array<uint8_t, kSlots> keep{};
    std::array<Match*, kSlots> cursor{};
    for (size_t v : levelled) {
      value[v].resize(tally[v]);
      cursor[v] = value[v].data();
      keep[v] = 1;
    }
    std::vector<uint32_t> hit_tickets(n);
    std::vector<uint16_t> hit_values(n);
    std::array<uint8_t, kSlots> seen{};
    for (uint32_t i = 0; i < draws.size(); ++i) {
      const size_t m = Collect(*packed, i, keep, hit_tickets.data(), hit_values.data());
      for (size_t k = 0; k < m; ++k) {
        const uint16_t v = hit_values[k];
        *cursor[v]++ = Match{i, hit_tickets[k]};
        num[v] += seen[v] == 0;
        seen[v] = 1;
      }
      for (size_t v : levelled) seen[v] = 0;
    }
  } else {
    size_t total = 0;
    for (uint32_t i = 0; i < draws.size(); ++i) {
      const codes::CodeView draw = draws[i].buf.View();
      for (uint32_t t = 0; t < n; ++t) {
        const size_t v = SlotOf(codec.BinHit(draw, ticket_at(t)), draws[i]);
        if (level[v] == nullptr) continue;
        if (++total > max_matches) throw too_many();
        if (value[v].empty() || value[v].back().draw != i) ++num[v];
        value[v].push_back({i, t});
      }
    }
  }
  for (int k = kSlots - 1; k >= 0; --k) {
    if (value[k].empty()) continue;
    rows.push_back(Row{k, num[k], std::move(value[k]), level[k]});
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
