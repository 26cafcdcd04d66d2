/*
 * Tests the 7-star source in two stages: GetJsonCode alone, from JSON to exact ticket text or
 * error message, then NewFile with the codecs registered. Helpers turn code sets and errors into
 * strings, so one comparison covers the content, the order and the compound mark.
 */
#include "filter/qxc/source.h"

#include <gtest/gtest.h>

#include "codec/positional/register.h"
#include "lib/error.h"

namespace kelto::filter::qxc {
namespace {

std::string CodeOf(const std::string& co) {
  // Parsed outside the try, so a malformed case text is not turned into an "error: " result.
  Json v = Json::parse(co);
  try {
    return GetJsonCode(&v);
  } catch (const Error& e) {
    return std::string("error: ") + e.what();
  }
}

TEST(SourceTest, GetJsonCode) {
  struct Case {
    const char* co;
    const char* want;
  };
  // The position numbers in the errors differ in meaning: 第3项 counts the seven positions, while
  // 第1项 for ["7"] counts inside position 7's own array. The text in an eighth element raises no
  // error because the loop stops at seven.
  const Case cases[] = {
      {"[[0],[0],[0],[0],[0],[0],[0]]", "0 0 0 0 0 0+0"},
      {"[[1,2,3],[],[4],[5],[6],[7],[]]", "123  4 5 6 7+"},
      {"[[1,2],[3],[0],[4],[5],[6],[10,14]]", "12 3 0 4 5 6+10 14"},
      {"[[1],[2],[3],[4],[5],[6],[7],[8],\"ignored\"]", "1 2 3 4 5 6+7"},
      {R"("1 2 3\t4 5 6+\u0037")", "1 2 3\t4 5 6+7"},
      {"null", "error: 无效号码参数"},
      {"[[1],[2],[3],[4],[5],[6]]", "error: 无效号码参数"},
      {"[]", "error: 无效号码参数"},
      {"5", "error: 号码参数不是文本或数组: number"},
      {"{\"a\":1}", "error: 号码参数不是文本或数组: object"},
      {"[[1],[2],3,[4],[5],[6],[7]]", "error: 数组第3项不是数组"},
      {"[[1],[2],[3],[4],[5],[6],[\"7\"]]", "error: 数组第1项不是整数"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.co), c.want) << c.co;
  EXPECT_THROW(GetJsonCode(nullptr), Error) << "a missing co";
}

class FilterSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { codec::positional::RegisterDigitCodecs(); }

  // Joins the codes with "|" in list order and marks a compound one " (fs)", so a missing mark
  // after Split shows that the code is single.
  static std::string Codes(const codes::FCode& set) {
    std::string out;
    for (size_t i = 0; i < set.List().size(); ++i) {
      out += (i ? "|" : "") + set.Text(i) + (set[i].IsFs() ? " (fs)" : "");
    }
    return out;
  }
  // Gives "" when NewFile succeeds, which is why comparing with "" is enough to prove a throw.
  static std::string FileError(const Json& params) {
    try {
      Filter().NewFile(params);
    } catch (const Error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(FilterSourceTest, NewFileReadsCoAsOneCode) {
  Filter f;
  EXPECT_EQ(f.NewCode().Count(), 0);
  EXPECT_EQ(f.NewCode().codec().Len(), 7) << "the 7-star codec";
  codes::FCode set = f.NewFile(Json::parse(R"({"co":[[1,2],[3],[0],[4],[5],[6],[10,14]]})"));
  EXPECT_EQ(Codes(set), "12 3 0 4 5 6+10 14 (fs)");
  // Two values at position 1 and two at position 7 give 2 × 2 = 4 single codes, with position 7
  // changing fastest.
  set.Split();
  EXPECT_EQ(Codes(set), "1 3 0 4 5 6+10|1 3 0 4 5 6+14|2 3 0 4 5 6+10|2 3 0 4 5 6+14");
  EXPECT_EQ(Codes(f.NewFile(Json::parse(R"({"co":[[0],[0],[0],[0],[0],[0],[0]]})"))),
            "0 0 0 0 0 0+0");
  // A JSON text skips the array rules and reaches the codec as it is; seven digits without
  // separators are read as one per position.
  EXPECT_EQ(Codes(f.NewFile(Json::parse(R"({"co":"1234567"})"))), "1 2 3 4 5 6+7");
}

TEST_F(FilterSourceTest, NewFileErrors) {
  EXPECT_EQ(FileError(Json::parse("{}")), "无效号码参数");
  EXPECT_EQ(FileError(Json::parse(R"({"co":null})")), "无效号码参数");
  EXPECT_EQ(FileError(Json::parse(R"({"co":[[1],[2]]})")), "无效号码参数");
  EXPECT_EQ(FileError(Json::parse(R"({"co":7})")), "号码参数不是文本或数组: number");
  // An array whose position 7 is empty is no ticket: the codec's error.
  EXPECT_NE(FileError(Json::parse(R"({"co":[[1,2,3],[],[4],[5],[6],[7],[]]})")), "");
}

}  // namespace
}  // namespace kelto::filter::qxc
