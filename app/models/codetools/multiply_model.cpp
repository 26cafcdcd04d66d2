/*
 * Works out, issue by issue, the stake multiple at which a win still returns a set percentage on
 * everything spent so far, and offers this to QML with inputs that persist. PlanMultiples depends
 * on its inputs alone: it carries the running total and the multiple from one issue to the next
 * and asks Row for the figures. MultiplyModel fills those inputs from LocalPrefs in init, from the
 * game table when a game or play is picked, and from typed text in submit. Those changes drop the
 * old plan, and calc computes a new one.
 */
#include "models/codetools/multiply_model.h"

#include <cmath>
#include <limits>
#include <optional>

#include "services/local_prefs.h"
#include "services/qml_singletons.h"

namespace kelto::app {
namespace {

// Order matters: changeSelectedLotValue falls back to a game's first play. An edit here changes
// both 排列三 and 福彩3D, which copy this list.
const std::vector<LotPlay>& Plays3() {
  static const std::vector<LotPlay> kPlays = {{"直选", 1040}, {"组三", 346}, {"组六", 173}};
  return kPlays;
}

const std::vector<LotPlay>& Plays11x5() {
  static const std::vector<LotPlay> kPlays = {
      {"前一(任选一)", 13}, {"前二", 130}, {"前二组选", 65}, {"前三", 1170},
      {"前三组选", 195},    {"任选二", 6}, {"任选三", 19},   {"任选四", 78},
      {"任选五", 540},      {"任选六", 90}, {"任选七", 26},  {"任选八", 9}};
  return kPlays;
}

const std::vector<LotPlay>& PlaysSsc() {
  static const std::vector<LotPlay> kPlays = {
      {"五星奖", 100000}, {"五星通选一等奖", 20000}, {"五星通选二等奖", 200},
      {"五星通选三等奖", 20}, {"三星奖", 1000},       {"组三奖", 320},
      {"组六奖", 160},      {"二星奖", 100},         {"二星组选(对子)", 100},
      {"二星组选", 50},     {"一星奖", 10}};
  return kPlays;
}

// Bounds only the step-by-step raise in PlanMultiples. A start multiple or first guess above it is
// kept when its row meets the target.
constexpr qint64 kMaxMultiple = 999;

// The row of issue `issue` at multiple m; empty when a figure leaves the 64-bit range.
std::optional<MultiplyItem> Row(const MultiplyPlanInput& in, qint64 issue, qint64 m, qint64 prev) {
  MultiplyItem row;
  row.issue = issue;
  row.mul = m;
  // Each figure feeds the next, so the order is fixed, and the chain stops at the first overflow.
  // The prize does not grow with buyNum. With oneBonus 8, one bet at 2 yuan, m 1 and prev 4: cost
  // 2, total 6, prize 8, gain 2.
  if (__builtin_mul_overflow(m, in.buyNum, &row.cost) ||
      __builtin_mul_overflow(row.cost, in.oneMoney, &row.cost) ||
      __builtin_add_overflow(prev, row.cost, &row.totalCost) ||
      __builtin_mul_overflow(m, in.oneBonus, &row.bonus) ||
      __builtin_sub_overflow(row.bonus, row.totalCost, &row.gain)) {
    return std::nullopt;
  }
  // Dividing as doubles gives a zero total a result: a positive gain over 0 is infinite and meets
  // the target, while 0 over 0 is NaN, for which both `<` and `>=` are false.
  row.rate = static_cast<double>(row.gain) / static_cast<double>(row.totalCost) * 100;
  return row;
}

}  // namespace

// Game names are keys as well as labels: init compares the stored name with them, so a renamed
// game falls back to the default for whoever had stored it.
const std::vector<LotBonus>& lotBonusList() {
  static const std::vector<LotBonus> kList = {
      {"排列三", Plays3()},
      {"福彩3D", Plays3()},
      {"快3",
       {{"二不同号", 8},
        {"二同号单选", 80},
        {"二同号复选", 15},
        {"五星通选三等奖", 20},
        {"三不同号", 40},
        {"三同号单选", 240},
        {"三同号通选", 40},
        {"三连号通选", 10}}},
      {"广东11选5", Plays11x5()},
      {"山东11选5", Plays11x5()},
      {"江西11选5", Plays11x5()},
      {"上海11选5", Plays11x5()},
      {"上海时时乐",
       {{"三位数单选3", 980},
        {"三位数组选3", 320},
        {"三位数组选6", 160},
        {"两位数", 98},
        {"一位数", 10}}},
      {"安徽11选5", Plays11x5()},
      {"广西11选5", Plays11x5()},
      {"北京11选5", Plays11x5()},
      {"重庆时时彩", PlaysSsc()},
      {"新疆时时彩", PlaysSsc()},
      {"天津时时彩", PlaysSsc()},
  };
  return kList;
}

QVariantMap MultiplyItem::toMap() const {
  return {{QStringLiteral("issue"), issue},         {QStringLiteral("mul"), mul},
          {QStringLiteral("cost"), cost},           {QStringLiteral("totalCost"), totalCost},
          {QStringLiteral("bonus"), bonus},         {QStringLiteral("gain"), gain},
          {QStringLiteral("rate"), QString::number(rate, 'f', 1)}};
}

MultiplyPlan PlanMultiples(const MultiplyPlanInput& in) {
  MultiplyPlan plan;
  qint64 prev = in.hasBuy;
  qint64 m = in.startMul;
  double target = static_cast<double>(in.profitValue);
  for (qint64 k = 0; k < in.buyIssue; ++k) {
    std::optional<MultiplyItem> row = Row(in, k + 1, m, prev);
    // Mode 1 has two targets. k counts from 0, so with profitIssue 5, issues 1 to 5 use
    // profitValue1 and issue 6 uses profitValue2.
    if (in.profitMode == 1) {
      target = static_cast<double>(k < in.profitIssue ? in.profitValue1 : in.profitValue2);
    }
    // A NaN rate is not below the target, so such an issue skips the raise, gets no row below and
    // does not count as overflow.
    if (row && row->rate < target) {
      // Jumps towards the answer instead of counting up from m. This issue's own cost is left out,
      // so the guess can fall short and the loop below adds the rest. At prize 8, price 2, target
      // 30, prev 80 and m 13 the guess is ceil((31.2 + 80) / 8) = 14, and the loop stops at 20.
      const double need =
          std::ceil((static_cast<double>(row->bonus) * (target / 100) + static_cast<double>(prev)) /
                    static_cast<double>(in.oneBonus));
      // A multiple no 64-bit figure can hold ends the plan like the cap does.
      row = std::isfinite(need) && std::abs(need) < 9e15
                ? Row(in, k + 1, static_cast<qint64>(need), prev)
                : std::nullopt;
      if (row) m = row->mul;
      // Past the cap the loop leaves row below the target, which the next check turns into
      // overflow; rows already planned are kept.
      while (row && row->rate < target) {
        if (++m > kMaxMultiple) break;
        row = Row(in, k + 1, m, prev);
      }
      if (!row || row->rate < target) {
        plan.overflow = true;
        return plan;
      }
    }
    if (!row) {
      plan.overflow = true;
      return plan;
    }
    if (row->rate >= target) plan.items.push_back(*row);
    prev = row->totalCost;
  }
  return plan;
}

MultiplyModel::MultiplyModel(QObject* parent) : BaseModel(parent) {}

MultiplyModel::MultiplyModel(LocalPrefs& prefs, QObject* parent)
    : BaseModel(parent), prefs_(&prefs) {}

LocalPrefs& MultiplyModel::prefs() { return LocalPrefsOrPublished(prefs_); }

void MultiplyModel::put(const char* key, qint64 value) {
  prefs().setString(QString::fromLatin1(key), QString::number(value));
}

// Gives the fallback when the key is absent or its text is no integer. init passes the current
// member, so the struct's defaults hold on a first run.
qint64 MultiplyModel::read(const char* key, qint64 fallback) {
  const std::optional<QString> text = prefs().getString(QString::fromLatin1(key));
  if (!text) return fallback;
  bool ok = false;
  const qint64 v = text->toLongLong(&ok);
  return ok ? v : fallback;
}

QVariantList MultiplyModel::itemsList() const {
  QVariantList out;
  out.reserve(static_cast<qsizetype>(plan_.items.size()));
  for (const MultiplyItem& row : plan_.items) out.append(row.toMap());
  return out;
}

QStringList MultiplyModel::getLotList() const {
  QStringList out;
  for (const LotBonus& lot : lotBonusList()) out.append(lot.p);
  return out;
}

QStringList MultiplyModel::lvMenuItems() const {
  QStringList out;
  for (const LotPlay& play : levels_) out.append(play.n);
  return out;
}

void MultiplyModel::init() {
  setBusy(true);
  in_.oneBonus = read("tools_mul_code_oneBonus", in_.oneBonus);
  in_.hasBuy = read("tools_mul_code_hasBuy", in_.hasBuy);
  in_.buyNum = read("tools_mul_code_buyNum", in_.buyNum);
  in_.buyIssue = read("tools_mul_code_buyIssue", in_.buyIssue);
  in_.startMul = read("tools_mul_code_startMul", in_.startMul);
  in_.oneMoney = read("tools_mul_code_oneMoney", in_.oneMoney);
  in_.profitMode = read("tools_mul_code_profit", in_.profitMode) == 1 ? 1 : 0;
  in_.profitValue = read("tools_mul_code_profitValue", in_.profitValue);
  in_.profitIssue = read("tools_mul_code_profitIssue", in_.profitIssue);
  in_.profitValue1 = read("tools_mul_code_profitValue1", in_.profitValue1);
  in_.profitValue2 = read("tools_mul_code_profitValue2", in_.profitValue2);
  // A stored game that the table does not hold (an edited file) reads as the default game.
  const QStringList lots = getLotList();
  if (const std::optional<QString> lot = prefs().getString(QStringLiteral("tools_mul_code_slv"));
      lot && lots.contains(*lot)) {
    lot_ = *lot;
  }
  if (const std::optional<QString> level = prefs().getString(QStringLiteral("tools_mul_code_sll"));
      level && !level->isEmpty()) {
    level_ = *level;
  }
  // Must follow the reads of lot_ and level_, from which it builds the play list. It also sets
  // oneBonus to the play's table prize, replacing the value read above.
  changeSelectedLotValue(lot_);
  ready_ = true;
  setBusy(false);
  // The call above emitted changed while ready_ was still false; this one lets QML see it turn
  // true.
  emit changed();
}

// An input changed: the plan computed before no longer belongs to the inputs shown.
void MultiplyModel::dropPlan() {
  if (plan_.items.empty() && !plan_.overflow) return;
  plan_ = MultiplyPlan();
  emit planned();
}

void MultiplyModel::calc() {
  plan_ = PlanMultiples(in_);
  emit planned();
}

// Keeps the current play if the new game has one of that name, as 直选 from 排列三 to 福彩3D, and
// otherwise takes the first, as 二不同号 for 快3.
void MultiplyModel::changeSelectedLotValue(const QString& lot) {
  lot_ = lot;
  prefs().setString(QStringLiteral("tools_mul_code_slv"), lot);
  levels_.clear();
  bonus_map_.clear();
  for (const LotBonus& entry : lotBonusList()) {
    if (entry.p != lot) continue;
    levels_ = entry.c;
    // The map finds a prize by name but sorts its keys, so levels_ is what keeps the menu in table
    // order.
    for (const LotPlay& play : entry.c) bonus_map_.emplace(play.n, play.bonus);
    break;
  }
  if (!bonus_map_.count(level_) && !levels_.empty()) {
    level_ = levels_.front().n;
    in_.oneBonus = levels_.front().bonus;
  }
  changeSelectedLotBonus(level_);
}

void MultiplyModel::changeSelectedLotBonus(const QString& level) {
  level_ = level;
  prefs().setString(QStringLiteral("tools_mul_code_sll"), level);
  const auto it = bonus_map_.find(level);
  in_.oneBonus = it == bonus_map_.end() ? 0 : it->second;
  dropPlan();
  emit changed();
}

void MultiplyModel::changeProfit(int mode) {
  in_.profitMode = mode == 1 ? 1 : 0;
  put("tools_mul_code_profit", in_.profitMode);
  dropPlan();
  emit changed();
}

bool MultiplyModel::submit(const QString& field, const QString& text) {
  // A row ties a field's name to its range, member and setter. oneMoney has no row, so submit
  // returns false for it without a message.
  struct Field {
    const char* name;
    const char* label;  // the field's label on the page, which its refusal names
    qint64 min, max;
    qint64 MultiplyPlanInput::*member;
    void (MultiplyModel::*change)(int);
  };
  constexpr qint64 kInt = std::numeric_limits<int>::max();
  static const Field kFields[] = {
      {"oneBonus", "单注奖金", 1, kInt, &MultiplyPlanInput::oneBonus,
       &MultiplyModel::changeOneBonus},
      {"hasBuy", "已经投入", 0, kInt, &MultiplyPlanInput::hasBuy, &MultiplyModel::changeHasBuy},
      {"buyNum", "投注注数", 0, kInt, &MultiplyPlanInput::buyNum, &MultiplyModel::changeBuyNum},
      {"buyIssue", "投注期数", 0, kMaxIssues, &MultiplyPlanInput::buyIssue,
       &MultiplyModel::changeBuyIssue},
      {"startMul", "起始倍数", 0, kInt, &MultiplyPlanInput::startMul,
       &MultiplyModel::changeStartMul},
      {"profitValue", "每期收益率", 0, kInt, &MultiplyPlanInput::profitValue,
       &MultiplyModel::changeProfitValue},
      {"profitIssue", "分段期数", 0, kInt, &MultiplyPlanInput::profitIssue,
       &MultiplyModel::changeProfitIssue},
      {"profitValue1", "前段收益率", 0, kInt, &MultiplyPlanInput::profitValue1,
       &MultiplyModel::changeProfitValue1},
      {"profitValue2", "后段收益率", 0, kInt, &MultiplyPlanInput::profitValue2,
       &MultiplyModel::changeProfitValue2},
  };
  for (const Field& f : kFields) {
    if (field != QLatin1String(f.name)) continue;
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < f.min || v > f.max) {
      const QString label = QString::fromUtf8(f.label);
      emit message(f.max == kInt ? QStringLiteral("%1应为不小于%2的整数").arg(label).arg(f.min)
                                 : QStringLiteral("%1应为%2~%3的整数")
                                       .arg(label)
                                       .arg(f.min)
                                       .arg(f.max));
      return false;
    }
    // An unchanged value returns before dropPlan, so a field that merely loses the focus does not
    // wipe the plan.
    if (v == in_.*f.member) return false;
    (this->*f.change)(static_cast<int>(v));
    dropPlan();
    emit changed();
    return true;
  }
  return false;
}

