#include "script/pool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lib/error.h"
#include "lot/id.h"
#include "script/script_testing.h"
#include "script/watchdog.h"

namespace kelto::script {
namespace {

// Each test starts and ends with an empty pool on the main thread.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override { Drain(); }
  void TearDown() override { Drain(); }

  // Takes the idle records of the games used here and drops them.
  static void Drain() {
    for (codes::GameId g : {lot::k3d, lot::kSsq}) {
      for (size_t before = IdleCount(); before > 0; before = IdleCount()) {
        GetHelper(g);
        if (IdleCount() == before) break;  // none of this game: a new one was made and dropped
      }
    }
  }
};

TEST_F(PoolTest, ASessionKeepsItsRecord) {
  Session session;
  auto h = GetHelper(lot::k3d, session);
  Helper* first = h.get();
  ASSERT_TRUE(h->RunString("var mark = 41").ok);
  PutHelper(std::move(h));
  h = GetHelper(lot::k3d, session);
  EXPECT_EQ(h.get(), first);
  EXPECT_EQ(Show(h->RunString("typeof mark")), "\"undefined\"");  // the run left nothing
  PutHelper(std::move(h));
}

// Whatever one session's formula changes, the next session on the same thread starts from
// pristine globals and built-ins; a record that has run nothing is reused.
TEST_F(PoolTest, EverySessionStartsPristine) {
  struct Case {
    const char* first;   // run in one session
    const char* second;  // run in the next
    std::string want;    // of the second
  };
  const Case cases[] = {
      {"x = 1", "typeof x", "\"undefined\""},
      {"var big = new Array(1000).fill(7)", "typeof big", "\"undefined\""},
      {"function f() { return 1 }", "typeof f", "\"undefined\""},
      {"Math.max = function () { return 99 }", "Math.max(1, 2)", "2"},
      {"Math.max = function () { return 99 }", "Max(1, 2)", "2"},
      {"Array.prototype.push = null", "typeof [].push", "\"function\""},
      {"Object.prototype.polluted = 1", "({}).polluted", "undefined"},
      {"JSON = null", "JSON.stringify([1])", "\"[1]\""},
      {"delete String.prototype.repeat", "'a'.repeat(2)", "\"aa\""},
  };
  for (const Case& c : cases) {
    {
      Session first;
      auto h = GetHelper(lot::k3d, first);
      ASSERT_TRUE(h->RunString(c.first).ok) << c.first;
      PutHelper(std::move(h));
    }
    Session second;
    auto h = GetHelper(lot::k3d, second);
    EXPECT_EQ(Show(h->RunString(c.second)), c.want) << c.first << " then " << c.second;
    PutHelper(std::move(h));
  }
  // A record that has run nothing serves any session.
  PutHelper(GetHelper(lot::kSsq));
  Session s;
  auto clean = GetHelper(lot::kSsq);
  Helper* first = clean.get();
  PutHelper(std::move(clean));
  auto bound = GetHelper(lot::kSsq, s);
  EXPECT_EQ(bound.get(), first);
}

// A record that ran a script goes with its session: dropped when returned after the session
// ended, or when the thread next needs a record it has not got.
TEST_F(PoolTest, EndedSessionsLeaveNoRecords) {
  auto session = std::make_unique<Session>();
  auto h = GetHelper(lot::k3d, *session);
  ASSERT_TRUE(h->RunString("var big = 1").ok);
  PutHelper(std::move(h));
  EXPECT_EQ(IdleCount(), 1u);
  session.reset();
  Session next;
  h = GetHelper(lot::k3d, next);
  EXPECT_EQ(IdleCount(), 0u) << "the ended session's record is dropped";
  ASSERT_TRUE(h->RunString("1").ok);
  next.End();
  PutHelper(std::move(h));
  EXPECT_EQ(IdleCount(), 0u);
  auto unsessioned = GetHelper(lot::k3d);
  ASSERT_TRUE(unsessioned->RunString("1").ok);
  PutHelper(std::move(unsessioned));
  EXPECT_EQ(IdleCount(), 0u);
}

TEST_F(PoolTest, RecordOfAnotherGameStaysInThePool) {
  auto h3d = GetHelper(lot::k3d);
  Helper* first = h3d.get();
  PutHelper(std::move(h3d));

  auto ssq = GetHelper(lot::kSsq);
  EXPECT_NE(ssq.get(), first);
  EXPECT_EQ(ssq->id, lot::kSsq);
  EXPECT_EQ(IdleCount(), 1u);
  PutHelper(std::move(ssq));

  h3d = GetHelper(lot::k3d);
  EXPECT_EQ(h3d.get(), first);
  EXPECT_EQ(h3d->id, lot::k3d);
}

TEST_F(PoolTest, FailedInitIsNotPooled) {
  try {
    GetHelper(lot::kZc);
    FAIL() << "GetHelper succeeded";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "暂时不支持的号码格式");
  }
  auto h = std::make_unique<Helper>();
  EXPECT_THROW(h->Init(lot::kZc), Error);
  PutHelper(std::move(h));
  EXPECT_EQ(IdleCount(), 0u);
}

