// The omission pages' records and models against a recording loopback server: the table
// request and its issue, sorting, opened rows, stale and failed replies, the row chart and the
// omission data table.
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

#include "lib/error.h"
#include "lib/json.h"
#include "models/charts/line_chart_omit_model.h"
#include "models/charts/omit_chart_model.h"
#include "models/charts/omit_records.h"
#include "models/charts/omit_table_model.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

// Json has no QCOMPARE form.
#define JSON_EQ(a, b) QVERIFY2((a) == (b), ((a).dump() + " != " + (b).dump()).c_str())

namespace {

// 双色球's set of two categories.
ChartArguments Args(ID game = ID::IdSsq) {
  // Both categories share one set, which lets the tests tell a request for the first key only
  // ("qq") from one for the whole set ("qq,hq").
  return ChartArguments{
      FtSet::fromMap(Json::parse(R"({"n":"红球","t":6,"l":[)"
                                 R"({"k":"qq","h":{"n":"红球","m":"","t":""},"w":0},)"
                                 R"({"k":"hq","h":{"n":"蓝球","m":"","t":""},"w":0}]})")),
      game};
}

// A category of four items; the current omissions 3, 0, 7, 3 and the means 1.5, 4, 2.25, 0.
Json Category(const char* first_label = "01") {
  // The first label can be changed so that a test can tell from the rows which category's reply
  // was applied. The lists are chosen to give each sortable column its own order, and the current
  // omissions hold a tie (3 for the first and the fourth item) to show whether sorting keeps equal
  // rows in place.
  Json t = {{"t", "红球"}, {"s", {first_label, "02", "03", "04"}}, {"w", 1}, {"l", false}};
  Json v = {{"c1", {10, 12, 8, 9}},       {"c2", {9, 9, 9, 9}},         {"r", {0.25, 0.3, 0.2, 0}},
            {"m", {1.5, 4, 2.25, 0}},     {"x", {20, 11, 30, 5}},       {"p", {1, 2, 3, 4}},
            {"v", {3, 0, 7, 3}},          {"pr", {2, 0, 3.11, 0}},      {"c", {0.1, 0.2, 0.3, 0.4}},
            {"is", {"1~2", "3~4", "5~6", "7~8"}},
            {"n", {1, 1, 1, 1}},          {"cy", {5.5, 5.5, 5.5, 5.5}}, {"lcx", {1, 2, 0, 1}},
            {"lc", {4, 5, 0, 2}},         {"lcn", {0, 1, 0, 0}},        {"hcm", {15, 48, 18, 0}},
            {"hci", {1, 2, 3, 4}},        {"hci2", {5, 6, 7, 8}},       {"s", 99}};
  return Json{{"t", t}, {"v", v}};
}

// Wraps a result as a successful JSON-RPC reply, the form the models unpack before reading the
// categories.
QByteArray Envelope(const Json& result) {
  return QByteArray::fromStdString(Json{{"jsonrpc", "2.0"}, {"result", result}, {"id", nullptr}}.dump());
}

// An RPC error travels with HTTP status 200, so it reaches the models as a good reply that carries
// an error, not as a failed request.
const QByteArray kError =
    R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"无效参数"},"id":null})";

// Reads the labels in their present row order, so a comparison checks the sort order and the
// content together.
QStringList Labels(const OmitTableModel& m) {
  QStringList out;
  for (const auto& e : m.rowList().entries()) out.push_back(e.row.label);
  return out;
}

}  // namespace

// Each test drives real models through a real session against the loopback server. Tests change
// the canned replies below between steps; the handler looks them up when a request comes in, so a
// change counts from the next request on.
class OmitModelsTest : public QObject {
  Q_OBJECT

