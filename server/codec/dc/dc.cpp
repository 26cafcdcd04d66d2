/*
 * Turns a ticket text into bet counts, printable tickets and single-option tickets.
 * Counter::SetCode must run first: it cuts the text into play, elements, passes and multiple, and
 * the counting and splitting methods read those stored fields. Counting combines the number of
 * options per element with the leg sizes found in the pass table, while splitting writes one text
 * per combination and then appends the multiple. A mixed ticket leaves this path early for the HH
 * methods. Output sizes are worked out in GMP integers and checked against the limit before the
 * texts are built.
 */
#include "codec/dc/dc.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::codec::dc {

namespace {

// Option count of an element: its "/" plus one.
int64_t OptionCount(std::string_view element) {
  return static_cast<int64_t>(std::count(element.begin(), element.end(), '/')) + 1;
}

// Index of an option text in a fixed list, or the list's size (the "other" position).
template <size_t N>
size_t IndexOf(const std::array<std::string_view, N>& list, std::string_view option) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), option) - list.begin());
}

// Each list leaves out the last option of its play, because IndexOf gives an unlisted text the
// position just past the end. "0" is not in kResults, so it gets index 2, the third of three odds.
// An unlisted score gets index 30, the last of 31.
constexpr std::array<std::string_view, 2> kResults = {"3", "1"};
constexpr std::array<std::string_view, 8> kHalfFull = {"33", "31", "30", "13",
                                                       "11", "10", "03", "01"};
constexpr std::array<std::string_view, 30> kScores = {
    "10", "20", "21", "30", "31", "32", "40", "41", "42", "50", "51", "52", "90", "00", "11",
    "22", "33", "99", "01", "02", "12", "03", "13", "23", "04", "14", "24", "05", "15", "25"};

// The fallback is 1 because OneBonus multiplies these values, so an unknown odd leaves the product
// as it was.
double At(const std::vector<double>& list, size_t want, size_t i) {
  return list.size() == want && i < list.size() ? list[i] : 1;
}

}  // namespace

namespace detail {

std::vector<mpz_class> Elementary(const std::vector<mpz_class>& sizes, size_t k) {
  std::vector<mpz_class> e(k + 1, 0);
  e[0] = 1;
  for (size_t i = 0; i < sizes.size(); ++i) {
    // j runs downwards so that e[j - 1] does not yet include sizes[i]; going upwards would use one
    // element twice in a product. After i + 1 sizes the higher sums are still 0, hence the start
    // at min(i + 1, k). Sizes 2, 1, 3 give e = 1, 6, 11, 6.
    for (size_t j = std::min(i + 1, k); j >= 1; --j) e[j] += e[j - 1] * sizes[i];
  }
  return e;
}

void CheckLimit(const mpz_class& n) {
  // Exactly kMaxOutput is still accepted.
  if (n > kMaxOutput) throw Error(fmt::format("拆分结果超过{}的上限", kMaxOutput));
}

}  // namespace detail

PassTable MakePassTable(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
  PassTable table;
  for (const auto& [name, legs] : entries) {
    jc::Pass pass;
    pass.Unmarshal(name);
    // The key is the text as written, while Lookup searches by Pass::String(), so an entry must be
    // spelt the way that method writes it. A repeated name would replace the earlier entry.
    table[name] = OnePass{.name = name,
                          .game = static_cast<int>(pass.x),
                          .num = static_cast<int>(pass.y),
                          .len = legs};
  }
  return table;
}

