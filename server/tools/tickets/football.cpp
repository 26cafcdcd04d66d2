/*
 * Turns the bet lines of a JSON request into counts, printable tickets or prizes, with a
 * codec::dc::Counter doing the arithmetic. In all four handlers a line goes through SetCode first
 * and then has its multiple checked, before anything is counted or split. Count and Split work
 * from the request alone, while Prize and PrizeRange also read stored odds through a StoredOdds
 * that lives for one request. Lines that SetCode refuses are skipped by Count and Split but end a
 * Prize or PrizeRange request. Large results are refused from computed counts, before the tickets
 * are built.
 */
#include "tools/tickets/football.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "codec/jczq/jczq.h"
#include "codes/format_text.h"
#include "lib/error.h"
#include "lib/stdlog.h"
#include "lot/id.h"
#include "tools/request.h"

namespace kelto::tools::tickets {
namespace {

using codec::dc::HandicapMap;
using codec::dc::OddsMap;

[[noreturn]] void TooManyTickets() {
  throw Error(fmt::format("拆分结果超过{}张，请减少选择的场次、选项或倍数", kMaxTickets));
}

// A multiple below 1 buys nothing, one past kMaxMultiple is refused: "倍数有误: -5".
std::optional<std::string> BadMultiple(const codec::dc::Counter& counter) {
  if (counter.multiple() >= 1 && counter.multiple() <= kMaxMultiple) return std::nullopt;
  return fmt::format("倍数有误: {}", counter.multiple());
}

// Adds n to the running ticket total of a request, refusing the request past the cap.
void AddTickets(mpz_class& total, const mpz_class& n) {
  // The sum is a big integer, so a huge n cannot wrap round and slip under the cap. A total of
  // exactly kMaxTickets still passes.
  total += n;
  if (total > kMaxTickets) TooManyTickets();
}

// The lines of "v" cut at line breaks and trimmed; a line over the reader's limit throws.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  codes::LineReader reader(in);
  std::vector<std::string> lines;
  // Blank lines stay in the list as empty strings, so each caller decides what to do with them:
  // Split skips them, Count hands them to SetCode.
  for (std::string line; reader.Next(line);) lines.emplace_back(codes::TrimSpace(line));
  return lines;
}

// "o": match key → odds. An empty list gives no highest odds to price with, so it is refused.
OddsMap OddsOf(const Json& args) {
  const Json& o = ObjectMember(args, "o", "CountQuery", "map[string][]float64");
  OddsMap out;
  if (o.is_null()) return out;
  for (const auto& [key, list] : o.items()) {
    std::vector<double>& values = out[key];
    if (!list.is_null() && !list.is_array()) {
      throw Error("json: cannot unmarshal value into field CountQuery.o of type []float64");
    }
    if (list.is_array()) {
      for (const Json& v : list) {
        if (!v.is_null() && !v.is_number()) {
          throw Error("json: cannot unmarshal value into field CountQuery.o of type float64");
        }
        // A null inside a list counts as odds of 0 and keeps its place, so the odds after it still
        // line up with their options.
        values.push_back(v.is_null() ? 0 : v.get<double>());
      }
    }
    // A null in place of the list also ends here, because it leaves values empty.
    if (values.empty()) throw Error("赔率数据有误");
  }
  return out;
}

// "h": match key → handicap of its RSP play, a whole number.
HandicapMap HandicapsOf(const Json& args) {
  const Json& h = ObjectMember(args, "h", "CountQuery", "map[string]int");
  HandicapMap out;
  if (h.is_null()) return out;
  for (const auto& [key, value] : h.items()) {
    // A number written with a fraction, such as 1.0, is refused too, and so is null.
    if (!value.is_number_integer()) {
      throw Error("json: cannot unmarshal value into field CountQuery.h of type int");
    }
    out[key] = value.get<int>();
  }
  return out;
}

// One play's odds list of a document; empty (and logged) when it is not a list of numbers.
std::vector<double> PlayOdds(const Json& doc, const char* play, std::string_view key) {
  auto it = doc.find(play);
  // A play that is missing or null gives an empty list without a log line; only a value of the
  // wrong shape is logged.
  if (it == doc.end() || it->is_null()) return {};
  std::vector<double> out;
  if (it->is_array()) {
    for (const Json& v : *it) {
      if (!v.is_number()) {
        out.clear();
        break;
      }
      out.push_back(v.get<double>());
    }
    // The sizes differ only after a non-number cleared the list: [1.85, "x", 3.2] leaves 0 against
    // 3 and falls through to the log. An empty array matches at 0 and returns quietly.
    if (out.size() == it->size()) return out;
  }
  LogPrintf("odds document {}: list \"{}\" does not decode", key, play);
  return {};
}

// The lines of a prize request, comments skipped; none refuses it with "空白号码".
struct PrizeLines {
  std::vector<std::string> lines;
  int64_t game = 0;
};

PrizeLines ReadPrizeLines(std::string_view body) {
  Json args = ParseBody(body, "PrizeQuery");
  std::string text = TextMember(args, "v", "PrizeQuery");
  PrizeLines out{.lines = {}, .game = IntMember(args, "i", "PrizeQuery")};
  std::istringstream in(text);
  codes::SkipCommentsResult read = codes::SkipComments(in);
  // The read error goes first, so a text that failed to read is not reported as blank.
  if (read.error) throw *read.error;
  if (read.lines.empty()) throw Error("空白号码");
  out.lines = std::move(read.lines);
  return out;
}

// The stored odds of the matches of the lines seen so far, each match read once.
struct StoredOdds {
  explicit StoredOdds(db::HisDB& dbs) : dbs(dbs) {}

