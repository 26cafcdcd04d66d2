// Mixed tickets ("ZHH"): elements "KEY-PLAY=OPTIONS" grouped by match (Counter::SetCode refuses
// any other element).

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "codec/dc/dc.h"
#include "codes/comb.h"

namespace kelto::codec::dc {

namespace {

// Expands mixed tickets: it counts their bets, writes out the separate tickets they stand for and,
// for mixed and plain tickets alike, works out the prize span. Each mixed path splits the stored
// elements and gathers them by match, since elements of one match are alternatives that never meet
// in a bet. The parsed pieces are views into the counter's own option strings, so those strings
// must stay unchanged while a grouping is in use. The ticket count and the ticket writer take the
// same special case and must change together.
struct Element {
  std::string_view text;  // as written
  std::string_view key;
  std::string_view play;     // empty when the element names none
  std::string_view options;  // after "="
  int64_t count = 1;         // "/" in the remainder plus one
};

// One match with every element that names it. Grouping creates a match only together with its
// first element, so the list is never empty and index 0 can be read unchecked.
struct Match {
  std::string_view key;
  std::vector<Element> elements;
};

// Splits at the first "-" and then at the first "=" after it: "1-SPF=3/1" gives key "1", play
// "SPF", options "3/1" and count 2. Without a dash, play and options stay empty and the slashes of
// the whole text are counted.
Element Parse(std::string_view text) {
  Element e;
  e.text = text;
  size_t dash = text.find('-');
  std::string_view rest = text;
  if (dash == std::string_view::npos) {
    e.key = text.substr(0, text.find('='));
  } else {
    e.key = text.substr(0, dash);
    rest = text.substr(dash + 1);
    size_t eq = rest.find('=');
    if (eq != std::string_view::npos) {
      e.play = rest.substr(0, eq);
      e.options = rest.substr(eq + 1);
    }
  }
  e.count = static_cast<int64_t>(std::count(rest.begin(), rest.end(), '/')) + 1;
  return e;
}

// Matches in the order in which their keys first appear.
std::vector<Match> Group(const std::vector<std::string>& options) {
  std::vector<Match> matches;
  for (const std::string& text : options) {
    Element e = Parse(text);
    auto it = std::find_if(matches.begin(), matches.end(),
                           [&](const Match& m) { return m.key == e.key; });
    if (it == matches.end()) {
      // Growing the vector may move it and invalidate the iterator, so it is taken again from the
      // end.
      matches.push_back(Match{.key = e.key, .elements = {}});
      it = matches.end() - 1;
    }
    it->elements.push_back(e);
  }
  return matches;
}

// Takes a copy, so the caller's order survives the sort. The order is that of text, not of
// numbers: "10=3" comes before "2=3".
std::string Joined(std::vector<std::string> parts) {
  std::sort(parts.begin(), parts.end());
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) s += (i > 0 ? "," : "") + parts[i];
  return s;
}

// The options of an element with their odds; false when one has none.
bool AddOptions(std::string_view play, std::string_view odds_key, std::string_view options,
                const OddsMap& odds, MatchPicks& match) {
  auto it = odds.find(odds_key);
  size_t i = 0;
  for (std::string_view text : jc::Cut(options, '/')) {
    // Odds pair with options by position. A missing key or a list that is too short yields NaN,
    // which the negated comparison below rejects along with zero and negative odds.
    double v = it != odds.end() && i < it->second.size() ? it->second[i] : NAN;
    if (!(v > 0)) return false;
    match.options.push_back(
        MatchPicks::Option{.play = std::string(play), .text = std::string(text), .odds = v});
    ++i;
  }
  return true;
}

// Without an entry the flag stays false, which makes the score patterns try every handicap for an
// RSP pick instead of taking 0 as known.
void SetHandicap(std::string_view key, const HandicapMap& handicaps, MatchPicks& match) {
  auto it = handicaps.find(key);
  if (it == handicaps.end()) return;
  match.has_handicap = true;
  match.handicap = it->second;
}

}  // namespace

std::optional<PrizeSpan> Counter::Prizes(const OddsMap& odds, const HandicapMap& handicaps) const {
  // A ticket without bets wins nothing whatever the odds, so it gets a zero span before any odds
  // are looked up; nullopt is kept for odds that are missing.
  if (CountBig() == 0) return PrizeSpan{};
  std::vector<MatchPicks> matches;
  if (Mixed()) {
    for (const Match& m : Group(options_)) {
      MatchPicks& picks = matches.emplace_back();
      SetHandicap(m.key, handicaps, picks);
      for (const Element& e : m.elements) {
        // Mixed odds are keyed by match and play, as in "1-SPF", while handicaps are keyed by the
        // match alone.
        std::string_view odds_key = e.text.substr(0, e.text.find('='));
        std::string_view options = e.play.empty() ? std::string_view() : e.options;
        if (!AddOptions(e.play, odds_key, options, odds, picks)) return std::nullopt;
      }
    }
  } else {
    for (const std::string& text : options_) {
      std::string_view e = text;
      size_t eq = e.find('=');
      std::string_view key = e.substr(0, eq);
      MatchPicks& picks = matches.emplace_back();
      SetHandicap(key, handicaps, picks);
      std::string_view options = eq == std::string_view::npos ? e : e.substr(eq + 1);
      if (!AddOptions(play_, key, options, odds, picks)) return std::nullopt;
    }
  }
  PrizeSpan span = PrizeBounds(matches, LegWeights(matches.size()), rule_, by_scores_);
  const double m = static_cast<double>(multiple_);
  // The bounds are for one multiple. Scaling a double can leave a tail below a cent, so the
  // product is rounded to whole cents again.
  auto cents = [m](double v) { return std::round(v * m * 100) / 100; };
  return PrizeSpan{.min = cents(span.min), .max = cents(span.max)};
}