const PassTable& DcPassTable() {
  // Built once on first use and kept until the program ends, as a Counter holds only a pointer to
  // its table. The number after "*" must match the leg sizes: 3*4 with legs 2 and 3 is C(3, 2) +
  // C(3, 3) = 3 + 1 = 4.
  static const PassTable table = MakePassTable({
      {"1*1", {1}},
      {"2*1", {2}},
      {"2*3", {1, 2}},
      {"3*1", {3}},
      {"3*4", {2, 3}},
      {"3*7", {1, 2, 3}},
      {"4*1", {4}},
      {"4*5", {3, 4}},
      {"4*11", {2, 3, 4}},
      {"4*15", {1, 2, 3, 4}},
      {"5*1", {5}},
      {"5*6", {4, 5}},
      {"5*16", {3, 4, 5}},
      {"5*26", {2, 3, 4, 5}},
      {"5*31", {1, 2, 3, 4, 5}},
      {"6*1", {6}},
      {"6*7", {5, 6}},
      {"6*22", {4, 5, 6}},
      {"6*42", {3, 4, 5, 6}},
      {"6*57", {2, 3, 4, 5, 6}},
      {"6*63", {1, 2, 3, 4, 5, 6}},
      {"7*1", {7}},
      {"8*1", {8}},
      {"9*1", {9}},
      {"10*1", {10}},
      {"11*1", {11}},
      {"12*1", {12}},
      {"13*1", {13}},
      {"14*1", {14}},
      {"15*1", {15}},
  });
  return table;
}

double GetJcZqSp(const SpItem* sp, jc::CodeType play, std::string_view option) {
  if (sp == nullptr) return 1;
  switch (play) {
    case jc::kSpf:
      return At(sp->spf, 3, IndexOf(kResults, option));
    case jc::kRsp:
      return At(sp->rsp, 3, IndexOf(kResults, option));
    case jc::kBqc:
      return At(sp->bqc, 9, IndexOf(kHalfFull, option));
    case jc::kCbf:
      return At(sp->cbf, 31, IndexOf(kScores, option));
    case jc::kJqs: {
      int goals = -1;
      auto [end, ec] = std::from_chars(option.data(), option.data() + option.size(), goals);
      // The whole text must be a number, so trailing characters are refused. A negative count has
      // to stop here, before the cast to size_t makes it huge; one above 7 is caught by the bounds
      // test in At.
      if (option.empty() || ec != std::errc() || end != option.data() + option.size() ||
          goals < 0) {
        return 1;
      }
      return At(sp->jqs, 8, static_cast<size_t>(goals));
    }
    default:
      return 1;
  }
}

// Adding 0.45 rather than 0.5 sends an exact half down: 2.345 becomes 234.95, is cut to 234 and
// gives 2.34.
double RoundTo(double v) { return std::trunc(v * 100 + 0.45) / 100; }

double Bonus(double x) {
  // For a product of 3.15, 3.15 × 1.3 × 100 is 409.5, plus 0.45 is 409.95, which gives 4.09. A
  // product of 1 gives 1.3 and is lifted to 2 below.
  double y = std::trunc(x * 1.3 * 100 + 0.45) / 100;
  return y < 2 ? 2 : y;
}

void RCode::SetString(std::string_view text) {
  std::vector<std::string_view> parts = jc::Cut(text, '=');
  if (parts.size() == 1) throw Error(fmt::format("无效格式:{}", text));
  key = std::string(parts[0]);
  code.clear();
  for (std::string_view piece : jc::Cut(parts[1], '/')) code.emplace_back(piece);
}

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string_view> parts = jc::Cut(text, '|');
  if (parts.size() < 2) return {};
  std::vector<RCode> elements;
  for (std::string_view piece : jc::Cut(parts[1], ',')) {
    // Tested before SetString, which would throw for such an element instead of giving an empty
    // result.
    if (piece.find('=') == std::string_view::npos) return {};
    elements.emplace_back().SetString(piece);
  }
  mpz_class total = 1;
  for (const RCode& e : elements) total *= static_cast<unsigned long>(e.code.size());
  // The product is checked before any text is built, and being a GMP integer it cannot overflow
  // with many elements.
  detail::CheckLimit(total);
  std::vector<std::string> out;
  if (total == 0) return out;
  out.reserve(total.get_ui());
  std::string head = std::string(parts[0]) + "|";
  std::string tail;
  // Everything after the elements, such as pass and multiple, is carried over unchanged to each
  // single ticket.
  for (size_t i = 2; i < parts.size(); ++i) tail += "|" + std::string(parts[i]);
  std::vector<size_t> pick(elements.size(), 0);
  while (true) {
    std::string t = head;
    for (size_t i = 0; i < elements.size(); ++i) {
      if (i > 0) t += ',';
      t += elements[i].key + "=" + elements[i].code[pick[i]];
    }
    out.push_back(t + tail);
    // Advances pick like an odometer: the last element moves first, and one that runs out returns
    // to 0 and carries to its left neighbour. Two elements of two options give 00, 01, 10, 11. A
    // carry past the first element leaves i at 0, which ends the loop.
    size_t i = elements.size();
    while (i > 0 && ++pick[i - 1] == elements[i - 1].code.size()) pick[--i] = 0;
    if (i == 0) return out;
  }
}

