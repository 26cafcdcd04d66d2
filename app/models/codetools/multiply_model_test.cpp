/*
 * Checks the multiple planner on its own and then the model around it. The plan tests call
 * PlanMultiples with hand-set inputs and compare multiples, full rows or the overflow flag. The
 * model tests build a MultiplyModel on a LocalPrefs in a temporary directory, call init first as
 * the model needs, and then watch inputs, signals and stored values. Slots ending in _data supply
 * the rows that QtTest feeds to the slot of the same name.
 */
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "models/codetools/multiply_model.h"
#include "services/local_prefs.h"

using namespace kelto::app;

// Lets the struct serve as a column type in plan_data. The macro has to stand outside any
// namespace, hence the full name.
Q_DECLARE_METATYPE(kelto::app::MultiplyPlanInput)

namespace {

// "mul/cost/totalCost/bonus/gain/rate" of every row, joined by spaces.
QString Render(const MultiplyPlan& plan) {
  QStringList rows;
  for (const MultiplyItem& r : plan.items) {
    rows << QStringLiteral("%1/%2/%3/%4/%5/%6")
                .arg(r.mul)
                .arg(r.cost)
                .arg(r.totalCost)
                .arg(r.bonus)
                .arg(r.gain)
                .arg(QString::number(r.rate, 'f', 1));
  }
  return rows.join(' ');
}

QString Multiples(const MultiplyPlan& plan) {
  QStringList out;
  for (const MultiplyItem& r : plan.items) out << QString::number(r.mul);
  return out.join(',');
}

}  // namespace

class MultiplyModelTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Declared after dir_, so it is destroyed first, while the directory still exists.
  std::unique_ptr<LocalPrefs> prefs_;

 private slots:
  // QtTest calls this before each test function and each data row. The file goes before the new
  // LocalPrefs is built on its path, so a case does not start from inputs an earlier one stored.
  void init() {
    QFile::remove(dir_.filePath(QStringLiteral("prefs.ini")));
    prefs_ = std::make_unique<LocalPrefs>(dir_.filePath(QStringLiteral("prefs.ini")));
  }

  void plan_data() {
    QTest::addColumn<MultiplyPlanInput>("in");
    QTest::addColumn<QString>("multiples");
    QTest::addColumn<bool>("overflow");
    auto k3 = [] {
      MultiplyPlanInput in;
      in.oneBonus = 8;
      in.buyIssue = 20;
      return in;
    };
    // After 19 issues 4166 yuan are spent. Issue 20 needs 8m >= 1.3 * (4166 + 2m), so m would be
    // 1003, above the cap of 999; the 19 finished rows stay in the plan.
    QTest::newRow("快3 二不同号, 20 issues, 30%: issue 20 needs more than 999")
        << k3() << "1,1,1,2,3,4,6,9,13,20,29,43,64,95,141,208,309,457,677" << true;
    MultiplyPlanInput none = k3();
    none.buyIssue = 0;
    QTest::newRow("no issues: no rows, no notice") << none << "" << false;
    // With no cost the total stays 0 and the gain is 8, so the rate is infinite and no raise takes
    // place.
    MultiplyPlanInput free = k3();
    free.buyNum = 0;
    free.buyIssue = 4;
    QTest::newRow("0 bets cost nothing: the rate is infinite, the multiple stays")
        << free << "1,1,1,1" << false;
    // Multiple 0 makes cost and prize both 0. The NaN rate yields neither a row nor an overflow,
    // and the next issues repeat the same figures.
    MultiplyPlanInput zero = k3();
    zero.startMul = 0;
    zero.buyIssue = 5;
    QTest::newRow("start multiple 0, nothing invested: 0/0 gives no row") << zero << "" << false;
    // The first multiple needs 8m >= 1.3 * (100 + 2m), so m is at least 24.07 and becomes 25. That
    // brings the total to 150, from which the same sum gives 37.
    MultiplyPlanInput invested = k3();
    invested.hasBuy = 100;
    invested.buyIssue = 2;
    QTest::newRow("money already invested raises the first multiple")
        << invested << "25,37" << false;
    // Each multiple costs 2 and wins 1, so the rate is -50% whatever the multiple, and the raise
    // runs into the cap at the first issue.
    MultiplyPlanInput huge = k3();
    huge.oneBonus = 1;
    huge.oneMoney = 2;
    huge.startMul = 1;
    huge.buyIssue = 3;
    QTest::newRow("a prize below the price never meets the target") << huge << "" << true;
  }

  void plan() {
    QFETCH(MultiplyPlanInput, in);
    QFETCH(QString, multiples);
    QFETCH(bool, overflow);
    const MultiplyPlan got = PlanMultiples(in);
    QCOMPARE(Multiples(got), multiples);
    QCOMPARE(got.overflow, overflow);
  }

  void planRows() {
    MultiplyPlanInput in;
    in.oneBonus = 8;
    in.buyIssue = 9;
    const MultiplyPlan plan = PlanMultiples(in);
    // Issue 4 is the first raise: at multiple 1 the total would be 8 against a prize of 8, a rate
    // of 0. The guess ceil((2.4 + 6) / 8) = 2 gives total 10, prize 16 and 60%.
    QCOMPARE(Render(plan),
             QStringLiteral("1/2/2/8/6/300.0 1/2/4/8/4/100.0 1/2/6/8/2/33.3 2/4/10/16/6/60.0 "
                            "3/6/16/24/8/50.0 4/8/24/32/8/33.3 6/12/36/48/12/33.3 "
                            "9/18/54/72/18/33.3 13/26/80/104/24/30.0"));
    QCOMPARE(plan.items[3].issue, qint64(4));
  }

  void twoStages() {
    MultiplyPlanInput in;
    in.oneBonus = 8;
    in.buyIssue = 7;
    in.profitMode = 1;
    in.profitIssue = 5;
    in.profitValue1 = 60;
    in.profitValue2 = 30;
    const MultiplyPlan plan = PlanMultiples(in);
    QCOMPARE(plan.items.size(), std::size_t(7));
    for (const MultiplyItem& r : plan.items) {
      QVERIFY2(r.rate >= (r.issue <= 5 ? 60 : 30), qPrintable(Render(plan)));
    }
    // Issue 5 starts at 3 with 14 spent. The guess of 4 reaches only 45%, so the loop goes on to
    // 5, at 66.7%. Issue 6 then needs just 30% and stops at 6, with 33.3%.
    QCOMPARE(Multiples(plan), QStringLiteral("1,1,2,3,5,6,9"));
    QVERIFY(plan.items[5].rate < 60);  // issue 6 is held to 30% only
  }

  // The cap does not apply to the computed guess. Free bets leave the total at 100000, so the
  // guess is 100000 / 10 = 10000, whose gain of 0 meets a target of 0 at once.
  void ceilingAboveCapStands() {
    MultiplyPlanInput in;
    in.oneBonus = 10;
    in.hasBuy = 100000;
    in.buyNum = 0;
    in.profitValue = 0;
    in.buyIssue = 1;
    const MultiplyPlan plan = PlanMultiples(in);
    QCOMPARE(plan.overflow, false);
    QCOMPARE(plan.items.size(), std::size_t(1));
    QCOMPARE(plan.items[0].mul, qint64(10000));
  }

  // The first cost, 2 * (2^31 - 1)^2, still fits in 64 bits, just below 2^63. It is the guess,
  // about 4.6e16 for so high a target, that passes the 9e15 bound and ends the plan.
  void huge64BitFiguresEndThePlan() {
    MultiplyPlanInput in;
    in.oneBonus = 2;
    in.oneMoney = 2;
    in.buyNum = std::numeric_limits<int>::max();
    in.startMul = std::numeric_limits<int>::max();
    in.profitValue = std::numeric_limits<int>::max();
    in.buyIssue = 50;
    const MultiplyPlan plan = PlanMultiples(in);
    QVERIFY(plan.overflow);
  }

  void freshModel() {
    MultiplyModel model(*prefs_);
    model.init();
    QCOMPARE(model.selectedLotValue(), QStringLiteral("排列三"));
    QCOMPARE(model.selectedLotLevel(), QStringLiteral("直选"));
    QCOMPARE(model.lvMenuItems(), (QStringList{"直选", "组三", "组六"}));
    QCOMPARE(model.getLotList().size(), 14);
    const MultiplyPlanInput& in = model.input();
    // The prefs file is new, so these are the defaults of MultiplyPlanInput, with the prize
    // confirmed by the table entry for 直选.
    QCOMPARE(QList<qint64>({in.oneBonus, in.buyNum, in.buyIssue, in.startMul, in.hasBuy,
                            in.profitValue, in.profitIssue, in.profitValue1, in.profitValue2}),
             QList<qint64>({1040, 1, 10, 1, 0, 30, 5, 60, 30}));
    QVERIFY(model.items().empty());
  }

  void switchGame_data() {
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("bonus");
    QTest::newRow("福彩3D keeps 直选") << "福彩3D" << "直选" << 1040;
    QTest::newRow("快3 takes its first play") << "快3" << "二不同号" << 8;
    QTest::newRow("上海时时乐 takes its first play") << "上海时时乐" << "三位数单选3" << 980;
    QTest::newRow("重庆时时彩") << "重庆时时彩" << "五星奖" << 100000;
  }

  void switchGame() {
    QFETCH(QString, lot);
    QFETCH(QString, level);
    QFETCH(int, bonus);
    MultiplyModel model(*prefs_);
    model.init();
    model.changeSelectedLotValue(lot);
    QCOMPARE(model.selectedLotLevel(), level);
    QCOMPARE(model.oneBonus(), bonus);
  }

  void submit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::newRow("a prize of 0") << "oneBonus" << "0" << false << "单注奖金应为不小于1的整数";
    QTest::newRow("a negative prize") << "oneBonus" << "-5" << false << "单注奖金应为不小于1的整数";
    QTest::newRow("a prize that is no number") << "oneBonus" << "12a" << false
                                               << "单注奖金应为不小于1的整数";
    // Equal to the current prize, so submit returns false like a refusal but sends no message.
    QTest::newRow("the same prize") << "oneBonus" << "1040" << false << "";
    QTest::newRow("a new prize") << "oneBonus" << "900" << true << "";
    QTest::newRow("0 bets") << "buyNum" << "0" << true << "";
    // One above INT_MAX. The message gives only the lower bound, because the text leaves out a
    // maximum of INT_MAX.
    QTest::newRow("bets past INT_MAX") << "buyNum" << "2147483648" << false
                                       << "投注注数应为不小于0的整数";
    QTest::newRow("1,000 issues") << "buyIssue" << "1000" << true << "";
    QTest::newRow("1,001 issues") << "buyIssue" << "1001" << false << "投注期数应为0~1000的整数";
    QTest::newRow("issues that are no number") << "buyIssue" << "abc" << false
                                               << "投注期数应为0~1000的整数";
    QTest::newRow("a negative target") << "profitValue2" << "-1" << false
                                       << "后段收益率应为不小于0的整数";
    QTest::newRow("an unknown field") << "oneMoney" << "3" << false << "";
  }

  void submit() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    MultiplyModel model(*prefs_);
    model.init();
    QSignalSpy messages(&model, &MultiplyModel::message);
    // A copy, because input() returns a reference to the live inputs and would show the new values
    // after submit.
    const MultiplyPlanInput before = model.input();
    QCOMPARE(model.submit(field, text), accepted);
    const MultiplyPlanInput& after = model.input();
    const bool changed = before.oneBonus != after.oneBonus || before.buyNum != after.buyNum ||
                         before.buyIssue != after.buyIssue || before.oneMoney != after.oneMoney ||
                         before.profitValue2 != after.profitValue2;
    QCOMPARE(changed, accepted);
    // Takes the first message out of the spy, so the check that follows proves there was no second
    // one.
    QCOMPARE(messages.isEmpty() ? QString() : messages.takeFirst().at(0).toString(), message);
    QVERIFY(messages.isEmpty());
  }

  // Every change of an input empties the plan computed before it; an ignored text keeps it.
  void inputChangeDropsThePlan_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("another game") << 0 << true;
    QTest::newRow("another play") << 1 << true;
    QTest::newRow("another profit mode") << 2 << true;
    QTest::newRow("a new field value") << 3 << true;
    QTest::newRow("an ignored field text") << 4 << false;
  }
  void inputChangeDropsThePlan() {
    QFETCH(int, change);
    QFETCH(bool, dropped);
    MultiplyModel model(*prefs_);
    model.init();
    model.calc();
    QVERIFY(model.rowCount() > 0);
    // Attached after calc, so the planned signal of the calculation itself is not counted.
    QSignalSpy planned(&model, &MultiplyModel::planned);
    switch (change) {
      case 0:
        // Changing the game goes on to change the play, yet planned fires once, since the plan is
        // dropped in a single place.
        model.changeSelectedLotValue(QStringLiteral("快3"));
        break;
      case 1:
        model.changeSelectedLotBonus(QStringLiteral("组三"));
        break;
      case 2:
        model.changeProfit(1);
        break;
      case 3:
        QVERIFY(model.submit(QStringLiteral("buyIssue"), QStringLiteral("12")));
        break;
      default:
        QVERIFY(!model.submit(QStringLiteral("oneBonus"), QStringLiteral("0")));
    }
    QCOMPARE(model.rowCount() == 0, dropped);
    QCOMPARE(model.itemsList().isEmpty(), dropped);
    QCOMPARE(planned.count(), dropped ? 1 : 0);
  }

  void inputsSurvive() {
    {
      MultiplyModel model(*prefs_);
      model.init();
      model.changeSelectedLotValue(QStringLiteral("快3"));
      model.changeSelectedLotBonus(QStringLiteral("三不同号"));
      QVERIFY(model.submit(QStringLiteral("buyIssue"), QStringLiteral("20")));
      QVERIFY(model.submit(QStringLiteral("hasBuy"), QStringLiteral("12")));
      model.changeProfit(1);
    }
    // A separate LocalPrefs on the same path makes the second model start from stored values and
    // not from the first one's members. The prize of 40 comes from the table entry for 三不同号.
    LocalPrefs again(dir_.filePath(QStringLiteral("prefs.ini")));
    MultiplyModel model(again);
    model.init();
    QCOMPARE(model.selectedLotValue(), QStringLiteral("快3"));
    QCOMPARE(model.selectedLotLevel(), QStringLiteral("三不同号"));
    QCOMPARE(model.oneBonus(), 40);
    QCOMPARE(model.buyIssue(), 20);
    QCOMPARE(model.hasBuy(), 12);
    QCOMPARE(model.profitMode(), 1);
  }

  // The game falls back to the default while the stored play is kept, because 排列三 also has 组六, at
  // 173.
  void unknownStoredGame() {
    prefs_->setString(QStringLiteral("tools_mul_code_slv"), QStringLiteral("火星彩"));
    prefs_->setString(QStringLiteral("tools_mul_code_sll"), QStringLiteral("组六"));
    MultiplyModel model(*prefs_);
    model.init();
    QCOMPARE(model.selectedLotValue(), QStringLiteral("排列三"));
    QCOMPARE(model.selectedLotLevel(), QStringLiteral("组六"));
    QCOMPARE(model.oneBonus(), 173);
  }

  // Each game needs a play, as the first one is the fallback on a change of game, and each prize
  // must be positive, as PlanMultiples divides by it.
  void tableSharesPlayLists() {
    for (const LotBonus& lot : lotBonusList()) {
      QVERIFY2(!lot.c.empty(), qPrintable(lot.p));
      for (const LotPlay& play : lot.c) QVERIFY2(play.bonus > 0, qPrintable(lot.p + play.n));
    }
    QCOMPARE(lotBonusList().size(), std::size_t(14));
  }
};

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  MultiplyModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "multiply_model_test.moc"
