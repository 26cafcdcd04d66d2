#include "codec/15x5/x15x5.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::x15x5 {
namespace {

using codec::testing::Bytes;
using codec::testing::DirtyBuffer;
using codec::testing::DirtyCode;
using codec::testing::DirtyList;
using codec::testing::ErrorOf;
using codec::testing::Texts;
using ::testing::ElementsAre;

class X15x5Test : public ::testing::Test {
 protected:
  codes::ByteBuffer Bin(std::string_view text) {
    codes::ByteBuffer b = c.New(text);
    c.ToBin(b);
    return b;
  }
  Codec c;
};

TEST_F(X15x5Test, Tickets) {
  struct Case {
    const char* text;
    bool fs;
    int64_t count;
    const char* printed;
  } cases[] = {
      {"01 02 03 04 05", false, 1, "01 02 03 04 05"},
      {"0102030405", false, 1, "01 02 03 04 05"},
      {"01+02|03 04,05", false, 1, "01 02 03 04 05"},
      {"15 14 03 02 01", false, 1, "15 14 03 02 01"},
      {"01 02 03 04 05 06", true, 6, "01 02 03 04 05 06"},
      {"15 09 01 02 03 04 05", true, 21, "01 02 03 04 05 09 15"},
      {"01 02 03 04 09 10 11 12 13 14", true, 252, "01 02 03 04 09 10 11 12 13 14"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.IsFs(k.text), k.fs) << k.text;
    codes::ByteBuffer code = c.New(k.text);
    EXPECT_EQ(code.IsFs(), k.fs);
    EXPECT_EQ(code.Len(), 5);
    EXPECT_EQ(c.Count(code), k.count) << k.text;
    EXPECT_EQ(c.String(DirtyCode(code)), k.printed);
  }
  EXPECT_THAT(Bytes(c.New("01+02|03 04,05")), ElementsAre(1, 2, 3, 4, 5));
}

TEST_F(X15x5Test, InvalidTickets) {
  for (const char* t : {"01 02 03 04 16", "01 02 03 04", "00 01 02 03 04", "01 02 03 04 05 16"}) {
    EXPECT_EQ(ErrorOf([&] { c.New(t); }), std::string("无效15选5号码: ") + t);
  }
  EXPECT_EQ(ErrorOf([&] { c.NewDs("01 02 03 04 05 06"); }), "无效15选5号码: 01 02 03 04 05 06");
}

TEST_F(X15x5Test, SplitIntoAStaleList) {
  codes::CodeList out = DirtyList();
  c.Split(c.New("01 02 03 04 05 06 07"), out);
  std::vector<std::string> texts = Texts(c, out);
  ASSERT_EQ(texts.size(), 21u);
  EXPECT_EQ(texts[0], "01 02 03 04 05");
  EXPECT_EQ(texts[1], "01 02 03 04 06");
  EXPECT_EQ(texts.back(), "03 04 05 06 07");
  c.Split(c.New("15 14 03 02 01"), out);
  EXPECT_THAT(Bytes(out[21]), ElementsAre(15, 14, 3, 2, 1));
  c.Split(c.New("01 01 02 03 04 05"), out);
  EXPECT_EQ(out.size(), 23u) << "six numbers read, five distinct: one bet";
}

TEST_F(X15x5Test, HitsHashAndForms) {
  EXPECT_EQ(c.BinHit(DirtyCode(Bin("01 02 03 04 05")), DirtyCode(Bin("01 02 09 10 11"))), 2);
  EXPECT_EQ(c.BinHit(Bin("15 14 13 12 11"), c.New("09 10 11 12 13 14 15")), 5);
  codes::ByteBuffer a = Bin("05 04 03 02 15"), b = Bin("15 02 03 04 05");
  EXPECT_EQ(c.Hash(a.B()), c.Hash(b.B()));
  EXPECT_EQ(c.Hash(a.B()), 0x401Eu);
  EXPECT_NE(c.Hash(a.B()), c.Hash(Bin("01 02 03 04 05").B()));

  codes::ByteBuffer code = DirtyBuffer(c.New("15 09 03 02 01"));
  c.ToBin(code);
  EXPECT_THAT(Bytes(code), ElementsAre(0x07, 0x41, 0, 0, 0));
  EXPECT_EQ(c.String(code), "01 02 03 09 15");
  EXPECT_THAT(ToDynByteArray(code), ElementsAre(1, 2, 3, 9, 15));
  c.ToDec(code);
  EXPECT_FALSE(code.IsBin());
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 9, 15));
  EXPECT_THAT(ToDynByteArray(c.New("15 09 03 02 01")), ElementsAre(15, 9, 3, 2, 1));
}

}  // namespace
}  // namespace kelto::codec::x15x5
