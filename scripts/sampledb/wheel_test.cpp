// The shipped wheel tables (data/wheels/tables.txt): each meets its guarantee, checked
// exhaustively; the sizes keep the targets and the rules between cases; the list and the
// documents agree; and the program makes the same tables again.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <thread>

#include "lib/error.h"
#include "lib/json.h"
#include "lot/msgpack.h"
#include "scripts/sampledb/wheel_tables.h"
#include "testing/fixture.h"

namespace kelto::sampledb::wheel {
namespace {

std::string WheelsFile(const std::string& name) {
  std::ifstream in(testing::DataDir() + "/../wheels/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string TablesText() { return WheelsFile("tables.txt"); }

// Runs f(i) for i below count on two threads.
template <class F>
void Parallel(std::size_t count, F&& f) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) f(i);
  };
  std::thread other(work);
  work();
  other.join();
}

class ShippedWheels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = new Tables(Parse(TablesText())); }
  static void TearDownTestSuite() {
    delete tables_;
    tables_ = nullptr;
  }

  static std::size_t Size(const Case& c) {
    auto it = tables_->find(c);
    return it == tables_->end() ? 0 : it->second.table.size();
  }

  static std::vector<Case> Shipped() {
    std::vector<Case> out;
    for (const auto& [c, entry] : *tables_) out.push_back(c);
    return out;
  }

  static Tables* tables_;
};
Tables* ShippedWheels::tables_ = nullptr;

TEST_F(ShippedWheels, EveryTableMeetsItsGuaranteeOverEverySubset) {
  const std::vector<Case> cases = Shipped();
  ASSERT_GT(cases.size(), 1000u);
  std::vector<char> met(cases.size());
  Parallel(cases.size(),
           [&](std::size_t i) { met[i] = Meets(cases[i], tables_->at(cases[i]).table); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const Table& table = tables_->at(c).table;
    EXPECT_TRUE(met[i]) << Name(c);
    EXPECT_LE(static_cast<int>(table.size()), kMaxRows) << Name(c);
    EXPECT_FALSE(Trivial(c) || (c.N == c.k && c.C == c.k)) << Name(c);
    for (Ticket t : table) EXPECT_EQ(Positions(t).size(), static_cast<std::size_t>(c.k)) << Name(c);
  }
}

TEST_F(ShippedWheels, EveryCaseOfTheRangesShipsUnlessTooLarge) {
  // What is left out is a case whose lower bound, or whose search, passes kMaxRows.
  const std::vector<Case> candidates = Candidates();
  std::vector<std::string> left_out;
  for (const Case& c : candidates) {
    if (!tables_->count(c) && LowerBound(c) <= 1000) left_out.push_back(Name(c));
  }
  EXPECT_EQ(left_out, std::vector<std::string>{});
  for (const Case& c : Shipped()) {
    EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), c)) << Name(c);
  }
  // The ranges of 双色球 (k = 6, 3 ≤ C ≤ N ≤ 6) and 大乐透 (k = 5, 3 ≤ C ≤ N ≤ 5) up to 20.
  for (const Case& c : candidates) {
    const bool lottery = (c.k == 6 || c.k == 5) && c.C >= 3 && c.N <= c.k;
    if (lottery && LowerBound(c) <= 1000) {
      EXPECT_TRUE(tables_->count(c)) << Name(c);
    }
  }
}

TEST_F(ShippedWheels, SizesReachTheTargets) {
  struct Target {
    Case c;
    std::size_t most;
  };
  // Best known sizes × 1.15, rounded down: exact covering numbers C(n,k,k-1) (OEIS A066010)
  // and upper bounds of the La Jolla Covering Repository; the n = 8 minima of an exhaustive
  // search, exactly.
  const Target targets[] = {
      {{6, 8, 5, 5}, 13},  {{6, 10, 5, 5}, 57},  {{6, 12, 5, 5}, 151}, {{5, 8, 4, 4}, 23},
      {{5, 10, 4, 4}, 58}, {{5, 12, 4, 4}, 129}, {{6, 11, 5, 5}, 115}, {{6, 12, 4, 4}, 47},
      {{6, 14, 4, 4}, 92}, {{6, 15, 4, 4}, 134}, {{5, 15, 4, 4}, 338},
  };
  for (const Target& t : targets) {
    EXPECT_GT(Size(t.c), 0u) << Name(t.c);
    EXPECT_LE(Size(t.c), t.most) << Name(t.c);
  }
  const Target minima[] = {
      {{6, 8, 6, 5}, 4}, {{6, 8, 5, 5}, 12}, {{6, 8, 5, 4}, 3}, {{6, 8, 4, 4}, 7},
      {{6, 8, 4, 3}, 3}, {{6, 8, 3, 3}, 4},  {{5, 8, 5, 4}, 5}, {{5, 8, 5, 3}, 2},
  };
  for (const Target& t : minima) EXPECT_EQ(Size(t.c), t.most) << Name(t.c);
}

