#pragma once

// The trend table: one row per draw, oldest first, and per requested key one column of small
// cells (typically one per possible value). Column functions fill the rows; the passes then add
// omission counts, footer statistics and pattern marks. Wire form: FORMAT.md.
//
// A table belongs to the one request that builds it: nothing here is safe for concurrent
// writers, and nothing is shared except the headers it copies.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/cell_pool.h"
#include "chart/help.h"
#include "codes/buffer.h"
#include "lot/time.h"

namespace kelto::chart {

using Bytes = std::span<const uint8_t>;

// One decoded draw of a chart: the chart row handed to every column function.
struct Code {
  codes::ByteBuffer value;  // the draw's numbers as the game's codec decodes them
  int index = 0;            // position in the history, 0 for the oldest
  int64_t issue = 0;
  lot::Time date;
};

class PreviousDraws;

// The second argument of every column function: the draw being computed and all draws of the
// table, oldest first, so that a column can look back; and the request's lookup of the draws
// before the oldest row (previous.h), shared by the table's columns, null outside a table
// request.
struct Params {
  const Code* code = nullptr;
  std::span<const Code> history;
  PreviousDraws* previous = nullptr;
};

// One cell. A cell whose count is not 0 is a hit. Marks only grow.
//
// A table holds millions of cells, most of them an omission count alone, so a cell is 24 bytes:
// a text of up to three bytes (a number below 1000, one Chinese character) sits in the cell, a
// longer one with the rare extras outside it.
class FtCell {
 public:
  FtCell() = default;
  FtCell(const FtCell& other);
  FtCell& operator=(const FtCell& other);
  FtCell(FtCell&& other) noexcept;
  FtCell& operator=(FtCell&& other) noexcept;

  uint32_t stat = 0;  // "s": bit m set for mark m
  int miss = 0;       // "m": omission count, or a footer statistic
  int count = 0;      // "c": hits

  // "t".
  std::string_view text() const;
  void PutText(std::string_view t);  // the text alone

  bool Has(FtCellStat mark) const { return (stat >> mark) & 1u; }
  void Mark(FtCellStat mark) { stat |= 1u << mark; }
  bool Hit() const { return count != 0; }

  // "d", "id", "tid"; rare, so kept outside the cell.
  const std::string& tooltip() const;
  const std::string& id() const;
  const std::vector<std::string>& target_id() const;
  void SetTooltip(std::string text);
  void SetId(std::string id);
  void AddTargetId(std::string id);

  // The setters column functions use.
  void SetText(std::string_view t);  // text; count + 1
  void SetValue(int64_t v);          // text = v in decimal; count + 1
  void SetByteValue(uint8_t v) { SetValue(v); }
  void SetLgc(uint8_t v);               // text = v; count = 0; mark 14
  void SetLgcText(std::string_view t);  // text; count = 0; mark 14
  // Only on a cell with marks: drops mark 14 (and resets count) when present, then text and
  // count + 1. A cell without marks is left as it is.
  void SetLgcValue(std::string_view t);
  void SetMiss(int v);  // miss; mark 2
  void MissLayer() { Mark(kTsYl); }
  void SetStatsText(std::string_view t);  // text; marks 1 and 2
  void SetStats(FtCellStat mark) { Mark(mark); }
  void SetOmitText(std::string_view t);  // text; count = 1; marks 13 and 1
  void SetBlueText(std::string_view t);  // text; count = 1; mark 15
  // text; count = 0; mark 16; id "column.index".
  void SetPreText(size_t column, size_t index, std::string_view t);

  bool Empty() const;

 private:
  static constexpr size_t kShortText = 3;
  static constexpr uint8_t kLongText = 0xFF;  // text_size_: the text is extra_->text

  struct Extra {
    std::string text;  // a text longer than kShortText
    std::string tooltip;
    std::string id;
    std::vector<std::string> target_id;
  };
  Extra& extra();

