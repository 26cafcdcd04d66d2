/*
 * Checks how a priced reply is parsed, how a plan is shared out, changes by hand, the shared text
 * and the exchange with a server. The optimiser, hand-change and sharing tests feed rows through
 * setPrize() into a model made without a session, so results can be compared at once. The last
 * test runs the whole path of init(), price and range against a fake HTTP server. Optimised rows
 * are compared as "bonus:multiple" in list order, so a wrong sort fails as well as a wrong share.
 */
#include "models/sports/jczq_bonus_model.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lib/json.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

Q_DECLARE_METATYPE(QList<double>)
Q_DECLARE_METATYPE(QList<qint64>)

namespace {

// Singles of one bet each, "SPF|<n>=3|1*1|1", with the given bonuses.
Prize Singles(const QList<double>& bonuses) {
  Json rows = Json::array();
  qint64 id = 231214001;
  for (double b : bonuses) {
    rows.push_back(Json::object({{"c", "SPF|" + std::to_string(id++) + "=3|1*1|1"},
                                 {"n", 1},
                                 {"b", b},
                                 {"t", Json::array()}}));
  }
  return Prize::fromJson(Json::object({{"result", rows}}));
}

// The multiples of the rows in the model's order, each with its single bonus: "10:10".
QStringList Multiples(const JcZqBonusModel& model) {
  QStringList out;
  for (int i = 0; i < model.count(); ++i) {
    out << QString::number(model.row(i)->b) + u':' + QString::number(model.row(i)->c.multiple);
  }
  return out;
}

}  // namespace

class JcZqBonusModelTest : public QObject {
  Q_OBJECT

 private slots:
  void replyIsSortedByBonus() {
    const Prize p =
        Prize::fromRawJson(R"({"result":[{"c":"SPF|231214001=3|1*1|2","n":1,"b":3,"t":[]},)"
                           R"({"c":"SPF|231214002=1|1*1|","n":2,"b":5.5,"t":["x"]}]})");
    QVERIFY(!p.error);
    QCOMPARE(p.result->size(), size_t(2));
    // 3 × 2 = 6 above 5.5 × 1; a multiple that does not read counts as 1.
    QCOMPARE(p.result->front().c.items.front().id, 231214001);
    QCOMPARE(p.max(), 6.0);
    QCOMPARE(p.min(), 5.5);
    // Bets times multiple for each row, at 2 元 a bet: 2 bets once and 1 bet twice are 4, so 8 元.
    QCOMPARE(p.buy(), 2 * (2 * 1 + 1 * 2));
    QVERIFY_THROWS_EXCEPTION(kelto::Error,
                             Prize::fromRawJson(R"({"result":[{"c":"SPF|1=3|1*1|1","n":1}]})"));
    const Prize e = Prize::fromRawJson(R"({"error":{"code":0,"message":"空白号码"}})");
    QVERIFY(e.error && !e.result);
  }

