/*
 * Checks the condition module kinds from JSON parameters to results: single-code kinds are judged
 * both one by one and as a batch, and whole-set kinds reshape a small set of three-digit tickets.
 * The fixture prepares a kind and keeps it alive together with its JSON. Helpers turn verdicts,
 * reports and sets into short strings, so one comparison covers the kept codes, their order and
 * the stored count. Value functions are tiny, which lets the expected verdicts be traced by hand.
 */
#include "filter/kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "lib/error.h"
#include "testing/testcodec/digit3.h"

namespace kelto::filter {
namespace {

int64_t First(std::span<const uint8_t> b) { return b.empty() ? 0 : b[0]; }

// A kind prepared from a node text; the node and the request stay alive with the fixture.
class KindsTest : public ::testing::Test {
 protected:
  void SetUp() override { testcodec::RegisterDigit3(); }

  // Binds the node, then the request, then calls BeforeExecute, since the random kinds read the
  // issue there. The result has the concrete type K and stays valid until the fixture is
  // destroyed.
  template <class K>
  K& Prepare(std::unique_ptr<K> kind, const std::string& node, const std::string& root = "{}") {
    // Each Json sits in its own heap allocation, so the raw pointers handed out below stay valid
    // when the vector grows.
    nodes_.push_back(std::make_unique<Json>(Json::parse(node)));
    nodes_.push_back(std::make_unique<Json>(Json::parse(root)));
    std::unique_ptr<Condition> c = GetCondition();
    c->Unmarshal(nodes_[nodes_.size() - 2].get());
    kind->SetParams(nodes_.back().get());
    kind->BeforeExecute(std::move(c));
    // Moving the unique_ptr does not move the kind, so the reference taken here outlives the
    // push_back.
    K& k = *kind;
    kinds_.push_back(std::move(kind));
    return k;
  }

