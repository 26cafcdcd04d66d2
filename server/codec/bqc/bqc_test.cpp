/*
 * Runs the half/full-time codec through splitting, hashing, hits, extending, merging and
 * registration, to show that these operations work over twelve positions.
 */
#include "codec/bqc/bqc.h"

#include <gtest/gtest.h>

#include "codec/sfc/split.h"
#include "codec/test_util.h"

namespace kelto::codec::bqc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

TEST(BqcCodecTest, OperationsOverTwelvePositions) {
  auto codec = New();
  codes::CodeList out = DirtyList();
  // Two positions with two outcomes each give 2 * 2 = 4 single codes.
  codec->Split(DirtyCode(codec->New("(31)(10)3103103103")), out);
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"103103103103", "113103103103",
                                                          "303103103103", "313103103103"}));

  codes::ByteBuffer a = codec->New("310310310310");
  codes::ByteBuffer b = codec->New("310310310313");
  codec->ToBin(a);
  codec->ToBin(b);
  uint64_t ha = codec->Hash(a.B()), hb = codec->Hash(b.B());
  // The codes differ in the 12th position alone, whose four bits start at 11 * 4 = 44; the other
  // hash bits must agree.
  EXPECT_EQ((ha ^ hb) & ~(uint64_t{0xF} << 44), 0u);
  EXPECT_NE(ha, hb);
  uint8_t longer[14] = {};
  std::copy(a.B().begin(), a.B().end(), longer);
  longer[12] = 9;
  EXPECT_EQ(codec->Hash(longer), ha) << "bytes past the 12th are not keyed";
  EXPECT_EQ(codec->BinHit(a, b), 11);

  codes::CodeList variants = codec->Extend(codec->New("310310310310"));
  // Twelve positions with two other results each, plus the code itself, make 25.
  EXPECT_EQ(variants.size(), 25u);
  EXPECT_EQ(codec->String(variants[variants.size() - 1]), "310310310310");

  codes::FCode set = NewFCode();
  // The first two differ in the last position alone and merge into 13 there; the third differs
  // from both in two positions and stays single.
  set.AddStrings(std::vector<std::string>{"310310310313", "310310310311", "310310310300"});
  set.Merge();
  EXPECT_EQ(Texts(set.codec(), set.List()),
            (std::vector<std::string>{"3,1,0,3,1,0,3,1,0,3,1,13", "310310310300"}));
  codes::FCode split = sfc::SplitFs(set, 1);
  EXPECT_EQ(Texts(split.codec(), split.List()),
            (std::vector<std::string>{"3,1,0,3,1,0,3,1,0,3,1,1", "3,1,0,3,1,0,3,1,0,3,1,3",
                                      "310310310300"}));
  EXPECT_EQ(&split.codec(), &set.codec());

  Register();
  // Equal pointers show that the registered driver hands out the shared instance.
  EXPECT_EQ(codes::NewCode(8), New());
}

}  // namespace
}  // namespace kelto::codec::bqc