TEST_F(ShippedWheels, NoTableIsLargerThanTheBestKnownSize) {
  // data/wheels/reference.csv: the smallest verified or published size of each case it names.
  const Targets reference = ParseReference(WheelsFile("reference.csv"));
  ASSERT_GT(reference.size(), 100u);
  // The known gaps: cases whose table the search (kelto_wheels, with every stage) has
  // not yet brought down to the reference, each with the size that ships. A table may only
  // shrink; a case that reaches its reference leaves the list.
  const std::map<std::string, std::size_t> known_gaps = {
      {"5_14_4_4", 232},   // reference 229
      {"5_15_3_3", 56},    // reference 55
      {"5_15_4_4", 300},   // reference 294
      {"5_16_4_4", 418},   // reference 404
      {"6_15_5_5", 602},   // reference 578
      {"9_13_6_6", 40},    // reference 39
      {"9_14_6_6", 73},    // reference 68
      {"9_15_6_6", 101},   // reference 99
      {"9_16_6_6", 173},   // reference 169
      {"9_17_6_6", 267},   // reference 242
      {"9_18_6_6", 476},   // reference 395
      {"9_19_6_6", 684},   // reference 581
      {"9_20_6_6", 988},   // reference 820
  };
  // Below the size a source gives: each such table was checked a second time, by another
  // program over every subset, before it shipped; a new one is to be checked so too.
  const std::vector<std::string> known_smaller = {"5_16_3_3 72<74", "5_17_4_4 527<562",
                                                  "5_18_4_4 699<732", "5_19_4_4 855<930"};
  std::vector<std::string> smaller;
  for (const auto& [c, size] : reference) {
    ASSERT_TRUE(tables_->count(c)) << Name(c) << " does not ship";
    const auto gap = known_gaps.find(Name(c));
    if (gap == known_gaps.end()) {
      EXPECT_LE(Size(c), size) << Name(c) << " against the reference size " << size;
    } else {
      EXPECT_GT(Size(c), size) << Name(c) << " reaches its reference: no longer a gap";
      EXPECT_LE(Size(c), gap->second) << Name(c);
    }
    if (Size(c) < size) smaller.push_back(fmt::format("{} {}<{}", Name(c), Size(c), size));
  }
  EXPECT_EQ(smaller, known_smaller);
}

TEST_F(ShippedWheels, NoTableIsLargerThanTheRandomPassOverSeedsOneToTen) {
  std::vector<Case> cases;
  for (const Case& c : Shipped()) {
    if (c.N == c.k) cases.push_back(c);
  }
  std::vector<std::size_t> smallest(cases.size());
  Parallel(cases.size(), [&](std::size_t i) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
      const std::size_t size = RandomPass(cases[i], seed).size();
      if (seed == 1 || size < smallest[i]) smallest[i] = size;
    }
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_LE(Size(cases[i]), smallest[i]) << Name(cases[i]);
  }
}

TEST_F(ShippedWheels, SizesKeepTheRulesBetweenCases) {
  // A table for N also meets N+1, one for n+1 gives one for n, one for C also meets C-1.
  int compared = 0;
  for (const Case& c : Shipped()) {
    for (const Case& larger : {Case{c.k, c.n, c.N - 1, c.C}, Case{c.k, c.n, c.N, c.C + 1},
                               Case{c.k, c.n + 1, c.N, c.C}}) {
      if (!tables_->count(larger)) continue;
      ++compared;
      EXPECT_LE(Size(c), Size(larger)) << Name(c) << " against " << Name(larger);
    }
  }
  EXPECT_GT(compared, 1000);
}

