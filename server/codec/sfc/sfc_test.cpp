/*
 * Tests the 14-match codec from ticket text through its two stored forms, decimal results and
 * option bitmasks, to splitting, hit counting, ranking, hashing and neighbour variants. Most
 * checks compare an input with a written-out value, and codes often go through DirtyCode,
 * DirtyBuffer or DirtyList, whose spare bytes hold 0xEE, so that reading past Len can show up in a
 * result. Some cases repeat an operation through codes::FCode to cover what the set adds to the
 * codec.
 */
#include "codec/sfc/sfc.h"

#include <gtest/gtest.h>

#include <set>

#include "codec/register.h"
#include "codec/rx9/rx9.h"
#include "codec/test_util.h"
#include "codes/rand.h"

namespace kelto::codec::sfc {
namespace {

using namespace codec::testing;  // NOLINT(google-build-using-namespace)

constexpr int N = kNotPlayed;
constexpr int A = kAnyOutcome;

TEST(SfcTextTest, SplitterAndCharacters) {
  struct Row {
    const char* text;
    std::vector<std::string> groups;
    bool compound;
  };
  // compound is true in just those rows where a group holds two or more characters. An unknown
  // character such as x is dropped without ending the group, so "3x1" reads as "31", while a group
  // that is never closed, as in "3(1", is lost.
  const Row rows[] = {
      {"3 1 0", {"3", "1", "0"}, false},
      {"  3,,1--0||", {"3", "1", "0"}, false},
      {"31 x 0", {"31", "0"}, true},
      {"3x1", {"31"}, true},
      {"(31)0(#)", {"31", "0", "#"}, true},
      {"() ) 3", {"", "", "3"}, false},
      {"((31)", {"31"}, true},
      {"3(1", {"3"}, false},
      {"(场3)", {"3"}, false},
      {"", {}, false},
  };
  for (const Row& row : rows) {
    GroupTexts g = Kh2Dh(row.text);
    EXPECT_EQ(g.groups, row.groups) << row.text;
    EXPECT_EQ(g.compound, row.compound) << row.text;
  }

  EXPECT_TRUE(Is310Code("#*0131"));
  EXPECT_FALSE(Is310Code("3102"));
  EXPECT_TRUE(Is3210Code("#*0123"));
  EXPECT_FALSE(Is3210Code("01234"));
  EXPECT_FALSE(Is3210Code("0 1"));
  struct CharRow {
    char c;
    int q, b;
  };
  // StrToQ gives the decimal byte and StrToB the bit 1 << result, so '3' is 3 in one form and 8 in
  // the other. Unknown characters give 255 in the first and 0 in the second.
  const CharRow chars[] = {{'#', N, 0}, {'*', A, A}, {'0', 0, 1}, {'1', 1, 2},
                           {'2', 2, 4}, {'3', 3, 8}, {'x', A, 0}, {'4', A, 0}};
  for (const CharRow& r : chars) {
    EXPECT_EQ(StrToQ(r.c), r.q) << r.c;
    EXPECT_EQ(StrToB(r.c), r.b) << r.c;
  }
  EXPECT_EQ(StrToFsB(""), 0);
  // The bits of a group are joined: 8 + 2 + 1 makes 11 for "310", while one '*' fills the byte to
  // 255.
  EXPECT_EQ(StrToFsB("310"), kAllResults);
  EXPECT_EQ(StrToFsB("3*"), A);
}

TEST(SfcFormTest, ConversionsAndOptionLists) {
  auto codec = New();
  // A single keeps its bytes through ToBin and ToDec, 254 and 255 included, in a buffer that
  // held other bytes before.
  codes::ByteBuffer code = DirtyBuffer(codec->New("# * 0 3 1 0 3 1 0 3 1 0 3 0"));
  codes::ByteBuffer before = code;
  codec->ToBin(code);
  EXPECT_TRUE(code.IsBin());
  EXPECT_FALSE(code.IsFs());
  // '#' becomes 0, '*' stays 255, and the results 0, 3 and 1 become the bits 1, 8 and 2.
  EXPECT_EQ(Bytes(code), (std::vector<int>{0, A, 1, 8, 2, 1, 8, 2, 1, 8, 2, 1, 8, 1}));
  EXPECT_EQ(codec->String(code), "#*031031031030") << "a bitmask single prints like its decimal";
  codec->ToBin(code);
  EXPECT_EQ(Bytes(code)[3], 8) << "a bitmask code is left alone";
  codec->ToDec(code);
  EXPECT_EQ(code, before);

  codes::ByteBuffer fs = codec->New("31 1 0 3 1 0 3 1 0 3 1 0 3 1");
  codes::ByteBuffer fs_before = fs;
  codec->ToDec(fs);
  EXPECT_EQ(fs, fs_before) << "ToDec leaves a compound alone";

  EXPECT_EQ(ToBinByteArray(11), (codes::Options{0, 1, 3}));
  EXPECT_EQ(ToBinByteArray(15), (codes::Options{0, 1, 2, 3}));
  // These masks list the single entry 254 rather than nothing, so a loop over the options still
  // runs once.
  for (int m : {0, 16, 254, 255}) EXPECT_EQ(ToBinByteArray(m), (codes::Options{N})) << m;
  EXPECT_EQ(ToDecByteArray(3), (codes::Options{3}));
  EXPECT_EQ(ToDecByteArray(N), (codes::Options{N}));
  EXPECT_EQ(ToDecByteArray(9), (codes::Options{N}));
  struct CountRow {
    int mask, count;
  };
  // The count can differ from the length of the option list: mask 0 counts 0 although
  // ToBinByteArray(0) has one entry. 254 and 255 count as one option, 16 and 253 as none.
  for (CountRow r : {CountRow{0, 0}, {11, 3}, {15, 4}, {8, 1}, {16, 0}, {253, 0}, {N, 1}, {A, 1}}) {
    EXPECT_EQ(OptionCount(r.mask), r.count) << r.mask;
  }
}

TEST(SfcSplitTest, EveryBetInOrder) {
  auto codec = New();
  codes::CodeList out = DirtyList();
  codec->Split(DirtyCode(codec->New("(31)(10)310310310310")), out);
  // Two options in each of two positions give 4 bets. The first position changes slowest, and
  // options ascend.
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"10310310310310", "11310310310310",
                                                          "30310310310310", "31310310310310"}));
  out.Clear();
  codec->Split(codec->New("* 1 0 3 1 0 3 1 0 3 1 0 3 13"), out);
  // An any-outcome match does not multiply the bets: it comes out as 254, printed '#', so only the
  // two options of the last match count.
  EXPECT_EQ(Texts(*codec, out), (std::vector<std::string>{"#1031031031031", "#1031031031033"}));
  EXPECT_FALSE(out[0].IsFs());
  EXPECT_FALSE(out[0].IsBin());
  out.Clear();
  codec->Split(codec->New("# 1 0 3 1 0 3 1 0 3 1 0 3 13"), out);
  EXPECT_EQ(out.size(), 2u) << "a not-played match stays 254 in every single";

  // Through the engine: the set keeps its singles and appends the compounds' bets.
  codes::FCode set = NewFCode();
  set.AddStrings(std::vector<std::string>{"31031031031031", "(31)(10)310310310310"});
  set.Split();
  EXPECT_EQ(set.Count(), 5);
  EXPECT_EQ(set.codec().String(set[0]), "31031031031031");
}