  // Gives the message of the Error thrown while preparing, or an empty text when nothing was
  // thrown. Another exception type passes through and fails the test.
  std::string PrepareError(std::unique_ptr<Module> kind, const std::string& node) {
    try {
      Prepare(std::move(kind), node);
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  }

  // Verdicts of codes whose first byte is each value, by Execute; the batch path must agree.
  static std::string Verdicts(Module& m, std::initializer_list<uint8_t> firsts) {
    codes::CodeList list;
    std::string by_code;
    for (uint8_t f : firsts) {
      uint8_t b[3] = {f, 0, 0};
      list.Append(codes::CodeView(b, 3, {}));
      // The code is read back from the list, so Execute sees the same stored bytes that Select
      // gets through the batch.
      by_code += m.Execute(list[list.size() - 1]) ? '1' : '0';
    }
    Selection sel;
    sel.Fill(list.size());
    m.Select(Batch(list, 0, list.size()), sel);
    std::string by_batch(list.size(), '0');
    // Selection entries are used as offsets into the batch; those that survive turn from 0 to 1.
    for (size_t j = 0; j < sel.size(); ++j) by_batch[sel[j]] = '1';
    EXPECT_EQ(by_code, by_batch) << "Select and Execute disagree";
    return by_code;
  }

  // Joins the dumped report and the verdict, so a comparison also fixes the order of the report
  // fields.
  static std::string Report(Module& m, uint8_t first) {
    uint8_t b[3] = {first, 0, 0};
    DebugResult r = m.Debug(codes::CodeView(b, 3, {}));
    return DumpJson(r.report) + (r.pass ? " pass" : " fail");
  }

  static codes::FCode Digits(std::initializer_list<const char*> tickets) {
    codes::FCode set = codes::NewFCode(4);
    for (const char* t : tickets) set.AddStr(t);
    return set;
  }

  static std::string Show(const codes::FCode& set) {
    std::string out;
    for (size_t i = 0; i < set.List().size(); ++i) out += (i ? " " : "") + set.Text(i);
    return out;
  }

  // Members are destroyed in reverse order, so the kinds go before the Json they were given
  // pointers to; keep this declaration order.
  std::vector<std::unique_ptr<Json>> nodes_;
  std::vector<std::unique_ptr<Module>> kinds_;
};

TEST_F(KindsTest, FilterInt) {
  auto& k = Prepare(std::make_unique<FilterInt>(First), R"({"m":"hz","p":{"n":3,"x":5},"i":"s"})");
  // Both ends of 3~5 are inclusive.
  EXPECT_EQ(Verdicts(k, {2, 3, 4, 5, 6}), "01110");
  EXPECT_EQ(Report(k, 4), R"({"m":"hz","i":"s","v":4,"f":"3~5"} pass)");
  auto& none = Prepare(std::make_unique<FilterInt>(First), R"({"m":"hz"})");
  EXPECT_EQ(Verdicts(none, {0, 1}), "10") << "no p: only 0 passes";
  // Three two-byte groups flagged as a compound code, which single-code kinds must reject whatever
  // the range.
  uint8_t fs[6] = {1, 0, 1, 0, 1, 0};
  codes::CodeFlags flags;
  flags.bits = codes::CodeFlags::kFs | codes::CodeFlags::kBin;
  EXPECT_FALSE(k.ExecuteFs(codes::CodeView(fs, 6, flags)));
}

TEST_F(KindsTest, FilterFloat64) {
  // Indexed by the first byte. Against 1.5~2.5 the first is only 0.000000005 too high and passes,
  // the last is 0.00000002 too high and fails; 1.4999999 fails because the lower end has no
  // tolerance.
  const double values[] = {2.500000005, 1.4999999, 2.0, std::numeric_limits<double>::quiet_NaN(),
                           2.50000002};
  // Captures the local table by reference. The fixture keeps the kind longer than the table, so f
  // may run only inside this test body.
  auto f = [&](std::span<const uint8_t> b) { return values[b[0]]; };
  auto& k = Prepare(std::make_unique<FilterFloat64>(f), R"({"m":"mean","p":{"n":1.5,"x":2.5}})");
  EXPECT_EQ(Verdicts(k, {0, 1, 2, 3, 4}), "10100");
  EXPECT_EQ(Report(k, 2), R"({"m":"mean","v":2.0,"f":"1.500000~2.500000"} pass)");
  // The real-range editor's form: the range inside "v".
  auto& editor = Prepare(std::make_unique<FilterFloat64>(f),
                         R"({"m":"mean","p":{"v":{"n":1.5,"x":2.5},"d":false}})");
  EXPECT_EQ(Verdicts(editor, {0, 1, 2, 3, 4}), "10100");
}

TEST_F(KindsTest, FilterIntAdv) {
  auto& keep = Prepare(std::make_unique<FilterIntAdv>(First, 20), R"({"m":"a","p":{"v":[3,7]}})");
  // With a largest value of 20 the table covers 0 to 20: 20 is inside but not listed, while 21 and
  // 200 lie outside and count as not listed.
  EXPECT_EQ(Verdicts(keep, {7, 8, 3, 20, 21, 200}), "101000");
  EXPECT_EQ(Report(keep, 7), R"({"m":"a","v":7,"f":"保留|3,7"} pass)");
  auto& drop =
      Prepare(std::make_unique<FilterIntAdv>(First, 20), R"({"m":"a","p":{"v":[3,7],"d":true}})");
  EXPECT_EQ(Verdicts(drop, {7, 8, 200}), "011") << "a value past the table is not listed";
  // A largest value of 0 still gives ten entries, so 9 can be listed, whereas listing 10 is
  // refused just below.
  auto& ten = Prepare(std::make_unique<FilterIntAdv>(First, 0), R"({"p":{"n":0,"x":9}})");
  EXPECT_EQ(Verdicts(ten, {0, 9, 10}), "110");
  EXPECT_EQ(PrepareError(std::make_unique<FilterIntAdv>(First, 0), R"({"p":{"v":[10]}})"),
            "无效参数设置");
  // The message counts items from 1, so the text at index 1 is item 2.
  EXPECT_EQ(PrepareError(std::make_unique<FilterIntAdv>(First, 20), R"({"p":{"v":[1,"x"]}})"),
            "数组第2项不是整数");
  // A negative computed value never reads outside the table.
  auto neg = [](std::span<const uint8_t>) -> int64_t { return -1; };
  auto& n = Prepare(std::make_unique<FilterIntAdv>(neg, 20), R"({"p":{"v":[3]}})");
  EXPECT_EQ(Verdicts(n, {1}), "0");
}

TEST_F(KindsTest, FilterIntKeep) {
  auto& k = Prepare(std::make_unique<FilterIntKeep>(First),
                    R"({"m":"k","p":{"v":{"n":2,"x":4},"d":true}})");
  // With "d" true the range 2~4 is inverted: 3 fails, 5 and 1 pass.
  EXPECT_EQ(Verdicts(k, {3, 5, 1}), "011");
  EXPECT_EQ(Report(k, 3), R"({"m":"k","v":3,"f":"滤除|2~4","r":false} fail)");
  EXPECT_EQ(Report(k, 5), R"({"m":"k","v":5,"f":"滤除|2~4","r":true} pass)");
}

TEST_F(KindsTest, FilterIntInAdv) {
  // Writes nothing for a first byte of 0, so the empty list relies on the caller having cleared
  // out.
  auto values = [](std::span<const uint8_t> b, std::vector<int64_t>& out) {
    if (b[0] == 1) out = {2, 9};
    if (b[0] == 2) out = {2, 3};
  };
  auto& k = Prepare(std::make_unique<FilterIntInAdv>(values, 20), R"({"m":"in","p":{"v":[9]}})");
  EXPECT_EQ(Verdicts(k, {1, 2, 0}), "100") << "an empty list has no listed value";
  EXPECT_EQ(Report(k, 1), R"({"m":"in","v":"2,9","f":"保留|9","r":true} pass)");
  EXPECT_EQ(Report(k, 0), R"({"m":"in","v":"","f":"保留|9","r":false} fail)");
  auto& d =
      Prepare(std::make_unique<FilterIntInAdv>(values, 20), R"({"m":"in","p":{"v":[9],"d":true}})");
  // The first code gives 2 and 9 and fails because one listed value is enough; the second gives 2
  // and 3 and passes.
  EXPECT_EQ(Verdicts(d, {1, 2}), "01");
  EXPECT_EQ(Report(d, 1), R"({"m":"in","v":"2,9","f":"滤除|9","r":false} fail)");
}

TEST_F(KindsTest, WholeSetKindsRejectSingleCodes) {
  auto& k = Prepare(std::make_unique<FilterSortReverse>(), R"({"m":"sort.rev","i":1})");
  EXPECT_EQ(Verdicts(k, {1, 2}), "00");
  EXPECT_EQ(Report(k, 1), R"({"m":"sort.rev","i":1,"f":"💡 不支持校验"} pass)");
  auto& e = Prepare(std::make_unique<FilterEmpty>(), R"({})");
  EXPECT_EQ(Verdicts(e, {1}), "0");
  DebugResult r = e.Debug(codes::CodeView());
  // Unlike the whole-set kinds, whose report counts as passed, the blank kind gives a null report
  // and a failed verdict.
  EXPECT_TRUE(r.report.is_null());
  EXPECT_FALSE(r.pass);
}

TEST_F(KindsTest, FilterRandom) {
  // Builds a fresh set of ten ascending codes on each call, so no pick sees the deletions of an
  // earlier one.
  auto pick = [&](const std::string& p, const std::string& root = "{}") {
    codes::FCode set =
        Digits({"000", "111", "222", "333", "444", "555", "666", "777", "888", "999"});
    auto& k = Prepare(std::make_unique<FilterRandom>(), R"({"m":"sjzs","p":)" + p + "}", root);
    k.ExecuteMulti(set);
    return Show(set) + " no=" + DumpJson(k.Count()["no"]);
  };
  std::string three = pick(R"({"n":3,"rs":42})");
  EXPECT_EQ(three, pick(R"({"n":"3","rs":42})")) << "a text count reads alike";
  EXPECT_EQ(three, pick(R"({"n":3,"rs":42})")) << "the same seed picks the same codes";
  // Three codes have two spaces between them and one more before "no=".
  EXPECT_EQ(std::count(three.begin(), three.end(), ' '), 3) << three;
  // Holds for these two fixed seeds; different seeds are not bound to pick different codes.
  EXPECT_NE(three, pick(R"({"n":3,"rs":43})"));
  // The kept codes keep their order (the set was ascending).
  std::vector<std::string> kept;
  std::istringstream words(three.substr(0, three.find(" no=")));
  for (std::string w; words >> w;) kept.push_back(w);
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end())) << three;
  EXPECT_EQ(pick(R"({"n":3,"i":"abc"})"), pick(R"({"n":3,"i":"abc"})", R"({"ss":7})"))
      << "a text seed wins over the issue";
  EXPECT_EQ(pick(R"({"n":3,"rs":5})", R"({"ss":2})"), pick(R"({"n":3,"rs":7})"))
      << "5 XOR issue 2 is seed 7";
  EXPECT_EQ(pick(R"({"n":10})"), "000 111 222 333 444 555 666 777 888 999 no=10");
  EXPECT_EQ(pick(R"({"n":0})"), " no=0");
  // In turn: no count, trailing letter, negative, fraction, and "p" itself null.
  for (const char* bad : {R"({})", R"({"n":"3a"})", R"({"n":-1})", R"({"n":1.5})", R"(null)"}) {
    EXPECT_EQ(PrepareError(std::make_unique<FilterRandom>(), std::string(R"({"p":)") + bad + "}"),
              "选取注数有误")
        << bad;
  }
}

TEST_F(KindsTest, SeedDerivation) {
  EXPECT_EQ(Fnv1(""), 2166136261u);
  // The multiplication gives 0x050c5d1f, and XOR with 0x61, the letter a, makes 0x050c5d7e.
  EXPECT_EQ(Fnv1("a"), 0x050c5d7eu);
  Json p = Json::parse(R"({"rs":1,"i":"a"})");
  // The text hides the issue 99 completely; below, without a text, 1 XOR 6 gives 7, and issues of
  // 0 or less change nothing.
  EXPECT_EQ(RandomSeed(&p, 99), 1 ^ 0x050c5d7e);
  Json q = Json::parse(R"({"rs":1})");
  EXPECT_EQ(RandomSeed(&q, 6), 7);
  EXPECT_EQ(RandomSeed(&q, 0), 1);
  EXPECT_EQ(RandomSeed(nullptr, -3), 0);
  // Equal seeds must stay in step through a hundred draws, each below the bound.
  SeededRandom a(5), b(5);
  for (int i = 0; i < 100; ++i) {
    uint64_t x = a.Below(7);
    EXPECT_EQ(x, b.Below(7));
    EXPECT_LT(x, 7u);
  }
}

TEST_F(KindsTest, SimpleSelect) {
  auto select = [&](const std::string& node, std::initializer_list<const char*> codes) {
    codes::FCode set = Digits(codes);
    auto& k = Prepare(std::make_unique<FilterSimpleSelect>(), node);
    k.ExecuteMulti(set);
    return Show(set) + " no=" + DumpJson(k.Count()["no"]);
  };
  const auto five = {"111", "222", "333", "444", "555"};
  EXPECT_EQ(select(R"({"p":{"n":2,"x":3}})", five), "222 333 no=2");
  EXPECT_EQ(select(R"({"p":{"n":5,"x":9}})", five), "555 no=1");
  EXPECT_EQ(select(R"({"p":{"n":6,"x":9}})", five), "111 222 333 444 555 no=5");
  EXPECT_EQ(select(R"({})", five), " no=0") << "0~0 deletes every code";
  // Positions start at 1, so a negative start simply keeps everything up to 1.
  EXPECT_EQ(select(R"({"p":{"n":-2,"x":1}})", five), "111 no=1");
}

TEST_F(KindsTest, Orderings) {
  auto order = [&](std::unique_ptr<Module> kind, std::initializer_list<const char*> codes,
                   const std::string& node = "{}") {
    codes::FCode set = Digits(codes);
    Module& k = Prepare(std::move(kind), node);
    k.ExecuteMulti(set);
    return Show(set) + " no=" + DumpJson(k.Count()["no"]);
  };
  EXPECT_EQ(order(std::make_unique<FilterSortReverse>(), {"111", "222", "333"}),
            "333 222 111 no=3");
  EXPECT_EQ(order(std::make_unique<FilterSortReverse>(), {"111"}), "111 no=1");
  EXPECT_EQ(order(std::make_unique<FilterSortReverse>(), {}), " no=0");
  EXPECT_EQ(order(std::make_unique<FilterSortAsc>(), {"321", "123", "213"}), "123 213 321 no=3");
  EXPECT_EQ(order(std::make_unique<FilterSortDesc>(), {"123", "321", "213"}), "321 213 123 no=3");
  const auto ten = {"000", "111", "222", "333", "444", "555", "666", "777", "888", "999"};
  std::string a = order(std::make_unique<FilterSortRandom>(), ten, R"({"p":{"rs":9}})");
  EXPECT_EQ(a, order(std::make_unique<FilterSortRandom>(), ten, R"({"p":{"rs":9}})"));
  EXPECT_NE(a, order(std::make_unique<FilterSortRandom>(), ten, R"({"p":{"rs":10}})"));
  // A shuffle only reorders codes of equal width, so the text length must match the unshuffled
  // one.
  EXPECT_EQ(a.size(), std::string("000 111 222 333 444 555 666 777 888 999 no=10").size());
}

}  // namespace
}  // namespace kelto::filter
