#include "chart/headers.h"

#include <fmt/format.h>

#include <string>

#include "chart/cells.h"

namespace kelto::chart {

const char* ChineseNumeral(int n) {
  static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五",
                                              "六", "七", "八", "九", "十"};
  return n >= 1 && n <= 10 ? kNumerals[n - 1] : "";
}

ChartItem MakeHeader(const char* title, Labels labels, FtCellStat stat, float width, bool line,
                     int shape) {
  ChartItem h;
  h.title = title;
  h.sub_title = std::move(labels);
  h.stat = stat;
  h.width = width;
  h.line = line;
  h.shape = shape;
  return h;
}

void AddColumns(Utils& u, std::initializer_list<Column> columns, const Labels& labels,
                FtCellStat stat, float width, bool line, int shape) {
  for (const Column& c : columns) {
    const ChartItem h = MakeHeader(c.title, labels, stat, width, line, shape);
    u.AddChartFunc(c.key, c.fn, &h, nullptr);
  }
}

void AddPositionColumns(Utils& u, int positions, const char* suffix, RowFunc (*fn)(size_t),
                        const Labels& labels, FtCellStat stat, float width, bool line, int shape,
                        const char* help) {
  for (int p = 1; p <= positions; ++p) {
    const std::string place = fmt::format("第{}位", ChineseNumeral(p));
    const ChartItem h = MakeHeader(place.c_str(), labels, stat, width, line, shape);
    u.AddChartFunc(fmt::format("dw{}.{}", p, suffix), fn(static_cast<size_t>(p - 1)), &h,
                   help ? MakeHelp(fmt::format("{} - {}", place, help), "", help) : nullptr);
  }
}

}  // namespace kelto::chart
