/*
 * Turns a request's code sources into a JSON reply of ticket texts, either merged into compound
 * tickets or expanded into single bets. Both routes decode the body and load the sources into one
 * set of single bets under a cap; merging then recombines them, while expansion only sorts them.
 * The text functions build the reply directly in the caller's string, and the Json versions parse
 * that text back into a value.
 */
#include "tools/codefile/merge.h"

#include <bit>
#include <map>
#include <string>

#include "codes/comb.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lot/id.h"
#include "tools/codefile/request.h"

namespace kelto::tools::codefile {

namespace {

struct Request {
  std::vector<codes::File> sources;
  codes::GameId game = 0;
};

Request Decode(std::string_view body) {
  JsonLists lists;
  Json req = ParseBody(body, lists, {"c/*/c"});
  Request r;
  r.game = static_cast<codes::GameId>(IntOf(Member(req, "i")));
  r.sources = FilesOf(Member(req, "c"), &lists);
  return r;
}

codes::FCode Load(Request& r, bool merge) {
  std::shared_ptr<codes::Code> codec = ToolCodec(r.game, merge);
  if (!codec) throw Error("不支持的玩法");
  codes::FCode set(codec);
  // Each source's lines are let go once they are codes.
  for (codes::File& source : r.sources) set.AddStrings(TakeLines(source));
  // The total is counted without expanding, so an oversized set is refused before Split does the
  // work.
  CheckBets(r.game, set);
  set.Split();
  return set;
}

// The JSON array of the texts of the set's unmarked codes, written straight into `out`.
void AppendTexts(const codes::FCode& set, std::string& out) {
  out += '[';
  // Tracks the first text written rather than index 0: with code 0 marked, testing the index would
  // put a comma right after the bracket.
  bool first = true;
  for (size_t i = 0; i < set.List().size(); ++i) {
    if (set.List().IsDel(i)) continue;
    if (!first) out += ',';
    first = false;
    AppendJsonText(set.codec().String(set[i]), out);
  }
  out += ']';
}

}  // namespace

mpz_class CountBets(codes::GameId game, const codes::FCode& set) {
  // Arbitrary precision keeps the sum exact, so a huge total cannot wrap around to a value below
  // kMaxBets.
  mpz_class total = 0;
  bool keno = game == lot::kKl8;
  for (size_t i = 0; i < set.List().size(); ++i) {
    codes::CodeView code = set[i];
    if (keno) {
      // A keno code is its numbers and the play size; the codec counts every code as one.
      int64_t numbers = code.IsBin() ? 0 : code.Len();
      if (code.IsBin()) {
        for (size_t b = 0; b < code.Len(); ++b) numbers += std::popcount(unsigned{code[b]});
      }
      // Ten numbers at play size 5 add C(10, 5) = 252 bets; a code without a positive play size
      // adds one.
      total += code.Style() > 0 ? codes::CountBig(numbers, code.Style()) : mpz_class(1);
    } else {
      total += set.codec().Count(code);
    }
  }
  return total;
}

void CheckBets(codes::GameId game, const codes::FCode& set) {
  if (CountBets(game, set) > kMaxBets) throw Error("原单总注数过大，暂不支持");
}

std::shared_ptr<codes::Code> ToolCodec(codes::GameId game, bool merge) {
  switch (game) {
    case 2:
    case 3:
    case 9:
    case 11:
      // These games can be expanded but not merged; Load turns the null into an error.
      if (merge) return nullptr;
      return codes::NewCode(game);
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
    case 17:
    case 18:
      return codes::NewCode(game);
    case 6:
      return codes::NewCode(18);
    default:
      return nullptr;
  }
}

void CodeMergeText(std::string body, std::string& out) {
  Request r = Decode(body);
  // Swapping with a temporary releases the buffer, which clear() would keep during the merge.
  std::string().swap(body);
  if (r.sources.empty()) throw Error("空白号码");
  codes::FCode set = Load(r, true);
  // Merge orders the set by bet count, largest first.
  set.Merge();
  // Bet count to number of tickets: tickets of 6, 6 and 1 bets give {"1":1,"6":2}.
  std::map<int64_t, int64_t> by_count;
  for (size_t i = 0; i < set.List().size(); ++i) ++by_count[set.codec().Count(set[i])];
  Json s = Json::object();
  for (const auto& [count, tickets] : by_count) s[std::to_string(count)] = tickets;
  out += R"({"c":)";
  AppendTexts(set, out);
  out += R"(,"s":)";
  out += DumpJson(s);
  out += '}';
}

void PermutationText(std::string body, std::string& out) {
  Request r = Decode(body);
  std::string().swap(body);
  codes::FCode set = Load(r, false);
  set.Sort(std::make_shared<codes::ByAsc>());
  out += R"({"c":)";
  AppendTexts(set, out);
  out += R"(,"s":{}})";
}

Json CodeMerge(std::string_view body) {
  std::string text;
  CodeMergeText(std::string(body), text);
  return ParseJson(text);
}

Json Permutation(std::string_view body) {
  std::string text;
  PermutationText(std::string(body), text);
  return ParseJson(text);
}

}  // namespace kelto::tools::codefile
