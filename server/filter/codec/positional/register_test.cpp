/*
 * Registers the digit codecs, then checks through NewCode and NewFCode which calls share a codec
 * and how each one parses and prints a line.
 */
#include "filter/codec/positional/register.h"

#include <gtest/gtest.h>

#include "filter/fcode.h"

namespace kelto::filter::positional {
namespace {

TEST(RegisterDigitCodecsTest, FilesTheDigitGames) {
  RegisterDigitCodecs();
  EXPECT_EQ(NewCode(10)->Len(), 7);
  EXPECT_EQ(NewCode(10), NewCode(10)) << "the 7-star codec is shared";
  EXPECT_EQ(NewCode(1), NewCode(4)) << "one 3-digit codec for games 1 and 4";
  EXPECT_EQ(NewCode(4)->Len(), 3);
  EXPECT_NE(NewCode(5), NewCode(5)) << "a new 5-digit codec on every call";
  EXPECT_EQ(NewCode(5)->Len(), 5);

  // Brackets gather the digits of one position, so "(01)5(89)" prints as 01,5,89; game 10 sets its
  // last position off with "+".
  FCode p3 = NewFCode(1), qxc = NewFCode(10), p5 = NewFCode(5);
  p3.AddStr("(01)5(89)");
  qxc.AddStr("(01)23456(89)");
  p5.AddStr("01 2 3 4 89");
  EXPECT_EQ(p3.String() + "|" + qxc.String() + "|" + p5.String(),
            "01,5,89|01 2 3 4 5 6+8 9|01,2,3,4,89");
}

}  // namespace
}  // namespace kelto::filter::positional
