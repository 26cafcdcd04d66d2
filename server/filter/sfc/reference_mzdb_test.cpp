#include "filter/sfc/reference_mzdb.h"

#include <gtest/gtest.h>

#include "filter/sfc/reference_testing.h"

namespace kelto::filter::sfc {
namespace {

using testing::BuildError;
using testing::Check;
using testing::Files;
using testing::kAll0;
using testing::kAll1;
using testing::kAll3;
using testing::Lines;
using testing::Node;
using testing::Ranges;
using testing::Verdicts;

struct DbRow {
  int ha, hb, n, x, sn, sx;
  bool on = true;
};

Json MzDb(const std::vector<DbRow>& rows, const std::vector<std::string>& a,
          const std::vector<std::string>& b, Json e = Ranges(0, 0, 0, 0)) {
  Json h = Json::array();
  for (const DbRow& r : rows) {
    h.push_back({{"c", r.on},
                 {"ha", r.ha},
                 {"hb", r.hb},
                 {"hit", {{"e", {{"n", r.n}, {"x", r.x}}}, {"s", {{"n", r.sn}, {"x", r.sx}}}}}});
  }
  return {{"e", std::move(e)},
          {"c", testing::Flags()},
          {"h", std::move(h)},
          {"fa", Files({a})},
          {"fb", Files({b})}};
}

// A {3…, 1…} against B {3…, 3…}: the code of fourteen 3s hits one A and two B tickets in all
// 14 (d = −1), fourteen 1s one A and no B (d = 1), fourteen 0s none of either (d = 0).
const std::vector<std::string> kA = {kAll3, kAll1};
const std::vector<std::string> kB = {kAll3, kAll3};
const DbRow kAll14 = {14, 14, 0, 0, 0, 0};
const DbRow kAll14Super = {14, 14, 0, 0, -1, 1};

TEST(MzDbTest, RowsAndTolerance) {
  struct Case {
    Json p;
    const char* want;  // for kAll3, kAll1, kAll0
  };
  const Case cases[] = {
      {MzDb({kAll14}, kA, kB), "001"},
      {MzDb({kAll14}, kA, kA), "111"},
      // "#" in a ticket is never hit; "*" is hit by every played outcome.
      {MzDb({{13, 13, 0, 0, 0, 0}}, {"3333333333333#"}, {"*************#"}), "100"},
      // One row outside its match range and inside its super range is tolerated.
      {MzDb({kAll14Super}, kA, kB, Ranges(0, 1, 0, 0)), "111"},
      {MzDb({kAll14}, kA, kB, Ranges(0, 1, 0, 0)), "001"},
      {MzDb({kAll14Super, kAll14Super}, kA, kB, Ranges(0, 1, 0, 0)), "001"},
      // With the tolerance on, no failing row lies outside 1~2 as well.
      {MzDb({{0, 0, 0, 0, 0, 0}}, {kAll1}, {kAll1}, Ranges(1, 2, 0, 2)), "000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Verdicts(Node("mzdb", c.p), {kAll3, kAll1, kAll0}), c.want) << c.p;
}

TEST(MzDbTest, Report) {
  const DebugResult r =
      Check(Node("mzdb", MzDb({kAll14Super, kAll14}, kA, kB, Ranges(0, 2, 0, 1))), kAll3);
  EXPECT_TRUE(r.pass);
  EXPECT_EQ(
      r.report.dump(),
      R"j({"m":"mzdb","v":[{"i":{"t":"A(14=1) - B(14=2)"},"f":"匹配=0~0,超匹配=-1~1","v":-1},)j"
      R"j({"i":{"t":"A(14=1) - B(14=2)"},"f":"匹配=0~0,超匹配=0~0","v":-1}],)j"
      R"j("f":"0~2,0~1 = 2,1","k":true})j");
}

TEST(MzDbTest, ParameterErrors) {
  Json no_flags = MzDb({kAll14}, kA, kB);
  no_flags["c"] = Json::array({false, false});
  Json no_check = MzDb({kAll14}, kA, kB);
  no_check.erase("c");
  const struct {
    Json p;
    const char* want;
  } cases[] = {
      {no_flags, "未选择计算位置"},
      {no_check, "未选择计算位置"},
      {MzDb({{14, 14, 0, 0, 0, 0, false}}, kA, kB), "未激活命中参数"},
      {MzDb({{520, 14, 0, 0, 0, 0}}, kA, kB), "无效过滤参数"},
      {MzDb({{14, -1, 0, 0, 0, 0}}, kA, kB), "无效过滤参数"},
      {MzDb({kAll14}, {}, kB), "对比号码为空"},
      {MzDb({kAll14}, kA, {}), "对比号码为空"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildError(Node("mzdb", c.p)), c.want) << c.p;
}

Json MzDbPl(std::vector<Json> records, int en, int ex) {
  return Node("mzdb.pl", {{"e", {{"n", en}, {"x", ex}}}, {"h", std::move(records)}});
}

TEST(MzDbPlTest, FailingRecords) {
  const Json ok = MzDb({kAll14}, kA, kA);
  const Json fails = MzDb({kAll14}, kA, kB);
  // 0~3 leaves the tolerance off: the first failing record rejects.
  EXPECT_EQ(Verdicts(MzDbPl({ok, fails}, 0, 3), {kAll3, kAll0}), "01");
  EXPECT_EQ(Verdicts(MzDbPl({ok, ok}, 1, 3), {kAll3}), "0");
  EXPECT_EQ(Verdicts(MzDbPl({ok, fails}, 1, 3), {kAll3}), "1");
  const DebugResult r = Check(MzDbPl({ok, fails}, 1, 3), kAll3);
  EXPECT_EQ(r.report["f"], "1~3=1");
  EXPECT_EQ(r.report["v"][1]["i"]["t"], "#️⃣ 2");
  EXPECT_EQ(r.report["v"][1]["f"], "0~0,0~0=1,1");
  EXPECT_EQ(r.report["v"][0]["k"], true);
  EXPECT_EQ(BuildError(MzDbPl({}, 0, 0)), "未激活命中参数");
}

// Pairs (3… | 3…), (1… | 3…), (3… | 0…): the differences of the best hits are 0, −14, 14 for
// fourteen 3s, 0, 14, 0 for fourteen 1s and 0, 0, −14 for fourteen 0s.
Json PlDb(Json e) {
  Json p = {{"fa", Files({{kAll3}, {kAll1}, {kAll3}})}, {"fb", Files({{kAll3}, {kAll3}, {kAll0}})}};
  if (!e.is_null()) p["e"] = std::move(e);
  return Node("pldb.adv", std::move(p));
}

TEST(PlDbTest, Pairs) {
  const Json on01 = {{"c", true}, {"r", {{"n", 0}, {"x", 1}}}};
  EXPECT_EQ(Verdicts(PlDb(on01), {kAll3, kAll1, kAll0}), "011");
  EXPECT_EQ(Verdicts(PlDb(Json()), {kAll3, kAll1, kAll0}), "111");
  EXPECT_EQ(Verdicts(PlDb(false), {kAll3, kAll1, kAll0}), "111");
  // A bare true is on with the range 0~0.
  EXPECT_EQ(Verdicts(PlDb(true), {kAll3, kAll1, kAll0}), "000");

  Json named = PlDb(on01);
  named["p"]["fa"][0]["f"] = "/refs/a.txt";
  named["p"]["h"] = {{"n", 1}, {"x", 2.5}};
  const DebugResult r = Check(named, kAll3);
  EXPECT_FALSE(r.pass);
  EXPECT_EQ(r.report["v"][0].dump(),
            R"({"i":{"t":"#️⃣ 1","f":"A(/refs/a.txt) - B() = 14 - 14 "},"v":0,"k":true})");
  EXPECT_EQ(r.report["f"], "1.000000~2.500000=2");
}

TEST(PlDbTest, Files) {
  // An entry without tickets is an empty set whose best hit is 0.
  Json p = {{"e", {{"c", true}, {"r", {{"n", 0}, {"x", 0}}}}},
            {"fa", Json::array({Lines({"// none"})})},
            {"fb", Files({{kAll0}})}};
  EXPECT_EQ(Verdicts(Node("pldb.adv", p), {kAll3, kAll0}), "10");
  p["fa"] = Files({{kAll3}, {kAll1}});
  p["fb"] = Files({{kAll0}, {kAll0}, {kAll3}});
  EXPECT_EQ(BuildError(Node("pldb.adv", p)), "两组号码个数不一致");
  p["fb"] = Json::array();
  EXPECT_EQ(BuildError(Node("pldb.adv", p)), "对比号码为空");
  // Game 17 reads the files with the 14-match codec, which takes a ticket of two matches that
  // the any-9 codec refuses.
  const Json two = Files({{"31 3 # # # # # # # # # # # #"}});
  EXPECT_EQ(BuildError(Node("pldb.adv", {{"fa", two}, {"fb", two}}), 17), "");
}

}  // namespace
}  // namespace kelto::filter::sfc
