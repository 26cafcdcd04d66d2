// The draw comparison and number analysis: their records (strict readers, hit texts, the
// coloured numbers of a match, the analysis hit keys) and their models against a stand-in
// server (the route and body per game, no request without a number, only the latest reply
// applied, failures cleared and reported, the property switch without a request, the 3-digit
// mode and columns).
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "lib/error.h"
#include "lib/json.h"
#include "models/analysis/code_analysis_model.h"
#include "models/analysis/p3_history_hit_model.h"
#include "models/base_model.h"
#include "models/history_hit_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"
#include "wire/game_id.h"
#include "wire/history_records.h"

using namespace kelto;
using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

// Lets a FakeResponse travel in a QVariant, which the data table of reportsFailures() needs for
// its column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// The hit value 262 is 256 + 6, which the tests below expect to read as 6 front hits and 1 back
// hit. The first match leaves out its ticket "v" and the second gives it as null, so both ways of
// having no ticket are covered; the second row does the same for a null level.
const QByteArray kSsqRows = R"({"result":[
  {"c":262,"n":0,"v":[{"i":2026096,"c":"01 04 16 22 26 31+04"}],"a":{"i":0,"n":"一等奖","b":0}},
  {"c":1,"n":0,"v":[{"i":2026090,"c":"01 05 07 09 11 13+10","v":null}],"a":null}]})";

// One draw with two columns, each holding a text and a colour per property. The "v" map carries
// one true and one false hit, so a test can tell a real lookup from a constant answer.
const QByteArray kAnalysisRows = R"({"result":[{"i":2026096,"t":"2026-08-18T21:15:00+08:00",
  "c":[{"T":{"t":"01","c":0},"DX":{"t":"小","c":2}},{"T":{"t":"07","c":1},"DX":{"t":"大","c":3}}],
  "v":{"0.01":true,"1.07":false}}]})";