void SortTexts(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
}

// The fields are overwritten before the ticket is fully checked, so after a throw they may hold
// parts of the refused text. Another SetCode must succeed before the other methods are used.
void Counter::SetCode(std::string_view text) {
  std::vector<std::string_view> parts = jc::Cut(text, '|');
  if (parts.size() < 3) throw Error(fmt::format("无效单场号码:{}", text));
  play_ = std::string(parts[0]);
  multiple_ = 1;
  if (parts.size() > 3) multiple_ = jc::ParseInt(parts[3]);
  options_.clear();
  for (std::string_view piece : jc::Cut(parts[1], ',')) options_.emplace_back(piece);
  passes_.clear();
  for (std::string_view piece : jc::Cut(parts[2], ',')) passes_.emplace_back().Unmarshal(piece);
  if (!WellFormed()) {
    throw Error(fmt::format("无效{}号码: {}", by_scores_ ? "竞彩足球" : "北京单场", text));
  }
}

bool Counter::WellFormed() const {
  const bool mixed = Mixed();
  if (!mixed && jc::TypeOf(play_) == jc::kNone) return false;
  for (std::string_view element : options_) {
    size_t eq = element.find('=');
    if (eq == 0 || eq == std::string_view::npos) return false;
    std::string_view head = element.substr(0, eq);
    size_t dash = head.find('-');
    if (mixed) {
      // "KEY-PLAY": the play of the match is one of the plain plays.
      if (dash == 0 || dash == std::string_view::npos) return false;
      jc::CodeType play = jc::TypeOf(head.substr(dash + 1));
      // An element of a mixed ticket must name a plain play; a mixed play inside a mixed ticket is
      // refused.
      if (play == jc::kNone || play == jc::kZhh || play == jc::kLhh) return false;
    } else if (dash != std::string_view::npos) {
      return false;
    }
    // "3/" yields an empty second piece and is refused here, so OptionCount, which only counts
    // slashes, never counts an empty option.
    for (std::string_view option : jc::Cut(element.substr(eq + 1), '/')) {
      if (option.empty()) return false;
    }
  }
  return true;
}

const OnePass* Counter::Lookup(const jc::Pass& pass) const {
  auto it = table_->find(pass.String());
  return it == table_->end() ? nullptr : &it->second;
}

mpz_class Counter::PassCount(const std::vector<mpz_class>& sizes, const jc::Pass& pass) const {
  size_t n = sizes.size();
  if (n == 0 || pass.x > static_cast<int64_t>(n)) return 0;
  // A pass over all the matches with Y = 1 is a single combination, so its bets are the plain
  // product. This needs no table entry, which lets 21*1 work on 21 elements.
  if (static_cast<int64_t>(n) == pass.x && pass.y == 1) {
    mpz_class p = 1;
    for (const mpz_class& s : sizes) p *= s;
    return p;
  }
  const OnePass* entry = Lookup(pass);
  if (entry == nullptr || pass.x > static_cast<int64_t>(n) || pass.x < 1) return 0;
  // Each k-subset lies in C(n − k, X − k) of the X-combinations.
  std::vector<mpz_class> e = detail::Elementary(sizes, static_cast<size_t>(pass.x));
  mpz_class total = 0;
  for (uint8_t k : entry->len) {
    // e has only X + 1 entries, so a longer leg would read past its end.
    if (k == 0 || k > pass.x) continue;
    total += codes::CountBig(static_cast<int64_t>(n) - k, pass.x - k) * e[k];
  }
  return total;
}