  void optimisers_data() {
    QTest::addColumn<QList<double>>("bonuses");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QStringList>("multiples");
    QTest::addColumn<qint64>("buy");
    const QList<double> two{10, 5};
    // Both pay 100: equal bonuses keep their order.
    // The plan is money: 60 元 are 30 multiples.
    QTest::newRow("平稳盈利") << two << 0 << "60" << QStringList{"10:10", "5:20"} << qint64(60);
    // To win back 60 元, the 5 needs 12 multiples (5 × 12 = 60) and the 10 needs 6. The remaining
    // 12 of the 30 go to the higher bonus: 6 + 12 = 18.
    QTest::newRow("奖金优先") << two << 2 << "60" << QStringList{"10:18", "5:12"} << qint64(60);
    // Here the 12 spare multiples go to the lower bonus: 12 + 12 = 24. Its total of 120 beats 10 ×
    // 6 = 60, so that row comes first.
    QTest::newRow("中奖优先") << two << 1 << "60" << QStringList{"5:24", "10:6"} << qint64(60);
    QTest::newRow("an odd plan buys its even part")
        << two << 0 << "61" << QStringList{"10:10", "5:20"} << qint64(60);
    // Of 10 multiples, the 4 takes 5 to win back 20. The 3 would need 7 but gets 4, because the
    // last row must keep 1.
    QTest::newRow("budget ends at the second row")
        << QList<double>{4, 3, 2} << 2 << "20" << QStringList{"4:5", "3:4", "2:1"} << qint64(20);
    // 10 multiples over 3 equal rows are 3 each with 1 over. The row that gets the fourth totals
    // 16 and sorts ahead of the two at 12.
    QTest::newRow("even, last row takes the rest")
        << QList<double>{4, 4, 4} << 0 << "20" << QStringList{"4:4", "4:3", "4:3"} << qint64(20);
    // 10 over 4 rows are 2.5 each, so two rows end at 3 and two at 2, the larger totals first.
    QTest::newRow("even, leftover from the last row back")
        << QList<double>{3, 3, 3, 3} << 0 << "20" << QStringList{"3:3", "3:3", "3:2", "3:2"}
        << qint64(20);
    // Of 50000 multiples the exact shares are 16666.67 and 33333.33. The 10 is rounded down and
    // the 5 takes the rest, so its total of 166670 sorts above 166660.
    QTest::newRow("the largest plan")
        << two << 0 << "100000" << QStringList{"5:33334", "10:16666"} << qint64(100000);
  }

  void optimisers() {
    QFETCH(QList<double>, bonuses);
    QFETCH(int, type);
    QFETCH(QString, plan);
    QFETCH(QStringList, multiples);
    QFETCH(qint64, buy);
    JcZqBonusModel model;
    model.setPrize(Singles(bonuses));
    model.setPlan(plan);
    QSignalSpy message(&model, &JcZqBonusModel::message);
    model.changeOptType(type);
    QCOMPARE(Multiples(model), multiples);
    QCOMPARE(model.buy(), buy);
    QCOMPARE(model.optType(), type);
    QCOMPARE(message.size(), 0);
  }

  // A plan refused says why and keeps the rows, optimised or not.
  void refusedPlansKeepTheRows() {
    JcZqBonusModel model;
    model.setPrize(Singles({10, 5}));
    QSignalSpy message(&model, &JcZqBonusModel::message);
    // For two rows, 3 / 2 = 1 multiple is too few, so the least is 4 元. -60 reads as a number but
    // is below 1, and gets the same text as no number.
    const std::pair<const char*, const char*> refused[] = {
        {"3", "计划购买不能少于 4 元"},
        {"abc", "计划购买请填写金额（元）"},
        {"", "计划购买请填写金额（元）"},
        {"-60", "计划购买请填写金额（元）"},
        {"100001", "计划购买不能超过 100000 元"},
        {"99999999", "计划购买不能超过 100000 元"},
    };
    for (const QStringList& rows : {QStringList{"10:1", "5:1"}, QStringList{"10:18", "5:12"}}) {
      if (rows[0] != u"10:1") {
        model.setPlan("60");
        model.changeOptType(2);
      }
      for (const auto& [plan, said] : refused) {
        message.clear();
        model.setPlan(QString::fromUtf8(plan));
        model.changeOptType(2);
        QCOMPARE(Multiples(model), rows);
        QCOMPARE(message.size(), 1);
        QCOMPARE(message[0][0].toString(), QString::fromUtf8(said));
      }
    }
  }

  void optimisationStartsFromOnes() {
    JcZqBonusModel model;
    model.setPrize(Singles({10, 5}));
    model.setPlan("60");
    model.changeOptType(2);
    // This makes 5:12 into 5:13; the second run must give 12 again.
    model.plusBonus(1);
    model.changeOptType(2);
    QCOMPARE(Multiples(model), (QStringList{"10:18", "5:12"}));
    // The range comes from the server; without one it is unknown.
    QCOMPARE(model.money(), QStringLiteral("~"));
  }

