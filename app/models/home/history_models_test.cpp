// The history models against a stand-in server: CodeHisModel (the saved or start query, open
// states by position, only the latest reply applied, the failure kinds), IssueChooserModel on
// an injected clock (the issue on sale, the stored choice, adding an issue) and
// LastCodeTileModel (stepping through the draws, the latest reply only).
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <map>
#include <memory>

#include "models/home/code_his_model.h"
#include "models/issue_chooser_model.h"
#include "models/home/last_code_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"
#include "wire/sport_records.h"

using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

// Lets a reply be a column of a data table. The macro has to stand outside any namespace and
// before the first use of the type with QVariant.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// Wednesday 2026-08-19 20:00 local time.
const QDateTime kNow(QDate(2026, 8, 19), QTime(20, 0));

// Builds a query reply with one draw per issue number, in the order given. The draws differ in the
// number alone, so Draws({2, 1}) gives a result array whose records have "i" 2 and then 1, with
// the same date and code.
QByteArray Draws(std::initializer_list<int> issues) {
  QByteArray out = R"({"result":[)";
  bool first = true;
  for (int i : issues) {
    if (!first) out += ',';
    first = false;
    out += R"({"i":)" + QByteArray::number(i) + R"(,"d":"2026-08-20T21:15:00+08:00","c":"01 02 03 04 05 06+07"})";
  }
  return out + "]}";
}

// One issue record closing at the given time. For a local time such as kNow, Qt::ISODate writes no
// zone offset.
QByteArray IssueJson(int issue, const QDateTime& close) {
  return R"({"i":)" + QByteArray::number(issue) + R"(,"d":")" +
         close.toString(Qt::ISODate).toUtf8() + R"("})";
}

}  // namespace

class HistoryModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // box_ and replies_ belong to the test object and outlive a single test, so they are emptied
  // here; otherwise an issue stored by one test would be the starting choice of the next.
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    box_.clear();
    replies_.clear();
    server_->setHandler([this](const FakeRequest& r) {
      const QUrlQuery query(QUrl::fromEncoded(r.target).query());
      // The store is looked at before replies_, so an entry there that starts with /v1/box would
      // not be used.
      if (r.target.startsWith("/v1/box")) {
        const QString key = query.queryItemValue("key", QUrl::FullyDecoded);
        if (r.method == "PUT") {
          box_[key] = r.body;
          return FakeResponse{200, ""};
        }
        // 404 stands for a key that was not written yet, which is how a test says that nothing is
        // stored.
        auto it = box_.find(key);
        return it == box_.end() ? FakeResponse{404, ""} : FakeResponse{200, it->second};
      }
      // The first matching prefix wins, so a longer prefix has to stand before a shorter one that
      // it begins with.
      for (const auto& [prefix, reply] : replies_) {
        if (r.target.startsWith(prefix)) return reply;
      }
      return FakeResponse{404, ""};
    });
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }

  // Storage was built on the session, so it goes first. device_ is replaced by the next init().
  void cleanup() {
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  void historyStartsFromTheStartQuery() {
    replies_ = {{"/v1/query", {200, Draws({2026096, 2026095, 2026094})}}};
    CodeHisModel model(*session_, *storage_);
    model.init(2);
    QTRY_VERIFY(!model.busy() && model.count() == 3);
    // box_ is empty, so the read of the saved query gets 404 and the model falls back to this
    // start query.
    QCOMPARE(Targets("/v1/query"), QStringList({"/v1/query?id=2&by=0&limit=30&offset=0"}));
    QCOMPARE(model.getHis(0).toMap()["issue"].toLongLong(), 2026096);
    QCOMPARE(model.getHis(0).toMap()["dateText"].toString(), QStringLiteral("08-20(周四)"));
    // Row numbers outside 0 to 2 give an invalid value on both sides.
    QVERIFY(!model.getHis(3).isValid());
    QVERIFY(!model.getHis(-1).isValid());
    QVERIFY(model.getExpanded(0));
    QVERIFY(!model.getExpanded(1));
  }

  void historyStartsFromTheSavedQuery() {
    // The saved query replaces the start query as a whole: the request below carries by and year,
    // but no limit or offset.
    box_["user.2_query"] = R"({"q":{"by":4,"year":2025}})";
    replies_ = {{"/v1/query", {200, Draws({2025151})}}};
    CodeHisModel model(*session_, *storage_);
    model.init(2);
    QTRY_VERIFY(!model.busy() && model.count() == 1);
    QCOMPARE(Targets("/v1/query"), QStringList({"/v1/query?id=2&by=4&year=2025"}));
  }

  void openStatesStayByPosition() {
    replies_ = {{"/v1/query", {200, Draws({3, 2, 1})}}};
    CodeHisModel model(*session_, *storage_);
    model.query(2);
    QTRY_VERIFY(!model.busy() && model.count() == 3);
    // Row 0 starts open, so closing it tells a kept state from a fresh start.
    model.onExpansionItemChanged(0, false);
    model.onExpansionItemChanged(2, true);
    replies_ = {{"/v1/query", {200, Draws({9, 8, 7})}}};
    model.refresh();
    // Both replies have three rows, so the count cannot show that the new ones have arrived; the
    // issue number can.
    QTRY_VERIFY(!model.busy() && model.getHis(0).toMap()["issue"].toLongLong() == 9);
    QVERIFY(!model.getExpanded(0));
    QVERIFY(model.getExpanded(2));
  }

  void onlyTheLatestReplyIsApplied() {
    // The 400 makes this the slow reply, which is overtaken by the one of the refresh below.
    replies_ = {{"/v1/query", {200, Draws({1}), "application/json", 400}}};
    CodeHisModel model(*session_, *storage_);
    model.query(2);
    // The handler picks its reply as the request arrives. Without this wait the first query could
    // already get the second reply, and nothing would be overtaken.
    QTRY_COMPARE(server_->requests().size(), size_t(1));
    replies_ = {{"/v1/query", {200, Draws({2, 3})}}};
    model.refresh();
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount("/v1/query"), 2, 5000);  // the slow one too
    // The slow reply has been sent but may not have been handled yet. A further exchange through
    // the same session lets it come in before the rows are checked again.
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(model.count(), 2);
    QCOMPARE(model.getHis(0).toMap()["issue"].toLongLong(), 2);
  }

  // Rows 2 means the old draws are kept and 0 that they are gone. Each case sends one message, but
  // only the failed request counts as an error of the model.
  void failuresKeepOrEmptyTheRows_data() {
    QTest::addColumn<FakeResponse>("reply");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("failed");
    QTest::newRow("error reply keeps the rows")
        << FakeResponse{200, R"({"error":{"code":0,"message":"x"}})"} << 2
        << CodeHisModel::EmptyText() << false;
    QTest::newRow("failed request keeps the rows")
        << FakeResponse{500, "not json"} << 2 << BaseModel::FailedRequestText() << true;
    QTest::newRow("null result empties the list")
        << FakeResponse{200, R"({"result":null})"} << 0 << CodeHisModel::EmptyText() << false;
    QTest::newRow("empty result") << FakeResponse{200, R"({"result":[]})"} << 0
                                  << CodeHisModel::EmptyText() << false;
  }

  void failuresKeepOrEmptyTheRows() {
    QFETCH(FakeResponse, reply);
    QFETCH(int, rows);
    QFETCH(QString, message);
    QFETCH(bool, failed);
    replies_ = {{"/v1/query", {200, Draws({2, 1})}}};
    CodeHisModel model(*session_, *storage_);
    model.query(2);
    QTRY_VERIFY(!model.busy() && model.count() == 2);
    // The spy starts after the first load, so the single message belongs to the refresh.
    QSignalSpy messages(&model, &CodeHisModel::message);
    replies_ = {{"/v1/query", reply}};
    model.refresh();
    QTRY_VERIFY(!model.busy());
    QCOMPARE(model.count(), rows);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), message);
    QCOMPARE(model.error(), failed);
  }

  void issueOnSaleIsChosenFirstAndNotStored() {
    // With now at 20:00, issue 1 closed at 16:00, issue 2 closed at 18:00 and issue 3 closes at
    // 16:00 the next day. Issue 2 is expected as the one on sale, so a close time two hours past
    // still counts.
    replies_ = {{"/v1/i/query", {200, "[" + IssueJson(1, kNow.addSecs(-4 * 3600)) + "," +
                                          IssueJson(2, kNow.addSecs(-2 * 3600)) + "," +
                                          IssueJson(3, kNow.addSecs(20 * 3600)) + "]"}}};
    IssueChooserModel model(*session_, *storage_);
    model.setClock([] { return kNow; });
    QSignalSpy changes(&model, &IssueChooserModel::issueChanged);
    model.init(2);
    QTRY_COMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toLongLong(), 2);
    // The server lists the issues upwards and the model downwards, which puts issue 2 at index 1.
    QCOMPARE(model.issues(), QVariantList({3, 2, 1}));
    QCOMPARE(model.currentIndex(), 1);
    QCOMPARE(model.sale(), 2);
    QCOMPARE(model.dateText(), ChinaTime(kNow.addSecs(-2 * 3600)).toString("MM-dd H:mm"));
    // The model's own first choice must not reach the store; only the choose() below writes one.
    // Row 0 is issue 3, as the stored record shows.
    QVERIFY(!box_.count("user.2_issue"));
    model.choose(0);
    QTRY_VERIFY(box_.count("user.2_issue"));
    QVERIFY(box_["user.2_issue"].startsWith(R"({"i":3,)"));
  }

  // Issue 1 closed three days and issue 2 one day before now. Without a usable stored issue the
  // start is 2; a stored one wins, and if the list lacks it, it is added behind the others and not
  // sorted in.
  void chooserStart_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QVariantList>("issues");
    QTest::newRow("every issue closed: the newest one")
        << QByteArray() << qint64(2) << QVariantList({2, 1});
    QTest::newRow("stored issue listed") << IssueJson(1, kNow) << qint64(1) << QVariantList({2, 1});
    QTest::newRow("stored issue missing: appended")
        << IssueJson(2020001, kNow) << qint64(2020001) << QVariantList({2, 1, 2020001});
    QTest::newRow("stored text not an issue: ignored")
        << QByteArray("{oops") << qint64(2) << QVariantList({2, 1});
  }

  void chooserStart() {
    QFETCH(QByteArray, stored);
    QFETCH(qint64, chosen);
    QFETCH(QVariantList, issues);
    // Without a stored text the key stays absent, so the read gets 404 and not an empty body.
    if (!stored.isEmpty()) box_["user.2_issue"] = stored;
    replies_ = {{"/v1/i/query", {200, "[" + IssueJson(1, kNow.addDays(-3)) + "," +
                                          IssueJson(2, kNow.addDays(-1)) + "]"}}};
    IssueChooserModel model(*session_, *storage_);
    model.setClock([] { return kNow; });
    QSignalSpy changes(&model, &IssueChooserModel::issueChanged);
    model.init(2);
    QTRY_COMPARE(changes.size(), 1);
    QCOMPARE(changes[0][0].toLongLong(), chosen);
    QCOMPARE(model.issues(), issues);
    // None on sale (offline, the stored draws and the next issue): the newest row is current.
    QCOMPARE(model.sale(), 2);
    // Goes back to issue 2 from whatever the start chose, for example from the appended 2020001.
    model.chooseSale();
    QCOMPARE(model.current(), 2);
    QCOMPARE(changes.last()[0].toLongLong(), 2);
    QCOMPARE(model.dateText(), ChinaTime(kNow.addDays(-1)).toString("MM-dd H:mm"));
  }

  void emptyListChoosesNothing() {
    replies_ = {{"/v1/i/query", {200, "null"}}};
    IssueChooserModel model(*session_, *storage_);
    model.setClock([] { return kNow; });
    QSignalSpy changed(&model, &IssueChooserModel::currentChanged);
    model.init(2);
    // Waits for currentChanged, since there is no issue to announce. Afterwards 0 stands for no
    // issue in both sale() and current().
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(model.sale(), 0);
    model.chooseSale();
    QCOMPARE(model.current(), 0);
    QCOMPARE(model.dateText(), QStringLiteral("-"));
  }

  // All rows ask for 2021001, and the number in the reply decides. The second row answers with
  // issue 1, which is in the list, so it is chosen and the list keeps its two entries.
  void addingAnIssue_data() {
    QTest::addColumn<QByteArray>("details");
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<int>("messages");
    QTest::newRow("drawn issue appended")
        << QByteArray(R"({"result":{"c":"1","d":"2021-01-03T21:15:00+08:00","i":2021001}})")
        << qint64(2021001) << 0;
    QTest::newRow("listed issue chosen")
        << QByteArray(R"({"result":{"c":"1","d":"2026-08-20T21:15:00+08:00","i":1}})")
        << qint64(1) << 0;
    QTest::newRow("issue the server lacks")
        << QByteArray(R"({"error":{"code":0,"message":"没有数据"}})") << qint64(2) << 1;
  }

  void addingAnIssue() {
    QFETCH(QByteArray, details);
    QFETCH(qint64, chosen);
    QFETCH(int, messages);
    replies_ = {{"/v1/i/query", {200, "[" + IssueJson(1, kNow.addDays(-3)) + "," +
                                          IssueJson(2, kNow.addDays(1)) + "]"}},
                {"/v1/query", {200, details}}};
    IssueChooserModel model(*session_, *storage_);
    model.setClock([] { return kNow; });
    model.init(2);
    // The spies below are made once the first choice is in, so they count the effect of addIssue()
    // alone.
    QTRY_COMPARE(model.current(), 2);
    QSignalSpy texts(&model, &IssueChooserModel::message);
    QSignalSpy changes(&model, &IssueChooserModel::issueChanged);
    model.addIssue(2021001);
    // An added issue ends in issueChanged and a refused one in a message. Waiting for the sum
    // covers both, and the next check tells which of them it was.
    QTRY_COMPARE(texts.size() + changes.size(), 1);
    QCOMPARE(texts.size(), messages);
    if (messages) QCOMPARE(texts[0][0].toString(), QStringLiteral("期号查询为空"));
    QCOMPARE(model.current(), chosen);
    QCOMPARE(model.issues().size(), chosen == 2021001 ? 3 : 2);
  }

  // The offset moves at once, without waiting for replies. start() asks for 0, the steps ask for
  // 0, 1, 2 and 1, dragEnded(0) does nothing and dragEnded(-12) steps later to 0. That makes six
  // requests: three for offset 0, two for 1 and one for 2.
  void latestTileSteps() {
    replies_ = {{"/v1/fc/last", {200, R"([{"i":2,"v":{"i":2026096,"d":"2026-08-20T21:15:00+08:00","c":"1"}}])"}}};
    LastCodeTileModel model(*session_);
    model.setGame(2);
    model.start();
    QTRY_VERIFY(model.loaded());
    model.stepLater();  // at the latest: stays at 0, reloads
    QCOMPARE(model.offset(), 0);
    model.stepEarlier();
    model.stepEarlier();
    model.stepLater();
    QCOMPARE(model.offset(), 1);
    model.dragEnded(0);
    QCOMPARE(model.offset(), 1);
    model.dragEnded(-12);
    QCOMPARE(model.offset(), 0);
    // The requests run side by side and may reach the server in any order.
    QTRY_COMPARE(server_->requests().size(), size_t(6));
    QStringList targets = Targets("/v1/fc/last");
    targets.sort();
    QCOMPARE(targets, QStringList({"/v1/fc/last?id=2&of=0", "/v1/fc/last?id=2&of=0",
                                   "/v1/fc/last?id=2&of=0", "/v1/fc/last?id=2&of=1",
                                   "/v1/fc/last?id=2&of=1", "/v1/fc/last?id=2&of=2"}));
  }

  void latestTileKeepsTheNewestReply() {
    // The reply for offset 0 is the slow one. It arrives after the reply for offset 1 and must not
    // replace that draw.
    replies_ = {{"/v1/fc/last?id=2&of=0",
                 {200, R"([{"i":2,"v":{"i":2026096,"d":"2026-08-20T21:15:00+08:00","c":"1"}}])",
                  "application/json", 400}},
                {"/v1/fc/last?id=2&of=1",
                 {200, R"([{"i":2,"v":{"i":2026095,"d":"2026-08-18T21:15:00+08:00","c":"2"}}])"}},
                {"/v1/fc/last?id=2&of=2", {200, "null"}}};
    LastCodeTileModel model(*session_);
    model.setGame(2);
    model.start();
    model.stepEarlier();
    QTRY_COMPARE(model.issue(), 2026095);
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount("/v1/fc/last"), 2, 5000);  // the slow one too
    FakeHttpServer other;  // the round trip is not one of the counted requests
    QVERIFY(RoundTrip(*session_, other.base()));
    QCOMPARE(model.issue(), 2026095);
    model.stepEarlier();  // a null reply keeps the shown draw and its offset
    QTRY_COMPARE(server_->requests().size(), size_t(3));
    // The step moves the offset to 2 at once; the null reply takes it back to 1, hence the wait.
    QTRY_COMPARE(model.offset(), 1);
    QVERIFY(!model.busy());
    QCOMPARE(model.issue(), 2026095);
  }

  // A game switch starts at the new game's newest draw; a game the server has no draw of shows
  // none, never the previous game's.
  void latestTileGameSwitch() {
    replies_ = {{"/v1/fc/last?id=2&of=0",
                 {200, R"([{"i":2,"v":{"i":2026096,"d":"2026-08-20T21:15:00+08:00","c":"1"}}])"}},
                {"/v1/fc/last?id=2&of=1",
                 {200, R"([{"i":2,"v":{"i":2026095,"d":"2026-08-18T21:15:00+08:00","c":"2"}}])"}},
                {"/v1/fc/last?id=3&of=0",
                 {200, R"([{"i":3,"v":{"i":2026095,"d":"2026-08-19T21:25:00+08:00","c":"3"}}])"}},
                {"/v1/fc/last?id=18&of=0", {200, "null"}}};
    LastCodeTileModel model(*session_);
    model.setGame(2);
    model.start();
    model.stepEarlier();
    QTRY_COMPARE(model.issue(), 2026095);
    QTRY_VERIFY(!model.busy());
    // setGame() resets the offset and drops the old draw before any reply is in, and it sends the
    // request itself: start() is not called again for games 18 and 3.
    model.setGame(18);
    QCOMPARE(model.offset(), 0);
    QVERIFY(!model.loaded());
    QTRY_VERIFY(!model.busy());
    QVERIFY(!model.loaded());
    model.setGame(3);
    QTRY_VERIFY(model.loaded());
    QCOMPARE(model.code(), QStringLiteral("3"));
    QCOMPARE(model.offset(), 0);
    QCOMPARE(Targets("/v1/fc/last?id=3"), QStringList({"/v1/fc/last?id=3&of=0"}));
  }

 private:
  // Filtering by prefix keeps reads and writes of the store out of the comparison.
  QStringList Targets(const QByteArray& prefix) const {
    QStringList out;
    for (const FakeRequest& r : server_->requests()) {
      if (r.target.startsWith(prefix)) out.append(QString::fromUtf8(r.target));
    }
    return out;
  }

  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  std::map<QString, QByteArray> box_;
  std::vector<std::pair<QByteArray, FakeResponse>> replies_;
};

// The models run without a GUI, on the event loop of a QCoreApplication.
QTEST_GUILESS_MAIN(HistoryModelsTest)
#include "history_models_test.moc"
