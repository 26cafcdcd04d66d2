#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

#include "wire/chart_records.h"

namespace kelto::app {

// One row of the line data table: a draw with the values of the drawn functions.
struct LineDataItem {
  QString issue;
  QString code;
  std::vector<std::optional<double>> values;  // one per drawn function, in drawn order
  bool selected = false;
};

// The rows behind the line chart's data table: one per draw of a line reply (the server's
// next-issue point, the one without a code, is no draw), columns "期号", "奖号" and one per
// drawn function. Sorting reorders the rows in place; the table shows them a page at a time.
// GUI thread only.
class DessertDataSource : public QAbstractTableModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by LineChartModel")
  Q_PROPERTY(QStringList headers READ headers CONSTANT)
  Q_PROPERTY(int total READ total CONSTANT)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
  Q_PROPERTY(int rowsPerPage READ rowsPerPage WRITE setRowsPerPage NOTIFY pageChanged)
  Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
  Q_PROPERTY(int pageCount READ pageCount NOTIFY pageChanged)
  Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortChanged)
  Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY sortChanged)
  Q_PROPERTY(QString fileName READ fileName CONSTANT)

 public:
  enum Role { kTickedRole = Qt::UserRole + 1, kNumericRole };

  // `funcs` are the drawn functions; `set_names` the names of the whole set, for the file name.
  DessertDataSource(const LinearData& data, const std::vector<FuncItem>& funcs,
                    const QString& set_names, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  QStringList headers() const { return headers_; }
  int total() const { return static_cast<int>(items_.size()); }
  int selectedCount() const { return selected_count_; }
  int rowsPerPage() const { return rows_per_page_; }
  void setRowsPerPage(int rows);
  int page() const { return page_; }
  void setPage(int page);
  int pageCount() const;
  int sortColumn() const { return sort_column_; }
  bool sortAscending() const { return sort_ascending_; }
  // "<first issue>~<last issue>-<points>期(<names>).txt", over the whole reply.
  QString fileName() const { return file_name_; }
  const std::vector<LineDataItem>& items() const { return items_; }

  // Sorts all rows by a column (texts by character order, numbers by value, a missing value
  // as 0) and shows the first page.
  Q_INVOKABLE void sort(int column, bool ascending);
  Q_INVOKABLE void selectAll(bool on);
  // Ticks one row of the shown page.
  Q_INVOKABLE void setTicked(int row, bool on);
  // The table as tab-separated lines, heading first, rows in their current order; a missing
  // value is left out of its line.
  Q_INVOKABLE QString getText() const;
  // Writes getText() as UTF-8 to a local file; false when it cannot be written.
  Q_INVOKABLE bool saveText(const QString& path) const;
  // fileName() in the user's documents folder.
  Q_INVOKABLE QUrl proposedFile() const;

  // A cell value: four decimals, ".0000" dropped, "NaN" for not a number.
  static QString CellText(double value);
  // An exported value: the shortest plain decimal with at least one decimal (7.0, 2.5).
  static QString ExportText(double value);

 signals:
  void selectionChanged();
  void pageChanged();
  void sortChanged();

 private:
  const LineDataItem* itemAt(int row) const;

  std::vector<LineDataItem> items_;
  QStringList headers_;
  QString file_name_;
  int selected_count_ = 0;
  int rows_per_page_ = 10;
  int page_ = 0;
  int sort_column_ = -1;
  bool sort_ascending_ = true;
};

}  // namespace kelto::app