// Like the setters below, stores the value without checking its range, dropping the plan or
// emitting changed. submit does all three around the call, so a direct call leaves the old plan in
// place.
void MultiplyModel::changeOneBonus(int v) {
  in_.oneBonus = v;
  put("tools_mul_code_oneBonus", v);
}
void MultiplyModel::changeHasBuy(int v) {
  in_.hasBuy = v;
  put("tools_mul_code_hasBuy", v);
}
void MultiplyModel::changeBuyNum(int v) {
  in_.buyNum = v;
  put("tools_mul_code_buyNum", v);
}
void MultiplyModel::changeBuyIssue(int v) {
  in_.buyIssue = v;
  put("tools_mul_code_buyIssue", v);
}
void MultiplyModel::changeStartMul(int v) {
  in_.startMul = v;
  put("tools_mul_code_startMul", v);
}
void MultiplyModel::changeProfitValue(int v) {
  in_.profitValue = v;
  put("tools_mul_code_profitValue", v);
}
void MultiplyModel::changeProfitIssue(int v) {
  in_.profitIssue = v;
  put("tools_mul_code_profitIssue", v);
}
void MultiplyModel::changeProfitValue1(int v) {
  in_.profitValue1 = v;
  put("tools_mul_code_profitValue1", v);
}
void MultiplyModel::changeProfitValue2(int v) {
  in_.profitValue2 = v;
  put("tools_mul_code_profitValue2", v);
}

}  // namespace kelto::app
