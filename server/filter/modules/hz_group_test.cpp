/*
 * Runs the sum condition through the shared testing helpers, which take a request as JSON text and
 * answer with a verdict string, a node or an error text. The fixture registers the modules before
 * each of its tests, since the requests name the condition as t.hz.g. The last test works on the
 * parameter record alone and needs no registration.
 */
#include "filter/modules/hz_group.h"

#include <gtest/gtest.h>

#include "filter/modules/modules_testing.h"

namespace kelto::filter::modules {
namespace {

using testing::BuildError;
using testing::Check;
using testing::Verdicts;

class HzGroupTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestModules(); }
};

TEST_F(HzGroupTest, SumOfChosenPositions) {
  const std::vector<std::string> codes = {"9 0 0 0 0 0+5", "9 0 0 0 0 0+6", "1 9 9 9 9 9+9",
                                          "12 3 0 4 5 6+10 14"};
  // Positions 1 and 7 give 9+5=14, 9+6=15 and 1+9=10, so of these only the 15 leaves 10~14; the
  // fourth code is compound and fails.
  EXPECT_EQ(Verdicts(10, R"({"m":"t.hz.g","p":{"v":[1,7],"r":{"n":10,"x":14}}})", codes), "1010");
  EXPECT_EQ(Verdicts(10, R"({"m":"t.hz.g","p":{"v":[1,7],"r":{"n":10,"x":14},"d":true}})", codes),
            "0100")
      << "the compound fails with d true as well";
  // Positions 6 and 7 lie beyond a 5-digit code: every code sums to 0.
  EXPECT_EQ(Verdicts(5, R"({"m":"t.hz.g","p":{"v":[6,7],"r":{"n":0,"x":0}}})", {"12345", "99999"}),
            "11");
  // Position 21 adds nothing to five digits, so the fifth digit alone decides: 5 misses 9~9, 9
  // meets it.
  EXPECT_EQ(Verdicts(5, R"({"m":"t.hz.g","p":{"v":[5,21],"r":{"n":9,"x":9}}})", {"12345", "99999"}),
            "01");
}

TEST_F(HzGroupTest, CheckNode) {
  Json r = Check(10, R"({"m":"t.hz.g","p":{"v":[1,7],"r":{"n":10,"x":14}}})", "9 0 0 0 0 0+5");
  EXPECT_EQ(DumpJson(r), R"({"m":"t.hz.g","v":14,"f":" 保留|位置=1,7|和值=10~14","k":true})");
}

TEST_F(HzGroupTest, Refused) {
  struct Case {
    const char* p;
    const char* error;
  };
  const Case cases[] = {
      {R"({"v":[],"r":{"n":0,"x":5}})", "无效过滤参数"},
      {R"({"r":{"n":0,"x":5}})", "无效过滤参数"},
      {R"({"v":[1],"r":{"n":5,"x":3}})", "无效过滤参数"},
      {R"({"v":["1"],"r":{"n":0,"x":5}})", "无效范围设置 数组第1项不是整数"},
      {R"({"v":[22],"r":{"n":0,"x":5}})", "无效参数设置"},
      {R"({"v":[0],"r":{"n":0,"x":5}})", "无效参数设置"},
      {R"({"v":[21],"r":{"n":0,"x":5}})", ""},
  };
  // An empty error text means the request builds, as for position 21, the upper bound.
  for (const Case& c : cases) {
    EXPECT_EQ(BuildError(10, std::string(R"({"m":"t.hz.g","p":)") + c.p + "}"), c.error) << c.p;
  }
}

TEST(GroupParamsTest, Text) {
  GroupParams g;
  Json p = Json::parse(R"({"v":[1,2,3],"r":{"n":5,"x":20}})");
  g.Unmarshal(&p);
  EXPECT_EQ(g.String(), "保留|位置=1,2,3|和值=5~20");
  EXPECT_TRUE(g.Valid());
  EXPECT_TRUE(g.In(20));
  EXPECT_FALSE(g.In(21));
}

}  // namespace
}  // namespace kelto::filter::modules
