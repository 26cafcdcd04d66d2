/*
 * Checks that the ways of reading code text, from a stream, a vector of lines or a pasted text,
 * agree on which lines are tickets, comments and remarks, and that saving gives text that reads
 * back. Small codecs stand behind the sets, so expected codes can be written out by hand. Big
 * pastes are compared with a plain stream read of the same text, which serves as the reference.
 * The error cases check both the message and the codes that remain in the set. The trimming and
 * media helpers are tested without a codec.
 */
#include "codes/format_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "codes/fcode.h"
#include "testing/testcodec/digit3.h"
#include "testing/testcodec/fake.h"

namespace kelto::codes {
namespace {

// The 3-digit codec that also keeps its remark, to show what the readers hand over.
class RemarkDigit3 : public testcodec::Digit3 {
 public:
  std::string GetRemark() const override { return remark_; }
  void SetRemark(std::string_view bytes) override { remark_ = bytes; }

 private:
  std::string remark_;
};

class FormatTextTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so registering has to bear repetition. The tests that
  // call NewFCode(4) rely on it.
  void SetUp() override { testcodec::RegisterDigit3(); }
};

TEST_F(FormatTextTest, LineRules) {
  struct Case {
    const char* name;
    std::string text;
    std::string codes;  // the set's String()
    std::string remark;
  } cases[] = {
      {"tickets and blank lines", "123\n\n  456  \n", "123\n456", ""},
      {"last line without a line end", "123\n456", "123\n456", ""},
      {"CRLF", "123\r\n456\r\n", "123\n456", ""},
      {"comments", "// note\n123\n//456\n", "123", ""},
      {"remark line", "//REMARK\tabc\n123\n", "123", "abc"},
      {"remark with nothing after the tab is a comment", "//REMARK\t\n123\n", "123", ""},
      {"block hides its lines", "/* start\n123\nend */\n456\n", "456", ""},
      {"a one-line block stays open", "/* x */\n123\n*/\n456\n", "456", ""},
      {"a lone block end is skipped", "123\nabc */\n456\n", "123\n456", ""},
      {"remark inside a block", "/*\n//REMARK\tr\n123\n*/\n456\n", "456", "r"},
      {"// never closes a block", "/*\n// */\n123\n*/\n456", "456", ""},
      {"unicode white space trimmed",
       "\xE3\x80\x80"
       "123\xC2\xA0\n",
       "123", ""},
      {"compound tickets", "01 5 89\n(01)5(89)\n", "01,5,89\n01,5,89", ""},
  };
  // Three routes read each text, and each gets its own codec so that a remark set by one can't
  // satisfy the check of another.
  for (const Case& c : cases) {
    auto codec = std::make_shared<RemarkDigit3>();
    FCode set(codec);
    set.AddStr("999");  // Load replaces the contents
    set.LoadString(c.text);
    EXPECT_EQ(set.String(), c.codes) << c.name;
    EXPECT_EQ(codec->GetRemark(), c.remark) << c.name;

    auto codec2 = std::make_shared<RemarkDigit3>();
    FCode lines_set(codec2);
    std::istringstream in(c.text);
    std::vector<std::string> lines;
    // getline drops the line feed but leaves the carriage return, so the CRLF case also shows that
    // AddStrings trims it.
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    lines_set.AddStrings(lines);
    EXPECT_EQ(lines_set.String(), c.codes) << c.name;
    EXPECT_EQ(codec2->GetRemark(), c.remark) << c.name;

    // A pasted text: the same codes, remark lines skipped like comments.
    auto codec3 = std::make_shared<RemarkDigit3>();
    FCode pasted(codec3);
    pasted.AddText(c.text);
    EXPECT_EQ(pasted.String(), c.codes) << c.name;
    // Empty even in the cases whose text holds a remark, because AddText doesn't hand remarks to
    // the codec.
    EXPECT_EQ(codec3->GetRemark(), "") << c.name;
  }
}

// The 3-digit codec, declared safe (or not) to read on many tasks at once.
class ParallelDigit3 : public testcodec::Digit3 {
 public:
  explicit ParallelDigit3(bool ok) : ok_(ok) {}
  // AddText asks this before it splits a text; false forces the single reader whatever the size.
  bool ReadsInParallel() const override { return ok_; }

