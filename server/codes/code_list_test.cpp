/*
 * Runs a packed list of codes through random edits, sorts and compactions while a plain vector
 * receives the same changes, then dumps the list and compares the two. The generators have fixed
 * seeds, so a failure repeats. Further tests pin down the memory bounds, the digest and a hash
 * index that finds codes through a callback instead of holding their bytes. The parallel cases
 * hand the list a function that runs numbered tasks on threads.
 */
#include "codes/code_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "codes/code_index.h"

namespace kelto::codes {
namespace {

// The naive model: one heap object per code.
struct Ref {
  std::vector<uint8_t> bytes;
  CodeFlags flags;
  bool operator==(const Ref& o) const { return bytes == o.bytes && flags == o.flags; }
  // The sort test compares multisets element by element with ==, so this order must cover the flag
  // fields as well as the bytes. A field left out would leave ties in insertion order and make
  // equal sets look different.
  bool operator<(const Ref& o) const {
    return std::tie(bytes, flags.bits, flags.mul, flags.style) <
           std::tie(o.bytes, o.flags.bits, o.flags.mul, o.flags.style);
  }
};

std::vector<Ref> Dump(const CodeList& list) {
  std::vector<Ref> out;
  for (size_t i = 0; i < list.size(); ++i) {
    CodeView c = list[i];
    out.push_back(Ref{{c.B().begin(), c.B().end()}, c.flags()});
  }
  return out;
}

void ExpectSame(const CodeList& list, const std::vector<Ref>& ref) {
  std::vector<Ref> got = Dump(list);
  // ASSERT_EQ leaves only this helper, not the calling test. It has to come first because the loop
  // indexes got by ref's size.
  ASSERT_EQ(got.size(), ref.size());
  for (size_t i = 0; i < ref.size(); ++i) {
    EXPECT_EQ(got[i].bytes, ref[i].bytes) << "at " << i;
    EXPECT_EQ(got[i].flags, ref[i].flags) << "at " << i;
  }
}

struct Gen {
  std::mt19937 rng;
  int alphabet;
  Ref Make(uint8_t len, bool with_flags) {
    Ref r;
    r.bytes.resize(len);
    // Bytes fall in 0 to alphabet - 1, so a small alphabet gives many equal codes and long shared
    // prefixes.
    for (uint8_t& b : r.bytes) b = static_cast<uint8_t>(rng() % alphabet);
    if (with_flags && rng() % 3 == 0) {
      r.flags.bits = static_cast<uint8_t>(rng() % 4);
      r.flags.mul = static_cast<uint8_t>(rng() % 3);
      r.flags.style = static_cast<uint8_t>(rng() % 2);
    }
    return r;
  }
};

void Add(CodeList& list, std::vector<Ref>& ref, const Ref& r) {
  // The view points into r, which is often a temporary, so the later comparisons hold only if the
  // list took its own copy of the bytes.
  list.Append(CodeView(r.bytes.data(), static_cast<uint8_t>(r.bytes.size()), r.flags));
  ref.push_back(r);
}

TEST(CodeListTest, EditsMatchTheNaiveModelInEveryLayout) {
  struct Case {
    const char* name;
    bool flags;
    bool mixed;
  } cases[] = {{"plain", false, false}, {"flagged", true, false}, {"mixed", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gen gen{std::mt19937(7), 5};
    CodeList list;
    std::vector<Ref> ref;
    for (int i = 0; i < 300; ++i) {
      uint8_t len = c.mixed ? static_cast<uint8_t>(1 + gen.rng() % 9) : 7;
      Add(list, ref, gen.Make(len, c.flags));
    }
    ExpectSame(list, ref);
    for (int step = 0; step < 400; ++step) {
      // The modulo needs a non-empty list: it starts at 300 codes, and of the 400 steps about a
      // sixth erase one while about as many append one. i and j may be equal, so self-swap and
      // self-assignment can come up too.
      size_t i = gen.rng() % ref.size(), j = gen.rng() % ref.size();
      switch (gen.rng() % 6) {
        case 0:
          list.Swap(i, j);
          std::swap(ref[i], ref[j]);
          break;
        case 1: {
          CodeFlags f{static_cast<uint8_t>(gen.rng() % 8), 1, 0};
          if (!c.flags) f.bits &= CodeFlags::kDel;
          list.SetFlags(i, f);
          ref[i].flags = f;
          break;
        }
        case 2:
          list.Erase(i);
          ref.erase(ref.begin() + static_cast<ptrdiff_t>(i));
          break;
        case 3: {
          // Lengths run from 0 to 11 here, against 1 to 9 in the initial fill, so empty codes and
          // new longest codes turn up midway.
          Ref r = gen.Make(c.mixed ? static_cast<uint8_t>(gen.rng() % 12) : 7, c.flags);
          list.Set(i, CodeView(r.bytes.data(), static_cast<uint8_t>(r.bytes.size()), r.flags));
          ref[i] = r;
          break;
        }
        case 4:
          list.Set(i, list[j]);  // from its own storage
          ref[i] = ref[j];
          break;
        case 5:
          Add(list, ref, gen.Make(c.mixed ? static_cast<uint8_t>(gen.rng() % 12) : 7, c.flags));
          break;
      }
    }
    ExpectSame(list, ref);

    // Reversing before the marked codes are removed also checks that flags and marks move with
    // their codes.
    list.Reverse();
    std::reverse(ref.begin(), ref.end());
    ExpectSame(list, ref);

    size_t marked = 0;
    for (size_t k = 0; k < ref.size(); ++k) marked += ref[k].flags.del();
    EXPECT_EQ(list.DelCount(), marked);
    EXPECT_EQ(list.RemoveDeleted(), marked);
    std::erase_if(ref, [](const Ref& r) { return r.flags.del(); });
    ExpectSame(list, ref);

    // The source is the list that grows. The size is read before the call, so the range covers the
    // old codes and the result is the list twice over.
    list.AppendRange(list, 0, list.size());
    std::vector<Ref> twice = ref;
    twice.insert(twice.end(), ref.begin(), ref.end());
    ExpectSame(list, twice);
  }
}

TEST(CodeListTest, SortMatchesTheNaiveSort) {
  struct Case {
    const char* name;
    int n;
    uint8_t width;  // 0: lengths 1..9
    int alphabet;
    bool flags;
    bool marks;
  } cases[] = {
      {"3 bytes, many repeats", 5000, 3, 4, false, false},
      {"7 bytes", 60000, 7, 34, false, false},
      {"7 bytes with flags", 20000, 7, 34, true, false},
      {"14 bytes, small alphabet", 20000, 14, 3, false, false},
      {"20 bytes (generic stride)", 5000, 20, 256, true, false},
      {"1 byte", 3000, 1, 256, false, false},
      {"mixed lengths", 5000, 0, 3, true, false},
      {"with deletion marks", 5000, 7, 5, false, true},
  };
  for (const Case& c : cases) {
    for (bool desc : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (desc ? " desc" : " asc"));
      // The seed depends on the case alone, so both directions sort the same input.
      Gen gen{std::mt19937(c.n), c.alphabet};
      CodeList list;
      std::vector<Ref> ref;
      for (int i = 0; i < c.n; ++i) {
        uint8_t len = c.width ? c.width : static_cast<uint8_t>(1 + gen.rng() % 9);
        Ref r = gen.Make(len, c.flags);
        if (c.marks && gen.rng() % 4 == 0) r.flags.bits |= CodeFlags::kDel;
        Add(list, ref, r);
      }
      list.SortBytes(desc);
      EXPECT_TRUE(list.IsSortedBytes(desc));
      std::vector<Ref> got = Dump(list);
      // Bytes are compared in order but flags only as a set, because the sort is not stable: codes
      // with equal bytes may come out in any order of flags.
      std::vector<std::vector<uint8_t>> want_bytes, got_bytes;
      for (const Ref& r : ref) want_bytes.push_back(r.bytes);
      for (const Ref& r : got) got_bytes.push_back(r.bytes);
      // Vectors compare lexicographically with a prefix first, so in the mixed case {1} must come
      // before {1, 0} ascending and after it descending.
      std::sort(want_bytes.begin(), want_bytes.end());
      if (desc) std::reverse(want_bytes.begin(), want_bytes.end());
      EXPECT_EQ(got_bytes, want_bytes);
      // Flags and marks travel with their codes.
      std::multiset<Ref> want_all(ref.begin(), ref.end()), got_all(got.begin(), got.end());
      EXPECT_TRUE(want_all == got_all);
    }
  }
}

TEST(CodeListTest, MarksStayWithTheirCodesWhileTheListGrows) {
  CodeList list;
  uint8_t b = 0;
  list.Append(CodeView(&b, 1, {}));
  list.SetDel(0, true);
  // The list grows from 1 to 200 codes with a mark already set, and the appended codes must come
  // up unmarked. The bound must stay below 256, or b would wrap and the loop would not end.
  for (b = 1; b < 200; ++b) list.Append(CodeView(&b, 1, {}));
  for (size_t i = 1; i < 200; ++i) EXPECT_FALSE(list.IsDel(i)) << i;
  list.SetDel(150, true);
  // Codes 0 and 150 carry marks, which leaves 198 of 200. The code with byte 1 moves to the front.
  EXPECT_EQ(list.RemoveDeleted(), 2u);
  EXPECT_EQ(list.size(), 198u);
  EXPECT_EQ(list[0].String(), "01");
}

TEST(CodeListTest, SortedCheck) {
  CodeList list;
  for (uint8_t b : {1, 2, 2, 5}) list.Append(CodeView(&b, 1, {}));
  // Equal neighbours, here the two 2s, do not break the order.
  EXPECT_TRUE(list.IsSortedBytes(false));
  EXPECT_FALSE(list.IsSortedBytes(true));
  list.Swap(0, 3);
  EXPECT_FALSE(list.IsSortedBytes(false));
}

TEST(CodeListTest, UniformCodesCostTheirBytesOnly) {
  CodeList list;
  const size_t n = 200000;
  uint8_t code[7] = {};
  for (size_t i = 0; i < n; ++i) {
    code[0] = static_cast<uint8_t>(i);
    list.Append(CodeView(code, 7, {}));
  }
  // The codes take 1,400,000 bytes, and the bound is 2,104,096: half as much again for spare
  // capacity, plus a small fixed part. Multiplying before dividing keeps the integer arithmetic
  // exact.
  EXPECT_LE(list.MemoryBytes(), n * 7 * 3 / 2 + 4096);
  list.SetDel(5, true);  // marks add one bit per code
  // One bit per code is 25,000 bytes for 200,000 codes; the bound allows twice that.
  EXPECT_LE(list.MemoryBytes(), n * 7 * 3 / 2 + n / 8 * 2 + 4096);
  list.ShrinkToFit();
  EXPECT_EQ(list.RemoveDeleted(), 1u);
  EXPECT_EQ(list.size(), n - 1);
}

TEST(CodeIndexTest, CollidingHashesAreToldApartByTheirBytes) {
  struct SameHash {
    uint64_t operator()(std::span<const uint8_t>) const { return 42; }
  };
  std::vector<std::vector<uint8_t>> codes = {{1, 2, 3}, {1, 2, 4}, {1, 2, 3}, {9}, {1, 2, 4}};
  // The index holds positions in codes, and this callback turns them back into bytes, so codes
  // must outlive the index and keep its order.
  auto bytes_of = [&](uint64_t v) { return std::span<const uint8_t>(codes[v]); };
  CodeIndex<decltype(bytes_of), SameHash> index(2, bytes_of);  // small: forces growth too
  std::vector<uint64_t> got;
  for (size_t i = 0; i < codes.size(); ++i) got.push_back(index.FindOrInsert(codes[i], i));
  uint64_t none = index.kNone;
  // FindOrInsert gives kNone when it inserts and the earlier value when the bytes are known: entry
  // 2 repeats entry 0 and entry 4 repeats entry 1, so three codes remain.
  EXPECT_EQ(got, (std::vector<uint64_t>{none, none, 0, none, 1}));
  EXPECT_EQ(index.size(), 3u);
  // A prefix of two stored codes with the same hash, so the lookup must compare lengths as well.
  std::vector<uint8_t> absent = {1, 2};
  EXPECT_EQ(index.Find(absent), none);
}

// Gather and KeepRuns, the in-place compaction of the filter runs, on every layout: uniform,
// with per-code flags and mixed lengths; KeepRuns serially and through a parallel-for.
TEST(CodeListTest, GatherAndKeepRuns) {
  // Starts one thread per task and joins them before returning, so tasks can overlap but their
  // work is finished when the call ends.
  auto serial_for = [](size_t n, const std::function<void(size_t)>& task) {
    std::vector<std::thread> threads;
    for (size_t k = 0; k < n; ++k) threads.emplace_back(task, k);
    for (std::thread& t : threads) t.join();
  };
  for (int layout = 0; layout < 3; ++layout) {
    for (bool parallel : {false, true}) {
      CodeList list;
      std::vector<Ref> ref;
      for (uint8_t i = 0; i < 40; ++i) {
        std::vector<uint8_t> b = {i, static_cast<uint8_t>(i * 3)};
        // Layout 2 gives every fifth code a third byte, layout 1 gives every fourth a different
        // mul, and layout 0 stays uniform.
        if (layout == 2 && i % 5 == 0) b.push_back(7);
        CodeFlags f;
        if (layout == 1 && i % 4 == 0) f.mul = 3;
        list.Append(CodeView(b.data(), static_cast<uint8_t>(b.size()), f));
        ref.push_back(Ref{b, f});
      }
      // Two ranges [0, 20) and [20, 40): keep offsets 1, 2, 7 and 0, 19 at their fronts.
      const uint16_t a[] = {1, 2, 7};
      const uint16_t b[] = {0, 19};
      // Offsets count from the start of the range and ascend, so packing in place moves codes 1,
      // 2, 7 to 0, 1, 2 without overwriting one still to be read.
      list.Gather(0, 0, a);
      list.Gather(20, 20, b);
      // Runs are pairs of start and count: three codes from 0 and two from 20 close up into a list
      // of five.
      const std::pair<size_t, size_t> runs[] = {{0, 3}, {20, 2}};
      list.KeepRuns(runs, parallel ? CodeList::ParallelFor(serial_for) : nullptr);
      ExpectSame(list, {ref[1], ref[2], ref[7], ref[20], ref[39]});
      // Code 5 has three bytes in the mixed layout, so this append also tests a longer code after
      // compaction.
      list.Append(
          CodeView(ref[5].bytes.data(), static_cast<uint8_t>(ref[5].bytes.size()), ref[5].flags));
      EXPECT_EQ(list.size(), 6u) << "the list stays usable";
      const std::pair<size_t, size_t> none[] = {{0, 0}, {3, 0}};
      list.KeepRuns(none, parallel ? CodeList::ParallelFor(serial_for) : nullptr);
      EXPECT_TRUE(list.empty());
    }
  }
}

// Parallel KeepRuns over many runs whose destinations overlap earlier runs' sources.
TEST(CodeListTest, KeepRunsInParallel) {
  auto threads_for = [](size_t n, const std::function<void(size_t)>& task) {
    std::vector<std::thread> threads;
    for (size_t k = 0; k < n; ++k) threads.emplace_back(task, k);
    for (std::thread& t : threads) t.join();
  };
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    CodeList list;
    const size_t n = 5000, chunk = 700;
    for (size_t i = 0; i < n; ++i) {
      // The low and high bytes of i make the 5000 codes distinct, so a misplaced one shows: code
      // 700 is {188, 2, 1}.
      uint8_t b[3] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 1};
      list.Append(CodeView(b, 3, {}));
    }
    std::vector<std::pair<size_t, size_t>> runs;
    std::vector<Ref> want;
    for (size_t begin = 0; begin < n; begin += chunk) {
      // The count may be zero or the whole chunk; the last chunk starts at 4900 and has just 100
      // codes. If the first two runs keep 300 and 500, the third lands at 800, inside the second's
      // source [700, 1200), so it must not be written before that source is read.
      size_t count = rng() % (std::min(chunk, n - begin) + 1);
      runs.emplace_back(begin, count);
      for (size_t i = begin; i < begin + count; ++i) {
        CodeView c = list[i];
        want.push_back(Ref{{c.B().begin(), c.B().end()}, c.flags()});
      }
    }
    list.KeepRuns(runs, threads_for);
    ExpectSame(list, want);
  }
}

}  // namespace
}  // namespace kelto::codes

