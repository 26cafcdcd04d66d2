#include "codec/register.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/test_util.h"
#include "codes/code.h"
#include "codes/fcode.h"
#include "codes/rand.h"
#include "lib/error.h"

namespace kelto::codec {
namespace {

using testing::ErrorOf;

TEST(RegisterCodecsTest, EachGameGetsItsCodec) {
  RegisterCodecs();
  struct Case {
    codes::GameId game;
    const char* ticket;
    int len;
  } cases[] = {
      {2, "01 02 03 04 05 06+07", 7},
      {3, "01 02 03 04 05+06 07", 7},
      {9, "01 02 03 04 05 06 07", 7},
      {11, "01 02 03 04 05", 5},
      {22, "5|01 02 03 04 05", 1},
      {10, "1 2 3 4 5 6+7", 7},
      {4, "123", 3},
      {1, "123", 3},
  };
  for (const Case& c : cases) {
    codes::FCode set = codes::NewFCode(c.game);
    set.AddStr(c.ticket);
    EXPECT_EQ(set.codec().String(set[0]), c.ticket) << c.game;
    EXPECT_EQ(codes::NewCode(c.game)->Len(), c.len) << c.game;
    EXPECT_EQ(codes::NewCode(c.game).get(), &set.codec()) << "one shared instance per game";
  }
  EXPECT_EQ(codes::NewCode(1).get(), codes::NewCode(4).get()) << "3D and 排列3 share one codec";
  // The 5-digit codec keeps state, so every call makes a new instance.
  EXPECT_NE(codes::NewCode(5).get(), codes::NewCode(5).get());
  codes::FCode p5 = codes::NewFCode(5);
  p5.AddStr("12345");
  EXPECT_EQ(p5.codec().String(p5[0]), "12345");
}

// A stored set of one record: the header, then the record with the given length and flags.
std::string OneRecord(uint8_t len, bool fs, bool bin) {
  std::string bytes("\x1B\0\0\0\0\0\0", 7);
  bytes += static_cast<char>(len);
  bytes += static_cast<char>(fs ? 1 : 0);
  bytes += static_cast<char>(bin ? 1 : 0);
  bytes += std::string(3, '\0');
  bytes += std::string(len, '\1');
  return bytes;
}

TEST(RegisterCodecsTest, StoredSetsHoldOnlyLengthsOfTheGamesCodes) {
  RegisterCodecs();
  struct Case {
    codes::GameId game;
    std::vector<const char*> tickets;  // single and compound
    std::vector<int> foreign;          // decimal lengths no code has (bitmask: any but its own)
  } cases[] = {
      {2, {"01 02 03 04 05 06+07", "01 02 03 04 05 06 07+01 09"}, {0, 6, 8, 14}},
      {3, {"01 02 03 04 05+06 07", "01 02 03 04 05 06+07 08 09"}, {0, 5, 14}},
      {9, {"01 02 03 04 05 06 07", "01 02 03 04 05 06 07 08+09"}, {41, 255}},
      {11, {"01 02 03 04 05", "01 02 03 04 05 06"}, {0, 4, 10}},
      {22, {"5|01 02 03 04 05", "10|01 02 03 04 05 06 07 08 09 10 11"}, {}},
      {10, {"1 2 3 4 5 6+7", "01 2 3 4 5 6+0 14"}, {0, 6, 14}},
      {4, {"123", "0 012 345"}, {0, 2, 6}},
      {5, {"12345", "(01)234(89)"}, {0, 4, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    // Every form the codec writes reads back: as given, in bitmask and in decimal form.
    codes::FCode set = codes::NewFCode(c.game);
    for (const char* t : c.tickets) set.AddStr(t);
    codes::FCode bin = set.Clone();
    bin.ToBin();
    codes::FCode dec = bin.Clone();
    dec.ToDec();
    for (const codes::FCode* form : {&set, &bin, &dec}) {
      codes::FCode back = codes::NewFCode(c.game);
      EXPECT_EQ(ErrorOf([&] { back.ReadFrom(form->Bytes()); }), "");
      EXPECT_EQ(back.Bytes(), form->Bytes());
    }
    for (int len : c.foreign) {
      codes::FCode back = codes::NewFCode(c.game);
      EXPECT_EQ(ErrorOf([&] { back.ReadFrom(OneRecord(static_cast<uint8_t>(len), false, false)); }),
                "号码数据已损坏")
          << len;
    }
    // A bitmask record one byte longer than the game's own.
    uint8_t own = bin[bin.Len() - 1].Len();
    codes::FCode back = codes::NewFCode(c.game);
    EXPECT_EQ(ErrorOf([&] { back.ReadFrom(OneRecord(own + 1, true, true)); }), "号码数据已损坏");
    // A compound record in decimal form: its bet count would read the bytes as bits and its
    // split as numbers. Keno compounds are decimal lists.
    if (c.game != 22) {
      uint8_t single = dec[0].Len();
      EXPECT_EQ(ErrorOf([&] { back.ReadFrom(OneRecord(single, true, false)); }), "号码数据已损坏");
    }
  }
}

TEST(RegisterCodecsTest, GamesWithoutACodecFail) {
  RegisterCodecs();
  for (codes::GameId game : {0, 6, 12, 16, 19, 21, 23, 28}) {
    EXPECT_EQ(ErrorOf([&] { codes::NewCode(game); }), "暂时不支持的号码格式") << game;
    EXPECT_EQ(ErrorOf([&] { codes::NewFCode(game); }), "暂时不支持的号码格式") << game;
  }
}

// Every operation outside a codec's support list fails the request with a message naming the
// game and the operation; the codec stays usable.
TEST(RegisterCodecsTest, UnsupportedOperationsFailClearly) {
  RegisterCodecs();
  struct Case {
    codes::GameId game;
    const char* ticket;
    const char* message;
    std::function<void(codes::Code&, const codes::ByteBuffer&)> call;
  } cases[] = {
      {2, "01 02 03 04 05 06+07", "双色球号码不支持Extend操作",
       [](codes::Code& c, const codes::ByteBuffer& b) { c.Extend(b); }},
      {2, "01 02 03 04 05 06+07", "双色球号码不支持Merge操作",
       [](codes::Code& c, const codes::ByteBuffer&) {
         codes::FCode set(codes::NewCode(2));
         c.Merge(set);
       }},
      {3, "01 02 03 04 05+06 07", "大乐透号码不支持Random操作",
       [](codes::Code& c, const codes::ByteBuffer&) {
         codes::Randomizer r;
         c.Random(r);
       }},
      {9, "01 02 03 04 05 06 07", "七乐彩号码不支持BinHitBy操作",
       [](codes::Code& c, const codes::ByteBuffer& b) { c.BinHitBy(b, b, {}); }},
      {11, "01 02 03 04 05", "15选5号码不支持Code操作",
       [](codes::Code& c, const codes::ByteBuffer& b) { c.Zones(b); }},
      {11, "01 02 03 04 05", "15选5号码不支持BinHitBy操作",
       [](codes::Code& c, const codes::ByteBuffer& b) { c.BinHitBy(b, b, {}); }},
      {22, "01 02 03 04 05", "快乐8号码不支持Hash操作",
       [](codes::Code& c, const codes::ByteBuffer& b) { c.Hash(b.B()); }},
      {22, "01 02 03 04 05", "快乐8号码不支持NewFs操作",
       [](codes::Code& c, const codes::ByteBuffer&) { c.NewFs("01 02 03 04 05 06"); }},
  };
  for (const Case& c : cases) {
    std::shared_ptr<codes::Code> codec = codes::NewCode(c.game);
    codes::ByteBuffer code = codec->New(c.ticket);
    EXPECT_EQ(ErrorOf([&] { c.call(*codec, code); }), c.message);
    EXPECT_EQ(codec->String(codec->New(c.ticket)), c.ticket) << "still serves";
    EXPECT_EQ(codec->GetRemark(), "");
    EXPECT_NO_THROW(codec->SetRemark("anything"));
  }
}

}  // namespace
}  // namespace kelto::codec
