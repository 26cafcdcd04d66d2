// The line data table's rows: which points become rows, cell and export texts, sorting with
// missing values, ticks, paging and the file name.
#include <QTest>

#include "lib/json.h"
#include "models/charts/chart_func_model.h"
#include "models/charts/dessert_data_source.h"

using namespace kelto::app;
using kelto::Json;

namespace {

std::vector<FuncItem> Funcs() {
  return {FuncItem::fromMap(Json::parse(R"({"k":"hz","h":{"n":"和值","m":"","t":"b"},"w":1})")),
          FuncItem::fromMap(Json::parse(R"({"k":"kd","h":{"n":"跨度","m":"","t":"a"},"w":1})"))};
}

// Three draws (the second without "kd") and, when `next`, the server's next-issue point.
LinearData Reply(bool next) {
  std::string points =
      R"({"i":2026001,"c":"123","v":{"hz":6,"kd":2,"m.3":0,"m.3.v":0},"t":"2026-01-01T21:15:00+08:00","p":1},)"
      R"({"i":2026002,"c":"905","v":{"hz":14,"m.3":0,"m.3.v":0},"t":"2026-01-02T21:15:00+08:00","p":2},)"
      R"({"i":2026003,"c":"447","v":{"hz":12,"kd":2.5,"m.3":0,"m.3.v":0},"t":"2026-01-03T21:15:00+08:00","p":3})";
  if (next) points += R"(,{"i":2026004,"c":"","v":{"m.3":1,"m.3.v":1},"t":"2026-01-04T21:15:00+08:00","p":4})";
  return LinearData::fromMap(Json::parse(R"({"s":{},"v":[)" + points + "]}"));
}

QStringList Column(const DessertDataSource& source, int column) {
  QStringList out;
  for (int r = 0; r < source.rowCount(); ++r) out.push_back(source.index(r, column).data().toString());
  return out;
}

}  // namespace

class LineTableTest : public QObject {
  Q_OBJECT

 private slots:
  // Only a point without a code is the next issue; a short reply loses no row.
  void rowsLeaveOutOnlyTheNextIssue_data() {
    QTest::addColumn<bool>("next");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("file");
    QTest::newRow("with next issue") << true << 3 << QStringLiteral("2026001~2026004-4期(和值_跨度).txt");
    QTest::newRow("without") << false << 3 << QStringLiteral("2026001~2026003-3期(和值_跨度).txt");
  }
  void rowsLeaveOutOnlyTheNextIssue() {
    QFETCH(bool, next);
    QFETCH(int, rows);
    QFETCH(QString, file);
    DessertDataSource source(Reply(next), Funcs(), QStringLiteral("和值_跨度"));
    QCOMPARE(source.total(), rows);
    QCOMPARE(source.fileName(), file);
    QCOMPARE(Column(source, 0), (QStringList{"2026001", "2026002", "2026003"}));
  }

  void numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("exported");
    QTest::newRow("whole") << 12.0 << "12" << "12.0";
    QTest::newRow("half") << 2.5 << "2.5000" << "2.5";
    QTest::newRow("long") << 1.0 / 3 << "0.3333" << "0.3333333333333333";
    QTest::newRow("negative") << -7.0 << "-7" << "-7.0";
    QTest::newRow("nan") << qQNaN() << "NaN" << "NaN";
  }
  void numberTexts() {
    QFETCH(double, value);
    QFETCH(QString, cell);
    QFETCH(QString, exported);
    QCOMPARE(DessertDataSource::CellText(value), cell);
    QCOMPARE(DessertDataSource::ExportText(value), exported);
  }

  // A draw without a value sorts where 0 would stand and shows an empty cell.
  void sortsMissingAsZero() {
    DessertDataSource source(Reply(true), Funcs(), {});
    QCOMPARE(Column(source, 3), (QStringList{"2", "", "2.5000"}));
    source.sort(3, true);
    QCOMPARE(Column(source, 0), (QStringList{"2026002", "2026001", "2026003"}));
    source.sort(0, false);
    QCOMPARE(Column(source, 0), (QStringList{"2026003", "2026002", "2026001"}));
    QCOMPARE(source.sortColumn(), 0);
    QVERIFY(!source.sortAscending());
  }

  // The copied text follows the sorted order and leaves a missing value out of its line.
  void textFollowsSortOrder() {
    DessertDataSource source(Reply(true), Funcs(), {});
    source.sort(0, false);
    QCOMPARE(source.getText(), QStringLiteral("期号\t奖号\t和值\t跨度\n"
                                              "2026003\t447\t12.0\t2.5\n"
                                              "2026002\t905\t14.0\n"
                                              "2026001\t123\t6.0\t2.0"));
  }

  void ticks() {
    DessertDataSource source(Reply(true), Funcs(), {});
    source.selectAll(true);
    QCOMPARE(source.selectedCount(), 3);
    source.setTicked(1, false);
    source.setTicked(1, false);  // no change, no count
    QCOMPARE(source.selectedCount(), 2);
    QVERIFY(!source.index(1, 0).data(DessertDataSource::kTickedRole).toBool());
    source.selectAll(false);
    QCOMPARE(source.selectedCount(), 0);
  }

  void pages() {
    DessertDataSource source(Reply(true), Funcs(), {});
    source.setRowsPerPage(2);
    QCOMPARE(source.pageCount(), 2);
    source.setPage(1);
    QCOMPARE(Column(source, 0), QStringList{"2026003"});
    QVERIFY(!source.index(1, 0).isValid() || source.index(1, 0).data().isNull());
    source.setPage(5);  // clamped
    QCOMPARE(source.page(), 1);
    source.sort(0, true);  // back to the first page
    QCOMPARE(source.page(), 0);
  }

  // The chooser's list: by tag, equal tags in reply order.
  void sortByTag() {
    std::vector<FuncItem> funcs = Funcs();
    funcs.push_back(FuncItem::fromMap(Json::parse(R"({"k":"ji","h":{"n":"奇","m":"","t":"a"},"w":1})")));
    SortByTag(funcs);
    QCOMPARE(funcs[0].k, QStringLiteral("kd"));
    QCOMPARE(funcs[1].k, QStringLiteral("ji"));
    QCOMPARE(funcs[2].k, QStringLiteral("hz"));
  }
};

QTEST_GUILESS_MAIN(LineTableTest)
#include "dessert_data_source_test.moc"
