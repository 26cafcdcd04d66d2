/*
 * Checks the position condition on three levels: whole conditions built from JSON, the value
 * functions called directly, and the parameter record and tick table alone. The fixture tests
 * compare verdict strings, reports and build errors. Expected values come from codes that hit a
 * known number of rows, so a wrong class bound or range shows up as a changed digit or count.
 */
#include "filter/modules/dw.h"

#include <gtest/gtest.h>

#include "filter/modules/modules_testing.h"

namespace kelto::filter::modules {
namespace {

using testing::BuildError;
using testing::Check;
using testing::kCompound;
using testing::Verdicts;

// A 7-star ticket of seven numbers.
std::string T(std::initializer_list<int> v) {
  std::string out;
  int i = 0;
  // Puts "+" before the seventh number and a space before the others, as in "1 2 0 0 0 0+0"; the
  // comma operator advances i after each append.
  for (int x : v) out += (i == 0 ? "" : i == 6 ? "+" : " ") + std::to_string(x), ++i;
  return out;
}

class DwTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::RegisterTestModules(); }
};

TEST_F(DwTest, PositionRowsAndRange) {
  // With row 1 ticked at 1 and row 2 at 2, the single codes hit 2, 1, 1 and 0 rows in this order.
  const std::vector<std::string> codes = {T({1, 2, 0, 0, 0, 0, 0}), T({1, 3, 5, 5, 5, 5, 14}),
                                          T({0, 2, 9, 9, 9, 9, 9}), T({0, 3, 0, 0, 0, 0, 0}),
                                          kCompound};
  struct Case {
    const char* p;
    const char* want;
  };
  // The range may stand directly in "r" or one level deeper under "v". The string "true" does not
  // switch deletion on. In the 0~0 case with wider ticks, each single code hits at least one row
  // and fails.
  const Case cases[] = {
      {R"({"v":[[1],[2],[],[],[],[],[]]})", "10000"},  // range 2~2: both rows hit
      {R"({"v":[[1],[2],[],[],[],[],[]],"r":{"n":1,"x":2}})", "11100"},
      {R"({"v":[[1],[2],[],[],[],[],[]],"r":{"v":{"n":1,"x":2}}})", "11100"},
      {R"({"v":[[1],[2],[],[],[],[],[]],"d":true})", "01110"},  // the compound fails either way
      {R"({"v":[[1],[2],[],[],[],[],[]],"d":"true"})", "10000"},
      {R"({"v":[[0,1],[2,3],[],[],[],[],[]],"r":{"n":0,"x":0}})", "00000"},
      {R"({"v":[[],[],[],[],[],[],[14]]})", "01000"},  // position 7 up to 14
      {R"({"v":[[],[],[],[],[],[],[]]})", "11110"},    // no tick: 0~0, every single code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Verdicts(10, std::string(R"({"m":"t.s.dw","p":)") + c.p + "}", codes), c.want) << c.p;
  }
}

TEST_F(DwTest, CountFunctions) {
  // (0,3,6,9,1,4,7): four on road 0, three on road 1, none on road 2.
  const std::string lu = T({0, 3, 6, 9, 1, 4, 7});
  // A road that no number has still hits its row when column 0 is ticked, which makes the third
  // hit here.
  Json r = Check(10, R"({"m":"t.hm012lu","p":{"v":[[4],[3],[0]]}})", lu);
  EXPECT_EQ(r["v"], 3);
  EXPECT_EQ(r["k"], true);
  // Road 1 has three numbers but its row is ticked at 2, so only the other two rows are hit.
  EXPECT_EQ(Check(10, R"({"m":"t.hm012lu","p":{"v":[[4],[2],[0]]}})", lu)["v"], 2);
  // (0,3,7,9,5,2,14): big 7, 9, 14; middle 3, 5; small 0, 2.
  const std::string dzx = T({0, 3, 7, 9, 5, 2, 14});
  EXPECT_EQ(Check(10, R"({"m":"t.dzx","p":{"v":[[3],[2],[2]]}})", dzx)["v"], 3);
  // The class sizes are 3, 2 and 2, so with these ticks only the small row is hit.
  EXPECT_EQ(Check(10, R"({"m":"t.dzx","p":{"v":[[2],[3],[2]]}})", dzx)["v"], 1);
  // In position 7, 7 is middle (5-9) and 10 big; in positions 1-6, 5 and 6 are middle.
  EXPECT_EQ(Verdicts(10, R"({"m":"t.dzx","p":{"v":[[0],[7],[0]]}})",
                     {T({5, 6, 5, 6, 5, 6, 7}), T({5, 6, 5, 6, 5, 6, 10}), kCompound}),
            "100");
}

