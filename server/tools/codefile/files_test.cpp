/*
 * Checks set operations, splitting, saving and the name rules against real files in temporary
 * folders. The two fixtures build a JSON request, pass it as text to Operation or CodeSplit, and
 * compare both the reply and the bytes on disk. GoogleTest makes a new fixture object per test, so
 * files left by one test cannot be seen by another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/error.h"
#include "testing/fixture.h"
#include "tools/codefile/files.h"
#include "tools/codefile/set.h"
#include "tools/codefile/split.h"

namespace kelto::tools::codefile {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are. A file that cannot be opened also reads as an empty
// text, so a test that expects an empty file has to check that it exists too.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // code under test opens the file.
  std::ofstream(path, std::ios::binary) << text;
}

// The numbers double as line positions: Lines(2, 2) is "2\n3\n", which lets a split test see which
// lines landed in a piece.
std::string Lines(int from, int count) {
  std::string s;
  for (int k = from; k < from + count; ++k) s += std::to_string(k) + "\n";
  return s;
}

class SetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = dir_.path() + "/a.txt";
    b_ = dir_.path() + "/b.txt";
    // Reads as four codes, with the comment and the blank line gone. The other file has four as
    // well, one behind a leading space, and they share 000, 222 and 333.
    Write(a_, "000\n111\n// note\n222\n\n333\n");
    Write(b_, "000\n 222\n333\n444\n");
  }
  Json Run(int op, const Json& a, const Json& b, const std::string& target,
           Json range = Json::object()) {
    Json body = {{"a", a}, {"b", b}, {"f", target}, {"o", op}, {"r", range}};
    return Operation(body.dump());
  }
  // The braces nest as list, record and pair, so the result is an array holding one source object.
  Json One(const std::string& path) { return Json::array({{{"f", path}}}); }

  testing::TempDir dir_;
  std::string a_, b_;
};

TEST_F(SetTest, OperationTable) {
  // The expected texts define the operations: 0 keeps what both groups hold, 1 what A has and B
  // lacks, 2 keeps everything with repeats (4 + 4 = 8 lines), 3 drops the repeats, 4 keeps what
  // one group alone holds, and 5 keeps codes whose count lies in the given range, here exactly 2.
  struct Case {
    int op;
    Json range;
    const char* name;
    const char* text;
  } cases[] = {
      {0, Json::object(), "c_3行.txt", "000\n222\n333\n"},
      {1, Json::object(), "c_1行.txt", "111\n"},
      {2, Json::object(), "c_8行.txt", "000\n000\n111\n222\n222\n333\n333\n444\n"},
      {3, Json::object(), "c_5行.txt", "000\n111\n222\n333\n444\n"},
      {4, Json::object(), "c_2行.txt", "111\n444\n"},
      {5, {{"n", 2}, {"x", 2}}, "c_3行.txt", "000\n222\n333\n"},
  };
  // The same lines as lists "c", as a pasted text cut at its line ends: the empty text after a
  // final break, the CR of a CR LF and blank lines are no lines, as in a file.
  const Json lists[] = {Json::array({{{"c", {"000\r", "111\r", "", "222", "333\r", ""}}}}),
                        Json::array({{{"c", {"000", "  ", "222", "333", "444", ""}}}})};
  // Operations 0 and 5 write the same file name, and the second round reuses the names of the
  // first, so each result is read straight after its run.
  for (const bool listed : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.op << (listed ? " lists" : " files"));
      Json r = Run(c.op, listed ? lists[0] : One(a_), listed ? lists[1] : One(b_),
                   dir_.path() + "/c.txt", c.range);
      std::string want = dir_.path() + "/" + c.name;
      EXPECT_EQ(r, Json({{"f", want}, {"e", ""}}));
      EXPECT_EQ(Slurp(want), c.text);
    }
  }
}

TEST_F(SetTest, UnknownOperationIsAnErrorAndWritesNothing) {
  for (int op : {-1, 6, 9}) {
    Json r = Run(op, One(a_), One(b_), dir_.path() + "/c.txt");
    EXPECT_EQ(r, Json({{"f", ""}, {"e", "无效参数"}}));
  }
  // The two entries are the input files from SetUp, so neither an output nor a temporary file was
  // left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

TEST_F(SetTest, EmptyGroupBCases) {
  std::string x = dir_.path() + "/x.txt", y = dir_.path() + "/y.txt";
  Write(x, "555\n555\n");
  Write(y, "777\n");
  // Two sources make the intersection ask for a count of 2. 555 reaches it with two lines in a
  // single file, while 777 has just one.
  Json a = Json::array({{{"f", x}}, {{"f", y}}});
  // Intersection over A alone keeps codes counted at least once per file.
  EXPECT_EQ(Run(0, a, Json::array(), dir_.path() + "/c.txt")["f"], dir_.path() + "/c_1行.txt");
  EXPECT_EQ(Slurp(dir_.path() + "/c_1行.txt"), "555\n");
  // With nothing in group B, both operations below keep the two distinct codes of A.
  EXPECT_EQ(Run(4, a, Json::array(), dir_.path() + "/d.txt")["f"], dir_.path() + "/d_2行.txt");
  EXPECT_EQ(Run(1, a, Json::array(), dir_.path() + "/e.txt")["f"], dir_.path() + "/e_2行.txt");
}

TEST_F(SetTest, CodesAreExactLineTextsAndListsWinOverFiles) {
  // The source names a path that does not exist, so the empty error proves that the file is not
  // opened when a list is given. The two codes differ in their separator alone and both survive
  // the union.
  Json a = Json::array({{{"c", {"01 02", "01,02"}}, {"f", "/nonexistent"}}});
  Json r = Run(3, a, Json::array(), dir_.path() + "/c.txt");
  EXPECT_EQ(r["e"], "");
  EXPECT_EQ(Slurp(r["f"]), "01 02\n01,02\n");
}

TEST_F(SetTest, Failures) {
  Json r = Run(0, One(dir_.path() + "/missing.txt"), One(b_), dir_.path() + "/c.txt");
  EXPECT_EQ(r["f"], "");
  EXPECT_EQ(r["e"], "无法打开 " + dir_.path() + "/missing.txt: 文件不存在");

  // Taking a file away from itself leaves nothing, which is replied as an error, and no file with
  // a count of 0 may appear.
  r = Run(1, One(b_), One(b_), dir_.path() + "/c.txt");
  EXPECT_EQ(r, Json({{"f", ""}, {"e", "计算结果为空"}}));
  EXPECT_FALSE(fs::exists(dir_.path() + "/c_0行.txt"));

  r = Run(0, One(a_), One(b_), dir_.path() + "/no/such/c.txt");
  // A failed write still replies the name it was meant for, unlike a failed read, where the name
  // is empty.
  EXPECT_EQ(r["f"], dir_.path() + "/no/such/c_3行.txt");
  EXPECT_EQ(r["e"], "文件夹不存在: " + dir_.path() + "/no/such");

  // A body that is not JSON throws and does not come back as a reply with an error text.
  EXPECT_THROW(Operation("{"), Error);
}

// Lists "c" are read apart from the body; what they hold reads as it did in the body's tree.
TEST_F(SetTest, ListsReadApartReadAsTheBodysOwnValues) {
  const std::string target = dir_.path() + "/c.txt";
  // Quotes, a backslash and a tab have to be escaped in the request, so this covers unescaping in
  // the separate list reader. The repeated first text is there to be merged by the union.
  const Json escaped = Json::array({{{"c", {"a\"b\\c", "\u4e2d\t\xe6\x96\x87", "a\"b\\c"}}}});
  const Json r = Run(3, escaped, Json::array(), target);
  EXPECT_EQ(r["e"], "");
  EXPECT_EQ(Slurp(r["f"]), "a\"b\\c\n\u4e2d\t\xe6\x96\x87\n");
  // A list holding anything but texts fails as before, naming the element.
  for (const Json& bad : {Json::array({"1", 2}), Json::array({"1", nullptr}),
                          Json::array({"1", Json::array({"2"})}), Json::array({"1", {{"c", "2"}}})}) {
    SCOPED_TRACE(bad.dump());
    // The position in the message counts from one; each bad list has its wrong element second.
    EXPECT_EQ(Run(3, Json::array({{{"c", bad}}}), Json::array(), target),
              Json({{"f", ""}, {"e", "数组第2项不是文本"}}));
  }
  // An empty list is no list, and a body that is a list of texts is no request.
  EXPECT_EQ(Run(3, Json::array({{{"c", Json::array()}}}), Json::array(), target),
            Run(3, Json::array({Json::object()}), Json::array(), target));
  EXPECT_EQ(Operation(R"(["000","111"])"), Operation("{}"));
}

TEST_F(SetTest, SortIsByteWise) {
  Json a = Json::array({{{"c", {"b", "B", "\xe4\xb8\x80", "a1", "a"}}}});
  Json r = Run(3, a, Json::array(), dir_.path() + "/s");
  // Upper case comes before lower case, a prefix before the longer text, and the multi-byte
  // character last, because its first byte 0xE4 is above the ASCII range.
  EXPECT_EQ(Slurp(r["f"]), "B\na\na1\nb\n\xe4\xb8\x80\n");
}

TEST(NameTest, CountedName) {
  struct Case {
    const char* target;
    const char* want;
  } cases[] = {
      {"/x/c.txt", "/x/c_3行.txt"},          {"/x/codes.v2.txt", "/x/codes_3行.txt"},
      {"/x/codes", "/x/codes_3行"},          {"/x.d/codes", "/x.d/codes_3行"},
      {"c.txt", "c_3行.txt"},                {"//x/./y/../c.txt", "/x/c_3行.txt"},
      {"", "_3行"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountedName(c.target, 3), c.want) << c.target;
}

TEST(NameTest, PieceName) {
  EXPECT_EQ(PieceName("/in/codes.txt", "/out", 1000, 1), "/out/codes_拆_1000_001.txt");
  EXPECT_EQ(PieceName("/in/codes.v2.txt", "/out/", 7, 12), "/out/codes.v2_拆_7_012.txt");
  // A source with backslashes and no dot gives a name without extension, and piece 1000 shows that
  // three digits are a minimum width and not a limit.
  EXPECT_EQ(PieceName("C:\\in\\codes", "out", 1, 1000), "out/codes_拆_1_1000");
  EXPECT_EQ(PieceName("/in.d/codes", "/o", 5, 2), "/o/codes_拆_5_002");
}

TEST(SaveFileTest, PermissionsFollowTheUmask) {
  testing::TempDir dir;
  std::string path = dir.path() + "/p.txt";
  // The umask belongs to the whole process, so it is put back before the ASSERT, which could leave
  // the test early. A new file of mode 0666 under 022 ends as 0644, and a tighter mode from the
  // temporary file would show here.
  mode_t old = ::umask(022);
  std::vector<std::string> lines = {"1", "2"};
  SaveFile(path, lines);
  ::umask(old);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(Slurp(path), "1\n2\n");
}

class SplitTest : public ::testing::Test {
 protected:
  Json Run(const Json& sources, int64_t per) {
    return CodeSplit(Json({{"a", sources}, {"p", dir_.path()}, {"l", per}}).dump());
  }
  std::string P(const std::string& name) { return dir_.path() + "/" + name; }
  testing::TempDir dir_;
};

TEST_F(SplitTest, PiecesAndNames) {
  // The edge cases are an exact multiple, which must not add an empty last piece (1000 lines by
  // 1000 give one), and an empty source, which still gives one empty piece.
  struct Case {
    const char* source;
    int lines;
    int64_t per;
    std::vector<int> sizes;
  } cases[] = {
      {"codes.txt", 2500, 1000, {1000, 1000, 500}},
      {"full.txt", 1000, 1000, {1000}},
      {"empty.txt", 0, 1000, {0}},
      {"codes.v2.txt", 3, 2, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    std::string src = P(c.source);
    Write(src, Lines(0, c.lines));
    Json r = Run(Json::array({src}), c.per);
    // These two are ASSERTs because the loop below indexes the replied names.
    ASSERT_EQ(r["e"], "");
    ASSERT_EQ(r["f"].size(), c.sizes.size());
    // Runs on across the pieces: for 2500 lines it is 0, 1000 and 2000, so a lost or repeated line
    // at a cut would be noticed.
    int from = 0;
    for (size_t g = 0; g < c.sizes.size(); ++g) {
      std::string want = PieceName(src, dir_.path(), c.per, static_cast<int64_t>(g + 1));
      EXPECT_EQ(r["f"][g], want);
      EXPECT_EQ(Slurp(want), Lines(from, c.sizes[g]));
      from += c.sizes[g];
    }
  }
  EXPECT_TRUE(fs::exists(P("codes.v2_拆_2_002.txt")));
  EXPECT_TRUE(fs::exists(P("empty_拆_1000_001.txt")));
}

TEST_F(SplitTest, PieceNumbersGrowPastThreeDigits) {
  std::string src = P("codes.txt");
  Write(src, Lines(0, 1000));
  Json r = Run(Json::array({src}), 1);
  ASSERT_EQ(r["f"].size(), 1000u);
  // Index 999 is piece 1000, and since the source starts at 0 its single line is "999".
  EXPECT_EQ(r["f"][999], P("codes_拆_1_1000.txt"));
  EXPECT_EQ(Slurp(P("codes_拆_1_1000.txt")), "999\n");
}

TEST_F(SplitTest, Failures) {
  std::string src = P("codes.txt");
  Write(src, Lines(0, 5));
  for (int64_t per : {0, -3}) {
    EXPECT_EQ(Run(Json::array({src}), per), Json({{"f", nullptr}, {"e", "请输入有效拆分行数"}}));
  }
  // The single entry is the source itself, so a refused line count wrote no piece.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);

  Json r = Run(Json::array({src, P("missing.txt")}), 2);
  EXPECT_TRUE(r["f"].is_null());
  EXPECT_NE(r["e"].get<std::string>().find("missing.txt"), std::string::npos);
  // The first source is split before the missing one fails: 5 lines by 2 give three pieces, and
  // they stay on disk although the reply lists no names.
  EXPECT_TRUE(fs::exists(P("codes_拆_2_003.txt")));

  // No sources is a success with an empty array, which differs from the null that goes with an
  // error.
  EXPECT_EQ(Run(Json::array(), 2), Json({{"f", Json::array()}, {"e", ""}}));
  EXPECT_THROW(CodeSplit("nope"), Error);
}

}  // namespace
}  // namespace kelto::tools::codefile
