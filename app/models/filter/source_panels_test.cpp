// The step-1 panels' models against a loopback fake server: the keno random action (its plan
// and its request on the page's basket), the hand-over of a pick to the page, the positional
// ticket text read back into the rows, a typed ticket without reply, and the random dialog's
// stored count.
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lib/json.h"
#include "models/base_model.h"
#include "models/filter/filter_model.h"
#include "models/filter/kl8_random_model.h"
#include "models/random_count_model.h"
#include "models/selection/select_code_model.h"
#include "models/selection/select_code_qxc_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

// QTest::addColumn and QFETCH carry a FakeResponse through QVariant, which needs the type declared
// to the meta-type system, at global scope and ahead of its first use in a table.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// A client and a store on a fake server whose replies the test chooses by path prefix.
struct Rig {
  // The member order is the ownership order: the session is built on `device` and the storage on
  // the session. Destruction runs backwards, so the storage goes first and the server last.
  FakeHttpServer server;
  DeviceData device;
  std::unique_ptr<Session> session;
  std::unique_ptr<Storage> storage;
  // The handler reads these three replies at each request, so a test may replace them after
  // building the rig, as long as it does so before the request goes out.
  FakeResponse box{200, ""};
  FakeResponse random{200, R"({"result":{"key":"R"}})"};
  FakeResponse parse{200, R"({"result":"01 02 03 04 05+01 02"})"};

  // The timeouts have to run out before the 3000 ms waits of the tests, or a row without reply
  // would fail on the wait and not on the message it checks.
  Rig() {
    device.setServer(server.base());
    session = std::make_unique<Session>(device);
    session->setTimeouts(800, 800);
    storage = std::make_unique<Storage>(*session);
    // The lambda captures `this`, so a Rig has to stay where it was built. The first match wins: a
    // GET on the box returns the stored value and any other method there is answered "ok"; a path
    // that no test sets gets a null result.
    server.setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/box")) return r.method == "GET" ? box : FakeResponse{200, "ok"};
      if (r.target.endsWith("/random")) return random;
      if (r.target == "/v1/tools/parse/code") return parse;
      return FakeResponse{200, R"({"result":null})"};
    });
  }

  // Matching by prefix lets a test count requests without naming the game or the query:
  // "/v1/tools/filter/" also finds "/v1/tools/filter/22/random".
  std::vector<FakeRequest> sent(const QByteArray& method, const QByteArray& prefix) const {
    std::vector<FakeRequest> out;
    for (const FakeRequest& r : server.requests()) {
      if (r.method == method && r.target.startsWith(prefix)) out.push_back(r);
    }
    return out;
  }
};

// The plan as one line: "stop", "pad <count>" or the request body.
QString PlanText(const Kl8RandomPlan& plan) {
  // Without a default case, a compiler can point out a kind added later. The server plan leaves
  // the switch and is dumped as text, so the tables compare the key order m, p, i too: moving a
  // field in the body breaks rows even though the JSON means the same.
  switch (plan.kind) {
    case Kl8RandomPlan::Kind::kStop:
      return QStringLiteral("stop");
    case Kl8RandomPlan::Kind::kPad:
      return QStringLiteral("pad ") + QString::number(plan.count);
    case Kl8RandomPlan::Kind::kServer:
      break;
  }
  return QString::fromStdString(kelto::DumpJson(plan.body));
}