// Flattens coloured pieces into one comparable text: a negative kind prints the text alone, any
// other puts the kind in brackets first. A piece of kind 1 with the text "06 " becomes "[1]06 ".
QString Pieces(const std::vector<history::Piece>& pieces) {
  QString out;
  for (const history::Piece& p : pieces) {
    out += p.kind < 0 ? p.text : QStringLiteral("[%1]%2").arg(p.kind).arg(p.text);
  }
  return out;
}

}  // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot with the same name plus
// "_data", and calls init() and cleanup() around every row. No server state or reply therefore
// carries over from one row to the next.
class HistoryHitTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    // The handler reads reply_ when a request is handled, so a test can set another reply before
    // its next request without installing a new handler.
    reply_ = FakeResponse{200, kSsqRows};
    stored_.clear();
    server_->setHandler([this](const FakeRequest& r) {
      // A one-value box: a PUT replaces stored_ whatever the key, and any other method returns it,
      // or 404 while nothing is stored. Box traffic is split off here so that it does not receive
      // the reply meant for the tool routes.
      if (r.target.startsWith("/v1/box")) {
        if (r.method == "PUT") {
          stored_ = r.body;
          return FakeResponse{200, ""};
        }
        return stored_.isEmpty() ? FakeResponse{404, ""} : FakeResponse{200, stored_};
      }
      return reply_;
    });
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    // The session is built on the device data and the storage on the session, so the order of
    // these lines is fixed.
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }

  // Tears down in the reverse order of init(), so each object goes before the one it was built on.
  void cleanup() {
    storage_.reset();
    session_.reset();
    device_.reset();
    server_.reset();
  }

  void readsHistoryRows() {
    const std::vector<history::History> rows =
        history::HistoryRows(RpcResult::fromJson(kSsqRows.toStdString()).result);
    QCOMPARE(rows.size(), 2u);
    // front() and back() split the packed 262 into 6 and 1.
    QCOMPARE(rows[0].front(), 6);
    QCOMPARE(rows[0].back(), 1);
    QVERIFY(rows[0].a);
    QCOMPARE(rows[0].a->n, QStringLiteral("一等奖"));
    QCOMPARE(rows[0].v[0].i, 2026096);
    // An absent ticket and a null one, as in the next row, both read as an empty text.
    QVERIFY(rows[0].v[0].v.isEmpty());
    QVERIFY(!rows[1].a);
    QVERIFY(rows[1].v[0].v.isEmpty());
    // A reply without a result and one whose result is JSON null both give no rows and do not
    // throw.
    QVERIFY(history::HistoryRows(std::nullopt).empty());
    QVERIFY(history::HistoryRows(Json(nullptr)).empty());
  }

  // Each row spoils a single field of an otherwise plausible record, so a failing row names the
  // check that was lost.
  void refusesMalformedRows_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::newRow("no hit value") << QByteArray(R"({"n":0,"v":[]})");
    QTest::newRow("text hit value") << QByteArray(R"({"c":"1","n":0,"v":[]})");
    QTest::newRow("match without issue") << QByteArray(R"({"c":1,"n":0,"v":[{"c":"01"}]})");
    QTest::newRow("level without name") << QByteArray(R"({"c":1,"n":0,"v":[],"a":{"i":0}})");
    QTest::newRow("ticket not a text")
        << QByteArray(R"({"c":1,"n":0,"v":[{"i":1,"c":"1","v":3}]})");
  }

  void refusesMalformedRows() {
    QFETCH(QByteArray, row);
    QVERIFY_THROWS_EXCEPTION(Error, history::History::fromMap(Json::parse(row.toStdString())));
  }

  void writesHitTexts_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<qint64>("packed");
    QTest::addColumn<QString>("label");
    // The same packing is split only for games with a back zone: 262 gives "6+1", and 3 gives
    // "3+0" with the zero written out. The 5-digit and keno games print the value as it is.
    QTest::newRow("6+1") << Index(ID::IdSsq) << qint64(262) << "中 6+1";
    QTest::newRow("5+2 no back") << Index(ID::IdDlt) << qint64(3) << "中 3+0";
    QTest::newRow("7-star 6+1") << Index(ID::IdQxc) << qint64(262) << "中 6+1";
    QTest::newRow("5-digit plain") << Index(ID::IdP5) << qint64(4) << "中 4";
    QTest::newRow("keno plain") << Index(ID::IdKl8) << qint64(5) << "中 5";
  }

  void writesHitTexts() {
    QFETCH(int, game);
    QFETCH(qint64, packed);
    QFETCH(QString, label);
    QCOMPARE(history::HitLabel(game, packed), label);
  }

  // One-ticket matches colour the draw where the ticket holds the number in the same zone;
  // file matches colour the ticket where the draw holds it.
  void coloursMatchNumbers_data() {
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QString>("draw");
    QTest::addColumn<QString>("fileTicket");
    QTest::addColumn<bool>("alwaysBack");
    QTest::addColumn<QString>("shown");
    // 06 lies in the ticket's back zone but the draw's front, and 01 the other way round, so
    // neither is coloured. Only 07, in the back zone of both, gets kind 1.
    QTest::newRow("zones kept apart") << "01 02 03 04 05+06 07"
                                      << "06 07 08 09 10+01 07"
                                      << "" << false << "06 07 08 09 10 + 01 [1]07 ";
    QTest::newRow("front and back hits") << "01 02 03 04 05+06 07"
                                         << "01 02 13 14 15+06 12"
                                         << "" << false << "[0]01 [0]02 13 14 15 + [1]06 12 ";
    // Here the file ticket is the text shown: 01 is in the draw's front zone and gets kind 0, 07
    // is in its back zone and gets kind 1.
    QTest::newRow("file ticket against the draw")
        << ""
        << "01 02 03 04 05 06+07"
        << "01 09 10 11 12 13+07" << true << "[0]01 09 10 11 12 13 + [1]07 ";
    // This row and the next differ in alwaysBack: with a ticket that has no back numbers, true
    // still ends in "+ " while false leaves the separator out.
    QTest::newRow("no back zone, 6+1 keeps the separator") << ""
                                                           << "01 02 03 04 05 06+07"
                                                           << "01 02" << true << "[0]01 [0]02 + ";
    QTest::newRow("no back zone, 5+2 drops it") << ""
                                                << "01 02 03 04 05+06 07"
                                                << "01 02" << false << "[0]01 [0]02 ";
  }

  void coloursMatchNumbers() {
    QFETCH(QString, ticket);
    QFETCH(QString, draw);
    QFETCH(QString, fileTicket);
    QFETCH(bool, alwaysBack);
    QFETCH(QString, shown);
    // The fields are the issue, the draw and the file ticket. An empty file ticket selects the
    // one-ticket form, where the draw is the text shown.
    const history::V match{1, draw, fileTicket};
    QCOMPARE(Pieces(history::MatchPieces(ticket, match, alwaysBack, true)), shown);
    // The last argument switches colouring. When it is off, no piece may carry a kind, so no
    // bracket appears.
    QVERIFY(!Pieces(history::MatchPieces(ticket, match, alwaysBack, false)).contains(u'['));
  }

  void readsThreeDigitRows() {
    const std::vector<history::VP3> rows = history::P3Rows(Json::parse(
        R"([{"i":2026216,"c":"953","b":["927","111"],"a":[]},{"i":1,"c":"1","b":null,"a":null}])"));
    QCOMPARE(rows.size(), 2u);
    QCOMPARE(rows[0].b, QStringList({"927", "111"}));
    QVERIFY(rows[0].a.isEmpty());
    // Null lists read as empty ones, while a draw given as a number and not as text is refused
    // below.
    QVERIFY(rows[1].b.isEmpty());
    QVERIFY_THROWS_EXCEPTION(Error, history::VP3::fromMap(Json::parse(R"({"i":1,"c":953})")));
  }

  void readsAnalysisRows() {
    const std::vector<analysis::Result> rows =
        analysis::ResultRows(RpcResult::fromJson(kAnalysisRows.toStdString()).result);
    QCOMPARE(rows.size(), 1u);
    QCOMPARE(rows[0].c.size(), 2u);
    // Columns keep the order of the reply, and each property is looked up by its name inside the
    // column.
    QCOMPARE(rows[0].c[1].at("DX").t, QStringLiteral("大"));
    QVERIFY(rows[0].v.at("0.01"));
    QCOMPARE(rows[0].t.date(), QDate(2026, 8, 18));
    // A draw time that is no date-time fails the whole reply.
    QVERIFY_THROWS_EXCEPTION(
        Error, analysis::Result::fromMap(Json::parse(R"({"i":1,"t":"soon","c":[],"v":{}})")));
    // A hit flag must be a real boolean; the number 1 is refused and not taken as true.
    QVERIFY_THROWS_EXCEPTION(
        Error, analysis::Result::fromMap(Json::parse(R"({"i":1,"t":"2026-08-18T21:15:00+08:00",
          "c":[],"v":{"0.01":1}})")));
  }

  // The key is built from the zone and the number. For 6+1, column 0 is in zone 0 and column 6 in
  // zone 1; for 5+2, zone 1 already holds column 5. The 5-digit game uses the column itself as the
  // prefix, and keno has none.
  void namesAnalysisHitKeys_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("key");
    QTest::newRow("6+1 red") << Index(ID::IdSsq) << 0 << "0.07";
    QTest::newRow("6+1 blue") << Index(ID::IdSsq) << 6 << "1.07";
    QTest::newRow("5+2 back") << Index(ID::IdDlt) << 5 << "1.07";
    QTest::newRow("5-digit position") << Index(ID::IdP5) << 2 << "2.07";
    QTest::newRow("keno alone") << Index(ID::IdKl8) << 3 << "07";
  }

  void namesAnalysisHitKeys() {
    QFETCH(int, game);
    QFETCH(int, column);
    QFETCH(QString, key);
    QCOMPARE(analysis::HitKey(game, column, QStringLiteral("07")), key);
  }

  // The route and body of each game; a ticket without a number sends nothing.
  void sendsOneTicket_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    // 6+1 and 5+2 share the "dlt" route, and the 5-digit game goes to "qxc". The game is told
    // apart by its id, which appears both in the query and as "i" in the body.
    QTest::newRow("6+1") << Index(ID::IdSsq) << "01 04 16 22 26 31+04"
                         << QByteArray("/v1/tools/code/history/dlt?by=0&limit=30&offset=0&id=2")
                         << QByteArray(R"({"v":"01 04 16 22 26 31+04","i":2})");
    QTest::newRow("5+2") << Index(ID::IdDlt) << "01 02 03 04 05+06 07"
                         << QByteArray("/v1/tools/code/history/dlt?by=0&limit=30&offset=0&id=3")
                         << QByteArray(R"({"v":"01 02 03 04 05+06 07","i":3})");
    QTest::newRow("5-digit") << Index(ID::IdP5) << "1,2,3,4,5"
                             << QByteArray("/v1/tools/code/history/qxc?by=0&limit=30&offset=0&id=5")
                             << QByteArray(R"({"v":"1,2,3,4,5","i":5})");
    // An empty target marks a row that must send nothing. A lone "+" is the empty pad of a
    // two-zone game, and an empty text that of a positional one.
    QTest::newRow("empty 6+1 pad") << Index(ID::IdSsq) << "+" << QByteArray() << QByteArray();
    QTest::newRow("empty positional pad") << Index(ID::IdQxc) << "" << QByteArray() << QByteArray();
  }

  void sendsOneTicket() {
    QFETCH(int, game);
    QFETCH(QString, ticket);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    HistoryHitModel model(nullptr, session_.get());
    model.setGame(game);
    QSignalSpy replied(&model, &HistoryHitModel::replied);
    // Both spies are set up before the query, because a request may start within the call itself.
    QSignalSpy started(session_.get(), &Session::requestStarted);
    const bool sent = model.query(ticket, QStringLiteral("by=0&limit=30&offset=0"));
    // The return value of query() has to agree with whether a request is expected.
    QCOMPARE(sent, !target.isEmpty());
    if (!sent) {
      QCOMPARE(started.count(), 0);  // a query is sent within the call or not at all
      QVERIFY(server_->requests().empty());
      QVERIFY(!model.busy());
      return;
    }
    QVERIFY(replied.wait());
    QCOMPARE(server_->requests().size(), 1u);
    QCOMPARE(server_->requests()[0].target, target);
    QCOMPARE(server_->requests()[0].body, body);
    QCOMPARE(model.rows().size(), 2);
    QCOMPARE(model.ticket(), ticket);
  }

  void sendsKenoPicks() {
    HistoryHitModel model(nullptr, session_.get());
    model.setGame(Index(ID::IdKl8));
    // An empty pick is refused before anything is sent, so requests()[0] below belongs to the
    // second call.
    QVERIFY(!model.queryKl8({}, QStringLiteral("by=0&limit=30&offset=0")));
    QSignalSpy replied(&model, &HistoryHitModel::replied);
    QVERIFY(model.queryKl8({1, 7, 10}, QStringLiteral("by=0&limit=30&offset=0")));
    QVERIFY(replied.wait());
    QCOMPARE(server_->requests()[0].target,
             QByteArray("/v1/tools/code/history/kl8?by=0&limit=30&offset=0&id=22"));
    // Keno sends its picks as a JSON array of numbers and not as ticket text, while ticket() still
    // shows them with two digits.
    QCOMPARE(server_->requests()[0].body, QByteArray(R"({"v":[1,7,10],"i":22,"d":false})"));
    QCOMPARE(model.ticket(), QStringLiteral("01 07 10"));
  }

  // A slow earlier reply never replaces a newer one.
  void appliesOnlyTheLatestReply() {
    HistoryHitModel model(nullptr, session_.get());
    model.setGame(Index(ID::IdSsq));
    QSignalSpy answered(server_.get(), &FakeHttpServer::answered);
    QSignalSpy replied(&model, &HistoryHitModel::replied);
    reply_ = FakeResponse{200, kSsqRows, "application/json", 400};
    QVERIFY(model.query(QStringLiteral("01 02 03 04 05 06+07"),
                        QStringLiteral("by=0&limit=30&offset=0")));
    reply_ = FakeResponse{200, R"({"result":null})"};
    QVERIFY(model.query(QStringLiteral("01 02 03 04 05 06+08"),
                        QStringLiteral("by=0&limit=1&offset=0")));
    // Both answers have to be out before the replies are counted, otherwise a count of 1 could
    // just mean that the other one is still on its way.
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 2, 5000);
    QTRY_COMPARE(replied.size(), 1);
    // One more exchange with the server gives an outdated reply time to reach the model; the count
    // is then checked again and must still be 1.
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(replied.size(), 1);
    // A null result counts as a finished load: the rows are empty, yet loaded() is true.
    QVERIFY(model.rows().isEmpty());
    QVERIFY(model.loaded());
    QVERIFY(!model.busy());
  }

  // An error reply keeps the rows and reports its message; a reply that does not decode or
  // none at all clears the waiting state with the failure text.
  void reportsFailures_data() {
    QTest::addColumn<FakeResponse>("failure");
    QTest::addColumn<QString>("message");
    // This error comes with status 200, so it can only be recognised from the body, and its own
    // message is reported. The other rows have no message to pass on and fall back to the general
    // failure text.
    QTest::newRow("server error")
        << FakeResponse{200, R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})"}
        << "查询内容为空，请调整查询条件";
    QTest::newRow("undecodable rows")
        << FakeResponse{200, R"({"result":[{"c":"x"}]})"} << BaseModel::FailedRequestText();
    QTest::newRow("not JSON") << FakeResponse{200, "<html>"} << BaseModel::FailedRequestText();
    QTest::newRow("no reply") << FakeResponse{200, "", "", 0, true}
                              << BaseModel::FailedRequestText();
  }

  void reportsFailures() {
    QFETCH(FakeResponse, failure);
    QFETCH(QString, message);
    // Short timeouts let the row without a reply fail well inside the 5000 ms that failed.wait()
    // allows.
    session_->setTimeouts(300, 300);
    HistoryHitModel model(nullptr, session_.get());
    model.setGame(Index(ID::IdSsq));
    QSignalSpy replied(&model, &HistoryHitModel::replied);
    // A good query goes first so that the model holds two rows; the last check can then show that
    // the failure left them in place.
    QVERIFY(model.query(QStringLiteral("01 02 03 04 05 06+07"), {}));
    QVERIFY(replied.wait());
    reply_ = failure;
    QSignalSpy failed(&model, &HistoryHitModel::failed);
    QVERIFY(model.query(QStringLiteral("01 02 03 04 05 06+08"), {}));
    QVERIFY(failed.wait(5000));
    // The first argument of the signal is the text meant for the user.
    QCOMPARE(failed[0][0].toString(), message);
    QVERIFY(!model.busy());
    QCOMPARE(model.rows().size(), 2);
  }

  // The ticket-list panel asks once, with the list as a code source.
  void asksOnceForATicketList() {
    HistoryHitModel model(nullptr, session_.get());
    model.setGame(Index(ID::IdSsq));
    QSignalSpy replied(&model, &HistoryHitModel::replied);
    QSignalSpy started(session_.get(), &Session::requestStarted);
    model.queryFile(QStringLiteral("01 02 03 04 05 06+07"), 2026097);
    // The repeated call has the same list and issue and must be dropped, although the first one
    // has not been answered yet.
    model.queryFile(QStringLiteral("01 02 03 04 05 06+07"), 2026097);
    QCOMPARE(started.count(), 1);  // each call sends within itself or not at all
    QVERIFY(replied.wait());
    QCOMPARE(server_->requests().size(), 1u);
    QCOMPARE(server_->requests()[0].target, QByteArray("/v1/tools/code/history/dlt/f"));
    const Json body = Json::parse(server_->requests()[0].body.toStdString());
    // In this body "id" is the game and "i" the issue, whereas the one-ticket body uses "i" for
    // the game.
    QCOMPARE(body["id"].get<int>(), 2);
    QCOMPARE(body["i"].get<qint64>(), 2026097);
    // The list is nested as "v" inside the source object "f".
    QCOMPARE(QString::fromStdString(body["f"]["v"].get<std::string>()),
             QStringLiteral("01 02 03 04 05 06+07"));
    // No issue chosen: the whole history.
    QCOMPARE(Json::parse(HistoryHitModel::FileBody(2, "x", 0))["i"].get<qint64>(), 9'999'999);
  }

  void buildsChartPairsAndMatches() {
    HistoryHitModel model(nullptr, session_.get());
    model.setGame(Index(ID::IdSsq));
    QSignalSpy replied(&model, &HistoryHitModel::replied);
    QVERIFY(model.query(QStringLiteral("01 04 16 22 26 31+04"), {}));
    QVERIFY(replied.wait());
    const QVariantList pairs = model.chartData();
    // One pair per result row: the hit label first, then a count, which is 1 here for a row that
    // holds one match.
    QCOMPARE(pairs.size(), 2);
    QCOMPARE(pairs[0].toList()[0].toString(), QStringLiteral("中 6+1"));
    QCOMPARE(pairs[0].toList()[1].toInt(), 1);
    const QVariantMap row = model.rows()[0].toMap();
    QCOMPARE(row["level"].toString(), QStringLiteral("一等奖"));
    // The row gives the bare hit text, while the chart label puts "中 " in front of it.
    QCOMPARE(row["hits"].toString(), QStringLiteral("6+1"));
    const QVariantList matches = model.matches(0);
    QCOMPARE(matches.size(), 1);
    QCOMPARE(matches[0].toMap()["issue"].toLongLong(), 2026096);
    // The ticket equals the winning draw, so each piece must be coloured, with the separator "+ "
    // as the one exception.
    for (const QVariant& piece : matches[0].toMap()["pieces"].toList()) {
      const QVariantMap p = piece.toMap();
      QVERIFY2(p["text"].toString() == "+ " || p["kind"].toInt() >= 0,
               qPrintable(p["text"].toString()));
    }
    // An index past the last row gives an empty list, so a caller need not check the range first.
    QVERIFY(model.matches(5).isEmpty());
  }

  void analysesWithoutRequestOnSwitch() {
    CodeAnalysisModel model(nullptr, session_.get());
    model.setGame(Index(ID::IdSsq));
    QVERIFY(!model.query(QStringLiteral("+"), {}));
    // Before a reply there are no columns to count and the model answers 20; once rows have
    // arrived, the count follows them and becomes 2.
    QCOMPARE(model.columnCount(), 20);
    reply_ = FakeResponse{200, kAnalysisRows};
    QSignalSpy replied(&model, &CodeAnalysisModel::replied);
    QVERIFY(model.query(QStringLiteral("01 02 03 04 05 06+07"),
                        QStringLiteral("by=0&limit=1&offset=0")));
    QVERIFY(replied.wait());
    QCOMPARE(server_->requests()[0].target,
             QByteArray("/v1/tools/code/analysis/kl8?by=0&limit=1&offset=0&id=2"));
    QCOMPARE(model.columnCount(), 2);
    // Reads the rows again on every call, so the checks after setProperty() see the rebuilt cells
    // and not an old copy.
    const auto cell = [&](int k) { return model.rows()[0].toMap()["cells"].toList()[k].toMap(); };
    QCOMPARE(cell(0)["text"].toString(), QStringLiteral("01"));
    QVERIFY(cell(0)["hit"].toBool());
    QVERIFY(!cell(1)["hit"].toBool());
    model.setProperty(QStringLiteral("DX"));
    QCOMPARE(cell(0)["text"].toString(), QStringLiteral("小"));
    QCOMPARE(cell(0)["colour"].toInt(), 2);
    // The cell now shows "小", but the reply has its hit only under "0.01". The hit must therefore
    // still be looked up by the number and not by the text on display.
    QVERIFY(cell(0)["hit"].toBool());
    // A property the reply does not contain gives a blank cell. The request count below then shows
    // that neither switch asked the server again.
    model.setProperty(QStringLiteral("JO"));
    QCOMPARE(cell(1)["text"].toString(), QString());
    QCOMPARE(server_->requests().size(), 1u);
    QCOMPARE(model.rows()[0].toMap()["date"].toString(), QStringLiteral("2026-08-18"));
  }

  void keepsThreeDigitMode() {
    P3HistoryHitModel model(nullptr, session_.get(), storage_.get());
    model.setGame(Index(ID::IdP3));
    QVERIFY(model.zx());
    QSignalSpy changed(&model, &P3HistoryHitModel::zxChanged);
    model.load();
    // The mode starts as true and the box is still empty, so the 404 on loading is what turns it
    // to false.
    QVERIFY(changed.wait());
    QVERIFY(!model.zx());
    model.setZx(true);
    // The write is asynchronous, so the stored value is polled. Only once it has arrived is the
    // last request sure to be the one whose key is checked next.
    QTRY_COMPARE(stored_, QByteArray("true"));
    QCOMPARE(server_->requests().back().target, QByteArray("/v1/box?key=user.4_q_ht_zx"));
    // With the mode on, the number is sent as it is; with it off, it gets the prefix "Z|", so 953
    // becomes "Z|953".
    QCOMPARE(P3HistoryHitModel::Body(4, "953", true), std::string(R"({"v":"953","i":4})"));
    QCOMPARE(P3HistoryHitModel::Body(1, "953", false), std::string(R"({"v":"Z|953","i":1})"));
    // A ticket of blanks counts as empty and is refused.
    QVERIFY(!model.query(QStringLiteral(" "), {}));
  }

  void fillsThreeDigitCells() {
    P3HistoryHitModel model(nullptr, session_.get(), storage_.get());
    reply_ = FakeResponse{200, R"({"result":[{"i":2026216,"c":"953","b":["927"],"a":[]}]})"};
    QSignalSpy replied(&model, &P3HistoryHitModel::replied);
    // No game was set on this model, so the "i":4 in the body comes from its default.
    QVERIFY(model.query(QStringLiteral("953"),
                        QStringLiteral("by=1&issue_min=2004001&issue_max=2026216")));
    QVERIFY(replied.wait());
    QCOMPARE(server_->requests()[0].body, QByteArray(R"({"v":"953","i":4})"));
    const QVariantMap cells = model.rows()[0].toMap()["cells"].toMap();
    // "b" lists the earlier draws with the nearest first and "a" the later ones. With one entry in
    // "b" and none in "a", the second earlier cell and the first later cell both show "-".
    QCOMPARE(cells["前一期"].toString(), QStringLiteral("927"));
    QCOMPARE(cells["前二期"].toString(), QStringLiteral("-"));
    QCOMPARE(cells["后一期"].toString(), QStringLiteral("-"));
    QCOMPARE(cells["当前期"].toString(), QStringLiteral("953"));
    // The column set depends on the width passed in: 350 gives 4 columns, 360 gives 6 and 480
    // gives 8.
    QCOMPARE(P3HistoryHitModel::Columns(350), QStringList({"期号", "前一期", "当前期", "后一期"}));
    QCOMPARE(P3HistoryHitModel::Columns(360).size(), 6);
    QCOMPARE(P3HistoryHitModel::Columns(480).size(), 8);
    // The table query keeps by = 1 but sets its own range: the issue passed in becomes the upper
    // bound "x", and "n" is 0 and not the 2004001 used in the query above.
    const QVariantMap table = model.tableArguments(2011075);
    const Json query = Json::parse(table["query"].toString().toStdString());
    QCOMPARE(query["by"].get<int>(), 1);
    QCOMPARE(query["limit"].get<int>(), 30);
    QCOMPARE(query["issue"]["x"].get<qint64>(), 2011075);
    QCOMPARE(query["issue"]["n"].get<qint64>(), 0);
  }

 private:
  // Declared in the order in which they are built, so that even without cleanup() the members
  // would be destroyed from the storage back to the server.
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  FakeResponse reply_;
  QByteArray stored_;
};

// Runs the tests on a QCoreApplication, which provides the event loop that timers and sockets need
// without requiring a display.
QTEST_GUILESS_MAIN(HistoryHitTest)
#include "history_hit_test.moc"
