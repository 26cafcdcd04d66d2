/*
 * Holds the cells of a trend table compactly and turns hits into omission counts, footer
 * statistics, pattern marks and link ids. Column functions write through FtRow into the cell store
 * of an FtColumn; a cell whose count is not 0 is a hit. Init and InitHeader line up headers with
 * columns, the issue column first. Once the draw rows are filled, the passes go over them column
 * by column. AppendFooter has to come last, because the passes take the rows of a column for
 * draws.
 */
#include "chart/table.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include "lib/error.h"

namespace kelto::chart {
namespace {

const std::string kNoText;
const std::vector<std::string> kNoIds;

}  // namespace

FtCell::FtCell(const FtCell& other)
    : stat(other.stat),
      miss(other.miss),
      count(other.count),
      text_size_(other.text_size_),
      extra_(other.extra_ ? std::make_unique<Extra>(*other.extra_) : nullptr) {
  std::memcpy(short_text_, other.short_text_, kShortText);
}

FtCell& FtCell::operator=(const FtCell& other) {
  // The copy is complete before this cell changes, so a failed allocation leaves the old content
  // in place.
  if (this != &other) *this = FtCell(other);
  return *this;
}

// The source's text size drops to 0 because its extras move away; left at kLongText it would claim
// a text it no longer holds. Its marks, miss and count stay.
FtCell::FtCell(FtCell&& other) noexcept
    : stat(other.stat),
      miss(other.miss),
      count(other.count),
      text_size_(std::exchange(other.text_size_, 0)),
      extra_(std::move(other.extra_)) {
  std::memcpy(short_text_, other.short_text_, kShortText);
}

FtCell& FtCell::operator=(FtCell&& other) noexcept {
  stat = other.stat;
  miss = other.miss;
  count = other.count;
  text_size_ = std::exchange(other.text_size_, 0);
  std::memcpy(short_text_, other.short_text_, kShortText);
  extra_ = std::move(other.extra_);
  return *this;
}

std::string_view FtCell::text() const {
  if (text_size_ != kLongText) return {short_text_, text_size_};
  return extra_ ? std::string_view(extra_->text) : std::string_view();
}

// Sizes are bytes, not characters: 降 takes three in UTF-8 and stays in the cell, 上升 takes six and
// goes to the extras. Count and marks are left to the callers.
void FtCell::PutText(std::string_view t) {
  if (t.size() <= kShortText) {
    std::memcpy(short_text_, t.data(), t.size());
    text_size_ = static_cast<uint8_t>(t.size());
    // Drops a former long text but keeps the block, which may hold a tooltip or ids.
    if (extra_) extra_->text.clear();
  } else {
    extra().text.assign(t);
    text_size_ = kLongText;
  }
}

const std::string& FtCell::tooltip() const { return extra_ ? extra_->tooltip : kNoText; }
const std::string& FtCell::id() const { return extra_ ? extra_->id : kNoText; }
const std::vector<std::string>& FtCell::target_id() const {
  return extra_ ? extra_->target_id : kNoIds;
}

FtCell::Extra& FtCell::extra() {
  if (!extra_) extra_ = std::make_unique<Extra>();
  return *extra_;
}
void FtCell::SetTooltip(std::string t) { extra().tooltip = std::move(t); }
void FtCell::SetId(std::string id) { extra().id = std::move(id); }
void FtCell::AddTargetId(std::string id) { extra().target_id.push_back(std::move(id)); }

void FtCell::SetText(std::string_view t) {
  PutText(t);
  ++count;
}
void FtCell::SetValue(int64_t v) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  SetText({digits, static_cast<size_t>(end - digits)});
}
void FtCell::SetLgc(uint8_t v) {
  char digits[4];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  SetLgcText({digits, static_cast<size_t>(end - digits)});
}
void FtCell::SetLgcText(std::string_view t) {
  PutText(t);
  count = 0;
  Mark(kTsLgc);
}
// A cell with mark 14 starts over and ends at count 1. One with other marks keeps counting, so 1
// becomes 2.
void FtCell::SetLgcValue(std::string_view t) {
  if (stat == 0) return;
  if (Has(kTsLgc)) {
    stat &= ~(1u << kTsLgc);
    count = 0;
  }
  SetText(t);
}
void FtCell::SetMiss(int v) {
  miss = v;
  Mark(kTsStats);
}
void FtCell::SetStatsText(std::string_view t) {
  PutText(t);
  Mark(kTsTxt);
  Mark(kTsStats);
}
void FtCell::SetOmitText(std::string_view t) {
  PutText(t);
  count = 1;
  Mark(kTsOmit);
  Mark(kTsTxt);
}
void FtCell::SetBlueText(std::string_view t) {
  PutText(t);
  count = 1;
  Mark(kTsBlue);
}
void FtCell::SetPreText(size_t column, size_t index, std::string_view t) {
  PutText(t);
  count = 0;
  Mark(kTsPre);
  // CalcLine writes the same "column.index" form as the target of a line's newest hit, so both
  // formats must change together.
  SetId(fmt::format("{}.{}", column, index));
}

