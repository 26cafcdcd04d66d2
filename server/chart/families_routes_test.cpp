// The column families in trend tables of the chart service: the fixture definition over real
// and fixture draw databases, and the previous draw of a table's oldest row.
#include <gtest/gtest.h>

#include "chart/chart.h"
#include "chart/columns/lhc.h"
#include "chart/columns/previous.h"
#include "chart/fixture_testing.h"
#include "chart/wire.h"
#include "testing/fixture.h"

namespace kelto::chart {
namespace {

using testing::Query;

void Define15x5(Utils& u) { AddLhcColumns(u, Lhc15x5(u), ""); }

class FamiliesRoutesTest : public ::testing::Test {
 protected:
  FamiliesRoutesTest()
      : charts_(std::map<GameId, Definition>{{lot::k3d, testing::DefineFamilies},
                                             {lot::k15x5, Define15x5}}) {}

  static void SetUpTestSuite() { testing::RegisterFixtureCodecs(); }

  void Add(GameId game, int64_t issue, const std::string& code) {
    lot::Qkj q;
    q.issue = issue;
    q.date = lot::ChinaClock(2023, 1, 1 + static_cast<int>(issue % 28), 21, 15);
    q.code = code;
    his_.Get(game).Add({lot::DbItem(q)});
  }
  Json Table(std::string_view query) {
    Chart chart(his_, charts_);
    return Json::parse(EncodeTable(chart.HandlerTable(Query(query)), false));
  }
  // The cells with text of draw row r of table column c, whatever marks and omission counts
  // the passes added: "i:text" for a hit, "i:text*count" for a repeated one, "i:text?" for a
  // candidate flagged without hit.
  static std::string Cells(const Json& t, size_t c, size_t r) {
    std::string out;
    const Json& row = t["c"][c][r];
    for (size_t i = 0; i < row.size(); ++i) {
      if (!row[i].contains("t")) continue;
      const int count = row[i].value("c", 0);
      std::string cell = std::to_string(i) + ":" + row[i]["t"].get<std::string>();
      if (count == 0) cell += "?";
      if (count > 1) cell += "*" + std::to_string(count);
      out += (out.empty() ? "" : " ") + cell;
    }
    return out;
  }

