#include "codec/ssq/ssq.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::ssq {
namespace {

using codec::testing::Bytes;
using codec::testing::DirtyBuffer;
using codec::testing::DirtyCode;
using codec::testing::DirtyList;
using codec::testing::ErrorOf;
using codec::testing::Texts;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class SsqTest : public ::testing::Test {
 protected:
  codes::ByteBuffer Bin(std::string_view text) {
    codes::ByteBuffer b = c.New(text);
    c.ToBin(b);
    return b;
  }
  Codec c;
};

TEST_F(SsqTest, SingleTickets) {
  struct Case {
    const char* text;
    std::vector<int> bytes;
    const char* printed;
  } cases[] = {
      {"01 02 03 04 05 06+07", {1, 2, 3, 4, 5, 6, 7}, "01 02 03 04 05 06+07"},
      {"010203040506+07", {1, 2, 3, 4, 5, 6, 7}, "01 02 03 04 05 06+07"},
      {"01,02,03,04,05,06|07", {1, 2, 3, 4, 5, 6, 7}, "01 02 03 04 05 06+07"},
      {"01 02 03 04 05 06\t07", {1, 2, 3, 4, 5, 6, 7}, "01 02 03 04 05 06+07"},
      {"06 05 04 03 02 01+07", {6, 5, 4, 3, 2, 1, 7}, "06 05 04 03 02 01+07"},
      {"01\xE3\x80\x80"
       "02 03 04 05 06+16",
       {1, 2, 3, 4, 5, 6, 16},
       "01 02 03 04 05 06+16"},
  };
  for (const Case& k : cases) {
    EXPECT_FALSE(c.IsFs(k.text)) << k.text;
    codes::ByteBuffer code = c.New(k.text);
    EXPECT_FALSE(code.IsFs());
    EXPECT_FALSE(code.IsBin());
    EXPECT_EQ(Bytes(code), k.bytes) << k.text;
    EXPECT_EQ(c.String(code), k.printed);
    EXPECT_EQ(c.Count(code), 1);
  }
}

TEST_F(SsqTest, CompoundTickets) {
  struct Case {
    const char* text;
    int64_t count;
    const char* printed;
  } cases[] = {
      {"01 02 03 04 05 06+07 08", 2, "01 02 03 04 05 06+07 08"},
      {"01 02 03 04 05 06 07 08+01", 28, "01 02 03 04 05 06 07 08+01"},
      {"01 02 03 04 05 06 07+01 02", 14, "01 02 03 04 05 06 07+01 02"},
      {"01 02 03 04 05 06 07+01 09", 14, "01 02 03 04 05 06 07+01 09"},
      // Bitmask printing is ascending whatever the text order.
      {"33 07 06 05 04 03 02 01+16 01", 56, "01 02 03 04 05 06 07 33+01 16"},
  };
  for (const Case& k : cases) {
    EXPECT_TRUE(c.IsFs(k.text)) << k.text;
    codes::ByteBuffer code = c.New(k.text);
    EXPECT_TRUE(code.IsFs());
    EXPECT_TRUE(code.IsBin());
    EXPECT_EQ(code.Len(), 7);
    EXPECT_EQ(c.Count(code), k.count) << k.text;
    EXPECT_EQ(c.String(DirtyCode(code)), k.printed);
  }
}

TEST_F(SsqTest, InvalidTickets) {
  const char* texts[] = {
      "01 02 03 04 05 06 07",  // compound by IsFs, no back number
      "01 02 03 04 05 34+07",
      "01 02 03 04 05 06+17",
      "00 02 03 04 05 06+07",
      "01 02 03 04 05+06",
      "1 02 03 04 05 06+07",  // pairs as 10 20 30 40: 40 is out of range
      "",
      "+07",
      "01 02 03 04 05 06+00",
  };
  for (const char* t : texts) {
    EXPECT_EQ(ErrorOf([&] { c.New(t); }), std::string("无效双色球号码: ") + t);
  }
  // The single reader takes at most seven numbers, and six front numbers before the back one.
  for (const char* t :
       {"01 02 03 04 05 06+07 08", "01 02 03 04 05 06 07+08", "01 02 03 04 05+06 07"}) {
    EXPECT_EQ(ErrorOf([&] { c.NewDs(t); }), std::string("无效双色球号码: ") + t);
  }
}

TEST_F(SsqTest, SplitOrderIntoAStaleList) {
  codes::CodeList out = DirtyList();
  c.Split(c.New("01 02 03 04 05 06 07+01 02"), out);
  std::vector<std::string> texts = Texts(c, out);
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_THAT(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              ElementsAre("01 02 03 04 05 06+01", "01 02 03 04 05 06+02", "01 02 03 04 05 07+01",
                          "01 02 03 04 05 07+02"));
  EXPECT_EQ(texts.back(), "02 03 04 05 06 07+02");
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].Len(), 7);
    EXPECT_FALSE(out[i].IsFs());
    EXPECT_FALSE(out[i].IsBin());
  }
}

