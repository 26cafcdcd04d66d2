/*
 * Reads a set of codes from a JSON request, compares it with one draw or with a game's past draws,
 * and reports how the hits are distributed. The Decode of the query type takes the body apart and
 * Tickets turns its code source into a set; Hit then expands compounds through SingleBets, while
 * Vertical checks the position flags against the set's codec. HitReply, VerticalReply and HitMulOf
 * start from a finished set and need no request body. The comparison works on bitmask forms, so a
 * draw is converted before it is counted.
 */
#include "tools/stats/stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "codec/base.h"
#include "codes/code.h"
#include "codes/comb.h"
#include "codes/format_text.h"
#include "features/stats.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/request.h"

namespace kelto::tools::stats {
namespace {

constexpr std::string_view kUnsupported = "暂时不支持的号码格式";

// `lists` must be the object ParseBody filled for this same body, since the lines of "f"."c" are
// taken through it.
codes::File FileMember(const Json& v, std::string_view record, JsonLists& lists) {
  const Json& f = ObjectMember(v, "f", record, "File");
  codes::File file;
  file.bucket = TextMember(f, "b", "File");
  file.file_name = TextMember(f, "f", "File");
  file.code = TextListMember(f, "c", "File", lists);
  file.value = TextMember(f, "v", "File");
  return file;
}

// A null value gives an empty list, which is left to the caller to judge. A null element becomes
// false, so the flags after it keep their positions.
std::vector<bool> BoolsMember(const Json& object, std::string_view key, std::string_view record) {
  const Json& v = Member(object, key);
  std::vector<bool> out;
  if (v.is_null()) return out;
  // Throws whenever it is called, so the code after a call runs only for an accepted kind.
  auto fail = [&](std::string_view kind) {
    throw Error(fmt::format("json: cannot unmarshal {} into field {}.{} of type []bool", kind,
                            record, key));
  };
  if (!v.is_array()) fail(v.is_string() ? "string" : v.is_object() ? "object" : "number");
  out.reserve(v.size());
  for (const Json& e : v) {
    if (e.is_null()) {
      out.push_back(false);
    } else if (e.is_boolean()) {
      out.push_back(e.get<bool>());
    } else {
      // Null and booleans are handled above, so what is neither string, array nor object here is a
      // number.
      fail(e.is_string() ? "string" : e.is_array() ? "array" : e.is_object() ? "object" : "number");
    }
  }
  return out;
}

// The game's set of the source, or the first error of building it.
codes::FCode Tickets(codes::File& file, int64_t game) {
  codes::File::NewCodeResult r = file.NewCode(static_cast<codes::GameId>(game));
  file.code = TextList();  // the lines are codes now
  if (r.error) throw *r.error;
  // A member of a local is not moved implicitly on return; without the move the set would be
  // copied.
  return std::move(r.set);
}

// The draw text in bitmask form; the codec's parse error otherwise.
codes::ByteBuffer Draw(const codes::Code& codec, std::string_view text) {
  codes::ByteBuffer draw = codec.New(text);
  codec.ToBin(draw);
  return draw;
}

// The set with every compound code replaced, where it stands, by the single bets it holds: a
// compound or banker/drag line counts bet by bet. The set itself when it holds no compound.
// Throws the expansion limit's error before a bet is made.
codes::FCode SingleBets(codes::FCode set) {
  const codes::Code& codec = set.codec();
  bool compound = false;
  int64_t total = 0;
  for (size_t i = 0; i < set.Len(); ++i) {
    compound = compound || set[i].IsFs();
    // The sum stops at one past the limit: it cannot overflow however many compounds follow, yet
    // CheckExpand still sees that the limit was passed. Compounds of 6 and 3 bets with one single
    // line between them give 6 + 1 + 3 = 10.
    total = std::min(total + (set[i].IsFs() ? codec.Count(set[i]) : 1), codes::kMaxExpandCodes + 1);
  }
  // A set of single bets leaves before the limit check, whatever its size.
  if (!compound) return set;
  codec::CheckExpand(total);
  codes::FCode bets(set.codec_ptr());
  // Past the check `total` was never cut off, so it is the exact number of bets to come.
  bets.List().Reserve(static_cast<size_t>(total), codec.Len());
  for (size_t i = 0; i < set.Len(); ++i) {
    if (set[i].IsFs()) {
      codec.Split(set[i], bets.List());
    } else {
      bets.Add(set[i]);
    }
  }
  return bets;
}

Json StatsJson(features::Stats& s) {
  // Adds the two parts of a packed value, the low eight bits and the rest: 513 is 2 × 256 + 1 and
  // gives 3.
  auto total = [](int64_t v) { return v % 256 + v / 256; };
  // Highest sum first, and on a tie the smaller packed value. 260 (1 + 4) comes before 258 (1 + 2)
  // and 513 (2 + 1), which tie at 3. This reorders the caller's `s` and has to happen before
  // ToJson reads it.
  std::stable_sort(s.value.begin(), s.value.end(), [&](const auto& a, const auto& b) {
    if (total(a.value) != total(b.value)) return total(a.value) > total(b.value);
    return a.value < b.value;
  });
  Json o = s.ToJson();
  if (s.count == 0) {
    o["v"] = nullptr;
    o["h"] = nullptr;
  }
  return o;
}

}  // namespace

// The members are read in the order "v", "f", "i", which decides the error reported when several
// are wrong.
HitQuery HitQuery::Decode(std::string_view body) {
  JsonLists lists;
  Json v = ParseBody(body, "HitQuery", lists, {"f/c"});
  HitQuery q;
  q.value = TextMember(v, "v", "HitQuery");
  q.file = FileMember(v, "HitQuery", lists);
  q.id = IntMember(v, "i", "HitQuery");
  return q;
}

// Its errors name the record HitQuery, and a "v" in the body is not looked at.
HitMulQuery HitMulQuery::Decode(std::string_view body) {
  JsonLists lists;
  Json v = ParseBody(body, "HitQuery", lists, {"f/c"});
  HitMulQuery q;
  q.file = FileMember(v, "HitQuery", lists);
  q.id = IntMember(v, "i", "HitQuery");
  return q;
}

Json HitMul(std::string_view body, db::HisDB& his, const BasketLines& basket) {
  HitMulQuery q = HitMulQuery::Decode(body);
  const int64_t game = q.id == lot::kRx9 || q.id == lot::kZc14 ? lot::kZc : q.id;
  const std::vector<lot::Item> draws = his.Get(game).Query(0, 0, false);
  codes::FCode history = codes::NewFCode(static_cast<codes::GameId>(game));
  for (const lot::Item& d : draws) {
    try {
      history.Add(history.codec().New(d.code));
    } catch (const Error&) {
      // a draw that is no code of the game counts nowhere
    }
  }
  // Reached both when the game has no draws and when none of them could be read as a code.
  if (history.Count() == 0) throw Error("历史奖号为空");
  // HitMulOf compares bitmask forms, so both sets are converted before the call: the history here,
  // the tickets once they are built.
  history.ToBin();
  // A basket key takes precedence: its stored lines replace any list sent in the body.
  if (!q.file.bucket.empty()) q.file.code = TextList(basket(q.id, q.file.bucket));
  codes::FCode set = Tickets(q.file, q.id);
  set.ToBin();
  Json o = Json::object();
  for (const auto& [value, count] : HitMulOf(set, history)) o[std::to_string(value)] = count;
  return o;
}

// Tallies in a vector indexed by hit value, then copies the used entries to the map. Pairs with
// hits 0, 1, 1, 3, 0, 1 leave counts {0, 3, 0, 1} and return {1: 3, 3: 1}.
std::map<int, int64_t> HitMulOf(const codes::FCode& codes, const codes::FCode& history) {
  const codes::Code& codec = history.codec();
  // Every code is read against every draw: the draws' views are made once.
  std::vector<codes::CodeView> draws;
  draws.reserve(history.Len());
  // The views refer to the codes held by `history`, which must stay unchanged while they are in
  // use.
  for (size_t j = 0; j < history.Len(); ++j) draws.push_back(history[j]);
  std::vector<int64_t> counts;
  for (size_t i = 0; i < codes.Len(); ++i) {
    const codes::CodeView a = codes[i];
    for (const codes::CodeView& drawn : draws) {
      const int v = codec.BinHit(a, drawn);
      // Also keeps a negative value from being cast to a huge index.
      if (v <= 0) continue;
      if (static_cast<size_t>(v) >= counts.size()) counts.resize(static_cast<size_t>(v) + 1);
      ++counts[static_cast<size_t>(v)];
    }
  }
  std::map<int, int64_t> out;
  for (size_t v = 1; v < counts.size(); ++v) {
    if (counts[v] != 0) out[static_cast<int>(v)] = counts[v];
  }
  return out;
}

VerticalQuery VerticalQuery::Decode(std::string_view body) {
  JsonLists lists;
  Json v = ParseBody(body, "VerticalQuery", lists, {"f/c"});
  VerticalQuery q;
  q.check = BoolsMember(v, "c", "VerticalQuery");
  q.value = TextMember(v, "v", "VerticalQuery");
  q.file = FileMember(v, "VerticalQuery", lists);
  q.id = IntMember(v, "i", "VerticalQuery");
  return q;
}

void Hit(std::string_view body, const BasketLines& basket, std::string& out) {
  HitQuery q = HitQuery::Decode(body);
  if (!q.file.bucket.empty()) q.file.code = TextList(basket(q.id, q.file.bucket));
  codes::FCode set = SingleBets(Tickets(q.file, q.id));
  // The draw text is parsed last, so an error in the code source is reported ahead of one in the
  // draw.
  HitReply(q.value, set, out);
}

void HitReply(std::string_view draw_text, const codes::FCode& set, std::string& out) {
  const codes::ByteBuffer draw = Draw(set.codec(), draw_text);
  // The counts read each code in its bitmask form without converting the whole set first.
  const std::vector<int64_t> hit = features::FBinHitArray(draw, set);
  features::Stats s;
  s.Calc(hit);
  out += R"({"h":)";
  AppendJsonInts(hit, out);
  out += R"(,"s":)";
  // StatsJson sorts the summary, not `hit`, so "h" keeps the order of the set.
  out += DumpJson(StatsJson(s));
  out += '}';
}

void VerticalResult::UpdateStats() {
  // Index i describes one run in both lists. Values {2, 0, 2} with lengths {1, 3, 1} give
  // stats[2][1] = 2 and stats[0][3] = 1. It adds to what `stats` holds, so a second call would
  // double the tallies.
  for (size_t i = 0; i < values.size() && i < counts.size(); ++i) ++stats[values[i]][counts[i]];
}

void VerticalResult::AppendJson(std::string& out) const {
  Json s = Json::object();
  for (const auto& [value, lengths] : stats) {
    Json inner = Json::object();
    for (const auto& [length, runs] : lengths) inner[std::to_string(length)] = runs;
    s[std::to_string(value)] = std::move(inner);
  }
  out += R"({"h":)";
  AppendJsonInts(hit, out);
  out += R"(,"v":{"h":)";
  AppendJsonInts(values, out);
  out += R"(,"c":)";
  AppendJsonInts(counts, out);
  out += R"(,"s":)";
  out += DumpJson(s);
  out += "}}";
}

void Vertical(std::string_view body, std::string& out) {
  VerticalQuery q = VerticalQuery::Decode(body);
  // A pasted text counts as its lines; a named file is never read here.
  if (q.file.code.empty() && !q.file.value.empty()) {
    std::istringstream in(q.file.value);
    codes::SkipCommentsResult lines = codes::SkipComments(in);
    if (lines.error) throw *lines.error;
    q.file.code = TextList(lines.lines);
    q.file.value.clear();
  }
  if (q.file.code.empty()) throw Error("空白号码");
  codes::FCode set = Tickets(q.file, q.id);
  // Lines can be present and still yield no code, which the check before Tickets cannot see.
  if (set.Count() == 0) throw Error("空白号码");
  // These codecs have no per-position count (keno's one-flag length would let its count read
  // flags past the request's).
  if (q.id == lot::kQlc || q.id == lot::k15x5 || q.id == lot::kKl8) {
    throw Error(std::string(kUnsupported));
  }
  // The count takes one flag per codec position, so a shorter list would be read past its end.
  if (q.check.size() != set.codec().Len()) throw Error(std::string(kUnsupported));
  // std::vector<bool> has no contiguous storage; the counts read a plain array.
  const std::unique_ptr<bool[]> flags(new bool[q.check.size()]);
  std::copy(q.check.begin(), q.check.end(), flags.get());
  // The span borrows `flags`, which lives until the reply is written.
  VerticalReply(q.value, set, std::span<const bool>(flags.get(), q.check.size()), out);
}

void VerticalReply(std::string_view draw_text, const codes::FCode& set,
                   std::span<const bool> positions, std::string& out) {
  const codes::ByteBuffer draw = Draw(set.codec(), draw_text);
  VerticalOf(draw, set, positions).AppendJson(out);
}

VerticalResult VerticalOf(codes::CodeView draw, const codes::FCode& set,
                          std::span<const bool> positions) {
  VerticalResult r;
  r.hit = features::FBinHitArrayBy(draw, set, positions);
  // Hits 2, 0, 0, 0, 2 are three runs: values {2, 0, 2}, lengths {1, 3, 1}.
  features::HitGroup g = features::FHitGroup(r.hit);
  r.values = std::move(g.value);
  r.counts = std::move(g.length);
  // Needs both lists in place; called earlier it would leave `stats` empty.
  r.UpdateStats();
  return r;
}

}  // namespace kelto::tools::stats
