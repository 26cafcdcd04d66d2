#pragma once

#include <QtQml/qqmlregistration.h>
#include <gmpxx.h>

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "models/selection/selection_records.h"

namespace kelto::app {

// One line of a selection page's ticket list: text, bets, play type (zone and keno) or
// position texts (positional games) and the id that finds it again.
struct TicketLine {
  QString c;
  mpz_class bets = 0;
  BuyType s = BuyType::btNone;
  QStringList v;
  QString id;

  static TicketLine of(const CodeItem& item);
  static TicketLine of(const PosCodeItem& item);
  CodeItem codeItem() const;
  PosCodeItem posItem() const;
};

// The ticket list of a selection model: lines in order with the running total of bets, kept
// incrementally (no resets on insertion or removal). Roles: text, bets and money (decimal
// texts), uid, row (the row number the list shows: 1 first, or 1 last when `countDown`).
// GUI thread only.
class TicketListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by a selection model")
  Q_PROPERTY(int length READ length NOTIFY totalChanged)
  Q_PROPERTY(QString totalBets READ totalBets NOTIFY totalChanged)
  Q_PROPERTY(QString totalMoney READ totalMoney NOTIFY totalChanged)

 public:
  enum Role { kText = Qt::UserRole + 1, kBets, kMoney, kUid, kRow };

  explicit TicketListModel(bool count_down = false, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const std::deque<TicketLine>& lines() const { return lines_; }
  const mpz_class& total() const { return total_; }
  int length() const { return static_cast<int>(lines_.size()); }
  QString totalBets() const { return BigText(total_); }
  QString totalMoney() const { return BigText(total_ * 2); }

  void append(std::vector<TicketLine> lines);
  // Inserts the lines at the head so that the last of them comes first.
  void prepend(std::vector<TicketLine> lines);
  void reset(std::vector<TicketLine> lines);
  // Removes every line with that id; false when there is none.
  bool removeId(const QString& id);
  void clear();

  // Texts in list order; joined by "\r\n".
  Q_INVOKABLE QStringList codesList() const;
  Q_INVOKABLE QString codesText() const;
  // The text of the line with that id; empty when there is none.
  Q_INVOKABLE QString textOf(const QString& id) const;

 signals:
  void totalChanged();

 private:
  bool count_down_;
  std::deque<TicketLine> lines_;
  mpz_class total_ = 0;
};

}  // namespace kelto::app