bool FtCell::Empty() const {
  return stat == 0 && text().empty() && miss == 0 && count == 0 &&
         (!extra_ || (extra_->tooltip.empty() && extra_->id.empty() && extra_->target_id.empty()));
}

// The cells of the first row come into being here. Without this call the width stays 0 and writes
// to the row end in the scratch cell.
void FtRow::Resize(size_t n) {
  FtColumn& c = *column_;
  if (row_ != 0 || c.rows_ != 1) return;  // only the first row sizes its column
  c.width_ = n;
  c.cells_.resize(n);
}

size_t FtRow::size() const { return column_->width_; }

FtCell& FtRow::operator[](size_t i) {
  FtColumn& c = *column_;
  if (i < c.width_) return c.cells_[row_ * c.width_ + i];
  // Cleared at each access outside the row, so an earlier stray write cannot be read back.
  scratch_ = FtCell();
  return scratch_;
}

FtRow FtColumn::AppendRow() {
  ++rows_;
  // The width is known only after the first row has been written, so the reservation waits for the
  // second. A hint of 105 rows at width 10 reserves 1050 cells.
  if (rows_ == 2 && reserve_rows_ > 2) cells_.reserve(reserve_rows_ * width_);
  if (rows_ > 1) cells_.resize(rows_ * width_);
  return FtRow(*this, rows_ - 1);
}

void FtColumn::AppendEmptyRows(size_t count, size_t n) {
  if (rows_ == 0) width_ = n;
  rows_ += count;
  cells_.resize(rows_ * width_);
}

void FtColumn::AppendColumn(FtColumn&& other) {
  if (other.rows_ == 0) return;
  // A cell lies at row * width + cell, so rows of another width would shift what follows them.
  KELTO_ASSERT(rows_ == 0 || other.width_ == width_);
  if (rows_ == 0) width_ = other.width_;
  cells_.insert(cells_.end(), std::make_move_iterator(other.cells_.begin()),
                std::make_move_iterator(other.cells_.end()));
  rows_ += other.rows_;
  other.cells_.clear();
  other.rows_ = 0;
}

void FtTable::Init(size_t n) {
  column.assign(n + 1, FtColumn());
  footer.assign(n + 1, FtColumn());
  header.clear();
  header.push_back(IssueHeader());
}

void FtTable::InitHeader(std::span<const std::string> keys,
                         const std::map<std::string, ChartItem>& headers) {
  // Headers follow the order of the keys: key i belongs to column i + 1. When a key is unknown,
  // the headers before it have already been appended.
  for (const std::string& key : keys) {
    auto it = headers.find(key);
    if (it == headers.end()) throw Error("找不到查询的内容");
    header.push_back(it->second);
  }
}

// Five footer rows of the column's width: pre-selection, count, average omission, maximum
// omission, longest run. Column 0 gets their labels; a column that allows pre-selection gets
// its labels in the pre-selection row.
void FtTable::InitFooter(size_t c) {
  if (c >= column.size()) return;
  FtColumn& f = footer[c];
  f = FtColumn();
  // Takes its width from the column, so the draw rows must be written first.
  f.AppendEmptyRows(kFooterRows, column[c].width());
  if (c == 0) {
    static const char* const kLabels[kFooterRows] = {"预选号码", "出现总数", "平均遗漏", "最大遗漏",
                                                     "最大连出"};
    for (size_t r = 0; r < kFooterRows; ++r) {
      if (FtCell* cell = f.Find(r, 0)) cell->SetStatsText(kLabels[r]);
    }
    return;
  }
  const ChartItem* h = HeaderOf(c);
  if (!h || !h->allow_pre) return;
  for (size_t i = 0; i < h->sub_title.size(); ++i) {
    if (FtCell* cell = f.Find(kPreRow, i)) cell->SetPreText(c, i, h->sub_title[i]);
  }
}

