/*
 * Runs seeded tickets against past draws. A handler parses its body, fetches the game's Media from
 * Calc and asks it for a ticket and, where wanted, a back-test; Back makes one ticket per stored
 * draw and feeds the hits to StatsCalc, which folds them into Stats. History is read on the first
 * back-test and no longer changes once a usable draw was found.
 */
#include "tools/pick/media.h"

#include <fmt/format.h>

#include <algorithm>

#include "db/his.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/request.h"

namespace kelto::tools::pick {
namespace {

// More rows are queried than kept, so up to 200 incomplete draws can be skipped and 100 still
// remain.
constexpr size_t kHistory = 100;
constexpr int64_t kNewest = 300;

// The pick request of an entry; an absent one is refused.
codes::Randomizer PickOf(const Json& object) {
  return ReadPick(Member(object, "r"));
}

std::string Printed(const Media& m, const codes::ByteBuffer& code) { return m.codec().String(code); }

[[noreturn]] void WrongKind(const Json& v, std::string_view field, std::string_view type) {
  const std::string kind = v.is_boolean() ? "bool" : v.type_name();
  throw Error(fmt::format("json: cannot unmarshal {} into field MQArgs.{} of type {}", kind, field,
                          type));
}

}  // namespace

Json Stats::ToJson() const {
  Json line = Json::array();
  for (const Kv& kv : h) line.push_back({{"k", kv.k}, {"a", kv.a}, {"b", kv.b}});
  return Json{{"ar", ar}, {"ab", ab}, {"hrr", hrr}, {"hrb", hrb}, {"rr", rr}, {"rb", rb},
              {"c", c},   {"br", br}, {"bb", bb},   {"h", line},  {"n", n}};
}

// The lows start at the largest possible hit so that the first draw can only lower them. The bars
// have one slot more than the hits, for draws with none: RedLen 5 gives slots 0 to 5.
StatsCalc::StatsCalc(const ICalc& calc)
    : len_r_(calc.RedLen()),
      len_b_(calc.BlueLen()),
      r_lo_(len_r_),
      b_lo_(len_b_),
      bar_r_(static_cast<size_t>(len_r_) + 1, 0),
      bar_b_(static_cast<size_t>(len_b_) + 1, 0) {}

// A hit packs the front count in the low byte and the back count above it: 0x0203 is 3 front and 2
// back.
void StatsCalc::Add(int64_t issue, int hit) {
  ++draws_;
  const int a = hit & 0xFF, b = hit >> 8;
  sum_r_ += a;
  sum_b_ += b;
  r_lo_ = std::min(r_lo_, a);
  r_hi_ = std::max(r_hi_, a);
  if (static_cast<size_t>(a) < bar_r_.size()) ++bar_r_[static_cast<size_t>(a)];
  if (len_b_ > 0) {
    b_lo_ = std::min(b_lo_, b);
    b_hi_ = std::max(b_hi_, b);
    if (static_cast<size_t>(b) < bar_b_.size()) ++bar_b_[static_cast<size_t>(b)];
  }
  line_.push_back({issue, a, b});
}

// Averages are per draw, rates per draw and countable number: 70 front hits over 100 draws with
// RedLen 5 give ar 0.7 and hrr 0.14.
Stats StatsCalc::Build(int64_t count) const {
  Stats s;
  const double d = static_cast<double>(draws_);
  if (draws_ > 0) {
    s.ar = static_cast<double>(sum_r_) / d;
    s.ab = static_cast<double>(sum_b_) / d;
    s.hrr = len_r_ > 0 ? static_cast<double>(sum_r_) / (d * len_r_) : 0;
    s.hrb = len_b_ > 0 ? static_cast<double>(sum_b_) / (d * len_b_) : 0;
  }
  s.rr = fmt::format("{}~{}", r_lo_, r_hi_);
  s.rb = fmt::format("{}~{}", b_lo_, b_hi_);
  s.c = draws_;
  s.br = bar_r_;
  s.bb = bar_b_;
  s.h = line_;
  s.n = count;
  return s;
}

Media::Media(int64_t game, const Env& env)
    : game_(game), env_(env), calc_(NewCalc(game, env)), codec_(codes::NewCode(static_cast<codes::GameId>(game))) {}

// Works on local lists and publishes them only at the end, so a failed query or an empty result
// leaves loaded_ false and a later call retries.
void Media::LoadHistory() {
  std::vector<lot::Item> draws;
  try {
    draws = env_.History().Get(static_cast<lot::ID>(game_)).QueryTop(kNewest, 0);
  } catch (const Error&) {
    return;  // no history this time; the next call tries again
  }
  std::vector<codes::ByteBuffer> codes;
  std::vector<int64_t> issues;
  for (const lot::Item& d : draws) {
    if (codes.size() >= kHistory) break;
    // A "*" marks a draw that is not complete; such draws are skipped wherever it stands.
    if (d.code.find('*') != std::string::npos) continue;
    codes::ByteBuffer code;
    try {
      code = codec_->New(d.code);
    } catch (const Error&) {
      // An unreadable draw ends the scan: the newer draws already collected stay, older ones are
      // left out.
      break;
    }
    // BinHit compares bitmasks, the form New gives its tickets.
    codec_->ToBin(code);
    codes.push_back(code);
    issues.push_back(d.issue);
  }
  if (codes.empty()) return;
  codes_ = std::move(codes);
  issues_ = std::move(issues);
  loaded_ = true;
}

Stats Media::Back(const codes::Randomizer& pick, int64_t seed) {
  {
    // Holding the lock across the load makes concurrent first requests wait for one query. The
    // loop below reads without it, as the lists stay fixed once loaded_ is set.
    std::lock_guard<std::mutex> g(mu_);
    if (!loaded_) LoadHistory();
    if (!loaded_) throw Error("无效奖号");
  }
  StatsCalc acc(*calc_);
  for (size_t i = 0; i < codes_.size(); ++i) {
    // Each draw is tested against the ticket its own issue would have given, not against one
    // ticket for the whole history.
    const codes::ByteBuffer ticket = Ticket(seed, issues_[i], pick);
    acc.Add(issues_[i], codec_->BinHit(codes_[i], ticket));
  }
  return acc.Build(calc_->Count(&pick));
}

codes::ByteBuffer Media::Ticket(int64_t seed, int64_t issue, const codes::Randomizer& pick) const {
  codes::Randomizer r = pick;  // each ticket seeds its own copy
  return calc_->New(seed, issue, &r);
}

Media& Calc::Load(int64_t game) {
  std::lock_guard<std::mutex> g(lock_);
  auto it = games_.find(game);
  if (it != games_.end()) return *it->second;
  // Probed before the insert, so the map never holds a Media with a null generator.
  if (!NewCalc(game, env_)) throw Error(kUnsupported);
  auto [at, added] = games_.emplace(game, std::make_unique<Media>(game, env_));
  return *at->second;
}

Json Calc::MediaHandler(int64_t game, std::string_view body) {
  const Json args = ParseBody(body, "Args");
  const int64_t seed = IntMember(args, "s", "Args");
  const int64_t issue = IntMember(args, "i", "Args");
  Media& m = Load(game);
  const codes::Randomizer pick = PickOf(args);
  const Stats stats = m.Back(pick, seed);
  const codes::ByteBuffer ticket = m.Ticket(seed, issue, pick);
  return Json{{"v", Printed(m, ticket)}, {"s", stats.ToJson()}};
}

Json Calc::CreateHandler(int64_t game, std::string_view body) {
  const Json args = ParseBody(body, "MQArgs");
  const int64_t issue = IntMember(args, "i", "MQArgs");
  const Json& with_range = Member(args, "r");
  if (!with_range.is_null() && !with_range.is_boolean()) {
    WrongKind(with_range, "r", "bool");
  }
  const bool range = with_range.is_boolean() && with_range.get<bool>();
  const Json& entries = Member(args, "q");
  if (!entries.is_null() && !entries.is_array()) {
    WrongKind(entries, "q", "[]MQ");
  }
  Media& m = Load(game);
  Json out = Json::array();
  if (entries.is_array()) {
    for (const Json& e : entries) {
      if (!e.is_object()) throw Error(kBadPick);
      const int64_t seed = IntMember(e, "s", "MQ");
      const codes::Randomizer pick = PickOf(e);
      std::string rr;
      if (range) rr = m.Back(pick, seed).rr;
      const codes::ByteBuffer ticket = m.Ticket(seed, issue, pick);
      out.push_back(Json{{"s", seed}, {"c", Printed(m, ticket)}, {"r", rr}});
    }
  }
  // An empty list is answered as JSON null, the same as an absent one.
  if (out.empty()) return Json();
  return out;
}

}  // namespace kelto::tools::pick