  void Fetch(const codec::dc::Counter& counter) {
    for (std::string& id : counter.GetMatchIDs()) {
      // The id is recorded before the lookup, so a match without odds is not looked up again for
      // later lines. The set keeps its own copy, which leaves id free to be moved into the map
      // below.
      if (!fetched.insert(id).second) continue;
      if (std::optional<codec::dc::SpItem> sp = GetJcZqOdds(dbs, id)) {
        all.emplace(std::move(id), std::move(*sp));
      }
    }
  }

  // Held by reference, so the database object must outlive this struct.
  db::HisDB& dbs;
  codec::dc::SpList all;
  std::set<std::string, std::less<>> fetched;
};

}  // namespace

codec::dc::Counter NewCounter(int64_t game) {
  return game == lot::kDc ? codec::dc::NewCountDc() : codec::jczq::NewCountJcZq();
}

std::optional<codec::dc::SpItem> GetJcZqOdds(db::HisDB& dbs, std::string_view match) {
  std::string key = fmt::format("{}.o", match);
  std::string value;
  try {
    value = dbs.Get(lot::kJcZq).storage().Get(key).value;
  } catch (const Error&) {
    return std::nullopt;
  }
  // Text that does not parse becomes a null value, which the object check below then logs and
  // rejects like any other non-object.
  Json doc = TryParseJson(value).value_or(Json());
  if (!doc.is_object()) {
    LogPrintf("odds document {}: not a JSON object", key);
    return std::nullopt;
  }
  codec::dc::SpItem sp;
  sp.spf = PlayOdds(doc, "spf", key);
  sp.cbf = PlayOdds(doc, "cbf", key);
  sp.jqs = PlayOdds(doc, "jqs", key);
  sp.sxp = PlayOdds(doc, "sxp", key);
  sp.bqc = PlayOdds(doc, "bqc", key);
  sp.sf = PlayOdds(doc, "sf", key);
  sp.rsp = PlayOdds(doc, "rsp", key);
  return sp;
}

Json Count(std::string_view body) {
  Json args = ParseBody(body, "CountQuery");
  std::string text = TextMember(args, "v", "CountQuery");
  codec::dc::Counter counter = NewCounter(IntMember(args, "i", "CountQuery"));
  OddsMap odds = OddsOf(args);
  HandicapMap handicaps = HandicapsOf(args);
  Json out = Json::array();
  for (const std::string& line : Lines(text)) {
    try {
      counter.SetCode(line);
    } catch (const Error&) {
      continue;
    }
    if (std::optional<std::string> bad = BadMultiple(counter)) {
      out.push_back(Json{{"c", line}, {"m", counter.multiple()}, {"e", *bad}});
      continue;
    }
    // A line too heavy to price (or to count) carries its own error; the others are counted.
    Json row{{"c", line}};
    // Count and Prizes share one try block. If Count throws, the row has no "n"; if only Prizes
    // throws, "n" stays next to the error.
    try {
      row["n"] = counter.Count();
      row["m"] = counter.multiple();
      if (std::optional<codec::dc::PrizeSpan> prizes = counter.Prizes(odds, handicaps)) {
        row["b"] = prizes->max;
        row["l"] = prizes->min;
      }
    } catch (const Error& e) {
      row.erase("b");
      row.erase("l");
      // Set again because Count may have thrown before the multiple was written.
      row["m"] = counter.multiple();
      row["e"] = e.what();
    }
    out.push_back(std::move(row));
  }
  return out.empty() ? Json() : out;
}

