#pragma once

// Test helpers for the lotto omission categories: codes from numbers, the classes a hit buffer
// clears, count tables by enumerating a zone's combinations, and a game's real history from
// data/draws behind an omission store with direct counts over the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "db/his_db.h"
#include "lot/id.h"
#include "lot/time.h"
#include "omit/lotto.h"
#include "omit/store.h"
#include "testing/fixture.h"

namespace kelto::omit::testing {

inline codes::ByteBuffer Code(std::vector<uint8_t> numbers) { return codes::ByteBuffer(numbers); }

// The classes a code falls in. Fails the test unless the buffer has Len() entries, each 0 or 1.
inline std::vector<size_t> Cleared(const Hit& hit, codes::CodeView code) {
  OmitBuffer b = hit.Hits(code);
  EXPECT_EQ(b.size(), hit.Len()) << hit.Bucket();
  std::vector<size_t> out;
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_TRUE(b[i] == 0 || b[i] == 1) << hit.Bucket() << " entry " << i;
    if (b[i] == 0) out.push_back(i);
  }
  return out;
}

// Calls fn with every combination of `count` of the numbers 1 … max, ascending.
inline void EachCombination(int max, int count, const std::function<void(const int*)>& fn) {
  std::vector<int> c(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) c[static_cast<size_t>(i)] = i + 1;
  while (true) {
    fn(c.data());
    int i = count - 1;
    while (i >= 0 && c[static_cast<size_t>(i)] == max - count + i + 1) --i;
    if (i < 0) return;
    ++c[static_cast<size_t>(i)];
    for (int k = i + 1; k < count; ++k)
      c[static_cast<size_t>(k)] = c[static_cast<size_t>(k - 1)] + 1;
  }
}

// Sum, span, largest and smallest counts of every combination, each indexed from its lowest value.
struct Enumerated {
  std::vector<int64_t> sum, span, largest, smallest;
  int64_t combinations = 0;
};
inline Enumerated Enumerate(int max, int count) {
  Enumerated e;
  const int low_sum = count * (count + 1) / 2;
  e.sum.assign(static_cast<size_t>(count * (max - count) + 1), 0);
  e.span.assign(static_cast<size_t>(max - count + 1), 0);
  e.largest.assign(static_cast<size_t>(max - count + 1), 0);
  e.smallest.assign(static_cast<size_t>(max - count + 1), 0);
  EachCombination(max, count, [&](const int* c) {
    int s = 0;
    for (int i = 0; i < count; ++i) s += c[i];
    ++e.sum[static_cast<size_t>(s - low_sum)];
    ++e.span[static_cast<size_t>(c[count - 1] - c[0] - (count - 1))];
    ++e.largest[static_cast<size_t>(c[count - 1] - count)];
    ++e.smallest[static_cast<size_t>(c[0] - 1)];
    ++e.combinations;
  });
  return e;
}

// The Num table of a category.
inline std::vector<int64_t> Nums(const Hit& hit) {
  std::vector<int64_t> out;
  for (size_t i = 0; i < hit.Len(); ++i) out.push_back(hit.Num(i));
  return out;
}

// The category's classes share out all `combinations` of its zone, and each class's cycle is
// combinations / Num.
inline void ExpectCountsShareOut(const Hit& hit, int64_t combinations) {
  const std::vector<int64_t> n = Nums(hit);
  EXPECT_EQ(std::accumulate(n.begin(), n.end(), int64_t{0}), combinations) << hit.Bucket();
  for (size_t i = 0; i < hit.Len(); ++i) {
    EXPECT_DOUBLE_EQ(hit.Cycle(i), static_cast<double>(combinations) / n[i]) << hit.Bucket();
  }
}

// The numbers of a draw text of data/draws ("01 02 03 04 05+06 07"), both zones in order.
inline std::vector<int> Numbers(const std::string& text) {
  std::string t = text;
  for (char& ch : t) ch = ch == '+' ? ' ' : ch;
  std::istringstream in(t);
  std::vector<int> out;
  for (int n; in >> n;) out.push_back(n);
  return out;
}

