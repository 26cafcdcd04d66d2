/*
 * Turns the points of a line reply into table rows once, in the constructor, and serves them to a
 * Qt view one page at a time. Row numbers from the view are relative to the shown page; itemAt()
 * adds the page offset and gives data() and setTicked() their bounds check. Sorting, selectAll()
 * and export work on the full row list, so ticks travel with their rows and getText() includes
 * pages that are not shown. Page and sort changes run inside a model reset because they change
 * which draw a row number stands for.
 */
#include "models/charts/dessert_data_source.h"

#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace kelto::app {

// Headings and values are filled in the same order of funcs, so column c shows values[c - 2];
// data() and sort() rely on that offset.
DessertDataSource::DessertDataSource(const LinearData& data, const std::vector<FuncItem>& funcs,
                                     const QString& set_names, QObject* parent)
    : QAbstractTableModel(parent) {
  headers_ = {QStringLiteral("期号"), QStringLiteral("奖号")};
  for (const FuncItem& f : funcs) headers_.push_back(f.h.n);
  const auto& points = data.v;
  // Only the server's next-issue point has no code; a short reply has none.
  const size_t draws =
      !points.empty() && points.back().c.isEmpty() ? points.size() - 1 : points.size();
  items_.reserve(draws);
  for (size_t i = 0; i < draws; ++i) {
    const LinearSales& p = points[i];
    LineDataItem item{QString::number(p.i), p.c, {}, false};
    item.values.reserve(funcs.size());
    for (const FuncItem& f : funcs) item.values.push_back(p.value(f.k));
    items_.push_back(std::move(item));
  }
  // An empty reply has no first or last point, so the name stays empty. Otherwise the range and
  // the count include the next-issue point: three draws plus that point give a count of 4.
  if (!points.empty()) {
    file_name_ = QString::number(points.front().i) + u'~' + QString::number(points.back().i) +
                 u'-' + QString::number(points.size()) + QStringLiteral("期(") + set_names +
                 QStringLiteral(").txt");
  }
}

// With 23 rows at 10 a page, page 2 starts at row 20 and holds 3. A valid parent is a cell, and
// cells of a table have no children.
int DessertDataSource::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  const int start = page_ * rows_per_page_;
  return std::clamp(total() - start, 0, rows_per_page_);
}

int DessertDataSource::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

// The bound is the shown page's row count, which keeps the sum inside items_: on page 2 of 23
// rows, row 2 is item 22 and row 3 gives null.
const LineDataItem* DessertDataSource::itemAt(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return &items_[static_cast<size_t>(page_ * rows_per_page_ + row)];
}

QVariant DessertDataSource::data(const QModelIndex& index, int role) const {
  const LineDataItem* item = itemAt(index.row());
  if (!item || index.column() < 0 || index.column() >= columnCount()) return {};
  if (role == kTickedRole) return item->selected;
  const int column = index.column();
  if (role == kNumericRole) return column >= 2;
  if (role != Qt::DisplayRole) return {};
  if (column == 0) return item->issue;
  if (column == 1) return item->code;
  const std::optional<double>& v = item->values[static_cast<size_t>(column - 2)];
  return v ? CellText(*v) : QString();
}

QHash<int, QByteArray> DessertDataSource::roleNames() const {
  return {{Qt::DisplayRole, "display"}, {kTickedRole, "ticked"}, {kNumericRole, "numeric"}};
}

void DessertDataSource::setRowsPerPage(int rows) {
  rows = std::max(1, rows);
  if (rows == rows_per_page_) return;
  beginResetModel();
  rows_per_page_ = rows;
  // The old page number would point at other draws under the new page size, so paging starts over.
  page_ = 0;
  endResetModel();
  emit pageChanged();
}

// Rounds up: 23 rows at 10 a page give 32 / 10 = 3. An empty table still counts one page, which
// keeps the upper clamp bound in setPage() at 0 instead of -1.
int DessertDataSource::pageCount() const {
  return std::max(1, (total() + rows_per_page_ - 1) / rows_per_page_);
}

void DessertDataSource::setPage(int page) {
  page = std::clamp(page, 0, pageCount() - 1);
  if (page == page_) return;
  beginResetModel();
  page_ = page;
  endResetModel();
  emit pageChanged();
}

void DessertDataSource::sort(int column, bool ascending) {
  if (column < 0 || column >= columnCount()) return;
  beginResetModel();
  const auto less = [column](const LineDataItem& a, const LineDataItem& b) {
    // Issues compare as text, which matches their number order while they have equally many
    // digits; "9" would come after "10".
    if (column == 0) return a.issue < b.issue;
    if (column == 1) return a.code < b.code;
    const size_t i = static_cast<size_t>(column - 2);
    return a.values[i].value_or(0) < b.values[i].value_or(0);
  };
  if (ascending) {
    std::stable_sort(items_.begin(), items_.end(), less);
  } else {
    // Swapping the arguments keeps equal rows in their earlier order; reversing an ascending
    // result would turn them round.
    std::stable_sort(items_.begin(), items_.end(),
                     [&less](const LineDataItem& a, const LineDataItem& b) { return less(b, a); });
  }
  sort_column_ = column;
  sort_ascending_ = ascending;
  page_ = 0;
  endResetModel();
  emit sortChanged();
  emit pageChanged();
}

void DessertDataSource::selectAll(bool on) {
  for (LineDataItem& item : items_) item.selected = on;
  selected_count_ = on ? total() : 0;
  // Flags change on other pages too, but the view knows just the shown rows and reads the others
  // after the reset in setPage(). An empty table has no index to report.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit selectionChanged();
}

void DessertDataSource::setTicked(int row, bool on) {
  const LineDataItem* shown = itemAt(row);
  // A repeated tick must stop here, since the counter below moves by one for each call that gets
  // past.
  if (!shown || shown->selected == on) return;
  items_[static_cast<size_t>(page_ * rows_per_page_ + row)].selected = on;
  selected_count_ += on ? 1 : -1;
  emit dataChanged(index(row, 0), index(row, columnCount() - 1), {kTickedRole});
  emit selectionChanged();
}

QString DessertDataSource::getText() const {
  QStringList lines{headers_.join(u'\t')};
  for (const LineDataItem& item : items_) {
    QStringList cells{item.issue, item.code};
    for (const std::optional<double>& v : item.values) {
      if (v) cells.push_back(ExportText(*v));
    }
    lines.push_back(cells.join(u'\t'));
  }
  return lines.join(u'\n');
}

bool DessertDataSource::saveText(const QString& path) const {
  const QByteArray bytes = getText().toUtf8();
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed or short
  // write leaves an existing file as it was.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QUrl DessertDataSource::proposedFile() const {
  return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                             u'/' + file_name_);
}

QString DessertDataSource::CellText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  QString text = QString::number(value, 'f', 4);
  // The check runs on the rounded text: 6.99999 becomes "7.0000" and then "7", while 2.5 stays
  // "2.5000".
  if (text.endsWith(QStringLiteral(".0000"))) text.chop(5);
  return text;
}

QString DessertDataSource::ExportText(double value) {
  if (std::isnan(value)) return QStringLiteral("NaN");
  // Infinity must leave here, because the last step would find no point in its text and append
  // ".0".
  if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  if (!text.contains(u'.')) text += QStringLiteral(".0");
  return text;
}

}  // namespace kelto::app