TEST_F(ShippedWheels, ListAndDocumentsAgreeOneToOne) {
  const std::vector<db::Cache> docs = Documents(*tables_);
  ASSERT_FALSE(docs.empty());
  ASSERT_EQ(docs.front().key, "shrink.s");
  const Json list = Json::parse(docs.front().value);
  // Keno's keys "xk~n" list every table once; the two-zone keys "k~n" list exactly the
  // two-zone cases among them.
  std::set<std::string> listed;
  std::set<std::string> zone_listed;
  for (const auto& [kn, hits] : list.items()) {
    const bool keno = kn.starts_with('x');
    for (const Json& hit : hits) {
      const std::string key = (keno ? kn.substr(1) : kn) + "~" + hit.get<std::string>();
      Case c;
      ASSERT_EQ(std::sscanf(key.c_str(), "%d~%d~%d~%d", &c.k, &c.n, &c.N, &c.C), 4) << key;
      if (keno) {
        EXPECT_TRUE(listed.insert(Name(c) + ".sk").second) << key;
      } else {
        EXPECT_TRUE(TwoZone(c)) << key;
        EXPECT_TRUE(zone_listed.insert(Name(c) + ".sk").second) << key;
      }
    }
  }
  std::set<std::string> zone_cases;
  for (const auto& [c, entry] : *tables_) {
    if (TwoZone(c)) zone_cases.insert(Name(c) + ".sk");
  }
  EXPECT_EQ(zone_listed, zone_cases);
  std::set<std::string> documents;
  for (std::size_t i = 1; i < docs.size(); ++i) {
    EXPECT_TRUE(documents.insert(docs[i].key).second) << docs[i].key;
    // The reader's form: an array of byte strings of positions.
    const Case c = [&] {
      Case out;
      std::sscanf(docs[i].key.c_str(), "%d_%d_%d_%d", &out.k, &out.n, &out.N, &out.C);
      return out;
    }();
    msgpack::object_handle oh = lot::UnpackOne(docs[i].value);
    ASSERT_EQ(oh.get().type, msgpack::type::ARRAY) << docs[i].key;
    Table rows;
    for (std::uint32_t r = 0; r < oh.get().via.array.size; ++r) {
      const msgpack::object& row = oh.get().via.array.ptr[r];
      ASSERT_EQ(row.type, msgpack::type::BIN) << docs[i].key;
      Ticket t = 0;
      for (std::uint32_t j = 0; j < row.via.bin.size; ++j) {
        t |= Ticket{1} << static_cast<std::uint8_t>(row.via.bin.ptr[j]);
      }
      rows.push_back(t);
    }
    EXPECT_EQ(rows, tables_->at(c).table) << docs[i].key;
  }
  EXPECT_EQ(listed, documents);
  EXPECT_EQ(documents.size(), tables_->size());
}

TEST_F(ShippedWheels, TheProgramMakesTheSameTablesAgain) {
  // The searches of up to 9 numbers and every random pass and derived table; the whole run
  // (kelto_wheels, with the strong search's restarts, the fixed-size search, the design
  // annealing and the affine covers) takes far longer.
  std::vector<Case> cases;
  for (const auto& [c, entry] : *tables_) {
    const Origin::Kind kind = entry.origin.kind;
    if (kind == Origin::kStrong || kind == Origin::kSettle || kind == Origin::kDesign ||
        kind == Origin::kTabu || kind == Origin::kAffine) {
      continue;
    }
    if (kind != Origin::kSearch || c.n <= 9) cases.push_back(c);
  }
  std::vector<Table> again(cases.size());
  Parallel(cases.size(), [&](std::size_t i) {
    again[i] = Remake(cases[i], tables_->at(cases[i]).origin, *tables_);
  });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(again[i], tables_->at(cases[i]).table) << Name(cases[i]);
  }
  EXPECT_EQ(Format(*tables_), TablesText());
}

TEST(WheelTables, DroppingTheLastNumberKeepsTheGuarantee) {
  const Case from{6, 10, 5, 4};
  const Table table = Search(from, 7, Budget{}, GreedyCap());
  ASSERT_TRUE(Meets(from, table));
  const Table dropped = DropLast(table, from.n);
  EXPECT_TRUE(Meets(Case{6, 9, 5, 4}, dropped));
  EXPECT_LE(dropped.size(), table.size());
  for (Ticket t : dropped) EXPECT_EQ(t >> 9, 0u);
}

