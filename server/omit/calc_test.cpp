#include "omit/calc.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "features/p3/omit.h"
#include "omit/position.h"

namespace kelto::omit {
namespace {

CodeItem Draw(int64_t issue, uint8_t a, uint8_t b = 0, uint8_t c = 0) {
  codes::ByteBuffer code = codes::GetBuffer(3);
  code[0] = a;
  code[1] = b;
  code[2] = c;
  return CodeItem{code, issue, issue * 10};
}

// The statistics of one element as one line.
std::string Element(const Item& it, size_t j) {
  return fmt::format(
      "c1={} c2={} r={:.4g} m={:.4g} x={} p={} v={} pr={:.4g} c={:.4g} is={} lc={} lcx={}",
      it.count[j], it.count2[j], it.rate[j], it.mean[j], it.max[j], it.previous[j], it.value[j],
      it.preview[j], it.cover[j], it.issue[j], it.lc[j], it.lc_max[j]);
}

TEST(CalcOmitByCodeTest, FoldsEachDrawOfTheList) {
  // First digits 1 1 0 0 1 0 0 1; element 1 of the first position after each prefix.
  const std::vector<CodeItem> draws = {Draw(101, 1), Draw(102, 1), Draw(103, 0), Draw(104, 0),
                                       Draw(105, 1), Draw(106, 0), Draw(107, 0), Draw(108, 1)};
  const char* want[] = {
      // An appearance in the first draw counts as a repeat, since Value starts at 0.
      "c1=1 c2=0.1 r=1 m=0 x=0 p=0 v=0 pr=0 c=0 is= lc=1 lcx=1",
      "c1=2 c2=0.2 r=1 m=0 x=0 p=0 v=0 pr=0 c=0 is= lc=2 lcx=2",
      // A miss: Cover = (Previous − Value) / Cycle, negative; no Preview while Mean is 0.
      "c1=2 c2=0.3 r=1 m=0 x=1 p=0 v=1 pr=0 c=-0.1 is=103~103 lc=2 lcx=2",
      "c1=2 c2=0.4 r=1 m=0 x=2 p=0 v=2 pr=0 c=-0.2 is=103~104 lc=2 lcx=2",
      // An appearance sets Rate and Mean and keeps Cover and Preview.
      "c1=3 c2=0.5 r=0.6 m=0.6667 x=2 p=2 v=0 pr=0 c=-0.2 is=103~104 lc=2 lcx=2",
      "c1=3 c2=0.6 r=0.6 m=0.6667 x=2 p=2 v=1 pr=1.5 c=0.1 is=103~104 lc=2 lcx=2",
      // A later omission of the record length names the later issues.
      "c1=3 c2=0.7 r=0.6 m=0.6667 x=2 p=2 v=2 pr=3 c=0 is=106~107 lc=2 lcx=2",
      "c1=4 c2=0.8 r=0.5 m=1 x=2 p=2 v=0 pr=3 c=0 is=106~107 lc=2 lcx=2",
  };
  const OmitHitDw first(0);
  for (size_t n = 1; n <= draws.size(); ++n) {
    SCOPED_TRACE(n);
    Item it = CalcOmitByCode(std::span(draws).first(n), first);
    EXPECT_EQ(Element(it, 1), want[n - 1]);
    EXPECT_EQ(it.since, draws[n - 1].since);
  }
  Item it = CalcOmitByCode(draws, first);
  EXPECT_EQ(it.num, std::vector<int64_t>(10, 100));
  EXPECT_EQ(it.cycle, std::vector<double>(10, 10));
  // Elements never drawn: omitted since the first draw, the record run issue to issue.
  EXPECT_EQ(Element(it, 9), "c1=0 c2=0.8 r=0 m=0 x=8 p=0 v=8 pr=0 c=-0.8 is=101~108 lc=0 lcx=0");
  EXPECT_TRUE(it.lc_n.empty());
  EXPECT_TRUE(it.hc_mum.empty());
  EXPECT_TRUE(it.hc_i.empty());
  EXPECT_TRUE(it.hc_i2.empty());
}

TEST(CalcOmitByCodeTest, KeepsIssuesOfFullWidth) {
  const int64_t big = int64_t{1} << 40;
  const std::vector<CodeItem> draws = {Draw(big, 1), Draw(big + 1, 1)};
  Item it = CalcOmitByCode(draws, OmitHitDw(0));
  EXPECT_EQ(it.issue[0], fmt::format("{}~{}", big, big + 1));
}

TEST(CalcOmitByCodeTest, EmptyListGivesEmptyItem) {
  EXPECT_EQ(CalcOmitByCode({}, features::p3::HitP3Hz()), Item{});
}

TEST(CalcHotByCodeTest, CountsAppearances) {
  const std::vector<CodeItem> draws = {Draw(1, 1, 2, 3), Draw(2, 0, 0, 6), Draw(3, 9, 9, 9)};
  HotItem hot = CalcHotByCode(draws, features::p3::HitP3Hz());
  std::vector<uint32_t> want(28, 0);
  want[6] = 2;
  want[27] = 1;
  EXPECT_EQ(hot.count, want);
  EXPECT_EQ(hot.since, 30);

  HotItem none = CalcHotByCode({}, features::p3::HitP3Hz());
  EXPECT_EQ(none.count, std::vector<uint32_t>(28, 0));
  EXPECT_EQ(none.since, 0);
}

TEST(OmitBufferTest, ListsComeBackResetAndStayTheTakersOwn) {
  {
    OmitBuffer a = GetOmitBuffer(5);
    a[2] = 0;
  }
  OmitBuffer b = GetOmitBuffer(3);
  OmitBuffer c = GetOmitBuffer(3);
  EXPECT_NE(b.data(), c.data());
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(b[i] + c[i], 2);
  OmitBuffer moved = std::move(b);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_EQ(b.size(), 0u);

  // Many tasks taking and handing back at once never share a list.
  std::vector<std::thread> tasks;
  std::atomic<int> shared{0};
  for (int t = 0; t < 8; ++t) {
    tasks.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        OmitBuffer x = GetOmitBuffer(16), y = GetOmitBuffer(16);
        x[0] = 0;
        if (y[0] != 1 || x.data() == y.data()) shared.fetch_add(1);
      }
    });
  }
  for (std::thread& t : tasks) t.join();
  EXPECT_EQ(shared.load(), 0);
}

}  // namespace
}  // namespace kelto::omit
