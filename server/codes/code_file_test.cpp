/*
 * Checks how a File turns its possible sources (code lines, a named file, pasted text) into codes,
 * and which source wins when several are given. The fixture gives each test an empty directory of
 * its own and registers the codec before any code is parsed. Load and LoadOrError flatten codes
 * and errors into one string, so a table row can state the whole outcome. The last test covers the
 * extension rules that pick the decoding of a file.
 */
#include "codes/code_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/error.h"
#include "testing/testcodec/digit3.h"

namespace kelto::codes {
namespace {

namespace fs = std::filesystem;

class CodeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testcodec::RegisterDigit3();
    // The process id and test name keep tests that run at the same time in separate directories;
    // remove_all clears leftovers should a process id come round again.
    dir_ = fs::path(::testing::TempDir()) /
           ("code_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    // Names such as "a.jsm/plain" need their folder first. The temporary stream below closes at
    // the end of its statement, so the bytes are written before the path is returned.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // The texts of the set's codes, blank separated, or the error.
  static std::string Load(File f) {
    File::NewCodeResult r = f.NewCode(4);
    std::string out;
    for (size_t i = 0; i < r.set.List().size(); ++i) out += (i ? " " : "") + r.set.Text(i);
    if (r.error) out += std::string(" !") + r.error->what();
    return out;
  }
  // A thrown error starts with "!" and carries no codes, while an error returned beside the codes
  // is joined by Load with " !", so the two ways of failing stay distinguishable.
  static std::string LoadOrError(File f) {
    try {
      return Load(std::move(f));
    } catch (const Error& e) {
      return std::string("!") + e.what();
    }
  }

  fs::path dir_;
};

TEST_F(CodeFileTest, Unmarshal) {
  File f;
  // The numeric "f" is dropped without an error, and the comment line and the blanks around 333 go
  // too.
  Json v = Json::parse(R"({"b":"bk","f":7,"c":["111"],"v":"//note\n222\n 333 \n"})");
  f.Unmarshal(&v);
  EXPECT_EQ(DumpJson(f.ToJson()), R"({"b":"bk","c":["222","333"]})") << "v wins over c";

  File g;
  Json c = Json::parse(R"({"f":"set","c":["1","2"]})");
  g.Unmarshal(&c);
  EXPECT_EQ(DumpJson(g.ToJson()), R"({"f":"set","c":["1","2"]})");

  File h;
  // One element that is not a string rejects the whole array.
  Json bad = Json::parse(R"({"c":["1",2]})");
  EXPECT_THROW(h.Unmarshal(&bad), Error);
  Json null = Json::parse("null");
  try {
    h.Unmarshal(&null);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效过滤参数");
  }
  EXPECT_THROW(h.Unmarshal(nullptr), Error);
  h.Reset();
  EXPECT_EQ(DumpJson(h.ToJson()), "{}");
}

TEST_F(CodeFileTest, Read) {
  File f;
  f.code = {"123"};
  EXPECT_EQ(f.Read().lines, f.code);
  // The lines must go first, since they take precedence over a file name.
  f.code.clear();
  f.file_name = Write("a.txt", "//x\n456\n\n789");
  EXPECT_EQ(f.Read().lines, (std::vector<std::string>{"456", "789"}));
  f.file_name = (dir_ / "missing.txt").string();
  EXPECT_THROW(f.Read(), Error);

  // A media file is GB18030 text (中 is D6 D0), read as NewCode reads it.
  f.file_name = Write("m.jsm", "\xD6\xD0|x|123|a|b|c\n");
  EXPECT_EQ(f.Read().lines, (std::vector<std::string>{"中|x|123|a|b|c"}));
  // The bad byte sits in a comment line, so this shows that decoding covers skipped lines as well.
  f.file_name = Write("bad.zsm", "123\n//\x80\n");
  EXPECT_THROW(f.Read(), Error);

  // A pasted text of comments alone names no file: no lines, no open error.
  File note;
  Json v = Json::parse(R"({"v":"// 备注\n"})");
  note.Unmarshal(&v);
  const SkipCommentsResult r = note.Read();
  EXPECT_TRUE(r.lines.empty());
  EXPECT_FALSE(r.error.has_value());
}

TEST_F(CodeFileTest, Sources) {
  // 中 in GB18030 is D6 D0; a lone 0x80 is not GB18030.
  const std::string media = "\xD6\xD0|x|123|a|b|c\n\xD6\xD0|x|456|a|b|c\n";
  const std::string bad_gb = "123\n//\x80\n";
  struct Case {
    const char* name;
    File file;
    const char* want;
  };
  const Case cases[] = {
      {"media file", File{"", Write("m.jsm", media), {}, ""}, "123 456"},
      {"media file .ymt", File{"", Write("m.ymt", media), {}, ""}, "123 456"},
      {"media file must be GB18030", File{"", Write("b.zsm", bad_gb), {}, ""}, "!"},
      {"capital extension is plain text", File{"", Write("b.JSM", bad_gb), {}, ""}, "123"},
      {"lines win over the file", File{"", (dir_ / "none.zsm").string(), {"1|2|345|4|5|6"}, ""},
       "345"},
      {"a folder's dot is no extension", File{"", Write("a.jsm/plain", "1|2|123|4|5|6\n"), {}, ""},
       "123"},
      {"no extension, plain", File{"", Write("a.jsm/p2", bad_gb), {}, ""}, "123"},
      {"pasted media lines", File{"", "", {}, "a|b|123|c|d|e\n456\nx|y|789|z|w|v"}, "123 789"},
      {"pasted plain lines", File{"", "", {}, "123\n456"}, "123 456"},
      {"only comments", File{"", "", {}, "//a\n/*\n*/"}, "!空白号码"},
      {"nothing", File{}, "!空白号码"},
      {"missing file", File{"", (dir_ / "gone.txt").string(), {}, ""}, "!无法打开"},
      {"bad line keeps the codes before it", File{"", "", {"123", "12x", "456"}, ""},
       "123 !第2行: 无效3D、排列3号码: 12x"},
  };
  for (const Case& c : cases) {
    std::string got = LoadOrError(c.file);
    // These two errors are matched by prefix only; rfind with position 0 succeeds just when the
    // text starts with the wanted string.
    if (std::string(c.want) == "!" || std::string(c.want) == "!无法打开") {
      EXPECT_EQ(got.rfind(c.want, 0), 0u) << c.name << ": " << got;
    } else {
      EXPECT_EQ(got, c.want) << c.name;
    }
  }
  File f;
  f.code = {"123"};
  try {
    // An unsupported format is thrown, unlike a bad line, which comes back in the result.
    f.NewCode(6);
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "暂时不支持的号码格式");
  }
}

TEST(ExtensionTest, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"a/b.jsm", ".jsm"}, {"a\\b.ymt", ".ymt"}, {"a.jsm/b", ""},
      {"b", ""},           {"x.tar.gz", ".gz"},  {"", ""},
      {".zsm", ".zsm"},
  };
  for (auto [path, ext] : cases) EXPECT_EQ(Extension(path), ext) << path;
  EXPECT_TRUE(IsMediaExtension(".zsm"));
  EXPECT_FALSE(IsMediaExtension(".JSM"));
  EXPECT_FALSE(IsMediaExtension(".txt"));
}

}  // namespace
}  // namespace kelto::codes
