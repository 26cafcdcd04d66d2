// The row-column family's loading parts against a recording loopback server: the painted grid's
// hot and omission requests, the omission and hot row, the sparkline values and the three
// chart models with their stored choices.
#include <QImage>
#include <QPainter>
#include <QQmlParserStatus>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QtMath>
#include <map>
#include <memory>

#include "lib/json.h"
#include "models/charts/hl_chart_models.h"
#include "models/hl_grid.h"
#include "models/hot_models.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using namespace kelto::app::hl;
using kelto::Json;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;
using kelto::app::testing::RoundTrip;

namespace {

// 30 counts: digit d of position p counts 10 × p + d (cell 29 the largest).
QByteArray DigitCounts() {
  Json lists = Json::object();
  for (int p = 0; p < 3; ++p) {
    Json list = Json::array();
    for (int d = 0; d < 10; ++d) list.push_back(10 * p + d);
    // The keys match those a 3-digit grid asks for, so the same reply serves its three positions.
    lists["dw" + std::to_string(p + 1)] = list;
  }
  return QByteArray::fromStdString(kelto::DumpJson(Json::object({{"result", lists}})));
}

// Newest first: the issues fall by one from `first`, so Draws(3, 2026221) ends at 2026219. Every
// draw has the same date and the same twenty numbers whatever the game, so use it to check counts
// of draws, issues and titles, not hits.
QByteArray Draws(int count, qint64 first) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(
        Json::object({{"i", first - i},
                      {"d", "2026-08-19T21:30:00+08:00"},
                      {"c", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20"}}));
  }
  return QByteArray::fromStdString(kelto::DumpJson(Json::object({{"result", list}})));
}

// Sent with status 200, so the failure has to be found in the body. kl8HotChart compares the
// message text, so change both together.
const QByteArray kError = R"({"error":{"code":0,"message":"暂无数据"}})";

// Does what the QML engine does after setting an object's initial properties, which starts the
// first load. The calls go through the interface because HlGrid keeps its own componentComplete
// protected. The item must implement QQmlParserStatus, as the pointer is not checked.
void Complete(QObject& item) {
  auto* status = qobject_cast<QQmlParserStatus*>(&item);
  // qobject_cast finds the interface only where the class declares it to the meta-object system;
  // dynamic_cast covers a class that merely inherits it.
  if (status == nullptr) status = dynamic_cast<QQmlParserStatus*>(&item);
  status->classBegin();
  status->componentComplete();
}

}  // namespace

// Each test gets a new server, session and storage from init. A test puts its canned answers into
// replies_ and its stored choices into box_, runs a model or grid against them, and then reads
// back the model's state, the requests sent and the boxes written.
class HlModelsTest : public QObject {
  Q_OBJECT

 private:
  // Each is built on the one before it: the device takes the server's address, the session the
  // device and the storage the session.
  std::unique_ptr<FakeHttpServer> server_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  // The server's stored boxes by full key, "user." included; a test fills it to start with saved
  // choices.
  std::map<QString, QByteArray> box_;
  std::map<QByteArray, FakeResponse> replies_;  // by path prefix

  // "<path> <body>" of the requests to `route`.
  QStringList sent(const QByteArray& route) const {
    // Requests with a body are listed without their query, so that a test can compare the whole
    // entry; those without a body keep it, as it holds all their parameters.
    QStringList out;
    for (const FakeRequest& r : server_->requests()) {
      if (!r.target.startsWith(route)) continue;
      const QByteArray path = r.target.left(r.target.indexOf('?'));
      out << QString::fromUtf8(r.body.isEmpty() ? r.target : path + ' ' + r.body);
    }
    return out;
  }
  Json stored(const QString& box) const {
    auto it = box_.find(QStringLiteral("user.") + box);
    // A null Json means that nothing has been written to the box yet, which a test can wait on.
    return it == box_.end() ? Json() : Json::parse(it->second.toStdString());
  }

 private slots:
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    box_.clear();
    replies_.clear();
    // Boxes are answered first, so an entry in replies_ cannot replace them. The lambda reads
    // replies_ and box_ at each request, so a test may change an answer between two loads.
    server_->setHandler([this](const FakeRequest& r) {
      if (r.target.startsWith("/v1/box")) {
        const QUrlQuery query(QUrl::fromEncoded(r.target).query());
        // Decoded in full, so that the key matches the plain text under which the tests fill box_.
        const QString key = query.queryItemValue("key", QUrl::FullyDecoded);
        if (r.method == "PUT") {
          box_[key] = r.body;
          return FakeResponse{200, ""};
        }
        auto it = box_.find(key);
        // A box never written answers 404, which is how the "fresh" rows of chartHl_data start.
        return it == box_.end() ? FakeResponse{404, ""} : FakeResponse{200, it->second};
      }
      // The first matching prefix in map order wins, so a shorter prefix hides a longer one that
      // begins with it.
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

  // Takes down the users before what they use. Grids and models are locals of the tests, so they
  // are gone by now; device_ stays until the next init replaces it, when no session is left on it.
  void cleanup() {
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  // A 3-digit hot grid asks its game's three positions and shades by count / largest; the
  // drawn digits are counted from the code.
  void hotGridShades() {
    replies_["/v1/hot"] = FakeResponse{200, DigitCounts()};
    HlGrid grid;
    grid.setSession(session_.get());
    grid.setKind(HlGrid::P3Hot);
    grid.setGame(1);
    grid.setIssue(2026096);
    grid.setCode(QStringLiteral("2 9 6"));
    // Four setters have run, but the grid is not complete, so it still waits and has sent nothing.
    QCOMPARE(grid.shade(0), kWaitingShade);
    Complete(grid);
    QTRY_COMPARE_WITH_TIMEOUT(grid.replies(), 1, 5000);
    // Exactly one request for all the setters together; 100 is the grid's default window.
    QCOMPARE(sent("/v1/hot"),
             QStringList{R"(/v1/hot {"f":["dw1","dw2","dw3"],"i":2026096,"t":100})"});
    QCOMPARE(grid.shade(29), 1.0);
    // Cell 0 has count 0, yet its shade is 0.015 and not 0.
    QCOMPARE(grid.shade(0), 0.015);
    // Cell 10 is digit 0 of the second position with count 10; the largest count is 29, so its
    // shade is about 0.345.
    QCOMPARE(grid.shade(10), 10.0 / 29);
    // Position p and digit d make cell 10 × p + d, so 2, 9 and 6 fall on cells 2, 19 and 26.
    QCOMPARE(grid.count(2) + grid.count(19) + grid.count(26), 3);
    QVERIFY(!grid.failed());
  }

  // Replies that cannot be shown leave every cell waiting at 0.03, the draw still marked.
  void gridFailures_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("error envelope") << kError;
    // The one list present is full, yet it must not be shown alone: a grid is shaded whole or not
    // at all.
    QTest::newRow("a key missing") << QByteArray(R"({"result":{"dw1":[1,2,3,4,5,6,7,8,9,0]}})");
    QTest::newRow("empty lists") << QByteArray(R"({"result":{"dw1":[],"dw2":[],"dw3":[]}})");
    QTest::newRow("unreadable") << QByteArray("<html>");
  }

  void gridFailures() {
    QFETCH(QByteArray, reply);
    replies_["/v1/omit"] = FakeResponse{200, reply};
    HlGrid grid;
    grid.setSession(session_.get());
    grid.setKind(HlGrid::P3Omit);
    grid.setCode(QStringLiteral("458"));
    Complete(grid);
    // replies() counts failures too, so it can be waited on here; failed() then tells the outcome.
    QTRY_COMPARE_WITH_TIMEOUT(grid.replies(), 1, 5000);
    QVERIFY(grid.failed());
    for (int i = 0; i < 30; ++i) QCOMPARE(grid.shade(i), kWaitingShade);
    // A code without spaces is counted as well: 4, 5 and 8 are cells 4, 15 and 28.
    QCOMPARE(grid.count(4) + grid.count(15) + grid.count(28), 3);
  }

  // A late reply for the previous draw never replaces the newer draw's shades.
  void gridAppliesItsLatestRequest() {
    // Replaces the handler from init, as replies_ goes by path and cannot tell two draws apart.
    server_->setHandler([](const FakeRequest& r) {
      const bool old = r.body.contains("2026220");
      Json counts = Json::array();
      // The older draw counts in reverse: number 80 has 1 there and 80 in the newer one, so
      // applying the wrong reply would swap the two shades checked at the end.
      for (int n = 1; n <= 80; ++n) counts.push_back(old ? 81 - n : n);
      FakeResponse out{200, QByteArray::fromStdString(kelto::DumpJson(
                                Json::object({{"result", Json::object({{"qq", counts}})}})))};
      // Held back so that the older answer arrives after the newer one.
      if (old) out.delay_ms = 300;
      return out;
    });
    HlGrid grid;
    grid.setSession(session_.get());
    grid.setKind(HlGrid::Kl8Hot);
    QSignalSpy answered(server_.get(), &FakeHttpServer::answered);
    grid.setIssue(2026220);
    Complete(grid);
    // The first request must be out before the issue changes; otherwise both changes would merge
    // into one request and nothing would come late.
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(server_->requests().size()), 1, 5000);
    grid.setIssue(2026221);
    QTRY_COMPARE_WITH_TIMEOUT(grid.replies(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 2, 5000);  // the late reply is written too
    // Another exchange on the same session leaves time for the late reply to be handled, so a
    // wrong second count would show below.
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(grid.replies(), 1);
    QCOMPARE(grid.shade(79), 1.0);  // number 80 counts most in the newer reply
    QCOMPARE(grid.shade(0), 0.015);
  }

  // The mark of a drawn number leaves every pixel of the cell's label as it is without the
  // mark, from the smallest legible label (10 px) up to one tile a row.
  void markLeavesTheLabelClear_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("width");
    QTest::newRow("keno hot, 3 tiles a row") << int(HlGrid::Kl8Hot) << "88 12" << 11 << 470;
    QTest::newRow("keno hot, one tile a row") << int(HlGrid::Kl8Hot) << "80" << 79 << 1400;
    // With ten columns the pitch is (200 - 2) / 10 = 19.8, the square 18.8 and the label 0.51 ×
    // 18.8, rounded to 10 px.
    QTest::newRow("keno hot, 12 tiles a row") << int(HlGrid::Kl8Hot) << "08" << 7 << 200;
    QTest::newRow("keno omission") << int(HlGrid::Kl8Omit) << "45" << 44 << 470;
    // Cell 7 is digit 7 of the first position; the other rows use the number less one.
    QTest::newRow("3-digit hot") << int(HlGrid::P3Hot) << "7 0 8" << 7 << 300;
  }

  void markLeavesTheLabelClear() {
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(int, cell);
    QFETCH(int, width);
    // The grid is never completed, so it sends nothing and every cell keeps the waiting shade.
    // Both renderings therefore have the same fill and differ only by the mark.
    auto render = [&](const QString& drawn) {
      HlGrid grid;
      grid.setKind(kind);
      grid.setShowIssue(false);
      grid.setCode(drawn);
      grid.setWidth(width);
      // Set after the width, from which contentHeight is derived.
      grid.setHeight(grid.contentHeight());
      QImage image(grid.size().toSize(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter painter(&image);
      grid.paint(&painter);
      painter.end();
      const double p = grid.pitch();
      const int cols = grid.usedColumns();
      // Cuts out the cell slightly inside its pitch, to keep neighbouring squares and their marks
      // out of the comparison.
      const QRect box(qFloor((cell % cols) * p + 1), qFloor((cell / cols) * p + 1), qFloor(p - 2),
                      qFloor(p - 2));
      return image.copy(box);
    };
    const QImage plain = render(QString());
    const QImage marked = render(code);
    // The corner lies clear of the centred label, so any pixel of another colour counts as ink.
    const QRgb fill = plain.pixel(1, 1);
    int ink = 0, changed = 0, covered = 0;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        const bool is_ink = plain.pixel(x, y) != fill;
        const bool differs = marked.pixel(x, y) != plain.pixel(x, y);
        ink += is_ink;
        changed += differs;
        covered += is_ink && differs;
      }
    }
    // Without ink or without a mark the last check would pass while proving nothing, so both must
    // be present.
    QVERIFY(ink > 0);
    QVERIFY2(changed > 0, "no mark drawn");
    QCOMPARE(covered, 0);
  }

  // Both lists at once; the window reloads both; a failed reply marks the row failed.
  void hotOmitRow() {
    // Digit 0 has the longest omission, 31. In the hot list below, digit 2 has the largest count,
    // 16, and digit 0 the smallest, 5, which gives the first bars expected further down.
    replies_["/v1/omit"] = FakeResponse{200, R"({"result":{"dw1":[31,2,0,5,14,1,13,3,7,4]}})"};
    replies_["/v1/hot"] = FakeResponse{200, R"({"result":{"dw1":[5,6,16,8,9,10,11,12,8,13]}})"};
    HotOmitRowModel row;
    row.setSession(session_.get());
    row.setGame(1);
    row.setKey(QStringLiteral("dw1"));
    Complete(row);
    QTRY_COMPARE_WITH_TIMEOUT(row.hotBars().size(), 6, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(row.omitBars().size(), 6, 5000);
    QCOMPARE(row.omitBars().first().toMap().value("text").toString(), QStringLiteral("0"));
    QCOMPARE(row.hotBars().first().toMap().value("text").toString(), QStringLiteral("2"));
    QCOMPARE(row.coldBars().first().toMap().value("text").toString(), QStringLiteral("0"));
    // The issue is 0 because the row was given none.
    const QString body = R"({"f":["dw1"],"i":0,"t":100})";
    QCOMPARE(sent("/v1/omit"), QStringList{"/v1/omit " + body});
    QCOMPARE(sent("/v1/hot"), QStringList{"/v1/hot " + body});
    // Forgets the requests so far, so that the counts below cover the new window only.
    server_->clear();
    row.setWindow(30);
    // The two requests go out together and may reach the server in either order.
    QTRY_COMPARE_WITH_TIMEOUT(sent("/v1/hot").size(), 1, 5000);
    QVERIFY(sent("/v1/hot").first().contains(R"("t":30)"));
    QTRY_COMPARE_WITH_TIMEOUT(sent("/v1/omit").size(), 1, 5000);
    // Changed only once both requests for window 30 have arrived, so that the error meets window
    // 50 alone. The hot list still succeeds: one failed list is enough to mark the row.
    replies_["/v1/omit"] = FakeResponse{200, kError};
    row.setWindow(50);
    QTRY_VERIFY_WITH_TIMEOUT(row.failed(), 5000);
    QCOMPARE(row.omitBars().size(), 6);  // what was shown stays
  }

  void sparkline() {
    // The third draw has no value for dw2; it is left out of the result and not shown as 0.
    replies_["/v1/chart/line"] = FakeResponse{
        200,
        R"({"result":{"s":{},"v":[{"i":1,"c":"1 2 3","v":{"dw2":2},"t":"2026-01-01T21:15:00+08:00","p":1},)"
        R"({"i":2,"c":"4 5 6","v":{"dw2":5},"t":"2026-01-02T21:15:00+08:00","p":2},)"
        R"({"i":3,"c":"","v":{},"t":"2026-01-03T21:15:00+08:00","p":3}]}})"};
    SparklineModel line;
    line.setSession(session_.get());
    line.setGame(1);
    line.setFuncKey(QStringLiteral("dw2"));
    line.setLimit(30);
    // Before the first load there is a single 0, not an empty list.
    QCOMPARE(line.values(), (QVariantList{0.0}));
    Complete(line);
    QTRY_COMPARE_WITH_TIMEOUT(line.values(), (QVariantList{2.0, 5.0}), 5000);
    // The trailing & makes sure that the key ends there.
    QVERIFY(sent("/v1/chart/line").first().contains("fn=dw2&"));
    QVERIFY(sent("/v1/chart/line").first().contains("limit=30"));
    // The same limit again must not send a second request.
    line.setLimit(30);
    bool turned = false;  // a zero timer started now runs after a coalesced update would
    QTimer::singleShot(0, this, [&turned] { turned = true; });
    QTRY_VERIFY(turned);
    QCOMPARE(line.requests(), 1);
    replies_["/v1/chart/line"] = FakeResponse{200, kError};
    // Created after the first answer was applied, so the count of 1 below stands for the error
    // reply.
    QSignalSpy answered(server_.get(), &FakeHttpServer::answered);
    line.setLimit(50);
    QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(sent("/v1/chart/line").size()), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 5000);
    QVERIFY(RoundTrip(*session_));
    QCOMPARE(line.values(), (QVariantList{2.0, 5.0}));  // an error keeps the values
  }

  // The row-column chart: grid sizes, stored choices and their fallbacks.
  void chartHl_data() {
    // Titles give rows x columns, with the rows rounded up. 福彩3D has 30 cells: a stored 0 for the
    // columns falls back to 5 and gives 6 x 5, while a stored 0 for the groups becomes 1, not the
    // default 3.
    QTest::addColumn<int>("game");
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("contentChoice");
    QTest::newRow("双色球 fresh") << 2 << QByteArray() << "双色球 - 行列图 (7 x 7)" << 3 << false;
    QTest::newRow("大乐透 fresh") << 3 << QByteArray() << "大乐透 - 行列图 (7 x 7)" << 3 << false;
    QTest::newRow("七星彩 4 columns") << 10 << QByteArray(R"({"ID.IdQxc_chart_hl_col":4})")
                                      << "七星彩 - 行列图 (19 x 4)" << 3 << false;
    QTest::newRow("福彩3D zero columns, zero groups")
        << 1 << QByteArray(R"({"ID.Id3d_chart_hl_col":0,"ID.Id3d_chart_hl_group":0})")
        << "福彩3D - 行列图 (6 x 5)" << 1 << true;
    QTest::newRow("排列5 fresh") << 5 << QByteArray() << "排列5 - 行列图 (5 x 10)" << 3 << true;
  }

  void chartHl() {
    QFETCH(int, game);
    QFETCH(QByteArray, box);
    QFETCH(QString, title);
    QFETCH(int, groups);
    QFETCH(bool, contentChoice);
    if (!box.isEmpty()) {
      // Must be in place before model.init, which reads the stored choices.
      box_[QStringLiteral("user.") + SettingsKey::chartHl(static_cast<ID>(game))] = box;
    }
    replies_["/v1/query"] = FakeResponse{200, Draws(30, 2026096)};
    ChartHlModel model(*session_, *storage_);
    model.init(game);
    QTRY_VERIFY_WITH_TIMEOUT(model.loaded(), 5000);
    QCOMPARE(model.title(), title);
    QCOMPARE(model.groupCount(), groups);
    QCOMPARE(model.hasContentChoice(), contentChoice);
    QCOMPARE(model.draws().size(), 30);
    QCOMPARE(model.draws().first().toMap().value("issue").toLongLong(), 2026096);
  }

  void chartHlStoresAChoice() {
    replies_["/v1/query"] = FakeResponse{200, Draws(3, 2026096)};
    ChartHlModel model(*session_, *storage_);
    model.init(2);
    QTRY_VERIFY_WITH_TIMEOUT(model.loaded(), 5000);
    model.onChangedCol(10);
    // The title follows the choice at once, without waiting for the write: 33 + 16 = 49 cells in
    // 10 columns take 5 rows.
    QCOMPARE(model.title(), QStringLiteral("双色球 - 行列图 (5 x 10)"));
    // The write reaches the server later, so wait until the box exists before reading a field of
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(!stored("ID.IdSsq_chart_hl").is_null(), 5000);
    QCOMPARE(stored("ID.IdSsq_chart_hl").value("ID.IdSsq_chart_hl_col", 0), 10);
    ChartHlModel again(*session_, *storage_);
    again.init(2);
    QTRY_VERIFY_WITH_TIMEOUT(again.loaded(), 5000);
    QCOMPARE(again.columns(), 10);
  }

  void kl8HotChart() {
    // Only the columns are stored, so size and value below show their defaults. 80 cells in 6
    // columns take 14 rows, the last one partly filled.
    box_[QStringLiteral("user.ID.IdKl8_chart_hl")] = R"({"kl8_hot_chart_col":6})";
    replies_["/v1/query"] = FakeResponse{200, Draws(30, 2026221)};
    Kl8HotChartModel model(*session_, *storage_);
    model.init();
    QTRY_VERIFY_WITH_TIMEOUT(model.loaded(), 5000);
    QCOMPARE(model.title(), QStringLiteral("行列图 (14 x 6)"));
    QCOMPARE(model.size(), 1);
    QCOMPARE(model.value(), 0);
    // A failed reload clears busy and reports the server's text; the tiles stay.
    replies_["/v1/query"] = FakeResponse{200, kError};
    QSignalSpy messages(&model, &Kl8ChartBase::message);
    model.refresh();
    // Busy has to be set before refresh returns; otherwise the wait on the next line could pass
    // before the reload had begun.
    QVERIFY(model.busy());
    QTRY_VERIFY_WITH_TIMEOUT(!model.busy(), 5000);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(0).toString(), QStringLiteral("暂无数据"));
    QCOMPARE(model.codes().size(), 30);
    model.onChangedCol(40);
    QCOMPARE(model.title(), QStringLiteral("行列图 (2 x 40)"));
    // The box existed from the start with 6 in it, so the wait is for the new value, not for the
    // box.
    QTRY_COMPARE_WITH_TIMEOUT(stored("ID.IdKl8_chart_hl").value("kl8_hot_chart_col", 0), 40, 5000);
  }

  void kl8HotChartCapture() {
    box_[QStringLiteral("user.ID.IdKl8_chart_hl")] =
        R"({"kl8_hot_chart_col":0,"kl8_hot_chart_size":5,"kl8_hot_chart_value":2})";
    replies_["/v1/query"] = FakeResponse{200, Draws(3, 2026221)};
    Kl8HotChartModel routed(*session_, *storage_);
    routed.init();
    QTRY_VERIFY_WITH_TIMEOUT(routed.loaded(), 5000);
    QCOMPARE(routed.col(), 10);  // a stored 0 falls back to the default
    QCOMPARE(routed.size(), 5);
    Kl8HotChartModel capture(*session_, *storage_);
    capture.init(true, 10, 3);
    QTRY_VERIFY_WITH_TIMEOUT(capture.loaded(), 5000);
    // The stored 5 and 2 do not apply to a model started for capture: it ends up with size 3 and
    // value 1.
    QCOMPARE(capture.size(), 3);
    QCOMPARE(capture.value(), 1);
    QCOMPARE(capture.col(), 10);
  }

  void kl8JnChart() {
    box_[QStringLiteral("user.ID.IdKl8_chart_hl")] = R"({"kl8_hot_chart_Jn_id":3})";
    // The draws have to come late enough for the title of the stored choice 3 to be seen first;
    // once they are loaded the title is a different one.
    replies_["/v1/query"] = FakeResponse{200, Draws(2, 2026221), "application/json", 200};
    Kl8JnChartModel model(*session_, *storage_);
    model.init(false, 0);
    QTRY_COMPARE_WITH_TIMEOUT(model.title(), QStringLiteral("奇偶 - 数字螺旋"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(model.loaded(), 5000);
    QCOMPARE(model.title(), QStringLiteral("01->80 - 数字螺旋"));
    model.onChangedIn(6);
    QCOMPARE(model.title(), QStringLiteral("尾号 - 数字螺旋"));
    // The fallback -1 is no choice used here, so a missing field cannot pass for a stored one.
    QTRY_COMPARE_WITH_TIMEOUT(stored("ID.IdKl8_chart_hl").value("kl8_hot_chart_Jn_id", -1), 6,
                              5000);
  }
};

// The grid measures and draws text, which needs a GUI application object; this macro creates one
// when Qt Gui is linked.
QTEST_MAIN(HlModelsTest)
#include "hl_models_test.moc"
