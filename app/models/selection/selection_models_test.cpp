// The selection layouts, records, ticket lists and the three selection models; the typed
// tickets and the stored records against the real kelto_server.
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

#include "lib/json.h"
#include "models/selection/bonus_tools_model.h"
#include "models/selection/lot_code_settings.h"
#include "models/selection/select_code_kl8_model.h"
#include "models/selection/select_code_model.h"
#include "models/selection/select_code_qxc_model.h"
#include "models/selection/selection_records.h"
#include "models/selection/ticket_list_model.h"
#include "services/device_data.h"
#include "services/local_prefs.h"
#include "services/session.h"
#include "services/storage.h"
#include "services/utils.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/real_server.h"
#include "wire/wire.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::Await;

namespace {

// Checks the numbers (1-based) of a zone.
void Check(std::vector<bool>& flags, std::initializer_list<int> numbers) {
  for (int n : numbers) flags[static_cast<std::size_t>(n - 1)] = true;
}

void CheckAll(std::vector<bool>& flags, int count) {
  for (int n = 1; n <= count; ++n) flags[static_cast<std::size_t>(n - 1)] = true;
}

}  // namespace

// Runs the models against one server process and one preferences file shared by all test
// functions, which is why many of them clear or seed their key first. Members are built in
// declaration order, and that order matters: the session takes the device data and the storage
// takes the session.
class SelectionModelsTest : public QObject {
  Q_OBJECT

  kelto::app::testing::RealServer server_;
  DeviceData device_;
  Session session_{device_};
  Storage storage_{session_};
  // Declared before prefs_, so the preferences object is destroyed before the directory holding
  // its file is removed.
  QTemporaryDir prefs_dir_;
  std::unique_ptr<LocalPrefs> prefs_;

  // A failed read, an absent key and an empty value all come back as the empty text, so callers
  // can poll until the result is no longer empty.
  QString stored(const QString& key) {
    const auto text =
        Await<std::optional<QString>>([&](auto done) { storage_.get(key, nullptr, done); });
    return text.ok() && text.value() ? *text.value() : QString();
  }

  // Clearing writes an empty text instead of deleting the key; stored() reads both the same way.
  // Waiting for the reply ensures the model created next does not load the old record.
  void clearKey(const QString& key) {
    Await<Unit>([&](auto done) { storage_.put(key, QString(), nullptr, done); });
  }

  // Zone and keno models load their record from the server, so a test has to wait before it
  // touches the pick. On a timeout the macro leaves the enclosing function with a plain return, so
  // this helper must return void.
  template <typename Model>
  void waitReady(Model& model) {
    QTRY_VERIFY_WITH_TIMEOUT(model.ready(), 5000);
  }

 private slots:
  // Qt Test runs this once before the other test functions and skips them when it fails, so none
  // of them has to check for a missing server or null preferences.
  void initTestCase() {
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    QVERIFY(!base.isEmpty());
    device_.setServer(base);
    prefs_ = std::make_unique<LocalPrefs>(prefs_dir_.filePath(QStringLiteral("prefs.ini")));
    // A fixed seed makes the random rows and tickets repeatable when the same tests run in the
    // same order.
    SeedRnd(7);
  }

  // Bets of the layouts: zones, positions, keno; and the ticket texts.
  void layoutBets_data() {
    // The layouts are evaluated while the rows are built, so layoutBets() merely compares finished
    // texts. Rows that pass an empty text on both sides check the bet count alone.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bets");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedBets");

    // Six of 7 red numbers give C(7,6) = 7 combinations, and each goes with either of 2 blue
    // numbers: 7 × 2 = 14.
    auto ssq = LotCodeSettings::ssq();
    Check(ssq.redFlags, {1, 2, 3, 4, 5, 6, 7});
    Check(ssq.blueFlags, {1, 2});
    QTest::newRow("6+1 with 7+2") << ssq.code().c << BigText(ssq.code().i)
                                  << "01 02 03 04 05 06 07+01 02"
                                  << "14";
    // The largest 5+2 ticket: C(35,5) = 324632 front combinations times C(12,2) = 66 back pairs is
    // 21425712.
    auto dlt = LotCodeSettings::dlt();
    CheckAll(dlt.redFlags, 35);
    CheckAll(dlt.blueFlags, 12);
    QTest::newRow("5+2 all numbers")
        << QString() << BigText(dlt.code().i) << QString() << "21425712";
    // One front combination times no back pair is 0 bets, yet the text keeps its trailing "+", so
    // an unfinished pick can still be shown.
    auto front_only = LotCodeSettings::dlt();
    Check(front_only.redFlags, {1, 5, 12, 23, 34});
    QTest::newRow("5+2 without back numbers")
        << front_only.code().c << BigText(front_only.code().i) << "01 05 12 23 34+"
        << "0";
    // Leaving out one of the 8 numbers at a time gives C(8,7) = 8 bets.
    auto qlc = LotCodeSettings::qlc();
    CheckAll(qlc.redFlags, 8);
    QTest::newRow("7-of-30 with 8") << QString() << BigText(qlc.code().i) << QString() << "8";
    auto kl8 = LotCodeSettings::Kl8();
    // How many numbers a keno bet takes is a setting of the layout, so it is set before counting:
    // C(20,10) = 184756.
    kl8.redNum = 10;
    CheckAll(kl8.redFlags, 20);
    QTest::newRow("keno pick 10 with 20")
        << QString() << BigText(kl8.code().i) << QString() << "184756";

    // The bets are the product of the checked digits per position: 2 × 1 × 3 = 6. Clearing the
    // third row first also shows that the action is harmless on an empty row.
    auto p3 = PosCodeSettings::pl3();
    p3.rowMap[0].onChangedRed(1, true);
    p3.rowMap[0].onChangedRed(2, true);
    p3.rowMap[1].onChangedRed(3, true);
    p3.rowMap[2].onFun(QStringLiteral("清"));
    for (int d : {4, 5, 6}) p3.rowMap[2].onChangedRed(d, true);
    QTest::newRow("3-digit with 2, 1, 3 digits")
        << p3.code().c << QString::number(p3.code().n) << "12,3,456"
        << "6";
    // An empty position makes the product 0 and drops out of the text without leaving a gap.
    // "3,456" therefore no longer tells which position is missing, and the positional model does
    // not restore such a pick.
    auto gap = PosCodeSettings::pl3();
    gap.rowMap[1].onChangedRed(3, true);
    for (int d : {4, 5, 6}) gap.rowMap[2].onChangedRed(d, true);
    QTest::newRow("3-digit without a first digit")
        << gap.code().c << QString::number(gap.code().n) << "3,456"
        << "0";
    // The first six rows hold one digit each, so the two values of the seventh decide the count: 1
    // × 2 = 2. Both ends of that row, 0 and 14, are used, and the two-digit value shows why its
    // values are separated by blanks.
    auto qxc = PosCodeSettings::qxc();
    for (int p = 0; p < 6; ++p) qxc.rowMap[p].onChangedRed(p + 1, true);
    qxc.rowMap[6].onChangedRed(0, true);
    qxc.rowMap[6].onChangedRed(14, true);
    QTest::newRow("7-star seventh 0 and 14")
        << qxc.code().c << QString::number(qxc.code().n) << "1 2 3 4 5 6+0 14"
        << "2";
  }