TEST(DwCountTest, DigitDzx) {
  HitTable rows(3);
  // 7, 9 and 9 are big, 3 is middle and 0 is small, so the ticks at 3, 1 and 1 are all hit.
  rows.Set(0, 3);
  rows.Set(1, 1);
  rows.Set(2, 1);
  const uint8_t code[] = {0, 3, 7, 9, 9};
  EXPECT_EQ(FHitDzxDigits(code, rows), 3);
  HitTable small(3);
  // A tick at column 0 asks for no small number: the first code has one and misses, the second has
  // none and hits.
  small.Set(2, 0);
  EXPECT_EQ(FHitDzxDigits(code, small), 0);
  const uint8_t none[] = {7, 8, 9, 7, 8};
  EXPECT_EQ(FHitDzxDigits(none, small), 1);
}

TEST_F(DwTest, CheckNode) {
  Json r = Check(10, R"({"m":"t.s.dw","i":{"n":"甲"},"p":{"v":[[1],[2],[],[],[],[],[]]}})",
                 T({1, 3, 0, 0, 0, 0, 0}));
  // One hit lies below the default range 2~2, so the code is deleted and the report has no "k".
  EXPECT_EQ(DumpJson(r), R"({"m":"t.s.dw","i":{"n":"甲"},"v":1,"f":"保留|1,2,*,*,*,*,*|2~2"})");
}

TEST_F(DwTest, Refused) {
  struct Case {
    const char* node;
    const char* error;
  };
  // Columns run to 14 for positions and to 7 for road counts, so 15 and 8 are refused while 7
  // builds, shown by the empty error. For 2.5 the message gives the place inside its own row, item
  // 1, not the row's number.
  const Case cases[] = {
      {R"({"m":"t.s.dw","p":{"v":[[1],[2],[],[],[],[]]}})", "参数个数有误:保留|1,2,*,*,*,*|2~2"},
      {R"({"m":"t.s.dw","p":{"v":[[1],[2],[],[],[],[]],"d":true,"r":{"n":0,"x":1}}})",
       "参数个数有误:滤除|1,2,*,*,*,*|0~1"},
      {R"({"m":"t.s.dw"})", "参数个数有误:保留||0~0"},
      {R"({"m":"t.s.dw","p":{"v":[[15],[],[],[],[],[],[]]}})", "无效参数设置"},
      {R"({"m":"t.s.dw","p":{"v":[[-1],[],[],[],[],[],[]]}})", "无效参数设置"},
      {R"({"m":"t.hm012lu","p":{"v":[[8],[],[]]}})", "无效参数设置"},
      {R"({"m":"t.hm012lu","p":{"v":[[7],[],[]]}})", ""},
      {R"({"m":"t.s.dw","p":{"v":[[1],2,[],[],[],[],[]]}})", "数组第2项不是数组"},
      {R"({"m":"t.s.dw","p":{"v":[[1],[2.5],[],[],[],[],[]]}})", "数组第1项不是整数"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildError(10, c.node), c.error) << c.node;
}

TEST_F(DwTest, Text) {
  Dw dw;
  // Three rows are accepted here because the row count is checked by the module, not by the
  // record.
  Json p = Json::parse(R"({"v":[[1,2],[],[3]],"r":{"n":1,"x":2}})");
  dw.Unmarshal(&p);
  EXPECT_EQ(dw.String(), "保留|1 2,*,3|1~2");
  EXPECT_TRUE(dw.Valid());
  Dw empty;
  empty.Unmarshal(nullptr);
  EXPECT_FALSE(empty.Valid());
  EXPECT_EQ(empty.String(), "保留||0~0");
}

// Rows past the table and numbers past the columns read false instead of outside the table.
TEST(HitTableTest, Bounds) {
  HitTable hit(2);
  // Column 255 of the last row is the very last flag of the table.
  hit.Set(1, 255);
  EXPECT_TRUE(hit.At(1, 255));
  EXPECT_FALSE(hit.At(0, 255));
  EXPECT_FALSE(hit.At(2, 0));
  const std::vector<uint8_t> long_code = {0, 255, 255, 255};
  // Position 2 hits with 255; position 1 has no tick at 0, and positions 3 and 4 have no row.
  EXPECT_EQ(FHitDw(long_code, hit), 1);
}

}  // namespace
}  // namespace kelto::filter::modules
