// The single-match step-1 model against a loopback fake server: a picked ticket's requests,
// the odds text and chosen odds it writes, the count request of each change, refused and
// superseded changes, and a ticket of another play handed on to its own game.
#include "models/filter/dc_panel_model.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>

#include "lib/json.h"
#include "models/filter/filter_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

constexpr qint64 kIssue = 99001;

// Matches 1, 2 and 3, kicking off in 2030; match 3 has no 胜平负 odds.
constexpr char kMatches[] =
    R"([{"id":1,"home":"主1","away":"客1","league":"英超","time":"2030-05-06T12:00:00Z"},)"
    R"({"id":2,"home":"主2","away":"客2","league":"意甲","lose":-1,"time":"2030-05-06T12:10:00Z"},)"
    R"({"id":3,"home":"主3","away":"客3","league":"日职","time":"2030-05-06T12:20:00Z"}])";
constexpr char kOdds[] =
    R"({"1":{"spf":[2.0,3.15,4.5]},"2":{"spf":[1.85,3.4,3.9]},"3":{"sf":[1.5,2.5]}})";

// A 胜平负 page model with its panel model on a fake server. `count` answers the count
// requests; a count body holding `slowMark` is answered `slowMs` late.
struct Rig {
  FakeHttpServer server;
  DeviceData device;
  std::unique_ptr<Session> session;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<FilterModel> page;
  std::unique_ptr<DcPanelModel> panel;
  QByteArray slowMark;
  int slowMs = 0;

  Rig() {
    device.setServer(server.base());
    session = std::make_unique<Session>(device);
    session->setTimeouts(3000, 3000);
    storage = std::make_unique<Storage>(*session);
    server.setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/c/query/m")) return FakeResponse{200, kMatches};
      if (r.target.startsWith("/v1/c/query/o")) return FakeResponse{200, kOdds};
      if (r.target == "/v1/tools/code/count") {
        // The bets answer the number of items picked, to tell the replies apart.
        const Json body = Json::parse(r.body.toStdString());
        const QString v = QString::fromStdString(body["v"].get<std::string>());
        const qint64 bets = v.count(u'/') + v.count(u'=');
        FakeResponse reply{200, QByteArray(R"({"result":[{"c":"x","n":)") +
                                    QByteArray::number(bets) + R"(,"m":1,"b":12.5}]})"};
        if (!slowMark.isEmpty() && r.body.contains(slowMark)) reply.delay_ms = slowMs;
        return reply;
      }
      return FakeResponse{200, R"({"result":null})"};
    });
    page = std::make_unique<FilterModel>();
    page->setSession(session.get());
    page->setStorage(storage.get());
    page->setArgument(QVariantMap{{"lt", "IdDcSpf"}, {"i", 0}, {"c", ""}});
    panel = std::make_unique<DcPanelModel>();
    panel->setSession(session.get());
    panel->setPage(page.get());
    panel->setGame(Index(ID::IdDcSpf));
  }

  // The pick page hands back `ticket`; waits for its first count.
  void pick(const QString& ticket, const QString& lt = QStringLiteral("IdDcSpf")) {
    panel->pick(QVariantMap{{"lt", lt}, {"i", kIssue}, {"c", ticket}});
  }

  std::vector<FakeRequest> sent(const QByteArray& prefix) const {
    std::vector<FakeRequest> out;
    for (const FakeRequest& r : server.requests()) {
      if (r.target.startsWith(prefix)) out.push_back(r);
    }
    return out;
  }

  Json lastCount() const {
    const std::vector<FakeRequest> counts = sent("/v1/tools/code/count");
    return counts.empty() ? Json() : Json::parse(counts.back().body.toStdString());
  }

  // The count request of `ticket`, null until the server has it. Requests that overlap travel
  // on several connections, so the last one the server took need not be the last one sent.
  Json countOf(const QString& ticket) const {
    Json found;
    for (const FakeRequest& r : sent("/v1/tools/code/count")) {
      Json body = Json::parse(r.body.toStdString());
      if (body["v"] == ticket.toStdString()) found = std::move(body);
    }
    return found;
  }
};

}  // namespace

class DcPanelModelTest : public QObject {
  Q_OBJECT