  void plusAndMinus() {
    JcZqBonusModel model;
    QCOMPARE(model.money(), QStringLiteral("-"));
    QCOMPARE(model.buy(), 0);
    QCOMPARE(model.getCode(), QString());
    model.setPrize(Singles({10, 5}));
    model.minusBonus(0);
    QCOMPARE(model.row(0)->c.multiple, 1);
    model.plusBonus(1);
    model.plusBonus(1);
    QCOMPARE(model.row(1)->c.multiple, 3);
    // By hand, rows keep their places.
    QCOMPARE(model.row(1)->b, 5.0);
    // The row now pays 5 × 3 = 15, more than the 10 above it, and still stays second.
    QCOMPARE(model.rows()->data(model.rows()->index(1), JcZqBonusRows::BonusRole).toString(),
             QStringLiteral("15.00"));
    QCOMPARE(model.getCode(), QStringLiteral("SPF|231214001=3|1*1|1\nSPF|231214002=3|1*1|3"));
    model.plusBonus(7);  // no such row
    QCOMPARE(model.buy(), 8);
  }

  void shareText() {
    JcZqBonusModel model;
    model.setPrize(Singles({4, 2}));
    QCOMPARE(model.shareCode(), QStringLiteral("\n// 🔥 竞彩足球 \n// 🔥 共 2 注 4 元\n\n"
                                               "SPF|231214001=3|1*1|1\nSPF|231214002=3|1*1|1"));
  }

  void queryOnTheServer() {
    FakeHttpServer server;
    // The handler holds this by reference, so changing it later changes the answer for the second
    // model.
    QByteArray reply = R"({"result":[{"c":"SPF|231214001=3|1*1|1","n":1,"b":2.5,"t":[]}]})";
    server.setHandler([&reply](const FakeRequest& r) {
      // Tested first, because the range target also begins with the prize path below.
      if (r.target == "/v1/tools/code/prize/range") {
        return FakeResponse{200, R"({"result":{"b":38.8,"l":9.48}})"};
      }
      if (r.target.startsWith("/v1/tools/code/prize")) return FakeResponse{200, reply};
      return FakeResponse{404, ""};
    });
    DeviceData device;
    device.setServer(server.base());
    Session session(device);
    JcZqBonusModel model(session);
    model.init("SPF|231214001=3|1*1|1");
    QVERIFY(model.busy());
    // The busy flag falls before setPrize() runs, but in the same callback, so the rows are in
    // place when this poll sees it.
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.count(), 1);
    QCOMPARE(model.plan(), QStringLiteral("300"));
    const Json body = Json::parse(server.requests().front().body.toStdString());
    QCOMPARE(body["i"].get<int>(), 20);
    // The rows together, asked again after every change of a multiple.
    QTRY_COMPARE(model.money(), QStringLiteral("9.48~38.80"));
    model.plusBonus(0);
    // The fake server gives the same range each time, so this "~" is what shows that the old range
    // was dropped.
    QCOMPARE(model.money(), QStringLiteral("~"));
    QTRY_COMPARE(model.money(), QStringLiteral("9.48~38.80"));
    const Json last = Json::parse(server.requests().back().body.toStdString());
    QCOMPARE(QString::fromStdString(last["v"].get<std::string>()),
             QStringLiteral("SPF|231214001=3|1*1|2"));
    // An error reply leaves the page empty.
    reply = R"({"error":{"code":0,"message":"空白号码"}})";
    JcZqBonusModel empty(session);
    empty.init("");
    QTRY_VERIFY(!empty.busy());
    QCOMPARE(empty.count(), 0);
    QCOMPARE(empty.money(), QStringLiteral("-"));
  }
};

QTEST_GUILESS_MAIN(JcZqBonusModelTest)
#include "jczq_bonus_model_test.moc"
