#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QString>
#include <optional>

#include "models/base_model.h"
#include "wire/sport_records.h"

namespace kelto::app {

class Session;
class JcZqBonusModel;

// The single tickets of the bonus optimiser, one row each in the current order.
class JcZqBonusRows : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by JcZqBonusModel")

 public:
  enum Role {
    ItemsRole = Qt::UserRole + 1,  // [{week, title}] per ticket item
    SingleRole,                    // `b` with two decimals
    BetsRole,                      // multiple × n
    BonusRole,                     // the row's bonus with two decimals
    MultipleRole,
  };

  explicit JcZqBonusRows(JcZqBonusModel& owner);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void reset();
  void changedRow(int row);

 private:
  JcZqBonusModel& owner_;
};

// "奖金优化": the server prices every single ticket of a ticket text; the plan beside
// "计划购买" is shared out among them by one of three optimisations, and each row's multiple
// can be raised or lowered by hand. GUI thread only.
class JcZqBonusModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int optType READ optType NOTIFY changed)
  Q_PROPERTY(QString plan READ plan WRITE setPlan NOTIFY planChanged)
  Q_PROPERTY(qint64 buy READ buy NOTIFY changed)
  Q_PROPERTY(QString money READ money NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(JcZqBonusRows* rows READ rows CONSTANT)

 public:
  static constexpr int kGame = 20;
  // The largest plan in 元: its multiples and prizes still fit the rows' columns.
  static constexpr qint64 kMaxPlan = 100000;

  explicit JcZqBonusModel(QObject* parent = nullptr);
  JcZqBonusModel(Session& session, QObject* parent = nullptr);

  // Plan "300", then query.
  Q_INVOKABLE void init(const QString& text);
  Q_INVOKABLE void query(const QString& text);
  Q_INVOKABLE void plusBonus(int row);
  Q_INVOKABLE void minusBonus(int row);
  // Applies optimisation 0 "平稳盈利", 1 "中奖优先" or 2 "奖金优先" to the plan of money
  // (⌊plan / 2⌋ multiples), from multiples of 1. A plan that is no whole number of 1 to
  // kMaxPlan 元, or less than 2 元 a ticket, is refused with a message and the rows stay.
  Q_INVOKABLE void changeOptType(int type);
  Q_INVOKABLE QString getCode() const;
  Q_INVOKABLE QString shareCode() const;

  int optType() const { return opt_type_; }
  QString plan() const { return plan_; }
  void setPlan(const QString& text);
  qint64 buy() const { return prize_ ? prize_->buy() : 0; }
  QString money() const;
  int count() const;
  JcZqBonusRows* rows() { return rows_; }

  const JcZqResult* row(int index) const;
  // Takes a reply as if it came from the server (tests and the model itself).
  void setPrize(Prize prize);

 signals:
  void changed();
  void planChanged();
  // A text for the user (the page shows it as a notification).
  void message(const QString& text);

 private:
  Session& session();
  void changeMultiple(int row, qint64 delta);
  // Asks the server for the lowest and highest total of the rows at their multiples.
  void updateRange();

  Session* session_ = nullptr;
  std::optional<Prize> prize_;
  // Lowest and highest total of the rows together; none until the server answers.
  std::optional<std::pair<double, double>> range_;
  quint64 range_seq_ = 0;
  int opt_type_ = 0;
  QString plan_ = QStringLiteral("300");
  JcZqBonusRows* rows_;
};

}  // namespace kelto::app
