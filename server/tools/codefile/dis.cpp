/*
 * Counts how often a number or outcome stands at a position over the single bets behind a list of
 * tickets. GetDis picks a reader by game: digit games and football pools go through
 * CountPositions, game 10 through CalcQxc, and the lotto games through a codec that splits tickets
 * into bets for CountBet. The readers fill one Dis table made by NewTable, and FillShares turns
 * its counts into shares at the end, so it has to run after the last change to the rows. A refused
 * ticket throws and drops the whole table, so no partial result is returned.
 */
#include "tools/codefile/dis.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <span>

#include "codec/positional/kh2dh.h"
#include "codes/comb.h"
#include "codes/fcode.h"
#include "codes/format_text.h"
#include "lib/error.h"
#include "lot/id.h"
#include "tools/codefile/merge.h"
#include "tools/codefile/request.h"
#include "workbench/factory.h"

namespace kelto::tools::codefile {

namespace {

constexpr const char* kTooMany = "原单总注数过大，暂不支持";
// Serves both as the number of rows built for game 22 and as the largest bet size a ticket of that
// game may have, so a bet that passes the check has a row for each of its numbers.
constexpr size_t kKenoRows = 20;

[[noreturn]] void Unsupported(std::string_view text) {
  throw Error(fmt::format("不支持的号码格式：{}", text));
}

// The builtin returns true when the exact product does not fit 64 bits, so a huge ticket ends in
// an error and not in a wrapped count.
int64_t Mul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw Error(kTooMany);
  return r;
}

int64_t Add(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw Error(kTooMany);
  return r;
}

// A table of rows × columns with zero counts.
Dis NewTable(std::vector<std::string> rows, std::vector<std::string> cols) {
  // The counts are sized from rows and cols first, because the two moves below leave those vectors
  // without their contents.
  Dis d;
  d.c.assign(rows.size(), std::vector<int64_t>(cols.size(), 0));
  d.i = std::move(rows);
  d.t = std::move(cols);
  return d;
}

void FillShares(Dis& d) {
  d.p.assign(d.c.size(), {});
  for (size_t r = 0; r < d.c.size(); ++r) {
    d.p[r].assign(d.c[r].size(), 0.0f);
    int64_t sum = 0;
    for (int64_t v : d.c[r]) sum += v;
    if (sum <= 0) continue;
    for (size_t k = 0; k < d.c[r].size(); ++k) {
      d.p[r][k] = static_cast<float>(static_cast<double>(d.c[r][k]) / static_cast<double>(sum));
    }
  }
}

// Both ends are included: "{:02d}" from 1 to 3 gives 01, 02, 03. The pattern is a parameter and
// not a constant, hence fmt::runtime, and a malformed pattern would show up as an exception at run
// time.
std::vector<std::string> Numbered(const char* pattern, int from, int to) {
  std::vector<std::string> out;
  for (int k = from; k <= to; ++k) out.push_back(fmt::format(fmt::runtime(pattern), k));
  return out;
}

// ---- position texts (digit games and football pools) ----

struct PositionRule {
  // Must equal the number of rows in the table, and the digits in allowed must stay below its
  // column count, because CountPositions indexes the cells straight from these characters.
  size_t positions;
  std::string_view allowed;  // characters a position may hold
};

// A placeholder takes up a choice in its position, so it multiplies the bets, but it has no column
// and adds to no cell.
bool Placeholder(char ch) { return ch == '#' || ch == '*'; }

// Empty pieces are kept, so n separators give n + 1 texts and "1,,3" still has three.
std::vector<std::string> SplitAt(std::string_view line, char sep) {
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    size_t j = line.find(sep, i);
    if (j == std::string_view::npos) {
      out.emplace_back(line.substr(i));
      return out;
    }
    out.emplace_back(line.substr(i, j - i));
    i = j + 1;
  }
}