TEST(WheelTables, TheFixedSizeSearchFindsACoverAtTheKnownSize) {
  // 中3保3 of 7 numbers on 4-number tickets: 12 tickets (the reference's C(7,4,3)), for the
  // rotation group's restart and the one without a group.
  const Case c{4, 7, 3, 3};
  Budget budget;
  budget.moves_per_ticket = 2'000;
  budget.start = 1.0;
  for (int restart : {0, 4}) {
    const Table table = Settle(c, 12, restart, budget);
    EXPECT_TRUE(Meets(c, table)) << restart;
    EXPECT_LE(table.size(), 12u) << restart;
    EXPECT_EQ(Settle(c, 12, restart, budget), table) << restart;
  }
  // Too few rows for any cover (the bound is 9): none.
  EXPECT_EQ(Settle(c, 5, 0, budget), Table{});
  // The weighted search, from tickets around unmet triples (restart 0) and from the orbits of
  // the rotation of all 7 (restart 1).
  for (int restart : {0, 1}) {
    const Table table = Tabu(c, 12, restart, 200'000);
    EXPECT_TRUE(Meets(c, table)) << restart;
    EXPECT_LE(table.size(), 12u) << restart;
    EXPECT_EQ(Tabu(c, 12, restart, 200'000), table) << restart;
  }
  EXPECT_EQ(Tabu(c, 5, 0, 2'000), Table{});
}

TEST(WheelTables, TheDesignAnnealingShrinksACoverAndStaysACover) {
  // 中3保3 of 10 numbers on 5-number tickets from a loose cover, one ticket less: each cover it
  // reports holds every triple, and the same arguments give the same table.
  const Case c{5, 10, 3, 3};
  Budget loose;
  loose.work = 1;
  const Table from = Search(c, 3, loose, GreedyCap());
  ASSERT_TRUE(Meets(c, from));
  const int rows = static_cast<int>(from.size()) - 1;
  std::vector<std::size_t> sizes;
  const Table table = Design(c, 0, from, rows, [&](const Table& smaller) {
    EXPECT_TRUE(Meets(c, smaller)) << smaller.size();
    sizes.push_back(smaller.size());
  });
  EXPECT_TRUE(Meets(c, table));
  EXPECT_LE(static_cast<int>(table.size()), rows);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), table.size());
  EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
  EXPECT_EQ(Design(c, 0, from, rows), table);
}

TEST(WheelTables, TheAffineSearchFindsAnInvariantCover) {
  // 中2保2 of 7 numbers on 3-number tickets under x ↦ 2x + b (mod 7): the Fano plane, 7 tickets
  // (the bound), one orbit; the search cut after its first call finds none.
  const Case c{3, 7, 2, 2};
  const Table table = Affine(c, 7, 3, 1'000);
  EXPECT_TRUE(Meets(c, table));
  EXPECT_EQ(static_cast<std::int64_t>(table.size()), LowerBound(c));
  const auto map = [](Ticket t, int a, int b) {
    Ticket out = 0;
    for (std::uint8_t p : Positions(t)) out |= Ticket{1} << ((a * p + b) % 7);
    return out;
  };
  for (Ticket t : table) {
    for (const auto& [a, b] : {std::pair{1, 1}, std::pair{2, 0}}) {
      EXPECT_TRUE(std::binary_search(table.begin(), table.end(), map(t, a, b))) << t;
    }
  }
  EXPECT_EQ(Affine(c, 7, 3, 1'000), table);
  EXPECT_EQ(Affine(c, 7, 3, 1), Table{});
  // 中3保3 of 8 numbers on 4-number tickets, the eighth number fixed by the group: a cover.
  const Case fixed{4, 8, 3, 3};
  const Table more = Affine(fixed, 7, 6, 100'000);
  EXPECT_TRUE(Meets(fixed, more));
}

TEST(WheelTables, MeetsFindsAnUnmetSubset) {
  // 中3保3 of 7 numbers: a table without the triple {4, 5, 6}.
  const Case c{3, 7, 3, 3};
  Table all;
  for (Ticket t = 0; t < 128; ++t) {
    if (__builtin_popcount(t) == 3) all.push_back(t);
  }
  EXPECT_TRUE(Meets(c, all));
  std::erase(all, Ticket{0b1110000});
  EXPECT_FALSE(Meets(c, all));
  EXPECT_FALSE(Meets(c, {}));
}

TEST(WheelTables, TheReferenceGivesTheSmallestVerifiedOrPublishedSize) {
  const Targets targets = ParseReference(
      "v,k,m,t,size,kind,source\n"
      "16,6,5,5,939,verified,\"a, b\"\n"
      "16,6,5,5,808,published,c\n"
      "16,6,5,5,700,claimed,d\n"
      "15,5,3,3,70,claimed,e\n");
  EXPECT_EQ(targets, (Targets{{Case{6, 16, 5, 5}, 808}}));
  for (const char* row : {"16,6,5,5,x,verified,a", "16,16,5,5,9,verified,a",
                          "21,6,5,5,9,published,a", "16,6,4,5,9,published,a"}) {
    EXPECT_THROW(ParseReference(std::string("v,k,m,t,size,kind,source\n") + row), Error) << row;
  }
}

TEST(WheelTables, ParseRefusesMalformedFiles) {
  for (const char* text :
       {"6_8_5_5 2 search\nabcdef\n", "6_8_5_5 1 search\nabcdei\n", "6_8_5_5 1 search\nabcdee\n",
        "6_8_5_5 1 made\nabcdef\n", "6_8_5_5 1 random\nabcdef\n", "6_8_5_5 1 settle 2\nabcdef\n",
        "6_8_5_5 1 design 1\nabcdef\n", "6_8_5_5 1 tabu 2\nabcdef\n", "6_8_5_5 1 affine 7\nabcdef\n",
        "6_8_5_5 1 affine 6 5\nabcdef\n", "6_8_5_5 1 affine 7 4\nabcdef\n",
        "6_8_5_5 1 affine 11 5\nabcdef\n", "x 1 search\nabcdef\n"}) {
    EXPECT_THROW(Parse(text), Error) << text;
  }
  const Tables one = Parse("6_8_5_5 1 random 3\nabcdeh\n");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one.begin()->second.origin.seed, 3);
  EXPECT_EQ(one.begin()->second.table, Table{0b10011111});
  // A fixed-size search's origin names its restart and the size it searched at.
  const Tables settled = Parse("6_8_5_5 1 settle 2 12\nabcdeh\n");
  ASSERT_EQ(settled.size(), 1u);
  EXPECT_EQ(settled.begin()->second.origin.kind, Origin::kSettle);
  EXPECT_EQ(settled.begin()->second.origin.seed, 2);
  EXPECT_EQ(settled.begin()->second.origin.rows, 12u);
  EXPECT_NE(Format(settled).find("\n6_8_5_5 1 settle 2 12\nabcdeh\n"), std::string::npos);
  // So does the weighted search's.
  const Tables weighted = Parse("6_8_5_5 1 tabu 3 11\nabcdeh\n");
  EXPECT_EQ(weighted.begin()->second.origin.kind, Origin::kTabu);
  EXPECT_EQ(weighted.begin()->second.origin.seed, 3);
  EXPECT_EQ(weighted.begin()->second.origin.rows, 11u);
  EXPECT_NE(Format(weighted).find("\n6_8_5_5 1 tabu 3 11\nabcdeh\n"), std::string::npos);
  // The design annealing's restart and the tickets it started from, written as read.
  const std::string text = "6_8_5_5 1 design 1 14\nabcdeh\n";
  const Tables design = Parse(text);
  EXPECT_EQ(design.begin()->second.origin.kind, Origin::kDesign);
  EXPECT_EQ(design.begin()->second.origin.seed, 1);
  EXPECT_EQ(design.begin()->second.origin.start, 14);
  EXPECT_EQ(Format(design).substr(Format(design).find("6_8")), text);
  // An affine cover's group: a prime of at most n positions and a divisor of p-1.
  const std::string affine = "6_8_5_5 1 affine 7 3\nabcdeh\n";
  const Tables orbits = Parse(affine);
  EXPECT_EQ(orbits.begin()->second.origin.kind, Origin::kAffine);
  EXPECT_EQ(orbits.begin()->second.origin.prime, 7);
  EXPECT_EQ(orbits.begin()->second.origin.order, 3);
  EXPECT_EQ(Format(orbits).substr(Format(orbits).find("6_8")), affine);
}

}  // namespace
}  // namespace kelto::sampledb::wheel