Json Split(std::string_view body) {
  Json args = ParseBody(body, "CountQuery");
  std::string text = TextMember(args, "v", "CountQuery");
  int64_t game = IntMember(args, "i", "CountQuery");
  bool supported = game == lot::kDc || game == lot::kJcZq;
  codec::dc::Counter counter = NewCounter(game);
  Json out = Json::array();
  mpz_class planned = 0, made = 0;
  for (const std::string& line : Lines(text)) {
    if (line.empty()) continue;
    // Checked inside the loop, after the blank-line test, so an unsupported game with nothing but
    // blank lines returns an empty list instead of an error.
    if (!supported) throw Error("暂不支持的彩种");
    try {
      counter.SetCode(line);
    } catch (const Error&) {
      continue;
    }
    if (std::optional<std::string> bad = BadMultiple(counter)) throw Error(*bad);
    // The printed tickets times the pieces of the multiple: refuse before making them.
    int64_t m = counter.multiple();
    // Division rounded up, since one printed ticket holds at most max_multiple. With 50 per
    // ticket, a multiple of 120 needs 2 + 1 = 3 pieces and 100 needs 2. Testing the remainder
    // avoids adding to m first, which could overflow for a large value.
    int64_t pieces = m <= 0 ? 0 : m / counter.max_multiple() + (m % counter.max_multiple() != 0);
    AddTickets(planned, counter.TicketCount() * mpz_class(std::to_string(pieces)));
    std::vector<std::string> tickets = counter.Split();
    // Counted again from the real list, so the cap also holds on what was made, not just on the
    // forecast.
    AddTickets(made, mpz_class(std::to_string(tickets.size())));
    for (std::string& t : tickets) out.push_back(std::move(t));
  }
  return out;
}

Json Prize(std::string_view body, db::HisDB& dbs) {
  const PrizeLines read = ReadPrizeLines(body);
  const int64_t game = read.game;
  codec::dc::Counter bet = NewCounter(game);
  codec::dc::Counter ticket = NewCounter(game);
  StoredOdds odds(dbs);
  Json out = Json::array();
  mpz_class planned = 0, made = 0;
  for (const std::string& line : read.lines) {
    bet.SetCode(line);
    if (std::optional<std::string> bad = BadMultiple(bet)) throw Error(*bad);
    odds.Fetch(bet);
    // Must come before SplitDs, which builds the whole list in memory. The total runs over all
    // lines of the request.
    AddTickets(planned, bet.CountBig());
    std::vector<std::string> singles = bet.SplitDs();
    AddTickets(made, mpz_class(std::to_string(singles.size())));
    for (const std::string& t : singles) {
      // This replaces the line held in bet, so everything needed from the whole line (its matches,
      // count and singles) has to be read before this loop. The options and bonus below then
      // belong to the single ticket t.
      bet.SetCode(t);
      ticket.SetCode(t);
      Json items = Json::array();
      for (const std::string& option : bet.options()) items.push_back(option);
      out.push_back(Json{{"c", t},
                         {"n", ticket.Count()},
                         {"b", bet.OneBonus(t, odds.all)},
                         {"t", std::move(items)}});
    }
  }
  return out;
}

