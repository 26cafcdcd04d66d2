/*
 * Builds the help records and column headers that chart keys carry, and writes both as JSON. The
 * shared headers are function-local statics filled on the first call; ratio headers take their
 * labels from RatioTable, so the table is built first whichever of the two is asked for. The help
 * builders format a name, memo and tag and pass them to MakeHelp, which wraps them in an immutable
 * shared record.
 */
#include "chart/help.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

#include "lib/error.h"

namespace kelto::chart {
namespace {

// Labels "i:(n-i)".
std::vector<std::vector<std::string>> MakeRatioTable() {
  // Row n gets n + 1 labels, so n = 2 gives "0:2", "1:1", "2:0"; 0 to 20 makes 21 rows.
  std::vector<std::vector<std::string>> rows(21);
  for (int n = 0; n <= 20; ++n) {
    for (int i = 0; i <= n; ++i) rows[n].push_back(fmt::format("{}:{}", i, n - i));
  }
  return rows;
}

RatioHeaders MakeRatioHeaders(size_t row, float width) {
  auto header = [&](const char* title) {
    ChartItem h;
    h.title = title;
    // The row must lie in 0 to 20. The labels are copied, so each header owns its own.
    h.sub_title = RatioTable()[row];
    h.stat = kTsYl;
    h.width = width;
    h.line = true;
    h.shape = 1;
    return h;
  };
  return {header("大小比例"), header("奇偶比例"), header("质合比例")};
}

LuHeaders MakeLuHeaders(int max, bool two_digits) {
  LuHeaders out;
  const char* titles[3] = {"0路 - 分布", "1路 - 分布", "2路 - 分布"};
  for (int r = 0; r < 3; ++r) {
    ChartItem& h = out.lu[r];
    h.title = titles[r];
    h.stat = kTsLh;
    h.width = 1.0f;
    for (int n = 1; n <= max; ++n) {
      // Walking n upward keeps the labels ascending: max 30 with r = 2 keeps 2, 5, 8 and so on to
      // 29.
      if (n % 3 != r) continue;
      h.sub_title.push_back(two_digits ? fmt::format("{:02d}", n) : fmt::format("{}", n));
    }
  }
  return out;
}

}  // namespace

Json Description::ToJson() const {
  Json o = Json::object();
  o["n"] = name;
  o["m"] = memo;
  o["t"] = tag;
  return o;
}

Help MakeHelp(std::string name, std::string memo, std::string tag) {
  return std::make_shared<const Description>(
      Description{std::move(name), std::move(memo), std::move(tag)});
}

const Help& DefaultHelp() {
  static const Help help = MakeHelp("测试", "", "");
  return help;
}

double WidthValue(float width) {
  char buf[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same float. The
  // byte held back from it takes the terminator strtod needs.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, width);
  KELTO_ASSERT(ec == std::errc());
  *end = '\0';
  return std::strtod(buf, nullptr);
}

Json ChartItem::ToJson() const {
  Json o = Json::object();
  o["t"] = title;
  if (!sub_title.empty()) o["s"] = sub_title;
  if (!value.empty()) o["v"] = value;
  if (width != 0) o["w"] = WidthValue(width);
  o["l"] = line;
  if (color_text != 0) o["ct"] = color_text;
  // Tested against 0 rather than for being positive, so the issue header's -1 is written.
  if (color_shape != 0) o["cs"] = color_shape;
  if (shape != 0) o["sp"] = shape;
  if (font_size != 0) o["fs"] = WidthValue(font_size);
  if (font_bold) o["fb"] = true;
  if (allow_pre) o["pr"] = true;
  return o;
}

const ChartItem& IssueHeader() {
  static const ChartItem header = [] {
    ChartItem h;
    h.title = "期次";
    h.width = 1.8f;
    h.color_text = 1;
    h.color_shape = -1;
    return h;
  }();
  return header;
}

const std::vector<std::vector<std::string>>& RatioTable() {
  static const std::vector<std::vector<std::string>> table = MakeRatioTable();
  return table;
}

const RatioHeaders& RatioHeadersOf(RatioGame game) {
  struct Row {
    size_t row;
    float width;
  };
  // By RatioGame.
  static constexpr Row kRows[] = {{3, 1.8f}, {7, 1.0f}, {5, 1.0f}, {7, 1.8f},
                                  {7, 1.8f}, {7, 1.8f}, {5, 1.0f}};
  static const std::vector<RatioHeaders> headers = [] {
    std::vector<RatioHeaders> out;
    for (const Row& r : kRows) out.push_back(MakeRatioHeaders(r.row, r.width));
    return out;
  }();
  // The enumerator's value is the index, so kRows must keep the enum's order; at() throws for a
  // value without a row.
  return headers.at(static_cast<size_t>(game));
}

const LuHeaders& LuHeadersKl8() {
  static const LuHeaders h = MakeLuHeaders(80, false);
  return h;
}
const LuHeaders& LuHeadersQlc() {
  static const LuHeaders h = MakeLuHeaders(30, true);
  return h;
}

Help Div5Help(int r, int d) {
  // The divisor is the second parameter but comes first in the text.
  return MakeHelp(fmt::format("除{}余数 - 余{}分布", d, r), "", fmt::format("除{}余数", d));
}
Help Div5CountHelp(int r, int d) {
  return MakeHelp(fmt::format("除{}余数 - 余{}个数", d, r), "", fmt::format("除{}余数", d));
}
Help PxQHelp(int n) {
  return MakeHelp(fmt::format("前{}", n), fmt::format("赔序 - 前{}", n), "赔序");
}
Help PxHHelp(int n) {
  return MakeHelp(fmt::format("后{}", n), fmt::format("赔序 - 后{}", n), "赔序");
}
Help CxQHelp(int n) {
  return MakeHelp(fmt::format("前{}", n), fmt::format("场序 - 前{}", n), "场序");
}
Help CxHHelp(int n) {
  return MakeHelp(fmt::format("后{}", n), fmt::format("场序 - 后{}", n), "场序");
}

}  // namespace kelto::chart
