#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filter/engine_testing.h"
#include "filter/group.h"
#include "lib/error.h"

namespace kelto::filter {
namespace {

using testing::Show, testing::TreeRun;

// `n` single codes, a few of them compound when `compound`, in an order that spreads the
// survivors of every tree below over the whole set.
codes::FCode Singles(size_t n, bool compound = false) {
  codes::FCode set = codes::NewFCode(4);
  for (size_t i = 0; i < n; ++i) {
    const size_t v = (i * 7919) % 1000;
    set.AddStr(compound && i % 97 == 5 ? "(01)5(89)" : fmt::format("{:03d}", v == 999 ? 998 : v));
  }
  return set;
}

// `tickets` compound tickets of 900 and 150 singles in turn, which a split plan cuts.
codes::FCode Tickets(size_t tickets) {
  codes::FCode set = codes::NewFCode(4);
  for (size_t i = 0; i < tickets; ++i) {
    set.AddStr(i % 2 == 0 ? "(0123456789)(0123456789)(012345678)" : "(13579)(0123456789)(2468)");
  }
  return set;
}

const char* kTrees[] = {
    R"({"p":[{"p":[{"m":"t.sum","p":{"n":5,"x":14}}]}]})",
    // Two top-level groups: a code passes both, each counts what reached it and passed.
    R"({"p":[{"p":[{"m":"t.sum","p":{"n":5,"x":20}}]},{"p":[{"m":"t.even"}]}]})",
    // A tolerant group and a top-level plain condition, which does nothing at the set level.
    R"({"p":[{"m":"t.kd","p":{"v":{"n":0,"x":1}}},{"e":{"c":true,"r":{"n":0,"x":1}},"p":[)"
    R"({"m":"t.sum","p":{"n":0,"x":12},"e":{"c":true}},{"m":"t.even","e":{"c":true}},)"
    R"({"m":"t.kd","p":{"v":{"n":2,"x":9}}}]}]})",
    // Nothing survives; and no condition at all.
    R"({"p":[{"p":[{"m":"t.sum","p":{"n":40,"x":50}}]}]})",
    R"({"p":[]})",
};

// The streamed run gives the whole run's survivors, counts and stored bytes, whatever the
// number of workers and wherever the chunks and pieces end.
TEST(StreamTest, StreamedRunsMatchTheWholeRun) {
  testing::RegisterTestModules();
  struct Source {
    std::string name;
    std::function<codes::FCode()> make;
  };
  std::vector<Source> sources;
  for (size_t n : {size_t{0}, size_t{1}, size_t{1000}, size_t{1001}, 2 * kTaskCodes + 3})
    sources.push_back({fmt::format("{} singles", n), [n] { return Singles(n); }});
  sources.push_back({"singles and compounds", [] { return Singles(3000, true); }});
  for (size_t t : {size_t{1}, size_t{3}, size_t{300}})
    sources.push_back({fmt::format("{} tickets", t), [t] { return Tickets(t); }});
  for (const char* cn : kTrees) {
    for (const Source& source : sources) {
      for (int workers : {1, 3, 8}) {
        SCOPED_TRACE(fmt::format("{}, {}, {} workers", cn, source.name, workers));
        codes::FCode want = source.make();
        want.Split();
        TreeRun whole(cn, workers);
        whole.root.ExecuteMulti(want);

        codes::FCode set = source.make();
        std::optional<codes::SplitPlan> plan = codes::SplitPlan::Of(set);
        if (!plan) set.Split();
        TreeRun streamed(cn, workers);
        ASSERT_TRUE(streamed.root.Streams());
        std::string bytes;
        streamed.root.Stream(set, plan ? &*plan : nullptr,
                             [&](std::string_view b) { bytes.append(b); });
        const std::string stored = want.Bytes();
        EXPECT_TRUE(bytes == stored) << bytes.size() << " bytes, not " << stored.size();
        EXPECT_TRUE(Show(set) == Show(want)) << Show(set).substr(0, 200);
        EXPECT_EQ(DumpJson(streamed.root.Count()), DumpJson(whole.root.Count()));
      }
    }
  }
}

TEST(StreamTest, TreesWithWholeSetStepsDoNotStream) {
  testing::RegisterTestModules();
  struct Case {
    const char* cn;
    bool streams;
  } cases[] = {
      {R"({"p":[{"p":[{"m":"t.sum","p":{"n":5,"x":14}}]},{"m":"t.kd","p":{"v":{"n":0,"x":1}}}]})",
       true},
      {R"({"p":[{"p":[{"m":"t.sum","p":{"n":5,"x":14}}]},{"m":"t.step"}]})", false},
      {R"({"p":[{"m":"zyxz","p":{"n":1,"x":2}}]})", false},
  };
  for (const Case& c : cases) {
    TreeRun run(c.cn, 2);
    EXPECT_EQ(run.root.Streams(), c.streams) << c.cn;
  }
}

// The first failure of a node or of the sink ends the run with its error, and nothing is
// handed to the sink after a failed write.
TEST(StreamTest, FailuresEndTheRun) {
  testing::RegisterTestModules();
  const std::string group = R"({"p":[{"p":[{"m":"t.sum","p":{"n":5,"x":20}}]}]})";
  for (int workers : {1, 4}) {
    SCOPED_TRACE(workers);
    for (bool plan : {false, true}) {
      codes::FCode set = plan ? Tickets(300) : Singles(4 * kTaskCodes);
      std::optional<codes::SplitPlan> p = plan ? codes::SplitPlan::Of(set) : std::nullopt;
      TreeRun run(group, workers);
      int calls = 0;
      bool failed = false;
      try {
        run.root.Stream(set, p ? &*p : nullptr, [&](std::string_view) {
          if (failed) ADD_FAILURE() << "written after a failure";
          if (++calls == 2) {
            failed = true;
            throw Error("disk full");
          }
        });
        ADD_FAILURE() << "no error";
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "disk full");
      }
    }
    // 999 lies in the last task's codes.
    codes::FCode set = Singles(3 * kTaskCodes);
    set.AddStr("999");
    for (int i = 0; i < 10; ++i) set.AddStr("123");
    TreeRun failing(R"({"p":[{"p":[{"m":"t.fail"},{"m":"t.sum","p":{"n":5,"x":20}}]}]})", workers);
    std::string bytes;
    try {
      failing.root.Stream(set, nullptr, [&](std::string_view b) { bytes.append(b); });
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "t.fail");
    }
  }
}

}  // namespace
}  // namespace kelto::filter