mpz_class Counter::CountBig() const {
  if (Mixed()) return CountHH();
  std::vector<mpz_class> sizes;
  sizes.reserve(options_.size());
  for (const std::string& e : options_) sizes.emplace_back(static_cast<long>(OptionCount(e)));
  mpz_class total = 0;
  for (const jc::Pass& pass : passes_) total += PassCount(sizes, pass);
  return total;
}

int64_t Counter::Count() const {
  mpz_class total = CountBig();
  // get_si returns only the low part of a figure too large for long, so the range is tested first
  // and the exact figure goes into the message.
  if (!total.fits_slong_p() || sizeof(long) < sizeof(int64_t)) {
    throw Error(fmt::format("注数过大: {}", total.get_str()));
  }
  return total.get_si();
}

// Follows the same cases as PassCount but keeps only the factor per leg size, without the option
// counts; the two must change together. For n = 3 and pass 2*3 the weights are 2 for singles and 1
// for pairs.
std::vector<int64_t> Counter::LegWeights(size_t n) const {
  std::vector<int64_t> weight(n + 1, 0);
  for (const jc::Pass& pass : passes_) {
    if (n == 0 || pass.x < 1 || pass.x > static_cast<int64_t>(n)) continue;
    if (static_cast<int64_t>(n) == pass.x && pass.y == 1) {
      ++weight[n];
      continue;
    }
    const OnePass* entry = Lookup(pass);
    if (entry == nullptr) continue;
    for (uint8_t k : entry->len) {
      if (k == 0 || k > pass.x) continue;
      weight[k] += codes::CountBig(static_cast<int64_t>(n) - k, pass.x - k).get_si();
    }
  }
  return weight;
}

double Counter::BetPrize(double product, int k) const {
  // The cap applies to the prize after the rule, not to the odds product; a null cap means no
  // upper bound.
  double prize = rule_.bonus(product);
  return rule_.cap != nullptr ? std::min(prize, rule_.cap(k)) : prize;
}

double Counter::OneBonus(std::string_view text, const SpList& sp) const {
  jc::Code code;
  try {
    code.Unmarshal(text);
  } catch (const Error&) {
    return 0;
  }
  double p = 1;
  for (const jc::Item& item : code.items) {
    auto it = sp.find(item.key);
    // Only the first option of each item is priced, as the text is meant to be a single ticket. A
    // match without a record contributes a factor of 1. The odds come from sp and the text alone,
    // so no SetCode is needed before this call.
    p *= GetJcZqSp(it == sp.end() ? nullptr : &it->second, item.type,
                   item.code.empty() ? std::string_view() : std::string_view(item.code[0]));
  }
  return BetPrize(p, static_cast<int>(code.items.size()));
}

std::vector<std::string> Counter::Tickets() const {
  if (Mixed()) return TicketsHH();
  int64_t n = static_cast<int64_t>(options_.size());
  auto join = [](std::vector<std::string> elements, bool sort) {
    if (sort) std::sort(elements.begin(), elements.end());
    std::string s;
    for (size_t i = 0; i < elements.size(); ++i) s += (i > 0 ? "," : "") + elements[i];
    return s;
  };
  // A lone pass that spans all the elements is one ticket already, so the elements keep their
  // written order. The combinations below are sorted instead: "2=0,1=3" comes out as "1=3,2=0".
  if (passes_.size() == 1 && passes_[0].x == n) {
    return {fmt::format("{}|{}|{}|", play_, join(options_, false), passes_[0].String())};
  }
  // Must precede the loops, since 40 elements taken 6 at a time would already make 3838380
  // tickets.
  detail::CheckLimit(TicketCount());
  std::vector<std::string> out;
  for (const jc::Pass& pass : passes_) {
    if (pass.x == 1) {
      for (const std::string& e : options_) out.push_back(fmt::format("{}|{}|1*1|", play_, e));
    } else if (pass.x > 1 && pass.x <= n) {
      std::string name = pass.String();
      detail::ForEachCombination(
          options_.size(), static_cast<size_t>(pass.x), [&](const std::vector<size_t>& c) {
            std::vector<std::string> chosen;
            for (size_t i : c) chosen.push_back(options_[i]);
            out.push_back(fmt::format("{}|{}|{}|", play_, join(chosen, true), name));
          });
    }
  }
  return out;
}