 private slots:
  void spText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole number keeps .0") << 2.0 << "2.0";
    QTest::newRow("two decimals") << 1.85 << "1.85";
    QTest::newRow("one decimal") << 3.1 << "3.1";
    QTest::newRow("large whole") << 120.0 << "120.0";
  }
  void spText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SpText(value), text);
  }

  // Three picked 胜平负 matches: the requests, the pass of three, `co`, `sp` and the count.
  void pickedTicketLoadsAndCounts() {
    Rig rig;
    rig.pick(QStringLiteral("SPF|1=3,2=1/0,3=0|3*1|1"));
    QTRY_COMPARE(rig.panel->bets(), qint64{4});
    QCOMPARE(rig.page->game(), Index(ID::IdDcSpf));
    QCOMPARE(rig.page->code().i, kIssue);

    const std::vector<FakeRequest> m = rig.sent("/v1/c/query/m");
    QCOMPARE(m.size(), size_t{1});
    QCOMPARE(m[0].target, QByteArray("/v1/c/query/m?k=99001&id=19&i=1%2C2%2C3"));
    const std::vector<FakeRequest> o = rig.sent("/v1/c/query/o");
    QCOMPARE(o.size(), size_t{1});
    QCOMPARE(o[0].target, QByteArray("/v1/c/query/o?k=99001_1&id=19&i=1%2C2%2C3"));

    QCOMPARE(rig.panel->matches().size(), 3);
    QCOMPARE(rig.panel->pass(), 3);
    QCOMPARE(rig.panel->passNames(), (QStringList{"单关", "2串1", "3串1"}));
    QCOMPARE(rig.page->co(), QStringLiteral("SPF|1=3,2=1/0,3=0|3*1|1"));
    // Match 3 has no 胜平负 odds: "1" three times, and no chosen odds.
    QCOMPARE(rig.page->sp(), QStringLiteral("2.0 3.15 4.5 1.85 3.4 3.9 1 1 1"));
    const Json count = rig.lastCount();
    QCOMPARE(count["v"].get<std::string>(), std::string("SPF|1=3,2=1/0,3=0|3*1|1"));
    QCOMPARE(count["i"].get<int>(), 19);
    QCOMPARE(kelto::DumpJson(count["o"]), std::string(R"({"1":[2.0],"2":[3.4,3.9]})"));
    QCOMPARE(rig.panel->bonus(), 12.5);
  }

  // 单关 rewrites the passes and drops the page's last result; select all gives every match
  // with odds its three odds.
  void passAndSelectAll() {
    Rig rig;
    rig.pick(QStringLiteral("SPF|1=3,2=1|2*1|1"));
    QTRY_VERIFY(rig.panel->bets() > 0);
    QSignalSpy pageChanged(rig.page.get(), &FilterModel::changed);
    rig.panel->changePass(1);
    QVERIFY(pageChanged.count() > 0);
    QCOMPARE(rig.page->co(), QStringLiteral("SPF|1=3,2=1|1*1|1"));
    QCOMPARE(rig.page->resultCount(), qint64{-1});

    rig.panel->check();
    QCOMPARE(rig.page->co(), QStringLiteral("SPF|1=3/1/0,2=3/1/0|1*1|1"));
    QTRY_VERIFY(!rig.countOf(rig.page->co()).is_null());
    QCOMPARE(kelto::DumpJson(rig.countOf(rig.page->co())["o"]),
             std::string(R"({"1":[2.0,3.15,4.5],"2":[1.85,3.4,3.9]})"));
    QCOMPARE(rig.panel->picks().value("2").toString(), QStringLiteral("3/1/0"));
  }

  // Unticking the last outcome is refused with a message; unticking one of two recounts.
  void outcomeChanges() {
    Rig rig;
    rig.pick(QStringLiteral("SPF|1=3,2=1/0|2*1|1"));
    QTRY_VERIFY(rig.panel->bets() > 0);
    QSignalSpy message(rig.panel.get(), &DcPanelModel::message);
    QVERIFY(!rig.panel->onChangeCode(1, "SPF", "", {}));
    QCOMPARE(message.count(), 1);
    QCOMPARE(message[0][0].toString(), QStringLiteral("每场比赛至少选择一个号码"));
    QCOMPARE(rig.panel->picks().value("1").toString(), QStringLiteral("3"));

    QVERIFY(rig.panel->onChangeCode(2, "SPF", "0", {3.9}));
    QCOMPARE(rig.page->co(), QStringLiteral("SPF|1=3,2=0|2*1|1"));
    QTRY_VERIFY(!rig.countOf(rig.page->co()).is_null());
    QCOMPARE(kelto::DumpJson(rig.countOf(rig.page->co())["o"]),
             std::string(R"({"1":[2.0],"2":[3.9]})"));
  }

  // A slow count of an earlier ticket that answers after the newest one does not win.
  void supersededCountIsDropped() {
    Rig rig;
    rig.pick(QStringLiteral("SPF|1=3,2=1|2*1|1"));
    QTRY_VERIFY(rig.panel->bets() > 0);
    rig.slowMark = "1=3/1/0";
    rig.slowMs = 400;
    rig.panel->check();                                      // slow: 1=3/1/0,2=3/1/0
    QVERIFY(rig.panel->onChangeCode(1, "SPF", "3", {2.0}));  // fast: 1=3,2=3/1/0
    const qint64 fast = 2 + 2;
    QTRY_COMPARE(rig.panel->bets(), fast);
    QTRY_VERIFY_WITH_TIMEOUT(rig.server.answeredAll("/v1/tools/code/count"), 5000);  // slow too
    QVERIFY(RoundTrip(*rig.session));
    QCOMPARE(rig.panel->bets(), fast);
  }

  // Random picks give every listed match one or two outcomes and count the new ticket.
  void randomPick() {
    Rig rig;
    rig.pick(QStringLiteral("SPF|1=3,2=1|2*1|1"));
    QTRY_VERIFY(rig.panel->bets() > 0);
    for (int round = 0; round < 20; ++round) {
      rig.panel->random();
      const JcZqCode code = *JcZqCode::fromString(rig.page->co());
      QCOMPARE(code.items.size(), size_t{2});
      for (const JcItem& item : code.items) {
        QVERIFY(item.picks.size() == 1 || item.picks.size() == 2);
        QCOMPARE(QStringList(item.picks).removeDuplicates(), qsizetype{0});
        for (const QString& p : item.picks) QVERIFY(p == "3" || p == "1" || p == "0");
      }
    }
    // The newest ticket is counted, and its count is the one shown.
    const QString last = rig.page->co();
    QTRY_VERIFY(!rig.countOf(last).is_null());
    QTRY_COMPARE(rig.panel->bets(), qint64(last.count(u'/') + last.count(u'=')));
  }

  // Cleared picks make no ticket: the page's ticket empties and nothing is counted.
  void clearedPicksAreNoTicket() {
    Rig rig;
    rig.pick(QStringLiteral("SPF|1=3,2=1|2*1|1"));
    QTRY_VERIFY(rig.panel->bets() > 0);
    QVERIFY(rig.panel->complete());
    rig.panel->clean();
    QVERIFY(!rig.panel->complete());
    QCOMPARE(rig.page->co(), QString());
    QCOMPARE(rig.panel->bets(), qint64{0});
    QVERIFY(RoundTrip(*rig.session));
    QCOMPARE(rig.panel->bets(), qint64{0});
  }

  // A goals ticket belongs to game 25: the page switches and this model asks for nothing.
  void otherPlayGoesToItsGame() {
    Rig rig;
    QSignalSpy started(rig.session.get(), &Session::requestStarted);
    rig.pick(QStringLiteral("JQS|1=0/1|1*1|1"), QStringLiteral("IdDcJqs"));
    QCOMPARE(rig.page->game(), Index(ID::IdDcJqs));
    // Queued work and the replies written so far have run by the round trip's end.
    QTRY_VERIFY_WITH_TIMEOUT(rig.server.answeredAll(), 5000);
    QVERIFY(RoundTrip(*rig.session));
    for (const QList<QVariant>& call : started) {
      const QString path = call.at(1).toUrl().path();
      QVERIFY2(!path.startsWith(u"/v1/c/query/m") && !path.startsWith(u"/v1/tools/code/count"),
               qPrintable(path));
    }
    QVERIFY(rig.sent("/v1/c/query/m").empty());
    QVERIFY(rig.sent("/v1/tools/code/count").empty());
  }

  // With no ticket on the page the panel sets the page to its own game.
  void startWithoutTicket() {
    Rig rig;
    rig.page->setArgument(QVariantMap{{"lt", "IdDc"}, {"i", 0}, {"c", ""}});
    rig.panel->setGame(Index(ID::IdDcSf));
    rig.panel->start();
    QCOMPARE(rig.page->game(), Index(ID::IdDcSf));
    QVERIFY(!rig.panel->hasTicket());
  }
};

QTEST_GUILESS_MAIN(DcPanelModelTest)
#include "dc_panel_model_test.moc"