// Omission of every cell and the footer statistics. Skipped for the issue column, for headers
// of mark 0 or 7 and for tables of two rows or fewer.
void FtTable::CalcColumn(size_t c) {
  if (c == 0 || c >= column.size()) return;
  const ChartItem* h = HeaderOf(c);
  if (!h || h->stat == kTsNo || h->stat == kTsCh) return;
  FtColumn& col = column[c];
  const size_t n = col.rows();
  if (n <= 2) return;
  FtColumn& f = footer[c];
  // Hit, miss, hit gives the omissions 0, 1, 0: two hits, sum 1 over one missed row, hence average
  // 1, maximum 1 and longest run 1.
  for (size_t j = 0; j < col.width(); ++j) {
    int run = 0, longest = 0, hits = 0, largest = 0, omission = 0;
    int64_t sum = 0;
    for (size_t r = 0; r < n; ++r) {
      FtCell& cell = *col.Find(r, j);
      if (cell.Hit()) {
        ++run;
        longest = std::max(longest, run);
        ++hits;
        largest = std::max(largest, omission);
        omission = 0;
      } else {
        ++omission;
        run = 0;
      }
      cell.miss = omission;
      sum += omission;
    }
    // The sum is divided by the missed rows, not by n: 30 misses add up to 465, and 465 / 30 is
    // cut to 15. The lower bound of 1 avoids dividing by zero when each row is a hit.
    int64_t divisor = std::max<int64_t>(static_cast<int64_t>(n) - hits, 1);
    // The trailing omission after the last hit is not counted in the maximum.
    int shown_max = largest == 0 ? static_cast<int>(n) : largest;
    const int values[] = {hits, static_cast<int>(sum / divisor), shown_max, longest};
    for (size_t k = 0; k < 4; ++k) {
      if (FtCell* cell = f.Find(kCountRow + k, j)) cell->SetMiss(values[k]);
    }
  }
}

// Marks, per cell index, the omission run that reaches the newest draw.
void FtTable::CalcMissLayer(size_t c) {
  if (c == 0 || c >= column.size()) return;
  FtColumn& col = column[c];
  for (size_t j = 0; j < col.width(); ++j) {
    // Goes back from the newest draw and stops at the first omission of 0, so it relies on
    // CalcColumn having run. An older run behind a hit stays unmarked.
    for (size_t r = col.rows(); r-- > 0;) {
      FtCell& cell = *col.Find(r, j);
      if (cell.miss == 0) break;
      cell.MissLayer();
    }
  }
}

// Pattern marks of a mark-4 column: repeats (7), neighbours (4), diagonals (6, 10, 8), runs in a
// row (5) and skips (9).
void FtTable::CalcLh(size_t c) {
  if (c >= column.size()) return;
  const ChartItem* h = HeaderOf(c);
  if (!h || h->stat != kTsLh) return;
  FtColumn& col = column[c];
  const size_t n = col.rows(), w = col.width();
  auto hit = [&](size_t r, size_t j) {
    const FtCell* cell = col.Find(r, j);
    return cell && cell->Hit();
  };
  auto positive = [&](size_t r, size_t j) {
    const FtCell* cell = col.Find(r, j);
    return cell && cell->count > 0;
  };
  std::vector<FtCell*> got;
  // Follows hits from (r, j) towards newer rows, one cell sideways per row. Three or more get
  // marks 6 and 10; from two on, those after the first get mark 8. It starts at each hit, so the
  // tail of a diagonal is walked again, which changes nothing because marks accumulate.
  auto diagonal = [&](size_t r, size_t j, int step) {
    got.clear();
    for (size_t i = r, k = j; i < n && k < w && positive(i, k); ++i) {
      got.push_back(col.Find(i, k));
      if (step < 0 && k == 0) break;
      k = step > 0 ? k + 1 : k - 1;
    }
    for (size_t k = 0; k < got.size(); ++k) {
      if (got.size() >= 3) {
        got[k]->Mark(kTsXl);
        got[k]->Mark(kTsZlXl);
      }
      if (got.size() >= 2 && k > 0) got[k]->Mark(kTsBh);
    }
  };
  // gap counts the misses since the last hit of a cell index, or since row 0. streak counts hits
  // that follow no gap, so a run from row 0 counts in full and a later run counts without its
  // first hit.
  std::vector<size_t> gap(w, 0), streak(w, 0);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < w; ++j) {
      FtCell& cell = *col.Find(i, j);
      if (cell.Hit()) {
        if (i > 0 && gap[j] == 0) cell.Mark(kTsCh);
        if (j > 0 && hit(i, j - 1)) cell.Mark(kTsLh);
        if (gap[j] == 0) ++streak[j];
        gap[j] = 0;
        diagonal(i, j, 1);
        if (j > 0) diagonal(i, j, -1);
      } else {
        ++gap[j];
        // Compares the cell index with the row count, as the app's tables expect: only a run
        // from row 0 in a low cell gains its first cell here.
        if (j < n) {
          if (streak[j] >= 3) {
            // Hits in rows 0, 1 and 2 and a miss in row 3 give streak 3, which marks rows 2, 1 and
            // 0. Row 0 had no mark 7 before, having no draw to repeat.
            for (size_t k = 1; k <= streak[j] && k <= i; ++k) col.Find(i - k, j)->Mark(kTsCh);
          }
          streak[j] = 0;
        }
      }
    }
  }
  for (size_t i = 0; i < n; ++i) {
    size_t run = 0;
    for (size_t j = 0; j < w; ++j) {
      if (hit(i, j)) {
        ++run;
        continue;
      }
      if (run >= 3) {
        // The range includes j, the miss that ends the run: hits in cells 2, 3 and 4 mark cells 2
        // to 5.
        for (size_t k = j - run; k <= j; ++k) col.Find(i, k)->Mark(kTsZl);
      }
      run = 0;
    }
  }
  for (size_t i = 2; i < n; ++i) {
    for (size_t j = 0; j < w; ++j) {
      if (hit(i, j) && hit(i - 2, j) && !hit(i - 1, j)) col.Find(i, j)->Mark(kTsTh);
    }
  }
}