 private:
  // The order of these members matters: the session is built on the device data and the storage on
  // the session, and members are destroyed from the last to the first, so no object outlives what
  // it was built on.
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  // What the table route answers, by the requested key; a key without an entry gets kError.
  std::map<std::string, FakeResponse> tables_;
  // The latest draw as a list of exactly one entry, the only size from which the table model takes
  // an issue.
  QByteArray last_ = R"([{"i":2,"v":{"i":2026096,"c":"01 02 03 04 05 06+07"}}])";
  FakeResponse line_{200, ""};
  FakeResponse omit_data_{200, ""};

  // Matches by the start of the target, so query strings and game numbers may follow the route.
  // "/v1/chart/omit" does not match "/v1/chart/line/omit", which keeps the two chart routes apart.
  // The pointers refer to the server's own records and own nothing.
  std::vector<const FakeRequest*> requests(const QByteArray& route) const {
    std::vector<const FakeRequest*> out;
    for (const FakeRequest& r : server_->requests()) {
      if (r.target.startsWith(route)) out.push_back(&r);
    }
    return out;
  }
  // Parsed bodies in the order the requests were recorded, so back() is the newest request.
  std::vector<Json> tableBodies() const {
    std::vector<Json> out;
    for (const FakeRequest* r : requests("/v1/omit/table/")) {
      out.push_back(Json::parse(r->body.toStdString()));
    }
    return out;
  }
  // Runs the event loop until busy drops, and gives false after five seconds instead of failing by
  // itself; the caller has to check the result.
  bool idle(const BaseModel& m) { return QTest::qWaitFor([&] { return !m.busy(); }, 5000); }

  // Gives a table model whose first table and latest draw have both arrived. Both matter: a latest
  // draw that came in later could still change the current issue in the middle of a test. Timeouts
  // only warn, because the QVERIFY macros return without a value and cannot be used in a function
  // that returns one; the caller's own checks then fail.
  std::unique_ptr<OmitTableModel> loadedTable(ID game = ID::IdSsq) {
    auto m = std::make_unique<OmitTableModel>(*session_, *storage_);
    m->setArguments(Args(game));
    bool last_answered = false;
    // Connected before load() so that the answer cannot be missed.
    const auto watch = connect(server_.get(), &FakeHttpServer::answered, this,
                               [&](const FakeRequest& r) {
                                 if (r.target.startsWith("/v1/fc/last")) last_answered = true;
                               });
    m->load();
    if (!QTest::qWaitFor([&] { return m->loaded() && !m->busy() && last_answered; }, 5000)) {
      qWarning("not loaded");
    }
    // The slot holds a reference to the local flag above, so it must be gone before this function
    // returns.
    disconnect(watch);
    // The latest draw's reply is read, not only answered.
    if (!QTest::qWaitFor([&] { return m->latestRead(); }, 5000)) qWarning("latest draw not read");
    return m;
  }

