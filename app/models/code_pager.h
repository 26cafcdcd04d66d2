#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>
#include <vector>

namespace kelto::app {

// The paging of a long code list: the first row of the shown page, moved only by pageTo()
// (and previous()/next(), which go through it) to a multiple of the page size. The caption's
// last row is min(first + page size, total). GUI thread only.
class CodePager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int total READ total WRITE setTotal NOTIFY changed)
  Q_PROPERTY(int rowsPerPage READ rowsPerPage WRITE setRowsPerPage NOTIFY changed)
  Q_PROPERTY(QVariantList sizes READ sizes WRITE setSizes NOTIFY changed)
  Q_PROPERTY(int firstRowIndex READ firstRowIndex NOTIFY changed)
  Q_PROPERTY(QVariantList offeredSizes READ offeredSizes NOTIFY changed)
  Q_PROPERTY(int firstRow READ firstRow NOTIFY changed)
  Q_PROPERTY(int lastRow READ lastRow NOTIFY changed)
  Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY changed)
  Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)

 public:
  explicit CodePager(QObject* parent = nullptr) : QObject(parent) {}

  int total() const { return total_; }
  int rowsPerPage() const { return rows_per_page_; }
  QVariantList sizes() const;
  int firstRowIndex() const { return first_; }
  void setTotal(int total);
  void setRowsPerPage(int rows);
  void setSizes(const QVariantList& sizes);
  // Takes the start row once, before the first pageTo().
  Q_INVOKABLE void start(int first_row_index);

  // The sizes not above the total, plus the current page size in any case, ascending.
  QVariantList offeredSizes() const;
  int firstRow() const { return first_ + 1; }
  int lastRow() const;
  bool hasPrevious() const { return first_ > 0; }
  bool hasNext() const { return first_ + rows_per_page_ < total_; }

  // Moves to the page holding `row`; emits pageChanged when the first row changes.
  Q_INVOKABLE void pageTo(int row);
  Q_INVOKABLE void previous();
  Q_INVOKABLE void next();

 signals:
  void changed();
  void pageChanged(int first_row_index);

 private:
  std::vector<int> sizes_;
  int total_ = 0;
  int rows_per_page_ = 10;
  int first_ = 0;
  bool started_ = false;
};

}  // namespace kelto::app
