// The chart records: the strict trend-table, bar and line readers, the menu records' written
// forms and the route extra of the chart screens.
#include "wire/chart_records.h"

#include <QTest>

#include "lib/error.h"
#include "models/charts/chart_menu_model.h"
#include "models/charts/line_chart_model.h"
#include "models/charts/render_testing.h"
#include "services/colors.h"

using namespace kelto::app;
using kelto::Json;

namespace {

// The rendered table, or "fail" when the reader refuses the text.
QString Decode(const QByteArray& text) {
  // Only kelto::Error turns into "fail"; an exception of another type leaves this helper, so a row
  // expecting a refusal passes only when the reader refuses with its own error type.
  try {
    const FtTable table = FtTable::fromText(text.toStdString(), RandomColors());
    return QString::fromStdString(testing::RenderTable(table).dump());
  } catch (const kelto::Error&) {
    return QStringLiteral("fail");
  }
}

}  // namespace

// Qt Test runs the private slots and pairs them by name: a slot ending in _data fills the rows,
// and the slot without that ending runs once for each row. The remaining slots are single cases.
class ChartRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row pairs a table text with its rendering by RenderTable, which writes a header's cell
  // count as "n" and the marks of a cell as a list of numbers.
  void table_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty table, no bars")
        << QByteArray(R"({"h":[],"c":[]})") << R"({"h":[],"c":[]})";
    // The one cell of the first row gives "n":1, and a false "l" leaves no trace in the rendering.
    QTest::newRow("empty cell takes defaults")
        << QByteArray(R"({"h":[{"t":"a","l":false}],"c":[[[{}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{}]]]})";
    QTest::newRow("marks 3 and 13")
        << QByteArray(R"({"h":[{"t":"a","l":false}],"c":[[[{"s":{"3":true,"13":true}}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{"s":[3,13]}]]]})";
    // The key alone sets the mark, so "16":false still renders as [16]. Together with the next row
    // this fixes 16 as the highest mark accepted.
    QTest::newRow("mark value is ignored")
        << QByteArray(R"({"h":[{"t":"a","l":false}],"c":[[[{"s":{"16":false}}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{"s":[16]}]]]})";
    QTest::newRow("mark 17") << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"s":{"17":true}}]]]})")
                             << "fail";
    QTest::newRow("mark x") << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"s":{"x":true}}]]]})")
                            << "fail";
    QTest::newRow("mark -1") << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"s":{"-1":true}}]]]})")
                             << "fail";
    // The input's "d" has no counterpart in the expected cell; the other five members come back
    // unchanged.
    QTest::newRow("cell fields")
        << QByteArray(
               R"({"h":[{"t":"a"}],"c":[[[{"t":"7","c":2,"m":4,"id":"p","tid":["q","r"],"d":"x"}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{"t":"7","c":2,"m":4,"id":"p","tid":["q","r"]}]]]})";
    // More columns than headers is refused, whereas the next row shows that fewer columns are
    // accepted.
    QTest::newRow("3 columns, 2 headers")
        << QByteArray(R"({"h":[{"t":"a"},{"t":"b"}],"c":[[],[],[]]})") << "fail";
    // The counts come from the columns: one cell gives a "n":1, two cells give b "n":2, and c,
    // which has no column, gets no "n".
    QTest::newRow("2 columns, 3 headers: the third has no cell count")
        << QByteArray(R"({"h":[{"t":"a"},{"t":"b"},{"t":"c"}],"c":[[[{}]],[[{},{}]]]})")
        << R"({"h":[{"t":"a","n":1},{"t":"b","n":2},{"t":"c"}],"c":[[[{}]],[[{},{}]]]})";
    // A header rendered without "cs" holds the colour of its column index, so 5 leaves nothing to
    // see while -1 shows as "none". Likewise "ct":0 renders nothing.
    QTest::newRow("cs 5 keeps the colour of the index, -1 is transparent, ct 1 grey")
        << QByteArray(
               R"({"h":[{"t":"a","cs":5},{"t":"b","cs":-1,"ct":1},{"t":"c","ct":0}],"c":[]})")
        << R"({"h":[{"t":"a"},{"t":"b","ct":"grey","cs":"none"},{"t":"c"}],"c":[]})";
    // "w" is a real and accepts the integer 2, rendered as 2.0, while "sp" stays an integer. "v"
    // and "pr" are accepted but do not show up in the rendering.
    QTest::newRow("integer width 2 is 2.0, other header fields")
        << QByteArray(
               R"({"h":[{"t":"a","w":2,"fs":0.5,"sp":3,"fb":true,"l":true,"s":["0","1"],"v":"x","pr":true}],"c":[]})")
        << R"({"h":[{"t":"a","s":["0","1"],"l":true,"w":2.0,"sp":3,"fs":0.5,"fb":true}],"c":[]})";
    // The second row has three cells, yet the count stays 2 and the table is neither refused nor
    // trimmed.
    QTest::newRow("the first row fixes the cell count")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{},{}],[{},{},{}]]]})")
        << R"({"h":[{"t":"a","n":2}],"c":[[[{},{}],[{},{},{}]]]})";
    // The rendering gathers "v" and "s" under "b": the range members "n" and "x" move up beside
    // "c", and each bar object becomes a pair, {"l":"3","v":7} turning into ["3",7].
    QTest::newRow("bars")
        << QByteArray(
               R"({"h":[],"c":[],"v":{"hz":[{"l":"3","v":7}]},"s":{"c":30,"r":{"n":1,"x":30}}})")
        << R"({"h":[],"c":[],"b":{"c":30,"n":1,"x":30,"v":{"hz":[["3",7]]}}})";
    QTest::newRow("bars without a range start")
        << QByteArray(R"({"h":[],"c":[],"v":{},"s":{"c":2,"r":{"x":9}}})")
        << R"({"h":[],"c":[],"b":{"c":2,"n":0,"x":9,"v":{}}})";
    QTest::newRow("bars without s") << QByteArray(R"({"h":[],"c":[],"v":{"hz":[]}})") << "fail";
    // A number would be no valid "s", but without "v" nothing looks at it, so the table is still
    // accepted.
    QTest::newRow("s without bars is not read")
        << QByteArray(R"({"h":[],"c":[],"s":5})") << R"({"h":[],"c":[]})";
    QTest::newRow("bar count real")
        << QByteArray(R"({"h":[],"c":[],"v":{},"s":{"c":1.5}})") << "fail";
    QTest::newRow("bar without label")
        << QByteArray(R"({"h":[],"c":[],"v":{"a":[{"v":1}]},"s":{"c":1}})") << "fail";
    QTest::newRow("c missing") << QByteArray(R"({"h":[]})") << "fail";
    QTest::newRow("h not a list") << QByteArray(R"({"h":{},"c":[]})") << "fail";
    QTest::newRow("column not a list") << QByteArray(R"({"h":[{"t":"a"}],"c":[5]})") << "fail";
    QTest::newRow("row not a list") << QByteArray(R"({"h":[{"t":"a"}],"c":[[5]]})") << "fail";
    QTest::newRow("cell not an object")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[["x"]]]})") << "fail";
    QTest::newRow("header without t") << QByteArray(R"({"h":[{"l":true}],"c":[]})") << "fail";
    QTest::newRow("header t a number") << QByteArray(R"({"h":[{"t":1}],"c":[]})") << "fail";
    QTest::newRow("l not a boolean") << QByteArray(R"({"h":[{"t":"a","l":1}],"c":[]})") << "fail";
    QTest::newRow("sp real") << QByteArray(R"({"h":[{"t":"a","sp":1.5}],"c":[]})") << "fail";
    QTest::newRow("w a text") << QByteArray(R"({"h":[{"t":"a","w":"2"}],"c":[]})") << "fail";
    // The value 1.0 is whole but written as a real, and the form of the number is what counts.
    QTest::newRow("cell count real")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"c":1.0}]]]})") << "fail";
    QTest::newRow("cell text a number")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"t":1}]]]})") << "fail";
    QTest::newRow("tid not texts")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"tid":[1]}]]]})") << "fail";
    // This leniency covers the optional members of a cell; a null for the table's own "c" is
    // refused further down.
    QTest::newRow("null members count as absent")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"s":null,"t":null,"c":null,"tid":null}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{}]]]})";
    // The skipped values contain "c" and "t" keys of their own, which must not be taken for those
    // of the table or the cell. The cell's count is therefore 3, from its own "c", and mark 4 is
    // set although its value is an object.
    QTest::newRow("unknown nested members and mark values are skipped")
        << QByteArray(
               R"({"h":[{"t":"a"}],"x":{"c":[1]},"c":[[[{"q":{"t":[1,{"c":"z"}]},"s":{"4":{"a":[1]}},"c":3}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{"s":[4],"c":3}]]]})";
    QTest::newRow("marks a list") << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"s":[3]}]]]})")
                                  << "fail";
    QTest::newRow("cell text an object")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"t":{}}]]]})") << "fail";
    QTest::newRow("miss a text") << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"m":"4"}]]]})")
                                 << "fail";
    QTest::newRow("tid holding a list")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"tid":[["q"]]}]]]})") << "fail";
    QTest::newRow("c an object") << QByteArray(R"({"h":[],"c":{}})") << "fail";
    QTest::newRow("c null") << QByteArray(R"({"h":[],"c":null})") << "fail";
    QTest::newRow("not an object") << QByteArray(R"([{"h":[],"c":[]}])") << "fail";
    QTest::newRow("cut short") << QByteArray(R"({"h":[],"c":[[[{}])") << "fail";
    // The table itself is complete here, so the reader must also check that only white space
    // follows it.
    QTest::newRow("text after the table") << QByteArray(R"({"h":[],"c":[]} x)") << "fail";
    QTest::newRow("spaces between tokens, escaped and non-ASCII texts, a negative count")
        << QByteArray(
               " {\n \"h\" : [ {\"t\":\"a\"} ] ,\r\n\t\"c\" : [ [ [ { \"t\" : \"\\u5927\" , "
               "\"c\" : -3 } , {\"t\":\"大\"} , {\"t\":\"a\\\"b\"}, {\"t\":\"\\n\", "
               "\"id\":\"\\u0070\",\"tid\":[ \"q\\/\" ]} ] ] ] } ")
        << "{\"h\":[{\"t\":\"a\",\"n\":4}],\"c\":[[[{\"t\":\"大\",\"c\":-3},{\"t\":\"大\"},"
           "{\"t\":\"a\\\"b\"},{\"t\":\"\\n\",\"id\":\"p\",\"tid\":[\"q/\"]}]]]}";
    // The byte 0xFF never occurs in valid UTF-8.
    QTest::newRow("invalid UTF-8 in a text")
        << QByteArray("{\"h\":[{\"t\":\"a\"}],\"c\":[[[{\"t\":\"\xff\"}]]]}") << "fail";
    // This is no raw string literal, so \t puts a real tab byte into the JSON text, where control
    // characters must be escaped.
    QTest::newRow("a control character in a text")
        << QByteArray("{\"h\":[{\"t\":\"a\"}],\"c\":[[[{\"t\":\"a\tb\"}]]]}") << "fail";
    // The backslash escapes the quote that would end the text, so the text runs on to the end of
    // the input.
    QTest::newRow("a text cut short")
        << QByteArray("{\"h\":[{\"t\":\"a\"}],\"c\":[[[{\"t\":\"ab\\\"}]]]}") << "fail";
    QTest::newRow("a count with a leading zero")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"c":01}]]]})") << "fail";
    QTest::newRow("a count with an exponent")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"m":1e2}]]]})") << "fail";
    // 2147483648 is one more than 2147483647, the largest signed 32-bit integer.
    QTest::newRow("a count beyond 32 bits")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"c":2147483648}]]]})") << "fail";
    // The lone minus stands in the unknown member "q", which shows that skipped values are still
    // checked for their syntax.
    QTest::newRow("a minus without digits")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"q":-}]]]})") << "fail";
    QTest::newRow("a literal cut short")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"t":nul}]]]})") << "fail";
    QTest::newRow("a trailing comma in a row")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{},]]]})") << "fail";
    QTest::newRow("a member without its colon")
        << QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"t" "1"}]]]})") << "fail";
    QTest::newRow("numbers and escapes in skipped members")
        << QByteArray(
               R"({"h":[{"t":"a","x":-0.5e+3}],"c":[[[{"q":[1.25,-0,2E-2,true,false,null,"\u00e9\\"],"c":2}]]]})")
        << R"({"h":[{"t":"a","n":1}],"c":[[[{"c":2}]]]})";
    // The 300 lists are closed correctly, so only the depth of the nesting can cause the refusal.
    QTest::newRow("a skipped member nested too deep")
        << (QByteArray(R"({"h":[{"t":"a"}],"c":[[[{"q":)") + QByteArray(300, '[') +
            QByteArray(300, ']') + QByteArray("}]]]}"))
        << "fail";
  }
  void table() {
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QCOMPARE(Decode(text), expected);
  }

  // Uses fromMap, the way in from parsed JSON, where the rows above go through fromText. The
  // header's style is copied to its cells, so a cell can be read without looking up its column.
  void cellsCarryTheirHeadersStyle() {
    const FtTable table = FtTable::fromMap(
        Json::parse(
            R"({"h":[{"t":"a"},{"t":"b","w":1.5,"sp":2,"fs":0.8,"fb":true,"ct":3,"cs":-1}],"c":[[[{}]],[[{},{"t":"x"}]]]})"),
        RandomColors());
    // The cell {"t":"x"}, second in the only row of column b.
    const FtCell& cell = table.columns[1].rows[0].cells[1];
    QCOMPARE(cell.row, 0);
    QCOMPARE(cell.position, 1);
    QCOMPARE(cell.width, 1.5);
    QCOMPARE(cell.shape, 2);
    QCOMPARE(cell.fontSize, 0.8);
    QVERIFY(cell.bold);
    QCOMPARE(cell.textColor, FtHeader::kGrey);
    // QRgb(0) has alpha 0, which is how "cs":-1 becomes transparent.
    QCOMPARE(cell.shapeColor, QRgb(0));
    // Two cells of width 1.5 make a row of 3.0.
    QCOMPARE(table.columns[1].rows[0].width(), 3.0);
    // Column a has no "cs", so it takes the random colour of its index, 0.
    QCOMPARE(table.columns[0].rows[0].shapeColor, randomColor(0).rgba());
    QVERIFY(!table.columns[0].line);
    QCOMPARE(table.columns[1].rowCount, 1);
  }

  void lineData() {
    const LinearData data = LinearData::fromMap(Json::parse(
        R"({"s":{"hz":{"s":30,"m":1.5,"sd":0.5,"se":0.1,"v":0.25,"q":[0,1,2]}},)"
        R"("v":[{"i":2026001,"c":"1 2 3","v":{"hz":6,"m.3":5.5,"m.3.v":1},"t":"2026-01-01T21:15:00+08:00","p":1},)"
        R"({"i":2026002,"c":"","v":{"m.3":5},"t":"2026-01-02T21:15:00+08:00","p":2}]})"));
    QCOMPARE(data.v.size(), size_t(2));
    QCOMPARE(data.v[0].value(QStringLiteral("hz")), std::optional<double>(6.0));
    // The second point has no "hz", which reads as no value and not as zero.
    QVERIFY(!data.v[1].value(QStringLiteral("hz")));
    QCOMPARE(data.stats(QStringLiteral("hz"))->q, (std::vector<double>{0.0, 1.0, 2.0}));
    QCOMPARE(data.stats(QStringLiteral("hz"))->m, 1.5);
    QCOMPARE(data.v[1].p, 2);
    QVERIFY(data.v[0].t.isValid());
    // The second point has an empty "c" and counts as the next issue, so the range ends at 2026001
    // with one draw.
    QCOMPARE(LineStatsText(data), QStringLiteral("2026001~2026001  1期"));
    // Without a next-issue point every point is a draw.
    LinearData two = data;
    two.v[1].c = QStringLiteral("4 5 6");
    QCOMPARE(LineStatsText(two), QStringLiteral("2026001~2026002  2期"));
    QCOMPARE(LineStatsText(LinearData{}), QString());
    QVERIFY_THROWS_EXCEPTION(kelto::Error, LinearData::fromMap(Json::parse(R"({"v":[]})")));
    // The stats record has "m" and "sd" but lacks the other members, and no defaults fill them in.
    QVERIFY_THROWS_EXCEPTION(
        kelto::Error, LinearData::fromMap(Json::parse(R"({"s":{"a":{"m":1,"sd":1}},"v":[]})")));
  }

  // The order of the members differs from the names in the JSON: the second initializer is written
  // as "t" and the empty third one as "m".
  void funcHelpWritesNameMemoTag() {
    const FuncHelp help{QStringLiteral("和值"), QStringLiteral("号码"), QString()};
    QCOMPARE(QString::fromStdString(help.toJson()),
             QStringLiteral(R"({"n":"和值","m":"","t":"号码"})"));
  }

  void kindsAndMarks() {
    QCOMPARE(Number(FtType::ftTable), 3);
    QCOMPARE(Number(FtType::ftOmitTable), 6);
    // Five kinds although the numbers reach 6, so the numbers have gaps and cannot serve as
    // positions in the list.
    QCOMPARE(FtTypeValues().size(), size_t(5));
    QCOMPARE(Text(FtType::ftOmit), QStringLiteral("FtType.ftOmit"));
    QCOMPARE(Text(FtCellStat::TsZlXl), QStringLiteral("FtCellStat.TsZlXl"));
    QCOMPARE(Text(FtCellStat::TsPre), QStringLiteral("FtCellStat.TsPre"));
  }

  void argumentsTravelAsAMap() {
    const FtSet set = FtSet::fromMap(Json::parse(
        R"({"n":"基本","t":3,"l":[{"k":"dw1","h":{"n":"百位","m":"m","t":"t"},"w":2}]})"));
    const ChartArguments args{set, ID::IdP3};
    const QVariantMap map = args.toVariant();
    QCOMPARE(map.value("id").toInt(), 4);
    const ChartArguments back = ChartArguments::fromVariant(map);
    QCOMPARE(back.id, ID::IdP3);
    QCOMPARE(back.set.n, QStringLiteral("基本"));
    QCOMPARE(back.set.t, 3);
    QCOMPARE(back.set.l.at(0).k, QStringLiteral("dw1"));
    QCOMPARE(back.set.l.at(0).h.m, QStringLiteral("m"));
    QCOMPARE(back.set.l.at(0).w, 2);
    QVERIFY_THROWS_EXCEPTION(kelto::Error, ChartArguments::fromVariant(QVariant(5)));
    // The id is valid here, so the missing set causes the refusal.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, ChartArguments::fromVariant(QVariantMap{{"id", 4}}));
    QVariantMap unknown = map;
    // The set stays intact and only the id is unknown, so this checks the id by itself.
    unknown["id"] = 99;
    QVERIFY_THROWS_EXCEPTION(kelto::Error, ChartArguments::fromVariant(unknown));
  }

  // The set at position i is named s<i>, so the expected text shows which input set landed in
  // which section.
  void menuSections_data() {
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("expected");  // section index: set names
    QTest::newRow("none") << QList<int>{} << "";
    QTest::newRow("tables only") << QList<int>{3, 3} << "2:s0,s1";
    // Sections are ordered by their index and not by first appearance, and s2 joins s0 although a
    // table stands between them.
    QTest::newRow("line, table, line") << QList<int>{0, 3, 0} << "0:s0,s2 2:s1";
    // Types 2, 5 and 7 (s0 to s2) have no section. Type 1 goes to section 1, type 6 to section 4
    // and type 4 to section 3, so s5 comes before s4.
    QTest::newRow("scatter, omission line and unknown skipped")
        << QList<int>{2, 5, 7, 1, 6, 4} << "1:s3 3:s5 4:s4";
  }
  void menuSections() {
    QFETCH(QList<int>, types);
    QFETCH(QString, expected);
    std::vector<FtSet> sets;
    for (int i = 0; i < types.size(); ++i)
      sets.push_back(FtSet{QStringLiteral("s%1").arg(i), {}, types[i]});
    QStringList out;
    for (const ChartMenuSection& s : BuildChartMenu(sets)) {
      QStringList names;
      for (const FtSet& set : s.sets) names.push_back(set.n);
      out.push_back(QString::number(s.index) + u':' + names.join(u','));
    }
    QCOMPARE(out.join(u' '), expected);
  }
};

QTEST_GUILESS_MAIN(ChartRecordsTest)
#include "chart_records_test.moc"
