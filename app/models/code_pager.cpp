/*
 * Keeps the first row of the shown page and derives the caption and the neighbouring pages from
 * it. Its setters announce new values but leave that row where it is.
 */
#include "models/code_pager.h"

#include <algorithm>

namespace kelto::app {

QVariantList CodePager::sizes() const {
  QVariantList out;
  for (int s : sizes_) out.append(s);
  return out;
}

void CodePager::setTotal(int total) {
  if (total == total_) return;
  total_ = std::max(0, total);
  emit changed();
}

void CodePager::setRowsPerPage(int rows) {
  // A size below 1 is refused, since pageTo() divides by it.
  if (rows < 1 || rows == rows_per_page_) return;
  rows_per_page_ = rows;
  emit changed();
}

void CodePager::setSizes(const QVariantList& sizes) {
  sizes_.clear();
  for (const QVariant& s : sizes) {
    if (s.toInt() > 0) sizes_.push_back(s.toInt());
  }
  emit changed();
}

void CodePager::start(int first_row_index) {
  if (started_) return;
  started_ = true;
  first_ = std::max(0, first_row_index);
  emit changed();
}

QVariantList CodePager::offeredSizes() const {
  std::vector<int> offered;
  for (int s : sizes_) {
    if (s <= total_) offered.push_back(s);
  }
  // Sizes 10, 20 and 50 with a total of 30 and a page size of 25 offer 10, 20, 25.
  if (std::find(offered.begin(), offered.end(), rows_per_page_) == offered.end()) {
    offered.push_back(rows_per_page_);
  }
  std::sort(offered.begin(), offered.end());
  QVariantList out;
  for (int s : offered) out.append(s);
  return out;
}

int CodePager::lastRow() const { return std::min(first_ + rows_per_page_, total_); }

void CodePager::pageTo(int row) {
  started_ = true;
  const int old = first_;
  // Integer division rounds down to the page start: row 27 at size 10 gives 20.
  first_ = rows_per_page_ * (std::max(0, row) / rows_per_page_);
  emit changed();
  if (first_ != old) emit pageChanged(first_);
}

void CodePager::previous() { pageTo(std::max(0, first_ - rows_per_page_)); }

void CodePager::next() {
  if (hasNext()) pageTo(first_ + rows_per_page_);
}

}  // namespace kelto::app
