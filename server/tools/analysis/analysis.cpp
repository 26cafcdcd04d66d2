/*
 * Answers one analysis request by comparing a window of past draws with the user's pick. Handler
 * decodes the body, loads and parses the draws, turns the ticket into a set of keys and builds one
 * row per draw. Load must come before Pick, because it creates the code set whose codec reads both
 * draws and ticket. The URL's game decides draws and codec, the body's game the rules, and the two
 * may differ.
 */
#include "tools/analysis/analysis.h"

#include <fmt/format.h>

#include "codes/code.h"
#include "db/query_args.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "lot/item.h"
#include "tools/history/records.h"

namespace kelto::tools::analysis {
namespace {

constexpr char kEmptyWindow[] = "查询内容为空，请调整查询条件";

// T and DX also need the place p, since the same number can be judged differently in front and
// back zones; the other three depend on the number alone.
Json NumberJson(const Rules& rules, uint8_t n, size_t p) {
  Json m = ObjectOf(5);
  m["T"] = rules.T(n, p).ToJson();
  m["DX"] = rules.DX(n, p).ToJson();
  m["JO"] = Rules::JO(n).ToJson();
  m["ZH"] = Rules::ZH(n).ToJson();
  m["012"] = Rules::Lu012(n).ToJson();
  return m;
}

}  // namespace

// The reference is good until the next Load, which replaces the set.
codes::FCode& Calc::set() {
  KELTO_ASSERT(set_.has_value());
  return *set_;
}

std::vector<HisCode> Calc::Load(const db::Params& query) {
  db::QueryArgs args = db::QueryArgs::Ctx(query);
  const lot::ID game = GetInt(std::string_view(db::Arg(query, "id")));
  // Get refuses an id outside the game table, so the codec lookup below sees only valid ones.
  std::vector<lot::Item> items = his_.Get(game).ByArgs(args);
  // Checked before the codec is looked up, so an empty window is reported even for a game without
  // one.
  if (items.empty()) throw Error(kEmptyWindow);
  set_.emplace(codes::NewFCode(static_cast<codes::GameId>(game)));
  const codes::Code& codec = set_->codec();
  std::vector<HisCode> draws;
  draws.reserve(items.size());
  for (const lot::Item& item : items) {
    HisCode d{item.issue, item.date, {}};
    try {
      // The draw parse, for 七乐彩 too: its seven basic numbers without the special one.
      d.buf = codec.NewDs(item.code);
    } catch (const Error& e) {
      // One unreadable draw fails the whole request; the issue is added so that the record can be
      // found.
      throw Error(fmt::format("历史期 {} 奖号有误: {}", item.issue, e.what()));
    }
    draws.push_back(std::move(d));
  }
  return draws;
}

PickSet Calc::Pick(std::string_view ticket, const Rules& rules) const {
  KELTO_ASSERT(set_.has_value());
  const codes::Code& codec = set_->codec();
  const codes::ByteBuffer pick = codec.New(ticket);
  PickSet keys;
  const std::vector<std::vector<uint8_t>> groups = codec.Zones(pick.View());
  for (size_t g = 0; g < groups.size(); ++g) {
    // For "01 02 03 04 05 06+07", group 0 holds 1 to 6 and group 1 holds 7.
    for (uint8_t n : groups[g]) keys.set(rules.PickKey(n, g));
  }
  return keys;
}

Json Calc::CalcOne(std::span<const HisCode> draws, const Rules& rules, const PickSet& pick) const {
  Json out = ArrayOf(draws.size());
  for (const HisCode& d : draws) {
    const codes::CodeView code = d.buf.View();
    Json numbers = ArrayOf(code.Len());
    // Starts as an object so that a draw without hits is written as {} and not null.
    Json hits = Json::object();
    for (size_t p = 0; p < code.Len(); ++p) {
      const uint8_t n = code[p];
      numbers.push_back(NumberJson(rules, n, p));
      // DrawKey works from the place, PickKey from the group, and both must give the same key for
      // a hit. With back 07 picked, the draw 03 07 12 19 25 33+07 hits at place 6 but not at place
      // 1.
      if (pick.test(rules.DrawKey(n, p))) hits[rules.HitKey(n, p)] = true;
    }
    Json row = ObjectOf(4);
    row["i"] = d.issue;
    // Written in China time whatever offset the record carries.
    row["t"] = lot::FormatRfc3339(lot::ChinaTime(d.date.utc));
    row["c"] = std::move(numbers);
    row["v"] = std::move(hits);
    out.push_back(std::move(row));
  }
  return out;
}

Json Handler(const db::Params& query, std::string_view body, db::HisDB& his) {
  // The order fixes which error is reported: body first, then query and draws, then the ticket.
  history::QueryCode q = history::QueryCode::Decode(body);
  Calc calc(his);
  std::vector<HisCode> draws = calc.Load(query);
  const Rules rules = Rules::For(q.id);
  const PickSet pick = calc.Pick(q.code, rules);
  return calc.CalcOne(draws, rules, pick);
}

}  // namespace kelto::tools::analysis
