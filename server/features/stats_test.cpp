/*
 * Pins the hit counting, run grouping and summary statistics of features/stats to results worked
 * out by hand. In the hit tests HitSet stores each wanted hit value as a two-byte code and
 * HitCodec reads it back from those bytes, so the probe code has no influence on the result. The
 * Calc and Update tests reuse one object for several inputs, which also checks that a non-empty
 * list replaces the results of the previous one.
 */
#include "features/stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lib/json.h"

namespace kelto::features {
namespace {

// Codes of two bytes whose hit value against anything is b[0] + 256 × b[1] in bitmask form, so
// tests choose hit values directly (including second-zone ones). The bitmask form of a decimal
// code adds 100 to its first byte.
class HitCodec : public codes::Code {
 public:
  uint8_t Len() const override { return 2; }
  void ToBin(codes::ByteBuffer& code) const override {
    if (code.IsBin()) return;
    code[0] = static_cast<uint8_t>(code[0] + 100);
    code.SetBin(true);
  }
  codes::ByteBuffer NewDs(std::string_view) const override { return codes::GetBuffer(2); }
  void AppendString(codes::CodeView code, std::string& out) const override { out += code.String(); }
  int BinHit(codes::CodeView, codes::CodeView b) const override { return b[0] + 256 * b[1]; }
  // Only position 0 contributes: 259, stored as 3 and 1, gives 3 when positions[0] is true, and
  // every code gives 0 when it is false.
  int BinHitBy(codes::CodeView, codes::CodeView b, std::span<const bool> positions) const override {
    return positions[0] ? b[0] : 0;
  }
};

codes::FCode HitSet(std::initializer_list<int> hits, bool bin = true) {
  codes::FCode set(std::make_shared<HitCodec>());
  for (int h : hits) {
    // Low byte first, the reverse of BinHit: 259 becomes {3, 1}. Two bytes hold hit values from 0
    // to 65535.
    uint8_t b[2] = {static_cast<uint8_t>(h % 256), static_cast<uint8_t>(h / 256)};
    set.Add(codes::CodeView(b, 2, {.bits = bin ? codes::CodeFlags::kBin : uint8_t{0}}));
  }
  return set;
}

TEST(StatsTest, BinHits) {
  uint8_t probe[2] = {0, 0};
  codes::CodeView code(probe, 2, {});
  // Hit 1 and hit 3 come five times each, 2 and 259 once each; the FBinHitTop check below needs
  // the tie between 1 and 3.
  codes::FCode set = HitSet({1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 2, 259});
  EXPECT_EQ(FBinHitArray(code, set).size(), 12u);
  EXPECT_EQ(FBinHitArray(code, set)[11], 259);
  HitTable t = FBinHitCount(code, set);
  EXPECT_EQ(t[259], 1) << "a second-zone hit value has its own entry";
  EXPECT_EQ(t[1], 5);
  EXPECT_EQ(FBinHitTop(code, set), 1) << "equal counts: the smaller hit value";
  EXPECT_EQ(FBinHitMax(code, set), 259);
  EXPECT_EQ(FBinHitMaxCount(code, set), 1);

  codes::FCode zeros = HitSet({0, 0, 0});
  EXPECT_EQ(FBinHitMax(code, zeros), 0);
  // A highest hit of 0 is reported with count 0, although three codes share it.
  EXPECT_EQ(FBinHitMaxCount(code, zeros), 0);
  codes::FCode empty = HitSet({});
  EXPECT_EQ(FBinHitTop(code, empty), 0);

  const bool off[] = {false, true};
  EXPECT_EQ(FBinHitMaxBy(code, set, off), 0);
  const bool on[] = {true, true};
  EXPECT_EQ(FBinHitTopBy(code, set, on), 3);
  EXPECT_EQ(FBinHitCountBy(code, set, on)[3], 6) << "259 counts as 3 by position 0 alone";

  // Decimal codes count in their bitmask form; the set keeps its own form.
  codes::FCode dec = HitSet({1, 259}, false);
  // {1, 0} becomes {101, 0}, so 101; {3, 1} becomes {103, 1}, so 103 + 256 = 359.
  EXPECT_EQ(FBinHitArray(code, dec), (std::vector<int64_t>{101, 359}));
  EXPECT_EQ(FBinHitArrayBy(code, dec, on), (std::vector<int64_t>{101, 103}));
  EXPECT_EQ(FBinHitCount(code, dec)[359], 1);
  EXPECT_FALSE(dec[0].IsBin());
  EXPECT_EQ(dec[0][0], 1);
}

TEST(StatsTest, RunGroups) {
  const int64_t v[] = {2, 2, 0, 2};
  HitGroup g = FHitGroup(v);
  EXPECT_EQ(g.value, (std::vector<int64_t>{2, 0, 2}));
  EXPECT_EQ(g.length, (std::vector<int64_t>{2, 1, 1}));
  EXPECT_TRUE(FHitGroup({}).value.empty());
  // The runs of 1 are three and two long and the longer counts. 15 is the last of the 16 entries;
  // 99 and −1 have none.
  const int64_t w[] = {1, 1, 1, 0, 1, 1, 15, 99, -1};
  std::array<int64_t, 16> m = FHitGroupMax(w);
  EXPECT_EQ(m[1], 3);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(m[15], 1);
  EXPECT_EQ(m[2], 0);
}

TEST(StatsTest, Calc) {
  Stats s;
  const int64_t v[] = {1, 1, 2, 0};
  s.Calc(v);
  EXPECT_EQ(DumpJson(s.ToJson()),
            R"({"c":4,"a":1.0,"t":1,"n":0,"x":2,"v":[{"v":2,"c":1},{"v":1,"c":2},{"v":0,"c":1}],)"
            R"("h":[1,2,1]})");

  // Totals are main plus second zone: 257 (1 + 1) ranks with 2, below 3.
  const int64_t z[] = {257, 3, 2, 3};
  s.Calc(z);
  EXPECT_EQ(s.value[0].value, 3);
  EXPECT_EQ(s.top, 3);
  EXPECT_EQ(s.hit.size(), 258u);

  // A negative or very large value takes the map path; order and counts are the same rules.
  const int64_t far[] = {2, -1, 2, int64_t{1} << 40};
  // The mean is (2^40 + 3) / 4, hence the .75; "h" must come out empty although the previous call
  // filled it.
  s.Calc(far);
  EXPECT_EQ(DumpJson(s.ToJson()),
            R"({"c":4,"a":274877906944.75,"t":2,"n":-1,"x":1099511627776,)"
            R"("v":[{"v":1099511627776,"c":1},{"v":2,"c":2},{"v":-1,"c":1}],"h":[]})")
      << "no per-value counts beyond the dense range";
  const int64_t negative[] = {-3, 1, 1};
  s.Calc(negative);
  EXPECT_EQ(s.hit, (std::vector<int64_t>{0, 2}));
  EXPECT_EQ(s.value[0].value, 1);

  Stats t;
  t.max = 9;
  t.Calc({});
  EXPECT_EQ(t.count, 0);
  EXPECT_EQ(t.max, 9) << "an empty list changes nothing else";
}

TEST(StatsTest, Update) {
  Statistics s;
  const double one[] = {4};
  s.std_err = 7;
  s.Update(one);
  EXPECT_EQ(s.sum, 4);
  EXPECT_EQ(s.mean, 4);
  EXPECT_EQ(s.std_err, 7) << "one value sets no spread";
  EXPECT_EQ(s.quantiles[0], 4);
  EXPECT_EQ(s.quantiles[5], 4);

  const double v[] = {2, 4, 4, 4, 5, 5, 7, 9};
  s.Update(v);
  EXPECT_DOUBLE_EQ(s.mean, 5);
  // The squared distances from 5 add up to 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32, divided by n − 1 =
  // 7.
  EXPECT_DOUBLE_EQ(s.variance, 32.0 / 7.0);
  EXPECT_DOUBLE_EQ(s.std_dev, std::sqrt(32.0 / 7.0));
  EXPECT_DOUBLE_EQ(s.std_err, s.std_dev / std::sqrt(8.0)) << "standard deviation over √n";
  EXPECT_EQ(s.quantiles[0], 2);
  EXPECT_EQ(s.quantiles[10], 9);
  EXPECT_EQ(s.quantiles[5], 5);  // position ⌊0.5 × 7 + 0.5⌋ = 4

  Statistics e;
  e.Update({});
  EXPECT_TRUE(std::isnan(e.quantiles[3]));

  // Beyond 1,000 values the middle quantiles come from a repeatable sample; the ends are exact.
  std::vector<double> big;
  // 7919 and 5000 share no factor, so this is a shuffled list of 0 to 4999 with each value once.
  for (int i = 0; i < 5000; ++i) big.push_back((i * 7919) % 5000);
  Statistics a, b;
  a.Update(big);
  b.Update(big);
  EXPECT_EQ(a.quantiles, b.quantiles);
  EXPECT_EQ(a.quantiles[0], 0);
  EXPECT_EQ(a.quantiles[10], 4999);
  EXPECT_NEAR(a.quantiles[5], 2500, 250);

  // NaN compares false with everything and would upset a sort; the ends must come from 1 and 3.
  const double nan[] = {3, std::numeric_limits<double>::quiet_NaN(), 1};
  Statistics n;
  n.Update(nan);
  EXPECT_EQ(n.quantiles[0], 1);
  EXPECT_EQ(n.quantiles[10], 3);
}

}  // namespace
}  // namespace kelto::features
