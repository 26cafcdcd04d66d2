#include "workbench/set_cache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "testing/testcodec/digit3.h"

namespace kelto::workbench {
namespace {

// A set of `n` three-digit codes, its list trimmed to them.
std::shared_ptr<codes::FCode> SetOf(int n) {
  auto set = std::make_shared<codes::FCode>(std::make_shared<testcodec::Digit3>());
  std::string text;
  for (int i = 0; i < n; ++i) text += fmt::format("{:03d}\n", i % 1000);
  set->LoadString(text);
  set->List().ShrinkToFit();
  return set;
}

size_t BytesOf(int n) { return SetOf(n)->List().MemoryBytes(); }

// "game/key" of every set held, the most recently used first.
std::string Held(const SetCache& cache) {
  std::string s;
  for (const SetCache::Entry& e : cache.Entries()) {
    s += fmt::format("{}{}/{}", s.empty() ? "" : " ", e.game, e.key);
  }
  return s;
}

TEST(SetCache, LeastRecentlyUsedLeavesFirstAcrossGames) {
  const size_t one = BytesOf(100);
  ASSERT_GT(one, 0u);
  SetCache cache(3 * one);
  cache.Put(2, "a", SetOf(100));
  cache.Put(4, "a", SetOf(100));  // the same key in another game is another set
  cache.Put(22, "b", SetOf(100));
  EXPECT_EQ(Held(cache), "22/b 4/a 2/a");
  EXPECT_EQ(cache.bytes(), 3 * one);
  ASSERT_NE(cache.Find(2, "a", false), nullptr);  // a hit makes it the most recent
  cache.Put(24, "c", SetOf(100));
  EXPECT_EQ(Held(cache), "24/c 2/a 22/b") << "game 4's set was the least recently used";
  EXPECT_EQ(cache.Find(4, "a", false), nullptr);
  // One bigger set pushes out as many as it needs.
  cache.Put(4, "d", SetOf(200));
  EXPECT_EQ(Held(cache), "4/d 24/c");
  EXPECT_LE(cache.bytes(), cache.budget());
}

TEST(SetCache, SetOverTheBudgetIsNotHeld) {
  const size_t one = BytesOf(100);
  SetCache cache(2 * one);
  cache.Put(2, "a", SetOf(100));
  cache.Put(2, "b", SetOf(1000));
  EXPECT_EQ(Held(cache), "2/a") << "held sets stay when a bigger one is refused";
  // A key put again with a set over the budget no longer answers with its old set.
  cache.Put(2, "a", SetOf(1000));
  EXPECT_EQ(Held(cache), "");
  EXPECT_EQ(cache.bytes(), 0u);
  SetCache none(0);
  none.Put(2, "a", SetOf(1));
  EXPECT_EQ(Held(none), "");
}

TEST(SetCache, PutAgainTakeDropAndANewBudget) {
  const size_t one = BytesOf(100);
  SetCache cache(4 * one);
  for (const char* key : {"a", "b", "c", "d"}) cache.Put(2, key, SetOf(100));
  cache.Put(2, "b", SetOf(100));  // replaced, charged once
  EXPECT_EQ(Held(cache), "2/b 2/d 2/c 2/a");
  EXPECT_EQ(cache.bytes(), 4 * one);

  std::shared_ptr<codes::FCode> taken = cache.Find(2, "c", true);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken.use_count(), 1) << "a set taken out is the caller's alone";
  EXPECT_EQ(cache.Find(2, "c", false), nullptr);
  cache.Drop(2, "d");
  cache.Drop(2, "missing");
  cache.Drop(4, "a");  // another game's key
  EXPECT_EQ(Held(cache), "2/b 2/a");
  EXPECT_EQ(cache.bytes(), 2 * one);

  cache.SetBudget(one);
  EXPECT_EQ(Held(cache), "2/b");
  EXPECT_EQ(cache.bytes(), one);
}

}  // namespace
}  // namespace kelto::workbench