  uint8_t text_size_ = 0;
  char short_text_[kShortText] = {};
  std::unique_ptr<Extra> extra_;
};
static_assert(sizeof(FtCell) == 24);

class FtColumn;

// The row a column function writes. Its width is that of the column's first row: the first row
// sets it with Resize, later rows keep it whatever they ask. Cells are reached only through
// operator[], which hands out a throw-away cell for an index outside the row, so a value that
// does not fit writes nothing.
class FtRow {
 public:
  FtRow(FtColumn& column, size_t row) : column_(&column), row_(row) {}
  void Resize(size_t n);
  size_t size() const;
  FtCell& operator[](size_t i);

 private:
  FtColumn* column_;
  size_t row_;
  FtCell scratch_;
};

// A column: rows of equal width in one contiguous cell store.
class FtColumn {
 public:
  size_t width() const { return width_; }
  size_t rows() const { return rows_; }
  // Hint: the number of rows the column will hold (draws and footer).
  void ReserveRows(size_t n) { reserve_rows_ = n; }

  // Appends a row of `width` empty cells (the first row: of the width its writer sets).
  FtRow AppendRow();
  // Appends rows of n empty cells each (for a column not yet sized: sets its width).
  void AppendEmptyRows(size_t count, size_t n);
  // Moves the rows of `other` (of the same width) to the end of this column.
  void AppendColumn(FtColumn&& other);

  // The cell, or null outside the column.
  FtCell* Find(size_t row, size_t cell) {
    return row < rows_ && cell < width_ ? &cells_[row * width_ + cell] : nullptr;
  }
  const FtCell* Find(size_t row, size_t cell) const {
    return row < rows_ && cell < width_ ? &cells_[row * width_ + cell] : nullptr;
  }
  std::span<const FtCell> Row(size_t row) const { return {cells_.data() + row * width_, width_}; }

 private:
  friend class FtRow;
  std::vector<FtCell, PoolAllocator<FtCell>> cells_;
  size_t width_ = 0;
  size_t rows_ = 0;
  size_t reserve_rows_ = 0;
};

// Statistics block of an omission table. JSON {"c", "r": {"n", "x"}}.
struct FtStats {
  int64_t count = 0;
  int64_t issue_min = 0;
  int64_t issue_max = 0;
};

// JSON {"l", "v"}.
struct BarSales {
  std::string label;
  uint32_t value = 0;
};

// The trend table. JSON {"s" (when set), "c", "v" (when not empty), "h"}; the footer is
// written as the last rows of each column.
class FtTable {
 public:
  std::optional<FtStats> stats;
  std::vector<FtColumn> column;
  std::vector<FtColumn> footer;  // one per column, until AppendFooter
  std::map<std::string, std::vector<BarSales>> bar_sales;
  std::vector<ChartItem> header;  // one per column, the issue header first

  // n + 1 empty columns and the issue header.
  void Init(size_t n);
  // Appends a copy of each key's header; a key without header throws "找不到查询的内容".
  void InitHeader(std::span<const std::string> keys,
                  const std::map<std::string, ChartItem>& headers);

  // The passes, each over the draw rows of one column (0 is the issue column). See table.cpp.
  void InitFooter(size_t c);
  void CalcColumn(size_t c);
  void CalcMissLayer(size_t c);
  void CalcLh(size_t c);
  void CalcCh(size_t c);
  void CalcLine(size_t c);
  // All passes of column c in order; touches only column c and its footer, so the columns of
  // one table may run side by side.
  void RunColumnPasses(size_t c);
  // All passes of every column in order, then AppendFooter.
  void RunPasses();
  // Appends each column's footer rows to the column.
  void AppendFooter();

 private:
  const ChartItem* HeaderOf(size_t c) const { return c < header.size() ? &header[c] : nullptr; }
};

// Footer rows in order.
enum FooterRow : size_t { kPreRow = 0, kCountRow, kAverageRow, kMaxRow, kRunRow, kFooterRows };

}  // namespace kelto::chart
