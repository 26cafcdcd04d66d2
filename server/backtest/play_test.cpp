/*
 * Drives Play over six stored 3D draws with a fixed ticket of 216 codes, and checks the reply, the
 * result files and the errors. The fixture's steps record what Play asks of them in runs_, kept_
 * and looked_up_, so a test can tell which draws were run, kept or looked up. Tests change draws_,
 * stored_ or a step before calling Run, which passes them all to Play.
 */
#include "backtest/play.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "codec/p3/p3.h"
#include "codec/register.h"
#include "codes/fcode.h"
#include "lib/error.h"
#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::backtest {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Restores the process umask when the test ends.
class Umask {
 public:
  // umask installs the new mask and returns the previous one, which is what the destructor puts
  // back.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// Real 3D draws: 2002001 073, 2002002 237, 2002003 071 (no prize for the ticket below), 2002004
// 204 (distinct digits), 2002009 155 (a pair), 2002072 222 (a triple).
class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    codec::RegisterCodecs();
    const std::set<int64_t> wanted = {2002001, 2002002, 2002003, 2002004, 2002009, 2002072};
    for (const auto& d : testing::ReadCsv(testing::DataDir() + "/" + testing::CsvName(lot::k3d))) {
      if (!wanted.contains(d.issue)) continue;
      draws_.push_back(testing::ToItem(lot::k3d, d));
      // Gives each draw its own stamp, such as 1001 for 2002001 and 1072 for 2002072, so a
      // mixed-up stamp would show.
      draws_.back().since = 1000 + d.issue % 1000;
    }
    // The tests index draws_ by position, so a draw missing from the data must stop them here.
    ASSERT_EQ(draws_.size(), wanted.size());
    ticket_.AddStr("012345 012345 012345");
    ticket_.Split();
    // Six digits in each of three places give 6 * 6 * 6 = 216 codes.
    ASSERT_EQ(ticket_.Count(), 216);
  }

  // The default empty path means no output folder, which is the case where Play consults lookup_.
  Stats Run(const fs::path& out = {}) {
    return Play(lot::k3d, draws_, prepare_, run_, lookup_, keep_, hit_, out);
  }

  std::vector<lot::Item> draws_;
  codes::FCode ticket_ = codec::p3::NewFCode();
  P3 hit_;
  std::vector<int64_t> runs_;
  std::vector<Info> kept_;
  std::map<int64_t, Info> stored_;  // results the lookup step finds
  std::vector<std::pair<int64_t, int64_t>> looked_up_;
  PrepareStep prepare_ = [](int64_t) {};
  RunStep run_ = [this](int64_t issue) {
    runs_.push_back(issue);
    // Play calls Empty on the set it receives, so each draw gets a clone and ticket_ stays usable
    // for the next one.
    return ticket_.Clone();
  };
  LookupStep lookup_ = [this](int64_t issue, int64_t stamp) -> std::optional<Info> {
    looked_up_.emplace_back(issue, stamp);
    auto it = stored_.find(issue);
    if (it == stored_.end()) return std::nullopt;
    return it->second;
  };
  KeepStep keep_ = [this](const Info& info) { kept_.push_back(info); };
};

// The digits 2, 0, 4 have 3! = 6 orders: one exact code and five others. 155 has three orders, so
// one exact and two others, and 222 has just the exact one. Level 0 therefore sums to 3 codes in 3
// draws. The other three draws contain a 7, which the ticket lacks, so they count in "c":6 but are
// not listed.
constexpr const char* kThreeDraws =
    R"({"i":[{"i":2002004,"h":[{"i":0,"c":1,"m":1040},{"i":2,"c":5,"m":173}],"n":216,"c":"204"},)"
    R"({"i":2002009,"h":[{"i":0,"c":1,"m":1040},{"i":1,"c":2,"m":346}],"n":216,"c":"155"},)"
    R"({"i":2002072,"h":[{"i":0,"c":1,"m":1040}],"n":216,"c":"222"}],)"
    R"("l":["直选","组选3","组选6"],)"
    R"("s":{"c":6,"h":3,"d":[{"i":0,"c":3,"n":3},{"i":1,"c":2,"n":1},{"i":2,"c":5,"n":1}]}})";

TEST_F(PlayTest, ScoresEveryDraw) {
  Stats stats = Run();
  EXPECT_EQ(DumpJson(stats.ToJson()), kThreeDraws);
  // Every draw ran and was kept, the ones without prize too.
  EXPECT_EQ(runs_.size(), draws_.size());
  ASSERT_EQ(kept_.size(), draws_.size());
  EXPECT_EQ(kept_[0], (Info{2002001, {}, 216, "073"}));
  // Index 3 is 2002004, the first draw with a prize and so the first one listed.
  EXPECT_EQ(kept_[3], stats.info[0]);
  // The lookup step sees each draw's version mark.
  EXPECT_EQ(looked_up_.front(), (std::pair<int64_t, int64_t>{2002001, 1001}));
}

TEST_F(PlayTest, EmptyDrawList) {
  draws_.clear();
  EXPECT_EQ(DumpJson(Run().ToJson()),
            R"({"i":null,"l":["直选","组选3","组选6"],"s":{"c":0,"h":0,"d":null}})");
  EXPECT_TRUE(runs_.empty());
}

