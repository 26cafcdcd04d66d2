/*
 * Follows 7-star codes from text to bitmask and back, checking hits, printing and zones on the
 * way, then checks merging in a set and the shared codec instance.
 */
#include "codec/qxc/qxc.h"

#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::qxc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(QxcCodeTest, HitsAndForms) {
  auto codec = New();
  codes::ByteBuffer a = codec->New("1 2 3 4 5 6+14");
  codes::ByteBuffer bin = DirtyBuffer(a);
  codec->ToBin(bin);
  // A single code against itself matches six front positions and the seventh: 256 + 6 = 262.
  EXPECT_EQ(codec->BinHit(bin, bin), 262);
  EXPECT_EQ(codec->String(bin), "1 2 3 4 5 6+14")
      << "a bitmask single prints like its decimal form";
  EXPECT_EQ(codec->Count(bin), 1);
  codes::ByteBuffer b = codec->New("1 9 3 4 5 6+13");
  codec->ToBin(b);
  // Position 2 (2 against 9) and position 7 (14 against 13) differ, which leaves five front hits.
  EXPECT_EQ(codec->BinHit(DirtyCode(bin), b), 5);
  const bool flags[] = {true, true, false, false, false, false, true};
  // The flags pick positions 1, 2 and 7, of which just the first agrees.
  EXPECT_EQ(codec->BinHitBy(bin, b, flags), 1) << "position 7 is not counted apart";
  codes::ByteBuffer dec = DirtyBuffer(bin);
  codec->ToDec(dec);
  EXPECT_EQ(dec, a);

  codes::ByteBuffer fs = codec->New("01 2 3 4 5 6+0 14");
  codes::ByteBuffer same = fs;
  codec->ToDec(fs);
  // ToDec leaves a compound as it is, since one byte per position could not hold several values.
  EXPECT_EQ(fs, same);
  EXPECT_EQ(codec->BinHit(fs, bin), 6 + 256);
  EXPECT_EQ(codec->Zones(fs),
            (std::vector<std::vector<uint8_t>>{{0, 1}, {2}, {3}, {4}, {5}, {6}, {0, 14}}));
}

TEST(QxcCodeTest, SetsAndUnsupportedOperations) {
  codes::FCode set = NewFCode();
  set.AddStrings(
      std::vector<std::string>{"1 2 3 4 5 6+0", "1 2 3 4 5 6+1", "1 2 3 4 5 6+2", "9 9 9 9 9 9+9"});
  set.Merge();
  // The first three tickets differ in the seventh position alone, so they join into one compound;
  // the fourth stays apart.
  EXPECT_EQ(Texts(set.codec(), set.List()),
            (std::vector<std::string>{"1 2 3 4 5 6+0 1 2", "9 9 9 9 9 9+9"}));
  EXPECT_EQ(&set.codec(), New().get()) << "one shared codec";
  EXPECT_EQ(New()->Len(), 7);
  EXPECT_EQ(New()->GetRemark(), "");
  EXPECT_EQ(ErrorOf([] { New()->Extend(codes::GetBuffer(7)); }), "implement me");
}

}  // namespace
}  // namespace kelto::codec::qxc