 private:
  bool ok_;
};

TEST_F(FormatTextTest, BigPastesReadInPiecesGiveTheCodesOfOneReader) {
  // Tasks run last to first, so a piece that depended on the one before it would show.
  size_t tasks = 0;
  // Runs the tasks on the calling thread, for n = 3 in the order 2, 1, 0. It shows dependence on
  // order, not data races.
  const CodeList::ParallelFor backwards = [&](size_t n, const std::function<void(size_t)>& task) {
    tasks = n;
    for (size_t k = n; k-- > 0;) task(k);
  };
  // At least 3 MiB, which AddText splits into three pieces or more when it may split at all.
  auto repeat = [](const std::string& unit) {
    std::string text;
    while (text.size() < (size_t{3} << 20)) text += unit;
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    bool parallel;  // read in pieces
    bool codec_ok = true;
  } cases[] = {
      {"blank lines and spaces", repeat("123\n\n  456  \n\n"), true},
      {"CRLF and no last line end", repeat("123\r\n456\r\n") + "789", true},
      {"comments and remarks", repeat("// note\n123\n//REMARK\tr\n"), true},
      {"compound and single tickets", repeat("01 5 89\n(01)5(89)\n123\n"), true},
      {"a block is read by one reader", "/*\n" + repeat("123\n") + "*/\n456\n", false},
      {"a block opened late", repeat("123\n") + "/*\n" + repeat("456\n") + "*/\n789", false},
      {"a codec that keeps state", repeat("123\n"), false, false},
  };
  for (const Case& c : cases) {
    FCode want(std::make_shared<testcodec::Digit3>());
    // The reference goes through LineReader and Load, which share no splitting code with AddText.
    want.LoadString(c.text);
    FCode got(std::make_shared<ParallelDigit3>(c.codec_ok));
    // Reset for each case, because the single reader never calls `backwards` and would leave the
    // last count standing.
    tasks = 0;
    got.AddText(c.text, backwards);
    EXPECT_EQ(got.Count(), want.Count()) << c.name;
    EXPECT_EQ(got.String(), want.String()) << c.name;
    EXPECT_EQ(tasks > 1, c.parallel) << c.name << ": " << tasks << " tasks";
  }

  // A bad ticket in a late piece (and another in a later one): the first one's error, with
  // every code before it added.
  const std::string head = repeat("123\n");
  // A little over 9 MiB, so nine pieces. "12" starts at byte 3145728, in the third piece, and "7"
  // lies about 3 MiB further on. Running backwards, the error for "7" is caught first, yet the one
  // for "12" must be thrown.
  const std::string text = head + "12\n" + repeat("456\n") + "7\n" + repeat("789\n");
  FCode got(std::make_shared<ParallelDigit3>(true));
  try {
    got.AddText(text, backwards);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效3D、排列3号码: 12");
  }
  EXPECT_GT(tasks, 2u);
  FCode want(std::make_shared<testcodec::Digit3>());
  want.LoadString(head);
  EXPECT_EQ(got.Count(), want.Count());
  EXPECT_EQ(got.String(), want.String());

  // A line too long fails before any code is read, wherever it lies.
  FCode longer(std::make_shared<ParallelDigit3>(true));
  // The long line follows 3 MiB of good tickets, and the count of 0 below shows that all lengths
  // are checked before the first ticket is added.
  EXPECT_THROW(longer.AddText(head + std::string(kMaxLineBytes + 1, '9') + "\n", backwards),
               Error);
  EXPECT_EQ(longer.Count(), 0);
}

TEST_F(FormatTextTest, AddStringsUsesTheSameRules) {
  FCode set = NewFCode(4);
  // Covers a block, padding, a comment and a carriage return left at the end of a line.
  std::vector<std::string> lines = {"/*", "111", "*/", " 222 ", "//333", "444\r"};
  set.AddStrings(lines);
  EXPECT_EQ(set.String(), "222\n444");
}

// A bad ticket names its line, counted over every line given: comments, blanks and remarks too.
TEST_F(FormatTextTest, AddStringsNamesTheBadLine) {
  struct Case {
    std::vector<std::string> lines;
    const char* error;
    const char* kept;
  };
  // In the second case "  12 " is the seventh element, after a block of three, a blank, a ticket
  // and a remark. The message quotes the ticket trimmed.
  const Case cases[] = {
      {{"12"}, "第1行: 无效3D、排列3号码: 12", ""},
      {{"/*", "111", "*/", "", "222", "//REMARK\tx", "  12 ", "333"},
       "第7行: 无效3D、排列3号码: 12",
       "222"},
      {{"111", "// note", "", "", "1234\r"}, "第5行: 无效3D、排列3号码: 1234", "111"},
  };
  for (const Case& c : cases) {
    FCode set = NewFCode(4);
    try {
      set.AddStrings(c.lines);
      // Unlike FAIL, this does not return, so the kept codes and the remaining cases are still
      // checked.
      ADD_FAILURE() << c.error;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_EQ(set.String(), c.kept);
  }
}

TEST_F(FormatTextTest, ErrorsKeepTheCodesBefore) {
  FCode set = NewFCode(4);
  // The long line is the third, one byte over the limit, with a good ticket after it that must not
  // be read.
  std::string text = "111\n222\n" + std::string(kMaxLineBytes + 1, '9') + "\n333\n";
  try {
    set.LoadString(text);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "第3行超过65535字节");
  }
  // Load adds tickets as it reads, so the two before the long line stay; AddText would have added
  // none.
  EXPECT_EQ(set.String(), "111\n222");

  FCode exact = NewFCode(4);
  // Two slashes, 65,532 letters and the carriage return make exactly 65,535 bytes, the longest
  // line allowed.
  std::string longest = "//" + std::string(kMaxLineBytes - 3, 'x') + "\r\n123";
  exact.LoadString(longest);
  EXPECT_EQ(exact.String(), "123") << "65,535 bytes with the carriage return are fine";

  FCode bad = NewFCode(4);
  try {
    bad.LoadString("111\n12\n333");
    FAIL();
  } catch (const Error& e) {
    // No line number in front, since Load passes the codec's error on unchanged.
    EXPECT_STREQ(e.what(), "无效3D、排列3号码: 12");
  }
  EXPECT_EQ(bad.String(), "111");
}

TEST_F(FormatTextTest, SaveWritesRemarkAndUnmarkedCodes) {
  auto codec = std::make_shared<testcodec::Fake>(2);
  FCode set(codec);
  set.AddStrings(std::vector<std::string>{"//REMARK\tctx", "1 2", "3 4", "5 6"});
  // Only marks the second code: index 1 still holds "3 4" below, while Save, Slice and String
  // leave it out.
  set.Delete(1);
  std::ostringstream out;
  set.Save(out);
  EXPECT_EQ(out.str(), "//REMARK\tctx\n1 2\n5 6\n");
  EXPECT_EQ(set.Text(1), "3 4") << "Text prints marked codes too";
  EXPECT_EQ(set.Slice(), (std::vector<std::string>{"1 2", "5 6"}));
  EXPECT_EQ(set.String(), "1 2\n5 6");
}

TEST_F(FormatTextTest, FilesRoundTrip) {
  // The process id keeps test runs at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("kelto_text_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "codes.txt").string();
  FCode set = NewFCode(4);
  set.LoadString("123\n01 5 89\n");
  set.WriteFile(path);
  FCode back = NewFCode(4);
  // Must be gone after ReadFile, which replaces the contents rather than adding to them.
  back.AddStr("999");
  back.ReadFile(path);
  EXPECT_EQ(back.String(), "123\n01,5,89");
  EXPECT_THROW(back.ReadFile((dir / "missing.txt").string()), Error);
  // Opening a file for writing doesn't create the directory "no", so the open itself fails.
  EXPECT_THROW(set.WriteFile((dir / "no" / "such.txt").string()), Error);
  std::filesystem::remove_all(dir);
}

TEST(TextLinesTest, SkipCommentsDropsRemarksAndReportsErrors) {
  // The padded line comes back trimmed but otherwise as written, since no codec parses it.
  std::istringstream in("//REMARK\tabc\n 01 02 \n/*\nx\n*/\n03\n");
  SkipCommentsResult r = SkipComments(in);
  EXPECT_EQ(r.lines, (std::vector<std::string>{"01 02", "03"}));
  EXPECT_FALSE(r.error.has_value());

  // Spans two reads of 65,536 bytes: the first brings 65,533 of the letters, still within the
  // limit, and the second takes the line to 70,000.
  std::istringstream bad("01\n" + std::string(70000, 'a'));
  SkipCommentsResult e = SkipComments(bad);
  EXPECT_EQ(e.lines, (std::vector<std::string>{"01"}));
  // ASSERT stops the test here, as reading an empty optional below would be undefined.
  ASSERT_TRUE(e.error.has_value());
  EXPECT_STREQ(e.error->what(), "第2行超过65535字节");
}

TEST(TextLinesTest, MediaLines) {
  EXPECT_TRUE(IsMt("a|b|c|d|e|f"));
  EXPECT_TRUE(IsMt("a\tb\tc\td\te\tf"));
  EXPECT_FALSE(IsMt("a|b|c|d|e"));
  // The last line has five tabs but also one "|", which makes "|" its separator, so it doesn't
  // have six fields and is dropped.
  std::vector<std::string> lines = {"a|b|01 02 03|d|e|f", "a|b|c|d|e", "a\tb\t04\td\te\tf",
                                    "a|b\tc\td\te\tf\tg"};
  EXPECT_EQ(ConvMedias(lines), (std::vector<std::string>{"01 02 03", "04"}));
}

TEST(TextLinesTest, TrimSpace) {
  // The last three bytes are U+2003, the em space, so trimming from the end has to step over a
  // whole sequence.
  EXPECT_EQ(TrimSpace(" \t\r\n x y \xE2\x80\x83"), "x y");
  EXPECT_EQ(TrimSpace("\xE2\x80\x8B"
                      "x"),
            "\xE2\x80\x8B"
            "x")
      << "zero width space is kept";
  // These are the first two bytes of U+3000, which would be trimmed if the third were there.
  EXPECT_EQ(TrimSpace("x\xE3\x80"), "x\xE3\x80") << "a broken sequence is kept";
  // The forward pass takes all three spaces, so the backward pass has nothing to do.
  EXPECT_EQ(TrimSpace("   "), "");
}

}  // namespace
}  // namespace kelto::codes