 private slots:
  // Qt Test runs this before each test function, so every test starts with fresh objects, an empty
  // request record and the default replies.
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    tables_.clear();
    tables_["qq"] = FakeResponse{200, Envelope(Json{{"qq", Category()}})};
    last_ = R"([{"i":2,"v":{"i":2026096,"c":"01 02 03 04 05 06+07"}}])";
    line_ = FakeResponse{200, ""};
    omit_data_ = FakeResponse{200, ""};
    // Replies are copied out of the members at request time. A route that is not listed gets 404,
    // so an unexpected request fails instead of hanging.
    server_->setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/box")) return FakeResponse{404, ""};
      if (r.target.startsWith("/v1/omit/table/")) {
        const Json body = Json::parse(r.body.toStdString());
        // Only the first requested key picks the answer, which is enough because the table model
        // asks for one category at a time.
        const auto it = tables_.find(body["f"][0].get<std::string>());
        return it == tables_.end() ? FakeResponse{200, kError} : it->second;
      }
      if (r.target.startsWith("/v1/fc/last")) return FakeResponse{200, last_};
      if (r.target.startsWith("/v1/chart/line/omit")) return line_;
      if (r.target.startsWith("/v1/chart/omit")) return omit_data_;
      return FakeResponse{404, ""};
    });
    device_ = std::make_unique<DeviceData>();
    // The server must exist by now, since its base address is known only from the running object.
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }

  // Releases the users before what they use: storage, then session, then server. The device data
  // stays until the next init() replaces it, when no session refers to it any more. A test that
  // has already released the server is fine, as resetting an empty pointer does nothing.
  void cleanup() {
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  // Checks the records without any network: reading, writing back, building rows and refusing
  // wrong kinds.
  void recordsReadAndWriteTheirKeys() {
    const Json wire = Category();
    const omit::Omit o = omit::Omit::fromMap(wire);
    QCOMPARE(o.t.s.size(), size_t{4});
    QCOMPARE(o.t.w, 1.0);  // an integer width reads as a real
    QCOMPARE(o.v.m[1], 4.0);  // and so do integers in the real lists
    QCOMPARE(o.v.is[3], QStringLiteral("7~8"));
    QCOMPARE(o.v.s, qint64{99});
    // Writing gives every key, and reading that text again must give the same map, so nothing is
    // lost on a round trip.
    const Json back = o.toMap();
    QCOMPARE(back["v"].size(), size_t{19});
    QCOMPARE(back["t"].size(), size_t{4});
    JSON_EQ(back["v"]["hci2"], wire["v"]["hci2"]);
    JSON_EQ(back["v"]["r"], wire["v"]["r"]);
    JSON_EQ(omit::Omit::fromMap(Json::parse(o.toJson())).toMap(), back);

    const std::vector<omit::V2> rows = o.v.toV2(o.t.s);
    QCOMPARE(rows.size(), size_t{4});
    // Row 2 takes entry 2 of every list: c1 {10, 12, 8, 9} gives 8 and m {1.5, 4, 2.25, 0} gives
    // 2.25. Checking many fields of one row catches a field filled from the wrong list.
    const omit::V2& third = rows[2];
    QCOMPARE(third.label, QStringLiteral("03"));
    QCOMPARE(third.c1, qint64{8});
    QCOMPARE(third.v, qint64{7});
    QCOMPARE(third.x, qint64{30});
    QCOMPARE(third.m, 2.25);
    QCOMPARE(third.pr, 3.11);
    QCOMPARE(third.c, 0.3);
    QCOMPARE(third.cy, 5.5);
    QCOMPARE(third.lc, qint64{0});
    QCOMPARE(third.lcx, qint64{0});
    QCOMPARE(third.p, qint64{3});

    // Members of the wrong kind are refused, naming the member.
    const struct {
      const char* key;
      Json value;
    } bad[] = {{"m", {1, "x"}}, {"c1", {1.5}}, {"is", {1}}, {"v", 3}};
    // Each case spoils one member of an otherwise good map: a text among reals, a fraction among
    // integers, a number among texts, and a bare number where a list belongs.
    for (const auto& b : bad) {
      Json v = wire["v"];
      v[b.key] = b.value;
      try {
        omit::V::fromMap(v);
        // Reached only when nothing was thrown, which is the failure here.
        QFAIL(b.key);
      } catch (const kelto::Error& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(QString::fromLatin1(b.key)), e.what());
      }
    }
  }

  // Follows one load from start to end: a single table request for the first category with issue
  // 0, and the latest draw read beside it. The set has two categories, yet only "qq" is asked for.
  void loadAsksTheFirstCategoryOnceAndTakesTheLatestIssue() {
    auto m = loadedTable();
    const std::vector<Json> bodies = tableBodies();
    QCOMPARE(bodies.size(), size_t{1});
    JSON_EQ(bodies[0], Json::parse(R"({"f":["qq"],"i":0,"t":100})"));
    QCOMPARE(requests("/v1/omit/table/")[0]->target, QByteArray("/v1/omit/table/2"));
    QCOMPARE(requests("/v1/fc/last")[0]->target, QByteArray("/v1/fc/last?id=2&of=0"));
    // The issue comes from the latest draw's reply, while the one recorded body still carries 0,
    // so taking it over did not cause a second request.
    QCOMPARE(m->currentIssue(), qint64{2026096});
    QCOMPARE(m->currentKey(), QStringLiteral("qq"));
    QCOMPARE(m->ftType(), FtType::ftOmitTable);
    QCOMPARE(m->categoryKeys(), QStringList{"qq"});
    QCOMPARE(Labels(*m), QStringList({"01", "02", "03", "04"}));
    QCOMPARE(m->placeOf("03"), 2);
    QCOMPARE(m->sortColumn(), -1);
    QVERIFY(!m->error());
    // The same issue again sends nothing; the model sends at once when it sends.
    QSignalSpy started(session_.get(), &Session::requestStarted);
    // The issue is already current, so the model returns before raising busy or sending. The
    // counts can be checked at once because a request would have started within this call.
    m->onChangeIssue(2026096);
    QCOMPARE(started.count(), 0);
    QVERIFY(!m->busy());
    QCOMPARE(tableBodies().size(), size_t{1});
  }

  // An empty list and a list of two are both refused as the latest draw, so the issue stays 0 and
  // the table is still loaded once.
  void latestDrawOtherThanOneLeavesIssueZero() {
    for (const QByteArray& reply : {QByteArray("[]"), QByteArray(
             R"([{"i":2,"v":{"i":2026095}},{"i":2,"v":{"i":2026096}}])")}) {
      // Drops the requests of the previous pass; otherwise the second pass would count two table
      // requests.
      server_->clear();
      last_ = reply;
      auto m = loadedTable();
      QCOMPARE(m->currentIssue(), qint64{0});
      QCOMPARE(tableBodies().size(), size_t{1});
    }
  }

  // Walks through the sortable columns and checks order, column and stored flag after each step.
  // The steps build on one another, since each column remembers its own direction and ties keep
  // the order left by the previous sort.
  void sortingAlternatesPerColumn() {
    auto m = loadedTable();
    // Created after the load, so the signal sent with the first reply is not counted.
    QSignalSpy sorted(m.get(), &OmitTableModel::sortChanged);
    const struct {
      int column;
      QStringList order;
      bool stored_after;  // the stored flag: true after an ascending sort
    } steps[] = {
        {1, {"03", "01", "04", "02"}, false},  // descending by current omission, ties kept
        {1, {"02", "01", "04", "03"}, true},   // ascending
        {1, {"03", "01", "04", "02"}, false},  // descending again
        {0, {"04", "03", "02", "01"}, false},  // labels, descending
        {2, {"03", "01", "02", "04"}, false},  // longest omission
        {3, {"02", "03", "01", "04"}, false},  // mean omission as a real
        {3, {"04", "01", "03", "02"}, true},
        {4, {"02", "01", "04", "03"}, false},  // occurrences
    };
    // First step: the current omissions 3, 0, 7, 3 sorted downwards give 7, 3, 3, 0, so "03",
    // "01", "04", "02", with "01" still before "04". Sorting upwards turns the values around but
    // leaves that pair as it was.
    for (const auto& s : steps) {
      m->sort(s.column);
      QCOMPARE(Labels(*m), s.order);
      QCOMPARE(m->sortColumn(), s.column);
      QCOMPARE(m->sortAscending(s.column), s.stored_after);
    }
    // One signal for each of the eight steps.
    QCOMPARE(sorted.count(), 8);
    QVERIFY(m->sortAscending(5));  // never sorted
    // Sorting works on the rows already held and sends nothing.
    QCOMPARE(tableBodies().size(), size_t{1});
  }

  // The opened flags are kept by label and not by row, so a sort leaves them alone; a new reply
  // clears them, since the labels may then mean other items.
  void openedRowsSurviveSortingButNotAReload() {
    tables_["hq"] = FakeResponse{200, Envelope(Json{{"hq", Category("B1")}})};
    auto m = loadedTable();
    QVERIFY(!m->showChart("03"));
    m->ShowChart("03", true);
    m->ShowChart("01", true);
    // Closing stores false for the label, which reads the same as a label never opened.
    m->ShowChart("01", false);
    m->sort(2);
    QVERIFY(m->showChart("03"));
    QVERIFY(!m->showChart("01"));

    QSignalSpy current(m.get(), &OmitTableModel::currentChanged);
    m->onChangeCurType("hq");
    // Busy and the sort column change within the call itself, before any reply; the rows and
    // opened flags wait for the reply.
    QVERIFY(m->busy());
    QCOMPARE(m->sortColumn(), -1);
    QVERIFY(idle(*m));
    // The second request already carries 2026096, the issue taken from the latest draw, where the
    // first one had 0.
    JSON_EQ(tableBodies().back(), Json::parse(R"({"f":["hq"],"i":2026096,"t":100})"));
    QVERIFY(!m->showChart("03"));
    // "B1" shows that the rows are those of "hq", and the order shows that the earlier sort was
    // not applied to them.
    QCOMPARE(Labels(*m), QStringList({"B1", "02", "03", "04"}));  // item order
    QCOMPARE(m->sortColumn(), -1);
    QVERIFY(current.count() >= 1);

    // A change of issue keeps the chosen category, so this request asks for "hq" again.
    m->onChangeIssue(2026001);
    QVERIFY(idle(*m));
    JSON_EQ(tableBodies().back(), Json::parse(R"({"f":["hq"],"i":2026001,"t":100})"));
    QCOMPARE(tableBodies().size(), size_t{3});
  }

  // Two requests overlap and the older is answered last; the newer one's rows must stay.
  void aStaleReplyIsDropped() {
    auto m = loadedTable();
    // The older category answers last.
    tables_["qq"].delay_ms = 400;
    tables_["hq"] = FakeResponse{200, Envelope(Json{{"hq", Category("B1")}})};
    // Counted before the two requests so that the wait below covers exactly those.
    const int answered = server_->answeredCount("/v1/omit/table/");
    // Choosing the category that is already current still sends a request, unlike choosing the
    // current issue, so this call does produce the slow reply.
    m->onChangeCurType("qq");
    m->onChangeCurType("hq");
    // The stale reply is written too.
    QTRY_COMPARE_WITH_TIMEOUT(server_->answeredCount("/v1/omit/table/"), answered + 2, 5000);
    // A reply that the server has written may not have been read by the client yet, so one more
    // exchange on the session comes before the checks.
    QVERIFY(RoundTrip(*session_));
    // One request from the load and two from the changes: the stale one was sent and its reply
    // dropped.
    QCOMPARE(tableBodies().size(), size_t{3});
    QCOMPARE(m->currentKey(), QStringLiteral("hq"));
    QCOMPARE(m->categoryKeys(), QStringList{"hq"});
    QCOMPARE(Labels(*m).front(), QStringLiteral("B1"));
    QVERIFY(!m->busy());
  }

  // Every kind of failure empties the table and ends busy, but only some set the error state. An
  // RPC error reply means that there is no data: it shows a fixed text instead of the server's
  // message and leaves error() false. A body or a category that cannot be read shows the general
  // failure text and sets it.
  void failuresClearBusyAndTheRows() {
    struct Case {
      const char* name;
      FakeResponse reply;
      QString text;
      bool error_state;
    };
    const Case cases[] = {
        {"error reply", {200, kError}, QStringLiteral("数据不存在"), false},
        {"undecodable body", {500, "<html>"}, BaseModel::FailedRequestText(), true},
        {"unreadable category", {200, Envelope(Json{{"qq", {{"v", {{"m", "x"}}}}}})},
         BaseModel::FailedRequestText(), true},
    };
    for (const Case& c : cases) {
      auto m = loadedTable();
      // Makes sure there were rows to lose, so the count of 0 further down means something.
      QVERIFY(m->rowList().count() > 0);
      tables_["qq"] = c.reply;
      QSignalSpy errors(m.get(), &ChartModel::onError);
      // Any issue other than the current 2026096 will do, as the same one would send nothing.
      m->onChangeIssue(2026050);
      QVERIFY2(idle(*m), c.name);
      QCOMPARE(errors.count(), 1);
      QCOMPARE(errors[0][0].toString(), c.text);
      QCOMPARE(m->rowList().count(), 0);
      QVERIFY(m->categoryKeys().isEmpty());
      QCOMPARE(m->error(), c.error_state);
      // The next pass loads a new model and needs the good reply again.
      tables_["qq"] = FakeResponse{200, Envelope(Json{{"qq", Category()}})};
    }
  }

  // A connection that cannot be made must end like any failed request: one message, busy lowered
  // and the error state set.
  void noServerStopsTheSpinner() {
    auto m = loadedTable();
    // Copied while the server still exists; afterwards nothing answers at this address.
    const QString base = server_->base();
    server_.reset();
    device_->setServer(base);
    QSignalSpy errors(m.get(), &ChartModel::onError);
    m->onChangeCurType("qq");
    QVERIFY(idle(*m));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors[0][0].toString(), BaseModel::FailedRequestText());
    QVERIFY(m->error());
  }

  // Checks the request built from category and position, and the chart built from four points of
  // which the third has no value.
  void rowChartAsksForTheItemsPlace() {
    line_ = FakeResponse{200, Envelope(Json::parse(R"({"s":{"qq":{"m":5,"sd":1,"s":0,"se":0,"v":1,"q":[1,2,3,4,5,6,7,8,9,10,11]}},"v":[
      {"i":2026001,"c":"x","v":{"qq":9},"t":"2026-01-01T21:15:00+08:00","p":1},
      {"i":2026040,"c":"x","v":{"qq":3},"t":"2026-01-01T21:15:00+08:00","p":2},
      {"i":2026052,"c":"x","v":{},"t":"2026-01-01T21:15:00+08:00","p":3},
      {"i":2026076,"c":"x","v":{"qq":4},"t":"2026-01-01T21:15:00+08:00","p":4}],"i":null})"))};
    LineChartOmitModel m(*session_, *storage_);
    m.setArguments(Args());
    // Both are set before load() because afterLoad() copies the position into the query and
    // refresh() sends the category.
    m.setCategory("qq");
    m.setPosition(2);
    m.load();
    QVERIFY(QTest::qWaitFor([&] { return m.loaded() && !m.busy() && m.hasData(); }, 5000));
    const auto asked = requests("/v1/chart/line/omit");
    QCOMPARE(asked.size(), size_t{1});
    const QUrlQuery q(QUrl::fromEncoded(asked[0]->target).query());
    QCOMPARE(q.queryItemValue("id"), QStringLiteral("2"));
    // Only the chosen category is asked for, although the set holds two.
    QCOMPARE(q.queryItemValue("fn"), QStringLiteral("qq"));
    QCOMPARE(q.queryItemValue("offset"), QStringLiteral("2"));
    QCOMPARE(q.queryItemValue("limit"), QStringLiteral("128"));
    QCOMPARE(q.queryItemValue("by"), QStringLiteral("0"));
    QCOMPARE(m.checkedItems().size(), size_t{1});
    QCOMPARE(m.checkedItems()[0].k, QStringLiteral("qq"));
    // A point without a value for the key breaks the line.
    QCOMPARE(m.partCount("qq"), 2);
    const QVariantMap b = m.bounds();
    // The horizontal range covers all four points, and the largest value, 9, is that of the first.
    QCOMPARE(b["minX"].toDouble(), 1.0);
    QCOMPARE(b["maxX"].toDouble(), 4.0);
    QCOMPARE(b["maxY"].toDouble(), 9.0);
    // The label comes from the issue of point 4, 2026076; with issues switched off below, the same
    // point is labelled by its number.
    QCOMPARE(m.axisLabel(4), QStringLiteral("26-076"));
    QCOMPARE(m.valueAt("qq", 4).toDouble(), 4.0);
    QCOMPARE(m.statistics().toMap()["m"].toDouble(), 5.0);
    m.changeShowIssue(false);
    QCOMPARE(m.axisLabel(4), QStringLiteral("4"));
  }

  // Here the server's own message is passed on unchanged, unlike in the omission table; a body
  // that is not valid JSON gives the general text. Both leave the model without data.
  void rowChartErrorsShowNoData() {
    const struct {
      const char* name;
      FakeResponse reply;
      QString text;
    } cases[] = {
        {"no occurrence", {200, R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"查询内容为空"},"id":null})"},
         QStringLiteral("查询内容为空")},
        {"broken body", {200, "{"}, BaseModel::FailedRequestText()},
    };
    for (const auto& c : cases) {
      line_ = c.reply;
      LineChartOmitModel m(*session_, *storage_);
      m.setArguments(Args());
      m.setCategory("qq");
      QSignalSpy errors(&m, &ChartModel::onError);
      m.load();
      // Waits for the message and not for data, since none will come.
      QVERIFY2(QTest::qWaitFor([&] { return m.loaded() && errors.count() > 0; }, 5000), c.name);
      QVERIFY(idle(m));
      QCOMPARE(errors[0][0].toString(), c.text);
      QVERIFY(!m.hasData());
      // Without data the statistics are an invalid QVariant and not a map of zeros.
      QVERIFY(!m.statistics().isValid());
    }
  }

  // Loads the omission data once with success and once with a failure, and checks that the failure
  // leaves the shown table as it was.
  void omitDataAsksEveryCategoryAndKeepsTheTableOnFailure() {
    omit_data_ = FakeResponse{200, R"({"h":[{"t":"遗漏","l":false},{"t":"红球","l":false}],)"
                                   R"("c":[[[{"t":"出现次数","w":3}]],[[{"t":"4"},{"t":"5"}]]]})"};
    OmitChartModel m(*session_, *storage_);
    m.setArguments(Args());
    m.load();
    QVERIFY(QTest::qWaitFor([&] { return m.hasData() && !m.busy(); }, 5000));
    QCOMPARE(m.ftType(), FtType::ftOmit);
    const auto asked = requests("/v1/chart/omit");
    QCOMPARE(asked.size(), size_t{1});
    const QUrlQuery q(QUrl::fromEncoded(asked[0]->target).query());
    // All keys of the set go out in one request, joined by commas in set order.
    QCOMPARE(q.queryItemValue("fn"), QStringLiteral("qq,hq"));
    QCOMPARE(q.queryItemValue("limit"), QStringLiteral("30"));
    // Kept to show later that the failed reply did not put a new table in place.
    const int version = m.tableVersion();

    omit_data_ = FakeResponse{500, "<html>"};
    QSignalSpy errors(&m, &ChartModel::onError);
    // Starts a second request; the model already has a table, so it does not become busy and the
    // test has to wait for the message instead.
    m.changeBack();
    QVERIFY(!m.busy());  // the old table stays up
    QVERIFY(QTest::qWaitFor([&] { return errors.count() == 1; }, 5000));
    QCOMPARE(errors[0][0].toString(), BaseModel::FailedRequestText());
    QVERIFY(m.hasData());
    QCOMPARE(m.tableVersion(), version);
    QVERIFY(m.error());
    QCOMPARE(requests("/v1/chart/omit").size(), size_t{2});
    // Thirteen explanations separated by blank lines, so splitting at the blank lines counts them.
    QCOMPARE(OmitChartModel::funcMemo().split("\n\n").size(), 13);
  }
};

// Runs the tests with a QCoreApplication: the models need an event loop for signals and network
// replies, but no window system.
QTEST_GUILESS_MAIN(OmitModelsTest)
#include "omit_models_test.moc"
