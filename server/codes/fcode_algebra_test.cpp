/*
 * Checks the set operations against small hand-counted sets of three-digit codes. A table builds
 * one set and its others for each case, runs the chosen operation and compares the texts, the
 * count and the pending deletions. Results are compared in order for merge and minus, and sorted
 * for the counting operations. Two further tests cover what texts alone don't show: whose object
 * survives, and how marked entries and a set passed as its own operand behave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "codes/fcode.h"
#include "testing/testcodec/digit3.h"

namespace kelto::codes {
namespace {

FCode Set(const std::vector<const char*>& tickets) {
  FCode set = NewFCode(4);
  for (const char* t : tickets) set.AddStr(t);
  return set;
}

// The codes' texts in order, or sorted where the operation leaves the order open.
std::vector<std::string> Texts(const FCode& set, bool sorted) {
  std::vector<std::string> out;
  for (size_t i = 0; i < set.List().size(); ++i) out.push_back(set.Text(i));
  if (sorted) std::sort(out.begin(), out.end());
  return out;
}

enum class Op { kMerge, kMinus, kUnion, kDiff, kMixed, kRange22, kRange13 };

TEST(FCodeAlgebraTest, Table) {
  testcodec::RegisterDigit3();
  const char* A = "111";
  const char* B = "222";
  const char* C = "333";
  // The wanted sets follow from totals over all lists. For range 2..2, A occurs twice, B three
  // times and C once, so A alone stays. For range 1..3, B occurs four times and drops out, while A
  // and C, met once, stay.
  struct Case {
    const char* name;
    Op op;
    std::vector<const char*> self;
    std::vector<std::vector<const char*>> others;
    std::vector<std::string> want;
  } cases[] = {
      {"diff keeps what is counted once", Op::kDiff, {A, A, B}, {{B, C}}, {C}},
      {"diff of disjoint sets", Op::kDiff, {A}, {{B}, {C, C}}, {A, B, C}},
      {"mixed keeps repeats", Op::kMixed, {A, B}, {{A}, {A}}, {A}},
      {"mixed counts repeats within one set", Op::kMixed, {B, B}, {{C}}, {B}},
      {"range 2..2 keeps codes counted twice", Op::kRange22, {A, B, B}, {{A, C}, {B}}, {A}},
      {"range 1..3", Op::kRange13, {A, B, B}, {{B, C}, {B}}, {A, C}},
      {"minus removes codes of the others", Op::kMinus, {C, A, B, A}, {{A}, {}}, {C, B}},
      {"minus without others", Op::kMinus, {B, A}, {}, {B, A}},
      {"union of everything once", Op::kUnion, {C, A}, {{A, B, A}, {B}}, {A, B, C}},
      {"merge appends in order", Op::kMerge, {A}, {{C, A}, {B}}, {A, C, A, B}},
  };
  for (const Case& c : cases) {
    FCode self = Set(c.self);
    std::vector<FCode> others;
    for (const auto& o : c.others) others.push_back(Set(o));
    // Pointers are taken once `others` is complete, because a growing vector may move its sets and
    // leave earlier pointers dangling.
    std::vector<const FCode*> refs;
    for (const FCode& o : others) refs.push_back(&o);
    bool ordered = true;
    switch (c.op) {
      case Op::kMerge:
        self.MergeF(refs);
        break;
      case Op::kMinus:
        self.MinusF(refs);
        break;
      case Op::kUnion:
        self.UnionF(refs);
        ordered = false;
        break;
      case Op::kDiff:
        self.DiffF(refs);
        ordered = false;
        break;
      case Op::kMixed:
        self.MixedF(refs);
        ordered = false;
        break;
      case Op::kRange22:
        self.MixedRangeF(2, 2, refs);
        ordered = false;
        break;
      case Op::kRange13:
        self.MixedRangeF(1, 3, refs);
        ordered = false;
        break;
    }
    std::vector<std::string> want = c.want;
    // The wanted texts are sorted just like the result, so a case may list them in whatever order
    // reads best.
    if (!ordered) std::sort(want.begin(), want.end());
    EXPECT_EQ(Texts(self, !ordered), want) << c.name;
    EXPECT_EQ(self.Count(), static_cast<int64_t>(want.size())) << c.name;
    EXPECT_EQ(self.Del(), 0) << c.name;
  }
}

TEST(FCodeAlgebraTest, FlagsDoNotMatterAndTheFirstObjectIsKept) {
  testcodec::RegisterDigit3();
  FCode self = Set({"111"});
  FCode other = Set({"111"});
  CodeFlags f = other[0].flags();
  f.mul = 5;
  // The two objects now have equal bytes and different flags, so the surviving multiplier tells
  // which one was kept.
  other.List().SetFlags(0, f);
  const FCode* refs[] = {&other};
  self.UnionF(refs);
  ASSERT_EQ(self.Count(), 1);
  EXPECT_EQ(self[0].Mul(), 5) << "the other set's object comes first";
}

TEST(FCodeAlgebraTest, MarkedEntriesCountAndSetsMayAppearTwice) {
  testcodec::RegisterDigit3();
  FCode self = Set({"111", "222"});
  // SetDel marks the entry without raising Del, so the clones below still carry the marked 222.
  self.List().SetDel(1, true);
  const FCode* twice[] = {&self};
  FCode copy = self.Clone();
  copy.MergeF(std::span<const FCode* const>(twice));
  EXPECT_EQ(copy.Count(), 4);

  FCode other = Set({"222"});
  const FCode* refs[] = {&other};
  FCode mixed = self.Clone();
  // The marked 222 and the other set's 222 add up to 2, the least count that MixedF keeps; 111
  // stays at 1.
  mixed.MixedF(refs);
  ASSERT_EQ(mixed.Count(), 1) << "the marked 222 still counts";
  EXPECT_EQ(mixed.Text(0), "222");

  self.MergeF(twice);
  EXPECT_EQ(self.Count(), 4) << "a set merged with itself doubles";
  // The set is its own subtrahend, so each of its four entries finds its bytes in the index and
  // goes.
  self.MinusF(twice);
  EXPECT_EQ(self.Count(), 0);
}

}  // namespace
}  // namespace kelto::codes