// Repeats by equal text in a mark-7 column.
void FtTable::CalcCh(size_t c) {
  if (c >= column.size()) return;
  const ChartItem* h = HeaderOf(c);
  if (!h || h->stat != kTsCh) return;
  FtColumn& col = column[c];
  for (size_t r = 1; r < col.rows(); ++r) {
    for (size_t j = 0; j < col.width(); ++j) {
      const FtCell& before = *col.Find(r - 1, j);
      FtCell& cell = *col.Find(r, j);
      // Texts are compared as they stand, so 2:1 and 1:2 are no repeat.
      if (before.count >= 1 && cell.count >= 1 && before.text() == cell.text()) cell.Mark(kTsCh);
    }
  }
}

// Lines from each pre-selection cell l through the hits on a straight line of slope 1, 2 or 3
// going back in time; a line needs three hits.
void FtTable::CalcLine(size_t c) {
  if (c >= column.size()) return;
  const ChartItem* h = HeaderOf(c);
  if (!h || !h->allow_pre) return;
  FtColumn& col = column[c];
  const size_t n = col.rows(), w = col.width();
  if (w < 3 || n < 2) return;
  std::vector<std::pair<size_t, FtCell*>> got;
  // got runs from the newest hit back. The newest points to the pre-selection cell, an older one
  // to the entry before it, whose id was set one step earlier. A cell on several lines collects
  // one target per line, while its id comes out the same.
  auto link = [&](size_t l) {
    if (got.size() < 3) return;
    for (size_t k = 0; k < got.size(); ++k) {
      auto [row, cell] = got[k];
      cell->SetId(fmt::format("{}-{}", row, cell->text()));
      cell->AddTargetId(k == 0 ? fmt::format("{}.{}", c, l) : got[k - 1].second->id());
    }
  };
  // k is the slope and t the number of draws back. Misses on the way are passed over, so the three
  // hits need not be in successive draws.
  for (size_t k = 1; k <= 3; ++k) {
    for (size_t l = 0; l + 3 <= w; ++l) {
      got.clear();
      for (size_t t = 1; t < n && l + t * k <= w - 1; ++t) {
        FtCell* cell = col.Find(n - t, l + t * k);
        if (cell->Hit()) got.emplace_back(n - t, cell);
      }
      link(l);
      got.clear();
      // The bound t * k <= l keeps the unsigned index from wrapping below 0.
      for (size_t t = 1; t < n && t * k <= l; ++t) {
        FtCell* cell = col.Find(n - t, l - t * k);
        if (cell->Hit()) got.emplace_back(n - t, cell);
      }
      link(l);
    }
  }
}

// InitFooter goes first because CalcColumn writes into its rows; CalcMissLayer goes after
// CalcColumn because it reads the omissions.
void FtTable::RunColumnPasses(size_t c) {
  InitFooter(c);
  CalcColumn(c);
  CalcMissLayer(c);
  CalcLh(c);
  CalcCh(c);
  CalcLine(c);
}

void FtTable::RunPasses() {
  for (size_t c = 0; c < column.size(); ++c) RunColumnPasses(c);
  // Passes run after this point would count the footer rows as draws.
  AppendFooter();
}

void FtTable::AppendFooter() {
  for (size_t c = 0; c < column.size() && c < footer.size(); ++c) {
    column[c].AppendColumn(std::move(footer[c]));
  }
}

}  // namespace kelto::chart