mpz_class Counter::CountHH() const {
  std::vector<mpz_class> sizes;
  for (const Match& m : Group(options_)) {
    mpz_class c = 0;
    // Options of all elements of a match add up, as a bet takes just one of them:
    // "1-SPF=3,1-JQS=0,2-SPF=1" has sizes 2 and 1, which makes two bets under 2*1.
    for (const Element& e : m.elements) c += static_cast<long>(e.count);
    sizes.push_back(c);
  }
  mpz_class total = 0;
  for (const jc::Pass& pass : passes_) total += PassCount(sizes, pass);
  return total;
}

mpz_class Counter::TicketCountHH() const {
  std::vector<Match> matches = Group(options_);
  int64_t n = static_cast<int64_t>(matches.size());
  // One pass over all matches with a single element in each needs no splitting and stays one
  // ticket.
  if (passes_.size() == 1 && passes_[0].x == static_cast<int64_t>(options_.size()) &&
      passes_[0].x == n) {
    return 1;
  }
  mpz_class planned = 0;
  std::vector<mpz_class> sizes;
  for (const Match& m : matches) sizes.emplace_back(static_cast<long>(m.elements.size()));
  for (const jc::Pass& pass : passes_) {
    if (pass.x == 1) {
      planned += static_cast<long>(options_.size());
    } else if (pass.x > 1 && pass.x <= n) {
      // Counts elements, not options, because the options of an element stay together on a ticket.
      // Elements per match of 2, 1 and 1 under a pass of two matches give 2 + 2 + 1 = 5 tickets. A
      // pass longer than the number of matches adds none.
      planned += detail::Elementary(sizes, static_cast<size_t>(pass.x))[pass.x];
    }
  }
  return planned;
}

std::vector<std::string> Counter::TicketsHH() const {
  std::vector<Match> matches = Group(options_);
  int64_t n = static_cast<int64_t>(matches.size());
  if (passes_.size() == 1 && passes_[0].x == static_cast<int64_t>(options_.size()) &&
      passes_[0].x == n) {
    std::vector<std::string> all = options_;
    std::string s;
    for (size_t i = 0; i < all.size(); ++i) s += (i > 0 ? "," : "") + all[i];
    return {fmt::format("ZHH|{}|{}|", s, passes_[0].String())};
  }
  // The number is worked out and checked first, before any combination is written out.
  detail::CheckLimit(TicketCountHH());
  std::vector<std::string> out;
  for (const jc::Pass& pass : passes_) {
    if (pass.x == 1) {
      for (const std::string& text : options_) {
        Element e = Parse(text);
        out.push_back(e.play.empty() ? fmt::format("ZHH|{}|1*1|", text)
                                     : fmt::format("{}|{}={}|1*1|", e.play, e.key, e.options));
      }
      continue;
    }
    if (pass.x < 1 || pass.x > n) continue;
    std::string name = pass.String();
    detail::ForEachCombination(
        matches.size(), static_cast<size_t>(pass.x), [&](const std::vector<size_t>& c) {
          // One element index per chosen match, starting at the first element of each.
          std::vector<size_t> pick(c.size(), 0);
          while (true) {
            std::vector<const Element*> chosen;
            for (size_t i = 0; i < c.size(); ++i)
              chosen.push_back(&matches[c[i]].elements[pick[i]]);
            std::string_view play = chosen[0]->play;
            // Tickets whose elements share a play are written under that play with the play
            // dropped from each element; others keep their full text under ZHH.
            // "1-SPF=3,1-JQS=0,2-SPF=1" under 2*1 gives "SPF|1=3,2=1|2*1|" and
            // "ZHH|1-JQS=0,2-SPF=1|2*1|".
            bool same = !play.empty() && std::all_of(chosen.begin(), chosen.end(),
                                                     [&](auto* e) { return e->play == play; });
            std::vector<std::string> parts;
            for (const Element* e : chosen) {
              parts.push_back(same ? fmt::format("{}={}", e->key, e->options)
                                   : std::string(e->text));
            }
            out.push_back(fmt::format("{}|{}|{}|", same ? play : "ZHH", Joined(parts), name));
            // Counts up like an odometer with the last match turning fastest; an index that wraps
            // goes back to 0 and carries to the left. Reaching 0 here means every index has
            // wrapped and this combination is done.
            size_t i = c.size();
            while (i > 0 && ++pick[i - 1] == matches[c[i - 1]].elements.size()) pick[--i] = 0;
            if (i == 0) return;
          }
        });
  }
  return out;
}

}  // namespace kelto::codec::dc
