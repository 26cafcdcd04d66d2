#include "codec/qxc/qxc.h"

#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::qxc {
namespace {

using codec::testing::Bytes;
using codec::testing::DirtyBuffer;
using codec::testing::DirtyCode;
using codec::testing::DirtyList;
using codec::testing::ErrorOf;
using codec::testing::Texts;

struct ReadRow {
  const char* text;
  const char* printed;
  int64_t count;
  bool fs;
};

TEST(QxcReadTest, TicketTexts) {
  const ReadRow rows[] = {
      {"1234567", "1 2 3 4 5 6+7", 1, false},
      {"1 2 3 4 5 6 7", "1 2 3 4 5 6+7", 1, false},
      {"1,2,3,4,5,6+7", "1 2 3 4 5 6+7", 1, false},
      {"123456+7", "1 2 3 4 5 6+7", 1, false},
      {"1 2 3 4 5 6+14", "1 2 3 4 5 6+14", 1, false},
      {"1 2 3 4 5 6+789", "1 2 3 4 5 6+7", 1, false},
      {"1a2 3 4 5 6 7 8", "12 3 4 5 6 7+8", 2, true},
      {"01 2 3 4 5 6+0 14", "01 2 3 4 5 6+0 14", 4, true},
      {"1 2 3 4 5 6 7 8", "1 2 3 4 5 6+7 8", 2, true},
      {"1 2 3 4 5 6 78", "1 2 3 4 5 6+7 8", 2, true},
      {"1 2 3 4 5 6+7 8", "1 2 3 4 5 6+7 8", 2, true},
      {"(01)23456(89)", "01 2 3 4 5 6+8 9", 4, true},
      {"012345 1 2 3 4 5+6", "0 1 2 3 4 5+1 2 3 4 5 6", 6, true},
      {"123456+1 4", "1 2 3 4 5 6+1 4", 2, true},
      {"0189 2 3 4 5 6+14 10 3", "0189 2 3 4 5 6+3 10 14", 12, true},
  };
  auto codec = New();
  for (const ReadRow& row : rows) {
    codes::ByteBuffer code = codec->New(row.text);
    EXPECT_EQ(codec->String(code), row.printed) << row.text;
    EXPECT_EQ(codec->Count(DirtyCode(code)), row.count) << row.text;
    EXPECT_EQ(code.IsFs(), row.fs) << row.text;
    EXPECT_EQ(code.IsBin(), row.fs) << row.text;
    EXPECT_EQ(code.Len(), row.fs ? 14 : 7) << row.text;
    if (!row.fs) {
      EXPECT_EQ(codec->String(codec->New(row.printed)), row.printed);
    }
  }
}

TEST(QxcReadTest, DecimalBytes) {
  auto codec = New();
  EXPECT_EQ(Bytes(codec->NewDs("1234567")), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Bytes(codec->New("1 2 3 4 5 6+14")), (std::vector<int>{1, 2, 3, 4, 5, 6, 14}));
  EXPECT_EQ(Bytes(codec->New("0 0 0 0 0 0+10")), (std::vector<int>{0, 0, 0, 0, 0, 0, 10}));
  EXPECT_EQ(Bytes(codec->New("01 2 3 4 5 6+0 14")),
            (std::vector<int>{3, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, 1, 0x40}));
}

TEST(QxcReadTest, InvalidTickets) {
  auto codec = New();
  for (const char* text : {"1 2 3 4 5", "", "123456", "abcdefg", "1 2 3 4 5 6+15", "1 2 3 4 5 6+20",
                           "01 2 3 4 5 6+0 15", "1 2 3 4 5 6+1 99"}) {
    EXPECT_EQ(ErrorOf([&] { codec->New(text); }), std::string("无效七星彩号码: ") + text);
  }
  EXPECT_EQ(ErrorOf([&] { codec->NewDs("12345"); }), "无效七星彩号码: 12345");
}

TEST(QxcCodeTest, HitsFormsAndSplit) {
  auto codec = New();
  codes::ByteBuffer a = codec->New("1 2 3 4 5 6+14");
  codes::ByteBuffer bin = DirtyBuffer(a);
  codec->ToBin(bin);
  EXPECT_EQ(codec->BinHit(bin, bin), 262);
  EXPECT_EQ(codec->String(bin), "1 2 3 4 5 6+14")
      << "a bitmask single prints like its decimal form";
  EXPECT_EQ(codec->Count(bin), 1);
  codes::ByteBuffer b = codec->New("1 9 3 4 5 6+13");
  codec->ToBin(b);
  EXPECT_EQ(codec->BinHit(DirtyCode(bin), b), 5);
  const bool flags[] = {true, true, false, false, false, false, true};
  EXPECT_EQ(codec->BinHitBy(bin, b, flags), 1) << "position 7 is not counted apart";
  codes::ByteBuffer dec = DirtyBuffer(bin);
  codec->ToDec(dec);
  EXPECT_EQ(dec, a);

  codes::ByteBuffer fs = codec->New("01 2 3 4 5 6+0 14");
  codes::ByteBuffer same = fs;
  codec->ToDec(fs);
  EXPECT_EQ(fs, same);
  EXPECT_EQ(codec->BinHit(fs, bin), 6 + 256);
  EXPECT_EQ(codec->Zones(fs),
            (std::vector<std::vector<uint8_t>>{{0, 1}, {2}, {3}, {4}, {5}, {6}, {0, 14}}));

  codes::CodeList out = DirtyList();
  codec->Split(DirtyCode(fs), out);
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"0 2 3 4 5 6+0", "0 2 3 4 5 6+14",
                                                          "1 2 3 4 5 6+0", "1 2 3 4 5 6+14"}));
  EXPECT_FALSE(out[0].IsBin());
  out = DirtyList();
  codec->Split(a, out);
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"1 2 3 4 5 6+14"}));
}

TEST(QxcCodeTest, SetsAndUnsupportedOperations) {
  codes::FCode set = NewFCode();
  set.AddStrings(
      std::vector<std::string>{"1 2 3 4 5 6+0", "1 2 3 4 5 6+1", "1 2 3 4 5 6+2", "9 9 9 9 9 9+9"});
  set.Merge();
  EXPECT_EQ(Texts(set.codec(), set.List()),
            (std::vector<std::string>{"1 2 3 4 5 6+0 1 2", "9 9 9 9 9 9+9"}));
  EXPECT_EQ(&set.codec(), New().get()) << "one shared codec";
  EXPECT_EQ(New()->Len(), 7);
  EXPECT_EQ(New()->GetRemark(), "");
  EXPECT_EQ(ErrorOf([] { New()->Extend(codes::GetBuffer(7)); }), "implement me");
}

}  // namespace
}  // namespace kelto::codec::qxc