  ::kelto::testing::TempDir dir_;
  db::HisDB his_{db::HisDB::Options{dir_.path(), {}}};
  Charts charts_;
};

TEST_F(FamiliesRoutesTest, OldestRowComparesWithTheDrawBeforeItInTheDatabase) {
  Add(lot::k3d, 2023001, "258");
  Add(lot::k3d, 2023002, "044");
  // limit=1: the table holds 2023002 only, whose previous draw 2 5 8 comes from the database.
  Json t = Table("id=1&fn=lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb.h,dw1.zf&limit=1");
  ASSERT_EQ(t["c"][0].size(), 1u + kFooterRows);
  EXPECT_EQ(Cells(t, 1, 0), "1:1? 3:3? 4:4*2 6:6? 7:7? 9:9?");
  EXPECT_EQ(Cells(t, 2, 0), "4:6");
  EXPECT_EQ(Cells(t, 3, 0), "1:1");
  EXPECT_EQ(Cells(t, 4, 0), "0:0");
  EXPECT_EQ(Cells(t, 5, 0), "0:1");
  EXPECT_EQ(Cells(t, 6, 0), "1:1");
  EXPECT_EQ(Cells(t, 7, 0), "0:0");
  EXPECT_EQ(Cells(t, 8, 0), "2:2");  // |0 − 2|

  // With no earlier draw the oldest row compares with 0 0 0.
  t = Table("id=1&fn=lmfb.c,gmfb.c,cmfb.c,dw1.zf&limit=2");
  EXPECT_EQ(Cells(t, 1, 0), "0:2");
  EXPECT_EQ(Cells(t, 2, 0), "6:7");
  EXPECT_EQ(Cells(t, 3, 0), "0:1");
  EXPECT_EQ(Cells(t, 4, 0), "2:2");
}

TEST_F(FamiliesRoutesTest, PositionAmplitudeAgainstTheDatabase) {
  Add(lot::k3d, 2023001, "311");
  Add(lot::k3d, 2023002, "822");
  Json t = Table("id=1&fn=dw1.zf&limit=1");
  EXPECT_EQ(Cells(t, 1, 0), "5:5");
  t = Table("id=1&fn=dw1.zf&limit=2");
  EXPECT_EQ(Cells(t, 1, 0), "3:3");  // against 0
  EXPECT_EQ(Cells(t, 1, 1), "5:5");
}

TEST_F(FamiliesRoutesTest, FiveOfFifteenOldestRowOfTheDatabase) {
  const std::string first = ::kelto::testing::DrawText(lot::k15x5, "06 07 08 09 10");
  Add(lot::k15x5, 2023001, first);
  Json t = Table("id=11&fn=gmfb.c,lmfb.c,cmfb&limit=5");
  EXPECT_EQ(Cells(t, 1, 0), "6:8");  // against 01 02 03 04 05
  EXPECT_EQ(Cells(t, 2, 0), "0:2");
  EXPECT_EQ(Cells(t, 3, 0), "0:01? 1:02? 2:03? 3:04? 4:05?");
  Add(lot::k15x5, 2023002, ::kelto::testing::DrawText(lot::k15x5, "01 04 07 10 13"));
  Add(lot::k15x5, 2023003, ::kelto::testing::DrawText(lot::k15x5, "02 03 05 06 08"));
  t = Table("id=11&fn=gmfb.c&limit=1");
  EXPECT_EQ(Cells(t, 1, 0), "");  // no isolated number left after 01 04 07 10 13
  EXPECT_EQ(t["c"][1][0].size(), 9u);
}

TEST_F(FamiliesRoutesTest, TheSharedLookupReadsEachPreviousDrawOnce) {
  Add(lot::k3d, 2023001, "258");
  Add(lot::k3d, 2023002, "044");
  const codes::Code* codec = charts_.Get(lot::k3d).code.get();
  PreviousDraws previous(his_);
  const codes::ByteBuffer* got = previous.Find(lot::k3d, 2023002, codec);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(got->B().begin(), got->B().end()),
            (std::vector<uint8_t>{2, 5, 8}));
  his_.Get(lot::k3d).Delete(2023001);
  got = previous.Find(lot::k3d, 2023002, codec);  // kept from the first read
  ASSERT_NE(got, nullptr);
  EXPECT_EQ((*got)[0], 2);
  EXPECT_EQ(previous.Find(lot::k3d, 2023001, codec), nullptr);  // nothing before it
  EXPECT_EQ(previous.Find(lot::k3d, 2023002, nullptr), got);    // one answer per issue
  PreviousDraws fresh(his_);
  EXPECT_EQ(fresh.Find(lot::k3d, 2023002, codec), nullptr);
}

// Codes the codec never hands out (too short, too long, bytes out of range) write inside their
// rows only: every row keeps the width its first row set.
TEST_F(FamiliesRoutesTest, EveryColumnStaysInsideItsRowWhateverTheDraw) {
  const Utils& u = charts_.Get(lot::k3d);
  PreviousDraws previous(his_);
  const std::vector<std::vector<uint8_t>> draws = {
      {1, 2, 3}, {}, {255}, {200, 200, 200}, {9, 9, 9, 9, 9, 9, 9, 9, 9}, {0, 255, 10}, {4, 5, 6}};
  ASSERT_GT(u.item_list_table().size(), 60u);
  for (const std::string& key : u.item_list_table()) {
    Json rows = testing::ColumnRows(*u.FindChartFunc(key), draws, &previous);
    ASSERT_EQ(rows.size(), draws.size()) << key;
    for (const Json& row : rows) EXPECT_EQ(row.size(), rows[0].size()) << key;
  }
}

// The last 30 draws of the real 3D history: the rise-flat-fall and the neighbour columns row by
// row against a direct walk over the file.
TEST_F(FamiliesRoutesTest, RealDrawsAgainstTheFile) {
  const auto draws = ::kelto::testing::BuildHis(dir_.path(), lot::k3d);
  ASSERT_GT(draws.size(), 31u);
  auto digits = [&](size_t i) {
    std::vector<int> d;
    for (char c : draws[i].numbers) {
      if (c >= '0' && c <= '9') d.push_back(c - '0');
    }
    return d;
  };
  Json t = Table("id=1&fn=dw1.spj,cmfb.h,lmfb.c&limit=30");
  ASSERT_EQ(t["c"][1].size(), 30u + kFooterRows);
  int counts[3] = {0, 0, 0};
  const size_t first = draws.size() - 30;
  for (size_t r = 0; r < 30; ++r) {
    const std::vector<int> now = digits(first + r);
    const std::vector<int> before = digits(first + r - 1);
    const int w = r == 0 ? 0 : before[0];  // the oldest row compares with 0
    const size_t cell = w < now[0] ? 0 : w == now[0] ? 1 : 2;
    ++counts[cell];
    const char* labels[3] = {"升", "平", "降"};
    EXPECT_EQ(Cells(t, 1, r), std::to_string(cell) + ":" + labels[cell]) << draws[first + r].issue;
    // Repeats and neighbours compare with the draw before, the oldest row's from the database.
    int repeats = 0;
    for (int p : before) repeats += std::count(now.begin(), now.end(), p) > 0;
    bool neighbour[10] = {};
    for (int p : before) neighbour[(p + 1) % 10] = neighbour[(p + 9) % 10] = true;
    for (int p : before) neighbour[p] = false;
    const int n = static_cast<int>(std::count(std::begin(neighbour), std::end(neighbour), true));
    EXPECT_EQ(Cells(t, 2, r), std::to_string(repeats) + ":" + std::to_string(repeats))
        << draws[first + r].issue;
    EXPECT_EQ(Cells(t, 3, r), std::to_string(n - 2) + ":" + std::to_string(n))
        << draws[first + r].issue;
  }
  // The figures of the current file.
  EXPECT_EQ(counts[0], 12);
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[2], 15);
}

}  // namespace
}  // namespace kelto::chart
