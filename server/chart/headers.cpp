#include "chart/headers.h"

#include <fmt/format.h>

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

std::vector<std::string> FormatKeys(const char* format, int from, int to) {
  std::vector<std::string> out;
  for (int n = from; n <= to; ++n) out.push_back(fmt::format(fmt::runtime(format), n));
  return out;
}

std::vector<std::string> ConcatKeys(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void AddMenuHelps(std::map<std::string, Help>& helps, std::span<const MenuHelp> rows) {
  for (const MenuHelp& h : rows) helps[h.key] = MakeHelp(h.name, h.memo, h.tag);
}

void SetMenu(Utils& u, const std::vector<MenuGroup>& groups, const std::map<std::string, Help>& helps) {
  auto help_of = [&](const std::string& key) -> Help {
    if (auto it = helps.find(key); it != helps.end()) return it->second;
    auto it = u.item_help.find(key);
    return it != u.item_help.end() ? it->second : nullptr;
  };
  u.chart_set.clear();
  for (const MenuGroup& row : groups) {
    Group group{row.name, {}, row.type};
    for (const std::string& key : row.keys) group.list.push_back(Item{key, help_of(key), Json(), 0});
    u.chart_set.push_back(std::move(group));
  }
}

}  // namespace kelto::chart
