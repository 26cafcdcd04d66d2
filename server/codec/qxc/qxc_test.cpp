#include "codec/qxc/qxc.h"

#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::qxc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(QxcReadTest, TicketTexts) {
  auto codec = New();
  const std::initializer_list<Ticket> tickets = {
      {"1234567", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {"1 2 3 4 5 6 7", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {"1,2,3,4,5,6+7", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {"123456+7", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {"1 2 3 4 5 6+14", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+14"},
      {"1 2 3 4 5 6+789", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {"1a2 3 4 5 6 7 8", "compound bin, 14 bytes, 2 bets: 12 3 4 5 6 7+8"},
      {"01 2 3 4 5 6+0 14", "compound bin, 14 bytes, 4 bets: 01 2 3 4 5 6+0 14"},
      {"1 2 3 4 5 6 7 8", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+7 8"},
      {"1 2 3 4 5 6 78", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+7 8"},
      {"1 2 3 4 5 6+7 8", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+7 8"},
      {"(01)23456(89)", "compound bin, 14 bytes, 4 bets: 01 2 3 4 5 6+8 9"},
      {"012345 1 2 3 4 5+6", "compound bin, 14 bytes, 6 bets: 0 1 2 3 4 5+1 2 3 4 5 6"},
      {"123456+1 4", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+1 4"},
      {"0189 2 3 4 5 6+14 10 3", "compound bin, 14 bytes, 12 bets: 0189 2 3 4 5 6+3 10 14"},
  };
  ExpectTickets(*codec, tickets, false);
  // A single code's text reads back as itself.
  for (const Ticket& t : tickets) {
    codes::ByteBuffer code = codec->New(t.text);
    if (code.IsFs()) continue;
    std::string printed = codec->String(code);
    EXPECT_EQ(codec->String(codec->New(printed)), printed) << t.text;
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
  ExpectInvalid(*codec, "无效七星彩号码",
                {"1 2 3 4 5", "", "123456", "abcdefg", "1 2 3 4 5 6+15", "1 2 3 4 5 6+20",
                 "01 2 3 4 5 6+0 15", "1 2 3 4 5 6+1 99"});
  ExpectInvalid(*codec, "无效七星彩号码", {"12345"}, &codes::Code::NewDs);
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
  ASSERT_NO_FATAL_FAILURE(ExpectSplit(*codec, DirtyCode(fs), out, 4,
                                      {"0 2 3 4 5 6+0", "0 2 3 4 5 6+14", "1 2 3 4 5 6+0"},
                                      "1 2 3 4 5 6+14"));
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