// A record whose run grew its engine is not kept for the session's next code: the next one is
// a fresh record, and the grown engine's memory goes back to the system.
TEST_F(PoolTest, GrownRecordIsDropped) {
  Session session;
  auto h = GetHelper(lot::k3d, session);
  ASSERT_TRUE(h->RunString("1").ok);
  Helper* small = h.get();
  PutHelper(std::move(h));
  EXPECT_EQ(IdleCount(), 1u);
  h = GetHelper(lot::k3d, session);
  EXPECT_EQ(h.get(), small);
  Result r = h->RunString("let s = 'x'; for (;;) s += s;");
  EXPECT_EQ(r.stop, Stop::kMemory);
  PutHelper(std::move(h));
  EXPECT_EQ(IdleCount(), 0u);
  h = GetHelper(lot::k3d, session);
  EXPECT_FALSE(h->used());
  EXPECT_EQ(Show(h->RunString("C(1)")), "0");
  PutHelper(std::move(h));
}

// The runs of one session on several threads share one memory budget: two runs that hold 60 MiB
// each and then spin are both stopped for memory (alone, each would run until its time budget).
TEST_F(PoolTest, SessionRunsShareTheMemoryBudget) {
  const auto budget = Budget();
  SetBudget(std::chrono::seconds(30));
  Session session;
  std::vector<Stop> stops(2, Stop::kNone);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < stops.size(); ++t) {
    threads.emplace_back([&session, &stops, t] {
      auto h = GetHelper(lot::k3d, session);
      stops[t] =
          h->RunString("const b = new Uint8Array(60 * 2 ** 20); b.fill(1); for (;;) {}").stop;
      PutHelper(std::move(h));
    });
  }
  for (auto& th : threads) th.join();
  SetBudget(budget);
  EXPECT_EQ(stops, std::vector<Stop>(2, Stop::kMemory));
}

TEST_F(PoolTest, KeepsAFewIdleRecordsPerThread) {
  std::vector<std::unique_ptr<Helper>> taken;
  for (size_t i = 0; i < kMaxIdle + 2; ++i) taken.push_back(GetHelper(lot::kSsq));
  for (auto& h : taken) PutHelper(std::move(h));
  EXPECT_EQ(IdleCount(), kMaxIdle);
}

// Engines live on the thread that made them; each thread has its own idle records, and
// threads running scripts at once do not disturb each other.
TEST_F(PoolTest, ThreadsKeepTheirOwnRecords) {
  PutHelper(GetHelper(lot::k3d));
  constexpr int kThreads = 4;
  std::vector<std::string> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &got] {
      size_t idle_at_start = IdleCount();
      std::string out;
      Session session;
      for (int i = 0; i < 50; ++i) {
        auto h = GetHelper(lot::k3d, session);
        const uint8_t code[] = {static_cast<uint8_t>(t), static_cast<uint8_t>(i % 10), 1};
        h->code = codes::ByteBuffer(code);
        Result r = h->RunString("Sum(...C())");
        if (!r.ok || r.value.toInt() != t + i % 10 + 1) out = "wrong at " + std::to_string(i);
        PutHelper(std::move(h));
      }
      got[t] = out.empty()
                   ? "idle " + std::to_string(idle_at_start) + "," + std::to_string(IdleCount())
                   : out;
    });
  }
  for (auto& th : threads) th.join();
  for (const std::string& g : got) EXPECT_EQ(g, "idle 0,1");
  EXPECT_EQ(IdleCount(), 1u);
}

}  // namespace
}  // namespace kelto::script
