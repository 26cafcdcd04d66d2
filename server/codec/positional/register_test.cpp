/*
 * Checks which codec instances the registry gives out for the digit games once RegisterDigitCodecs
 * has run, then reads one ticket each into sets of three games and compares the printed forms.
 */
#include "codec/positional/register.h"

#include <gtest/gtest.h>

#include "codes/fcode.h"

namespace kelto::codec::positional {
namespace {

TEST(RegisterDigitCodecsTest, FilesTheDigitGames) {
  RegisterDigitCodecs();
  EXPECT_EQ(codes::NewCode(10)->Len(), 7);
  EXPECT_EQ(codes::NewCode(10), codes::NewCode(10)) << "the 7-star codec is shared";
  EXPECT_EQ(codes::NewCode(1), codes::NewCode(4)) << "one 3-digit codec for games 1 and 4";
  EXPECT_EQ(codes::NewCode(4)->Len(), 3);
  EXPECT_NE(codes::NewCode(5), codes::NewCode(5)) << "a new 5-digit codec on every call";
  EXPECT_EQ(codes::NewCode(5)->Len(), 5);

  codes::FCode p3 = codes::NewFCode(1), qxc = codes::NewFCode(10), p5 = codes::NewFCode(5);
  // Brackets group the digits of one position, so (01)5(89) fills three positions.
  p3.AddStr("(01)5(89)");
  qxc.AddStr("(01)23456(89)");
  p5.AddStr("01 2 3 4 89");
  EXPECT_EQ(p3.String() + "|" + qxc.String() + "|" + p5.String(),
            "01,5,89|01 2 3 4 5 6+8 9|01,2,3,4,89");
}

}  // namespace
}  // namespace kelto::codec::positional
