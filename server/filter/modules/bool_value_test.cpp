/*
 * Checks the value-set condition against codes whose big and odd numbers are counted by hand. The
 * fixture tests build a condition from JSON and compare a string with one digit per code, a
 * report, or the error that stops the build; the last test uses the parameter record alone. Game
 * 10 has seven positions here, so its "v" needs eight entries, and game 4 has three, so it needs
 * four.
 */
#include "filter/modules/bool_value.h"

#include <gtest/gtest.h>

#include "filter/modules/modules_testing.h"

namespace kelto::filter::modules {
namespace {

using testing::BuildError;
using testing::Check;
using testing::kCompound;
using testing::Verdicts;

class BoolValueTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestModules(); }
};

// Only "3:4" allowed.
const char* kOnly34 = R"([false,false,false,true,false,false,false,false])";

TEST_F(BoolValueTest, RatioCounts) {
  // Big numbers: (5,6,7,0,1,2,8) four (the seventh, 8, counts from 7); with a seventh of 6,
  // three; (1,3,5,7,9,0,14) four.
  const std::vector<std::string> codes = {"5 6 7 0 1 2+8", "5 6 7 0 1 2+6", "1 3 5 7 9 0+14",
                                          kCompound};
  // The single codes have 4, 3 and 4 big numbers and only entry 3 is true, so just the second one
  // stays.
  EXPECT_EQ(Verdicts(10, std::string(R"({"m":"t.dxbl","p":{"v":)") + kOnly34 + "}}", codes),
            "0100");
  // "d" turns 010 into 101 for the single codes but leaves the compound's 0, so the result is not
  // a plain complement.
  EXPECT_EQ(
      Verdicts(10, std::string(R"({"m":"t.dxbl","p":{"d":true,"v":)") + kOnly34 + "}}", codes),
      "1010")
      << "the compound fails with d true as well";
  // Five odd numbers in (1,3,5,7,9,0,14).
  EXPECT_EQ(
      Verdicts(10, R"({"m":"t.jobl","p":{"v":[false,false,false,false,false,true,false,false]}})",
               codes),
      "0010");
  // 3-digit dxbl with four entries all false deletes every code; "d" keeps every one.
  const std::vector<std::string> digits = {"000", "567", "159"};
  EXPECT_EQ(Verdicts(4, R"({"m":"t.dxbl","p":{"v":[false,false,false,false]}})", digits), "000");
  EXPECT_EQ(Verdicts(4, R"({"m":"t.dxbl","p":{"v":[false,false,false,false],"d":true}})", digits),
            "111");
}

TEST_F(BoolValueTest, CheckNode) {
  Json r = Check(10, std::string(R"({"m":"t.dxbl","p":{"v":)") + kOnly34 + "}}", "5 6 7 0 1 2+8");
  EXPECT_EQ(DumpJson(r), R"({"m":"t.dxbl","v":"4:3","f":"保留|3:4"})") << "no k: deleted";
  r = Check(10, R"({"m":"t.jobl","p":{"v":[true,true,true,true,true,true,true,true]}})",
            "1 3 5 7 9 0+14");
  // 1, 3, 5, 7 and 9 are odd, 0 and 14 are not; entry 5 is true, so the code is kept.
  EXPECT_EQ(r["v"], "5:2");
  EXPECT_EQ(r["k"], true);
}

TEST_F(BoolValueTest, Refused) {
  // Seven entries are one too few; the message shows the parameters in text form.
  EXPECT_EQ(BuildError(10, R"({"m":"t.jobl","p":{"v":[false,false,true,true,false,false,false]}})"),
            "参数个数有误:保留|2:5,3:4");
  // The ninth entry is true too, but there are only eight titles, so the text names 0:7 alone.
  EXPECT_EQ(
      BuildError(
          10,
          R"({"m":"t.jobl","p":{"d":true,"v":[true,false,false,false,false,false,false,false,true]}})"),
      "参数个数有误:滤除|0:7");
  EXPECT_EQ(BuildError(10, R"({"m":"t.jobl"})"), "参数个数有误:保留|");
  // The number 0 is not taken for false, and the message counts entries from 1.
  EXPECT_EQ(
      BuildError(10, R"({"m":"t.jobl","p":{"v":[false,false,0,true,false,false,false,false]}})"),
      "数组第3项不是布尔值");
}

TEST(BoolValueRecordTest, TextAndIn) {
  BoolValue b;
  b.title = RatioTitles(7);
  Json p = Json::parse(R"({"v":[false,false,true,true,false,false,false,false]})");
  b.Unmarshal(&p);
  EXPECT_EQ(b.String(), "保留|2:5,3:4");
  EXPECT_TRUE(b.In(2));
  EXPECT_FALSE(b.In(1));
  // -1 and 8 lie just outside the eight entries and must read as not allowed.
  EXPECT_FALSE(b.In(-1));
  EXPECT_FALSE(b.In(8));
  EXPECT_EQ(RatioTitles(3), (std::vector<std::string>{"0:3", "1:2", "2:1", "3:0"}));
}

}  // namespace
}  // namespace kelto::filter::modules
