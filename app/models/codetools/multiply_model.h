#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <map>
#include <vector>

#include "models/base_model.h"

namespace kelto::app {

class LocalPrefs;

// One play of a game in the planner's table and the prize of one winning bet, in yuan.
struct LotPlay {
  QString n;
  int bonus = 0;
};

// One game of the planner's table: its display name and its plays in order.
struct LotBonus {
  QString p;
  std::vector<LotPlay> c;
};

// The planner's fixed table of 14 games.
const std::vector<LotBonus>& lotBonusList();

// One issue of a plan; money in yuan, rate in percent.
struct MultiplyItem {
  qint64 issue = 0;
  qint64 mul = 0;
  qint64 cost = 0;
  qint64 totalCost = 0;
  qint64 bonus = 0;
  qint64 gain = 0;
  double rate = 0;

  QVariantMap toMap() const;
};

// The inputs of a plan and the plan itself.
struct MultiplyPlanInput {
  qint64 oneBonus = 1040;
  qint64 hasBuy = 0;
  qint64 buyNum = 1;
  qint64 buyIssue = 10;
  qint64 startMul = 1;
  qint64 oneMoney = 2;
  int profitMode = 0;
  qint64 profitValue = 30;
  qint64 profitIssue = 5;
  qint64 profitValue1 = 60;
  qint64 profitValue2 = 30;
};

struct MultiplyPlan {
  std::vector<MultiplyItem> items;
  // The plan ended because an issue needed a multiple above 999.
  bool overflow = false;
};

// Issue by issue, the smallest multiple from the previous issue's that keeps the rate of the
// whole plan at or above the target; 64-bit money, double rates.
MultiplyPlan PlanMultiples(const MultiplyPlanInput& in);

// "倍投计算器": the chosen game and play, the plan's inputs (kept in the local preferences
// under "tools_mul_code_*") and the last plan. Nothing is sent to the server. GUI thread only.
class MultiplyModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int oneBonus READ oneBonus NOTIFY changed)
  Q_PROPERTY(int hasBuy READ hasBuy NOTIFY changed)
  Q_PROPERTY(int buyNum READ buyNum NOTIFY changed)
  Q_PROPERTY(int buyIssue READ buyIssue NOTIFY changed)
  Q_PROPERTY(int startMul READ startMul NOTIFY changed)
  Q_PROPERTY(int oneMoney READ oneMoney NOTIFY changed)
  Q_PROPERTY(int profitMode READ profitMode NOTIFY changed)
  Q_PROPERTY(int profitValue READ profitValue NOTIFY changed)
  Q_PROPERTY(int profitIssue READ profitIssue NOTIFY changed)
  Q_PROPERTY(int profitValue1 READ profitValue1 NOTIFY changed)
  Q_PROPERTY(int profitValue2 READ profitValue2 NOTIFY changed)
  Q_PROPERTY(QString selectedLotValue READ selectedLotValue NOTIFY changed)
  Q_PROPERTY(QString selectedLotLevel READ selectedLotLevel NOTIFY changed)
  Q_PROPERTY(QStringList lotMenuItems READ lotMenuItems CONSTANT)
  Q_PROPERTY(QStringList lvMenuItems READ lvMenuItems NOTIFY changed)
  // {issue, mul, cost, totalCost, bonus, gain, rate} per row of the last plan; emptied when an
  // input (game, play, profit mode, a field) changes.
  Q_PROPERTY(QVariantList items READ itemsList NOTIFY planned)
  Q_PROPERTY(int rowCount READ rowCount NOTIFY planned)
  Q_PROPERTY(bool overflow READ overflow NOTIFY planned)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)

 public:
  // "投注期数" above this is refused.
  static constexpr int kMaxIssues = 1000;

  explicit MultiplyModel(QObject* parent = nullptr);
  explicit MultiplyModel(LocalPrefs& prefs, QObject* parent = nullptr);

  int oneBonus() const { return static_cast<int>(in_.oneBonus); }
  int hasBuy() const { return static_cast<int>(in_.hasBuy); }
  int buyNum() const { return static_cast<int>(in_.buyNum); }
  int buyIssue() const { return static_cast<int>(in_.buyIssue); }
  int startMul() const { return static_cast<int>(in_.startMul); }
  int oneMoney() const { return static_cast<int>(in_.oneMoney); }
  int profitMode() const { return in_.profitMode; }
  int profitValue() const { return static_cast<int>(in_.profitValue); }
  int profitIssue() const { return static_cast<int>(in_.profitIssue); }
  int profitValue1() const { return static_cast<int>(in_.profitValue1); }
  int profitValue2() const { return static_cast<int>(in_.profitValue2); }
  QString selectedLotValue() const { return lot_; }
  QString selectedLotLevel() const { return level_; }
  bool ready() const { return ready_; }
  const MultiplyPlanInput& input() const { return in_; }
  const std::vector<MultiplyItem>& items() const { return plan_.items; }
  bool overflow() const { return plan_.overflow; }
  int rowCount() const { return static_cast<int>(plan_.items.size()); }
  QVariantList itemsList() const;

  Q_INVOKABLE QStringList getLotList() const;
  QStringList lotMenuItems() const { return getLotList(); }
  QStringList lvMenuItems() const;

  Q_INVOKABLE void init();
  Q_INVOKABLE void calc();
  Q_INVOKABLE void changeSelectedLotValue(const QString& lot);
  Q_INVOKABLE void changeSelectedLotBonus(const QString& level);
  Q_INVOKABLE void changeProfit(int mode);
  // A field's text when it is committed (Enter, the field losing the focus, "计算"): a decimal
  // integer in the field's range (not negative; "oneBonus" at least 1, "buyIssue" at most
  // 1,000, every field at most INT_MAX) that differs from the value goes to the field's change
  // operation. Any other text is not used: `message` names the field and its range. False when
  // the text is not used or equals the value.
  Q_INVOKABLE bool submit(const QString& field, const QString& text);

  void changeOneBonus(int v);
  void changeHasBuy(int v);
  void changeBuyNum(int v);
  void changeBuyIssue(int v);
  void changeStartMul(int v);
  void changeProfitValue(int v);
  void changeProfitIssue(int v);
  void changeProfitValue1(int v);
  void changeProfitValue2(int v);

 signals:
  void changed();
  void planned();
  // A committed text the plan cannot use, in the field's own words.
  void message(const QString& text);

 private:
  LocalPrefs& prefs();
  void put(const char* key, qint64 value);
  void dropPlan();
  qint64 read(const char* key, qint64 fallback);

  LocalPrefs* prefs_ = nullptr;
  MultiplyPlanInput in_;
  QString lot_ = QStringLiteral("排列三");
  QString level_ = QStringLiteral("直选");
  // The chosen game's plays with their prizes, in table order.
  std::vector<LotPlay> levels_;
  std::map<QString, int> bonus_map_;
  MultiplyPlan plan_;
  bool ready_ = false;
};

}  // namespace kelto::app
