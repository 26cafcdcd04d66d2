/*
 * Checks filter trees built from JSON: tolerance, compound codes, chunking, whole-set steps, build
 * errors and single-code reports. Tables of cases fix the exact output, which TreeRun::Filter
 * gives as the surviving codes, " | " and a count report. Beside them TreeMaker draws random trees
 * and tickets from a seed, and RefNode evaluates the same JSON one code at a time, so that
 * survivors, order and counts can be compared as text. Each run gets a newly built tree and set,
 * so that neither counts nor survivors carry over.
 */
#include "filter/group.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "features/numbers.h"
#include "filter/engine_testing.h"
#include "lib/error.h"

namespace kelto::filter {
namespace {

using features::CountOdd, features::Kd, features::Sum;

using testing::Pool, testing::Show, testing::TreeRun;

codes::FCode Digits(const std::vector<std::string>& tickets) {
  codes::FCode set = codes::NewFCode(4);
  for (const std::string& t : tickets) set.AddStr(t);
  return set;
}

// Only the constructor runs, so a returned text comes from building the tree, not from filtering.
// An empty result means that the tree was accepted; an exception other than Error escapes and
// fails the calling test.
std::string BuildError(const std::string& cn) {
  try {
    TreeRun run(cn);
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

class GroupTest : public ::testing::Test {
 protected:
  // gtest calls this before each TEST_F, so the registration is repeated within one process and
  // has to accept that.
  void SetUp() override { testing::RegisterTestModules(); }
};

// A: sum 0~10 (tolerable), B: first digit even (tolerable), C: span 0~5 (not tolerable).
const std::vector<std::string> kTwelve = {"123", "246", "200", "890", "111", "999",
                                          "408", "020", "355", "642", "501", "000"};
// The argument is spliced into the sum node only. With the default a sum failure may be tolerated;
// with "" the node has no "e", so that failure rejects the code at once.
std::string Children(const char* a_e = R"(,"e":{"c":true})") {
  return fmt::format(R"([{{"m":"t.sum","p":{{"n":0,"x":10}}{}}},{{"m":"t.even","e":{{"c":true}}}},)"
                     R"({{"m":"t.kd","p":{{"v":{{"n":0,"x":5}}}}}}])",
                     a_e);
}

TEST_F(GroupTest, ToleranceTable) {
  struct Case {
    const char* name;
    std::string group;
    const char* want;
  };
  // Faults behind the rows: 200, 020 and 000 have none; 123, 111 and 501 (first digit odd) have
  // one, as have 246 and 642 (sum 12); 999 and 355 have two. 890 and 408 exceed span 5, which no
  // range forgives. The 1~1 row drops the faultless codes too, because the range has a lower
  // bound.
  const Case cases[] = {
      {"off", R"({"p":)" + Children() + "}", "200 020 000"},
      {"on 0~0", R"({"e":true,"p":)" + Children() + "}", "200 020 000"},
      {"on 1~1", R"({"e":{"c":true,"r":{"n":1,"x":1}},"p":)" + Children() + "}",
       "123 246 111 642 501"},
      {"on 0~2", R"({"e":{"c":true,"r":{"n":0,"x":2}},"p":)" + Children() + "}",
       "123 246 200 111 999 020 355 642 501 000"},
      {"child without c", R"({"e":{"c":true,"r":{"n":0,"x":2}},"p":)" + Children("") + "}",
       "123 200 111 020 501 000"},
  };
  for (const Case& c : cases) {
    for (int workers : {1, 2, 8}) {
      TreeRun run("{\"p\":[" + c.group + "]}", workers);
      codes::FCode set = Digits(kTwelve);
      std::string got = run.Filter(set);
      EXPECT_EQ(got.substr(0, got.find(" | ")), c.want) << c.name;
    }
  }
  TreeRun run(R"({"p":[{"e":{"c":true,"r":{"n":1,"x":1}},"p":)" + Children() + "}]}");
  codes::FCode set = Digits(kTwelve);
  // Five codes passed the group, while its per-code children report 0 whatever they let through.
  EXPECT_EQ(run.Filter(set),
            "123 246 111 642 501 | "
            R"({"i":[{"i":[{"no":0,"m":"t.sum"},{"no":0,"m":"t.even"},{"no":0,"m":"t.kd"}],)"
            R"("no":5}],"no":5})");
}

// 1,000 codes run on the calling task, 1,001 on the workers, and a set large enough that each
// chunk is cut into several tasks: same survivors, order and nested counts with any number of
// workers.
TEST_F(GroupTest, ParallelMatchesSequential) {
  const std::string cn = R"({"p":[{"e":{"c":true,"r":{"n":0,"x":1}},"p":[)"
                         R"({"m":"t.sum","p":{"n":0,"x":12},"e":{"c":true}},)"
                         R"({"p":[{"m":"t.even"},{"m":"t.odd","p":{"v":[0,1]}}],"e":{"c":true}},)"
                         R"({"p":[{"m":"t.kd","p":{"v":{"n":0,"x":7}}}]}]}]})";
  for (size_t n : {size_t{1000}, size_t{1001}, size_t{2500}, 2 * kTaskCodes + 3}) {
    std::vector<std::string> tickets;
    // 7 and 12 share no factor, so twelve tickets in a row use each sample once (indices 0, 7, 2,
    // 9, ...) and verdicts stay mixed throughout the set.
    for (size_t i = 0; i < n; ++i) tickets.push_back(kTwelve[(i * 7) % kTwelve.size()]);
    std::string first;
    for (int workers : {1, 2, 8}) {
      TreeRun run(cn, workers);
      codes::FCode set = Digits(tickets);
      std::string got = run.Filter(set);
      // The result with one worker becomes the reference. It cannot be empty, as the count report
      // is part of the text, so later worker counts never replace it.
      if (first.empty()) first = got;
      EXPECT_EQ(got, first) << n << " codes, " << workers << " workers";
    }
  }
}

// Compound codes take the per-code path: with tolerance on, each child's ExecuteFs (false for
// every kind); with it off, each child's Execute over the code's bitmask bytes.
TEST_F(GroupTest, CompoundCodes) {
  // In bitmask form "01 5 89" is 3 0 32 0 0 3 (sum 38, first byte odd) and "2 4 68" is
  // 4 0 16 0 64 1 (sum 85, first byte even).
  const std::vector<std::string> mixed = {"015", "01 5 89", "246", "2 4 68"};
  struct Case {
    const char* group;
    const char* want;
  };
  // Under tolerance a compound collects one fault from each of the two children: 2 lies within 0~2
  // but outside 0~1. Without tolerance the bitmask sums decide, so 38 is in 30~40 while 85 and the
  // single 015 (sum 6) are not.
  const Case cases[] = {
      {R"({"e":{"c":true,"r":{"n":0,"x":2}},"p":[{"m":"t.sum","p":{"n":0,"x":99},"e":true},)"
       R"({"m":"t.even","e":true}]})",
       "015 01,5,89 246 2,4,68"},
      {R"({"e":{"c":true,"r":{"n":0,"x":1}},"p":[{"m":"t.sum","p":{"n":0,"x":99},"e":true},)"
       R"({"m":"t.even","e":true}]})",
       "015 246"},
      {R"({"p":[{"m":"t.sum","p":{"n":30,"x":40}}]})", "01,5,89"},
      {R"({"p":[{"p":[{"m":"t.sum","p":{"n":0,"x":99}}]}]})", "015 01,5,89 246 2,4,68"},
  };
  for (const Case& c : cases) {
    for (int workers : {1, 2}) {
      std::vector<std::string> tickets;
      // 300 copies of four tickets make 1,200 codes, past the 1,000 that stay on the calling task.
      for (int copy = 0; copy < 300; ++copy)
        tickets.insert(tickets.end(), mixed.begin(), mixed.end());
      TreeRun run(std::string(R"({"p":[)") + c.group + "]}", workers);
      codes::FCode set = Digits(tickets);
      std::string got = run.Filter(set);
      std::string want;
      for (int copy = 0; copy < 300; ++copy) want += (copy ? " " : "") + std::string(c.want);
      EXPECT_TRUE(got.substr(0, got.find(" | ")) == want) << c.group << ": " << got.substr(0, 80);
    }
  }
}

TEST_F(GroupTest, Chunks) {
  EXPECT_EQ(ChunkSize(1003, 7), 143u);  // 8 chunks, the last of 2 codes
  EXPECT_EQ(ChunkSize(1001, 1), 1001u);
  EXPECT_EQ(ChunkSize(1001, 2), 501u);  // 500.5 rounds away from zero
  EXPECT_EQ(ChunkSize(1001, 8), 125u);
  // Tasks: a chunk is cut into equal parts of at most kTaskCodes.
  EXPECT_EQ(TaskSize(143), 143u);
  EXPECT_EQ(TaskSize(kTaskCodes), kTaskCodes);
  // One code over the limit gives two nearly equal tasks, not a full one and a task of a single
  // code.
  EXPECT_EQ(TaskSize(kTaskCodes + 1), kTaskCodes / 2 + 1);
  EXPECT_EQ(TaskSize(10 * kTaskCodes), kTaskCodes);
}

TEST_F(GroupTest, TreeShapes) {
  struct Case {
    const char* name;
    const char* cn;
    const char* want;
  };
  // In the case of steps and groups in turn, t.step reverses the set to 200 246 123, the group
  // keeps the sums 2 and 6, and zyxz 1~1 takes the first of 200 123. Without the reversal 123
  // would come first. A whole-set step inside a group passes no single code, so its group counts
  // 0.
  const Case cases[] = {
      {"empty group passes all", R"({"p":[{"p":[]}]})", R"(123 246 200 | {"i":[{"no":3}],"no":3})"},
      {"top-level per-code condition removes nothing", R"({"p":[{"m":"t.sum","p":{"n":9,"x":9}}]})",
       R"(123 246 200 | {"i":[{"no":0,"m":"t.sum"}],"no":3})"},
      {"disabled nodes are left out",
       R"({"p":[{"m":"t.even","d":true},{"p":[{"m":"t.sum","d":true},{"m":"t.even"}]}]})",
       R"(246 200 | {"i":[{"i":[{"no":0,"m":"t.even"}],"no":2}],"no":2})"},
      {"common step found through game 0", R"({"p":[{"m":"sort.rev"}]})",
       R"(200 246 123 | {"i":[{"no":3,"m":"sort.rev"}],"no":3})"},
      {"whole-set step inside a group rejects", R"({"p":[{"p":[{"m":"sort.rev"}]}]})",
       R"( | {"i":[{"i":[{"no":0,"m":"sort.rev"}],"no":0}],"no":0})"},
      {"steps and groups in turn",
       R"({"p":[{"m":"t.step"},{"p":[{"m":"t.sum","p":{"n":0,"x":10}}]},{"m":"zyxz","p":{"n":1,"x":1}}]})",
       R"(200 | {"i":[{"no":3,"m":"t.step"},{"i":[{"no":0,"m":"t.sum"}],"no":2},{"no":1,"m":"zyxz"}],"no":1})"},
      {"a nested group counts what passed it",
       R"({"p":[{"p":[{"m":"t.sum","p":{"n":0,"x":10}},{"p":[{"m":"t.even"}]}]}]})",
       R"(200 | {"i":[{"i":[{"no":0,"m":"t.sum"},{"i":[{"no":0,"m":"t.even"}],"no":1}],"no":1}],"no":1})"},
  };
  for (const Case& c : cases) {
    TreeRun run(c.cn);
    codes::FCode set = Digits({"123", "246", "200"});
    EXPECT_EQ(run.Filter(set), c.want) << c.name;
  }
}

// The naive evaluator: the tree read straight from its JSON and walked code by code, with the
// counts of the documented algorithm. The fast path must give the same survivors, order and
// count report on random trees and sets.
struct RefNode {
  enum Kind { kGroup, kSum, kKd, kOdd, kEven, kWhole } kind = kGroup;
  std::string method;
  // On a group this turns tolerance on; on a child it marks a failure that a tolerant group may
  // count. Both flags are needed.
  bool check = false;
  Range range;  // tolerance
  Range limit;
  bool del = false;
  std::vector<bool> listed = std::vector<bool>(10, false);
  std::vector<RefNode> children;
  // Codes that passed a group, or the set size after a whole-set step; a per-code leaf keeps 0.
  int64_t count = 0;

  static RefNode Read(const Json& j) {
    RefNode n;
    n.method = j.value("m", "");
    if (j.contains("e")) {
      const Json& e = j["e"];
      if (e.is_boolean()) {
        n.check = e.get<bool>();
      } else if (e.is_object()) {
        n.check = e.value("c", false);
        if (e.contains("r")) n.range = Range{e["r"].value("n", 0), e["r"].value("x", 0)};
      }
    }
    const Json p = j.value("p", Json());
    if (n.method.empty()) {
      for (const Json& c : p) {
        // Disabled children are dropped here, as the engine does, which keeps both child lists
        // aligned by index for FastPathMatchesReference.
        if (!c.value("d", false)) n.children.push_back(Read(c));
      }
    } else if (n.method == "t.sum") {
      n.kind = kSum;
      n.limit = Range{p.value("n", 0), p.value("x", 0)};
    } else if (n.method == "t.kd") {
      n.kind = kKd;
      n.limit = Range{p["v"].value("n", 0), p["v"].value("x", 0)};
      n.del = p.value("d", false);
    } else if (n.method == "t.odd") {
      n.kind = kOdd;
      for (int v : p["v"]) n.listed[static_cast<size_t>(v)] = true;
      n.del = p.value("d", false);
    } else if (n.method == "t.even") {
      n.kind = kEven;
    } else {
      n.kind = kWhole;
      // sort.rev and t.step come without "p", and value() throws on a null Json.
      if (p.is_object()) n.limit = Range{p.value("n", 0), p.value("x", 0)};
    }
    return n;
  }

  bool Leaf(codes::CodeView code) const {
    switch (kind) {
      case kSum:
        return limit.In(Sum(code.B()));
      case kKd:
        return limit.In(Kd(code.B())) != del;
      case kOdd: {
        int64_t v = CountOdd(code.B());
        return (v < 10 && listed[static_cast<size_t>(v)]) != del;
      }
      case kEven:
        return code.Len() > 0 && code[0] % 2 == 0;
      // A whole-set step has no verdict on one code, so inside a group it counts as a failure.
      default:
        return false;
    }
  }
  // Walks the children until a failure that may not be tolerated, so later children, nested groups
  // included, neither see nor count the code. The count rises only on a pass. Compounds go to
  // ExecFs, whose verdicts differ under tolerance.
  bool Exec(codes::CodeView code) {
    if (kind != kGroup) return Leaf(code);
    if (code.IsFs()) return ExecFs(code);
    int64_t faults = 0;
    for (RefNode& c : children) {
      if (c.Exec(code)) continue;
      if (!check || !c.check) return false;
      ++faults;
    }
    // Too few faults reject as well: with 1~1 a code that passes each child has 0 and is dropped.
    if (check && !range.In(faults)) return false;
    ++count;
    return true;
  }
  bool ExecFs(codes::CodeView code) {
    if (kind != kGroup) return false;
    int64_t faults = 0;
    for (RefNode& c : children) {
      // With tolerance on, a compound fails every leaf, so two flagged leaves give two faults
      // whatever the digits. Without it the leaves judge the bitmask bytes.
      if (check ? c.ExecFs(code) : c.Exec(code)) continue;
      if (!check || !c.check) return false;
      ++faults;
    }
    if (check && !range.In(faults)) return false;
    ++count;
    return true;
  }
  // The root's run over the codes.
  void RunRoot(std::vector<codes::ByteBuffer>& codes) {
    // Each step works on what the one before it left, so the order of the children matters. The
    // root's own tolerance takes no part here; Exec applies it for the check report.
    for (RefNode& c : children) {
      if (c.kind == kGroup) {
        std::vector<codes::ByteBuffer> kept;
        for (const codes::ByteBuffer& b : codes) {
          if (c.Exec(b.View())) kept.push_back(b);
        }
        codes = std::move(kept);
      } else if (c.kind == kWhole) {
        if (c.method == "zyxz") {
          int64_t n = static_cast<int64_t>(codes.size());
          // Positions count from 1. When the range starts past the end the set stays whole: 5~9
          // over three codes keeps all three, whereas 2~9 keeps the last two.
          if (c.limit.min <= n) {
            std::vector<codes::ByteBuffer> kept;
            for (int64_t p = 1; p <= n; ++p) {
              if (p >= c.limit.min && p <= c.limit.max) kept.push_back(codes[p - 1]);
            }
            codes = std::move(kept);
          }
        } else {
          std::reverse(codes.begin(), codes.end());
        }
      } else {
        // A per-code leaf directly under the root removes nothing and skips the count below, so it
        // reports 0.
        continue;
      }
      c.count = static_cast<int64_t>(codes.size());
    }
    count = static_cast<int64_t>(codes.size());
  }
  Json CountReport() const {
    // Reports are compared as text, so members go in as "i", "no", "m". An empty group has no "i"
    // at all.
    Json o = Json::object();
    if (!children.empty()) {
      o["i"] = Json::array();
      for (const RefNode& c : children) o["i"].push_back(c.CountReport());
    }
    o["no"] = count;
    if (!method.empty()) o["m"] = method;
    return o;
  }
  bool HasWhole() const {
    if (kind == kWhole) return true;
    return std::any_of(children.begin(), children.end(),
                       [](const RefNode& c) { return c.HasWhole(); });
  }
};

// Draws request trees and tickets from one generator. The seed and the order of calls fix the
// result, so an extra Below call shifts what is drawn after it and changes what a seed in a
// failure message stands for.
class TreeMaker {
 public:
  explicit TreeMaker(uint32_t seed) : rng_(seed) {}
  int Below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

  Json Tolerance() {
    switch (Below(5)) {
      case 0:
        return true;
      case 1:
        return false;
      case 2:
        return Json{{"c", Below(3) > 0}, {"r", {{"n", Below(2)}, {"x", Below(4)}}}};
      // Null stands for no "e" key at all, which happens in two cases of five.
      default:
        return Json();
    }
  }
  Json Leaf() {
    Json n = Json::object();
    // Each per-code kind gets two cases in nine and the whole-set steps share one. Upper bounds
    // are drawn as an offset from lo, so these ranges are never reversed.
    switch (Below(9)) {
      case 0:
      case 1: {
        int lo = Below(20);
        n["m"] = "t.sum";
        n["p"] = {{"n", lo}, {"x", lo + Below(15)}};
        break;
      }
      case 2:
      case 3: {
        int lo = Below(6);
        n["m"] = "t.kd";
        n["p"] = {{"v", {{"n", lo}, {"x", lo + Below(5)}}}, {"d", Below(3) == 0}};
        break;
      }
      case 4:
      case 5: {
        n["m"] = "t.odd";
        Json v = Json::array();
        for (int k = 0; k < 4; ++k) {
          if (Below(2)) v.push_back(k);
        }
        if (v.empty()) v.push_back(Below(4));  // a value set that chooses nothing is refused
        n["p"] = {{"v", v}, {"d", Below(4) == 0}};
        break;
      }
      case 6:
      case 7:
        n["m"] = "t.even";
        break;
      default:
        n["m"] = Below(2) ? "sort.rev" : "t.step";
    }
    return n;
  }
  Json Node(int depth) {
    // Root starts at depth 1, so groups nest at most three deep below it. At depth 3 the condition
    // short-circuits and uses no draw.
    Json n = depth < 3 && Below(10) < 3 ? Group(depth + 1) : Leaf();
    Json e = Tolerance();
    if (!e.is_null()) n["e"] = e;
    if (Below(15) == 0) n["d"] = true;
    return n;
  }
  Json Group(int depth) {
    Json p = Json::array();
    // Zero children is a valid outcome: an empty group has no faults and passes each code, unless
    // its tolerance range starts above 0.
    for (int k = Below(5); k > 0; --k) p.push_back(Node(depth));
    return Json{{"p", p}};
  }
  Json Root() {
    Json top = Json::array();
    for (int k = 1 + Below(3); k > 0; --k) {
      switch (Below(8)) {
        case 0:
          top.push_back(Leaf());
          break;
        case 1: {
          // lo reaches 39 while a set may hold 0, 1 or 7 codes, so a range that starts past the
          // end can come up too.
          int lo = Below(40);
          top.push_back(Json{{"m", "zyxz"}, {"p", {{"n", lo}, {"x", lo + Below(3000)}}}});
          break;
        }
        default: {
          Json g = Group(1);
          Json e = Tolerance();
          if (!e.is_null()) g["e"] = e;
          top.push_back(g);
        }
      }
    }
    Json root = Json{{"p", top}};
    Json e = Tolerance();
    if (!e.is_null()) root["e"] = e;
    return root;
  }
  std::vector<std::string> Tickets(size_t n, bool compound) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n; ++i) {
      if (compound && Below(3) == 0) {
        out.push_back(fmt::format("{}{} {} {}", Below(10), Below(10), Below(10), Below(10)));
      } else {
        out.push_back(fmt::format("{}{}{}", Below(10), Below(10), Below(10)));
      }
    }
    return out;
  }

 private:
  std::mt19937 rng_;
};

TEST_F(GroupTest, FastPathMatchesReference) {
  const size_t sizes[] = {0, 1, 7, 1000, 1001, 1500, 3000};
  const int workers[] = {1, 2, 8};
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    TreeMaker make(seed);
    Json cn = make.Root();
    // 7 sizes, 2 ticket kinds and 3 worker counts share no factor, so 42 seeds in a row cover each
    // combination once and the 300 seeds at least seven times.
    size_t n = sizes[seed % std::size(sizes)];
    std::vector<std::string> tickets = make.Tickets(n, seed % 2 == 0);

    RefNode ref = RefNode::Read(cn);
    codes::FCode ref_set = Digits(tickets);
    std::vector<codes::ByteBuffer> codes;
    // The reference works on its own list of codes, while ref_set stays behind for its codec,
    // which turns the survivors into text.
    for (size_t i = 0; i < ref_set.List().size(); ++i) codes.emplace_back(ref_set[i]);
    ref.RunRoot(codes);
    std::string want;
    for (size_t i = 0; i < codes.size(); ++i) {
      want += (i ? " " : "") + ref_set.codec().String(codes[i].View());
    }
    want += " | " + DumpJson(ref.CountReport());

    TreeRun run(DumpJson(cn), workers[seed % 3]);
    codes::FCode set = Digits(tickets);
    ASSERT_EQ(run.Filter(set), want) << "seed " << seed << " tree " << DumpJson(cn);

    // Execute of a group on one code gives the batch verdict.
    codes::FCode probe = Digits(make.Tickets(20, false));
    // Exec keeps raising the reference counts, which no longer matters: their report went into
    // want above.
    for (size_t c = 0; c < ref.children.size(); ++c) {
      if (ref.children[c].kind != RefNode::kGroup) continue;
      for (size_t i = 0; i < probe.List().size(); ++i) {
        EXPECT_EQ(run.root.children()[c]->Execute(probe[i]), ref.children[c].Exec(probe[i]))
            << "seed " << seed << " code " << probe.Text(i);
      }
    }
    // The check report of a single code has the per-code verdict, with the root's tolerance.
    if (ref.HasWhole()) continue;
    // Trees with a whole-set step are skipped because Debug counts that step as passed while Leaf
    // rejects it. Exec runs on the root itself here, so leaves directly under it judge the code
    // although the batch run ignores them.
    for (size_t i = 0; i < probe.List().size(); ++i) {
      EXPECT_EQ(run.root.Debug(probe[i]).pass, ref.Exec(probe[i]))
          << "seed " << seed << " code " << probe.Text(i);
    }
  }
}

TEST_F(GroupTest, BuildErrors) {
  // A null or numeric child, a "p" that is an object and a group without "p" give one and the same
  // error. Names are looked up at depth too, but not for a disabled node.
  EXPECT_EQ(BuildError(R"({"p":[{"m":"t.sum"},{"e":true}]})"), "无效过滤参数") << "no p";
  EXPECT_EQ(BuildError(R"({"p":[null]})"), "无效过滤参数");
  EXPECT_EQ(BuildError(R"({"p":[3]})"), "无效过滤参数");
  EXPECT_EQ(BuildError(R"({"p":{}})"), "无效过滤参数");
  EXPECT_EQ(BuildError(R"({"p":[{"p":[{"m":"nope"}]}]})"), "无效过滤条件: nope");
  EXPECT_EQ(BuildError(R"({"p":[{"m":"sjzs"}]})"), "选取注数有误");
  EXPECT_EQ(BuildError(R"({"p":[{"m":"nope","d":true}]})"), "") << "a disabled node builds nothing";
  EXPECT_EQ(BuildError(R"({"p":[{"m":"t.odd","p":{"v":[10]}}]})"), "无效参数设置");
}

// A chain of `levels` groups, the root included, with one module in the deepest.
std::string Chain(int levels) {
  std::string cn;
  for (int i = 0; i < levels; ++i) cn += R"({"p":[)";
  cn += R"({"m":"t.even"})";
  for (int i = 0; i < levels; ++i) cn += "]}";
  return cn;
}

TEST_F(GroupTest, TreesDeeperThanTheBoundAreRefused) {
  EXPECT_EQ(BuildError(Chain(kMaxTreeDepth)), "");
  EXPECT_EQ(BuildError(Chain(kMaxTreeDepth + 1)), "条件树超过64层");
  // Levels count along each path, not across siblings.
  std::string wide = R"({"p":[)";
  // The root adds one level to each chain, so each path is exactly at the bound although the tree
  // holds 3 × 63 + 1 = 190 groups.
  for (int i = 0; i < 3; ++i) wide += (i ? "," : "") + Chain(kMaxTreeDepth - 1);
  EXPECT_EQ(BuildError(wide + "]}"), "");
  TreeRun deepest(Chain(kMaxTreeDepth));
  codes::FCode set = Digits({"246", "123"});
  deepest.root.ExecuteMulti(set);
  EXPECT_EQ(Show(set), "246");
}

TEST_F(GroupTest, CheckReports) {
  struct Case {
    const char* name;
    const char* cn;
    const char* code;
    const char* want;
  };
  // In the reports "k" marks a pass and "e" a tolerated failure. "f" on a group is its range and
  // fault count: 246 has sum 12, outside 0~3, hence "0~1=1". A failure that may not be tolerated
  // is not counted, so that case shows "0~5=0" and still fails. Debug goes on to the remaining
  // children after a failure, unlike RefNode::Exec.
  const Case cases[] = {
      {"tolerated failure",
       R"({"p":[{"e":{"c":true,"r":{"n":0,"x":1}},"i":7,"p":[)"
       R"({"m":"t.sum","p":{"n":0,"x":3},"e":{"c":true}},{"m":"t.even"}]}]})",
       "246",
       R"({"v":[{"f":"0~1=1","i":7,"v":[{"m":"t.sum","v":12,"f":"0~3","e":true},)"
       R"({"m":"t.even","v":2,"k":true}],"k":true}]} pass)"},
      {"whole-set module counts as passed", R"({"p":[{"p":[{"m":"sjzs","p":{"n":1}}]}]})", "123",
       R"({"v":[{"v":[{"m":"sjzs","f":"💡 不支持校验","k":true}],"k":true}]} pass)"},
      {"failure without tolerance, every child reported",
       R"({"p":[{"p":[{"m":"t.even"},{"m":"t.sum","p":{"n":0,"x":9}}]}]})", "123",
       R"({"v":[{"v":[{"m":"t.even","v":1},{"m":"t.sum","v":6,"f":"0~9","k":true}]}]} fail)"},
      {"untolerable failure under tolerance",
       R"({"p":[{"e":{"c":true,"r":{"n":0,"x":5}},"p":[{"m":"t.even"}]}]})", "123",
       R"({"v":[{"f":"0~5=0","v":[{"m":"t.even","v":1}]}]} fail)"},
      {"root tolerance applies",
       R"({"e":{"c":true,"r":{"n":1,"x":1}},"p":[{"m":"t.even","e":true}]})", "123",
       R"({"f":"1~1=1","v":[{"m":"t.even","v":1,"e":true}]} pass)"},
  };
  for (const Case& c : cases) {
    TreeRun run(c.cn);
    codes::FCode one = Digits({c.code});
    DebugResult r = run.root.Debug(one[0]);
    EXPECT_EQ(DumpJson(r.report) + (r.pass ? " pass" : " fail"), c.want) << c.name;
  }
}

}  // namespace
}  // namespace kelto::filter
