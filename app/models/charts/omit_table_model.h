#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QHash>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "models/charts/omit_records.h"
#include "models/charts/table_model.h"
#include "wire/rpc.h"

namespace kelto::app {

// The rows of the omission trend page in their shown order. Roles: label, place (the item's
// index in its category), v, x, m, c1 and row (every figure of the item as a map with the
// wire keys). GUI thread only.
class OmitRowList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("OmitRowList belongs to an OmitTableModel")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  struct Entry {
    omit::V2 row;
    int place = 0;
  };
  enum Roles { kLabel = Qt::UserRole + 1, kPlace, kV, kX, kM, kC1, kRow };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return static_cast<int>(entries_.size()); }

  const std::vector<Entry>& entries() const { return entries_; }
  void reset(std::vector<Entry> entries);
  // Reorders the rows with `less` (stable) and reports a layout change.
  template <typename Less>
  void sort(Less less);
  // The row as {"label", "n", "cy", "c2", "c1", "r", "m", "x", "p", "v", "pr", "c", "lc",
  // "lcx"}.
  static QVariantMap RowMap(const omit::V2& row);

 signals:
  void countChanged();

 private:
  std::vector<Entry> entries_;
};

// The omission trend page's model: the statistics of one category of the set at one issue
// (POST /v1/omit/table/<game>), one row per item, the row order chosen by the user and the
// rows opened. Only the reply to the latest request is applied, so the rows always belong to
// the category and issue in force. GUI thread only.
class OmitTableModel : public TableModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::OmitRowList* rows READ rows CONSTANT)
  Q_PROPERTY(QStringList categoryKeys READ categoryKeys NOTIFY rowsChanged)
  Q_PROPERTY(QString currentKey READ currentKey NOTIFY currentChanged)
  Q_PROPERTY(qint64 currentIssue READ currentIssue NOTIFY currentChanged)
  Q_PROPERTY(int sortColumn READ sortColumn NOTIFY sortChanged)
  // Whether the latest draw's reply has come (with or without a draw): the draw tile waits for
  // it, so that it does not ask for the latest draw a second time.
  Q_PROPERTY(bool latestRead READ latestRead NOTIFY currentChanged)
  // The 快乐8 pages show the short statistics table.
  Q_PROPERTY(bool lessTable READ lessTable NOTIFY argumentsChanged)
  Q_PROPERTY(QString funcMemo READ funcMemo CONSTANT)
  // Where the page's one-time tip keeps its closed flag.
  Q_PROPERTY(QString tipKey READ tipKey NOTIFY argumentsChanged)

 public:
  explicit OmitTableModel(QObject* parent = nullptr);
  OmitTableModel(Session& session, Storage& storage, QObject* parent = nullptr);

  OmitRowList* rows() { return &rows_; }
  const OmitRowList& rowList() const { return rows_; }
  QStringList categoryKeys() const { return category_keys_; }
  QString currentKey() const { return current_key_; }
  qint64 currentIssue() const { return current_issue_; }
  // -1 while the rows are in item order.
  int sortColumn() const { return sort_column_.value_or(-1); }
  bool latestRead() const { return latest_read_; }
  bool lessTable() const;
  QString tipKey() const;
  const std::vector<std::pair<QString, omit::Omit>>& omitMap() const { return omit_map_; }

  // Columns: 0 label, 1 current omission, 2 longest omission, 3 mean omission, 4 occurrences.
  // The first sort of a column is descending, the next ascending, and so on.
  Q_INVOKABLE void sort(int column);
  // Whether the column was last sorted ascending (its next sort is descending); true when it
  // was never sorted. The sort arrow shows it.
  Q_INVOKABLE bool sortAscending(int column) const;
  Q_INVOKABLE void onChangeCurType(const QString& key);
  // The same issue again sends nothing.
  Q_INVOKABLE void onChangeIssue(qint64 issue);
  // Whether the row of `label` is opened; false when never recorded.
  Q_INVOKABLE bool showChart(const QString& label) const;
  // Records whether the row of `label` is opened; does not notify.
  Q_INVOKABLE void ShowChart(const QString& label, bool opened);
  // The place of `label` among the first category's item labels; -1 when absent.
  Q_INVOKABLE int placeOf(const QString& label) const;

  void refresh() override;
  static QString funcMemo();
  static QString MissingText() { return QStringLiteral("数据不存在"); }

 signals:
  void rowsChanged();
  void currentChanged();
  void sortChanged();

 protected:
  void afterLoad() override;

 private:
  void clearState();
  void apply(const RpcResult& rpc);

  OmitRowList rows_;
  std::vector<std::pair<QString, omit::Omit>> omit_map_;
  QStringList category_keys_;
  QHash<QString, bool> opened_;
  std::map<int, bool> sort_directions_;
  std::optional<int> sort_column_;
  QString current_key_;
  qint64 current_issue_ = 0;
  bool issue_chosen_ = false;
  bool latest_read_ = false;
};

template <typename Less>
void OmitRowList::sort(Less less) {
  emit layoutAboutToBeChanged();
  std::stable_sort(entries_.begin(), entries_.end(), less);
  emit layoutChanged();
}

}  // namespace kelto::app
