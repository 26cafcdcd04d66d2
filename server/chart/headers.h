#pragma once

// Helpers of the game definitions: label lists and column headers registered in order.

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "chart/cells.h"
#include "chart/help.h"
#include "chart/utils.h"

namespace kelto::chart {

using Labels = std::vector<std::string>;

template <size_t N>
Labels LabelsOf(const char* const (&texts)[N]) {
  return Labels(std::begin(texts), std::end(texts));
}

// "一" … "十" for 1 … 10.
const char* ChineseNumeral(int n);

ChartItem MakeHeader(const char* title, Labels labels, FtCellStat stat, float width, bool line,
                     int shape);

// One key per entry, registered in order with its own header built from the shared settings.
struct Column {
  const char* key;
  RowFunc fn;
  const char* title;
};
void AddColumns(Utils& u, std::initializer_list<Column> columns, const Labels& labels,
                FtCellStat stat, float width, bool line, int shape);

// One column "dw<p>.<suffix>" of fn(p − 1) per position p = 1 … positions, with a header titled
// "第一位" … and, when `help` is set, the help "第一位 - <help>" tagged `help`.
void AddPositionColumns(Utils& u, int positions, const char* suffix, RowFunc (*fn)(size_t),
                        const Labels& labels, FtCellStat stat, float width, bool line, int shape,
                        const char* help);

}  // namespace kelto::chart