Json PrizeRange(std::string_view body, db::HisDB& dbs) {
  const PrizeLines read = ReadPrizeLines(body);
  const int64_t game = read.game;
  codec::dc::Counter line_counter = NewCounter(game);
  codec::dc::Counter ticket = NewCounter(game);
  StoredOdds odds(dbs);
  std::vector<codec::dc::MatchPicks> matches;
  std::map<std::string, uint32_t, std::less<>> match_at;
  // Bets point at matches and options by index, not by pointer, so these vectors may grow while
  // lines are still being read.
  std::vector<codec::dc::PricedBet> bets;
  // The option of an item, added to its match on first sight.
  auto option_of = [&](const codec::jc::Item& item) {
    // matches.size() is the index a new match will get. It is stored only when the key is new, and
    // the emplace_back below then fills exactly that slot.
    auto [it, added] = match_at.try_emplace(item.key, static_cast<uint32_t>(matches.size()));
    if (added) matches.emplace_back();
    // Taken after the emplace_back, because growing matches can move its elements and leave an
    // earlier reference dangling.
    std::vector<codec::dc::MatchPicks::Option>& options = matches[it->second].options;
    const std::string play = codec::jc::TypeName(item.type);
    const std::string option = item.code.empty() ? std::string() : item.code[0];
    size_t at = 0;
    while (at < options.size() && (options[at].play != play || options[at].text != option)) ++at;
    // When the search finds nothing, at equals the old size, which is the index of the option
    // pushed here. Its odds are set to 1; the real odds go into the cents of each bet further
    // down.
    if (at == options.size()) options.push_back({.play = play, .text = option, .odds = 1});
    return std::pair{it->second, static_cast<uint32_t>(at)};
  };
  for (const std::string& line : read.lines) {
    line_counter.SetCode(line);
    if (std::optional<std::string> bad = BadMultiple(line_counter)) throw Error(*bad);
    odds.Fetch(line_counter);
    // Looks at this line alone, before it is split. The total over all lines is limited by the
    // check on bets.size() below.
    if (line_counter.CountBig() > kMaxTickets) TooManyTickets();
    for (const std::string& t : line_counter.SplitDs()) {
      ticket.SetCode(t);
      codec::jc::Code code;
      code.Unmarshal(t);
      std::vector<std::pair<uint32_t, uint32_t>> legs;
      std::vector<double> values;
      for (const codec::jc::Item& item : code.items) {
        legs.push_back(option_of(item));
        // A match without a stored document has no entry here, and GetJcZqSp is then given a null
        // pointer.
        auto sp = odds.all.find(item.key);
        values.push_back(codec::dc::GetJcZqSp(sp == odds.all.end() ? nullptr : &sp->second,
                                              item.type, item.code.empty() ? "" : item.code[0]));
      }
      // Every sub-combination its passes bet, each as often as they bet it.
      const std::vector<int64_t> weight = ticket.LegWeights(legs.size());
      // k is the number of legs in a bet and weight[k] how often the passes bet each combination
      // of that size. With three legs and k = 2 there are three bets: legs 1-2, 1-3 and 2-3.
      for (size_t k = 1; k < weight.size(); ++k) {
        if (weight[k] == 0) continue;
        codec::dc::detail::ForEachCombination(legs.size(), k, [&](const std::vector<size_t>& c) {
          codec::dc::PricedBet& bet = bets.emplace_back();
          double product = 1;
          for (size_t i : c) {
            bet.legs.push_back(legs[i]);
            product *= values[i];
          }
          // The prize of one bet is rounded to whole cents before it is multiplied, so sums stay
          // exact. A prize of 7.77 becomes 777 cents, and with weight 1 and multiple 10 the bet
          // holds 7770.
          const double prize = ticket.BetPrize(product, static_cast<int>(k));
          // A multiple no prize sum could hold is refused like any search past its size.
          if (__builtin_mul_overflow(std::llround(prize * 100), weight[k], &bet.cents) ||
              __builtin_mul_overflow(bet.cents, ticket.multiple(), &bet.cents)) {
            throw Error("奖金计算量过大，请减少场次、选项或过关方式");
          }
        });
        // Checked after each combination size, so bets can pass the cap by at most the
        // combinations of one size before the request is refused.
        if (bets.size() > static_cast<size_t>(kMaxTickets)) TooManyTickets();
      }
    }
  }
  codec::dc::PrizeSpan span = codec::dc::JointBounds(matches, bets, line_counter.by_scores());
  return Json{{"b", span.max}, {"l", span.min}};
}

}  // namespace kelto::tools::tickets
