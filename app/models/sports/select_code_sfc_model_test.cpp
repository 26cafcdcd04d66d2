/*
 * Drives the pool ticket models through Qt Test: combination counting, row text, odds ranking and
 * random picks run directly on Zc14CodeModel, while SelectCodeSfcModel runs against a fake HTTP
 * server. Before each test, init() builds a new server, preference store, device and session, and
 * the server's handler answers from reply members that a test may swap halfway through. In the
 * page model, control runs from the issue list to the matches of one issue and then to its odds,
 * so most checks wait for a reply before they compare. Tests that expect nothing to happen first
 * wait until the server has answered, then do a RoundTrip on the session, because a comparison
 * made too early would pass for the wrong reason.
 */
#include "models/sports/select_code_sfc_model.h"

#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <map>
#include <memory>

#include "lib/json.h"
#include "models/sports/no_data.h"
#include "services/app_clock.h"
#include "services/device_data.h"
#include "services/local_prefs.h"
#include "services/session.h"
#include "services/utils.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// With this time, issue 23050 of the default issue reply (1 May) has passed and 23051 (6 May) is
// the first one open. Moving it past 6 May would change the issue that nearly all the page tests
// expect.
const QDateTime kNow = QDateTime::fromString("2023-05-02T12:00:00+08:00", Qt::ISODate);

// Builds the match reply as a JSON array whose mids start at 1001 and whose home names are the tag
// plus a number from 1. The handler passes a tag such as "H23051_", so the first row's home name,
// "H23051_1", tells which issue the row was filled from.
QByteArray Matches(int count, const QString& tag = QStringLiteral("H")) {
  Json list = Json::array();
  for (int i = 1; i <= count; ++i) {
    list.push_back({{"mid", std::to_string(1000 + i)},
                    {"league", "英超"},
                    {"h_cn", (tag + QString::number(i)).toStdString()},
                    {"a_cn", "A" + std::to_string(i)},
                    {"date", "2023-05-06"},
                    {"time", "19:30:00"},
                    {"full", ""}});
  }
  return QByteArray::fromStdString(list.dump());
}

// Fourteen odds lines; line 1 is 2.50 2.50 3.10.
QByteArray Odds(int lines = 14) {
  // Lines are joined by a newline with none after the last, so Odds(13) can be put behind a
  // hand-written first line to make exactly fourteen.
  QByteArray out;
  for (int i = 0; i < lines; ++i) {
    if (i > 0) out += '\n';
    out += i == 0 ? "2.50\t2.50\t3.10" : "1.80\t3.20\t4.10";
  }
  return out;
}

// Sets the rows of a pick model from a comma ticket, as a parse reply would.
void SetRows(Zc14CodeModel& model, const QString& ticket) {
  // Goes straight to the rows, without the parse request that setCode sends. A ticket with too few
  // parts is no error here: value(i) yields an empty string for the rows beyond its end.
  const QStringList parts = ticket.split(u',');
  for (int i = 0; i < model.len(); ++i) model.list()[static_cast<size_t>(i)]->init(parts.value(i));
}

// Joins n copies with commas and adds none at the end, so callers write the comma themselves when
// they append more rows: Repeat("3", 13) + ",310" is a ticket of fourteen rows.
QString Repeat(const QString& piece, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << piece;
  return out.join(u',');
}

}  // namespace

// Qt Test runs the private slots as tests. A slot named like another plus _data supplies its rows,
// and init() and cleanup() run around each row. One object serves the whole run, so whatever a
// test changes in the members lasts until init() sets it again.
class PoolModelTest : public QObject {
  Q_OBJECT

