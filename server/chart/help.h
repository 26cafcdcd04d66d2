#pragma once

// The display records of chart keys: the column header ChartItem, which tells the app how to
// draw a trend-table or omission-table column and tells the table passes which of them to run,
// and the help record Description, which names a key in the chart menu and the key lists.
//
// The shared records are function-local statics: each is complete (labels filled) the first
// time anything reaches it, so no registry can see one unfilled. They are read-only and safe
// from any thread.

#include <memory>
#include <string>
#include <vector>

#include "lib/json.h"

namespace kelto::chart {

// Cell marks (the app's names in the comments). A cell's marks are a set of these.
enum FtCellStat : int {
  kTsNo = 0,     // tsNo: never set
  kTsTxt = 1,    // tsTxt: issue and label cells
  kTsStats = 2,  // tsStats: footer statistics
  kTsYl = 3,     // tsYl: the omission run reaching the newest draw
  kTsLh = 4,     // tsLh: hit beside a hit in its row
  kTsZl = 5,     // tsZl: run of three or more hits in a row
  kTsXl = 6,     // tsXL: diagonal run of three or more hits
  kTsCh = 7,     // tsCh: repeated from the draw before
  kTsBh = 8,     // tsBh: hit continuing a diagonal
  kTsTh = 9,     // tsTh: one draw between two hits
  kTsZlXl = 10,  // TsZlXl: with 6
  kTsZx = 11,    // tsZx: never set by the server
  kTsYlFc = 12,  // tsYlFc: never set by the server
  kTsOmit = 13,  // tsOmit
  kTsLgc = 14,   // tsLgc: a candidate shown that did not occur
  kTsBlue = 15,  // TsBlue: a second-zone number
  kTsPre = 16,   // TsPre: a pre-selection cell of the footer
};
inline constexpr int kMaxCellStat = 16;

// Help record of a chart key. JSON {"n","m","t"}, all three always written.
struct Description {
  std::string name;  // "n"
  std::string memo;  // "m"
  std::string tag;   // "t": category words separated by "," or "，"

  bool Empty() const { return name.empty() && memo.empty() && tag.empty(); }
  Json ToJson() const;
  friend bool operator==(const Description&, const Description&) = default;
};

// Help records are handed out by reference; null means "no help".
using Help = std::shared_ptr<const Description>;
Help MakeHelp(std::string name, std::string memo, std::string tag);

// The shared default help: name "测试", empty memo and tag.
const Help& DefaultHelp();

// Column header. JSON in field order: "t"; "s", "v" left out when empty; "w" left out when 0;
// "l" always; "ct", "cs", "sp" left out when 0; "fs" left out when 0; "fb", "pr" left out when
// false. `stat` is never written. Widths and font sizes are 32-bit and written as the shortest
// text of the 32-bit value (1.8f as 1.8).
struct ChartItem {
  std::string title;                   // "t"
  std::vector<std::string> sub_title;  // "s": one label per cell, in cell order
  std::vector<std::string> value;      // "v"
  FtCellStat stat = kTsNo;             // passes run: 4 pattern marks, 7 repeats, 3 statistics
  float width = 0;                     // "w"
  bool line = false;                   // "l"
  int color_text = 0;                  // "ct"
  int color_shape = 0;                 // "cs"
  int shape = 0;                       // "sp": 0 to 3
  float font_size = 0;                 // "fs"
  bool font_bold = false;              // "fb"
  bool allow_pre = false;              // "pr": pre-selection row and line pass

  Json ToJson() const;
  friend bool operator==(const ChartItem&, const ChartItem&) = default;
};

// A 32-bit width as the real number its shortest text names: 1.8f gives 1.8, not
// 1.7999999523. JSON and MessagePack replies both carry this value.
double WidthValue(float width);

// The header of the issue column shared by all tables: "期次", width 1.8, colour codes 1 and -1.
const ChartItem& IssueHeader();

// Ratio texts: row n (0 to 20) holds "i:(n-i)" for i = 0 .. n (row 3: "0:3" .. "3:0").
const std::vector<std::vector<std::string>>& RatioTable();

// The big/small, odd/even and prime/composite ratio headers ("大小比例", "奇偶比例",
// "质合比例") of one game: statistics columns (mark 3), line shown, shape 1, labels one row of
// RatioTable.
struct RatioHeaders {
  ChartItem big;
  ChartItem odd;
  ChartItem prime;
};
// The games whose definitions file these headers: 3D and P3 row 3, width 1.8; 7-star row 7,
// width 1.0; P5 row 5, width 1.0; 6+1, 5+2 and 7-of-30 row 7, width 1.8; 5-of-15 row 5, width 1.0.
enum class RatioGame { k3D, kQxc, kP5, kSsq, kDlt, kQlc, k15x5 };
const RatioHeaders& RatioHeadersOf(RatioGame game);

// The remainder-class distributions "0路 - 分布", "1路 - 分布", "2路 - 分布": pattern columns
// (mark 4), width 1.0, labels the numbers with remainder r when divided by 3, ascending.
struct LuHeaders {
  ChartItem lu[3];
};
const LuHeaders& LuHeadersKl8();  // 1 .. 80, plain decimal ("3" .. "78", "1" .. "79", "2" .. "80")
const LuHeaders& LuHeadersQlc();  // 1 .. 30, two digits ("03" .. "30", "01" .. "28", "02" .. "29")

// Builders of help records for numbered families of keys; each call makes a new record.
// Div5Help(2, 5): "除5余数 - 余2分布", tag "除5余数"; Div5CountHelp: "除%d余数 - 余%d个数".
Help Div5Help(int r, int d);
Help Div5CountHelp(int r, int d);
// Odds order (赔序) and match order (场序) families: short name, long memo.
Help PxQHelp(int n);  // "前n", "赔序 - 前n", "赔序"
Help PxHHelp(int n);  // "后n", "赔序 - 后n", "赔序"
Help CxQHelp(int n);  // "前n", "场序 - 前n", "场序"
Help CxHHelp(int n);  // "后n", "场序 - 后n", "场序"

}  // namespace kelto::chart
