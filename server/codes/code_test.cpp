/*
 * Checks how game ids are mapped to codecs and how the three-digit codec reads tickets. Tests
 * register the codecs they need themselves, so they do not depend on the order they run in. Ids
 * 900 and 901 are given to the fake codec.
 */
#include "codes/code.h"

#include <gtest/gtest.h>

#include "codes/fcode.h"
#include "codes/rand.h"
#include "lib/error.h"
#include "testing/testcodec/digit3.h"
#include "testing/testcodec/fake.h"

namespace kelto::codes {
namespace {

class FakeDriver : public CodeDriver {
 public:
  // A codec with context: a new instance for every set.
  std::shared_ptr<Code> NewCode() const override { return std::make_shared<testcodec::Fake>(2); }
};

TEST(CodeRegistryTest, GamesWithoutACodecFail) {
  testcodec::RegisterDigit3();
  for (GameId game : {0, 6, 19, 23}) {
    try {
      NewFCode(game);
      FAIL() << game;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "暂时不支持的号码格式");
    }
    EXPECT_THROW(NewCode(game), Error);
  }
}

TEST(CodeRegistryTest, GamesOneAndFourShareTheThreeDigitCodec) {
  testcodec::RegisterDigit3();
  FCode a = NewFCode(1), b = NewFCode(4);
  a.AddStr("01 5 89");
  b.AddStr("01 5 89");
  EXPECT_EQ(a.String(), b.String());
  // Compares addresses: both games must hand out the same instance, not just equal ones.
  EXPECT_EQ(&a.codec(), &b.codec()) << "a codec without context is shared";
}

TEST(CodeRegistryTest, CodecsWithContextKeepSeparateRemarks) {
  RegisterCode(900, std::make_shared<FakeDriver>());
  FCode a = NewFCode(900), b = NewFCode(900);
  a.codec().SetRemark("first");
  b.codec().SetRemark("second");
  EXPECT_EQ(a.codec().GetRemark(), "first");
  EXPECT_EQ(b.codec().GetRemark(), "second");
}

TEST(CodeRegistryTest, LaterRegistrationReplaces) {
  RegisterCode(901, std::make_shared<FakeDriver>());
  // The 2 given to the fake's constructor comes back as its length, which shows which codec
  // answered.
  EXPECT_EQ(NewCode(901)->Len(), 2);
  testcodec::RegisterDigit3();
  RegisterCode(901, std::make_shared<FakeDriver>());
  EXPECT_EQ(NewFCode(901).codec().Len(), 2);
}

TEST(CodeTest, OperationsACodecLacksFailTheRequest) {
  testcodec::RegisterDigit3();
  std::shared_ptr<Code> c = NewCode(4);
  ByteBuffer code = c->NewDs("123");
  EXPECT_THROW(c->Extend(code), Error);
  EXPECT_THROW(c->Zones(code), Error);
  Randomizer r;
  EXPECT_THROW(c->Random(r), Error);
  // Two codes built separately from the same digits must hash alike.
  EXPECT_EQ(c->Hash(code.B()), c->Hash(c->NewDs("123").B()));
  EXPECT_EQ(c->GetRemark(), "");
}

TEST(Digit3Test, Tickets) {
  testcodec::RegisterDigit3();
  std::shared_ptr<Code> c = NewCode(4);
  struct Case {
    const char* text;
    const char* printed;  // nullptr: invalid
    // The product of the options per position: "01 5 89" has 2 * 1 * 2 = 4.
    int64_t bets;
  } cases[] = {
      {"123", "123", 1},         {"1 2 3", "123", 1},         {"1,2,3", "123", 1},
      {"1-2-3", "123", 1},       {"1|2|3", "123", 1},         {"123+4", "123", 1},
      {"01 5 89", "01,5,89", 4}, {"(01)5(89)", "01,5,89", 4}, {"12+3", nullptr, 0},
      {"0123", nullptr, 0},      {"1 2 3 4", nullptr, 0},     {"1\t2\t3", nullptr, 0},
  };
  for (const Case& k : cases) {
    if (k.printed == nullptr) {
      EXPECT_THROW(c->New(k.text), Error) << k.text;
      continue;
    }
    ByteBuffer code = c->New(k.text);
    EXPECT_EQ(c->String(code), k.printed) << k.text;
    EXPECT_EQ(c->Count(code), k.bets) << k.text;
  }
  try {
    // The loop above already requires this text to throw; here the message shows that the part
    // from the plus on is dropped before the digits are checked, which is also why "123+4" passes.
    c->New("12+3");
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效3D、排列3号码: 12");
  }
}

}  // namespace
}  // namespace kelto::codes
