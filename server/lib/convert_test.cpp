/*
 * Checks the converters largely with tables: a loop feeds the rows to the function, and
 * SCOPED_TRACE adds the current row to a failure message. Error cases compare the message text or
 * just the exception type. The path tests work on real files and links in a directory that their
 * fixture makes before a test and removes after it.
 */
#include "lib/convert.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "lib/error.h"
#include "lib/test_util.h"

namespace kelto {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::ScopedTz;
using Ints = std::vector<std::int64_t>;

// The rows walk the branches of GetString: null and an empty list give "", a list with an empty
// first text keeps its separator, and a mixed list falls back to JSON. 3.0 and 1e21 lie on either
// side of the limit for plain digits.
TEST(GetString, Table) {
  const struct {
    Json value;
    const char* want;
  } cases[] = {
      {"双色球", "双色球"},
      {Json(), ""},
      {Json::array({"a", "b"}), "a\nb"},
      {Json::array({"", "b"}), "\nb"},
      {Json::array(), ""},
      {Json::array({"a", 1}), R"(["a",1])"},
      {42, "42"},
      {-7, "-7"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {true, "true"},
      {false, "false"},
      {3.5, "3.5"},
      {3.0, "3"},
      {1e21, "1e+21"},
      {Json::binary({'o', 'k'}), "ok"},
      {Json{{"k", "<v>"}}, R"({"k":"\u003cv\u003e"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(GetString(c.value), c.want);
  }
}

// In "1.5;-2 x3" the semicolon, blank and x separate, while in "1-2" the minus joins the run, so
// the run is refused whole and the message quotes "1-2".
TEST(Reals, ReadAndWritten) {
  EXPECT_EQ(ParseFloats("1.5;-2 x3"), (std::vector<double>{1.5, -2, 3}));
  EXPECT_EQ(ParseFloats("a-1.5b2"), (std::vector<double>{-1.5, 2}));
  EXPECT_TRUE(ParseFloats("").empty());
  for (const char* bad : {"1.2.3", "-", "1-2"}) {
    EXPECT_EQ(testing::ErrorOf([&] { ParseFloats(bad); }),
              std::string("无效的数值 \"") + bad + "\"");
  }

  const double reals[] = {0.1, 100, 2.5, 1e21, 3, -0.25};
  // 1e21 takes 22 digits here, though GetString prints the same value as "1e+21".
  EXPECT_EQ(JoinFloats(reals, ","), "0.1,100,2.5,1000000000000000000000,3,-0.25");
  EXPECT_EQ(JoinFloats({}, ","), "");
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatReal(-std::numeric_limits<double>::infinity()), "-Inf");
  // The largest double is about 1.8e308, hence 309 digits.
  EXPECT_EQ(FormatReal(std::numeric_limits<double>::max()).size(), 309u) << "no exponent";
}

// Unlike with GetInt, blanks around the number are refused and a failure can be told from 0. The
// last row has 20 digits and exceeds the 64-bit range.
TEST(ParseDecimal, Cases) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> want;
  };
  const Case cases[] = {{"2024", 2024},
                        {"-7", -7},
                        {"+5", 5},
                        {"", std::nullopt},
                        {" 5", std::nullopt},
                        {"5 ", std::nullopt},
                        {"abc", std::nullopt},
                        {"+-5", std::nullopt},
                        {"1.5", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.want) << c.text;
}

TEST(ParseInts, RunsOfDigitsAndMinus) {
  EXPECT_EQ(ParseInts("3、12 -4"), (Ints{3, 12, -4}));
  EXPECT_EQ(ParseInts("3,8"), (Ints{3, 8}));
  EXPECT_EQ(ParseInts(""), Ints{});
  EXPECT_EQ(ParseInts(" , "), Ints{});
  // In "1,2-3" the first run reads well, but the throw at the second discards it, so the caller
  // gets no partial list.
  for (const char* bad : {"--", "-", "3-", "1,2-3"}) EXPECT_THROW(ParseInts(bad), Error) << bad;
}

TEST(GetInt, TextTable) {
  const struct {
    const char* text;
    std::int64_t want;
  } cases[] = {
      {" 42 ", 42},
      {"\t42\r\n", 42},
      {"-7", -7},
      {"+7", 7},
      {"0", 0},
      {"007", 7},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", 0},
      {"4x", 0},
      {"x4", 0},
      {"4 2", 0},
      {"", 0},
      {"  ", 0},
      {"-", 0},
      {"+", 0},
      {"+-7", 0},
      {"--7", 0},
      {"- 7", 0},
      {"3.5", 0},
      {"1e3", 0},
      {"0x10", 0},
      {"４２", 0},  // full-width digits are not decimal digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The cast picks the overload, since a bare const char* converts to both string_view and Json.
    // Both calls must agree, as a JSON text is read by the text overload.
    EXPECT_EQ(GetInt(std::string_view(c.text)), c.want);
    EXPECT_EQ(GetInt(Json(c.text)), c.want);
  }
}

// 42 is stored as a signed integer and the uint64 maximum as unsigned, so both integer branches
// are covered. -2.0 passes because it prints as "-2"; the list ["5"] is not unwrapped.
TEST(GetInt, ValueTable) {
  const struct {
    Json value;
    std::int64_t want;
  } cases[] = {
      {42, 42},
      {-7, -7},
      {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min()},
      {std::numeric_limits<std::uint64_t>::max(), 0},
      {3.5, 0},
      {3.0, 3},
      {-2.0, -2},
      {1e20, 0},  // integral but beyond the 64-bit range
      {true, 0},
      {false, 0},
      {Json(), 0},
      {Json::array({"5"}), 0},
      {Json{{"n", 5}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(GetInt(c.value), c.want);
  }
}

// The expected seconds lie eight hours before the text read as UTC: 1970-01-01 00:00:00 gives -8 *
// 3600 = -28800. The first and last years allowed are included, and the zone must not change the
// result.
TEST(ParseTime, ReadsChinaTimeInAnyZone) {
  const struct {
    const char* text;
    std::int64_t unix_seconds;
  } cases[] = {
      {"2023-05-01 21:15:00", 1682946900},
      {"1970-01-01 08:00:00", 0},
      {"1970-01-01 00:00:00", -28800},
      {"2024-02-29 23:59:59", 1709222399},
      {"1678-01-01 08:00:00", -9214560000},
      {"2261-12-31 23:59:59", 9214617599},
  };
  for (const char* tz : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "CST-8", "NZST-12NZDT,M9.5.0,M4.1.0"}) {
    // Named so that it lasts through the inner loop; a temporary would end on this line.
    ScopedTz zone(tz);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(tz) + " " + c.text);
      EXPECT_EQ(ParseTime(c.text).time_since_epoch().count(), c.unix_seconds);
    }
  }
}

