#include "codec/p5/p5.h"

#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::p5 {
namespace {

using codec::testing::Bytes;
using codec::testing::DirtyBuffer;
using codec::testing::DirtyCode;
using codec::testing::DirtyList;
using codec::testing::ErrorOf;
using codec::testing::Texts;

TEST(P5ReadTest, TicketTexts) {
  struct Row {
    const char* text;
    const char* printed;
    int64_t count;
  };
  const Row rows[] = {
      {"12345", "12345", 1},
      {"1 2 3 4 5", "12345", 1},
      {"1,2,3,4,5", "12345", 1},
      {"1-2-3-4-5", "12345", 1},
      {"1|2|3|4|5", "12345", 1},
      {"1 2 3 4+5", "12345", 1},
      {"01 2 3 4 89", "01,2,3,4,89", 4},
      {"(01)234(89)", "01,2,3,4,89", 4},
      {"12 3 4 5 67 ", "12,3,4,5,67", 4},
  };
  auto codec = New();
  for (const Row& row : rows) {
    codes::ByteBuffer code = codec->New(row.text);
    EXPECT_EQ(codec->String(DirtyCode(code)), row.printed) << row.text;
    EXPECT_EQ(codec->Count(code), row.count) << row.text;
    EXPECT_EQ(code.IsFs(), row.count > 1) << row.text;
    EXPECT_EQ(code.Len(), row.count > 1 ? 10 : 5) << row.text;
  }
  EXPECT_EQ(Bytes(codec->New("1 2 3 4+5")), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(P5ReadTest, InvalidTickets) {
  auto codec = New();
  for (const char* text : {"123456", "1 2 3 4 5 6", "1234", "", "1234a", "1 2 3 4", "+12345"}) {
    EXPECT_EQ(ErrorOf([&] { codec->New(text); }), std::string("无效排列5号码: ") + text) << text;
  }
  EXPECT_EQ(ErrorOf([&] { codec->NewDs("1 2 3 4 5"); }), "无效排列5号码: 1 2 3 4 5")
      << "no second try as compound text";
  Codec three(3);
  EXPECT_EQ(ErrorOf([&] { three.New("1234"); }), "无效排列3号码: 1234");
  EXPECT_EQ(three.String(three.New("1 2 3")), "123");
}

TEST(P5CodeTest, SplitFormsAndHits) {
  auto codec = New();
  codes::ByteBuffer fs = codec->New("01 2 3 4 89");
  codes::CodeList out = DirtyList();
  codec->Split(DirtyCode(fs), out);
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"02348", "02349", "12348", "12349"}));
  EXPECT_EQ(codec->Zones(fs), (std::vector<std::vector<uint8_t>>{{0, 1}, {2}, {3}, {4}, {8, 9}}));

  codes::ByteBuffer a = codec->New("12345");
  codes::ByteBuffer bin = DirtyBuffer(a);
  codec->ToBin(bin);
  EXPECT_EQ(codec->String(bin), "1,2,3,4,5");
  EXPECT_EQ(codec->BinHit(bin, bin), 5);
  EXPECT_EQ(codec->BinHit(DirtyCode(fs), bin), 4);
  const bool flags[] = {true, true, true, false, false};
  EXPECT_EQ(codec->BinHitBy(fs, bin, flags), 3);
  codes::ByteBuffer dec = DirtyBuffer(bin);
  codec->ToDec(dec);
  EXPECT_EQ(codec->String(dec), "12345");
  EXPECT_EQ(dec, a);

  codes::ByteBuffer b = codec->New("12354");
  EXPECT_EQ(Hit(DirtyCode(a), DirtyCode(b)), 3);
  EXPECT_EQ(Hit(a, a), 5);
}

TEST(P5CodeTest, NewInstanceForEverySet) {
  Register();
  EXPECT_NE(codes::NewCode(5), codes::NewCode(5));
  codes::FCode a = codes::NewFCode(5), b = NewFCode();
  EXPECT_NE(&a.codec(), &b.codec());
  EXPECT_EQ(static_cast<Codec&>(a.codec()).CoLen(), 5);
  for (const char* t : {"12340", "12341", "12342", "99999"}) a.AddStr(t);
  a.Merge();
  EXPECT_EQ(Texts(a.codec(), a.List()), (std::vector<std::string>{"1,2,3,4,012", "99999"}));
  EXPECT_EQ(ErrorOf([] { New()->Extend(codes::GetBuffer(5)); }), "implement me");
}

}  // namespace
}  // namespace kelto::codec::p5