// Mirrors the cases in Tickets without building texts. Tickets relies on this figure for its
// limit, so a new case there needs its counterpart here.
mpz_class Counter::TicketCount() const {
  if (Mixed()) return TicketCountHH();
  int64_t n = static_cast<int64_t>(options_.size());
  if (passes_.size() == 1 && passes_[0].x == n) return 1;
  mpz_class planned = 0;
  for (const jc::Pass& pass : passes_) {
    if (pass.x >= 1 && pass.x <= n) planned += codes::CountBig(n, pass.x);
  }
  return planned;
}

std::vector<std::string> Counter::Split() const {
  if (multiple_ <= 0) return {};
  std::vector<std::string> tickets = Tickets();
  // Division rounded up: 250 with at most 99 per ticket is 2 full pieces and a rest of 52, so 3
  // copies. The constructor keeps max_multiple_ at 1 or more, which rules out division by zero.
  int64_t copies = multiple_ / max_multiple_ + (multiple_ % max_multiple_ != 0);
  detail::CheckLimit(mpz_class(static_cast<long>(tickets.size())) * copies);
  std::vector<std::string> out;
  out.reserve(tickets.size() * static_cast<size_t>(copies));
  // Takes the largest allowed piece each round, so 250 becomes 99, 99, 52. The sort afterwards
  // puts the 52 first, since equally long texts compare byte by byte.
  for (int64_t r = multiple_; r > 0;) {
    int64_t m = std::min(max_multiple_, r);
    for (const std::string& t : tickets) out.push_back(t + std::to_string(m));
    r -= m;
  }
  SortTexts(out);
  return out;
}

std::vector<std::string> Counter::SplitDs() const {
  std::vector<std::string> out;
  for (const std::string& t : Tickets()) {
    // The dc:: prefix is needed because the member Split() hides the free function of that name.
    std::vector<std::string> singles = dc::Split(t + std::to_string(multiple_));
    // Split checks each ticket alone; this checks the running sum over all of them.
    detail::CheckLimit(mpz_class(static_cast<long>(out.size() + singles.size())));
    out.insert(out.end(), std::make_move_iterator(singles.begin()),
               std::make_move_iterator(singles.end()));
  }
  return out;
}

std::vector<std::string> Counter::GetMatchIDs() const {
  std::vector<std::string> ids;
  for (const std::string& e : options_) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start <= e.size()) {
      size_t at = e.find_first_of("=-", start);
      if (at == std::string::npos) at = e.size();
      // Empty pieces are skipped, and the text before the first "=" or "-" is the match key. Keys
      // are not merged: a mixed ticket with two plays on match 1 lists it twice.
      if (at > start) pieces.push_back(std::string_view(e).substr(start, at - start));
      start = at + 1;
    }
    if (pieces.size() > 1) ids.emplace_back(pieces[0]);
  }
  return ids;
}

Counter NewCount(const PassTable& table, int64_t max_multiple, BetRule rule, bool by_scores) {
  return Counter(table, max_multiple, rule, by_scores);
}

Counter NewCountDc() {
  // The slope is the same 1.3 that Bonus multiplies by, so the two belong together when either
  // changes.
  return NewCount(DcPassTable(), 99, BetRule{.bonus = Bonus, .cap = nullptr, .slope = 1.3});
}

}  // namespace kelto::codec::dc