 private slots:
  // The clock is fixed for the whole run, since the choice of the issue on sale depends on the
  // time. cleanupTestCase() removes the override.
  void initTestCase() { AppClock::SetNow(kNow); }
  void cleanupTestCase() { AppClock::SetNow(std::nullopt); }

  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    prefs_dir_ = std::make_unique<QTemporaryDir>();
    prefs_ = std::make_unique<LocalPrefs>(prefs_dir_->filePath(QStringLiteral("prefs.ini")));
    // Delays, replies and handlers are put back to their defaults here because tests overwrite
    // them. A new reply member needs its default in init() too, or the result of one test would
    // depend on the one before it.
    match_delay_.clear();
    odds_reply_ = [](const QString&) { return FakeResponse{200, Odds(), "text/plain"}; };
    // Plays the server's normaliser by echoing the text it was sent. Ticket texts therefore come
    // back in the form they were typed, compact or with commas, and the model has to read both.
    parse_reply_ = [](const QByteArray& body) {
      const Json b = Json::parse(body.toStdString());
      return FakeResponse{200, QByteArray::fromStdString(
                                   Json{{"result", b.at("v").get<std::string>()}}.dump())};
    };
    save_reply_ = FakeResponse{200, R"({"jsonrpc":"2.0","result":"","id":null})"};
    split_reply_ = FakeResponse{200, R"({"result":{"v":[]}})"};
    issues_reply_ = R"([{"i":23050,"d":"2023-05-01T10:00:00+08:00"},)"
                    R"({"i":23051,"d":"2023-05-06T10:00:00+08:00"},)"
                    R"({"i":23052,"d":"2023-05-09T10:00:00+08:00"}])";
    // The lambda reads the reply members when a request arrives, not when it is installed. A test
    // can therefore change an answer between two requests, but a request still on its way gets the
    // new answer as well.
    server_->setHandler([this](const FakeRequest& r) {
      const QUrlQuery query(QUrl::fromEncoded(r.target).query());
      if (r.target.startsWith("/v1/i/query")) return FakeResponse{200, issues_reply_};
      if (r.target.startsWith("/v1/c/query/m")) {
        const QString k = query.queryItemValue("k");
        const int id = query.queryItemValue("id").toInt();
        // The number of matches follows the game id: 4 for id 7, 6 for id 8 and 14 for the rest.
        // The goals and half/full games thus get fewer matches than they have rows, which makes
        // the model spread one match over two rows.
        const int count = id == 7 ? 4 : id == 8 ? 6 : 14;
        FakeResponse out{200, Matches(count, QStringLiteral("H") + k + u'_')};
        // The delay is looked up by the k of the query, the issue number, so one issue can answer
        // late while the others answer at once.
        out.delay_ms = match_delay_.value(k, 0);
        return out;
      }
      if (r.target.startsWith("/v1/c/query/o")) {
        // Reading and storing odds share a route and differ only by the method, so the POST must
        // be picked out before the odds reply is used.
        if (r.method == "POST") return save_reply_;
        return odds_reply_(query.queryItemValue("k"));
      }
      if (r.target.startsWith("/v1/tools/parse/code")) return parse_reply_(r.body);
      if (r.target.startsWith("/v1/tools/parse/odds")) {
        const Json b = Json::parse(r.body.toStdString());
        const std::string v = b.at("v").get<std::string>();
        // Stands in for the server's check of an odds text: fewer than 10 bytes is refused with a
        // message that repeats the text. "1 2" has 3 bytes and fails, "1.5 2.5 3.5 ..." has 15 and
        // passes.
        if (v.size() < 10) {
          return FakeResponse{
              200, QByteArray::fromStdString(
                       Json{{"error", {{"code", 0}, {"message", "无效赔率" + v}}}}.dump())};
        }
        return FakeResponse{200, R"({"result":"ok"})"};
      }
      if (r.target.startsWith("/v1/tools/code/split/fs")) return split_reply_;
      return FakeResponse{404, ""};
    });
    // The device must know the server's address before the session is built from it. The port
    // belongs to this test's server, so neither object can be carried over to the next test.
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
  }

  void cleanup() {
    // The session goes before the server, so that no client is left when the server it talks to is
    // destroyed.
    session_.reset();
    server_.reset();
  }

  void combinations() {
    const std::vector<int> four{1, 2, 3, 4};
    QCOMPARE(cl(four, 2), (std::vector<std::vector<int>>{
                              {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
    // Choosing nothing gives one empty combination, not an empty list, while choosing more than
    // there are gives no combination at all. Counting relies on the difference: the first counts
    // as 1, the second as 0.
    QCOMPARE(cl(four, 0), (std::vector<std::vector<int>>{{}}));
    QVERIFY(cl(four, 5).empty());
    // dtl puts all bankers in front and fills up to the wanted size from the others: banker 9 with
    // one of 1, 2, 3 gives three pairs. With more bankers than the size, as in the next check,
    // nothing can be formed.
    QCOMPARE(dtl(std::vector<int>{9}, std::vector<int>{1, 2, 3}, 2),
             (std::vector<std::vector<int>>{{9, 1}, {9, 2}, {9, 3}}));
    QVERIFY(dtl(std::vector<int>{1, 2, 3}, std::vector<int>{4}, 2).empty());
    // Fourteen equal values still give C(14, 9) = 2002 combinations, so positions are combined and
    // not distinct values.
    QCOMPARE(cl(std::vector<int>(14, 1), 9).size(), size_t(2002));
    // A banker is in every choice: one banker of 2 picks and nine others of 1 → C(9, 8) × 2.
    std::vector<ZcCountEntry> entries(9, {1, false});
    entries.emplace_back(2, true);
    // Each entry is the number of picks of a row and whether the row is a banker. With the banker
    // fixed, 8 of the 9 single rows complete the ticket in 9 ways, and its 2 picks double that to
    // 18.
    QCOMPARE(zcCount(entries), qint64(18));
    // The count equals the sum over the listed combinations, bankers or not.
    SeedRnd(99);
    // Checks the fast count against plain enumeration on random rows. A row with no pick makes the
    // product of its combinations 0, and more than nine bankers leave dtl nothing to list, so
    // these edge cases are compared as well.
    for (int round = 0; round < 50; ++round) {
      std::vector<ZcCountEntry> mixed;
      std::vector<int> bankers, others;
      for (int i = 0; i < 14; ++i) {
        const int picks = RndBelow(4);
        const bool banker = RndBelow(6) == 0;
        mixed.emplace_back(picks, banker);
        (banker ? bankers : others).push_back(picks);
      }
      qint64 listed = 0;
      for (const std::vector<int>& combo : dtl(bankers, others, 9)) {
        qint64 product = 1;
        for (int p : combo) product *= p;
        listed += product;
      }
      QCOMPARE(zcCount(mixed), listed);
    }
  }

  // Outside any-9 the count is the product of the picks per row, so a single empty row makes it 0.
  // In any-9 it is the sum over all choices of nine rows, so empty rows are allowed as long as
  // nine rows have a pick.
  void counts_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("ticket");
    QTest::addColumn<qint64>("count");
    QTest::newRow("14: singles") << int(ID::IdZc14) << Repeat("3", 14) << qint64(1);
    QTest::newRow("14: two full rows")
        << int(ID::IdZc14) << "310,310," + Repeat("1", 12) << qint64(9);
    QTest::newRow("14: one row empty") << int(ID::IdZc14) << "#," + Repeat("310", 13) << qint64(0);
    QTest::newRow("goals: one row empty") << int(ID::IdJqc) << "#," + Repeat("3210", 7) << qint64(0);
    // Four outcomes on each of eight rows: 4^8 = 65536.
    QTest::newRow("goals: all") << int(ID::IdJqc) << Repeat("3210", 8) << qint64(65536);
    QTest::newRow("half/full: one row empty") << int(ID::IdBqc) << "#," + Repeat("1", 11) << qint64(0);
    QTest::newRow("half/full: 2 × 3") << int(ID::IdBqc) << "31,310," + Repeat("0", 10) << qint64(6);
    QTest::newRow("any-9: nine singles")
        << int(ID::IdRx9) << Repeat("3", 9) + "," + Repeat("#", 5) << qint64(1);
    // Any nine of the ten filled rows make a bet, C(10, 9) = 10. With five empty rows, as in the
    // case above, just one choice is left.
    QTest::newRow("any-9: ten singles")
        << int(ID::IdRx9) << Repeat("1", 10) + "," + Repeat("#", 4) << qint64(10);
    QTest::newRow("any-9: all fourteen") << int(ID::IdRx9) << Repeat("0", 14) << qint64(2002);
    // Only eight rows have a pick, one short of a bet, so the count is 0 although each of them is
    // full.
    QTest::newRow("any-9: six empty")
        << int(ID::IdRx9) << Repeat("310", 8) + "," + Repeat("#", 6) << qint64(0);
    QTest::newRow("any-9: one double")
        << int(ID::IdRx9) << "31," + Repeat("3", 8) + "," + Repeat("#", 5) << qint64(2);
  }
  void counts() {
    QFETCH(int, game);
    QFETCH(QString, ticket);
    QFETCH(qint64, count);
    // Made with nullptr instead of a session, the model works on its rows alone, so the counts
    // need no server.
    auto model = Zc14CodeModel::ForGame(static_cast<ID>(game), nullptr);
    model->init();
    SetRows(*model, ticket);
    // The text read back must equal the ticket that went in; otherwise the count below would be
    // checked for other rows than the table names.
    QCOMPARE(model->getCode(), ticket);
    QCOMPARE(model->count(), count);
  }

  void modelsByGame() {
    struct Case {
      ID game;
      int id, len;
      QString all;
    };
    // The id is the one sent to the server and also ends the key of the kept state (s_18, s_17).
    // IdZc and IdZc14 both give 18 and fourteen rows.
    const Case cases[] = {
        {ID::IdZc14, 18, 14, Repeat("310", 14)}, {ID::IdZc, 18, 14, Repeat("310", 14)},
        {ID::IdRx9, 17, 14, Repeat("310", 14)},  {ID::IdJqc, 7, 8, Repeat("3210", 8)},
        {ID::IdBqc, 8, 12, Repeat("310", 12)},
    };
    for (const Case& c : cases) {
      auto model = Zc14CodeModel::ForGame(c.game, nullptr);
      model->init();
      QCOMPARE(model->id(), c.id);
      QCOMPARE(model->list().size(), size_t(c.len));
      QCOMPARE(model->allText(), c.all);
      // The empty text is one # per row without commas, unlike the full text, which separates its
      // rows by commas.
      QCOMPARE(model->emptyText(), QString(c.len, u'#'));
      // Row numbers start at 1, so the last row's number equals the number of rows.
      QCOMPARE(model->list().back()->row(), c.len);
    }
  }

  void rowText() {
    Zc14310CodeModel row(1);
    int reports = 0;
    row.onChanged = [&](int, const QString&) { ++reports; };
    // Characters that are no outcome are dropped and the rest is put in falling order, so "1x3"
    // reads as "31".
    row.init(QStringLiteral("1x3"));
    QCOMPARE(row.code(), QStringLiteral("31"));
    row.init(QStringLiteral("#"));
    QCOMPARE(row.code(), QStringLiteral("#"));
    QCOMPARE(reports, 0);  // init reports nothing
    // Unlike init, each click reports a change. Two clicks on and two off make the 4 reports
    // expected at the end, and a row with its last pick removed reads as # again.
    row.onClick(1, 1, true);
    row.onClick(2, 2, true);
    QCOMPARE(row.code(), QStringLiteral("21"));
    row.onClick(2, 2, false);
    row.onClick(1, 1, false);
    QCOMPARE(row.code(), QStringLiteral("#"));
    QCOMPARE(reports, 4);
  }

  // order lists the outcome positions from the lowest odds to the highest, and rank is its
  // inverse, the place of each position. For 3.5, 1.2, 2.0 the order is 1, 2, 0, so position 0 has
  // rank 2, position 1 rank 0 and position 2 rank 1.
  void oddsRanks_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QVariantList>("order");
    QTest::addColumn<QVariantList>("rank");
    QTest::newRow("ascending") << QStringList{"2.10", "3.20", "3.50"}
                               << QStringList{"2.10", "3.20", "3.50"} << QVariantList{0, 1, 2}
                               << QVariantList{0, 1, 2};
    // Equal odds keep the order of the positions. Without that rule the first choice of a row with
    // 2.50 twice would be arbitrary, and picksByOdds() expects 3 for it.
    QTest::newRow("ties keep 3, 1, 0") << QStringList{"2.50", "2.50", "3.10"}
                                       << QStringList{"2.50", "2.50", "3.10"}
                                       << QVariantList{0, 1, 2} << QVariantList{0, 1, 2};
    QTest::newRow("away favoured") << QStringList{"3.5", "1.2", "2.0"}
                                   << QStringList{"3.5", "1.2", "2.0"} << QVariantList{1, 2, 0}
                                   << QVariantList{2, 0, 1};
    // One unreadable number, or a wrong number of texts, turns the whole line into placeholders.
    // Valid numbers beside it are not kept, as a partial line could not be ranked.
    QTest::newRow("not a number") << QStringList{"x", "1.2", "2.0"}
                                  << QStringList{"0.00", "0.00", "0.00"} << QVariantList{0, 1, 2}
                                  << QVariantList{0, 1, 2};
    QTest::newRow("two texts") << QStringList{"1.2", "2.0"} << QStringList{"0.00", "0.00", "0.00"}
                               << QVariantList{0, 1, 2} << QVariantList{0, 1, 2};
  }
  void oddsRanks() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shown);
    QFETCH(QVariantList, order);
    QFETCH(QVariantList, rank);
    PoolMatch m;
    // Before setOdds is called there is no order at all, which is how a match without odds differs
    // from one with placeholders, whose order is 0, 1, 2.
    QVERIFY(m.oddsOrder.empty());
    m.setOdds(texts);
    QCOMPARE(m.oddsTexts, shown);
    QVariantList o, r;
    for (int v : m.oddsOrder) o << v;
    for (int v : m.oddsRank) r << v;
    QCOMPARE(o, order);
    QCOMPARE(r, rank);
  }

  void picksByOdds() {
    Zc14CodeModel model(nullptr);
    model.init();
    SetRows(model, Repeat("10", 14));
    model.selectFirst();  // no match, no odds: nothing changes
    QCOMPARE(model.getCode(), Repeat("10", 14));
    std::vector<MatchInfo> matches(14);
    model.setMatch(matches);
    model.selectFirst();  // matches without odds: nothing changes
    QCOMPARE(model.getCode(), Repeat("10", 14));
    // For 1.5, 4.0, 3.0 the lowest odds are on 3, the next on 0 and the highest on 1. Row 1 is a
    // tie and goes 3, 1, 0, so the two kinds of row part at the second and third choice.
    std::vector<QStringList> odds(14, QStringList{"1.5", "4.0", "3.0"});
    odds[0] = QStringList{"2.50", "2.50", "3.10"};
    model.setOdds(odds);
    model.selectFirst();
    QCOMPARE(model.getCode(), "3," + Repeat("3", 13));
    model.selectSecond();
    QCOMPARE(model.getCode(), "1," + Repeat("0", 13));
    model.selectThird();
    QCOMPARE(model.getCode(), "0," + Repeat("1", 13));
    QVERIFY(model.odds().startsWith("2.50\t2.50\t3.10\n1.5\t4.0\t3.0\n"));
    // Another number of lines than rows: placeholders on every row with a match.
    model.setOdds(std::vector<QStringList>(3, QStringList{"1", "2", "3"}));
    QCOMPARE(model.list()[5]->oddsText(), QStringLiteral("0.00\t0.00\t0.00"));
    QCOMPARE(model.list()[5]->oddsRankList(), (QVariantList{0, 1, 2}));
  }

  void matchesOnRows() {
    // Home names are the match indexes, so the list of homes read back shows directly which match
    // each row got.
    auto matches = [](int n) {
      std::vector<MatchInfo> out(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) out[static_cast<size_t>(i)].h_cn = QString::number(i);
      return out;
    };
    struct Case {
      ID game;
      int matches;
      QStringList homes;  // of every row; "-" for none
    };
    // Goals has 8 rows for 4 matches, and half/full has 12 rows for 6, two neighbouring rows per
    // match. Half/full also takes 12 matches, one per row. A number that does not fit the game
    // leaves all rows without a match instead of filling some.
    const Case cases[] = {
        {ID::IdJqc, 4, {"0", "0", "1", "1", "2", "2", "3", "3"}},
        {ID::IdJqc, 5, QStringList(8, "-")},
        {ID::IdBqc, 6, {"0", "0", "1", "1", "2", "2", "3", "3", "4", "4", "5", "5"}},
        {ID::IdBqc, 12, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
        {ID::IdZc14, 13, QStringList(14, "-")},
    };
    for (const Case& c : cases) {
      auto model = Zc14CodeModel::ForGame(c.game, nullptr);
      model->init();
      // For the fourteen-row game this first call fills all the rows, so the 13 matches that
      // follow show that a wrong number also removes what was there before.
      model->setMatch(matches(14));  // earlier matches, cleared or replaced
      model->setMatch(matches(c.matches));
      QStringList homes;
      for (const Zc14310CodeModel* row : model->list()) homes << (row->hasMatch() ? row->home() : "-");
      QCOMPARE(homes, c.homes);
    }
  }

  void randomPicks_data() {
    // A random row never holds all outcomes, so three outcomes give 1 or 2 picks and four give 1
    // to 3. The shares are for rows, not for whole tickets.
    QTest::addColumn<int>("game");
    QTest::addColumn<QVariantList>("shares");  // expected share of rows with 1, 2, 3 picks
    QTest::newRow("three outcomes") << int(ID::IdZc14) << QVariantList{2.0 / 3, 1.0 / 3, 0.0};
    QTest::newRow("goals") << int(ID::IdJqc) << QVariantList{0.5, 0.25, 0.25};
  }
  void randomPicks() {
    QFETCH(int, game);
    QFETCH(QVariantList, shares);
    SeedRnd(20230502);
    auto model = Zc14CodeModel::ForGame(static_cast<ID>(game), nullptr);
    model->init();
    QString reported;
    model->onChanged = [&](const QString& t) { reported = t; };
    const int outcomes = game == int(ID::IdJqc) ? 4 : 3;
    std::array<int, 5> by_picks{};
    int rows = 0;
    // Whole tickets are drawn until at least 10,000 rows are seen: 715 tickets of fourteen rows,
    // or 1250 of eight. At that size the share of single picks strays by about half a percentage
    // point, well inside the 0.02 allowed below.
    while (rows < 10'000) {
      model->random();
      // onChanged must already have delivered the new ticket when random() returns.
      QCOMPARE(reported, model->getCode());
      for (const Zc14310CodeModel* row : model->list()) {
        QVERIFY(row->picks() >= 1 && row->picks() < outcomes);
        ++by_picks[static_cast<size_t>(row->picks())];
        ++rows;
      }
    }
    for (int k = 1; k <= 3; ++k) {
      const double share = double(by_picks[static_cast<size_t>(k)]) / rows;
      QVERIFY2(std::abs(share - shares[k - 1].toDouble()) < 0.02,
               qPrintable(QString::number(k) + ": " + QString::number(share)));
    }
    // The same seed gives the same tickets.
    SeedRnd(7);
    model->random();
    const QString once = model->getCode();
    SeedRnd(7);
    model->random();
    QCOMPARE(model->getCode(), once);
    model->clean();
    QCOMPARE(reported, Repeat("#", model->len()));
    QCOMPARE(model->count(), qint64(0));
  }

  void keptState() {
    SfcCodeChecked s = SfcCodeChecked::fromJson(R"({"oid":-1,"code":"3,1"})");
    QCOMPARE(s.oid, -1);
    QCOMPARE(s.code, QStringLiteral("3,1"));
    // A missing oid reads as 0, and text that is not JSON gives an empty state instead of an
    // error, so a damaged preference cannot stop the page from starting.
    QCOMPARE(SfcCodeChecked::fromJson(R"({"code":"x"})").oid, 0);
    QCOMPARE(SfcCodeChecked::fromJson("not json").code, QString());
    QCOMPARE(SfcCodeChecked::fromJson(s.toJson()).code, s.code);
  }

  // A first visit: the issue on sale, its matches and average odds; the state goes to s_18.
  void firstVisit() {
    const QString ticket = Repeat("3", 13) + ",310";
    {
      // The first model lives in its own block so that it is gone before the stored state is read
      // and a second model starts from the same preferences.
      SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
      QSignalSpy loaded(&model, &SelectCodeSfcModel::oddsLoaded);
      model.init();
      QTRY_COMPARE(loaded.count(), 1);
      QCOMPARE(model.issueNumber(), qint64(23051));  // the first one still open
      // The issues are listed newest first, the reverse of the server's reply, and the passed one
      // stays in the list.
      QCOMPARE(model.issueList(), (QVariantList{23052, 23051, 23050}));
      QCOMPARE(model.oddsIndex(), 1);  // no kept state: oid 0, "威廉初赔"
      const Zc14310CodeModel* first = model.zc14Model()->list()[0];
      QCOMPARE(first->home(), QStringLiteral("H23051_1"));
      QCOMPARE(first->day(), QStringLiteral("05-06"));
      QCOMPARE(first->clock(), QStringLiteral("19:30"));
      QCOMPARE(first->oddsTexts(), (QStringList{"2.50", "2.50", "3.10"}));
      QStringList asked;
      // The exact list pins the chain: the issues first, then the matches of the chosen issue,
      // then its odds. An extra or repeated request fails here as well.
      for (const FakeRequest& r : server_->requests()) asked << QString::fromLatin1(r.target);
      QCOMPARE(asked, (QStringList{"/v1/i/query?id=18", "/v1/c/query/m?k=23051&id=18",
                                   "/v1/c/query/o?k=23051&id=6"}));
      // setCode sends the text to the parse route, so the rows change only when the reply is in,
      // hence the wait. Thirteen single rows and one with three picks give 3 bets.
      model.zc14Model()->setCode(ticket);
      QTRY_COMPARE(model.count(), qint64(3));
      model.changeOddsIndex(2);
    }
    // Source index 2 is stored as oid -1. The store holds the id and not the index, and
    // keptSource_data() lists how the two match.
    const SfcCodeChecked kept{-1, ticket, {}};
    QCOMPARE(prefs_->getString("s_18").value_or(""), kept.toJson());
    // Coming back restores the ticket and the source.
    SelectCodeSfcModel again(*session_, *prefs_, ID::IdZc14, device_.get());
    again.init();
    QTRY_COMPARE(again.zc14Model()->code(), ticket);
    QCOMPARE(again.oddsIndex(), 2);
  }

  void keptSource_data() {
    // The index is a place in the list of sources and oid the stored id. An id that is not in the
    // list falls back to index 0.
    QTest::addColumn<int>("oid");
    QTest::addColumn<int>("index");
    QTest::newRow("自定义") << -1 << 2;
    QTest::newRow("威廉初赔") << 0 << 1;
    QTest::newRow("平均赔率") << 1 << 0;
    QTest::newRow("unknown id") << 5 << 0;
  }
  void keptSource() {
    QFETCH(int, oid);
    QFETCH(int, index);
    prefs_->setString("s_17", SfcCodeChecked{oid, {}, {}}.toJson());
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdRx9, device_.get());
    model.init();
    // Compared without waiting: the kept source must be in place when init() returns, before any
    // reply.
    QCOMPARE(model.oddsIndex(), index);
    QTRY_VERIFY(model.issueNumber() != 0);
  }

  // A given ticket replaces the kept one; the compact and the comma forms read the same.
  void typedTickets() {
    prefs_->setString("s_18", SfcCodeChecked{1, Repeat("0", 14), {}}.toJson());
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
    QStringList changes;
    model.onCodeChanged = [&](const QString& t) { changes << t; };
    // Fourteen characters without commas, one per row. The reply echoes them unchanged, so the
    // model itself splits them into rows.
    model.init(QStringLiteral("30000003301031"));
    const QString parsed = "3,0,0,0,0,0,0,3,3,0,1,0,3,1";
    QTRY_COMPARE(model.zc14Model()->code(), parsed);
    QCOMPARE(changes.last(), parsed);
    model.zc14Model()->setCode(Repeat("1", 14));
    QTRY_COMPARE(model.zc14Model()->code(), Repeat("1", 14));
    // A normalised text of another length is ignored; a refusal shows the server's message.
    // The refusing answer is set only once this text's own answer is written: a request still
    // on its way would otherwise be refused too and show a second message.
    const int answered = server_->answeredCount("/v1/tools/parse/code");
    model.zc14Model()->setCode(QStringLiteral("3,1"));
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount("/v1/tools/parse/code"), answered + 1, 5000);
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(model.zc14Model()->code(), Repeat("1", 14));
    parse_reply_ = [](const QByteArray&) {
      return FakeResponse{200, R"({"error":{"code":0,"message":"号码格式错误"}})"};
    };
    QSignalSpy messages(&model, &SelectCodeSfcModel::message);
    model.zc14Model()->setCode(QStringLiteral("garbage"));
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("号码格式错误"));
    QCOMPARE(model.zc14Model()->code(), Repeat("1", 14));
    // An empty text must not reach the parse route. Both counters are compared: requestStarted
    // shows what the session sent, and the server's list shows what has arrived.
    const int asked = int(server_->requests().size());
    QSignalSpy started(session_.get(), &Session::requestStarted);
    model.zc14Model()->setCode(QString());
    QCOMPARE(started.count(), 0);  // a text is sent within the call or not at all
    QCOMPARE(int(server_->requests().size()), asked);
  }

  // A reply for an issue or source that is no longer chosen is dropped.
  void lateReplies() {
    // The matches of 23051 take 300 ms, long enough to switch to 23052 while they are still on
    // their way.
    match_delay_[QStringLiteral("23051")] = 300;
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
    QSignalSpy loaded(&model, &SelectCodeSfcModel::oddsLoaded);
    model.init();
    QTRY_COMPARE(model.issueNumber(), qint64(23051));
    model.onChangeIssue(qint64(23052));
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(model.zc14Model()->list()[0]->home(), QStringLiteral("H23052_1"));
    // The late reply must really have been given before the rows are compared again; otherwise the
    // test would end before the case it is about. The count of loaded odds staying at 1 shows that
    // no odds were loaded for the old issue.
    QTRY_VERIFY_WITH_TIMEOUT(server_->answeredAll("/v1/c/query/m"), 5000);  // 23051's too
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(model.zc14Model()->list()[0]->home(), QStringLiteral("H23052_1"));
    QCOMPARE(loaded.count(), 1);

    // The "威廉初赔" reply comes late, after "平均赔率" was chosen instead: it is dropped.
    odds_reply_ = [](const QString& k) {
      // A k without an underscore belongs to "威廉初赔", whose request uses the bare issue number. Its
      // first line of 9s appears nowhere else, so a late reply that was applied would show in row
      // 1.
      const bool own = !k.contains(u'_');
      FakeResponse out{200, own ? QByteArray("9\t9\t9\n" + Odds(13)) : Odds(), "text/plain"};
      out.delay_ms = own ? 300 : 0;
      return out;
    };
    model.changeOddsIndex(1);  // "威廉初赔"
    model.changeOddsIndex(0);  // "平均赔率"
    QTRY_COMPARE(loaded.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(server_->answeredAll("/v1/c/query/o"), 5000);  // the late one too
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(loaded.count(), 2);
    QCOMPARE(model.zc14Model()->list()[0]->oddsTexts(), (QStringList{"2.50", "2.50", "3.10"}));
  }

  // A choice of the issue chooser made before the issues on sale come stands: the model's own
  // start-up choice (23051) is not applied over it.
  void chooserChoiceStands() {
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
    model.init();
    // Called right after init(), while the issue list is still being fetched.
    model.onChangeIssue(qint64(23052));
    QTRY_COMPARE(model.issueList().size(), 3);
    QTRY_COMPARE(model.zc14Model()->list()[0]->home(), QStringLiteral("H23052_1"));
    QTRY_VERIFY_WITH_TIMEOUT(server_->answeredAll(), 5000);
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(model.issueNumber(), qint64(23052));
    QCOMPARE(model.zc14Model()->list()[0]->home(), QStringLiteral("H23052_1"));
    // Not even a request for 23051 may be sent. Looking only at the final rows would miss one
    // whose reply was dropped.
    for (const FakeRequest& r : server_->requests()) QVERIFY(!r.target.contains("k=23051"));
  }

  void oddsReplies() {
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
    QSignalSpy loaded(&model, &SelectCodeSfcModel::oddsLoaded);
    model.init();
    QTRY_COMPARE(loaded.count(), 1);
    // Nothing stored for the source: the odds stay as they were.
    odds_reply_ = [](const QString&) { return FakeResponse{400, "", "text/plain"}; };
    model.changeOddsIndex(2);
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(loaded[1][0].toString(), QString());
    QCOMPARE(model.zc14Model()->list()[0]->oddsTexts(), (QStringList{"2.50", "2.50", "3.10"}));
    // A line that is not three numbers gives that row the placeholders.
    odds_reply_ = [](const QString&) {
      // The line count is still fourteen, so only the broken line gets placeholders. A wrong
      // number of lines would put them on all rows, as picksByOdds() shows.
      return FakeResponse{200, "1\t2\n" + Odds(13), "text/plain"};
    };
    model.changeOddsIndex(0);
    QTRY_COMPARE(loaded.count(), 3);
    QCOMPARE(model.zc14Model()->list()[0]->oddsTexts(), (QStringList{"0.00", "0.00", "0.00"}));
    QCOMPARE(model.zc14Model()->list()[1]->oddsTexts(), (QStringList{"2.50", "2.50", "3.10"}));
  }

  void noOddsForGoalsAndHalfFull() {
    for (ID game : {ID::IdJqc, ID::IdBqc}) {
      // Both games share one server, so its recorded requests are cleared to keep the first game's
      // out of the second's check.
      server_->clear();
      QSignalSpy started(session_.get(), &Session::requestStarted);
      SelectCodeSfcModel model(*session_, *prefs_, game, device_.get());
      model.init();
      QTRY_VERIFY(model.zc14Model()->list()[0]->hasMatch());
      // Every reply handled: an odds request would have been sent by now.
      QTRY_VERIFY_WITH_TIMEOUT(server_->answeredAll(), 5000);
      QVERIFY(RoundTrip(*session_));
      // The requests the session started are checked as well as those that arrived, since an odds
      // request could have been sent without having reached the server yet.
      for (const QList<QVariant>& call : started) {
        QVERIFY(!call.at(1).toUrl().path().startsWith(u"/v1/c/query/o"));
      }
      for (const FakeRequest& r : server_->requests()) QVERIFY(!r.target.startsWith("/v1/c/query/o"));
    }
  }

  void userOdds() {
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
    QSignalSpy messages(&model, &SelectCodeSfcModel::message);
    std::optional<bool> answer;
    model.init();
    QTRY_COMPARE(model.issueNumber(), qint64(23051));

    answer.reset();
    // checkOdds only asks the parse route and stores nothing. A refusal answers false and also
    // emits the server's message. takeFirst removes that message, so the next refusal is again at
    // index 0.
    model.checkOdds(QStringLiteral("1 2"), [&](bool ok) { answer = ok; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!*answer);
    QCOMPARE(messages.takeFirst()[0].toString(), QStringLiteral("无效赔率1 2"));
    answer.reset();
    model.checkOdds(QStringLiteral("1.5 2.5 3.5 ..."), [&](bool ok) { answer = ok; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);

    // A refused store says why and keeps the source.
    save_reply_ = FakeResponse{
        200, R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"无效赔率x"},"id":null})"};
    answer.reset();
    model.saveUserOdds(QStringLiteral("x"), [&](bool ok) { answer = ok; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!*answer);
    QCOMPARE(messages.takeFirst()[0].toString(), QStringLiteral("无效赔率x"));
    QCOMPARE(model.oddsIndex(), 1);

    save_reply_ = FakeResponse{200, R"({"jsonrpc":"2.0","result":"","id":null})"};
    // Clearing the recorded requests makes the POST number 0 and the reload number 1 in the checks
    // below.
    server_->clear();
    answer.reset();
    model.saveUserOdds(QStringLiteral("odds"), [&](bool ok) { answer = ok; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);
    // A stored text switches the source to the user's own (index 2) and then loads it back from
    // the server. Both requests use k 23051_-1, the issue number and the oid of that source.
    QCOMPARE(model.oddsIndex(), 2);
    QTRY_COMPARE(int(server_->requests().size()), 2);
    const Json stored = Json::parse(server_->requests()[0].body.toStdString());
    QVERIFY(stored == Json::parse(R"({"v":"odds","i":6,"k":"23051_-1"})"));
    QCOMPARE(server_->requests()[1].target, QByteArray("/v1/c/query/o?k=23051_-1&id=6"));
  }

  // No issue at all (no data server): no match line and no odds; the user's odds, once the
  // server reads them, are kept by the model and handed over, nothing is stored.
  void userOddsWithoutIssue() {
    // A JSON null in place of the issue list stands for having no issue. The model then has no key
    // to store odds under, so saveUserOdds uses the parse route and keeps the result itself.
    issues_reply_ = "null";
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdZc14, device_.get());
    QSignalSpy messages(&model, &SelectCodeSfcModel::message);
    QSignalSpy loaded(&model, &SelectCodeSfcModel::oddsLoaded);
    model.init();
    QTRY_COMPARE(model.noDataText(), NoMatchDataText());
    QVERIFY(!model.hasMatches());
    QVERIFY(!model.oddsKnown());
    std::optional<bool> answer;
    model.saveUserOdds(QStringLiteral("1 2 3"), [&](bool ok) { answer = ok; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(!*answer);
    QCOMPARE(messages.takeFirst()[0].toString(), QStringLiteral("无效赔率1 2 3"));
    QVERIFY(!model.oddsKnown());

    answer.reset();
    model.saveUserOdds(QStringLiteral("1.5 2.5 3.5 ..."), [&](bool ok) { answer = ok; });
    QTRY_VERIFY(answer.has_value());
    QVERIFY(*answer);
    QCOMPARE(model.oddsIndex(), 2);
    QVERIFY(model.oddsKnown());
    // The text handed over is the parse route's result, "ok" in this fake, and not the text the
    // user typed.
    QCOMPARE(loaded.last()[0].toString(), QStringLiteral("ok"));
    for (const FakeRequest& r : server_->requests()) QVERIFY(!r.target.startsWith("/v1/c/query/o"));
    // Another source and back: the user's odds again.
    model.changeOddsIndex(0);
    QVERIFY(!model.oddsKnown());
    model.changeOddsIndex(2);
    QCOMPARE(loaded.last()[0].toString(), QStringLiteral("ok"));
    QVERIFY(messages.isEmpty());
  }

  void shareText() {
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdJqc, device_.get());
    model.init();
    SetRows(*model.zc14Model(), Repeat("3", 7) + ",31");
    // Seven single rows and one double make 2 bets at 2 yuan each. Until the issues arrive the
    // text has no issue line; once 23051 is known, that line stands between the game and the
    // count.
    QCOMPARE(model.shareCode(), "\n// 🔥 4场进球 \n// 🔥 共 2 注 4 元\n\n" + Repeat("3", 7) + ",31");
    QTRY_COMPARE(model.issueNumber(), qint64(23051));
    QVERIFY(model.shareCode().startsWith("\n// 🔥 4场进球 \n// 🔥 第23051 期  \n// 🔥 共 2 注"));
  }

  // Any-9 bankers: only rows with a pick, at most eight, in every 9-match ticket; kept with
  // the ticket by the page that offers them, replaced by a typed ticket, refused elsewhere.
  void bankers() {
    const QString ticket = "310,310,31,31," + Repeat("3", 10);
    {
      SelectCodeSfcModel model(*session_, *prefs_, ID::IdRx9, device_.get());
      // The flag is set before init(), which restores the kept state; the last block of this test
      // shows that without it the stored bankers are not restored.
      model.setWithBankers(true);
      model.init(ticket);
      Zc14CodeModel& zc = *model.zc14Model();
      // The sum over all choices of nine rows from two triples, two doubles and ten singles: 10 +
      // 10×45 + 37×120 + 60×210 + 36×252 = 26572.
      QTRY_COMPARE(zc.count(), qint64(26572));
      QVERIFY(zc.setBanker(1, true));
      QVERIFY(zc.setBanker(2, true));
      // Both triples are now fixed, a factor of 9, and seven more rows come from two doubles and
      // ten singles: 120 + 4×210 + 4×252 = 1968. 9 × 1968 = 17712.
      QCOMPARE(zc.count(), qint64(17712));
      QCOMPARE(model.count(), qint64(17712));
      QCOMPARE(zc.bankerRows(), (QList<int>{1, 2}));
      QVERIFY(model.shareCode().contains("// 🔥 共 17712 注 35424 元\n// 🔥 胆：第 1、2 场\n"));
      // A row left without a pick is no banker; a row without a pick cannot become one.
      zc.list()[1]->onClick(3, 0, false);
      zc.list()[1]->onClick(1, 0, false);
      zc.list()[1]->onClick(0, 0, false);
      QCOMPARE(zc.bankerRows(), (QList<int>{1}));
      QVERIFY(!zc.setBanker(2, true));
      QVERIFY(!zc.setBanker(15, true));
      zc.list()[1]->onClick(3, 0, true);
      QVERIFY(zc.setBanker(2, true));
      // The 9-match tickets are those that play both bankers.
      Json v = Json::array();
      // The second ticket leaves out row 1 and the fourth leaves out row 2, so both are dropped.
      // The comma and the compact form are judged by the same rule, and the tickets that remain
      // keep the form they came in.
      for (const char* c : {"3,3,3,3,3,3,3,3,3,#,#,#,#,#", "#,3,3,3,3,3,3,3,3,3,#,#,#,#",
                            "33333333#3####", "3#33333333####"}) {
        v.push_back({{"c", c}, {"i", 1}});
      }
      split_reply_ =
          FakeResponse{200, QByteArray::fromStdString(Json{{"result", {{"v", v}}}}.dump())};
      std::optional<QVariantMap> out;
      model.toNine("u", [&](QVariantMap m) { out = m; });
      QTRY_VERIFY(out.has_value());
      QCOMPARE(
          out->value("text").toString(),
          QStringLiteral("// u_任选9场_23051期\n\n3,3,3,3,3,3,3,3,3,#,#,#,#,#\n33333333#3####"));
    }
    // Coming back restores the bankers on their rows.
    QCOMPARE(SfcCodeChecked::fromJson(prefs_->getString("s_17").value_or("")).dan,
             (QList<int>{1, 2}));
    {
      SelectCodeSfcModel again(*session_, *prefs_, ID::IdRx9, device_.get());
      again.setWithBankers(true);
      again.init();
      QTRY_COMPARE(again.zc14Model()->bankerRows(), (QList<int>{1, 2}));
      QCOMPARE(again.count(), qint64(17712 / 3));  // row 2 now holds 胜 alone
      // A typed ticket replaces the bankers with the picks.
      again.zc14Model()->setCode(ticket);
      QTRY_COMPARE(again.count(), qint64(26572));
      QVERIFY(again.zc14Model()->bankerRows().isEmpty());
    }
    // The filter panels send a ticket text: they keep no bankers and leave the stored ones.
    prefs_->setString("s_17", SfcCodeChecked{1, ticket, {1, 2}}.toJson());
    {
      SelectCodeSfcModel panel(*session_, *prefs_, ID::IdRx9, device_.get());
      panel.init();
      QTRY_COMPARE(panel.count(), qint64(26572));
      QVERIFY(panel.zc14Model()->bankerRows().isEmpty());
    }
    QCOMPARE(SfcCodeChecked::fromJson(prefs_->getString("s_17").value_or("")).dan,
             (QList<int>{1, 2}));
    // Eight bankers at most; the other games have none.
    auto nine = Zc14CodeModel::ForGame(ID::IdRx9, nullptr);
    nine->init();
    SetRows(*nine, Repeat("3", 14));
    for (int row = 1; row <= 8; ++row) QVERIFY(nine->setBanker(row, true));
    QVERIFY(!nine->setBanker(9, true));
    QCOMPARE(nine->getCode(), Repeat("3", 14));
    // Eight fixed rows leave one place, which any of the six other single rows can take, so there
    // are 6 bets.
    QCOMPARE(nine->count(), qint64(6));  // one of the six others completes each bet
    auto fourteen = Zc14CodeModel::ForGame(ID::IdZc14, nullptr);
    fourteen->init();
    SetRows(*fourteen, Repeat("3", 14));
    QVERIFY(!fourteen->setBanker(1, true));
    QCOMPARE(fourteen->maxBankers(), 0);
  }

  void nineTickets() {
    QTemporaryDir dir;
    // Points the device's paths at a temporary directory, so that the ticket files are written
    // there and removed with it.
    device_->initPathInfo({dir.path(), dir.path()}, QStringLiteral("id"));
    SelectCodeSfcModel model(*session_, *prefs_, ID::IdRx9, device_.get());
    model.init();
    QTRY_COMPARE(model.issueNumber(), qint64(23051));
    // Slashes and backslashes become underscores because the title is also used as a file name,
    // where they would act as folder separators.
    QCOMPARE(model.nineTitle("a/b\\c"), QStringLiteral("a_b_c_任选9场_23051期"));
    auto reply = [](int n) {
      Json v = Json::array();
      for (int i = 0; i < n; ++i) v.push_back({{"c", "t" + std::to_string(i)}, {"i", 1}});
      return FakeResponse{200, QByteArray::fromStdString(Json{{"result", {{"v", v}}}}.dump())};
    };
    auto run = [&](const QString& user) {
      std::optional<QVariantMap> out;
      model.toNine(user, [&](QVariantMap m) { out = m; });
      // Waits for the callback, so each call returns the result of its own reply. After a timeout
      // the map is empty and the comparison in the caller fails.
      if (!QTest::qWaitFor([&] { return out.has_value(); }, 5000)) qWarning("no split reply");
      return out.value_or(QVariantMap{});
    };
    // The split request, found by its route: the match and odds requests that follow the
    // issue's reply may reach the server after it.
    const auto split = [this] {
      // Searched from the end, so the latest split request is found when there have been several.
      for (auto r = server_->requests().rbegin(); r != server_->requests().rend(); ++r) {
        if (r->target.startsWith("/v1/tools/code/split/fs"))
          return Json::parse(r->body.toStdString());
      }
      return Json();
    };
    split_reply_ = reply(0);
    QCOMPARE(run("u").value("text").toString(), QStringLiteral("// u_任选9场_23051期\n\n"));
    const Json body = split();
    QCOMPARE(body.at("n").get<int>(), 0);
    QCOMPARE(body.at("i").get<int>(), 17);
    QCOMPARE(body.at("f").at("c")[0].get<std::string>(), model.zc14Model()->code().toStdString());
    // 199 tickets still come back as text, t0 to t198, while the 200 set next go to a file and
    // only the path is returned.
    split_reply_ = reply(199);
    QVERIFY(run("u").value("text").toString().endsWith("\nt197\nt198"));
    split_reply_ = reply(200);
    const QString path = run("u/v").value("path").toString();
    QVERIFY2(path.startsWith(dir.path()) && path.contains("/转9号码/") &&
                 path.endsWith("/足彩9场/u_v_任选9场_23051期.txt"),
             qPrintable(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Exactly 200 lines, so the file holds the tickets alone: no title line like the text form
    // has, and no newline at the end.
    QCOMPARE(file.readAll().split('\n').size(), 200);
    // A second file of that name keeps the earlier one beside it.
    QCOMPARE(run("u/v").value("path").toString(), path);
    int files = 0;
    for (QDirIterator it(QFileInfo(path).path(), QDir::Files); it.hasNext(); it.next()) ++files;
    QCOMPARE(files, 2);
    split_reply_ = FakeResponse{200, R"({"error":{"code":0,"message":"拆分失败"}})"};
    QCOMPARE(run("u").value("error").toString(), QStringLiteral("拆分失败"));
  }

 private:
  // Members are destroyed in reverse order, so session_ goes before the device_ it was built from,
  // also when cleanup() has not run.
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<QTemporaryDir> prefs_dir_;
  std::unique_ptr<LocalPrefs> prefs_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  // Milliseconds by issue number, given as text as in the query; an issue that is not listed
  // answers without delay.
  QMap<QString, int> match_delay_;
  // A function and not a fixed reply, because the answer may depend on k, the issue and source
  // asked for.
  std::function<FakeResponse(const QString&)> odds_reply_;
  std::function<FakeResponse(const QByteArray&)> parse_reply_;
  FakeResponse save_reply_;
  FakeResponse split_reply_;
  QByteArray issues_reply_;
};

// Supplies main() with an application object, whose event loop the network replies and timed waits
// need. The moc file is included after the class because a Q_OBJECT class defined in a .cpp file
// needs its generated code in the same translation unit.
QTEST_MAIN(PoolModelTest)
#include "select_code_sfc_model_test.moc"