// Hits and current omission of every class, counted straight from the file's draws.
struct Counted {
  std::vector<uint32_t> count, value;
};
inline Counted Count(const std::vector<kelto::testing::CsvDraw>& draws, size_t len,
                     const std::function<std::vector<size_t>(const std::vector<int>&)>& classes) {
  Counted c{std::vector<uint32_t>(len, 0), std::vector<uint32_t>(len, 0)};
  for (const auto& d : draws) {
    std::vector<bool> in(len, false);
    for (size_t k : classes(Numbers(d.numbers))) in.at(k) = true;
    for (size_t k = 0; k < len; ++k) {
      c.count[k] += in[k] ? 1 : 0;
      c.value[k] = in[k] ? 0 : c.value[k] + 1;
    }
  }
  return c;
}

// Real histories of one or more games in a draw database behind one fresh omission store; the
// first game's is the one the accessors mean.
class History {
 public:
  explicit History(lot::ID game, std::vector<lot::ID> more = {}) : game_(game) {
    draws_ = kelto::testing::BuildHis(dir_.path() + "/db", game);
    for (lot::ID g : more) kelto::testing::BuildHis(dir_.path() + "/db", g);
    his_ = std::make_unique<db::HisDB>(db::HisDB::Options{dir_.path() + "/db", {}});
    DBList::Options options;
    options.his = his_.get();
    options.clock = [] { return lot::ChinaClock(2026, 12, 15, 10).utc; };
    list_ = DBList::New(dir_.path(), options);
  }

  const std::vector<kelto::testing::CsvDraw>& draws() const { return draws_; }
  // The newest record of the category, by issue 0 and by the newest issue, which must agree.
  Item Newest(const Hit& hit, const codes::Code& codec) {
    Item item = Newest(game_, hit, codec);
    EXPECT_EQ(list_->Get(game_).Query(hit, draws_.back().issue), item);
    return item;
  }
  // The newest record of the category in any of the games.
  Item Newest(lot::ID game, const Hit& hit, const codes::Code& codec) {
    return list_->Get(game).QueryHit(hit, 0, &codec);
  }

 private:
  const lot::ID game_;
  kelto::testing::TempDir dir_;
  std::vector<kelto::testing::CsvDraw> draws_;
  std::unique_ptr<db::HisDB> his_;
  std::unique_ptr<DBList> list_;
};

// One category and the classes a draw's numbers fall in.
struct HistoryCase {
  std::shared_ptr<Hit> hit;
  std::function<std::vector<size_t>(const std::vector<int>&)> classes;
};

// Each case's newest record of the history agrees with the counts taken from the file and holds
// `draws` draws.
inline void ExpectHistory(History& history, const codes::Code& codec,
                          const std::vector<HistoryCase>& cases, int64_t draws) {
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.hit->Bucket());
    const Item item = history.Newest(*c.hit, codec);
    const Counted want = Count(history.draws(), c.hit->Len(), c.classes);
    EXPECT_EQ(item.count, want.count);
    EXPECT_EQ(item.value, want.value);
    EXPECT_EQ(item.draws, draws);
  }
}

// Eight tasks take the hit vector of one draw from a combination category not yet built: the
// table is built once, every task sees the same vector of `len` entries with `cleared` zeros.
inline void ExpectColdBuildShared(const ComboHit& combos, codes::CodeView draw, size_t len,
                                  long cleared) {
  std::vector<std::vector<int>> seen(8);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      OmitBuffer b = combos.Hits(draw);
      seen[t].assign(b.data(), b.data() + b.size());
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(combos.builds(), 1);
  ASSERT_EQ(seen[0].size(), len);
  for (const auto& s : seen) EXPECT_EQ(s, seen[0]);
  EXPECT_EQ(std::count(seen[0].begin(), seen[0].end(), 0), cleared);
}

}  // namespace kelto::omit::testing