TEST(SfcHitTest, PositionsAndAgreement) {
  struct PairRow {
    int x, y, hit;
  };
  // A shared bit alone is no hit: 3 and 6 have the bit 2 in common yet give 0. In these rows a 1
  // needs one mask to contain the other, or the mask 11, which stands for every result and so
  // takes even 4. A 0 on either side gives 255, neither hit nor miss.
  const PairRow pairs[] = {
      {11, 8, 1}, {8, 11, 1}, {3, 6, 0}, {0, 8, 255}, {8, 0, 255}, {0, 0, 255}, {8, 8, 1},
      {2, 8, 0},  {10, 2, 1}, {A, 1, 1}, {1, A, 1},   {9, 6, 0},   {11, 4, 1},
  };
  for (const PairRow& r : pairs) EXPECT_EQ(FBinHit(r.x, r.y), r.hit) << r.x << " " << r.y;

  auto bin = [](std::vector<uint8_t> b) { return codes::ByteBuffer(b, {codes::CodeFlags::kBin}); };
  codes::ByteBuffer r = bin({8, 2, 1, 8, 0, 8});
  codes::ByteBuffer a = bin({8, 1, 1, 10, 8, 0});  // hit miss hit hit - -
  codes::ByteBuffer b = bin({8, 8, 2, 2, 8, 8});   // hit miss miss miss - hit
  EXPECT_EQ(BinHit(DirtyCode(r), DirtyCode(a)), 3);
  EXPECT_EQ(BinHit(r, b), 2);
  // Leaves out position 0, a hit for both codes, so each count that includes hits drops by one and
  // the shared misses stay.
  const bool mask[] = {false, true, true, true, true, true};
  EXPECT_EQ(BinHitBy(r, a, mask), 2);
  // Position 0 is the shared hit and position 1 the shared miss; the combined count is their sum.
  // Positions 4 and 5 are undecided for at least one code and belong to neither.
  EXPECT_EQ(BinSameTrueHit(r, a, b), 1);
  EXPECT_EQ(BinSameFalseHit(r, a, b), 1);
  EXPECT_EQ(BinSameTrueFalseHit(r, a, b), 2);
  EXPECT_EQ(BinSameTrueHitBy(r, a, b, mask), 0);
  EXPECT_EQ(BinSameFalseHitBy(r, a, b, mask), 1);
  EXPECT_EQ(BinSameTrueFalseHitBy(r, a, b, mask), 1);
  EXPECT_EQ(New()->BinHit(r, a), 3);
  EXPECT_EQ(New()->BinHitBy(r, a, mask), 2);

  auto dec = [](std::vector<uint8_t> b) { return codes::ByteBuffer(b); };
  // Draw: a 254 and a 255 at the end; the code's 255 matches only a 255 draw.
  codes::ByteBuffer draw = dec({3, 1, 0, 3, N, A, 1});
  // Positions 0 and 1 agree, and the drawn 255 at position 5 accepts the 0.
  EXPECT_EQ(Hit(draw, dec({3, 1, 1, A, 3, 0, A})), 3);
  // Positions 1, 2, 3 and 6 count. Two equal 254 bytes are no hit, and a drawn 255 does not accept
  // a 254.
  EXPECT_EQ(Hit(draw, dec({N, 1, 0, 3, N, N, 1})), 4);
}