// Ticks numbers one at a time, as a user would, so the model sees each state in between. The
// second argument is the zero-based index of the number: 7 is passed as (7, 6, true).
void Check(SelectCodeModel& model, bool back, std::initializer_list<int> numbers) {
  for (int n : numbers) {
    if (back) {
      model.onChangedBlue(n, n - 1, true);
    } else {
      model.onChangedRed(n, n - 1, true);
    }
  }
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data has added.
// The class has no data members, so rows and tests can't pass state to each other through it.
class SourcePanelsTest : public QObject {
  Q_OBJECT

 private slots:
  // What the keno random action does with the dialog's answer.
  void kl8RandomPlan_data() {
    // The names and types here must agree with the QFETCH calls in kl8RandomPlan, and each row
    // gives its values in this order. A plain int is not accepted for a qint64 column, hence
    // qint64{5} in the rows.
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("within");
    QTest::addColumn<QString>("bankers");
    QTest::addColumn<QString>("bid");
    QTest::addColumn<QString>("plan");
    // The play 5 stands before the bar and seven picked numbers after it. The request carries them
    // as integers, so "03" becomes 3.
    const QString picked = QStringLiteral("5|03 11 27 40 56 61 79");
    QTest::newRow("several tickets without options: on the pad")
        << picked << qint64{5} << false << ""
        << "B"
        << "pad 5";
    // The count reaches the plan as given: 81 is neither cut to 80 nor sent to the server.
    QTest::newRow("more than 80 without options: on the pad, which then empties")
        << picked << qint64{81} << false << ""
        << "B"
        << "pad 81";
    // A single ticket goes to the server even without options. The picked 01 02 are not sent,
    // because `within` is false and "v" is therefore null.
    QTest::newRow("one ticket: the server, into the selected basket")
        << "10|01 02" << qint64{1} << false << ""
        << "B"
        << R"({"m":"","p":{"key":"B","r":{"n":10,"c":1,"v":null,"d":[]}},"i":{"t":""}})";
    QTest::newRow("no basket selected: an empty key")
        << "10|" << qint64{1} << false << ""
        << ""
        << R"({"m":"","p":{"key":"","r":{"n":10,"c":1,"v":null,"d":[]}},"i":{"t":""}})";
    QTest::newRow("within the picked numbers")
        << picked << qint64{3} << true << ""
        << "B"
        << R"({"m":"","p":{"key":"B","r":{"n":5,"c":3,"v":[3,11,27,40,56,61,79],"d":[]}},"i":{"t":""}})";
    // Only the part after the bar counts: 03 11 becomes "d", while "n" stays the 5 of the ticket
    // and is not the 2 of the banker text.
    QTest::newRow("bankers from the part after |")
        << picked << qint64{3} << false << "2|03 11"
        << "B"
        << R"({"m":"","p":{"key":"B","r":{"n":5,"c":3,"v":null,"d":[3,11]}},"i":{"t":""}})";
    // The text is not empty, which is enough to choose the server over the pad, although no banker
    // can be read from it and "d" stays empty.
    QTest::newRow("a banker text without |: no bankers, still the server")
        << picked << qint64{3} << false << "03 11"
        << "B"
        << R"({"m":"","p":{"key":"B","r":{"n":5,"c":3,"v":null,"d":[]}},"i":{"t":""}})";
    QTest::newRow("a play that is not a number: 1 per ticket")
        << "x|01 02" << qint64{1} << false << ""
        << "B"
        << R"({"m":"","p":{"key":"B","r":{"n":1,"c":1,"v":null,"d":[]}},"i":{"t":""}})";
    // Zero without options is neither a stop nor a pad plan; it is sent unchanged as "c":0.
    QTest::newRow("a count of 0 is the server's to refuse")
        << picked << qint64{0} << false << ""
        << "B"
        << R"({"m":"","p":{"key":"B","r":{"n":5,"c":0,"v":null,"d":[]}},"i":{"t":""}})";
    QTest::newRow("a ticket without |: nothing") << "03 11" << qint64{1} << false << ""
                                                 << "B"
                                                 << "stop";
    // The option is set here, yet the plan still stops: the ticket must split into exactly two
    // parts before options matter.
    QTest::newRow("a ticket with two |: nothing") << "5|03|11" << qint64{1} << true << ""
                                                  << "B"
                                                  << "stop";
  }
  void kl8RandomPlan() {
    QFETCH(QString, ticket);
    QFETCH(qint64, count);
    QFETCH(bool, within);
    QFETCH(QString, bankers);
    QFETCH(QString, bid);
    QFETCH(QString, plan);
    // The decision is tested without a model, a page or a server; the braces fill the dialog's
    // answer in the order count, within, bankers.
    QCOMPARE(PlanText(PlanKl8Random(ticket, {count, within, bankers}, bid)), plan);
  }

  // The request on the page's basket and what each reply makes of it.
  void kl8RandomRequest_data() {
    // `reply` is what the random endpoint answers, `queries` how often the page is then asked to
    // reload its baskets, and an empty `message` means that none may be shown.
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<int>("queries");
    QTest::addColumn<QString>("message");
    QTest::newRow("the new set: the baskets reload")
        << FakeResponse{200, R"({"result":{"key":"R"}})"} << 1 << "";
    QTest::newRow("the server's refusal is shown")
        << FakeResponse{200, R"({"error":{"code":1,"message":"胆码个数不能≥号码个数"}})"} << 0
        << "胆码个数不能≥号码个数";
    QTest::newRow("no reply: the failure text")
        << FakeResponse{200, "", {}, 0, true} << 0 << BaseModel::FailedRequestText();
  }
  void kl8RandomRequest() {
    QFETCH(FakeResponse, reply);
    QFETCH(int, queries);
    QFETCH(QString, message);
    Rig rig;
    rig.random = reply;
    FilterModel page;
    page.setSession(rig.session.get());
    page.setStorage(rig.storage.get());
    page.setArgument(QVariantMap{{"lt", "IdKl8"}, {"i", 0}, {"c", ""}});
    int queried = 0;
    // The hooks stand in for the page's basket view. "B7" has to turn up as the key in the request
    // body, and lot 22 in its path, which shows that both are taken from the page's controller.
    BucketController::Hooks hooks;
    hooks.query = [&] { ++queried; };
    hooks.bid = [] { return QStringLiteral("B7"); };
    page.controller()->install(hooks);
    page.controller()->setLot(22);
    QSignalSpy messages(page.controller(), &BucketController::message);
    Kl8RandomModel model;
    model.setSession(rig.session.get());
    model.setPage(&page);
    QSignalSpy pad(&model, &Kl8RandomModel::pickOnPad);

    model.run(QStringLiteral("10|01 02 03"), 1, false, QString());
    // The model has to be busy as soon as run() returns, before the event loop turns, otherwise
    // the second call below would send a second request.
    QVERIFY(model.busy());
    model.run(QStringLiteral("10|01 02 03"), 1, false, QString());  // refused while busy
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 3000);
    const auto sent = rig.sent("POST", "/v1/tools/filter/");
    QCOMPARE(sent.size(), size_t{1});
    QCOMPARE(sent[0].target, QByteArray("/v1/tools/filter/22/random"));
    QCOMPARE(
        sent[0].body,
        QByteArray(R"({"m":"","p":{"key":"B7","r":{"n":10,"c":1,"v":null,"d":[]}},"i":{"t":""}})"));
    // A reload belongs to the successful row alone; the refusal and the missing reply each give
    // one message and no reload.
    QCOMPARE(queried, queries);
    QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) QCOMPARE(messages[0][0].toString(), message);
    QCOMPARE(pad.size(), 0);

    // Several tickets without options stay on the pad.
    model.run(QStringLiteral("10|01 02 03"), 6, false, QString());
    // No wait is needed, since the pad signal is emitted within run() itself. The request count
    // below stays at the one sent earlier.
    QCOMPARE(pad.size(), 1);
    QCOMPARE(pad[0][0].toInt(), 6);
    QCOMPARE(rig.sent("POST", "/v1/tools/filter/").size(), size_t{1});
  }

  // A zone pick is the page's `co` while it holds bets, and no ticket otherwise.
  void zonePickHandOver() {
    Rig rig;
    FilterModel page;
    page.setArgument(QVariantMap{{"lt", "IdDlt"}, {"i", 0}, {"c", ""}});
    SelectCodeModel pick(*rig.session, *rig.storage, ID::IdDlt);
    // Both objects live in the same thread, so the slot runs inside each pick and page.co() can be
    // checked right after it.
    connect(&pick, &SelectCodeBase::codeChanged, &page, &FilterModel::onChangeCode);
    Check(pick, false, {1, 5, 9, 12, 20});
    Check(pick, true, {3});
    // Five front numbers and one back number are one back number short of a bet, so the count is 0
    // and the page holds no ticket.
    QCOMPARE(pick.countText(), QStringLiteral("0"));
    QCOMPARE(page.co(), QString());
    Check(pick, true, {7});
    QCOMPARE(page.co(), QStringLiteral("01 05 09 12 20+03 07"));
    // Below a minimum again: the page has no ticket, not the last one it had.
    pick.onChangedBlue(7, 6, false);
    QCOMPARE(page.co(), QString());
    pick.selectAll();
    // All 35 front and 12 back numbers give C(35,5) × C(12,2) = 324632 × 66 = 21425712 bets, and
    // the amount is twice that.
    QCOMPARE(pick.countText(), QStringLiteral("21425712"));
    QCOMPARE(pick.moneyText(), QStringLiteral("42851424"));
    // The 47 numbers need 46 separators: 34 spaces in front of the plus, the plus itself and 11
    // spaces behind it.
    QCOMPARE(page.co().count(u' ') + page.co().count(u'+'), 35 + 12 - 1);
  }

  // A positional ticket text read back into the rows, and the ticket handed over.
  void positionalTextReadBack_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ticket");
    const int qxc = Index(ID::IdQxc);
    const int p3 = Index(ID::IdP3);
    // Spaces part the first six positions, and the digits of one position are written together, so
    // "12" is 1 and 2. Behind the plus the values run up to 14 and are themselves parted by
    // spaces.
    QTest::newRow("7-star unchanged") << qxc << "12 3 4 5 6 7+0 14"
                                      << "12 3 4 5 6 7+0 14";
    QTest::newRow("7-star: letters and 15 ignored") << qxc << "1a2 3 4 5 6 7+0 15 14"
                                                    << "12 3 4 5 6 7+0 14";
    QTest::newRow("7-star without the seventh: empty") << qxc << "1 2 3 4 5 6"
                                                       << "";
    // The 7 and 8 have no row among the six positions and are dropped; the seventh comes from
    // behind the plus, here 9.
    QTest::newRow("7-star: a seventh part beyond six ignored") << qxc << "1 2 3 4 5 6 7 8+9"
                                                               << "1 2 3 4 5 6+9";
    QTest::newRow("3-digit full") << p3 << "0123456789,0123456789,0123456789"
                                  << "0123456789,0123456789,0123456789";
    QTest::newRow("3-digit: a part beyond the positions ignored") << p3 << "1,2,3,4"
                                                                  << "1,2,3";
    // The third row has to be emptied and not left alone: after the selectAll() in the test it
    // would otherwise still hold all ten digits and give a ticket.
    QTest::newRow("3-digit: a missing part empties its row") << p3 << "1,2"
                                                             << "";
    QTest::newRow("3-digit: a part without digits") << p3 << "1,x,3"
                                                    << "";
    // The ticket is rebuilt from the rows in ascending order, so "98" comes back as "89" and "43"
    // as "34".
    QTest::newRow("5-digit") << Index(ID::IdP5) << "98,7,6,5,43"
                             << "89,7,6,5,34";
  }
  void positionalTextReadBack() {
    QFETCH(int, game);
    QFETCH(QString, text);
    QFETCH(QString, ticket);
    Rig rig;
    SelectCodeQxcModel pick;
    pick.setGameIndex(game);
    pick.selectAll();  // earlier picks never survive a read-back
    // The spy starts after selectAll(), so the one signal it counts belongs to setCodeText(): the
    // whole text is handed over once, not row by row, and also when the ticket is empty.
    QSignalSpy handed(&pick, &SelectCodeBase::codeChanged);
    pick.setCodeText(text);
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed[0][0].toString(), ticket);
  }

  // "修改号码": the server's normal form is checked; a refusal or no reply keeps the pick.
  void typedTicket_data() {
    // `ticket` is what the model must hold at the end; in the two failing rows that is the pick
    // made before the text was typed.
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("message");
    QTest::newRow("normalised") << FakeResponse{200, R"({"result":"01 02 03 04 05+01 02"})"}
                                << "01 02 03 04 05+01 02"
                                << "";
    QTest::newRow("refused: the server's message")
        << FakeResponse{200, R"({"error":{"code":1,"message":"号码格式错误"}})"}
        << "01 05 09 12 20+03 07"
        << "号码格式错误";
    QTest::newRow("no reply: the failure text")
        << FakeResponse{200, "", {}, 0, true} << "01 05 09 12 20+03 07"
        << BaseModel::FailedRequestText();
  }
  void typedTicket() {
    QFETCH(FakeResponse, reply);
    QFETCH(QString, ticket);
    QFETCH(QString, message);
    Rig rig;
    rig.parse = reply;
    SelectCodeModel pick(*rig.session, *rig.storage, ID::IdDlt);
    Check(pick, false, {1, 5, 9, 12, 20});
    Check(pick, true, {3, 7});
    QSignalSpy messages(&pick, &CodeOmitModel::message);
    pick.setCode(QStringLiteral("1 2 3 4 5 + 1 2"));
    // Waiting for the request first proves that the typed text was sent for parsing before the
    // outcome is judged.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.sent("POST", "/v1/tools/parse/code").empty(), 2000);
    if (message.isEmpty()) {
      QTRY_COMPARE(pick.code(), ticket);
      QCOMPARE(messages.size(), 0);
    } else {
      // The message is awaited before the code is compared. The old pick is there from the start,
      // so comparing it earlier would pass before the failure had been handled.
      QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 3000);
      QCOMPARE(messages[0][0].toString(), message);
      QCOMPARE(pick.code(), ticket);
    }
  }

  // The random dialog's count: read once, written only when it changes.
  void randomCount_data() {
    // `stored` is the reply to reading the box and `count` the value the dialog must then offer, 5
    // whenever no whole number can be read.
    QTest::addColumn<FakeResponse>("stored");
    QTest::addColumn<qint64>("count");
    QTest::newRow("nothing stored") << FakeResponse{200, ""} << qint64{5};
    QTest::newRow("a stored count") << FakeResponse{200, "12"} << qint64{12};
    QTest::newRow("not a whole number") << FakeResponse{200, "x"} << qint64{5};
    QTest::newRow("no reply") << FakeResponse{200, "", {}, 0, true} << qint64{5};
  }
  void randomCount() {
    QFETCH(FakeResponse, stored);
    QFETCH(qint64, count);
    Rig rig;
    rig.box = stored;
    RandomCountModel model;
    model.setStorage(rig.storage.get());
    model.init();
    // The model must become ready in the row without reply too, or the dialog would wait for good
    // on a failed read.
    QTRY_VERIFY_WITH_TIMEOUT(model.ready(), 3000);
    QCOMPARE(model.count(), count);
    model.confirm(count);
    QCOMPARE(rig.sent("PUT", "/v1/box").size(), size_t{0});
    // The store sends one key's writes in order: one for the unchanged count would come first.
    model.confirm(count + 1);
    QTRY_COMPARE(rig.sent("PUT", "/v1/box?key=user.code.random.22").size(), size_t{1});
    // With 12 stored, the first write must carry 13; a 12 here would mean that confirming the
    // unchanged count had been written as well.
    QCOMPARE(rig.sent("PUT", "/v1/box")[0].body, QByteArray::number(count + 1));
  }
};

// The guiless main provides a QCoreApplication, whose event loop the sockets and the QTRY waits
// need. The moc include has to follow, because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SourcePanelsTest)
#include "source_panels_test.moc"
