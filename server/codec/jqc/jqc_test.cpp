/*
 * Tests what sets this codec apart from the 14-match one: the byte that hits everything, the
 * neighbour variants and the entry under game 7. It also runs split, merge and printing on
 * 8-position texts.
 */
#include "codec/jqc/jqc.h"

#include <gtest/gtest.h>

#include "codec/test_util.h"

namespace kelto::codec::jqc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(JqcCodecTest, HitsCountFifteenAsEveryGoalCount) {
  struct Row {
    int x, y, hit;
  };
  // 15 hits any played byte, while 11 is an ordinary mask here: it hits 8, which it contains, but
  // not 4.
  const Row rows[] = {{15, 4, 1}, {4, 15, 1}, {3, 6, 0},   {0, 4, 0},  {4, 0, 0}, {4, 4, 1},
                      {11, 4, 0}, {11, 8, 1}, {255, 4, 1}, {12, 4, 1}, {12, 3, 0}};
  auto codec = New();
  for (const Row& r : rows) {
    codes::ByteBuffer a(std::vector<uint8_t>{static_cast<uint8_t>(r.x), 8},
                        {codes::CodeFlags::kBin});
    codes::ByteBuffer b(std::vector<uint8_t>{static_cast<uint8_t>(r.y), 8},
                        {codes::CodeFlags::kBin});
    // The second byte is 8 on both sides and adds one sure hit, hence r.hit + 1; the mask below
    // leaves it out.
    EXPECT_EQ(codec->BinHit(DirtyCode(a), DirtyCode(b)), r.hit + 1) << r.x << " " << r.y;
    const bool first[] = {true, false};
    EXPECT_EQ(codec->BinHitBy(a, b, first), r.hit) << r.x << " " << r.y;
  }
}

TEST(JqcCodecTest, ExtendSplitAndRegistry) {
  auto codec = New();
  codes::CodeList variants = codec->Extend(DirtyCode(codec->New("01230123")));
  // Eight positions with three other goal counts each, plus the code itself: 8 * 3 + 1 = 25. With
  // one "#" it is 7 * 3 + 1 = 22.
  ASSERT_EQ(variants.size(), 25u);
  std::vector<std::string> texts = Texts(*codec, variants);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
            (std::vector<std::string>{"31230123", "21230123", "11230123", "03230123", "02230123",
                                      "00230123"}));
  EXPECT_EQ(texts.back(), "01230123");
  EXPECT_EQ(codec->Extend(codec->New("#1230123")).size(), 22u);

  codes::CodeList out = DirtyList();
  codec->Split(DirtyCode(codec->New("(02)(13)000000")), out);
  EXPECT_EQ(Texts(*codec, out),
            (std::vector<std::string>{"01000000", "03000000", "21000000", "23000000"}));

  codes::FCode set = NewFCode();
  // The three texts differ in the last position alone (3, 0, 2), so they merge into one compound
  // with "023" there.
  set.AddStrings(std::vector<std::string>{"01230123", "01230120", "01230122"});
  set.Merge();
  EXPECT_EQ(Texts(set.codec(), set.List()), (std::vector<std::string>{"0,1,2,3,0,1,2,023"}));

  Register();
  // Compares pointers: the registry must hand out the shared instance itself.
  EXPECT_EQ(codes::NewCode(7), New());
}

}  // namespace
}  // namespace kelto::codec::jqc