TEST(SfcHitTest, CodeIdRanksResultCodes) {
  auto codec = New();
  struct Row {
    const char* text;
    int64_t id;
  };
  // The id is a base-3 number with digits 0, 1 and 2 for the results 0, 1 and 3, last position
  // lowest. Fourteen 3s give 3^14 - 1 = 4,782,968, and a lone 1 in front gives 3^13 = 1,594,323.
  // '#' and '*' rank as digit 0.
  const Row rows[] = {
      {"00000000000000", 0}, {"33333333333333", 4'782'968},
      {"00000000000001", 1}, {"00000000000003", 2},
      {"00000000000010", 3}, {"10000000000000", 1'594'323},
      {"#*000000000003", 2}, {"0 0 0 0 0 0 0 0 0 0 0 0 1 0", 3},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CodeID(DirtyCode(codec->New(row.text))), row.id) << row.text;
  }
  // A shorter code ranks among the 3^Len codes of its own length.
  codes::ByteBuffer twelve(std::vector<uint8_t>(12, 3));
  EXPECT_EQ(CodeID(twelve), 531'440);
}

TEST(SfcHashTest, DifferentCodesHashApart) {
  auto codec = New();
  codes::ByteBuffer a = codec->New("31031031031031");
  codes::ByteBuffer b = codec->New("31031031031033");
  codec->ToBin(a);
  codec->ToBin(b);
  uint64_t ha = codec->Hash(a.B()), hb = codec->Hash(b.B());
  EXPECT_NE(ha, hb);
  // Each position takes four bits, the first lowest, so position 13 starts at bit 52, where the
  // masks 2 and 8 differ.
  EXPECT_EQ((ha ^ hb) & ~(uint64_t{0xF} << 52), 0u) << "only bits 52-55 differ";
  EXPECT_EQ(ha >> 56, 0u);
  EXPECT_EQ(codec->Hash(codec->New("00000000000000").B()), 0u);

  // Shifted into place, a 254 would cover the next position: "#3…" and "#1…" would share a key.
  uint64_t h3 = codec->Hash(codec->New("#3000000000000").B());
  uint64_t h1 = codec->Hash(codec->New("#1000000000000").B());
  EXPECT_NE(h3, h1);
  EXPECT_EQ(h3 >> 63, 1u);
  EXPECT_NE(codec->Hash(codec->New("*3000000000000").B()), h3);

  // Every any-9 single of a wide ticket (five 254 bytes each) gets its own key.
  codes::CodeList singles;
  rx9::New()->Split(rx9::New()->New("13 13 13 13 13 13 13 13 13 13 13 # # #"), singles);
  // Nine of the 11 played matches can be chosen in 55 ways, each with 2^9 = 512 outcome choices.
  ASSERT_EQ(singles.size(), 55u * 512u);
  std::set<uint64_t> keys;
  for (size_t i = 0; i < singles.size(); ++i) keys.insert(codec->Hash(singles[i].B()));
  EXPECT_EQ(keys.size(), singles.size());
  // Foreign bytes still give distinct keys apart from the pool keys.
  uint8_t odd[14] = {200, 3};
  EXPECT_EQ(codec->Hash(odd) >> 62, 3u);
}