// The position texts of a line, or "不支持的号码格式：[a b c]" when they do not fit the rule.
std::vector<std::string> PositionTexts(std::string_view line, const PositionRule& rule) {
  std::vector<std::string> texts;
  // The plain length is tried before any separator, so under three positions "1,2" is cut into
  // "1", "," and "2" and refused for the comma. A line of another length is split by the first
  // form that matches: comma, then hyphen, then brackets.
  if (line.size() == rule.positions) {
    for (char ch : line) texts.emplace_back(1, ch);
  } else if (line.find(',') != std::string_view::npos) {
    texts = SplitAt(line, ',');
  } else if (line.find('-') != std::string_view::npos) {
    texts = SplitAt(line, '-');
  } else if (line.find('(') != std::string_view::npos) {
    texts = codes::Kh2Dh(line);
  }
  // A line that matched none of the forms arrives here with no texts, so the size test refuses it
  // and the message shows "[]".
  bool valid = texts.size() == rule.positions;
  for (const std::string& t : texts) {
    if (t.find_first_not_of(rule.allowed) != std::string::npos) valid = false;
  }
  if (!valid) Unsupported(fmt::format("[{}]", fmt::join(texts, " ")));
  return texts;
}

// Counts each line's bets per position and character (column = the character's digit value).
void CountPositions(const TextList& lines, const PositionRule& rule, Dis& d) {
  // Holds the number of choices per position. It is shared by the lines of the list, and each line
  // that needs it overwrites every entry first.
  std::vector<int64_t> m(rule.positions);
  for (std::string_view line : lines) {
    if (line.size() == rule.positions) {
      // Fast path of a single bet: validate in place.
      if (line.find_first_not_of(rule.allowed) != std::string::npos) PositionTexts(line, rule);
      for (size_t k = 0; k < rule.positions; ++k) {
        if (!Placeholder(line[k])) ++d.c[k][static_cast<size_t>(line[k] - '0')];
      }
      d.n = Add(d.n, 1);
      continue;
    }
    std::vector<std::string> texts = PositionTexts(line, rule);
    // A ticket stands for the product of its choices, and a character occurs in as many bets as
    // the other positions can form. "12,3,45" has 2 × 1 × 2 = 4 bets: 1 and 2 get 2 each in the
    // first row, 3 gets 4 in the second, 4 and 5 get 2 each in the third.
    int64_t bets = 1;
    for (size_t k = 0; k < texts.size(); ++k) {
      m[k] = static_cast<int64_t>(texts[k].size());
      bets = Mul(bets, m[k]);
    }
    d.n = Add(d.n, bets);
    for (size_t k = 0; k < texts.size(); ++k) {
      int64_t others = 1;
      for (size_t j = 0; j < texts.size(); ++j) {
        if (j != k) others = Mul(others, m[j]);
      }
      for (char ch : texts[k]) {
        if (Placeholder(ch)) continue;
        int64_t& cell = d.c[k][static_cast<size_t>(ch - '0')];
        cell = Add(cell, others);
      }
    }
  }
}

Dis CalcPositions(const TextList& lines, const PositionRule& rule,
                  std::vector<std::string> rows, std::vector<std::string> cols) {
  Dis d = NewTable(std::move(rows), std::move(cols));
  CountPositions(lines, rule, d);
  FillShares(d);
  return d;
}

// Football pools: counted on the columns 0-3, replied as win (3), draw (1), loss (0).
Dis CalcZc(const TextList& lines, size_t matches) {
  // Four columns are needed while counting because a cell is found by the digit itself and 3 is
  // the highest.
  Dis d = NewTable(Numbered("第{}场", 1, static_cast<int>(matches)), {"0", "1", "2", "3"});
  CountPositions(lines, PositionRule{matches, "310#*"}, d);
  // Column 2 can be dropped without losing a count, since "2" is not an allowed character here.
  // The braces copy the three values before the row is replaced, so reading from the row being
  // assigned works.
  for (auto& row : d.c) row = {row[3], row[1], row[0]};
  d.t = {"胜(3)", "平(1)", "负(0)"};
  FillShares(d);
  return d;
}

// ---- 7-star ----

