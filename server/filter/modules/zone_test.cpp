/*
 * Tests the "t.s.qj" condition, which cuts the ordered range of codes into "i" zones and keeps the
 * codes whose zone is listed in "v", or drops them when "d" is true. The tests join JSON fragments
 * into a node text and hand it to shared helpers: Verdicts gives one character per code, Check the
 * explained result, and BuildError the message for refused parameters. Nodes name the module by
 * its id, so the fixture registers the modules before each test.
 */
#include "filter/modules/zone.h"

#include <gtest/gtest.h>

#include "filter/modules/modules_testing.h"

namespace kelto::filter::modules {
namespace {

using testing::BuildError;
using testing::Check;
using testing::kCompound;
using testing::Verdicts;

// The 7-star titles of 3 and 4 zones.
const char* kThree =
    R"("z":{"i":3,"t":"3分区"},"t":["000000+0 ~ 333332+14","333333+0 ~ 666665+14","666666+0 ~ 999999+14"])";
const char* kFour = R"("z":{"i":4,"t":"4分区"},"t":["1区","2区","3区","4区"])";

std::string Node(const char* id, const std::string& p) {
  return std::string(R"({"m":")") + id + R"(","p":{)" + p + "}}";
}

class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestModules(); }
};

TEST_F(ZoneTest, SevenStarZones) {
  const std::vector<std::string> codes = {"9 9 9 9 9 9+0", "6 6 6 6 6 6+0", "6 6 6 6 6 5+14",
                                          kCompound};
  // 999999 and 666666 fall in zone 2 and 666665 in zone 1; its seventh number 14 does not lift it
  // over the border.
  EXPECT_EQ(Verdicts(10, Node("t.s.qj", std::string(kThree) + R"(,"v":[2])"), codes), "1100");
  EXPECT_EQ(Verdicts(10, Node("t.s.qj", std::string(kThree) + R"(,"v":[2],"d":true)"), codes),
            "0011");
  // A compound code lies in zone 0.
  EXPECT_EQ(Verdicts(10, Node("t.s.qj", std::string(kThree) + R"(,"v":[0])"), codes), "0001");
  EXPECT_EQ(Verdicts(10, Node("t.s.qj", std::string(kThree) + R"(,"v":[0],"d":true)"), codes),
            "1110");
  // 499999 and 250000 in zone 1, 500000 in zone 2, 249999 in zone 0.
  EXPECT_EQ(Verdicts(10, Node("t.s.qj", std::string(kFour) + R"(,"v":[1])"),
                     {"4 9 9 9 9 9+3", "5 0 0 0 0 0+3", "2 4 9 9 9 9+14", "2 5 0 0 0 0+0"}),
            "1001");
}

TEST_F(ZoneTest, SeventhNumberNeverMovesACode) {
  // 333332 and 333333 lie on either side of the border between zones 0 and 1, so a seventh number
  // that counted would move the first of them.
  for (const char* six : {"0 0 0 0 0 0", "3 3 3 3 3 2", "3 3 3 3 3 3", "9 9 9 9 9 9"}) {
    std::vector<std::string> codes;
    for (int v = 0; v <= 14; ++v) codes.push_back(std::string(six) + "+" + std::to_string(v));
    std::string got = Verdicts(10, Node("t.s.qj", std::string(kThree) + R"(,"v":[1])"), codes);
    // Only sameness is asserted: the 15 verdicts must agree, whichever zone the six digits fall
    // in.
    EXPECT_TRUE(got == std::string(15, '0') || got == std::string(15, '1')) << six << " " << got;
  }
}

TEST_F(ZoneTest, WholeCodeZones) {
  const char* ten = R"("z":{"i":10,"t":"10分区"},"t":["0","1","2","3","4","5","6","7","8","9"])";
  EXPECT_EQ(
      Verdicts(5, Node("t.s.qj", std::string(ten) + R"(,"v":[1])"), {"12345", "09999", "20000"}),
      "100");
  const char* three = R"("z":{"i":3,"t":"3分区"},"t":["0","1","2"])";
  // 1,000 codes cut in three give zones of 333, so plain division would put 999 in zone 3; the
  // expected verdict has it in the last zone, 2.
  EXPECT_EQ(Verdicts(4, Node("t.s.qj", std::string(three) + R"(,"v":[2])"), {"999", "666", "665"}),
            "110");
  EXPECT_EQ(Verdicts(4, Node("t.s.qj", std::string(three) + R"(,"v":[0])"), {"332", "333", "000"}),
            "101");
}

TEST_F(ZoneTest, CheckNode) {
  // Zones 0 and 2 are chosen, so "f" leaves out the middle title, while "v" gives the title of the
  // zone the code fell in.
  Json r = Check(10, Node("t.s.qj", std::string(kThree) + R"(,"v":[0,2])"), "9 9 9 9 9 9+0");
  EXPECT_EQ(DumpJson(r), R"({"m":"t.s.qj","v":"666666+0 ~ 999999+14",)"
                         R"("f":"保留|3分区|000000+0 ~ 333332+14,666666+0 ~ 999999+14","k":true})");
}

TEST_F(ZoneTest, Refused) {
  const std::string t = R"("t":["a","b","c"])";
  struct Case {
    std::string p;
    const char* error;
  };
  const Case cases[] = {
      {t + R"(,"v":[0])", "无效参数设置"},         // no "z"
      {R"("z":{"i":3},"v":[0])", "无效参数设置"},  // no "t"
      {R"("z":{"i":3},"v":[0],"t":"abc")", "无效参数设置"},
      {R"("z":{"i":3},"t":[],"v":[0])", "无效参数设置"},
      {R"("z":{"i":3},"v":0,)" + t, "无效参数设置"},
      {R"("z":{"i":3},"v":[],)" + t, "t: 未选择任何值"},
      {R"("z":{"i":0},"v":[0],)" + t, "无效参数设置"},
      {R"("z":{},"v":[0],)" + t, "无效参数设置"},
      {R"("z":{"i":1000001},"v":[0],)" + t, "无效参数设置"},
      {R"("z":{"i":1000000},"v":[0],)" + t, ""},
      {R"("z":{"i":3},"v":[3],)" + t, "无效参数设置"},
      {R"("z":{"i":3},"v":[-1],)" + t, "无效参数设置"},
      {R"("z":{"i":3},"v":["0"],)" + t, "数组第1项不是整数"},
      {R"("z":{"i":3},"v":[0],"t":["a",1])", "数组第2项不是文本"},
  };
  // Many rows expect the same error text, so the parameters are printed to tell which row failed.
  for (const Case& c : cases) EXPECT_EQ(BuildError(10, Node("t.s.qj", c.p)), c.error) << c.p;
  EXPECT_EQ(BuildError(10, R"({"m":"t.s.qj"})"), "无效参数设置");
  EXPECT_EQ(BuildError(4, Node("t.s.qj", R"("z":{"i":1001},"v":[0],)" + t)), "无效参数设置")
      << "3-digit zones at most 1,000";
}

}  // namespace
}  // namespace kelto::filter::modules