namespace kelto::codes {
namespace {

// The digest tells equal lists from any change of order, bytes, flags or layout.
TEST(CodeListDigest, ChangesWithTheList) {
  auto make = [] {
    CodeList list;
    for (uint8_t i = 0; i < 10; ++i) {
      uint8_t* p = list.AppendUninit(3);
      p[0] = i;
      p[1] = 1;
      p[2] = 2;
    }
    return list;
  };
  const std::optional<CodeList::Digest> base = make().StridedDigest();
  ASSERT_TRUE(base);
  // A second list built the same way must give the same digest, so the digest cannot depend on
  // addresses.
  EXPECT_EQ(make().StridedDigest(), base);
  struct Case {
    const char* name;
    std::function<void(CodeList&)> change;
    // True when the changed list must have no digest at all: with a mark, with mixed lengths, or
    // with no codes.
    bool empty;
  } cases[] = {
      {"order", [](CodeList& l) { l.Swap(0, 1); }, false},
      {"bytes", [](CodeList& l) { l.MutableData(9)[2] = 7; }, false},
      {"one code's flags", [](CodeList& l) { l.SetFlags(4, CodeFlags{CodeFlags::kFs, 0, 0}); },
       false},
      {"every code's flags",
       [](CodeList& l) {
         // Built in a second list so that reading l's bytes is not disturbed by the appends.
         CodeList other;
         for (size_t i = 0; i < l.size(); ++i) {
           std::copy_n(l.Data(i), 3, other.AppendUninit(3, CodeFlags{CodeFlags::kBin, 0, 0}));
         }
         l = other;
       },
       false},
      {"one code fewer", [](CodeList& l) { l.Truncate(9); }, false},
      {"a mark", [](CodeList& l) { l.SetDel(2, true); }, true},
      {"mixed lengths", [](CodeList& l) { l.AppendUninit(4); }, true},
      {"empty", [](CodeList& l) { l.Clear(); }, true},
  };
  for (const Case& c : cases) {
    CodeList list = make();
    c.change(list);
    std::optional<CodeList::Digest> d = list.StridedDigest();
    EXPECT_EQ(!d, c.empty) << c.name;
    if (d) {
      EXPECT_NE(d, base) << c.name;
    }
  }
}

}  // namespace
}  // namespace kelto::codes