  void layoutBets() {
    QFETCH(QString, text);
    QFETCH(QString, bets);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedBets);
    // Counts are compared as text because the zone layouts count in big integers and the
    // positional ones in machine integers.
    QCOMPARE(bets, expectedBets);
    QCOMPARE(text, expectedText);
  }

  // The quick actions of a digit row, on a 10-value and the 15-value row.
  void rowActions_data() {
    // The argument is the largest value, not the number of values: 9 makes a row of ten, 0 to 9,
    // and 14 makes one of fifteen.
    QTest::addColumn<int>("largest");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::newRow("大 on a digit row") << 9 << "大"
                                       << "56789";
    QTest::newRow("小 on a digit row") << 9 << "小"
                                       << "01234";
    QTest::newRow("偶 includes 0") << 9 << "偶"
                                   << "02468";
    QTest::newRow("奇") << 9 << "奇"
                        << "13579";
    // Fifteen values do not split evenly: the upper part starts at 7 and has eight values, the
    // lower part has the seven from 0 to 6. Ten values split into 0 to 4 and 5 to 9.
    QTest::newRow("大 on the seventh row") << 14 << "大"
                                           << "7 8 9 10 11 12 13 14";
    QTest::newRow("小 on the seventh row") << 14 << "小"
                                           << "0 1 2 3 4 5 6";
    QTest::newRow("全") << 9 << "全"
                        << "0123456789";
    // The row starts empty, so an action it does not know has to leave it empty.
    QTest::newRow("an unknown action") << 9 << "x"
                                       << "";
  }

  void rowActions() {
    QFETCH(int, largest);
    QFETCH(QString, action);
    QFETCH(QString, code);
    CodeSettings row(largest);
    row.onFun(action);
    QCOMPARE(row.code(), code);
    // The row keeps its count beside the flags, so every action is checked for leaving the two in
    // agreement.
    QCOMPARE(row.checkedCount,
             static_cast<int>(std::count(row.checked.begin(), row.checked.end(), true)));
  }

  // Even rounds use ten values and odd rounds fifteen, 100 of each. A random row needs at least
  // one value to make a bet, and at least one left out.
  void randomRowsStayPartial() {
    for (int round = 0; round < 200; ++round) {
      CodeSettings row(round % 2 == 0 ? 9 : 14);
      row.randomSome();
      QVERIFY(row.checkedCount >= 1);
      QVERIFY(row.checkedCount < row.size());
    }
  }

  // Stored ticket lines and play types.
  void codeItems_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("bets");
    QTest::addColumn<QString>("type");
    // The bet count may be stored as text or as a number; the rows below cover both forms.
    QTest::newRow("bets as text") << R"({"i":"12","c":"x","s":"btX3"})"
                                  << "12"
                                  << "btX3";
    // A bet count that is no number reads as 0, and a missing play type as btNone; neither makes
    // the ticket undecodable.
    QTest::newRow("bets that are no number") << R"({"i":"abc","c":"x"})"
                                             << "0"
                                             << "btNone";
    // The play type is matched without regard to case: "BTX3" reads as btX3.
    QTest::newRow("bets as a number") << R"({"i":6,"c":"x","s":"BTX3"})"
                                      << "6"
                                      << "btX3";
    QTest::newRow("an unknown play") << R"({"i":"1","c":"x","s":"bt99"})"
                                     << "1"
                                     << "btNone";
  }

  void codeItems() {
    QFETCH(QString, json);
    QFETCH(QString, bets);
    QFETCH(QString, type);
    const CodeItem item = CodeItem::fromMap(wire::ParseObject(json.toStdString()));
    QCOMPARE(BigText(item.i), bets);
    QCOMPARE(BuyTypeName(item.s), type);
    QVERIFY(!item.id.isEmpty());
    // The id is not part of the stored line. Decoding the same text twice has to give two
    // different ids, so that two equal tickets in a list can be removed one by one.
    QCOMPARE(CodeItem::fromMap(wire::ParseObject(json.toStdString())).id == item.id, false);
  }

  // Records that do not decode.
  void brokenRecords_data() {
    QTest::addColumn<QString>("json");
    // These three are well-formed JSON: what fails is the shape of the record, a required key
    // missing at the top or in a line, or an array where an object is expected.
    QTest::newRow("no bt") << R"({"list":[]})";
    QTest::newRow("a line without c") << R"({"list":[{"i":"1"}],"bt":"btNone"})";
    QTest::newRow("not an object") << R"([1])";
  }

  void brokenRecords() {
    QFETCH(QString, json);
    QVERIFY_THROWS_EXCEPTION(kelto::Error, DltCodeChecked::fromJson(json.toStdString()));
  }

  // The ticket list keeps its total incrementally and numbers its rows.
  void ticketList() {
    TicketListModel list;
    list.append({TicketLine{"a", 5, BuyType::btNone, {}, "1"},
                 TicketLine{"b", 10, BuyType::btNone, {}, "2"}});
    // 5 + 10 = 15 bets, and the money is two per bet: 30.
    QCOMPARE(list.totalBets(), QStringLiteral("15"));
    QCOMPARE(list.totalMoney(), QStringLiteral("30"));
    QVERIFY(list.removeId("1"));
    QCOMPARE(list.totalBets(), QStringLiteral("10"));
    // Removing the same id again reports false; the positional model emits its change signal just
    // when this call reports true.
    QVERIFY(!list.removeId("1"));
    list.prepend({TicketLine{"c", 1, BuyType::btNone, {}, "3"},
                  TicketLine{"d", 1, BuyType::btNone, {}, "4"}});
    // Prepending puts the last line of the batch on top: c and d placed before b read d, c, b.
    QCOMPARE(list.codesText(), QStringLiteral("d\r\nc\r\nb"));
    QCOMPARE(list.data(list.index(0), TicketListModel::kRow).toInt(), 1);
    // With this flag the row numbers count up from the bottom, so the top line, the newest one,
    // has the highest number. A plain list numbers from the top.
    TicketListModel keno(true);
    keno.prepend(
        {TicketLine{"x", 1, BuyType::btX1, {}, "5"}, TicketLine{"y", 1, BuyType::btX1, {}, "6"}});
    QCOMPARE(keno.data(keno.index(0), TicketListModel::kRow).toInt(), 2);
    QCOMPARE(keno.data(keno.index(1), TicketListModel::kRow).toInt(), 1);
    // The total is far beyond 32 bits, so it must be kept as a big integer and handed out as text.
    mpz_class big("1000000000000");
    TicketListModel huge;
    huge.append({TicketLine{"z", big, BuyType::btNone, {}, "7"}});
    QCOMPARE(huge.totalMoney(), QStringLiteral("2000000000000"));
  }

  // The zone model: counts, the on-change text, random tickets, refusals.
  void zoneModel() {
    clearKey(QStringLiteral("s_2"));
    SelectCodeModel model(session_, storage_, ID::IdSsq);
    QSignalSpy reported(&model, &SelectCodeModel::codeChanged);
    model.init();
    waitReady(model);
    QCOMPARE(model.countText(), QStringLiteral("0"));
    // The first argument is the number on the ball and the second its index in the zone, one less.
    for (int i = 0; i < 7; ++i) model.onChangedRed(i + 1, i, true);
    model.onChangedBlue(1, 0, true);
    // Seven red numbers with one blue: C(7,6) × 1 = 7. The second blue number doubles it to 14.
    QCOMPARE(model.countText(), QStringLiteral("7"));
    QCOMPARE(reported.last().at(0).toString(), QStringLiteral("01 02 03 04 05 06 07+01"));
    model.onChangedBlue(2, 1, true);
    QCOMPARE(model.countText(), QStringLiteral("14"));
    model.cleanBlue();
    // Without a blue number the product is 7 × 0 = 0, although all seven red numbers are still
    // checked.
    QCOMPARE(model.countText(), QStringLiteral("0"));
    QCOMPARE(reported.last().at(0).toString(), QString());  // a count of 0 is no ticket

    model.randomCode(5);
    QCOMPARE(model.lines().length(), 5);
    QCOMPARE(model.lines().totalBets(), QStringLiteral("5"));
    // The random tickets go straight to the list and leave nothing checked in the red zone.
    QCOMPARE(model.redBuy(), 0);
    for (const TicketLine& line : model.lines().lines()) {
      QCOMPARE(line.c.split(u'+')[0].split(u' ').size(), 6);
      QCOMPARE(line.c.split(u'+')[1].split(u' ').size(), 1);
    }
    QSignalSpy messages(&model, &CodeOmitModel::message);
    // One above the limit of 10000 is refused as a whole: the list keeps its 5 tickets and a
    // message is sent.
    model.randomCode(10'001);
    QCOMPARE(model.lines().length(), 5);
    QVERIFY(messages.count() >= 1);
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("机选注数不能超过10000注"));
    // Two tickets with the same text tell removal by id from removal by text: taking out the last
    // one leaves 5 + 2 - 1 = 6 lines, the other "x" among them.
    model.addDsCode({"x", "x"});
    const QString second = model.lines().lines().back().id;
    model.remove(second);
    QCOMPARE(model.lines().length(), 6);
    QCOMPARE(model.lines().lines().back().c, QStringLiteral("x"));
  }

  // Typed tickets through the server's parse route.
  void typedTickets_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("双色球") << 2 << "01 04 16 22 26 31+04"
                            << "01 04 16 22 26 31+04";
    QTest::newRow("大乐透 two-digit numbers") << 3 << "07 12 21 28 33+10 12"
                                              << "07 12 21 28 33+10 12";
  }

  void typedTickets() {
    QFETCH(int, game);
    QFETCH(QString, text);
    QFETCH(QString, code);
    SelectCodeModel model(session_, storage_, static_cast<ID>(game));
    model.init();
    waitReady(model);
    model.setCode(text);
    // The server parses the typed text and the answer arrives later, so the pick is polled until
    // it shows the ticket.
    QTRY_COMPARE_WITH_TIMEOUT(model.code(), code, 5000);
    // Six red numbers and one blue are exactly one bet.
    if (game == 2) QCOMPARE(model.countText(), QStringLiteral("1"));
  }

  void refusedTypedTicketKeepsThePick() {
    clearKey(QStringLiteral("s_2"));
    SelectCodeModel model(session_, storage_, ID::IdSsq);
    model.init();
    waitReady(model);
    model.onChangedRed(1, 0, true);
    QSignalSpy messages(&model, &CodeOmitModel::message);
    // 99 and 98 are no numbers of this game, so the server turns the text down. The pick made
    // before has to survive, because a typed text replaces it only once it has been accepted.
    model.setCode(QStringLiteral("99 98"));
    QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 5000);
    QVERIFY(!messages.last().at(0).toString().isEmpty());
    // One red number and no blue; the "+" is written even when nothing follows it.
    QCOMPARE(model.code(), QStringLiteral("01+"));
  }

  // The stored record of the zone model: key order, and a new model restores it.
  void zoneRecord() {
    clearKey(QStringLiteral("s_3"));
    {
      SelectCodeModel model(session_, storage_, ID::IdDlt);
      model.init();
      waitReady(model);
      for (int i = 0; i < 6; ++i) model.onChangedRed(i + 1, i, true);
      for (int i = 0; i < 3; ++i) model.onChangedBlue(i + 1, i, true);
      // C(6,5) × C(3,2) = 6 × 3 = 18.
      QCOMPARE(model.countText(), QStringLiteral("18"));
      model.addCurrent();
      model.addDsCode({QStringLiteral("01 02 03 04 05+01 02")});
    }
    // The model saves when it is destroyed at the end of the block, but the write reaches the
    // server later, so the key is polled.
    QTRY_VERIFY_WITH_TIMEOUT(!stored(QStringLiteral("s_3")).isEmpty(), 5000);
    std::vector<bool> red(35, false), blue(12, false);
    Check(red, {1, 2, 3, 4, 5, 6});
    Check(blue, {1, 2, 3});
    // The expected record is built key by key in stored order. Both sides are dumped by the same
    // function, so spacing cannot differ while values and key order can. Bet counts are texts
    // here, as in "18".
    Json golden = Json::object();
    golden["red_checked"] = red;
    golden["blue_checked"] = blue;
    golden["red_buy"] = 6;
    golden["_blueBuy"] = 3;
    golden["red_rnd"] = 0;
    golden["blue_rnd"] = 0;
    golden["list"] = Json::array(
        {Json::object({{"i", "18"}, {"c", "01 02 03 04 05 06+01 02 03"}, {"s", "btNone"}}),
         Json::object({{"i", "1"}, {"c", "01 02 03 04 05+01 02"}, {"s", "btNone"}})});
    golden["bt"] = "btNone";
    QCOMPARE(
        QString::fromStdString(kelto::DumpJson(wire::ParseObject(stored("s_3").toStdString()))),
        QString::fromStdString(kelto::DumpJson(golden)));

    // A second model with nothing in common but the server shows that the record alone brings back
    // the pick and the list: 18 + 1 = 19 bets.
    SelectCodeModel again(session_, storage_, ID::IdDlt);
    again.init();
    waitReady(again);
    QCOMPARE(again.lines().length(), 2);
    QCOMPARE(again.lines().totalBets(), QStringLiteral("19"));
    QCOMPARE(again.code(), QStringLiteral("01 02 03 04 05 06+01 02 03"));
    QCOMPARE(again.countText(), QStringLiteral("18"));
  }

  void brokenStoredRecordStartsEmpty() {
    // The stored line has no "c" and the record no "bt", so it cannot be decoded. The write is
    // awaited so that the model surely reads this record; it must still become ready, with nothing
    // in it.
    Await<Unit>([&](auto done) { storage_.put("s_9", R"({"list":[{"i":"1"}]})", nullptr, done); });
    SelectCodeModel model(session_, storage_, ID::IdQlc);
    model.init();
    waitReady(model);
    QCOMPARE(model.lines().length(), 0);
    QCOMPARE(model.redBuy(), 0);
  }

  // The keno model: limits, plays, random tickets.
  void kenoModel() {
    clearKey(QStringLiteral("s_22"));
    SelectCodeKl8Model model(session_, storage_);
    QSignalSpy reported(&model, &SelectCodeModel::codeChanged);
    model.init();
    waitReady(model);
    // A fresh model starts with the play that takes three numbers.
    QCOMPARE(model.pick(), 3);
    QSignalSpy messages(&model, &CodeOmitModel::message);
    model.changeBuyType(10);
    for (int i = 0; i < 27; ++i) model.onChangedRed(i + 1, i, true);
    // Ten of 27 numbers: C(27,10) = 8436285, still accepted by addCurrent() below.
    QCOMPARE(model.countText(), QStringLiteral("8436285"));
    QVERIFY(reported.last().at(0).toString().startsWith(QStringLiteral("10|01 02")));
    model.addCurrent();
    QCOMPARE(model.lines().length(), 1);
    for (int i = 27; i < 30; ++i) model.onChangedRed(i + 1, i, true);
    // Three more numbers raise the count to C(30,10) = 30045015. It is still shown, but adding the
    // ticket is refused with a message and the list stays at one line.
    QCOMPARE(model.countText(), QStringLiteral("30045015"));
    model.addCurrent();
    QCOMPARE(model.lines().length(), 1);
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("总注数过大，请减少号码个数！"));

    model.changeBuyType(5);
    QCOMPARE(model.lines().length(), 0);  // another play empties the list
    model.cleanSelect();
    // Three numbers cannot fill a bet of five, so the count is 0, the reported text is empty, and
    // adding is refused with a message of its own.
    for (int i = 0; i < 3; ++i) model.onChangedRed(i + 1, i, true);
    QCOMPARE(model.countText(), QStringLiteral("0"));
    QCOMPARE(reported.last().at(0).toString(), QString());
    model.addCurrent();
    QCOMPARE(messages.last().at(0).toString(), QStringLiteral("当前选号为 0 注！"));
    model.randomCode(3);
    QCOMPARE(model.lines().length(), 3);
    model.changeBuyType(5);
    QCOMPARE(model.lines().length(), 3);  // the same play keeps it
    // The random tickets have left the selection empty, so the first selectAll() below checks all
    // 80 numbers and the second, finding them all checked, clears them.
    QCOMPARE(model.selectNum(), 0);
    model.selectAll();
    QCOMPARE(model.selectNum(), 80);
    model.selectAll();
    QCOMPARE(model.selectNum(), 0);

    // Changing from five numbers to three also empties the list, so just the two tickets drawn
    // next are counted.
    model.changeBuyType(3);
    for (int i = 0; i < 6; ++i) model.onChangedRed(i + 1, i, true);
    // These tickets are drawn from the user's own six numbers, hence the bounds 1 to 6 checked
    // below.
    model.randomUserCode(2);
    QCOMPARE(model.lines().length(), 2);
    for (const TicketLine& line : model.lines().lines()) {
      const QStringList numbers = line.c.split(u'|')[1].split(u' ');
      QCOMPARE(numbers.size(), 3);
      for (const QString& n : numbers) QVERIFY(n.toInt() >= 1 && n.toInt() <= 6);
      // The comparison is between texts, which orders two-digit numbers with a leading zero
      // correctly. Strictly ascending also means that no number is drawn twice.
      QVERIFY(numbers[0] < numbers[1] && numbers[1] < numbers[2]);
    }
    // Unlike randomCode(), drawing from the selection leaves the selection as it was.
    QCOMPARE(model.selectNum(), 6);
  }

  void kenoTypedTicket() {
    clearKey(QStringLiteral("s_22"));
    SelectCodeKl8Model model(session_, storage_);
    model.init();
    waitReady(model);
    model.addDsCode({QStringLiteral("3|01 02 03")});
    // The part before "|" is the play: the typed ticket switches the model from three numbers to
    // six and checks its seven numbers. The list still has one line afterwards, whereas
    // changeBuyType() with another play would empty it.
    model.setCode(QStringLiteral("6|01 02 03 04 05 06 07"));
    QTRY_COMPARE_WITH_TIMEOUT(model.pick(), 6, 5000);
    QCOMPARE(model.selectNum(), 7);
    QCOMPARE(model.lines().length(), 1);
  }

  // The positional model: counts and text, random tickets, typed tickets, the stored record.
  void positionalModel() {
    prefs_->remove(QStringLiteral("s_4"));
    {
      SelectCodeQxcModel model(session_, *prefs_, ID::IdP3);
      QSignalSpy reported(&model, &SelectCodeQxcModel::codeChanged);
      model.init();
      // The record comes from the local preferences, so the model is ready as soon as init()
      // returns and no waiting is needed.
      QVERIFY(model.ready());
      model.onChanged(0, 1, 1, true);
      model.onChanged(0, 2, 2, true);
      model.onChanged(1, 3, 3, true);
      // Two digits, one digit and an empty third position: 2 × 1 × 0 = 0, reported as the empty
      // text.
      QCOMPARE(model.count(), 0);
      QCOMPARE(reported.last().at(0).toString(), QString());
      for (int d : {4, 5, 6}) model.onChanged(2, d, d, true);
      // With 4, 5 and 6 in the third position the count becomes 2 × 1 × 3 = 6.
      QCOMPARE(model.count(), 6);
      QCOMPARE(reported.last().at(0).toString(), QStringLiteral("12,3,456"));
      model.addCurrent();
      model.randomCode(3);
      QCOMPARE(model.lines().length(), 4);
      // The added ticket has 6 bets and the three random ones have 1 each: 6 + 3 = 9.
      QCOMPARE(model.lines().totalBets(), QStringLiteral("9"));
      // Drawing random tickets ends by emptying the pick, so the last report is the empty text.
      QCOMPARE(reported.last().at(0).toString(), QString());
      // Three digits without separators are taken as one digit per position.
      model.setCode(QStringLiteral("953"));
      QTRY_COMPARE_WITH_TIMEOUT(model.code(), QStringLiteral("9,5,3"), 5000);
      QCOMPARE(model.lines().length(), 0);  // a typed ticket empties the list
      model.addCurrent();
    }
    // The model stored its record on destruction. It goes to the local preferences, so it can be
    // read at once, without the polling that server records need.
    const QString record = prefs_->value(QStringLiteral("s_4"));
    QVERIFY(!record.isEmpty());
    const CodeChecked stored = CodeChecked::fromJson(record.toStdString());
    QCOMPARE(stored.c.c, QStringLiteral("9,5,3"));
    QCOMPARE(stored.v.size(), 1u);

    SelectCodeQxcModel again(session_, *prefs_, ID::IdP3);
    again.init();
    QCOMPARE(again.code(), QStringLiteral("9,5,3"));
    QCOMPARE(again.lines().totalBets(), QStringLiteral("1"));
  }

  void incompleteStoredPickStartsEmpty() {
    // Two texts for a five-digit game do not say which positions they belong to. Putting them into
    // the first two rows would be a guess, so the pick starts empty.
    prefs_->setString(QStringLiteral("s_5"), R"({"c":{"c":"3,456","n":0,"v":["3","456"]},"v":[]})");
    SelectCodeQxcModel model(session_, *prefs_, ID::IdP5);
    model.init();
    QCOMPARE(model.code(), QString());
    // This record cannot be decoded. The first model is alive until the end of the test and stores
    // on destruction, so its save does not replace this text before the second model has read it.
    prefs_->setString(QStringLiteral("s_5"), R"({"c":{}})");
    SelectCodeQxcModel broken(session_, *prefs_, ID::IdP5);
    broken.init();
    QCOMPARE(broken.lines().length(), 0);
  }

  // The code picker's panels read the page's record but never write it: a typed ticket that
  // empties the positional panel's list, or a changed zone pick, leaves the record as it was.
  void panelsLeaveTheRecord() {
    prefs_->remove(QStringLiteral("s_4"));
    {
      SelectCodeQxcModel page(session_, *prefs_, ID::IdP3);
      page.init();
      // Checks the digit one above the row's index: 1, 2 and 3 in the three positions, which is
      // the ticket 1,2,3.
      for (int row = 0; row < 3; ++row) page.onChanged(row, row + 1, row + 1, true);
      page.addCurrent();
    }
    const QString positional = prefs_->value(QStringLiteral("s_4"));
    QVERIFY(positional.contains(QStringLiteral("1,2,3")));
    {
      SelectCodeQxcModel panel(session_, *prefs_, ID::IdP3);
      // Set before init(), so the panel is read-only for its whole life; loading is not affected,
      // as the one line found below shows.
      panel.setPersist(false);
      panel.init();
      QCOMPARE(panel.lines().length(), 1);
      panel.setCode(QStringLiteral("953"));
      QTRY_COMPARE_WITH_TIMEOUT(panel.code(), QStringLiteral("9,5,3"), 5000);
      // An explicit save has to be as harmless as the one on destruction at the end of this block.
      panel.save();
    }
    QCOMPARE(prefs_->value(QStringLiteral("s_4")), positional);

    clearKey(QStringLiteral("s_9"));
    {
      SelectCodeModel page(session_, storage_, ID::IdQlc);
      page.init();
      waitReady(page);
      for (int i = 0; i < 7; ++i) page.onChangedRed(i + 1, i, true);
      page.addCurrent();
    }
    // The page's own write must have arrived before the record is taken as the reference;
    // otherwise a late write could look like one made by the panel.
    QTRY_VERIFY_WITH_TIMEOUT(!stored(QStringLiteral("s_9")).isEmpty(), 5000);
    const QString zone = stored(QStringLiteral("s_9"));
    {
      SelectCodeModel panel(session_, storage_, ID::IdQlc);
      panel.setPersist(false);
      panel.init();
      waitReady(panel);
      // Both the selection and the list are emptied, so any write by the panel would visibly
      // differ from the reference.
      panel.cleanSelect();
      panel.cleanCode();
      panel.save();
    }
    QCOMPARE(stored(QStringLiteral("s_9")), zone);  // asked after any write of the panel
  }

  void sevenStarRandomMany() {
    SelectCodeQxcModel model(session_, *prefs_, ID::IdQxc);
    model.init();
    // Fifty rounds of seven rows check 350 random rows, the fifteen-value row among them, against
    // both bounds.
    for (int round = 0; round < 50; ++round) {
      model.changeRandomMany();
      for (const CodeSettings& row : model.layout().rowMap) {
        QVERIFY(row.checkedCount >= 1);
        QVERIFY(row.checkedCount < row.size());
      }
    }
    model.cleanSelect();
    model.onFun(6, QStringLiteral("大"));
    QCOMPARE(model.layout().rowMap[6].code(), QStringLiteral("7 8 9 10 11 12 13 14"));
  }
  // The prize calculator: bets, cost and the winners of every level.
  void calculator_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<qint64>("bets");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<QList<qint64>>("winners");
    QTest::addColumn<QString>("total");  // winning bets, fixed prizes, floating winners
    // The 7 bets each leave out one red number. Leaving out the miss gives one 6+1; leaving out
    // one of the six hits gives six 5+1, the third level: 6 × 3000 = 18000. The first level has no
    // fixed prize and is counted as a floating winner.
    QTest::newRow("双色球 7+1 with 6+1 hit")
        << 2 << R"({"red_buy":7,"blue_buy":1,"red_hit":6,"blue_hit":1})" << qint64(7) << qint64(14)
        << QList<qint64>{1, 0, 6, 0, 0, 0} << "7 18000 1";
    // C(8,6) × 2 = 56 bets. Of the 28 red combinations 1 has six hits, 6 × 2 = 12 have five and 15
    // have four, once with the right blue number and once without. The fourth level therefore
    // collects 12 of 5+0 and 15 of 4+1, 27 in all.
    QTest::newRow("双色球 8+2 with 6+1 hit")
        << 2 << R"({"red_buy":8,"blue_buy":2,"red_hit":6,"blue_hit":1})" << qint64(56)
        << qint64(112) << QList<qint64>{1, 1, 12, 27, 15, 0} << "56 41550 2";
    // The banker is in every bet, so four of the 6 drags are chosen: C(6,4) = 15. With three of
    // the drags hit, 3 bets have four hits, 9 have three and 3 have two, and every bet has both
    // back numbers.
    QTest::newRow("大乐透 banker 1 (hit) and 6 drags (3 hit), back 2 of 2")
        << 3
        << R"({"buy_type":1,"red_dan":1,"red_tuo":6,"red_hit_dan":1,"red_hit_tuo":3,"blue_buy":2,"blue_hit":2})"
        << qint64(15) << qint64(30) << QList<qint64>{0, 0, 0, 3, 0, 9, 0, 3, 0} << "15 10845 0";
    // Each of the 8 bets leaves out one number: the miss gives 6 hits with the special, the
    // special gives 6 hits without it, and one of the six hits gives 5 with the special.
    QTest::newRow("七乐彩 8 bought, 6 hit and the special")
        << 9 << R"({"red_buy":8,"red_hit":6,"blue_hit":1})" << qint64(8) << qint64(16)
        << QList<qint64>{0, 1, 1, 6, 0, 0, 0} << "8 1200 2";
    // Two of 9 numbers are left out: 5 hits, the special and 3 misses. Dropping two misses gives 3
    // bets, the special and a miss 3, a hit and a miss 5 × 3 = 15, a hit and the special 5.
    // Dropping two hits wins nothing, so 26 of 36 win.
    QTest::newRow("七乐彩 9 bought, 5 hit and the special")
        << 9 << R"({"red_buy":9,"red_hit":5,"blue_hit":1})" << qint64(36) << qint64(72)
        << QList<qint64>{0, 0, 0, 3, 3, 15, 5} << "26 925 0";
    // With 4 misses, dropping two of them keeps five hits in C(4,2) = 6 bets, and dropping a hit
    // and a miss keeps four in 5 × 4 = 20.
    QTest::newRow("七乐彩 9 bought, 5 hit, no special")
        << 9 << R"({"red_buy":9,"red_hit":5,"blue_hit":0})" << qint64(36) << qint64(72)
        << QList<qint64>{0, 0, 0, 0, 6, 0, 20} << "26 400 0";
    QTest::newRow("七乐彩 7 of 7 hit: a stored special cannot be one of them")
        << 9 << R"({"red_buy":7,"red_hit":7,"blue_hit":1})" << qint64(1) << qint64(2)
        << QList<qint64>{1, 0, 0, 0, 0, 0, 0} << "1 0 1";
    // The special is a banker and so is in every one of the C(8,5) = 56 bets. All four hit drags
    // plus one of 4 misses give 4 bets; three hit drags plus two misses give 4 × 6 = 24.
    QTest::newRow("七乐彩 bankers 1 hit + the special, drags 4 of 8 hit")
        << 9
        << R"({"buy_type":1,"red_dan":2,"red_tuo":8,"red_hit_dan":1,"red_hit_tuo":4,"blue_hit_dan":1})"
        << qint64(56) << qint64(112) << QList<qint64>{0, 0, 0, 4, 0, 24, 0} << "28 1040 0";
    // Now the special is one of the drags, beside 4 hits and 3 misses. Four hits go with the
    // special once or with a miss 3 times; three hits go with the special and a miss in 4 × 3 = 12
    // bets, or with two misses in 4 × 3 = 12.
    QTest::newRow("七乐彩 bankers 1 hit + 1 miss, the special among the drags")
        << 9
        << R"({"buy_type":1,"red_dan":2,"red_tuo":8,"red_hit_dan":1,"red_hit_tuo":4,"blue_hit_tuo":1})"
        << qint64(56) << qint64(112) << QList<qint64>{0, 0, 0, 1, 3, 12, 12} << "28 530 0";
    QTest::newRow("a fresh 七乐彩 record")
        << 9 << "{}" << qint64(1) << qint64(2) << QList<qint64>{1, 0, 0, 0, 0, 0, 0} << "1 0 1";
    QTest::newRow("a fresh 双色球 record")
        << 2 << "{}" << qint64(1) << qint64(2) << QList<qint64>{1, 0, 0, 0, 0, 0} << "1 0 1";
    // An empty winners list marks a row that checks the bet count and the cost alone.
    QTest::newRow("大乐透 back banker defaults")
        << 3 << R"({"buy_type":2})" << qint64(3) << qint64(6) << QList<qint64>{} << "";
    QTest::newRow("追加 makes 3 yuan a bet") << 3 << R"({"buy_type":2,"append":true})" << qint64(3)
                                             << qint64(9) << QList<qint64>{} << "";
    QTest::newRow("a stored kind outside 0…3 is a plain ticket")
        << 3 << R"({"buy_type":7})" << qint64(1) << qint64(2) << QList<qint64>{} << "";
    // Counted as a plain ticket, 7 red numbers and one blue make C(7,6) = 7 bets.
    QTest::newRow("both-zone bankers, not offered on 双色球, count as a plain ticket")
        << 2 << R"({"buy_type":3,"red_buy":7})" << qint64(7) << qint64(14) << QList<qint64>{} << "";
    QTest::newRow("back bankers, not offered on 七乐彩, count as a plain ticket")
        << 9 << R"({"buy_type":2})" << qint64(1) << qint64(2) << QList<qint64>{1, 0, 0, 0, 0, 0, 0}
        << "1 0 1";
    // A fresh banker form is a ticket that exists: one banker and the drags one bet needs.
    QTest::newRow("a fresh 双色球 胆拖 record")
        << 2 << R"({"buy_type":1})" << qint64(1) << qint64(2) << QList<qint64>{} << "";
    QTest::newRow("a fresh 七乐彩 胆拖 record")
        << 9 << R"({"buy_type":1})" << qint64(1) << qint64(2) << QList<qint64>{} << "";
    QTest::newRow("a fresh 大乐透 双区胆拖 record")
        << 3 << R"({"buy_type":3})" << qint64(3) << qint64(6) << QList<qint64>{} << "";
    // Stored drags past the pool (3 bankers and 32 drags: 35 red numbers of 33) are lowered to
    // the 30 left, C(30, 3) bets; too few to make a bet are raised to the numbers it needs.
    QTest::newRow("双色球 3 bankers, 32 drags stored")
        << 2 << R"({"buy_type":1,"red_dan":3,"red_tuo":32})" << qint64(4060) << qint64(8120)
        << QList<qint64>{} << "";
    // One banker needs five drags beside it, so the stored 3 are raised to 5, and C(5,5) = 1 bet.
    QTest::newRow("双色球 1 banker, 3 drags stored")
        << 2 << R"({"buy_type":1,"red_dan":1,"red_tuo":3})" << qint64(1) << qint64(2)
        << QList<qint64>{} << "";
    // The whole red pool: C(33,6) = 1107568 bets at two each.
    QTest::newRow("33 red and 1 blue on 双色球")
        << 2 << R"({"red_buy":33})" << qint64(1107568) << qint64(2215136) << QList<qint64>{} << "";
  }

  void calculator() {
    QFETCH(int, game);
    QFETCH(QString, inputs);
    QFETCH(qint64, bets);
    QFETCH(qint64, money);
    QFETCH(QList<qint64>, winners);
    const QString key = QStringLiteral("c_b_%1").arg(game);
    // The inputs are planted under the calculator's own key, so the row also covers loading and
    // adjusting a stored record.
    prefs_->setString(key, inputs);
    BonusToolsModel model(*prefs_, static_cast<ID>(game));
    model.init();
    QCOMPARE(model.count(), bets);
    QCOMPARE(model.money(), money);
    model.hit();
    if (winners.isEmpty()) return;
    QList<qint64> got;
    for (const LevelResult& level : model.levels()) got.append(level.c);
    QCOMPARE(got, winners);
    QFETCH(QString, total);
    const QVariantMap sum = model.total();
    // The sum is joined into one text in the order of the column: winning bets, fixed prize money,
    // floating winners.
    QCOMPARE(QStringLiteral("%1 %2 %3")
                 .arg(sum.value("c").toLongLong())
                 .arg(sum.value("b").toLongLong())
                 .arg(sum.value("f").toLongLong()),
             total);
    // The rows that get this far have no append input, so this sets the value it already has; the
    // result is hidden all the same.
    model.changeAppend(false);
    QVERIFY(model.levels().empty());  // any input change hides the result
  }

  // One zone's hit distribution: a[i] bets hit exactly i numbers of the zone.
  void zoneHits_data() {
    QTest::addColumn<QList<int>>("args");  // perBet, dan, tuo, hitDan, hitTuo
    QTest::addColumn<QList<qint64>>("hits");
    // The list has one entry per possible hit count, 0 up to the numbers of a bet. Six bets
    // replace one of the hits by the miss and have five; one bet has all six.
    QTest::newRow("双色球 7 red, 6 hit")
        << QList<int>{6, 0, 7, 0, 6} << QList<qint64>{0, 0, 0, 0, 0, 6, 1};
    // The hit banker adds one to every bet: one, two or three hit drags beside it give totals of
    // 2, 3 and 4, in 3, 9 and 3 bets.
    QTest::newRow("大乐透 1 banker hit, 3 of 6 drags hit")
        << QList<int>{5, 1, 6, 1, 3} << QList<qint64>{0, 0, 3, 9, 3, 0};
    QTest::newRow("more drags hit than drags: no bet anywhere")
        << QList<int>{5, 0, 5, 0, 6} << QList<qint64>{0, 0, 0, 0, 0, 0};
    // A bet of six with one banker needs five drags, but there are three, so all entries stay 0.
    QTest::newRow("too few drags beside the bankers")
        << QList<int>{6, 1, 3, 0, 0} << QList<qint64>{0, 0, 0, 0, 0, 0, 0};
  }

  void zoneHits() {
    QFETCH(QList<int>, args);
    QFETCH(QList<qint64>, hits);
    const std::vector<qint64> a =
        BonusToolsModel::solveHits(args[0], args[1], args[2], args[3], args[4]);
    QCOMPARE(QList<qint64>(a.begin(), a.end()), hits);
  }

  void calculatorBadRecord_data() {
    QTest::addColumn<QString>("stored");
    // The first row is broken as JSON; the other two parse but hold a value of the wrong type.
    QTest::newRow("no JSON") << "{red";
    QTest::newRow("a number as text") << R"({"red_buy":"7"})";
    QTest::newRow("append as a number") << R"({"append":1})";
  }

  // A record that does not decode leaves the fresh inputs; the next save replaces it.
  void calculatorBadRecord() {
    QFETCH(QString, stored);
    prefs_->setString(QStringLiteral("c_b_2"), stored);
    {
      // The block ends the model's life before the record is read, so the save on destruction has
      // replaced the broken text.
      BonusToolsModel model(*prefs_, ID::IdSsq);
      model.init();
      QCOMPARE(model.count(), qint64(1));
      QVERIFY(model.ready());
    }
    // The written record equals a default one, so the broken text left no trace in the inputs, and
    // the single bet counted above comes from defaults that are not stored.
    QCOMPARE(prefs_->value(QStringLiteral("c_b_2")),
             QString::fromStdString(CodeCalcChecked{}.toJson()));
  }

  // A hit count that makes the other part's impossible lowers it, and the notice says so
  // until the next change.
  void calculatorHitBounds() {
    prefs_->remove(QStringLiteral("c_b_3"));
    BonusToolsModel dlt(*prefs_, ID::IdDlt);
    dlt.init();
    dlt.changeBuyType(3);
    dlt.changeRedHitDan(1);
    QVERIFY(dlt.notice().isEmpty());
    // The front zone draws five numbers, so five hit drags leave no room for a hit banker: 1 + 5 =
    // 6 is too many. The value entered last stands and the other one gives way.
    dlt.changeRedHitTuo(5);
    QCOMPARE(dlt.inputs().redHitDan.value_or(-1), qint64(0));
    QCOMPARE(dlt.notice(), QStringLiteral("前区胆码命中已改为 0"));
    dlt.changeBlueHitTuo(2);
    QVERIFY(dlt.notice().isEmpty());
    // The same rule from the other side: one hit banker and two hit drags would be 3 of the 2 back
    // numbers, so the drags drop to 1.
    dlt.changeBlueHitDan(1);
    QCOMPARE(dlt.inputs().blueHitTuo.value_or(-1), qint64(1));
    QCOMPARE(dlt.notice(), QStringLiteral("后区拖码命中已改为 1"));
    BonusToolsModel ssq(*prefs_, ID::IdSsq);
    ssq.init();
    ssq.changeRedHitTuo(3);
    // 4 + 3 = 7 hits are one more than the six red numbers drawn, so the drags go down to 2.
    ssq.changeRedHitDan(4);
    QCOMPARE(ssq.inputs().redHitTuo.value_or(-1), qint64(2));
    QCOMPARE(ssq.notice(), QStringLiteral("红球拖码命中已改为 2"));
  }

  // The drag pickers offer from the numbers one bet still needs beside the bankers to the
  // numbers the pool has left; a change of bankers moves the drags into that range and says so.
  void calculatorDragRanges_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<QString>("ranges");  // red drags, then blue drags
    // At least 6 - 3 = 3 drags complete a bet and at most 33 - 3 = 30 are left in the pool.
    QTest::newRow("双色球 3 bankers") << 2 << R"({"buy_type":1,"red_dan":3})" << "3~30 1~16";
    QTest::newRow("双色球 5 bankers") << 2 << R"({"buy_type":1,"red_dan":5})" << "1~28 1~16";
    // The main zone gives 7 - 2 = 5 to 30 - 2 = 28. The second range has a maximum below its
    // minimum, so it contains no value.
    QTest::newRow("七乐彩 2 bankers") << 9 << R"({"buy_type":1,"red_dan":2})" << "5~28 1~0";
    QTest::newRow("大乐透 1 banker in each zone")
        << 3 << R"({"buy_type":3,"red_dan":1,"blue_dan":1})" << "4~34 1~11";
    // Without bankers the drags must form the whole bet, so each range runs from the numbers of a
    // bet to the size of the zone.
    QTest::newRow("大乐透 no bankers") << 3 << R"({"buy_type":3,"red_dan":0,"blue_dan":0})"
                                     << "5~35 2~12";
  }
  void calculatorDragRanges() {
    QFETCH(int, game);
    QFETCH(QString, inputs);
    QFETCH(QString, ranges);
    prefs_->setString(QStringLiteral("c_b_%1").arg(game), inputs);
    BonusToolsModel model(*prefs_, static_cast<ID>(game));
    model.init();
    const QVariantMap m = model.inputsMap();
    QCOMPARE(QStringLiteral("%1~%2 %3~%4")
                 .arg(m.value("redTuoMin").toInt())
                 .arg(m.value("redTuoMax").toInt())
                 .arg(m.value("blueTuoMin").toInt())
                 .arg(m.value("blueTuoMax").toInt()),
             ranges);
  }

  void calculatorDragsFollowTheBankers() {
    prefs_->remove(QStringLiteral("c_b_2"));
    BonusToolsModel ssq(*prefs_, ID::IdSsq);
    ssq.init();
    ssq.changeBuyType(1);
    // The fresh banker form has one banker and the five drags a bet needs beside it.
    QCOMPARE(ssq.count(), qint64(1));
    ssq.changeRedTuo(32);  // 1 banker and 32 drags: the whole pool
    // Five of the 32 drags join the banker: C(32,5) = 201376.
    QCOMPARE(ssq.count(), qint64(201376));
    // Three bankers leave 33 - 3 = 30 numbers, so the 32 drags are cut to 30. The next count uses
    // the new value: C(30,3) = 4060.
    ssq.changeRedDan(3);
    QCOMPARE(ssq.inputs().redTuo.value_or(-1), qint64(30));
    QCOMPARE(ssq.notice(), QStringLiteral("红球拖码个数已改为 30"));
    QCOMPARE(ssq.count(), qint64(4060));
    prefs_->remove(QStringLiteral("c_b_3"));
    BonusToolsModel dlt(*prefs_, ID::IdDlt);
    dlt.init();
    dlt.changeBuyType(2);
    dlt.changeBlueTuo(12);
    // Twelve drags and a banker would be 13 numbers in a zone of 12, so the drags drop to 11.
    dlt.changeBlueDan(1);
    QCOMPARE(dlt.inputs().blueTuo.value_or(-1), qint64(11));
    QCOMPARE(dlt.notice(), QStringLiteral("后区拖码个数已改为 11"));
  }

  // 七乐彩's special number is a number of the ticket that is not a basic hit: offered only
  // while there is one; an input without one is lowered and the notice says so.
  void calculatorSpecialFits() {
    prefs_->remove(QStringLiteral("c_b_9"));
    BonusToolsModel model(*prefs_, ID::IdQlc);
    model.init();
    // A fresh ticket has 7 numbers, all of them basic hits, so none is left to be the special.
    QCOMPARE(model.inputs().blueHit.value_or(-1), qint64(0));
    QCOMPARE(model.notice(), QStringLiteral("所选号码均为基本号码命中，特别号码命中已改为 0"));
    QCOMPARE(model.inputsMap().value("specialMax").toInt(), 0);
    // With 8 numbers and 7 hits one number is free again, so the special can be offered, and the
    // earlier notice goes away.
    model.changeRedBuy(8);
    QVERIFY(model.notice().isEmpty());
    QCOMPARE(model.inputsMap().value("specialMax").toInt(), 1);
    model.changeBlueHit(1);
    model.changeRedHit(6);
    QCOMPARE(model.inputs().blueHit.value_or(-1), qint64(1));
    model.changeRedBuy(7);  // 6 hits and the special fill 7; nothing to lower
    QVERIFY(model.notice().isEmpty());
    model.changeRedHit(7);
    QCOMPARE(model.inputs().blueHit.value_or(-1), qint64(0));
    QVERIFY(!model.notice().isEmpty());

    model.changeBuyType(1);
    model.changeRedDan(2);
    model.changeRedTuo(8);
    // One of the two bankers is not a basic hit, so the special can be placed among the bankers,
    // which is place 1; place 2, used further down, is among the drags.
    model.changeRedHitDan(1);
    QVERIFY(model.inputsMap().value("specialInDan").toBool());
    model.changeSpecialPlace(1);
    QCOMPARE(model.specialPlace(), 1);
    // With both bankers hit none is left for the special, so its place falls back to 0,
    // unselected. Drags that missed remain, so placing it there is still offered.
    model.changeRedHitDan(2);
    QCOMPARE(model.specialPlace(), 0);
    QCOMPARE(model.notice(), QStringLiteral("胆码均为基本号码命中，特别号码已改为未选"));
    QVERIFY(!model.inputsMap().value("specialInDan").toBool());
    QVERIFY(model.inputsMap().value("specialInTuo").toBool());
    model.changeSpecialPlace(2);
    // Five is the smallest number of drags beside two bankers, since a bet has 7 numbers, and it
    // lets the next line turn all of them into hits.
    model.changeRedTuo(5);
    model.changeRedHitTuo(5);  // every drag a basic hit
    QCOMPARE(model.specialPlace(), 0);
    QCOMPARE(model.notice(), QStringLiteral("拖码均为基本号码命中，特别号码已改为未选"));
  }

  void calculatorRecord() {
    // Inputs the user has not set are written as null, not left out, while append is always a
    // plain boolean. The comparison is on the exact text, so the key order is fixed too.
    QCOMPARE(
        QString::fromStdString(CodeCalcChecked{}.toJson()),
        QStringLiteral(R"({"last_code":null,"red_buy":null,"blue_buy":null,"red_hit":null,)"
                       R"("blue_hit":null,"buy_type":null,"red_dan":null,"red_tuo":null,)"
                       R"("red_hit_dan":null,"red_hit_tuo":null,"blue_dan":null,"blue_tuo":null,)"
                       R"("blue_hit_tuo":null,"blue_hit_dan":null,"append":false})"));
    prefs_->remove(QStringLiteral("c_b_3"));
    {
      BonusToolsModel model(*prefs_, ID::IdDlt);
      model.init();
      model.changeBuyType(3);
      model.changeRedDan(2);
      model.changeAppend(true);
    }
    // The first model wrote its record when the block ended; this one has to find all three
    // changes in it.
    BonusToolsModel again(*prefs_, ID::IdDlt);
    again.init();
    QCOMPARE(again.buyType(), 3);
    QCOMPARE(again.inputs().redDan.value_or(0), qint64(2));
    QVERIFY(again.append());
  }
};

int main(int argc, char** argv) {
  // Checked before anything else is created, so a build without the server binary ends with a
  // printed reason instead of failing tests.
  if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
    std::printf("SKIP: %s is not built yet\n", qPrintable(kelto::app::testing::ServerBinary()));
    // By common convention a test harness can take this exit status as skipped, distinct from both
    // success and failure.
    return 77;
  }
  // The application object comes before the test object, so the models and timers have an event
  // loop, and it is destroyed after the test object and the server and session inside it.
  QGuiApplication app(argc, argv);
  SelectionModelsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "selection_models_test.moc"
