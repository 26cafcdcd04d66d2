/*
 * Checks the 15选5 codec's hits, hash and the round trip between decimal and bitmask forms, using
 * codes whose expected bytes can be worked out by hand.
 */
#include "codec/15x5/x15x5.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::x15x5 {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(X15x5Test, HitsHashAndForms) {
  Codec c;
  EXPECT_EQ(
      c.BinHit(DirtyCode(ReadBin(c, "01 02 03 04 05")), DirtyCode(ReadBin(c, "01 02 09 10 11"))),
      2);
  EXPECT_EQ(c.BinHit(ReadBin(c, "15 14 13 12 11"), c.New("09 10 11 12 13 14 15")), 5);
  codes::ByteBuffer a = ReadBin(c, "05 04 03 02 15"), b = ReadBin(c, "15 02 03 04 05");
  EXPECT_EQ(c.Hash(a.B()), c.Hash(b.B()));
  // Numbers 2 to 5 set 0x1E in byte 0 and 15 sets 0x40 in byte 1, which little-endian reading
  // makes 0x401E.
  EXPECT_EQ(c.Hash(a.B()), 0x401Eu);
  EXPECT_NE(c.Hash(a.B()), c.Hash(ReadBin(c, "01 02 03 04 05").B()));

  codes::ByteBuffer code = DirtyBuffer(c.New("15 09 03 02 01"));
  c.ToBin(code);
  EXPECT_THAT(Bytes(code), ElementsAre(0x07, 0x41, 0, 0, 0));
  EXPECT_EQ(c.String(code), "01 02 03 09 15");
  EXPECT_THAT(ToDynByteArray(code), ElementsAre(1, 2, 3, 9, 15));
  c.ToDec(code);
  EXPECT_FALSE(code.IsBin());
  EXPECT_THAT(Bytes(code), ElementsAre(1, 2, 3, 9, 15));
  // A decimal code keeps its ticket order, unlike the bitmask above.
  EXPECT_THAT(ToDynByteArray(c.New("15 09 03 02 01")), ElementsAre(15, 9, 3, 2, 1));
}

}  // namespace
}  // namespace kelto::codec::x15x5
