// The chart records and the chart menu against the real kelto_server on the 福彩3D history of
// data/draws. Skips (exit 77) while the server binary has not been built.
#include <QFile>
#include <QTest>
#include <cstdio>

#include "lot/id.h"
#include "models/charts/chart_menu_model.h"
#include "models/charts/render_testing.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/fixture.h"
#include "testing/real_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::Await;

// The slots share one server process and one session: initTestCase builds the draw history, starts
// the server and hands its address to device_, and the other slots then send requests through
// session_.
class ChartServerTest : public QObject {
  Q_OBJECT

 private:
  kelto::app::testing::RealServer server_;
  DeviceData device_;
  // Built from device_, so it must be declared after it. Members are destroyed in reverse order,
  // which ends the session before the device data and the server.
  Session session_{device_};

 private slots:
  void initTestCase() {
    if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
      // A skip in initTestCase makes Qt Test skip the other slots as well.
      QSKIP("kelto_server is not built");
    }
    const std::string db = (server_.filesDir() + QStringLiteral("/db")).toStdString();
    QDir().mkpath(QString::fromStdString(db));
    kelto::testing::BuildHis(db, kelto::lot::k3d);
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    // A failure here also keeps the other slots from running, so none of them waits for a server
    // that did not start.
    QVERIFY(!base.isEmpty());
    device_.setServer(base);
  }

  // The golden rendering of the 福彩3D table of dw1 over the latest 30 draws (2026192–2026221).
  void tableOfTheLatestDraws() {
    const auto reply = Await<std::optional<FtTable>>(
        [&](auto done) {
          session_.queryChartTable(ID::Id3d, QStringLiteral("fn=dw1&by=0&limit=30&offset=0"),
                                   nullptr, done);
        },
        15000);
    QVERIFY2(reply.ok(), qPrintable(reply.error()));
    // An ok reply may still hold an empty optional, so the table is checked separately before it
    // is dereferenced.
    QVERIFY(reply.value());
    const FtTable& table = *reply.value();
    QCOMPARE(table.columns.size(), size_t(2));
    // The 30 draws take rows 0 to 29, and the remaining five rows follow them.
    QCOMPARE(table.columns[0].rowCount, 35);
    QCOMPARE(table.columns[1].rowCount, 35);
    // Row 29 is the newest draw, 2026221 "296": digit 2 in the first position.
    const FtRow& newest = table.columns[1].rows[29];
    // Stays -1 when no cell has a positive count, which then fails the comparison with 2.
    int hit = -1;
    for (const FtCell& cell : newest.cells) {
      if (cell.count > 0) hit = static_cast<int>(cell.position);
    }
    QCOMPARE(hit, 2);
    QCOMPARE(newest.cells[2].text, QStringLiteral("2"));
    QFile golden(kelto::app::testing::SourceDir() + QStringLiteral("/app/models/charts/testdata/table_3d_dw1.json"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    const std::string rendered = testing::RenderTable(table).dump(1);
    // Rewrites the golden file from the current rendering. The file must already exist, because it
    // has been opened for reading above. `out` is closed at the end of this block, before the
    // comparison reads the file.
    if (qEnvironmentVariableIsSet("KELTO_WRITE_GOLDEN")) {
      QFile out(golden.fileName());
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(QByteArray::fromStdString(rendered + "\n"));
    }
    QCOMPARE(QString::fromStdString(rendered + "\n"), QString::fromUtf8(golden.readAll()));
  }

  // The menu holds exactly the shown group types of the reply, in reply order.
  void menuFollowsTheReply() {
    // Fetches the sets directly for the same id 1 that the menu loads below, so the expectation
    // comes from the server's own reply and not from fixed names.
    const auto raw = Await<Session::HttpReply>(
        [&](auto done) {
          session_.get(session_.address("/v1/chart/set", {{"id", "1"}, {"ft", "3"}}), nullptr,
                       done);
        },
        15000);
    QVERIFY(raw.ok());
    const Json sets = Json::parse(raw.value().text.toStdString());
    // A std::map iterates by ascending section index, the order in which the menu's sections are
    // compared below.
    std::map<int, QStringList> expected;
    for (const Json& set : sets) {
      const int section = ChartMenuSectionOf(set.at("t").get<int>());
      if (section >= 0)
        expected[section].push_back(QString::fromStdString(set.at("n").get<std::string>()));
    }
    // Without this check an empty reply would match an empty menu and prove nothing.
    QVERIFY(!expected.empty());
    ChartMenuModel menu(session_);
    menu.load(1);
    QTRY_VERIFY_WITH_TIMEOUT(menu.loaded(), 15000);
    QVERIFY(!menu.error());
    QCOMPARE(menu.sections().size(), qsizetype(expected.size()));
    // Stepping `want` along with the sections cannot pass the end, since the sizes have just been
    // compared as equal.
    auto want = expected.begin();
    for (const QVariant& s : menu.sections()) {
      const QVariantMap section = s.toMap();
      QCOMPARE(section.value("index").toInt(), want->first);
      QCOMPARE(section.value("key").toString(), QStringLiteral("help_1_%1").arg(want->first));
      QStringList names;
      for (const QVariant& set : section.value("sets").toList()) {
        names.push_back(set.toMap().value("name").toString());
      }
      QCOMPARE(names, want->second);
      ++want;
    }
  }
};

QTEST_GUILESS_MAIN(ChartServerTest)
#include "chart_server_test.moc"