TEST(ParseTime, ErrorNamesInputAndPointOfFailure) {
  const struct {
    const char* text;
    const char* detail;
  } cases[] = {
      {"2023-5-1 21:15:00", "\"5-1 21:15:00\""},
      {"", "4位数的年"},
      {"2023-05-01", "\"\" 处应为 \" \""},
      {"2023-05-01T21:15:00", "\"T21:15:00\""},
      {"2023-05-01 21:15", "\"\" 处应为 \":\""},
      {" 2023-05-01 21:15:00", "\" 2023-05-01 21:15:00\""},
      {"2023-05-01 21:15:00 ", "多余的文字 \" \""},
      {"2023-05-01 21:15:00+08:00", "多余的文字 \"+08:00\""},
      {"1677-12-31 23:59:59", "年份超出范围(1678-2261)"},
      {"1012-01-01 00:00:00", "年份超出范围(1678-2261)"},
      {"2262-01-01 00:00:00", "年份超出范围(1678-2261)"},
      {"9999-12-31 23:59:59", "年份超出范围(1678-2261)"},
      {"2023-13-01 00:00:00", "月份超出范围"},
      {"2023-00-01 00:00:00", "月份超出范围"},
      {"2023-02-29 00:00:00", "日期超出范围"},
      {"2023-04-31 00:00:00", "日期超出范围"},
      {"2023-05-00 00:00:00", "日期超出范围"},
      {"2023-05-01 24:00:00", "小时超出范围"},
      {"2023-05-01 21:60:00", "分钟超出范围"},
      {"2023-05-01 21:15:60", "秒数超出范围"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseTime(c.text);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // The message must quote the whole input as well as the detail, which for a shape error
      // shows the text still unread at that field.
      EXPECT_THAT(e.what(),
                  AllOf(HasSubstr(std::string("\"") + c.text + "\""), HasSubstr(c.detail)));
    }
  }
}

class IsExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("kelto_isexists_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The temporary stream closes at the end of the statement, so the file is written out before
    // the test body runs.
    std::ofstream(dir_ / "file") << "x";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(IsExistsTest, ExistingAndMissingPaths) {
  EXPECT_TRUE(IsExists(Path("file")));
  EXPECT_TRUE(IsExists(dir_.string()));
  EXPECT_FALSE(IsExists(Path("missing")));
  // A parent that is a regular file makes stat fail with ENOTDIR, not ENOENT.
  EXPECT_FALSE(IsExists(Path("file/below")));
  // stat follows the link to its missing target and reports ENOENT.
  std::filesystem::create_symlink(Path("missing"), Path("dangling"));
  EXPECT_FALSE(IsExists(Path("dangling")));
}

TEST_F(IsExistsTest, OtherFailuresThrowWithTheReasonInChinese) {
  // The two links point at each other, so stat ends with ELOOP. A link may be made before its
  // target exists.
  std::filesystem::create_symlink(Path("loop_b"), Path("loop_a"));
  std::filesystem::create_symlink(Path("loop_a"), Path("loop_b"));
  try {
    IsExists(Path("loop_a"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("无法访问 " + Path("loop_a") + ": 符号链接层数过多"));
  }
  EXPECT_THROW(IsExists(Path(std::string(300, 'n'))), Error);  // name too long
}

TEST(PrintJSON, WritesJsonOrTheEncodingError) {
  ::testing::internal::CaptureStdout();
  PrintJSON(Json{{"a", "<b>"}, {"n", 1}});
  // NaN has no JSON form, so the second line is the text of the Error that PrintJSON catches.
  PrintJSON(Json::array({1.5, std::nan("")}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "{\"a\":\"\\u003cb\\u003e\",\"n\":1}\njson: unsupported value: NaN\n");
}

}  // namespace
}  // namespace kelto
