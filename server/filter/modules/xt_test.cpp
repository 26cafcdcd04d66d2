/*
 * Exercises the shape condition through the modules filed by RegisterTestModules: which codes pass
 * under a choice, what the check reports and which settings are refused. Expected verdicts are
 * strings with one character per code in input order. Because they come from Verdicts, each case
 * also compares the plain group, the tolerant group and the check.
 */
#include "filter/modules/xt.h"

#include <gtest/gtest.h>

#include "filter/modules/modules_testing.h"

namespace kelto::filter::modules {
namespace {

using testing::BuildError;
using testing::Check;
using testing::kCompound;
using testing::Verdicts;

class XtTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestModules(); }

  // The seventh numbers 0 … 14 that pass under the choice at position 7 (or position 1 for the
  // digits 0 … 9 when `first` is set).
  static std::string Passing(const char* id, int choice, bool first) {
    // Only the tested position varies; the others hold 0 under choice 0, which accepts anything,
    // so each verdict depends on that one position.
    std::vector<std::string> codes;
    std::vector<int> values;
    // The first position takes a single digit here, while the seventh, written after "+", goes up
    // to 14.
    for (int v = 0; v <= (first ? 9 : 14); ++v) {
      values.push_back(v);
      codes.push_back(first ? std::to_string(v) + " 0 0 0 0 0+0"
                            : "0 0 0 0 0 0+" + std::to_string(v));
    }
    std::string choices =
        first ? std::to_string(choice) + ",0,0,0,0,0,0" : "0,0,0,0,0,0," + std::to_string(choice);
    std::string got =
        Verdicts(10, std::string(R"({"m":")") + id + R"(","p":{"v":[)" + choices + "]}}", codes);
    std::string out;
    for (size_t i = 0; i < got.size(); ++i) {
      // Verdicts come back in input order, so index i leads back to the value that built code i.
      if (got[i] == '1') out += (out.empty() ? "" : ",") + std::to_string(values[i]);
    }
    return out;
  }
};

TEST_F(XtTest, OddEvenShape) {
  const std::vector<std::string> codes = {"1 3 5 7 9 1+0", "1 3 5 7 9 1+14", "2 3 5 7 9 1+0",
                                          "1 3 5 7 9 1+3", kCompound};
  // The third code fails on its leading 2 and the fourth on its odd seventh number 3. The 14 of
  // the second is even and passes, and the compound passes whatever the choices are.
  EXPECT_EQ(Verdicts(10, R"({"m":"t.joxt","p":{"v":[1,1,1,1,1,1,2]}})", codes), "11001");
  EXPECT_EQ(Verdicts(10, R"({"m":"t.joxt","p":{"v":[1,1,1,1,1,1,2],"d":true}})", codes), "00110")
      << "a compound is deleted with d true";
  EXPECT_EQ(Verdicts(10, R"({"m":"t.joxt","p":{"v":[0,0,0,0,0,0,0]}})", codes), "11111");
  // With no class required every code passes, so the delete flag removes them all.
  EXPECT_EQ(Verdicts(10, R"({"m":"t.joxt","p":{"v":[0,0,0,0,0,0,0],"d":true}})", codes), "00000");
}

TEST_F(XtTest, ClassesByPosition) {
  struct Case {
    const char* id;
    int choice;
    bool first;
    const char* pass;
  };
  // The first and third rows use the same choice, yet big starts at 7 in the seventh position and
  // at 5 in the first.
  const Case cases[] = {
      {"t.dxxt", 1, false, "7,8,9,10,11,12,13,14"},
      {"t.dxxt", 2, false, "0,1,2,3,4,5,6"},
      {"t.dxxt", 1, true, "5,6,7,8,9"},
      {"t.xt.012lu", 1, false, "0,3,6,9,12"},
      {"t.xt.012lu", 2, false, "1,4,7,10,13"},
      {"t.xt.012lu", 3, false, "2,5,8,11,14"},
      {"t.joxt", 1, true, "1,3,5,7,9"},
      {"t.joxt", 2, false, "0,2,4,6,8,10,12,14"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Passing(c.id, c.choice, c.first), c.pass) << c.id << " " << c.choice;
  }
}

TEST_F(XtTest, CheckNode) {
  Json r = Check(10, R"({"m":"t.joxt","p":{"v":[1,0,2,0,0,0,0]}})", "1 2 3 4 5 6+7");
  // "v" names the class of every position, even where the choice is 0, while "f" repeats the
  // choices. There is no "k": the third number, 3, is odd and choice 2 wants even.
  EXPECT_EQ(DumpJson(r), R"({"m":"t.joxt","v":"奇数,偶数,奇数,偶数,奇数,偶数,奇数",)"
                         R"("f":"保留|奇数,全部,偶数,全部,全部,全部,全部"})");
  EXPECT_EQ(Check(10, R"({"m":"t.dxxt","p":{"v":[0,0,0,0,0,0,0]}})", "4 5 6 7 8 9+7")["v"],
            "小号,大号,大号,大号,大号,大号,大号");
  EXPECT_EQ(Check(10, R"({"m":"t.xt.012lu","p":{"v":[0,0,0,0,0,0,0]}})", "0 1 2 3 4 5+14")["v"],
            "0路,1路,2路,0路,1路,2路,2路");
}

TEST_F(XtTest, Refused) {
  struct Case {
    const char* node;
    const char* error;
  };
  // Choice 3 is refused for odd/even, which has three titles, but accepted for roads, which have
  // four. The eight-choice node builds because only too few are refused. The quoted "2" fails
  // earlier, while the array is read, and so gives the reader's message. An empty error means that
  // the node builds.
  const Case cases[] = {
      {R"({"m":"t.joxt","p":{"v":[1,1,1,1,1,1]}})", "无效参数设置"},
      {R"({"m":"t.joxt"})", "无效参数设置"},
      {R"({"m":"t.joxt","p":{"v":[1,1,1,1,1,1,3]}})", "无效参数设置"},
      {R"({"m":"t.joxt","p":{"v":[1,1,1,1,1,1,-1]}})", "无效参数设置"},
      {R"({"m":"t.xt.012lu","p":{"v":[1,1,1,1,1,1,3]}})", ""},
      {R"({"m":"t.xt.012lu","p":{"v":[1,1,1,1,1,1,3,0]}})", ""},
      {R"({"m":"t.joxt","p":{"v":[1,1,1,1,1,1,"2"]}})", "数组第7项不是整数"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildError(10, c.node), c.error) << c.node;
}

}  // namespace
}  // namespace kelto::filter::modules
