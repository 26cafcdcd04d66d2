#include "tools/history/kernel.h"

#include <gtest/gtest.h>

#include <bit>

#include "codec/register.h"
#include "codes/code.h"
#include "codes/fcode.h"
#include "lib/error.h"
#include "lot/id.h"
#include "testing/fixture.h"
#include "tools/history/history.h"

namespace kelto::tools::history {
namespace {

// Up to n draws of the game's data file in bitmask form, parsed in full (as the window loading
// parses 七乐彩 draws) or as single tickets.
std::vector<codes::ByteBuffer> Draws(const codes::Code& codec, lot::ID game, size_t skip, size_t n,
                                     bool full) {
  std::vector<codes::ByteBuffer> out;
  std::vector<lot::Item> items = lot::ReadDraws(kelto::testing::DataDir(), game);
  for (size_t i = skip; i < items.size() && out.size() < n; ++i) {
    codes::ByteBuffer b = full ? codec.New(items[i].code) : codec.NewDs(items[i].code);
    codec.ToBin(b);
    out.push_back(b);
  }
  return out;
}

TEST(HitKernel, AgreesWithEveryCodecOnRealDraws) {
  codec::RegisterCodecs();
  for (lot::ID game : {lot::kSsq, lot::kDlt, lot::kQlc, lot::kQxc, lot::k15x5, lot::kKl8, lot::kP5,
                       lot::kP3, lot::k3d}) {
    std::shared_ptr<codes::Code> codec = codes::NewCode(static_cast<codes::GameId>(game));
    // Later draws read as single tickets stand in as tickets (a 七乐彩 one loses its special).
    std::vector<codes::ByteBuffer> draws = Draws(*codec, game, 0, 150, game == lot::kQlc);
    std::vector<codes::ByteBuffer> tickets = Draws(*codec, game, 20, 150, false);
    ASSERT_FALSE(draws.empty()) << game;
    std::optional<PackedCodes> p = Pack(
        *codec, draws.size(), [&](size_t i) { return draws[i].View(); }, tickets.size(),
        [&](size_t t) { return tickets[t].View(); });
    ASSERT_TRUE(p.has_value()) << game;
    for (size_t i = 0; i < draws.size(); ++i) {
      for (size_t t = 0; t < tickets.size(); ++t) {
        ASSERT_EQ(p->kernel.Hit(&p->draws[i * p->words], &p->tickets[t * p->words]),
                  codec->BinHit(draws[i].View(), tickets[t].View()))
            << "game " << game << " draw " << i << " ticket " << t;
      }
    }
  }
}

// A codec whose hit is not a sum over bits: the square of the shared bits.
class Squared : public codes::Code {
 public:
  int BinHit(codes::CodeView a, codes::CodeView b) const override {
    int c = 0;
    for (size_t i = 0; i < std::min(a.Len(), b.Len()); ++i)
      c += std::popcount(unsigned(a[i] & b[i]));
    return c * c;
  }
  uint8_t Len() const override { return 2; }
  codes::ByteBuffer NewDs(std::string_view) const override { return codes::GetBuffer(2); }
  void AppendString(codes::CodeView code, std::string& out) const override { out += code.String(); }
};

TEST(HitKernel, CodecsThatAreNoSumFallBackToTheirOwnHit) {
  auto codec = std::make_shared<Squared>();
  std::vector<codes::ByteBuffer> draws;
  for (uint8_t v : {0x03, 0x0f, 0x01}) {
    codes::ByteBuffer b = codes::GetBuffer(2);
    b[0] = v;
    draws.push_back(b);
  }
  EXPECT_FALSE(Pack(
                   *codec, draws.size(), [&](size_t i) { return draws[i].View(); }, draws.size(),
                   [&](size_t i) { return draws[i].View(); })
                   .has_value());

  // The file calculation still counts by the codec: 0x0f against 0x03 gives 4.
  codes::FCode tickets(codec);
  for (const auto& d : draws) tickets.Add(d.View());
  std::vector<HisCode> his;
  for (size_t i = 0; i < draws.size(); ++i) his.push_back({2026001 + int64_t(i), draws[i], ""});
  const LevelEntry entries[] = {{4, {0, "一", 0}}, {1, {1, "二", 0}}};
  LevelTable table(entries);
  db::HisDB none(db::HisDB::Options{"/nonexistent", {}});
  Rows rows = Calc(none).CalcFile(his, tickets, &table);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].count, 4);
  EXPECT_EQ(rows[0].value.size(), 3u);  // 0x03 with 0x03 and 0x0f, 0x0f with 0x03
  EXPECT_EQ(rows[1].count, 1);
  // 3 + 5 entries in all; a cap of 7 cuts the second row to its first 4.
  Rows cut = Calc(none).CalcFile(his, tickets, &table, 7);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].value.size(), 3u);
  ASSERT_EQ(cut[1].value.size(), 4u);
  EXPECT_EQ(cut[1].total, 5u);
  EXPECT_EQ(cut[1].num, rows[1].num);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(cut[1].value[k].draw, rows[1].value[k].draw);
    EXPECT_EQ(cut[1].value[k].ticket, rows[1].value[k].ticket);
  }
}

TEST(HitKernel, CodesOfDifferentLengthsAreNotPacked) {
  codec::RegisterCodecs();
  std::shared_ptr<codes::Code> codec = codes::NewCode(static_cast<codes::GameId>(lot::kKl8));
  codes::ByteBuffer a = codec->NewDs("01 02 03");
  codes::ByteBuffer bin = a;
  codec->ToBin(bin);
  std::vector<codes::CodeView> draws = {bin.View(), a.View()};
  EXPECT_FALSE(
      Pack(
          *codec, 2, [&](size_t i) { return draws[i]; }, 1, [&](size_t) { return bin.View(); })
          .has_value());
}

}  // namespace
}  // namespace kelto::tools::history
