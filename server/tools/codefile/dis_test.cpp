/*
 * Checks the position tables that GetDis builds from ticket lines and the JSON replies CodeDis
 * makes from a request body. Small tickets have their counts worked out by hand, and the last test
 * recounts a data file on its own and compares the two tables. The fixture registers the codecs
 * once for the suite, before the first ticket is read. Refusals are compared by their message,
 * since callers see that text.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "codec/register.h"
#include "lib/error.h"
#include "testing/fixture.h"
#include "tools/codefile/dis.h"

namespace kelto::tools::codefile {
namespace {

class DisTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { codec::RegisterCodecs(); }
  static Dis Of(int game, std::vector<std::string> lines) { return GetDis(game, lines); }
  // Gives "" when the call succeeds, so a case that expects a message also fails if nothing is
  // thrown.
  static std::string ErrorOf(int game, std::vector<std::string> lines) {
    try {
      GetDis(game, lines);
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  }
  // Rows without a count are skipped, as their shares have no total to reach. The tolerance
  // absorbs the rounding of adding 32-bit reals.
  static void ExpectSharesSumToOne(const Dis& d) {
    for (size_t r = 0; r < d.p.size(); ++r) {
      int64_t count = 0;
      float sum = 0;
      for (size_t k = 0; k < d.p[r].size(); ++k) {
        sum += d.p[r][k];
        count += d.c[r][k];
      }
      if (count > 0) {
        EXPECT_NEAR(sum, 1.0f, 1e-5) << "row " << r;
      }
    }
  }
};

TEST_F(DisTest, DigitGames) {
  for (const char* line : {"123", "1,2,3"}) {
    Dis d = Of(4, {line});
    EXPECT_EQ(d.n, 1);
    EXPECT_EQ(d.i, (std::vector<std::string>{"百位", "十位", "个位"}));
    ASSERT_EQ(d.t.size(), 10u);
    EXPECT_EQ(d.t[9], "9");
    // In 123 the digit at row r is r + 1, so that cell holds the only bet and the whole share.
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(d.c[r][r + 1], 1);
      EXPECT_EQ(d.p[r][r + 1], 1.0f);
    }
  }
  // "12,3,4" stands for 134 and 234: the first position sees 1 and 2 once each, while the fixed 3
  // and 4 are counted in both bets.
  Dis d = Of(4, {"12,3,4"});
  EXPECT_EQ(d.n, 2);
  EXPECT_EQ(d.c[0], (std::vector<int64_t>{0, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.c[1], (std::vector<int64_t>{0, 0, 0, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.c[2], (std::vector<int64_t>{0, 0, 0, 0, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.p[0][1], 0.5f);

  // Other separators and the bracket form agree with the comma form.
  EXPECT_EQ(Of(4, {"12-3-4"}).c, d.c);
  EXPECT_EQ(Of(4, {"(12)34"}).c, d.c);
  // One bet plus two (00000 and 00001) make 3. The last position gets its 0 and 1 from the second
  // ticket, and the first position counts 0 twice.
  Dis five = Of(5, {"12345", "0,0,0,0,01"});
  EXPECT_EQ(five.n, 3);
  EXPECT_EQ(five.i.back(), "第五位");
  EXPECT_EQ(five.c[4][0], 1);
  EXPECT_EQ(five.c[4][1], 1);
  EXPECT_EQ(five.c[0][0], 2);
}

TEST_F(DisTest, FootballAndSevenStar) {
  // Fourteen characters, one per match. A "#" leaves its row without counts, yet the ticket still
  // stands for one bet.
  Dis d = Of(6, {"3#1#0#3#1#0#31"});
  EXPECT_EQ(d.n, 1);
  EXPECT_EQ(d.t, (std::vector<std::string>{"胜(3)", "平(1)", "负(0)"}));
  ASSERT_EQ(d.i.size(), 14u);
  EXPECT_EQ(d.i[13], "第14场");
  std::string line = "3#1#0#3#1#0#31";
  for (size_t r = 0; r < 14; ++r) {
    int64_t sum = d.c[r][0] + d.c[r][1] + d.c[r][2];
    if (line[r] == '#') {
      EXPECT_EQ(sum, 0) << r;
      continue;
    }
    // Columns run 3, 1, 0, so the outcome has to be mapped and cannot serve as the index.
    size_t col = line[r] == '3' ? 0 : line[r] == '1' ? 1 : 2;
    EXPECT_EQ(d.c[r][col], 1) << r;
    EXPECT_EQ(d.p[r][col], 1.0f) << r;
  }
  // Three outcomes in the first match and one in each other match give 3 bets, one for each
  // outcome.
  Dis bqc = Of(8, {"310,3,1,0,3,1,0,3,1,0,3,1"});
  EXPECT_EQ(bqc.n, 3);
  EXPECT_EQ(bqc.c[0], (std::vector<int64_t>{1, 1, 1}));
  Dis jqc = Of(7, {"0123#*01"});
  EXPECT_EQ(jqc.t.front(), "0球");
  EXPECT_EQ(jqc.c[3][3], 1);

  // Fifteen columns, 0 to 14, because the seventh position reaches 14; the six digit positions
  // share the same columns.
  Dis qxc = Of(10, {"1234560"});
  ASSERT_EQ(qxc.t.size(), 15u);
  EXPECT_EQ(qxc.i[6], "第七位");
  EXPECT_EQ(qxc.c[6][0], 1);
  // Two choices in front and two at the end give 4 bets. Each chosen number appears in 2 of them,
  // and the fixed 3 in all 4.
  Dis compound = Of(10, {"12,3,4,5,6,7+0 14"});
  EXPECT_EQ(compound.n, 4);
  EXPECT_EQ(compound.c[6][14], 2);
  EXPECT_EQ(compound.c[0][1], 2);
  EXPECT_EQ(compound.c[1][3], 4);
}

TEST_F(DisTest, LottoGames) {
  // Five of eight front numbers with both back numbers fixed: C(8,5) = 56 bets. The rows are the 5
  // + 2 positions.
  Dis d = Of(3, {"0102030405060708+0102"});
  EXPECT_EQ(d.n, 56);
  ASSERT_EQ(d.i.size(), 7u);
  EXPECT_EQ(d.t.back(), "35");
  ExpectSharesSumToOne(d);
  Dis six = Of(3, {"010203040506+0102"});
  EXPECT_EQ(six.n, 6);
  ExpectSharesSumToOne(six);

  // Numbers start at 1, so 33 is column 32 and 16 is column 15 of its own row.
  Dis ssq = Of(2, {"01 02 03 04 05 33+16"});
  EXPECT_EQ(ssq.i.back(), "蓝1");
  EXPECT_EQ(ssq.c[5][32], 1);
  EXPECT_EQ(ssq.c[6][15], 1);

  // The longer play sets the row count. Rows 4 and 5 are reached only by the second ticket, whose
  // fourth and fifth numbers are 07 and 08.
  Dis kl8 = Of(22, {"3|010203", "5|0405060708"});
  ASSERT_EQ(kl8.i.size(), 5u);
  EXPECT_EQ(kl8.i.back(), "第5位");
  EXPECT_EQ(kl8.c[0][0] + kl8.c[0][3], 2);
  EXPECT_EQ(kl8.c[3][6], 1);
  EXPECT_EQ(kl8.c[4][7], 1);
  EXPECT_EQ(kl8.n, 2);
}

TEST_F(DisTest, Refusals) {
  // With all 80 numbers a play of 10 stands for C(80,10) bets, far over the cap, so this ticket
  // must be refused by its count.
  std::string all;
  for (int k = 1; k <= 80; ++k) all += fmt::format("{:02d}", k);
  std::string wide;
  for (int k = 1; k <= 21; ++k) wide += fmt::format("{:02d}", k);
  struct Case {
    int game;
    std::vector<std::string> lines;
    std::string error;
  } cases[] = {
      {4, {}, "空白号码"},
      {4, {"1a3"}, "不支持的号码格式：[1 a 3]"},
      {4, {"12,3"}, "不支持的号码格式：[12 3]"},
      {4, {"1234"}, "不支持的号码格式：[]"},
      {0, {"123"}, "不支持的号码格式：123"},
      {12, {"01 02 03 04 05"}, "暂时不支持的号码格式：01 02 03 04 05"},
      {10, {"123456"}, "不支持的号码格式：123456"},
      {10, {"1,2,3,4,5,6+15"}, "不支持的号码格式：1,2,3,4,5,6+15"},
      {22, {"10|" + all}, "原单总注数过大，暂不支持"},
      {22, {wide}, "不支持的号码格式：" + wide},
      {22, {"21|" + wide}, "无效快乐8号码: 21|" + wide},  // no play of 21
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ErrorOf(c.game, c.lines), c.error);
  }
  // Only the presence of an error matters here, as its wording belongs to the codec.
  EXPECT_NE(ErrorOf(2, {"01 02"}), "");
}

TEST_F(DisTest, SourcesAndReply) {
  testing::TempDir dir;
  std::string path = dir.path() + "/c.txt";
  // Every line is blank or a comment, and 123 lies inside the block, so no ticket remains.
  std::ofstream(path) << "// only\n\n/* block\n123 */\n";
  EXPECT_THROW(
      {
        try {
          // The inner catch checks the message and throws again, so that EXPECT_THROW can still
          // check the type.
          CodeDis(4, Json({{"f", path}}).dump());
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), "空白号码");
          throw;
        }
      },
      Error);
  auto error = [](int game, const std::string& body) -> std::string {
    try {
      CodeDis(game, body);
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(error(4, "null"), "无效过滤参数");
  // 123, 134 and 234 are three bets, two of which start with 1. The share 2/3 must print as a
  // 32-bit real, without the longer digits of a double.
  Json r = CodeDis(4, R"({"v":"123\n12,3,4"})");
  EXPECT_EQ(r["n"], 3);
  EXPECT_EQ(r["p"][0][1].dump(), "0.6666667");
  EXPECT_EQ(r["t"].size(), 10u);
}

TEST_F(DisTest, RealThreeDigitHistory) {
  std::ifstream csv(testing::DataDir() + "/pls.csv");
  ASSERT_TRUE(csv.is_open());
  std::string row;
  std::getline(csv, row);  // header
  std::vector<std::string> lines;
  std::vector<std::vector<int64_t>> want(3, std::vector<int64_t>(10, 0));
  while (std::getline(csv, row)) {
    std::vector<std::string> fields;
    std::stringstream s(row);
    for (std::string f; std::getline(s, f, ',');) fields.push_back(f);
    ASSERT_GE(fields.size(), 3u) << row;
    std::string code;
    for (char ch : fields[2]) {
      // Keeps the digits of the third field and drops whatever separates them.
      if (ch >= '0' && ch <= '9') code.push_back(ch);
    }
    ASSERT_EQ(code.size(), 3u) << row;
    for (int k = 0; k < 3; ++k) ++want[k][code[k] - '0'];
    lines.push_back(code);
  }
  Dis d = Of(4, lines);
  EXPECT_EQ(d.n, 7691);
  EXPECT_EQ(d.c, want);
  // These ten counts add up to 7691 and pin the data file: a changed pls.csv needs new numbers
  // here and above.
  EXPECT_EQ(d.c[0], (std::vector<int64_t>{759, 733, 764, 760, 805, 774, 765, 749, 814, 768}));
}

}  // namespace
}  // namespace kelto::tools::codefile