TEST_F(SsqTest, SplitOfASingleAndOfAnEmptyCompound) {
  codes::CodeList out;
  c.Split(c.New("06 05 04 03 02 01+07"), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_THAT(Bytes(out[0]), ElementsAre(6, 5, 4, 3, 2, 1, 7));
  // Repeats count while reading but set one bit: five distinct front numbers make no bet.
  codes::ByteBuffer repeats = c.New("01 01 02 03 04 05+01 02");
  EXPECT_EQ(c.Count(repeats), 0);
  c.Split(repeats, out);
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(SsqTest, Hits) {
  codes::ByteBuffer a = Bin("01 02 03 04 05 06+07"), b = Bin("01 02 03 10 11 12+07");
  EXPECT_EQ(c.BinHit(DirtyCode(a), DirtyCode(b)), 259);
  const bool first_byte[] = {true, false, false, false, false};
  const bool second_byte[] = {false, true, false, false, false, true, true};
  EXPECT_EQ(c.BinHitBy(a, b, first_byte), 259);
  EXPECT_EQ(c.BinHitBy(a, b, second_byte), 256) << "back hits always count";
  EXPECT_EQ(c.BinHit(Bin("01 02 03 04 05 06+07"), Bin("07 08 09 10 11 12+08")), 0);
  // A draw against a compound ticket.
  EXPECT_EQ(c.BinHit(a, c.New("01 02 03 04 05 06 07 08+06 07")), 256 + 6);
}

TEST_F(SsqTest, FormsHashAndZones) {
  codes::ByteBuffer code = DirtyBuffer(c.New("06 05 04 03 02 01+07"));
  EXPECT_THAT(c.Zones(code), ElementsAre(ElementsAre(6, 5, 4, 3, 2, 1), ElementsAre(7)));
  EXPECT_EQ(c.Hash(code.B()), 0x07010203040506u);
  EXPECT_NE(c.Hash(code.B()), c.Hash(c.New("01 02 03 04 05 06+07").B()))
      << "same numbers in another order are another code";
  c.ToBin(code);
  EXPECT_TRUE(code.IsBin());
  EXPECT_FALSE(code.IsFs());
  EXPECT_THAT(Bytes(code), ElementsAre(0x3F, 0, 0, 0, 0, 0x40, 0));
  EXPECT_EQ(c.String(code), "01 02 03 04 05 06+07");
  EXPECT_THAT(c.Zones(code), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6), ElementsAre(7)));
  c.ToDec(code);
  EXPECT_FALSE(code.IsBin());
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 4, 5, 6, 7));
  EXPECT_THAT(code.B(), ElementsAreArray({1, 2, 3, 4, 5, 6, 7}));

  codes::ByteBuffer fs = c.New("33 01 02 03 04 05 06+16 01");
  codes::ByteBuffer before = fs;
  c.ToBin(fs);
  c.ToDec(fs);
  EXPECT_EQ(fs, before) << "compound codes stay as they are";
  EXPECT_THAT(ToDynByteArray(fs),
              ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 33), ElementsAre(1, 16)));
}

TEST(SsqPackageTest, GetBinCode) {
  EXPECT_EQ(GetBinCode(0, 0), "");
  EXPECT_EQ(GetBinCode(0b0000'0101, 0), "01 03");
  EXPECT_EQ(GetBinCode(0x80, 32), "40");
  EXPECT_EQ(New().get(), New().get());
  EXPECT_EQ(NewFCode().Count(), 0);
}

}  // namespace
}  // namespace kelto::codec::ssq
