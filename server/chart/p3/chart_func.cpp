// The 111 trend-table columns of the 3-digit games, with their headers and the help records
// given at registration.
#include <string>
#include <vector>

#include "chart/columns/basic.h"
#include "chart/columns/cells.h"
#include "chart/columns/digit.h"
#include "chart/columns/element.h"
#include "chart/columns/lhc.h"
#include "chart/columns/pair.h"
#include "chart/columns/ratio.h"
#include "chart/columns/shape.h"
#include "chart/columns/spj.h"
#include "chart/columns/sum.h"
#include "chart/definitions.h"
#include "chart/headers.h"
#include "features/numbers.h"

namespace kelto::chart {
namespace {

Labels Numbers(int from, int to) { return DecimalTexts(from, to); }
Labels Digits() { return Numbers(0, 9); }
// The array length is deduced, so a text table can grow without a change here.
template <size_t N>
Labels Of(const char* const (&texts)[N]) {
  return LabelsOf(texts);
}
// Keeps the order it is given, which lets a header list the digits by class instead of by value.
Labels P3Places(const int (&order)[10]) {
  Labels out;
  for (int d : order) out.push_back(DecimalText(d));
  return out;
}
Labels TwoDigitGroups() {
  Labels out;
  for (int a = 0; a <= 9; ++a) {
    // Starting b at a lists each unordered pair once: 27 is there and 72 is not, while doubles
    // such as 33 are. That makes 10 + 9 + … + 1 = 55 labels.
    for (int b = a; b <= 9; ++b) out.push_back(TwoDigitText(a * 10 + b));
  }
  return out;
}
ChartItem P3Header(const char* title, Labels labels, FtCellStat stat, float width, bool line,
                   int shape) {
  return MakeHeader(title, std::move(labels), stat, width, line, shape);
}

}  // namespace

// Fills the registry in blocks. Columns in one AddColumns call share labels, statistic kind,
// width, line flag and shape, so a column that differs in one of these needs a call of its own.
// Each entry gives the key, the cell function and the title.
void Init3DChartFunc(Utils& u) {
  const Labels spj = Of(kRiseFlatFall);
  AddColumns(u, {{"dw1", CtDw1, "百位"}, {"dw2", CtDw2, "十位"}, {"dw3", CtDw3, "个位"}}, Digits(),
             kTsLh, 1.0f, true, 0);
  AddColumns(u,
             {{"dw1.spj", CtDwFSpj(0), "百位"},
              {"dw2.spj", CtDwFSpj(1), "十位"},
              {"dw3.spj", CtDwFSpj(2), "个位"},
              {"hz.spj", CtHzSpj, "和值"},
              {"pjz.spj", CtPjzSpj, "平均值"},
              {"hzw.spj", CtHzWeiSpj, "和值尾数"},
              {"kd.spj", CtKdSpj, "跨度"}},
             spj, kTsLh, 0.81f, true, 1);
  // Written after the columns are added, so that these records are the ones that stay under their
  // keys. The rule of rise, flat and fall is spelled out once, on the first place.
  u.item_help["dw1.spj"] = MakeHelp(
      "百位 - 升平降", "本期值大于上期值叫升，本期值等于上期值叫平，本期值小于上期值叫降", "号码");
  u.item_help["dw2.spj"] = MakeHelp("十位 - 升平降", "", "号码");
  u.item_help["dw3.spj"] = MakeHelp("个位 - 升平降", "", "号码");

  // One help record serves both forms of the draw column.
  const Help draw = MakeHelp("奖号", "", "号码");
  const ChartItem hm = P3Header("奖号", {}, kTsNo, 0, false, 0);
  u.AddChartFunc("hm", CtHm, &hm, draw);
  // Three sub-titles, one for each digit of the draw.
  const ChartItem hm_txt = P3Header("奖号", {"一", "二", "三"}, kTsNo, 0.6f, false, 2);
  u.AddChartFunc("hm.txt", CtHmP3Text, &hm_txt, draw);

  // Three digits sum to at most 9 + 9 + 9 = 27, hence 28 labels.
  AddColumns(u, {{"hz", CtHz(u), "和值"}}, Numbers(0, 27), kTsYl, 0.81f, true, 1);
  // The mean of three digits cannot exceed 9, so the digit labels are enough.
  AddColumns(u, {{"pjz", CtP3(features::Mean), "平均值"}}, Digits(), kTsLh, 1.0f, true, 1);
  AddColumns(u, {{"hzw", CtHzWei, "和值尾数"}}, Digits(), kTsYl, 0.6f, true, 1);
  AddColumns(u, {{"hmfb", CtHm3D, "不定位分布"}}, Digits(), kTsLh, 1.0f, false, 0);
  AddColumns(u, {{"hz_dx", CtHzDx, "和值大小"}}, Of(kBigSmall), kTsYl, 1.5f, false, 1);
  AddColumns(u, {{"hzjo", CtHzJo, "和值奇偶"}}, Of(kOddEven), kTsYl, 1.5f, false, 1);
  AddColumns(u, {{"hzzh", CtHzZh, "和值质合"}}, Of(kPrimeComposite), kTsYl, 1.5f, false, 1);
  AddColumns(u, {{"hzwdx", CtHzWDx, "和值尾大小"}}, Of(kBigSmall), kTsYl, 1.5f, false, 1);
  AddColumns(u, {{"hzwjo", CtHzWJo, "和值尾奇偶"}}, Of(kOddEven), kTsYl, 1.5f, false, 1);
  AddColumns(u, {{"hzwzh", CtHzWZh, "和值尾质合"}}, Of(kPrimeComposite), kTsYl, 1.5f, false, 1);
  AddColumns(u, {{"hzw012lu", CtHzW012Lu, "和值尾012路"}}, Numbers(0, 2), kTsYl, 1.0f, true, 0);
  // A divisor of n leaves the remainders 0 to n - 1, so these headers have three, four and five
  // labels. A sum of 17 leaves 2, 1 and 2.
  AddColumns(u, {{"hzys3", CtHzYs3, "和值除3余数"}}, {"余0", "余1", "余2"}, kTsYl, 1.5f, true, 1);
  AddColumns(u, {{"hzys4", CtHzYs4, "和值除4余数"}}, {"余0", "余1", "余2", "余3"}, kTsYl, 1.5f,
             true, 1);
  AddColumns(u, {{"hzys5", CtHzYs5, "和值除5余数"}}, {"余0", "余1", "余2", "余3", "余4"}, kTsYl,
             1.5f, true, 1);
  AddColumns(u, {{"dxxt", CtBigId3D, "大小形态"}}, Of(kBigShapes), kTsYl, 2.1f, true, 1);
  AddColumns(u, {{"joxt", CtOddId3D, "奇偶形态"}}, Of(kOddShapes), kTsYl, 2.1f, true, 1);
  AddColumns(u, {{"zhxt", CtPrimeId3D, "质合形态"}}, Of(kPrimeShapes), kTsYl, 2.1f, true, 1);
  AddRatioColumns(u, RatioHeadersOf(RatioGame::k3D));
  // The big digits 5 to 9 stand first, then 0 to 4, so each class forms one block in the header.
  AddColumns(u,
             {{"dw1_dx", CtDw1Big3D, "百位大小"},
              {"dw2_dx", CtDw2Big3D, "十位大小"},
              {"dw3_dx", CtDw3Big3D, "个位大小"}},
             P3Places({5, 6, 7, 8, 9, 0, 1, 2, 3, 4}), kTsYl, 1.0f, true, 0);
  // Odd digits first, then even ones.
  AddColumns(u,
             {{"dw1_jo", CtDw1Odd3D, "百位奇偶"},
              {"dw2_jo", CtDw2Odd3D, "十位奇偶"},
              {"dw3_jo", CtDw3Odd3D, "个位奇偶"}},
             P3Places({1, 3, 5, 7, 9, 0, 2, 4, 6, 8}), kTsYl, 1.0f, true, 0);
  // The prime block comes first and includes 1, as is usual in these games; 0 stands with the
  // composites.
  AddColumns(u,
             {{"dw1_zh", CtDw1Prime3D, "百位质合"},
              {"dw2_zh", CtDw2Prime3D, "十位质合"},
              {"dw3_zh", CtDw3Prime3D, "个位质合"}},
             P3Places({1, 2, 3, 5, 7, 0, 4, 6, 8, 9}), kTsYl, 1.0f, true, 0);
  // Grouped by the remainder on division by 3: 0, 3, 6, 9, then 1, 4, 7, then 2, 5, 8.
  AddColumns(u, {{"hm012lu", Ct012Lu, "012路分布"}}, P3Places({0, 3, 6, 9, 1, 4, 7, 2, 5, 8}),
             kTsLh, 1.0f, false, 0);
  AddColumns(u,
             {{"dw1012lu", CtDw1012Lu, "百位012路"},
              {"dw2012lu", CtDw2012Lu, "十位012路"},
              {"dw3012lu", CtDw3012Lu, "个位012路"}},
             Numbers(0, 2), kTsYl, 1.0f, true, 1);
  // Counts over three digits, so the labels end at 3.
  AddColumns(u,
             {{"hm0lu", Ct0Lu3D(u), "0路个数"},
              {"hm1lu", Ct1Lu3D(u), "1路个数"},
              {"hm2lu", Ct2Lu3D(u), "2路个数"}},
             Numbers(0, 3), kTsYl, 1.0f, true, 1);
  // A span is the largest digit minus the smallest, so it stays within 0 to 9: the draw 274 has 7
  // - 2 = 5.
  AddColumns(u, {{"jhjj", CtP3(features::Kd), "跨度"}}, Digits(), kTsYl, 0.6f, true, 1);
  AddColumns(
      u,
      {{"zd", CtMax3D, "最大号码"}, {"zx", CtMin3D, "最小号码"}, {"zjh", CtMiddle3D, "中间号码"}},
      Digits(), kTsYl, 1.0f, true, 0);
  AddColumns(u,
             {{"dw12kd", CtKdDw123D, "百十跨度"},
              {"dw13kd", CtKdDw133D, "百个跨度"},
              {"dw23kd", CtKdDw233D, "十个跨度"}},
             Digits(), kTsYl, 0.6f, true, 1);
  // The three pair spans get texts that name their two places, since the titles alone give only
  // the abbreviations.
  u.item_help["dw12kd"] = MakeHelp("百十跨度", "百位与十位之差", "跨度");
  u.item_help["dw13kd"] = MakeHelp("百个跨度", "百位与个位之差", "跨度");
  u.item_help["dw23kd"] = MakeHelp("十个跨度", "十位与个位之差", "跨度");
  // Takes the 55 unordered pairs, because the order of two digits does not matter here.
  AddColumns(u, {{"3d.zx2m", CtZx2M, "组选二码"}}, TwoDigitGroups(), kTsLh, 0.81f, false, 1);
  AddColumns(u,
             {{"dw1.sx", CtDw1Sx, "百位顺序"},
              {"dw2.sx", CtDw2Sx, "十位顺序"},
              {"dw3.sx", CtDw3Sx, "个位顺序"}},
             Of(kOrder), kTsYl, 1.0f, true, 0);
  // Two digits add up to at most 18. The next block shows only the last digit of such a sum, so 9
  // + 8 = 17 is 7 there.
  AddColumns(u,
             {{"3d.bjs", CtDw1Dw2Hz, "百加十"},
              {"3d.bjg", CtDw1Dw3Hz, "百加个"},
              {"3d.sjg", CtDw2Dw3Hz, "十加个"}},
             Numbers(0, 18), kTsYl, 0.81f, true, 1);
  AddColumns(u,
             {{"3d.bjsw", CtDw1Dw2HzW, "百十和尾"},
              {"3d.bjgw", CtDw1Dw3HzW, "百个和尾"},
              {"3d.sjgw", CtDw2Dw3HzW, "十个和尾"}},
             Digits(), kTsYl, 0.81f, true, 1);
  // These differences keep their sign: 2 and 7 give -5, which needs 19 labels. The block after it
  // has only the labels 0 to 9.
  AddColumns(u,
             {{"3d.bsc", CtDw1Dw2C, "百十差"},
              {"3d.bgc", CtDw1Dw3C, "百个差"},
              {"3d.sgc", CtDw2Dw3C, "十个差"}},
             Numbers(-9, 9), kTsYl, 0.81f, true, 1);
  AddColumns(u,
             {{"3d.bjsc", CtDw1Dw2CW, "百减十"},
              {"3d.bjgc", CtDw1Dw3CW, "百减个"},
              {"3d.sjgc", CtDw2Dw3CW, "十减个"}},
             Digits(), kTsYl, 0.81f, true, 1);
  AddColumns(u, {{"wh.fb", CtWhFb, "五行分布"}}, Of(kElements), kTsYl, 0.81f, false, 1);
  // The argument is the place counted from 0, while the keys count from 1.
  AddColumns(u,
             {{"dw1.wh", CtWhF(0), "第一位"},
              {"dw2.wh", CtWhF(1), "第二位"},
              {"dw3.wh", CtWhF(2), "第三位"}},
             Of(kElements), kTsYl, 0.81f, true, 1);
  // The first argument is the element's index and changes from column to column. The second equals
  // the highest label, 3, the number of digits in a draw.
  AddColumns(u,
             {{"wh.j.c", CtWhCount(0, 3), "金码个数"},
              {"wh.m.c", CtWhCount(1, 3), "木码个数"},
              {"wh.s.c", CtWhCount(2, 3), "水码个数"},
              {"wh.h.c", CtWhCount(3, 3), "火码个数"},
              {"wh.t.c", CtWhCount(4, 3), "土码个数"}},
             Numbers(0, 3), kTsYl, 0.81f, true, 1);

  // Kept in a local because the amplitude columns further down take their functions from the same
  // object.
  const Lhc lhc = Lhc3D(u);
  AddLhcColumns(u, lhc, "传码数");
  for (const char* key : {"lmfb.h", "gmfb.c", "gmfb.h", "cmfb.c", "cmfb.h"}) {
    // The headers must already be registered here: the index operator would otherwise create a
    // blank one, and a later registration could undo the new shape.
    u.chart_item_config[key].shape = 1;
  }
  u.chart_item_config["lmfb.c"].shape = 3;
  // An amplitude is the absolute difference from the previous draw. Between two digits it lies in
  // 0 to 9: a 3 after a 6 gives 3.
  AddColumns(u,
             {{"dw1.zf", lhc.CtDwZf(0), "百位振幅"},
              {"dw2.zf", lhc.CtDwZf(1), "十位振幅"},
              {"dw3.zf", lhc.CtDwZf(2), "个位振幅"}},
             Digits(), kTsLh, 0.6f, true, 1);
  u.item_help["dw1.zf"] =
      MakeHelp("百位 - 振幅",
               "指本期值与上期值之差的绝对值，如本期个位是3，上期是6，个位振幅为|3-6|=3", "振幅");
  u.item_help["dw2.zf"] = MakeHelp("十位 - 振幅", "", "振幅");
  u.item_help["dw3.zf"] = MakeHelp("个位 - 振幅", "", "振幅");
  AddColumns(u, {{"hz.zf", CtHzZfP3, "和值振幅"}}, Numbers(0, 18), kTsYl, 0.81f, true, 1);
  // Span, largest and smallest number are single digits themselves, so their change between two
  // draws fits the digit labels as well.
  AddColumns(u,
             {{"kd.zf", CtZfP3(Kd), "跨度振幅"},
              {"zd.zf", CtZfP3(features::Max), "最大号码 - 振幅"},
              {"zx.zf", CtZfP3(features::Min), "最小号码 - 振幅"}},
             Digits(), kTsYl, 0.81f, true, 1);
  // Apart from the block above only for its narrower width.
  AddColumns(u, {{"hzw.zf", CtZfP3(features::SumWei), "和尾值 - 振幅"}}, Digits(), kTsYl, 0.6f,
             true, 1);
  // Apart for its statistic kind and width, which match those of the "pjz" column.
  AddColumns(u, {{"pjz.zf", CtZfP3(features::Mean), "平均值 - 振幅"}}, Digits(), kTsLh, 1.0f, true,
             1);
  AddColumns(u, {{"hkh", CtHKhP3, "合跨和"}}, Numbers(0, 18), kTsYl, 0.81f, true, 1);
  AddColumns(u, {{"hkh.zf", CtHKhZfP3, "合跨和 - 振幅"}}, Numbers(0, 14), kTsYl, 0.81f, true, 1);
  // The value and its amplitude can share one call because both use the labels 0 to 9.
  AddColumns(
      u,
      {{"hkc", CtP3(features::Hkc), "合跨差"}, {"hkc.zf", CtZfP3(features::Hkc), "合跨差 - 振幅"}},
      Digits(), kTsYl, 0.81f, true, 1);
  // From here to "chlx" each column sorts a draw into named types. The labels come from shared
  // text tables, and the widths follow the length of those texts.
  AddColumns(u, {{"qdlx", CtRangeP3, "区段类型"}}, Of(kRangeBlocks), kTsYl, 0.6f, true, 1);
  AddColumns(u, {{"otlx", CtOtLxP3, "升降组合"}}, Of(kRiseFallShapes), kTsYl, 0.72f, true, 1);
  AddColumns(u, {{"jblx", CtJbLxP3, "基本类型"}}, Of(kBasicPatterns), kTsYl, 1.2f, true, 1);
  AddColumns(u, {{"lhlx", CtLhLxP3, "连号类型"}}, Of(kConsecutiveTypes), kTsYl, 2.51f, true, 1);
  AddColumns(u, {{"chlx", CtChLxP3, "重号类型"}}, Of(kRepetitionTypes), kTsYl, 1.5f, false, 1);
  // One column with three sub-titles, a ratio for each of odd to even, big to small and prime to
  // composite.
  AddColumns(u, {{"chbl", CtChBlP3(u, 3), "出号比例"}}, {"奇偶", "大小", "质合"}, kTsCh, 1.2f,
             false, 2);
  AddColumns(u, {{"012lu", CtCh012LuP3, "012路"}}, Numbers(0, 2), kTsCh, 0.6f, false, 2);
  // Plain text versions of sum and span. They have no labels and use the same statistic kind as
  // the draw columns.
  AddColumns(u, {{"hz.t", CtTxtP3(features::Sum), "和值"}, {"kd.t", CtTxtP3(features::Kd), "跨度"}},
             {}, kTsNo, 1.0f, false, 2);

  // The omission items go into the same registry, once all the trend columns are in place.
  Init3DOmit(u);
}

}  // namespace kelto::chart
