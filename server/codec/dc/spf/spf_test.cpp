/*
 * Checks the codec from text to code and back: reading outcome texts and tickets, printing,
 * splitting, hits, changes of form, hashing and the saved settings. Expected bytes are written as
 * plain integers, so 10 is the mask for results 1 and 3, and 254 and 255 are the unplayed and
 * any-outcome marks. Refused input is checked by its exact message where the codec words it
 * itself, and elsewhere only by the fact that it fails.
 */
#include "codec/dc/spf/spf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "codec/test_util.h"
#include "codes/fcode.h"

namespace kelto::codec::dc::spf {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(SpfReadTest, OutcomeTexts) {
  struct Row {
    const char* text;
    int n;
    std::vector<int> bytes;
    bool fs;
    int64_t count;
  };
  // The row of eleven "#" with N = 4 sits exactly on the limit 15 − 4 and stays a single; the
  // first row, with one "#" against a limit of 13, becomes a compound. Its masks 8, 2 and 1 are
  // one result each, so choosing 2 of the 3 played matches gives 3 bets.
  const Row rows[] = {
      {"31#0", 2, {8, 2, 0, 1}, true, 3},
      {"31,0,3", 3, {10, 1, 8}, true, 2},
      {"31,0,3,1", 3, {10, 1, 8, 2}, true, 2 + 2 + 2 + 1},
      {"3,1,0", 3, {3, 1, 0}, false, 1},
      {"3,1,#,0", 3, {3, 1, 254, 0}, false, 1},
      {"###########3100", 4, {254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 254, 3, 1, 0, 0},
       false, 1},
      {"*1", 2, {255, 2}, true, 1},
  };
  for (const Row& row : rows) {
    // Outcome texts go by position, so no match keys are needed.
    auto codec = New("SPF", row.n, {});
    codes::ByteBuffer code = codec->New(row.text);
    EXPECT_EQ(Bytes(code), row.bytes) << row.text;
    EXPECT_EQ(code.IsFs(), row.fs) << row.text;
    // The two flags go together here: compounds are bitmasks, singles are decimal.
    EXPECT_EQ(code.IsBin(), row.fs) << row.text;
    EXPECT_EQ(codec->Count(DirtyCode(code)), row.count) << row.text;
    EXPECT_EQ(codec->CoLen(), static_cast<int>(row.bytes.size())) << row.text;
  }
  struct Bad {
    const char* text;
    int n;
  };
  const Bad bad[] = {
      {"31#0", 14},     // fewer than N characters
      {"3120", 2},      // "2" is no result here
      {"3,1", 3},       // fewer than N groups
      {"31,#,#", 2},    // one picked match with two outcomes
  };
  for (const Bad& b : bad) {
    auto codec = New("SPF", b.n, {});
    EXPECT_EQ(ErrorOf([&] { codec->New(b.text); }), std::string("无效胜平负号码: ") + b.text)
        << b.text;
  }
}

TEST(SpfReadTest, Tickets) {
  auto codec = New("SPF", 2, {});
  // The codec starts without keys, so the ticket below can be read only if SetRemark rebuilt the
  // key map.
  codec->SetRemark(R"({"i":["49","50"],"n":2,"l":2,"t":"SPF"})");
  codes::ByteBuffer code = codec->New("SPF|49=3/1,50=0|2*1|5");
  EXPECT_EQ(Bytes(code), (std::vector<int>{10, 1}));
  EXPECT_TRUE(code.IsFs());
  EXPECT_EQ(code.Mul(), 5);
  // The text comes back in ascending order of results, "1/3" for the "3/1" that was read, because
  // a mask keeps no order.
  EXPECT_EQ(codec->String(DirtyCode(code)), "SPF|49=1/3,50=0|2*1|5");
  EXPECT_EQ(Bytes(codec->NewDc(codec->String(code))), Bytes(code));

  // One option per match: decimal, then bitmask when fewer than 13 are unpicked.
  code = codec->NewDc("SPF|50=3,49=1|2*1|1");
  // The items arrive as 50 then 49 but are stored in the order of the keys.
  EXPECT_EQ(Bytes(code), (std::vector<int>{2, 8}));
  EXPECT_TRUE(code.IsFs());
  EXPECT_EQ(codec->Count(code), 1);

  struct Row {
    const char* type;
    int n;
    const char* text;
    const char* error;
  };
  // Each row gets past the checks before the one it names: format, play, pass, then keys and
  // options.
  const Row rows[] = {
      {"SPF", 2, "SF|49=3|1*1|1", "无效玩法:SF"},
      {"SPF", 2, "SPF|49=3|1*1|1", "场次个数不符:SPF|49=3|1*1|1"},
      {"SPF", 2, "SPF|49=3|2*1", "无效号码格式:SPF|49=3|2*1"},
      {"SPF", 2, "SPF|51=3,49=1|2*1|1", "无效场次编号:51"},
      // A key past N positions cannot be held.
      {"SPF", 1, "SPF|50=3|1*1|1", "无效场次编号:50"},
      {"SPF", 2, "SPF|49=,50=1|2*1|1", "无效胜平负号码: SPF|49=,50=1|2*1|1"},
  };
  for (const Row& row : rows) {
    auto c = New(row.type, row.n, {"49", "50"});
    EXPECT_EQ(ErrorOf([&] { c->New(row.text); }), row.error) << row.text;
  }
}

TEST(SpfWriteTest, TextsAndSplit) {
  auto codec = New("SPF", 3, {"49", "50", "51"});
  codes::ByteBuffer single = codec->New("3,1,0");
  EXPECT_EQ(codec->String(DirtyCode(single)), "SPF|49=3,50=1,51=0|3*1|1");
  // A multiple of 1 prints the same as the unset one above.
  single.SetMul(1);
  EXPECT_EQ(codec->String(single), "SPF|49=3,50=1,51=0|3*1|1");

  // Positions past the keys are left out; unplayed positions too.
  codes::ByteBuffer longer = codec->New("31,0,*,3,1");
  // Five groups were read but only three have keys, and the third is "*", so two items remain
  // beside the pass of 3.
  EXPECT_EQ(codec->String(longer), "SPF|49=1/3,50=0|3*1|1");
  EXPECT_EQ(New("SPF", 3, {})->String(longer), "");

  codes::ByteBuffer fs = codec->New("31,0,3,1");
  codes::CodeList out = DirtyList();
  codec->Split(DirtyCode(fs), out);
  EXPECT_EQ(out.size(), static_cast<size_t>(codec->Count(fs)));
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_FALSE(out[i].IsFs());
    // Four positions with three matches per bet leave exactly one unplayed in each.
    EXPECT_EQ(std::count(out[i].B().begin(), out[i].B().end(), 254), 1);
  }
  std::vector<std::string> texts = codec::testing::Texts(*codec, out);
  // This bet takes result 1 from the mask 10 of the first match and leaves the fourth, which has
  // no key, unplayed.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "SPF|49=1,50=0,51=3|3*1|1"), texts.end());
}