TEST(SfcExtendTest, NeighbourVariants) {
  auto codec = New();
  codes::ByteBuffer code = codec->New("31031031031031");
  codes::CodeList out = codec->Extend(DirtyCode(code));
  // Two neighbours for each of 14 results, plus the code itself.
  ASSERT_EQ(out.size(), 29u);
  std::vector<std::string> texts = Texts(*codec, out);
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
            (std::vector<std::string>{"11031031031031", "01031031031031", "33031031031031",
                                      "30031031031031", "31331031031031", "31131031031031"}));
  EXPECT_EQ(texts.back(), "31031031031031");
  EXPECT_EQ(codec->Extend(codec->New("#1031031031031")).size(), 27u) << "254 has no variants";
  // A stored byte 2 (no match result) has no variants either.
  EXPECT_EQ(codec->Extend(codes::ByteBuffer(std::vector<uint8_t>{2, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1, 0,
                                                                  3, 1}))
                .size(),
            27u);

  // Through the engine, variants already made in the step are dropped.
  codes::FCode set = NewFCode();
  set.AddStrings(std::vector<std::string>{"31031031031031", "11031031031031"});
  set.Extend(1);
  // Each code yields 29, and three coincide: the two codes themselves and the one starting with 0
  // instead, so 58 - 3 = 55.
  EXPECT_EQ(set.Count(), 55);
}

TEST(SfcCodecTest, RegistryAndUnsupportedOperations) {
  RegisterCodecs();
  struct Row {
    codes::GameId game;
    int len;
    const char* single;
  };
  const Row rows[] = {{18, 14, "31031031031031"},
                      {17, 14, "310310310#####"},
                      {8, 12, "310310310310"},
                      {7, 8, "01230123"}};
  for (const Row& row : rows) {
    std::shared_ptr<codes::Code> codec = codes::NewCode(row.game);
    EXPECT_EQ(codec->Len(), row.len) << row.game;
    codes::FCode set = codes::NewFCode(row.game);
    set.AddStr(row.single);
    EXPECT_EQ(set.codec().String(set[0]), row.single);
    codes::ByteBuffer code = codec->New(row.single);
    // The codec has to stay usable after a refused call, which the String check further down
    // confirms.
    EXPECT_EQ(ErrorOf([&] { codec->Zones(code); }), "implement me") << row.game;
    EXPECT_EQ(ErrorOf([&] {
                codes::Randomizer r;
                codec->Random(r);
              }),
              "implement me")
        << row.game;
    EXPECT_EQ(codec->String(codec->New(row.single)), row.single) << "still serves";
    EXPECT_EQ(codec->GetRemark(), "");
    EXPECT_NO_THROW(codec->SetRemark("x"));
  }
  // Compares pointers, so a second instance of the codec would fail here.
  EXPECT_EQ(codes::NewCode(18), New()) << "one shared 14-match codec";
  EXPECT_EQ(ErrorOf([] { codes::NewCode(6); }), "暂时不支持的号码格式");
}

}  // namespace
}  // namespace kelto::codec::sfc