bool WholeNumber(std::string_view t, int max) {
  // The limit of two characters keeps atoi far from overflow and still lets "3" and "03" both
  // through as the same number.
  if (t.empty() || t.size() > 2 || t.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  return std::atoi(std::string(t).c_str()) <= max;
}

// The first six tokens are sets of digits for one position each, while every token from the
// seventh on is one whole number for the last position. Tokens 12, 3, 4, 5, 6, 7, 0, 14 give 2
// choices in the first place and 2 in the last, so 4 bets, with 1, 2, 0 and 14 counted twice each.
Dis CalcQxc(const TextList& lines) {
  Dis d = NewTable({"第一位", "第二位", "第三位", "第四位", "第五位", "第六位", "第七位"},
                   Numbered("{}", 0, 14));
  constexpr std::string_view kDigits = "0123456789";
  for (std::string_view line : lines) {
    std::vector<std::string> texts;
    if (line.size() == 7) {
      for (char ch : line) texts.emplace_back(1, ch);
    } else {
      texts = codec::positional::Kh2Dh(line).tokens;
    }
    bool valid = texts.size() >= 7;
    for (size_t k = 0; valid && k < texts.size(); ++k) {
      valid = k < 6 ? texts[k].find_first_not_of(kDigits) == std::string::npos
                    : WholeNumber(texts[k], 14);
    }
    if (!valid) Unsupported(line);
    std::array<int64_t, 7> m;
    for (size_t k = 0; k < 6; ++k) m[k] = static_cast<int64_t>(texts[k].size());
    // The last position counts tokens and not characters, because "14" is one choice.
    m[6] = static_cast<int64_t>(texts.size() - 6);
    int64_t bets = 1;
    for (int64_t v : m) bets = Mul(bets, v);
    d.n = Add(d.n, bets);
    for (size_t k = 0; k < 7; ++k) {
      int64_t others = 1;
      for (size_t j = 0; j < 7; ++j) {
        if (j != k) others = Mul(others, m[j]);
      }
      if (k < 6) {
        for (char ch : texts[k]) {
          int64_t& cell = d.c[k][static_cast<size_t>(ch - '0')];
          cell = Add(cell, others);
        }
      } else {
        for (size_t t = 6; t < texts.size(); ++t) {
          int64_t& cell = d.c[6][static_cast<size_t>(std::atoi(texts[t].c_str()))];
          cell = Add(cell, others);
        }
      }
    }
  }
  FillShares(d);
  return d;
}

// ---- lotto games: codec bets ----

void CountBet(codes::Code& codec, codes::CodeView bet, Dis& d, size_t& longest) {
  // Declared outside the branch because bet may become a view into this buffer and is read until
  // the end of the function.
  codes::ByteBuffer dec;
  if (bet.IsBin()) {
    dec = codes::ByteBuffer(bet);
    codec.ToDec(dec);
    bet = dec.View();
  }
  if (bet.Len() > d.c.size()) Unsupported(codec.String(bet));
  for (size_t j = 0; j < bet.Len(); ++j) {
    // A zero wraps round to the largest size_t here, and the test below refuses it before the
    // column is used.
    size_t col = static_cast<size_t>(bet[j]) - 1;
    if (bet[j] == 0 || col >= d.t.size()) Unsupported(codec.String(bet));
    ++d.c[j][col];
  }
  longest = std::max<size_t>(longest, bet.Len());
  ++d.n;
}

Dis CalcLotto(codes::GameId game, const TextList& lines,
              std::vector<std::string> rows, int columns) {
  Dis d = NewTable(std::move(rows), Numbered("{:02d}", 1, columns));
  codes::FCode set = codes::NewFCode(game);
  bool keno = game == lot::kKl8;
  // One rules object runs over the whole list, since a comment block opened on one line has to
  // hide the lines after it.
  codes::LineRules rules;
  for (std::string_view line : lines) {
    std::string_view t = codes::TrimSpace(line);
    std::string_view remark;
    codes::LineRules::Kind kind = rules.Classify(t, &remark);
    if (kind == codes::LineRules::Kind::kRemark) set.codec().SetRemark(remark);
    if (kind != codes::LineRules::Kind::kTicket) continue;
    set.AddStr(t);
    if (keno) {
      // The ticket just added is the last in the set, and its bet size is the style when there is
      // one, else its length. Checking here lets the error name the original ticket text.
      codes::CodeView code = set[set.List().size() - 1];
      size_t size = code.Style() > 0 ? code.Style() : code.Len();
      if (size > kKenoRows) Unsupported(t);
    }
  }
  // Runs on the unsplit tickets, so a list it throws on is never expanded into single bets.
  CheckBets(game, set);
  size_t longest = 0;
  codes::CodeList scratch;
  for (size_t k = 0; k < set.List().size(); ++k) {
    codes::CodeView code = set[k];
    if (!code.IsFs()) {
      CountBet(set.codec(), code, d, longest);
      continue;
    }
    scratch.Clear();
    set.codec().Split(code, scratch);
    for (size_t b = 0; b < scratch.size(); ++b) CountBet(set.codec(), scratch[b], d, longest);
  }
  if (keno) {
    // Rows past the longest bet are cut off, so a list of 5-number bets replies 5 rows and not 20.
    // This comes before FillShares, which takes its size from the counts.
    d.i.resize(std::min(d.i.size(), longest));
    d.c.resize(d.i.size());
  }
  FillShares(d);
  return d;
}

}  // namespace

