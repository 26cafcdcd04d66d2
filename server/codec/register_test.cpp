#include "codec/register.h"

#include <gtest/gtest.h>

#include <functional>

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