TEST_F(PlayTest, KeptResultsReplaceTheRunWithoutOutputFolder) {
  // Draw 2002001 wins nothing when run, so a listed row with 7 codes can only come from the stored
  // result.
  stored_[2002001] = Info{2002001, {{2, 7, 173}}, 9, "073"};
  // Running 222 would give a prize. Its absence from the list shows that a stored result with no
  // rows still counts as found.
  stored_[2002072] = Info{2002072, {}, 3, "222"};  // a kept result without prize
  Stats stats = Run();
  EXPECT_EQ(runs_, (std::vector<int64_t>{2002002, 2002003, 2002004, 2002009}));
  EXPECT_EQ(kept_.size(), 4u);
  ASSERT_EQ(stats.info.size(), 3u);
  EXPECT_EQ(stats.info[0], stored_[2002001]);
  EXPECT_EQ(stats.stats.hit, 3);
  EXPECT_EQ(stats.stats.count, 6);
  // Level 2 adds the stored 7 codes to the 5 of 2002004, making 12 in 2 draws. Level 0 has one
  // code each from 2002004 and 2002009, since 2002072 now brings none.
  EXPECT_EQ(stats.stats.detail, (Counts{{0, 2, 2}, {1, 2, 1}, {2, 12, 2}}));
}

TEST_F(PlayTest, OutputFolderRunsEveryDrawAndWritesItsFile) {
  testing::TempDir tmp;
  fs::path out = fs::path(tmp.path()) / "历史模拟" / "3d";  // made by the back-test
  // Each draw has a stored result with 99 codes, which would spoil the expected reply if lookup
  // were used alongside a folder.
  for (const lot::Item& d : draws_) stored_[d.issue] = Info{d.issue, {{0, 99, 0}}, 1, d.code};

  // Set before the run because modes are fixed at creation: 0644 less 027 is 0640 for files, and
  // 0777 less 027 is 0750 for folders.
  Umask mask(027);
  EXPECT_EQ(DumpJson(Run(out).ToJson()), kThreeDraws);
  EXPECT_EQ(runs_.size(), draws_.size());

  std::ostringstream text;
  ticket_.Save(text);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) {
    names.insert(entry.path().filename().string());
    EXPECT_EQ(ReadAll(entry.path()), text.str()) << entry.path();
    struct stat st;
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << entry.path();
  }
  EXPECT_EQ(names, (std::set<std::string>{"2002001.txt", "2002002.txt", "2002003.txt",
                                          "2002004.txt", "2002009.txt", "2002072.txt"}));
  for (const fs::path& folder : {out, out.parent_path()}) {
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u) << folder;
  }
}

TEST_F(PlayTest, ReplacesAnExistingResultFile) {
  testing::TempDir tmp;
  fs::path file = fs::path(tmp.path()) / "2002001.txt";
  {
    // The inner scope closes the stream, so the old bytes are on disk before Play replaces them.
    // Any leftover of the long old text would break the comparison.
    std::ofstream old(file);
    old << std::string(100000, 'x');
  }
  Run(tmp.path());
  std::ostringstream text;
  ticket_.Save(text);
  EXPECT_EQ(ReadAll(file), text.str());
}

TEST_F(PlayTest, WriteErrorStopsTheBackTest) {
  testing::TempDir tmp;
  fs::path out = tmp.path();
  fs::create_directory(out / "2002002.txt");  // the second draw's file cannot take its name
  EXPECT_THROW(Run(out), Error);
  // The run precedes the write, so 2002002 appears here although its file failed, and the later
  // draws are not reached.
  EXPECT_EQ(runs_, (std::vector<int64_t>{2002001, 2002002}));
  EXPECT_EQ(kept_.size(), 1u);  // the failed draw is neither scored nor kept
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(out)) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"2002001.txt", "2002002.txt"}));  // no temporary left

  // A folder that cannot be made.
  std::ofstream(out / "file").put('x');
  runs_.clear();
  EXPECT_THROW(Run(out / "file" / "sub"), Error);
  // The folder is made when the first result is written, so one run happens before the error.
  EXPECT_EQ(runs_.size(), 1u);
}

TEST_F(PlayTest, BadStoredDrawStopsTheBackTest) {
  draws_[2].code = "12";
  try {
    Run();
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "历史期 2002003 奖号有误: 无效3D、排列3号码: 12");
  }
  // The third draw's numbers are read before its run, so just the first two draws ran.
  EXPECT_EQ(runs_.size(), 2u);
}

TEST_F(PlayTest, StepErrorsAreReturnedUnchanged) {
  prepare_ = [](int64_t issue) {
    if (issue == 2002004) throw Error("prepare failed", 7);
  };
  try {
    Run();
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "prepare failed");
    // The code 7 would be lost if Play wrapped the error in a new one, as it does for bad numbers.
    EXPECT_EQ(e.code(), 7);
  }
  EXPECT_EQ(runs_.size(), 3u);

  prepare_ = [](int64_t) {};
  run_ = [](int64_t) -> codes::FCode { throw Error("run failed"); };
  try {
    Run();
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "run failed");
  }
  // The error comes before anything is added to the checker, which Play had reset at its start.
  EXPECT_TRUE(hit_.Hits().empty());
}

TEST_F(PlayTest, GameWithoutCodec) {
  Jqc hit;
  // The second 14-match pool id shares the draws of game 18 but has no codec.
  for (codes::GameId game : {lot::kZc}) {
    try {
      // With no draws to replay, the error must come from looking up the codec, ahead of the loop.
      Play(game, {}, prepare_, run_, lookup_, keep_, hit, {});
      FAIL() << game;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "暂时不支持的号码格式");
    }
  }
}

}  // namespace
}  // namespace kelto::backtest