TEST(SpfFormTest, HitsFormsHash) {
  auto codec = New("SPF", 3, {});
  codes::ByteBuffer a = codec->New("31,0,3");
  codes::ByteBuffer b = codes::GetFsBuffer(3);
  b[0] = 2;
  b[1] = 1;
  b[2] = 4;
  // The masks 10 & 2 and 1 & 1 share a bit, 8 & 4 does not. The mask below treats the two hit
  // positions differently, so one hit is left.
  EXPECT_EQ(codec->BinHit(a, b), 2);
  const bool mask[] = {false, true, true};
  EXPECT_EQ(codec->BinHitBy(a, b, mask), 1);

  codes::ByteBuffer compound = a;
  // A compound cannot be written as decimals, since 10 stands for two results, so its bytes stay
  // as they are.
  codec->ToDec(compound);
  EXPECT_EQ(Bytes(compound), Bytes(a));
  codes::ByteBuffer bin = codes::GetBuffer(3);
  bin[0] = 8;
  bin[1] = 2;
  bin[2] = 1;
  // Bitmask form without the compound flag: one bit per match, which ToDec can turn back into a
  // result.
  bin.SetBin(true);
  codec->ToDec(bin);
  EXPECT_EQ(Bytes(bin), (std::vector<int>{3, 1, 0}));
  EXPECT_FALSE(bin.IsBin());
  codec->ToBin(bin);
  EXPECT_EQ(Bytes(bin), (std::vector<int>{8, 2, 1}));

  const uint8_t bytes[] = {3, 1, 0, 2};
  EXPECT_EQ(codec->Hash(bytes), 0x2013u);
  std::vector<uint8_t> sixteen(16, 1);
  // Sixteen bytes give only fifteen digits; the last one is ignored.
  EXPECT_EQ(codec->Hash(sixteen), 0x111111111111111u);

  EXPECT_FALSE(ErrorOf([&] { codec->Extend(a); }).empty());
  EXPECT_FALSE(ErrorOf([&] { codes::FCode set(codec); codec->Merge(set); }).empty());
}

TEST(SpfRemarkTest, RoundTrip) {
  auto codec = New("SPF", 2, {"49", "50"});
  // Reading a text is what sets the "l" of the remark to 2.
  codec->New("31");
  EXPECT_EQ(codec->GetRemark(), R"({"i":["49","50"],"n":2,"l":2,"t":"SPF"})");
  // Built with empty settings, so each value checked below must come from the remark.
  auto other = New("", 0, {});
  other->SetRemark(codec->GetRemark());
  EXPECT_EQ(other->ID(), codec->ID());
  EXPECT_EQ(other->N(), 2);
  EXPECT_EQ(other->CoLen(), 2);
  EXPECT_EQ(other->Type(), "SPF");
  EXPECT_EQ(Bytes(other->NewDc("SPF|50=3,49=1|2*1|1")), (std::vector<int>{2, 8}));
  EXPECT_FALSE(ErrorOf([&] { other->SetRemark("{"); }).empty());
  EXPECT_FALSE(ErrorOf([&] { other->SetRemark(R"({"n":"x"})"); }).empty());
  // Keys read before a failure still index their positions.
  auto third = New("SPF", 1, {});
  EXPECT_FALSE(ErrorOf([&] { third->SetRemark(R"({"i":["7"],"n":"x"})"); }).empty());
  // N is still the 1 given at construction because its new value failed to parse, while key "7"
  // was already taken over.
  EXPECT_EQ(Bytes(third->NewDc("SPF|7=3|1*1|1")), (std::vector<int>{8}));
}

}  // namespace
}  // namespace kelto::codec::dc::spf
