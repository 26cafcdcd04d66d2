// The chart models against a recording loopback server: settings from the shared box, paging,
// the choice of functions, the help texts, and two models writing the same box.
#include <QLineSeries>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <map>
#include <memory>

#include "lib/json.h"
#include "models/charts/bar_chart_model.h"
#include "models/charts/line_chart_model.h"
#include "models/charts/table_model.h"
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

namespace {

// The one box entry that putBox() fills and stored() reads; line, bar and table models all keep
// their options in it.
constexpr char kBoxKey[] = "user.tools_chart_set";

// A set of three functions; the first two with memos.
ChartArguments Args(qint64 type = 0) {
  // The type becomes the set's "t". The order hz, kd, ji matters: several tests expect the first
  // function to be drawn, and "ji" has an empty memo on purpose.
  return ChartArguments{FtSet::fromMap(Json::parse(
                            R"({"n":"基本","t":)" + std::to_string(type) +
                            R"(,"l":[{"k":"hz","h":{"n":"和值","m":"三个号码相加","t":"t"},"w":1},)"
                            R"({"k":"kd","h":{"n":"跨度","m":"最大减最小","t":"t"},"w":1},)"
                            R"({"k":"ji","h":{"n":"奇数","m":"","t":"t"},"w":1}]})")),
                        ID::Id3d};
}

// One draw that has a mean but no value for hz; that is still enough for the model to have data
// and a range text.
const QByteArray kLine =
    R"({"result":{"s":{},"v":[{"i":2026001,"c":"1 2 3","v":{"m.3":0,"m.3.v":0},"t":"2026-01-01T21:15:00+08:00","p":1}]}})";
// The count "c" and the range "n" to "x" are what the bar's statsText() shows, here
// "2026001~2026001  1期".
const QByteArray kBar =
    R"({"result":{"v":{"hz":[{"l":"6","v":1}]},"s":{"c":1,"r":{"n":2026001,"x":2026001}}}})";
// The first block of "c" is one row of one cell, the second one row of two; the width checks
// expect one cell width on the left and two on the right.
const QByteArray kTable =
    R"({"h":[{"t":"期号","l":false},{"t":"和值","l":false}],"c":[[[{"t":"001"}]],[[{},{}]]]})";

}  // namespace

