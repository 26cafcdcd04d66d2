// The 86 omission items and 5 omission lines of the 3-digit games.
#include "features/p3/omit.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/columns/cells.h"
#include "chart/columns/omit_line.h"
#include "chart/definitions.h"
#include "features/p3/lists.h"
#include "features/p3/omit_group.h"
#include "features/p5/omit.h"
#include "omit/group.h"

namespace kelto::chart {
namespace {

namespace p3 = features::p3;
using Labels = std::vector<std::string>;

// An omission header: mark 3, width 1.8, line, shape 1 unless a pattern header (mark 4,
// width 1, no line, shape 0).
ChartItem P3OmitHeader(const char* title, Labels labels, bool pattern = false) {
  ChartItem h;
  h.title = title;
  h.sub_title = std::move(labels);
  h.stat = pattern ? kTsLh : kTsYl;
  h.width = pattern ? 1.0f : 1.8f;
  h.line = !pattern;
  h.shape = pattern ? 0 : 1;
  return h;
}

Labels P3OmitDigits() {
  Labels out;
  for (int d = 0; d <= 9; ++d) out.push_back(DecimalText(d));
  return out;
}

// Counts 0 … 26 in base 3, highest place first: i = 5 gives 0, 1, 2 and the label 012.
Labels RoutePatterns() {
  Labels out;
  for (int i = 0; i < 27; ++i)
    out.push_back(DecimalText(i / 9) + DecimalText(i / 3 % 3) + DecimalText(i % 3));
  return out;
}

// Padded to three places, so index 7 reads 007 and a label's index is the number itself.
Labels Straight() {
  Labels out;
  for (int i = 0; i < 1000; ++i) out.push_back(fmt::format("{:03d}", i));
  return out;
}

const char* const kP3OmitNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// The header titled "组选N码" of the N-digit sets (N 3 … 9).
ChartItem SetHeader(int n) {
  return P3OmitHeader(fmt::format("组选{}码", kP3OmitNumerals[n - 1]).c_str(), omit::DigitSets(n));
}

}  // namespace

// Runs once the table columns are registered. Each key gets a hit and a header whose labels match
// the hit's entries in number, so where both need digit sets they take them from the same
// function. The order of the add calls is the order of the omission items; the omission lines come
// last and reuse five of the keys.
void Init3DOmit(Utils& u) {
  auto add = [&u](const std::string& key, std::shared_ptr<const omit::Hit> hit,
                  const ChartItem& header) { u.AddOmitFunc(key, std::move(hit), &header); };
  // Copies the header of the table column of that name. The lookup throws when the column is not
  // registered, which is why the columns have to come first.
  auto column = [&u](const char* key) { return u.chart_item_config.at(key); };

  // Keys count positions from 1, the hits from 0.
  add("dw1", std::make_shared<omit::OmitHitDw>(0), column("dw1"));
  add("dw2", std::make_shared<omit::OmitHitDw>(1), column("dw2"));
  add("dw3", std::make_shared<omit::OmitHitDw>(2), column("dw3"));
  add("jbhm", std::make_shared<p3::HitP3>(), P3OmitHeader("基本号码", P3OmitDigits(), true));
  add("hz", std::make_shared<p3::HitP3Hz>(), column("hz"));
  add("hz.dx", std::make_shared<p3::HitP3HzDx>(), column("hz_dx"));
  add("hm012lu", std::make_shared<p3::HitP3012Lu>(), P3OmitHeader("012路", RoutePatterns()));
  add("p3.zdh", std::make_shared<p3::HitP3Big>(), P3OmitHeader("最大号", P3OmitDigits(), true));
  add("p3.zxh", std::make_shared<p3::HitP3Small>(), P3OmitHeader("最小号", P3OmitDigits(), true));
  add("hzw", std::make_shared<p3::HitP3HzW>(), column("hzw"));
  add("pjz", std::make_shared<p3::HitP3Pjz>(), column("pjz"));
  add("joxt", std::make_shared<p3::HitP3Joxt>(), column("joxt"));
  add("dxxt", std::make_shared<p3::HitP3Dxxt>(), column("dxxt"));
  add("zhxt", std::make_shared<p3::HitP3Zhxt>(), column("zhxt"));
  add("jhjj", std::make_shared<p3::HitP3Kd>(), column("jhjj"));
  add("jobl", std::make_shared<p3::HitP3Jobl>(), column("jobl"));
  add("zhbl", std::make_shared<p3::HitP3Zhbl>(), column("zhbl"));
  add("dxbl", std::make_shared<p3::HitP3Dxbl>(), column("dxbl"));
  add("bz", std::make_shared<p3::HitBz>(), P3OmitHeader("三同号", p3::TripleTexts()));
  add("c3t", std::make_shared<p3::HitC3t>(), P3OmitHeader("三同", {"三同", "三不同"}));
  add("cjo", std::make_shared<p3::HitCJo>(), P3OmitHeader("奇偶", {"奇", "偶"}));
  add("tlj.c", std::make_shared<p3::HitTljC>(), P3OmitHeader("拖拉机", {"是", "否"}));
  add("tlj", std::make_shared<p3::HitTlj>(), P3OmitHeader("拖拉机号码", p3::TractorTexts()));
  add("zu", std::make_shared<p3::HitZu>(), P3OmitHeader("组选", p3::GroupTexts()));
  add("zu.2m", std::make_shared<p3::HitZu2m>(2, 10, omit::DigitSets(2)),
      P3OmitHeader("二码", omit::DigitSets(2)));
  // By size n from 3: C(n,3) sets of three different digits plus n × (n - 1) with one digit
  // doubled, so n = 5 gives 10 + 20 = 30.
  static constexpr int kZuCounts[] = {7, 16, 30, 50, 77, 112, 156};
  // The first part alone, C(n,3): 10 for n = 5.
  static constexpr int kZu6Counts[] = {1, 4, 10, 20, 35, 56, 84};
  for (int n = 3; n <= 9; ++n) {
    add(fmt::format("zu.{}m", n),
        std::make_shared<p3::HitZu4m>(n, kZuCounts[n - 3], omit::DigitSets(n)), SetHeader(n));
  }
  for (int n = 3; n <= 9; ++n) {
    add(fmt::format("zu6.{}m", n),
        std::make_shared<p3::HitZu6m>(n, kZu6Counts[n - 3], omit::DigitSets(n)), SetHeader(n));
  }
  add("zu3", std::make_shared<p3::HitZu3>(), P3OmitHeader("组三", p3::Group3Texts()));
  // Indexed from size 1. From size 3 up the entry is n × (n - 1), the ways to pick a doubled digit
  // and a single one: 20 for n = 5. Sizes 1 and 2 have entries of their own.
  static constexpr int kZu3Counts[] = {1, 6, 6, 12, 20, 30, 42, 56, 72, 90};
  for (int n = 1; n <= 10; ++n) {
    // Size 2 also admits a digit paired with itself, which makes 45 + 10 = 55 labels. SetHeader(2)
    // would list the 45 plain pairs only, so this header is built from the labels directly.
    const Labels labels = n == 2 ? p3::PairsWithRepeats() : omit::DigitSets(n);
    const ChartItem header = n == 1    ? P3OmitHeader("组选一码", labels)
                             : n == 2  ? P3OmitHeader("组选二码", labels)
                             : n == 10 ? P3OmitHeader("组选十码", labels)
                                       : SetHeader(n);
    add(fmt::format("Zu3.{}m", n), std::make_shared<p3::HitZu3m>(n, kZu3Counts[n - 1], labels),
        header);
  }
  add("zx", std::make_shared<p3::HitP3Zx>(), P3OmitHeader("直选", Straight()));
  add("3d.zx2m", std::make_shared<p3::HitP3Zx2M>(), column("3d.zx2m"));
  // n digits for each of three places give n × n × n straight numbers, 125 for n = 5.
  for (int n = 3; n <= 9; ++n) {
    add(fmt::format("zx.{}m", n), std::make_shared<p3::HitZx4m>(n, n * n * n, omit::DigitSets(n)),
        SetHeader(n));
  }
  // One digit of a position in a set of M digits: M × 100 of the 1,000 numbers, a cycle of
  // 10 / M draws (the 5-digit category with the 3-digit code space).
  for (int p = 1; p <= 3; ++p) {
    for (int m = 1; m <= 9; ++m) {
      // SetHeader would put 组选 in front of the title, so these headers are made directly: m = 9
      // gives 九码 with its 10 sets.
      const ChartItem header =
          P3OmitHeader(fmt::format("{}码", kP3OmitNumerals[m - 1]).c_str(), omit::DigitSets(m));
      add(fmt::format("dw{}.{}m", p, m),
          std::make_shared<features::p5::HitDwZu>(p - 1, m, m * 100, omit::DigitSets(m), 1000),
          header);
    }
  }

  const Labels digits = P3OmitDigits();
  u.AddOmitLineFunc("dw1", NewOmitFunc(u, "dw1"), digits);
  u.AddOmitLineFunc("dw2", NewOmitFunc(u, "dw2"), digits);
  u.AddOmitLineFunc("dw3", NewOmitFunc(u, "dw3"), digits);
  Labels sums;
  // Three digits sum to 27 at most, so there are 28 titles, one per entry of the hz hit.
  for (int s = 0; s <= 27; ++s) sums.push_back(DecimalText(s));
  u.AddOmitLineFunc("hz", NewOmitFunc(u, "hz"), sums);
  u.AddOmitLineFunc("3d.zx2m", NewOmitFunc(u, "3d.zx2m"), p3::PairsWithRepeats());
}

}  // namespace kelto::chart
