#include "workbench/set_cache.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "codec/dc/spf/spf.h"
#include "codec/sfc/odds/odds.h"
#include "codec/sfc/sfc.h"
#include "testing/testcodec/digit3.h"

namespace kelto::workbench {
namespace {

// A set of `n` three-digit codes counting up from `first`, its list trimmed to them.
std::shared_ptr<codes::FCode> SetOf(int n, int first = 0) {
  auto set = std::make_shared<codes::FCode>(std::make_shared<testcodec::Digit3>());
  std::string text;
  for (int i = 0; i < n; ++i) text += fmt::format("{:03d}\n", (first + i) % 1000);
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
  int first = 0;
  for (const char* key : {"a", "b", "c", "d"}) cache.Put(2, key, SetOf(100, first += 100));
  cache.Put(2, "b", SetOf(100, 900));  // replaced, charged once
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

// A single-match set of the ticket's matches with one code.
std::shared_ptr<codes::FCode> MatchSet(std::vector<std::string> ids, std::string_view code) {
  auto set = std::make_shared<codes::FCode>(codec::dc::spf::New("SPF", 2, std::move(ids)));
  set->Add(set->codec().New(code).View());
  return set;
}

// A 14-match pool set of two codes sorted by the product of the odds of `home` for each
// match's home win.
std::shared_ptr<codes::FCode> ByOdds(double home) {
  auto set = std::make_shared<codes::FCode>(codec::sfc::NewFCode());
  for (uint8_t r : {0, 3}) set->Add(codes::ByteBuffer(std::vector<uint8_t>(14, r)).View());
  codec::sfc::odds::Spf odds;
  std::vector<double> numbers;
  for (int m = 0; m < 14; ++m) numbers.insert(numbers.end(), {home, 3.2, 2.5});
  odds.Load(numbers);
  set->Sort(codec::sfc::odds::NewByPljAsc(odds));
  return set;
}

std::shared_ptr<codes::FCode> Sorted(std::shared_ptr<codes::FCode> set, bool descending) {
  if (descending) {
    set->Sort(std::make_shared<codes::ByDesc>());
  } else {
    set->Sort(std::make_shared<codes::ByAsc>());
  }
  return set;
}

TEST(SetCache, OnlySetsEqualInAllAReaderSeesShareACopy) {
  using Make = std::function<std::shared_ptr<codes::FCode>()>;
  struct Case {
    const char* name;
    codes::GameId game_b;
    Make a, b;
    bool shared;
  } cases[] = {
      {"equal codes", 2, [] { return SetOf(100); }, [] { return SetOf(100); }, true},
      {"one code other", 2, [] { return SetOf(100); },
       [] {
         auto s = SetOf(99);
         s->Add(codes::ByteBuffer(std::vector<uint8_t>{9, 9, 9}).View());
         return s;
       },
       false},
      {"fewer codes", 2, [] { return SetOf(100); }, [] { return SetOf(99); }, false},
      {"the same codes in another order", 2, [] { return SetOf(100); },
       [] { return Sorted(SetOf(100), true); }, false},
      {"another game", 4, [] { return SetOf(100); }, [] { return SetOf(100); }, false},
      {"both sorted ascending", 2, [] { return Sorted(SetOf(100), false); },
       [] { return Sorted(SetOf(100), false); }, true},
      {"sorted and never sorted", 2, [] { return Sorted(SetOf(100), false); },
       [] { return SetOf(100); }, false},
      {"with a code marked deleted", 2, [] { return SetOf(100); },
       [] {
         auto s = SetOf(100);
         s->Delete(0);
         return s;
       },
       false},
      {"the same ticket's matches", 2,
       [] {
         return MatchSet({"49", "50"}, "3,1");
       },
       [] {
         return MatchSet({"49", "50"}, "3,1");
       },
       true},
      {"other matches, the same codes", 2,
       [] {
         return MatchSet({"49", "50"}, "3,1");
       },
       [] {
         return MatchSet({"49", "51"}, "3,1");
       },
       false},
      {"sorted by other odds", 2, [] { return ByOdds(1.5); }, [] { return ByOdds(1.6); }, false},
      // An ordering that holds its own data is never compared, so never shared.
      {"sorted by equal odds", 2, [] { return ByOdds(1.5); }, [] { return ByOdds(1.5); }, false},
  };
  for (const Case& c : cases) {
    SetCache cache(size_t{1} << 20);
    std::shared_ptr<codes::FCode> a = c.a(), b = c.b();
    const size_t bytes_a = a->List().MemoryBytes(), bytes_b = b->List().MemoryBytes();
    EXPECT_EQ(cache.Put(2, "a", a), a) << c.name;
    std::shared_ptr<codes::FCode> held = cache.Put(c.game_b, "b", b);
    EXPECT_EQ(held == a, c.shared) << c.name;
    EXPECT_EQ(held == b, !c.shared) << c.name;
    EXPECT_EQ(cache.copies(), c.shared ? 1u : 2u) << c.name;
    EXPECT_EQ(cache.bytes(), c.shared ? bytes_a : bytes_a + bytes_b) << c.name;
    EXPECT_EQ(cache.Find(c.game_b, "b", false), held) << c.name;
    EXPECT_EQ(cache.Entries().size(), 2u) << c.name;
  }
}

TEST(SetCache, SharedCopyStaysWhileAnyKeyHoldsIt) {
  const size_t one = BytesOf(100);
  SetCache cache(3 * one);
  std::shared_ptr<codes::FCode> copy = cache.Put(2, "a", SetOf(100));
  cache.Put(2, "b", SetOf(100));
  cache.Put(2, "c", SetOf(100));
  cache.Put(2, "x", SetOf(100, 500));
  EXPECT_EQ(Held(cache), "2/x 2/c 2/b 2/a");
  EXPECT_EQ(cache.copies(), 2u);
  EXPECT_EQ(cache.bytes(), 2 * one) << "the shared copy is charged once";

  cache.Drop(2, "a");
  EXPECT_EQ(cache.Find(2, "b", false), copy) << "another key still holds the copy";
  EXPECT_EQ(cache.bytes(), 2 * one);
  // A key taken out leaves the copy to the others: the caller must not change it.
  std::shared_ptr<codes::FCode> taken = cache.Find(2, "c", true);
  EXPECT_EQ(taken, copy);
  EXPECT_GT(taken.use_count(), 2);
  EXPECT_EQ(cache.Find(2, "c", false), nullptr);
  EXPECT_EQ(Held(cache), "2/b 2/x");
  // A key put again with other codes leaves the copy it shared.
  cache.Put(2, "c", SetOf(100));
  cache.Put(2, "c", SetOf(100, 200));
  EXPECT_EQ(Held(cache), "2/c 2/b 2/x");
  EXPECT_EQ(cache.Find(2, "b", false), copy);
  EXPECT_EQ(cache.bytes(), 3 * one);

  // The least recently used copy leaves with every key that holds it.
  cache.Put(2, "d", SetOf(100, 500));  // shares x's copy
  cache.Find(2, "c", false);
  cache.Find(2, "b", false);
  cache.Put(2, "e", SetOf(100, 300));
  EXPECT_EQ(Held(cache), "2/e 2/b 2/c");
  EXPECT_EQ(cache.bytes(), 3 * one);
  cache.Drop(2, "c");
  cache.Drop(2, "e");
  cache.Drop(2, "b");
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(copy.use_count(), 2) << "the cache let go of the shared copy";
}

}  // namespace
}  // namespace kelto::workbench