// Every test talks to a fake server through a real Session and Storage, so it checks both the
// model's state and the queries that arrived. The box lives in box_, which a test may fill before
// it loads a model.
class ChartModelsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  // What PUT requests to the box route stored, by key; a later read returns it, and a key without
  // an entry is answered with 404.
  std::map<QString, QByteArray> box_;
  // The handler reads this member on each request, so a test can swap the reply without installing
  // another handler.
  QByteArray line_reply_ = kLine;
  QByteArray bar_reply_ = kBar;

  // The requests to a chart route, as "fn=...&by=..." query texts.
  QStringList chartQueries(const QByteArray& route) const {
    QStringList out;
    for (const FakeRequest& r : server_->requests()) {
      if (!r.target.startsWith(route)) continue;
      // Fully decoded, so that a key list compares as plain "hz,ji" whatever escaping the URL
      // used.
      QString query = QUrl::fromEncoded(r.target).query(QUrl::FullyDecoded);
      // Drops the text up to the first "&", which relies on id being the first parameter.
      out.push_back(query.section(u'&', 1));  // without id=
    }
    return out;
  }
  Json stored() const {
    auto it = box_.find(QString::fromLatin1(kBoxKey));
    return it == box_.end() ? Json() : Json::parse(it->second.toStdString());
  }
  void putBox(const char* json) { box_[QString::fromLatin1(kBoxKey)] = json; }

  // Opens a model the way a page does: arguments first, then load(), then a wait until the stored
  // options have been read. The first chart request may still be under way on return, so tests
  // that count requests wait for it themselves.
  template <typename Model>
  std::unique_ptr<Model> loaded(qint64 type = 0) {
    auto model = std::make_unique<Model>(*session_, *storage_);
    model->setArguments(Args(type));
    model->load();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns the model.
    if (!QTest::qWaitFor([&] { return model->loaded(); }, 5000)) qWarning("model not loaded");
    return model;
  }

 private slots:
  // Qt Test runs this before each test function and again for each data row, so no request or box
  // entry carries over.
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    box_.clear();
    // One test object serves all tests, so a reply replaced by an earlier test has to be put back.
    line_reply_ = kLine;
    bar_reply_ = kBar;
    server_->setHandler([this](const FakeRequest& r) {
      const QUrlQuery query(QUrl::fromEncoded(r.target).query());
      if (r.target.startsWith("/v1/box")) {
        const QString key = query.queryItemValue("key", QUrl::FullyDecoded);
        if (r.method == "PUT") {
          box_[key] = r.body;
          return FakeResponse{200, ""};
        }
        auto it = box_.find(key);
        return it == box_.end() ? FakeResponse{404, ""} : FakeResponse{200, it->second};
      }
      if (r.target.startsWith("/v1/chart/line")) return FakeResponse{200, line_reply_};
      if (r.target.startsWith("/v1/chart/bar")) return FakeResponse{200, bar_reply_};
      if (r.target.startsWith("/v1/chart/table")) return FakeResponse{200, kTable};
      return FakeResponse{404, ""};
    });
    device_ = std::make_unique<DeviceData>();
    // The address is set before the session and storage are built on this device.
    device_->setServer(server_->base());
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
  }

  void cleanup() {
    // Torn down in reverse order of construction, since the storage was built on the session.
    // device_ stays until the next init() replaces it, when no session uses it any more.
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  void freshBoxGivesTheDefaults() {
    auto line = loaded<LineChartModel>();
    QVERIFY(!line->showPoints());
    QVERIFY(line->showIssue());
    QVERIFY(!line->isCurved());
    QVERIFY(!line->showM3());
    QCOMPARE(line->cellSize(), 27.0);
    QCOMPARE(line->dividerWidth(), 0.6);
    QVERIFY(!line->singleChecked());
    QCOMPARE(line->ftType(), FtType::ftLine);
    auto bar = loaded<BarChartModel>(1);
    // Single choice is on by default for bars but off for lines, so tests that pick several bars
    // switch it off first.
    QVERIFY(bar->singleChecked());
    QCOMPARE(bar->ftType(), FtType::ftBar);
    auto table = loaded<TableChartModel>(3);
    QVERIFY(table->showZlXL());
    QVERIFY(!table->showMiss());
  }

  void storedOptionsWin() {
    // Filled before the models are created, because they take their options from the box while
    // loading. The single-choice option has its own key for line and bar, so the two can differ.
    putBox(R"({"cell_size_auto":true,"points":true,"cell_size":30,"showMiss":true,)"
           R"("line.singleChecked":true,"bar.singleChecked":false,"show_issue":"yes"})");
    auto line = loaded<LineChartModel>();
    // Follows from "cell_size_auto": the divider is 0.3 with automatic size and 0.6 without.
    QCOMPARE(line->dividerWidth(), 0.3);
    QVERIFY(line->autoBallSize());
    QVERIFY(line->showPoints());
    QCOMPARE(line->cellSize(), 30.0);
    QVERIFY(line->singleChecked());
    QVERIFY(line->showIssue());  // a value of the wrong kind keeps the default
    QVERIFY(!loaded<BarChartModel>(1)->singleChecked());
    QVERIFY(loaded<TableChartModel>(3)->showMiss());
  }

  // One row per sequence of steps, starting from limit 30 and offset 0. Every step that goes
  // through updateQ() counts as a request, including the preparing steps "offset10" and "limit45".
  void paging_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");  // the limit and offset asked for last, "" for none
    QTest::addColumn<int>("requests");      // requests after the first one
    QTest::newRow("plus at 30 sends nothing") << QStringList{"plus"} << "" << 0;
    QTest::newRow("minus, plus") << QStringList{"minus", "plus"} << "limit=30&offset=0" << 2;
    QTest::newRow("minus") << QStringList{"minus"} << "limit=60&offset=0" << 1;
    QTest::newRow("forward at 0 sends nothing") << QStringList{"forward"} << "" << 0;
    // The offset goes 30, 60, 30, with one request for each step.
    QTest::newRow("back, back, forward")
        << QStringList{"back", "back", "forward"} << "limit=30&offset=30" << 3;
    // The limit goes to 60 and the offset to 30 before "head" resets both.
    QTest::newRow("head left after zoom and paging")
        << QStringList{"minus", "back", "head"} << "limit=30&offset=0" << 3;
    QTest::newRow("forward from offset 10 stops at 0")
        << QStringList{"offset10", "forward"} << "limit=30&offset=0" << 2;
    QTest::newRow("plus from limit 45 gives 15")
        << QStringList{"limit45", "plus"} << "limit=15&offset=0" << 2;
  }
  void paging() {
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(int, requests);
    auto line = loaded<LineChartModel>();
    // The request sent by loading must have arrived before the spy is created, so that the spy
    // counts only those caused by the steps.
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 1);
    QSignalSpy started(session_.get(), &Session::requestStarted);
    for (const QString& step : steps) {
      if (step == "plus") line->changePlus();
      if (step == "minus") line->changeMinus();
      if (step == "forward") line->changeForward();
      if (step == "back") line->changeBack();
      if (step == "head") line->changeHeadLeft();
      if (step == "offset10" || step == "limit45") {
        // Starts from the current query and changes one field, either the offset to 10 or the
        // limit to 45.
        QueryItem q = line->query();
        (step == "offset10" ? q.offset : q.limit) = step == "offset10" ? 10 : 45;
        line->updateQ(q);
      }
    }
    // The requests reach the server on connections of their own: wait for them and their
    // replies, then count what the client sent, the replies' effects included.
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 1 + requests);
    QTRY_VERIFY_WITH_TIMEOUT(server_->answeredAll(), 5000);
    QVERIFY(RoundTrip(*session_));
    int lines = 0;
    for (const QList<QVariant>& call : started) {
      // The second signal argument is the URL; the comparison adds 1 for a line request and 0 for
      // others, such as box traffic.
      lines += call.at(1).toUrl().path().startsWith(u"/v1/chart/line");
    }
    // In the rows that expect no request the first wait succeeds at once, so this count on the
    // client side is what reveals a surplus one.
    QCOMPARE(lines, requests);
    const QStringList sent = chartQueries("/v1/chart/line");
    QCOMPARE(sent.size(), 1 + requests);
    if (expected.isEmpty()) return;
    // Requests travel on parallel connections, so the server may see them out of order.
    const QueryItem q = line->query();
    QCOMPARE(QStringLiteral("limit=%1&offset=%2").arg(q.limit).arg(q.offset), expected);
    // Limit and offset close the query text, so endsWith() finds them; any position will do
    // because the last request sent need not be the last received.
    QVERIFY2(std::any_of(sent.begin(), sent.end(),
                         [&](const QString& s) { return s.endsWith(expected); }),
             qPrintable(sent.join(u' ')));
  }

  void firstRequestDrawsTheFirstFunction() {
    auto line = loaded<LineChartModel>();
    QTRY_COMPARE(chartQueries("/v1/chart/line"), QStringList{"fn=hz&by=0&limit=30&offset=0"});
    QTRY_VERIFY(line->hasData());
    QCOMPARE(line->statsText(), QStringLiteral("2026001~2026001  1期"));
  }

  void lineKeepsTheLastChip() {
    auto line = loaded<LineChartModel>();
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 1);
    // Dropping the only function keeps it, yet a request still goes out, so the count rises to 2
    // with "hz" unchanged.
    line->onChangeCurType(QStringLiteral("hz"), false);
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 2);
    QVERIFY(chartQueries("/v1/chart/line").last().startsWith("fn=hz&"));
    line->onChangeCurType(QStringLiteral("ji"), true);
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 3);
    QVERIFY(chartQueries("/v1/chart/line").last().startsWith("fn=hz,ji&"));
  }

  void barDroppingTheOnlyChipTakesTheFirst() {
    auto bar = loaded<BarChartModel>(1);
    // Without this, choosing "ji" would replace "hz" instead of joining it.
    bar->changeSingleChecked(false);
    QTRY_COMPARE(chartQueries("/v1/chart/bar").size(), 1);
    // Each request is waited for before the next change: overlapping requests travel on
    // connections of their own and may reach the server out of order.
    bar->onChangeCurType(QStringLiteral("ji"), true);
    QTRY_COMPARE(chartQueries("/v1/chart/bar").size(), 2);
    bar->onChangeCurType(QStringLiteral("hz"), false);
    QTRY_COMPARE(chartQueries("/v1/chart/bar").size(), 3);
    QVERIFY(chartQueries("/v1/chart/bar").last().startsWith("fn=ji&"));
    // "ji" is now the only one drawn; dropping it falls back to the first function of the set,
    // "hz", where a line chart would have kept "ji".
    bar->onChangeCurType(QStringLiteral("ji"), false);
    QTRY_COMPARE(chartQueries("/v1/chart/bar").size(), 4);
    QVERIFY(chartQueries("/v1/chart/bar").last().startsWith("fn=hz&"));
    // Every reply carries the same figures: wait for the last one before reading them.
    QTRY_VERIFY(!bar->busy());
    QCOMPARE(bar->statsText(), QStringLiteral("2026001~2026001  1期"));
  }

  // A draw without a value breaks its line; the mean and its band run over every point, the
  // next-issue point included; labels, values and the tooltip come from the point of an index.
  void lineDrawing() {
    // Four points: hz has values at 1 and 3 only, m.3 at all four. The last has an empty "c" and
    // stands for the next issue, so it is drawn but not counted as a draw.
    line_reply_ =
        R"({"result":{"s":{"hz":{"s":30,"se":1,"v":4,"m":10,"sd":2,"q":[1,2,3,4,5,6,7,8,9,10,11]}},"v":[)"
        R"({"i":2026001,"c":"123","v":{"hz":6,"m.3":5,"m.3.v":1},"t":"2026-01-01T21:15:00+08:00","p":1},)"
        R"({"i":2026002,"c":"905","v":{"m.3":6,"m.3.v":2},"t":"2026-01-02T21:15:00+08:00","p":2},)"
        R"({"i":2026003,"c":"447","v":{"hz":15,"m.3":7,"m.3.v":1},"t":"2026-01-03T21:15:00+08:00","p":3},)"
        R"({"i":2026004,"c":"","v":{"m.3":8,"m.3.v":3},"t":"2026-01-04T21:15:00+08:00","p":4}]}})";
    auto line = loaded<LineChartModel>();
    QTRY_VERIFY(line->hasData());
    // Ends at 2026003 and counts 3, leaving out the fourth point.
    QCOMPARE(line->statsText(), QStringLiteral("2026001~2026003  3期"));
    // The missing value at 2 splits hz into the runs {1} and {3}, while m.3 stays one run.
    QCOMPARE(line->partCount(QStringLiteral("hz")), 2);
    QCOMPARE(line->partCount(QStringLiteral("m.3")), 1);
    QLineSeries series;
    QVERIFY(line->fillPart(&series, QStringLiteral("hz"), 1));
    // Part 1 is the second run, which holds the single point at 3.
    QCOMPARE(series.points(), (QList<QPointF>{{3, 15}}));
    QVERIFY(line->fillPart(&series, QStringLiteral("m.3.low"), 0));
    // The lower edge is m.3 minus m.3.v: 5-1, 6-2, 7-1 and 8-3.
    QCOMPARE(series.points(), (QList<QPointF>{{1, 4}, {2, 4}, {3, 6}, {4, 5}}));
    // A target that is no line series is refused with false.
    QVERIFY(!line->fillPart(line.get(), QStringLiteral("hz"), 0));
    QVariantMap b = line->bounds();
    // With the band hidden only hz counts, so the mean of 5 at the first point does not lower the
    // minimum.
    QCOMPARE(b.value("minY").toDouble(), 6.0);
    QCOMPARE(b.value("maxY").toDouble(), 15.0);
    line->changeShowM3Area(true);
    b = line->bounds();
    QCOMPARE(b.value("minY").toDouble(), 4.0);   // 5 - 1
    // The band's upper edge reaches 8 + 3 = 11 at most, below the 15 of hz.
    QCOMPARE(b.value("maxY").toDouble(), 15.0);  // the function still the highest
    QCOMPARE(b.value("maxX").toDouble(), 4.0);
    QCOMPARE(line->axisLabel(3), QStringLiteral("26-003"));
    // No point has index 9, so the label is the bare number.
    QCOMPARE(line->axisLabel(9), QStringLiteral("9"));
    // While a new request is out, the draws shown keep their labels: the chart redraws them
    // before the reply.
    line->refresh();
    QCOMPARE(line->axisLabel(3), QStringLiteral("26-003"));
    QTRY_VERIFY(!line->busy());
    line->changeShowIssue(false);
    // With issues switched off the label is the index even where a point exists.
    QCOMPARE(line->axisLabel(3), QStringLiteral("3"));
    QCOMPARE(line->nearestIndex(2.4), 2);
    // A position beyond the last point is held at the last index.
    QCOMPARE(line->nearestIndex(99), 4);
    // The gap is reported as an invalid variant, not as 0.
    QVERIFY(!line->valueAt(QStringLiteral("hz"), 2).isValid());
    QCOMPARE(line->valueAt(QStringLiteral("m.3.up"), 4).toDouble(), 11.0);
    const QString tip = line->tooltip(1);
    QVERIFY(tip.contains(QStringLiteral("2026001 01-01")));
    QVERIFY(tip.contains(QStringLiteral("和值 = ")));
    QVERIFY(tip.contains(QStringLiteral("均值区域 = ")));
    // The band around the first mean, 5 - 1 to 5 + 1.
    QVERIFY(tip.contains(QStringLiteral("4 ~ 6")));
    QVERIFY(line->tooltip(7).isEmpty());
    QCOMPARE(line->tableSource()->total(), 3);
    const QVariantList cards = line->statsCards();
    QCOMPARE(cards.size(), 1);
    QVERIFY(cards[0].toMap().value("has").toBool());
  }

  // Groups in the order their value first occurs, walking the functions in order; a function
  // without a bar in a group counts 0 there.
  void barGroups() {
    bar_reply_ = R"({"result":{"v":{"hz":[{"l":"6","v":1},{"l":"7","v":3}],)"
                 R"("ji":[{"l":"2","v":2},{"l":"6","v":5}]},"s":{"c":6,"r":{"n":2026001,"x":2026006}}}})";
    auto bar = loaded<BarChartModel>(1);
    bar->changeSingleChecked(false);
    QTRY_VERIFY(bar->hasData());
    bar->onChangeCurType(QStringLiteral("ji"), true);
    // Being idle is not enough: both functions must be in the drawn set before the bars are read.
    QTRY_VERIFY(!bar->busy() && bar->checkedItems().size() == 2);
    const QVariantMap bars = bar->bars();
    // hz brings 6 and 7, then ji adds only 2, since its 6 already has a group.
    QCOMPARE(bars.value("labels").toStringList(), (QStringList{"6", "7", "2"}));
    const QVariantList sets = bars.value("sets").toList();
    QCOMPARE(sets.size(), 2);
    // Values follow the label order 6, 7, 2; hz has no bar for 2, hence the final 0.
    QCOMPARE(sets[0].toMap().value("values").toList(), (QVariantList{1.0, 3.0, 0.0}));
    QCOMPARE(sets[1].toMap().value("values").toList(), (QVariantList{5.0, 0.0, 2.0}));
    // The axis top lies above the tallest bar, which is 5.
    QCOMPARE(bars.value("top").toDouble(), 6.0);
    QCOMPARE(bar->statsText(), QStringLiteral("2026001~2026006  6期"));
  }

  // A chooser result that keeps none of the drawn functions draws its first, not an empty fn.
  void barChooserWithoutTheDrawnTakesTheFirst() {
    auto bar = loaded<BarChartModel>(1);
    QTRY_COMPARE(chartQueries("/v1/chart/bar").size(), 1);
    QTRY_VERIFY(!bar->busy());
    const ChartArguments args = Args();
    // Leaves out the first function, "hz", which is the one drawn at this point.
    std::vector<FuncItem> funcs(args.set.l.begin() + 1, args.set.l.end());  // kd, ji
    bar->updateFun(funcs);
    QTRY_COMPARE(chartQueries("/v1/chart/bar").size(), 2);
    QVERIFY(chartQueries("/v1/chart/bar").last().startsWith("fn=kd&"));
  }

  void singleModeChoice() {
    putBox(R"({"line.singleChecked":true})");
    auto line = loaded<LineChartModel>();
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 1);
    // In single mode a new choice replaces the old one, so "hz" is gone from the request.
    line->onChangeCurType(QStringLiteral("kd"), true);
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 2);
    QVERIFY(chartQueries("/v1/chart/line").last().startsWith("fn=kd&"));
    // Dropping the only one is refused.
    line->onChangeCurType(QStringLiteral("kd"), false);
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 3);
    QVERIFY(chartQueries("/v1/chart/line").last().startsWith("fn=kd&"));
    // Two chosen (after switching modes): dropping one leaves the other.
    line->changeSingleChecked(false);
    line->onChangeCurType(QStringLiteral("ji"), true);
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 4);
    QVERIFY(chartQueries("/v1/chart/line").last().startsWith("fn=kd,ji&"));
    // Switching back to single mode leaves both functions drawn; the next change is what reduces
    // them to one.
    line->changeSingleChecked(true);
    line->onChangeCurType(QStringLiteral("kd"), false);
    QTRY_COMPARE(chartQueries("/v1/chart/line").size(), 5);
    QVERIFY(chartQueries("/v1/chart/line").last().startsWith("fn=ji&"));
  }

  void funcMemo() {
    auto line = loaded<LineChartModel>();
    // "ji" gets no paragraph because its memo is empty.
    QCOMPARE(line->funcMemo(),
             QStringLiteral("**折线图** : 横坐标为期号范围，纵坐标为期出现的奖号值.\n\n"
                            "**和值** : 三个号码相加.\n\n**跨度** : 最大减最小."));
    line->changeShowIssue(false);
    QVERIFY(line->funcMemo().startsWith(
        QStringLiteral("**折线图** : 横坐标为最近期号范围，如0～30表示最近30期，")));
    auto bar = loaded<BarChartModel>(1);
    // The only function left has no memo, so the text is just the description of the chart kind.
    bar->updateFun({FuncItem{QStringLiteral("ji"), {QStringLiteral("奇数"), {}, {}}, 1}});
    QCOMPARE(bar->funcMemo(),
             QStringLiteral(
                 "**柱状图** : 横坐标为基本号码，纵坐标为每个基本号码在设定期数范围内的出现次数."));
    QCOMPARE(bar->checkedFuncName(), QStringLiteral("奇数"));
    // The line model still has all three functions: updateFun() on the bar model changed that
    // model alone.
    QCOMPARE(line->checkedFunc(), QStringLiteral("hz,kd,ji"));
    QCOMPARE(line->checkedFuncName(), QStringLiteral("和值_跨度_奇数"));
  }

  // The first two digits go, the next two stand before the dash and the rest after it: 2020001
  // gives 20-001 and 20001 gives 00-1. Four digits are returned unchanged.
  void fmtIssue_data() {
    QTest::addColumn<qint64>("issue");
    QTest::addColumn<QString>("label");
    QTest::newRow("seven digits") << qint64(2020001) << "20-001";
    QTest::newRow("five digits") << qint64(20001) << "00-1";
    QTest::newRow("four digits") << qint64(2001) << "2001";
  }
  void fmtIssue() {
    QFETCH(qint64, issue);
    QFETCH(QString, label);
    QCOMPARE(LineChartModel::fmtIssue(issue), label);
  }

  // Both models load before either writes, so neither has seen the other's change. A write that
  // replaced the whole entry with one model's own view would lose options, so each has to change
  // just its own key.
  void twoModelsShareTheBox() {
    putBox(R"({"draw_curved":true})");
    auto line = loaded<LineChartModel>();
    auto table = loaded<TableChartModel>(3);
    line->changePoints(true);
    table->changeShowMiss(true);
    table->changeCellSize(30);
    // The three writes may land in any order.
    QTRY_VERIFY(stored().contains("showMiss") && stored().contains("cell_size") &&
                stored().contains("points"));
    const Json box = stored();
    QCOMPARE(box.value("points", false), true);
    QCOMPARE(box.value("showMiss", false), true);
    // Neither model touched this option after loading, so it shows that unrelated entries survive
    // the writes.
    QCOMPARE(box.value("draw_curved", false), true);
    // Compared as text, because a numeric comparison would not tell 30.0 from the integer 30.
    QCOMPARE(box.at("cell_size").dump(), std::string("30.0"));
  }

  void tableInitRequestsTheSetAndCountsVersions() {
    auto table = std::make_unique<TableChartModel>(*session_, *storage_);
    table->setArguments(Args(3));
    QueryItem q = QueryItem::origin();
    q.limit = 100;
    // Called in place of load(), with a query of its own whose limit of 100 must reach the server.
    table->init(q);
    QTRY_VERIFY(table->hasData());
    // A table asks for every function of the set at once, where a line chart begins with the
    // first.
    QCOMPARE(chartQueries("/v1/chart/table"), QStringList{"fn=hz,kd,ji&by=0&limit=100&offset=0"});
    QCOMPARE(table->ftType(), FtType::ftTable);
    QCOMPARE(table->tableVersion(), 1);
    QCOMPARE(table->leftWidth(), 27.0 + 0.6);
    QCOMPARE(table->rightWidth(), 2 * (27.0 + 0.6));
    table->changeAutoBallSize(true);
    // The narrower divider changes the layout, so the version rises although no new table was
    // requested.
    QCOMPARE(table->tableVersion(), 2);
    QCOMPARE(table->leftWidth(), 27.0 + 0.3);
  }

  void emptyAndFailedTables() {
    // Replaces the whole handler, so box reads get 404 and the table route answers 200 with an
    // empty body, which must be reported as an empty result and not as a failed request.
    server_->setHandler([](const FakeRequest& r) {
      if (r.target.startsWith("/v1/chart/table")) return FakeResponse{200, ""};
      return FakeResponse{404, ""};
    });
    auto table = std::make_unique<TableChartModel>(*session_, *storage_);
    table->setArguments(Args(3));
    QStringList errors;
    connect(table.get(), &ChartModel::onError, [&](const QString& t) { errors.push_back(t); });
    table->init(std::nullopt);
    QTRY_COMPARE(errors, QStringList{"查询结果为空，请更换查询条件！"});
    QVERIFY(!table->busy());
    QVERIFY(!table->hasData());
    // With the server gone the next request fails outright, which brings the general failure text
    // as the second error.
    server_.reset();
    table->refresh();
    QTRY_COMPARE(errors.size(), 2);
    QCOMPARE(errors.last(), BaseModel::FailedRequestText());
    QVERIFY(!table->busy());
  }
};

// Runs on a QCoreApplication, so tests here must not open windows or widgets. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ChartModelsTest)
#include "chart_models_test.moc"