Json Dis::ToJson() const {
  Json shares = Json::array();
  for (const auto& row : p) {
    Json r = Json::array();
    // Written at 32-bit precision ("0.33333334", not the double of that float); 0 and 1 as
    // integers.
    for (float v : row) {
      if (v == 0.0f || v == 1.0f) {
        r.push_back(static_cast<int>(v));
      } else {
        // fmt writes the shortest text that reads back as the same float, and strtod gives the
        // double nearest to that text, so the JSON shows the short form.
        r.push_back(std::strtod(fmt::format("{}", v).c_str(), nullptr));
      }
    }
    shares.push_back(std::move(r));
  }
  return Json{{"t", t}, {"i", i}, {"c", c}, {"p", std::move(shares)}, {"n", n}};
}

Dis GetDis(codes::GameId game, const TextList& lines) {
  // Comes first because the errors for game 0 and for an unknown game quote lines.front().
  if (lines.empty()) throw Error("空白号码");
  if (game == 0) Unsupported(lines.front());
  constexpr std::string_view kDigits = "0123456789";
  switch (game) {
    case 1:
    case 4:
      return CalcPositions(lines, {3, kDigits}, {"百位", "十位", "个位"}, Numbered("{}", 0, 9));
    case 5:
      return CalcPositions(lines, {5, kDigits},
                           {"第一位", "第二位", "第三位", "第四位", "第五位"},
                           Numbered("{}", 0, 9));
    case 7:
      return CalcPositions(lines, {8, "0123#*"}, Numbered("第{}场", 1, 8),
                           Numbered("{}球", 0, 3));
    case 6:
    case 17:
    case 18:
      return CalcZc(lines, 14);
    case 8:
      return CalcZc(lines, 12);
    case 10:
      return CalcQxc(lines);
    case 2: {
      // The red and blue rows share one table, so its width is that of the larger red zone.
      std::vector<std::string> rows = Numbered("红{}", 1, 6);
      rows.push_back("蓝1");
      return CalcLotto(game, lines, std::move(rows), 33);
    }
    case 3:
      return CalcLotto(game, lines, {"前1", "前2", "前3", "前4", "前5", "后1", "后2"}, 35);
    case 9:
      return CalcLotto(game, lines, Numbered("红{}", 1, 7), 30);
    case 11:
      return CalcLotto(game, lines, Numbered("红{}", 1, 5), 15);
    case 22:
      return CalcLotto(game, lines, Numbered("第{}位", 1, static_cast<int>(kKenoRows)), 80);
    default:
      throw Error(fmt::format("暂时不支持的号码格式：{}", lines.front()));
  }
}

Dis GetDis(codes::GameId game, const std::vector<std::string>& lines) {
  return GetDis(game, TextList(lines));
}

Dis GetDis(codes::GameId game, codes::File& file) { return GetDis(game, TakeLines(file)); }

Json CodeDis(codes::GameId game, std::string_view body) {
  JsonLists lists;
  Json req = ParseBody(body, lists, {"c"});
  codes::File file;
  file.Unmarshal(&req, &lists);
  // A named bucket replaces whatever lines the body carried. An empty stored set is reported here,
  // before the source is handed on.
  if (!file.bucket.empty()) {
    std::shared_ptr<const codes::FCode> set =
        workbench::GetFilterFactory(game)->File(file.bucket);
    file.code = TextList(set->Slice());
    if (file.code.empty()) throw Error("空白号码");
  }
  return GetDis(game, file).ToJson();
}

}  // namespace kelto::tools::codefile
