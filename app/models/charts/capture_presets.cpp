/*
 * Expands compact tables of chart presets into capture charts and works out how high each picture
 * is. A game's function passes its rows to Build, which fills in the key set, the query and the
 * sizes, and CapturePresets picks that function by game. CaptureHeight is the entry for sizing: it
 * multiplies out a keno layout directly and sends a trend table through FitCaptureHeight, which
 * may rewrite the preset's draw limit. A fitted preset's query is therefore final only after the
 * sizing.
 */
#include "models/charts/capture_presets.h"

#include <cmath>

namespace kelto::app {

namespace {

// Outside 0 to 6, so it cannot be mistaken for Monday, which is 0.
constexpr int kNoDay = -1;

// One row of a preset table. The chart set is written as its key text; `weekday` (0 Monday
// … 6 Sunday) makes a query of the last `draws` draws held on that day.
struct Row {
  // The tables fill this struct by position, so a field added or moved in the middle shifts the
  // values of the rows below. New fields belong at the end with a default. The bare pointers are
  // fine because the tables pass string literals, which live as long as the program.
  const char* name;
  const char* keys;
  // Becomes the query limit. It is kept apart from `rows`, which drives the height: the last keno
  // preset asks for 100 draws but is measured from 96.1.
  int draws;
  // A larger divisor gives smaller cells: at 1080 wide, 50.8 gives about 21.26 and 34.8 about
  // 31.03. Layout rows carry 0 and must not reach the table formula.
  double cellDivisor;
  double rows;
  bool fitHeight;
  bool extraRows;
  // In these tables rotate goes with fitHeight off and 30 or 33 draws, so such a preset keeps its
  // draw count.
  bool rotate;
  int weekday = kNoDay;
  int kl8Layout = 0;
  const char* caption = nullptr;  // in place of the list's caption
};

// Turns each row into a preset, keeping the row order, which later numbers the pictures. Text is
// converted from UTF-8, and `now` reaches each query through QueryItem::origin.
std::vector<CaptureChart> Build(ID game, const char* caption, std::initializer_list<Row> rows,
                                const QDateTime& now) {
  std::vector<CaptureChart> out;
  out.reserve(rows.size());
  for (const Row& row : rows) {
    CaptureChart preset;
    const QString name = QString::fromUtf8(row.name);
    // A layout preset names its chart only.
    preset.args = ChartArguments{
        *row.keys ? FtSet::fromText(name, QString::fromUtf8(row.keys)) : FtSet{name, {}, 3}, game};
    // origin() comes first because it replaces the whole query; the limit and the weekday are then
    // set on top of it.
    preset.query = QueryItem::origin(now);
    preset.query.limit = row.draws;
    // The sentinel has to be filtered out here: cast to size_t, -1 would become a huge index.
    if (row.weekday != kNoDay) {
      preset.query.by = 3;
      // Starts from the default range and switches on the one day, so a Tuesday preset ends with
      // entry 1 set and the other six off.
      preset.query.week = WeekRange::def();
      preset.query.week.week[static_cast<size_t>(row.weekday)] = true;
    }
    preset.cellDivisor = row.cellDivisor;
    preset.rows = row.rows;
    // A null row caption falls back to the list's, so only rows that differ need to write one.
    preset.caption = QString::fromUtf8(row.caption ? row.caption : caption);
    preset.kl8Layout = row.kl8Layout;
    preset.rotate = row.rotate;
    preset.fitHeight = row.fitHeight;
    preset.extraRows = row.extraRows;
    out.push_back(std::move(preset));
  }
  return out;
}

// Short names keep the three flag columns readable; in a row they stand for fitHeight, extraRows
// and rotate, in that order.
constexpr bool on = true;
constexpr bool off = false;
// Counted from Monday as 0, one lower than QDate::dayOfWeek(), which starts at 1.
constexpr int kTue = 1, kThu = 3, kSun = 6, kMon = 0, kWed = 2, kSat = 5;

}  // namespace

// Two presets here share a name: one has 100 draws and a fitted height, the other 30 draws and
// rotate. A name is therefore no unique key within a list; the place is. At 2268 wide the 30-draw
// one has m = 35 and stands about 1111 high with a divisor of 83.4, or more with 69.8.
std::vector<CaptureChart> ChartOriginFc15x5(const QDateTime& now) {
  return Build(
      ID::Id15x5, "每天开奖",
      {
          {"基本走势", "hmfb,hm0lu,hm1lu,hm2lu", 100, 34.8, 100, on, on, off},
          {"五分区走势",
           "hmfb,hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5,hm.fq.5.1.c,hm.fq.5.2.c,"
           "hm.fq.5.3.c,hm.fq.5.4.c,hm.fq.5.5.c",
           100, 48, 100, on, on, off},
          {"基本走势", "hmfb,dw1,dw2,dw3,dw4,dw5", 30, 69.8, 30, off, on, on},
          {"升平降", "hmfb,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,hz.spj,hzw.spj,kd.spj,pjz.spj",
           100, 38.67, 100, on, on, off},
          {"邻孤传", "hmfb,lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb,cmfb.h", 30, 83.4, 30, off,
           on, on},
          {"综合数据", "hmfb,hm.adv.t,chbl,012lu,lh.adv.t", 100, 43.8, 100, off, off, off},
      },
      now);
}

// Only the first two presets are fitted. At 1080 wide the first drops from 100 to 54 draws, about
// 2185 high, while the one with divisor 49.62 keeps its 100 draws and comes out about 2459 high.
std::vector<CaptureChart> ChartOriginFcQlc(const QDateTime& now) {
  return Build(
      ID::IdQlc, "每周一 、 三 、 五开奖",
      {
          {"基本走势", "hmfb", 100, 31.8, 100, on, on, off},
          {"012路分布", "hm.0lu,hm0lu,hm.1lu,hm1lu,hm.2lu,hm2lu", 100, 44.76, 100, on, on, off},
          {"邻码分布", "lmfb,lmfb.c,lmfb.h", 100, 49.62, 100, off, on, off},
          {"孤码分布", "gmfb,gmfb.h", 100, 38.28, 100, off, on, off},
          {"传码分布", "cmfb,cmfb.h", 100, 38.28, 100, off, on, off},
          {"综合数据", "hm.txt,hm.adv.t,chbl,012lu,lh.adv.t", 100, 34.47, 100, off, off, off},
      },
      now);
}

std::vector<CaptureChart> ChartOriginFcSsq(const QDateTime& now) {
  // Shared by the three red-ball rows. Its spacing differs from the list caption and the test
  // compares both texts exactly. Those rows spell out kNoDay and 0 only to reach the caption, the
  // last field.
  static const char* const kRed = "每周二 、四 、日开奖";
  return Build(
      ID::IdSsq, "每周二 、 四 、 日开奖",
      {
          {"基本走势", "hmfb,lqfb", 100, 50.8, 100, on, on, off},
          {"红球三分区", "hm.fq.1,hm.fq.2,hm.fq.3", 100, 34.8, 100, off, on, off},
          {"周二走势", "hmfb,lqfb", 100, 50.8, 100, on, on, off, kTue},
          {"周四走势", "hmfb,lqfb", 100, 50.8, 100, on, on, off, kThu},
          {"周日走势", "hmfb,lqfb", 100, 50.8, 100, on, on, off, kSun},
          {"升平降",
           "hm.txt,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,hz.spj,hzw.spj,kd.spj,"
           "pjz.spj",
           100, 34.2, 100, off, on, off},
          {"邻码分布 - 红球", "lmfb,lmfb.h", 100, 40.47, 100, off, on, off, kNoDay, 0, kRed},
          {"孤码分布 - 红球", "gmfb,gmfb.h", 100, 40.47, 100, off, on, off, kNoDay, 0, kRed},
          {"传码分布 - 红球", "cmfb,cmfb.h", 100, 40.47, 100, off, on, off, kNoDay, 0, kRed},
          {"大小走势", "hm.txt,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dxbl", 100, 35.87,
           100, off, on, off},
          {"奇偶走势", "hm.txt,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,dw6.jo,dw7.jo,jobl", 100, 35.87,
           100, off, on, off},
          {"质合走势", "hm.txt,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,zhbl", 100, 35.87,
           100, off, on, off},
      },
      now);
}

// Keys are spelled as this game's table keys, so dw1_dx stands here where other lists have dw1.dx.
// A key copied from another list has to be checked against this game.
std::vector<CaptureChart> ChartOriginFc3D(const QDateTime& now) {
  return Build(
      ID::Id3d, "每天开奖",
      {
          {"基本走势", "hmfb,dw1,dw2,dw3", 100, 41.8, 100, on, on, off},
          {"和值", "hz,hzw", 100, 30.48, 100, on, on, off},
          {"号码类型", "hmfb,jblx,lhlx,otlx,qdlx,chlx", 100, 46.59, 100, on, on, off},
          {"和值分类", "hmfb,hz_dx,hzjo,hzzh,hzys3,hzys4,hzys5", 100, 38.8, 100, on, on, off},
          {"质合号码", "dw1_zh,dw2_zh,dw3_zh,zhbl", 100, 39, 100, on, on, off},
          {"大小号码", "dw1_dx,dw2_dx,dw3_dx,dxbl", 100, 39, 100, on, on, off},
          {"012路", "hm012lu,dw1012lu,dw2012lu,dw3012lu,hm0lu,hm1lu,hm2lu", 100, 32.8, 100, on, on,
           off},
          {"升平降", "hm.txt,hmfb,dw1.spj,dw2.spj,dw3.spj,hz.spj,hzw.spj,kd.spj,pjz.spj", 100,
           30.61, 100, on, on, off},
          {"邻孤传", "lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb,cmfb.c,cmfb.h", 100, 48, 100, on,
           on, off},
      },
      now);
}

// The three weekday presets repeat the first one's keys and sizes and differ only in name and day,
// so a change to the first usually belongs in all four.
std::vector<CaptureChart> ChartOriginTcDlt(const QDateTime& now) {
  return Build(
      ID::IdDlt, "每周一、三、六开奖",
      {
          {"基本走势", "hmfb,lqfb", 100, 48.8, 100, on, on, off},
          {"后区分布", "lqfb,dw6,dw7", 100, 35.8, 100, off, on, off},
          {"周一走势", "hmfb,lqfb", 100, 48.8, 100, on, on, off, kMon},
          {"周三走势", "hmfb,lqfb", 100, 48.8, 100, on, on, off, kWed},
          {"周六走势", "hmfb,lqfb", 100, 48.8, 100, on, on, off, kSat},
          {"升平降",
           "hm.txt,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,hz.spj,kd.spj,pjz.spj,"
           "hzw.spj",
           100, 34.2, 100, on, on, off},
          {"邻码分布 - 前区", "lmfb,lmfb.h", 100, 41.66, 100, on, on, off},
          {"孤码分布 - 前区", "gmfb,gmfb.h", 100, 41.66, 100, on, on, off},
          {"传码分布 - 前区", "cmfb,cmfb.h", 100, 41.66, 100, on, on, off},
          {"大小走势", "hm.txt,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dxbl", 100, 35.87,
           100, on, on, off},
          {"奇偶走势", "hm.txt,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,dw6.jo,dw7.jo,jobl", 100, 35.87,
           100, on, on, off},
          {"质合走势", "hm.txt,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,zhbl", 100, 35.87,
           100, on, on, off},
      },
      now);
}

// Only the first preset is fitted. The others keep their draw count whatever the height: 100 draws
// with divisor 28 at 1080 wide are about 4258 high.
std::vector<CaptureChart> ChartOriginQxc(const QDateTime& now) {
  return Build(
      ID::IdQxc, "每周二、五、日开奖",
      {
          {"基本走势", "dw1.r,dw2.r,dw3.r,dw4.r,dw5.r,dw6.r,dw7.r", 100, 40.5, 100, on, on, off},
          {"基本走势 - 最近30期", "dw1,dw2,dw3,dw4,dw5,dw6,dw7", 30, 76.8, 30, off, on, on},
          {"大小走势", "hm.txt,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dw6.dx,dw7.dx,dxbl", 100, 28, 100,
           off, on, off},
          {"奇偶走势", "hm.txt,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,dw6.jo,dw7.jo,jobl", 100, 28, 100,
           off, on, off},
          {"质合走势", "hm.txt,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,dw6.zh,dw7.zh,zhbl", 100, 28, 100,
           off, on, off},
          {"012路",
           "hm.txt,dw1.012,dw2.012,dw3.012,dw4.012,dw5.012,dw6.012,dw7.012,hm0lu,hm1lu,hm2lu", 100,
           37.41, 100, off, on, off},
          {"升平降",
           "hm.txt,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,hz.spj,hzw.spj,kd.spj,"
           "pjz.spj",
           100, 32.73, 100, off, on, off},
          {"邻码分布", "hmfb,lmfb,lmfb.c,lmfb.h", 100, 40.8, 100, off, on, off},
          {"孤码分布", "hmfb,gmfb,gmfb.c,gmfb.h", 100, 43.8, 100, off, on, off},
          {"传码分布", "hmfb,cmfb,cmfb.c,cmfb.h", 100, 40.8, 100, off, on, off},
      },
      now);
}

// The last preset is fitted without footer rows and grows at 1080 wide: 112 draws give about
// 2094.6, still too low, so it stops at 113 draws and about 2112.1.
std::vector<CaptureChart> ChartOriginTcP5(const QDateTime& now) {
  return Build(
      ID::IdP5, "每天开奖",
      {
          {"基本走势", "dw1.r,dw2.r,dw3.r,dw4.r,dw5.r", 100, 25.8, 100, on, on, off},
          {"大小分布", "hm.txt,dxfb,dw1.dx,dw2.dx,dw3.dx,dw4.dx,dw5.dx,dxbl", 100, 30.8, 100, on,
           on, off},
          {"奇偶分布", "hm.txt,jofb,dw1.jo,dw2.jo,dw3.jo,dw4.jo,dw5.jo,jobl", 100, 30.8, 100, on,
           on, off},
          {"质合分布", "hm.txt,zhfb,dw1.zh,dw2.zh,dw3.zh,dw4.zh,dw5.zh,zhbl", 100, 30.8, 100, on,
           on, off},
          {"升平降", "hm.txt,dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,hz.spj,hzw.spj,kd.spj,pjz.spj",
           100, 26.67, 100, on, on, off},
          {"邻孤传", "hmfb,lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb,cmfb.c,cmfb.h", 30, 63.4, 30,
           off, on, on},
          {"综合数据",
           "hm.txt,s1q2q3,s2q2q3,sq3cf,bq3h2,sq3h2,s2q3h2,chm,jh.t,oh.t,zh.t,hh.t,chbl,012lu,kd.t,"
           "hz.t,hzw.t,otlx,lhlx,lhlx.t",
           100, 62.76, 100, on, off, off},
      },
      now);
}

// Serves ID::IdP3. It matches the ChartOriginFc3D list except for two presets: one has an extra
// key and a larger divisor, and the last starts from 30 draws instead of 100. The start matters:
// with the same divisor at 1080 wide, this one climbs to 81 draws, while the other comes down to
// 85.
std::vector<CaptureChart> ChartOriginTc(const QDateTime& now) {
  return Build(
      ID::IdP3, "每天开奖",
      {
          {"基本走势", "hmfb,dw1,dw2,dw3", 100, 41.8, 100, on, on, off},
          {"和值", "hz,hzw", 100, 30.48, 100, on, on, off},
          {"号码类型", "hmfb,jblx,lhlx,otlx,qdlx,chlx", 100, 46.59, 100, on, on, off},
          {"和值分类", "hmfb,hz_dx,hzjo,hzzh,hzys3,hzys4,hzys5", 100, 38.8, 100, on, on, off},
          {"质合号码", "dw1_zh,dw2_zh,dw3_zh,zhbl", 100, 39, 100, on, on, off},
          {"大小号码", "dw1_dx,dw2_dx,dw3_dx,dxbl", 100, 39, 100, on, on, off},
          {"012路", "hm012lu,hmfb,dw1012lu,dw2012lu,dw3012lu,hm0lu,hm1lu,hm2lu", 100, 42.8, 100, on,
           on, off},
          {"升平降", "hm.txt,hmfb,dw1.spj,dw2.spj,dw3.spj,hz.spj,hzw.spj,kd.spj,pjz.spj", 100,
           30.61, 100, on, on, off},
          {"邻孤传", "lmfb,lmfb.c,lmfb.h,gmfb,gmfb.c,gmfb.h,cmfb,cmfb.c,cmfb.h", 30, 48, 30, on, on,
           off},
      },
      now);
}

std::vector<CaptureChart> ChartOriginKl8(const QDateTime& now) {
  // A layout preset draws a chart in place of a trend table: only its name is read.
  auto layout = [](const char* name, int kind, int draws, double rows) {
    // The divisor is 0 because CaptureHeight takes the cell height from Kl8CellHeight. The flags
    // are off, so the draw count stays as written, and kNoDay only fills the place before the
    // layout.
    return Row{name, "", draws, 0, rows, off, off, off, kNoDay, kind};
  };
  // The place of a row is part of its picture's file name, so inserting a row renumbers the
  // pictures after it.
  return Build(
      ID::IdKl8, "每天开奖 21:00 截止销售",
      {
          {"1区、2 区 基本走势", "hm.fq.4.1,hm.fq.4.2", 72, 41.8, 72, on, on, off},
          {"3区、4 区 基本走势", "hm.fq.4.3,hm.fq.4.4", 72, 41.8, 72, on, on, off},
          {"号码分布", "hmfb", 33, 81.8, 33, off, on, on},
          {"号码分布 - 二分区", "hm.fq.2.1,hm.fq.2.2", 33, 81.8, 33, off, on, on},
          {"二分区 - 出号个数", "hm.fq.2.1.c,hm.fq.2.2.c", 100, 35.82, 100, on, on, off},
          {"号码分布 - 四分区", "hm.fq.4.1,hm.fq.4.2,hm.fq.4.3,hm.fq.4.4", 33, 81.8, 33, off, on,
           on},
          {"四分区 - 出号个数", "hm.fq.4.1.c,hm.fq.4.2.c,hm.fq.4.3.c,hm.fq.4.4.c", 100, 37.44, 100,
           on, on, off},
          {"号码分布 - 五分区", "hm.fq.5.1,hm.fq.5.2,hm.fq.5.3,hm.fq.5.4,hm.fq.5.5", 33, 81.8, 33,
           off, on, on},
          {"五分区 - 出号个数", "hm.fq.5.1.c,hm.fq.5.2.c,hm.fq.5.3.c,hm.fq.5.4.c,hm.fq.5.5.c", 100,
           38.25, 100, on, on, off},
          {"号码分布 - 八分区", "hm.fq.1,hm.fq.2,hm.fq.3,hm.fq.4,hm.fq.5,hm.fq.6,hm.fq.7,hm.fq.8",
           33, 81.8, 33, off, on, on},
          {"八分区 - 出号个数",
           "hm.fq.1.c,hm.fq.2.c,hm.fq.3.c,hm.fq.4.c,hm.fq.5.c,hm.fq.6.c,hm.fq.7.c,hm.fq.8.c", 100,
           40.68, 100, on, on, off},
          layout("行列图 8*10", 1, 27, 83),
          layout("行列图 20*4", 4, 24, 85),
          layout("行列图 16*5", 5, 30, 86),
          layout("行列图 5*16", 16, 30, 91),
          layout("行列图 4*20", 20, 30, 76),
          layout("数字螺旋80~01走势图", 99, 27, 92),
          layout("数字螺旋01~80走势图", 2, 27, 92),
          {"号码尾数 - 个数分布",
           "ws.c,c10y0.c,c10y1.c,c10y2.c,c10y3.c,c10y4.c,c10y5.c,c10y6.c,c10y7.c,c10y8.c,c10y9.c",
           100, 45, 100, on, on, off},
          {"012路 - 0路分布", "hm.0lu,hm0lu", 100, 40.8, 100, on, on, off},
          {"012路 - 1路分布", "hm.1lu,hm1lu", 100, 41.8, 100, on, on, off},
          {"012路 - 2路分布", "hm.2lu,hm2lu", 100, 41.8, 100, on, on, off},
          {"奇号分布", "hm.js,hm.js.c", 100, 55.8, 100, on, on, off},
          {"偶号分布", "hm.os,hm.os.c", 100, 55.8, 100, on, on, off},
          {"升平降",
           "dw1.spj,dw2.spj,dw3.spj,dw4.spj,dw5.spj,dw6.spj,dw7.spj,dw8.spj,dw9.spj,dw10.spj,"
           "dw11.spj,dw12.spj,dw13.spj,dw14.spj,dw15.spj,dw16.spj,dw17.spj,dw18.spj,dw19.spj,"
           "dw20.spj",
           100, 50.4, 100, on, on, off},
          {"号码分布 - 除4余数", "c4y0,c4y1,c4y2,c4y3", 33, 81.8, 33, off, on, on},
          {"号码分布 - 除5余数", "c5y0,c5y1,c5y2,c5y3,c5y4", 33, 81.8, 33, off, on, on},
          {"号码分布 - 除8余数", "c8y0,c8y1,c8y2,c8y3,c8y4,c8y5,c8y6,c8y7", 33, 81.8, 33, off, on,
           on},
          {"号码分布 - 除10余数", "c10y0,c10y1,c10y2,c10y3,c10y4,c10y5,c10y6,c10y7,c10y8,c10y9", 33,
           81.8, 33, off, on, on},
          {"邻码分布", "lmfb,lmfb.h", 33, 92.33, 33, off, on, on},
          {"孤码分布", "gmfb,gmfb.h", 33, 92.33, 33, off, on, on},
          {"传码分布", "cmfb,cmfb.h", 33, 92.33, 33, off, on, on},
          {"综合数据", "hm.txt,hm.adv.t,chbl,012lu,lh.adv.t", 100, 45, 96.1, on, off, off},
      },
      now);
}

// Each list is built on demand with the caller's `now`. A new game needs its list and a case here;
// without the case it gets the empty list, on which a caller must not use front().
std::vector<CaptureChart> CapturePresets(ID game, const QDateTime& now) {
  switch (game) {
    case ID::Id15x5:
      return ChartOriginFc15x5(now);
    case ID::IdQlc:
      return ChartOriginFcQlc(now);
    case ID::IdSsq:
      return ChartOriginFcSsq(now);
    case ID::Id3d:
      return ChartOriginFc3D(now);
    case ID::IdDlt:
      return ChartOriginTcDlt(now);
    case ID::IdQxc:
      return ChartOriginQxc(now);
    case ID::IdP5:
      return ChartOriginTcP5(now);
    case ID::IdP3:
      return ChartOriginTc(now);
    case ID::IdKl8:
      return ChartOriginKl8(now);
    default:
      return {};
  }
}

// For divisor 50.8, width 1080, 90 draws and the footer: m = 95 and q = 19, so 97 rows of about
// 21.26 make 2062.2, the dividers add 29.1 and 5.7 and the banners 92, about 2189.0 in all.
double CaptureTableHeight(const CaptureChart& preset, double width, double rows) {
  const double m = rows + (preset.extraRows ? 5 : 0);
  // Counts full groups of five among draws and footer rows, without the two header rows;
  // truncation also drops a fraction such as that of 96.1.
  const double q = std::trunc(m / 5);
  return width / preset.cellDivisor * (m + 2) + 0.3 * (m + 2) + 0.3 * q + kCaptureTitleHeight +
         kCaptureCaptionHeight;
}

double FitCaptureHeight(CaptureChart& preset, double width) {
  // A double, so the fraction of `rows` survives the steps. While one row adds less than 100,
  // coming down from above 2200 cannot jump past 2100, so the second loop then has nothing to do
  // unless the first stopped at one draw.
  double n = preset.rows;
  double h = CaptureTableHeight(preset, width, n);
  if (!preset.fitHeight) return h;
  // Both loops end: the height grows with n by at least 0.3 a row, and n never drops below
  // one draw (a width so large that one draw is still too high keeps that one draw).
  while (h > 2200 && n > 1) h = CaptureTableHeight(preset, width, --n);
  while (h < 2100) h = CaptureTableHeight(preset, width, ++n);
  // With a start of 96.1 the fit can end at 84.1: the query asks for 84 draws, while the returned
  // height still counts the fraction.
  preset.query.limit = static_cast<int>(n);
  return h;
}

// Each factor is a height at 1080 divided by 1080: 35.15 / 1080 gives the first one, so 540 wide
// yields 17.575.
double Kl8CellHeight(int layout, double width) {
  switch (layout) {
    case 1:
      return width * 0.032546296296296295;
    case 2:
    case 99:
      return width * 0.03623611111111111;
    case 5:
      return width * 0.032962962962962965;
    case 16:
      return width * 0.03113425925925926;
    case 20:
      return width * 0.024907407407407406;
    // Also the height of layout 4, which has no case of its own: 44.5 at 1080.
    default:
      return width * 0.0412037037037037;
  }
}

int Kl8Groups(int layout) {
  switch (layout) {
    case 4:
    case 5:
      return 6;
    case 16:
    case 20:
      return 2;
    // Layouts 1, 2 and 99 end here as well as unknown ones.
    default:
      return 3;
  }
}

double CaptureHeight(CaptureChart& preset, double width) {
  // Must come before the fit. At width 0 only the dividers add height, so the loop would climb
  // past 5500 draws and store that as the limit; with a negative width it might not end.
  if (width <= 0) return 0;
  // Leaves before the table formula, which would divide by the layout's 0 divisor, and leaves the
  // query limit alone. Layout 20 at 1080 wide: 26.9 * 76 + 92 = 2136.4.
  if (preset.kl8Layout > 0) {
    return Kl8CellHeight(preset.kl8Layout, width) * preset.rows + kCaptureTitleHeight +
           kCaptureCaptionHeight;
  }
  return FitCaptureHeight(preset, width);
}

}  // namespace kelto::app
