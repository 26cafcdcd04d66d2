// The file-hit records and their editors' controllers without a window: golden maps and texts
// of the shared records and the parameter records, the keys the "zxzs" record reads and
// writes, the registry rows, and how each controller opens, edits and hands over its record.
#include <QSignalSpy>
#include <QTest>

#include "lib/error.h"
#include "models/filter/editor_controller.h"
#include "models/filter/module_registry.h"
#include "models/filter/zx_editors.h"
#include "models/filter/zx_records.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;

namespace {

Json P(const char* text) { return wire::ParseAny(text); }

// Results are compared as text, so the order of the members counts too: a hit row is expected as
// hit, id, c, which is not alphabetical.
QString J(const Json& value) { return wire::ToQ(kelto::DumpJson(value)); }

// A map through the record's reader and writer, or "throws".
template <typename Record>
QString RoundTrip(const char* map) {
  // Reading and writing both happen inside the try. Only kelto::Error becomes "throws"; another
  // kind of exception leaves the helper.
  try {
    return J(Record::fromMap(P(map)).toMap());
  } catch (const kelto::Error&) {
    return QStringLiteral("throws");
  }
}

// Works like RoundTrip but ends in the summary, so one data column can hold either an expected
// text or an expected failure.
template <typename Record>
QString TextOf(const char* map) {
  try {
    return Record::fromMap(P(map)).text();
  } catch (const kelto::Error&) {
    return QStringLiteral("throws");
  }
}

constexpr const char* kZero = R"({"e":{"n":0,"x":0},"s":{"n":0,"x":0}})";
// Three titles make a zero "zxlx" record with three flags and four rows, for the hit counts 3 down
// to 0.
constexpr const char* kTitles3 = R"({"t":["百位","十位","个位"]})";

// Builds the titles "1" to "20" as a configuration, enough for the twenty flags and 21 rows of
// keno's zero record.
QString Kl8Titles() {
  QStringList t;
  for (int i = 1; i <= 20; ++i) t.append(QStringLiteral("\"%1\"").arg(i));
  return QStringLiteral(R"({"t":[%1]})").arg(t.join(u','));
}

// A contract for a node of module `id` with stored `p` (null: never edited).
struct Opened {
  // Declared before the spy, which takes its address, and so destroyed after it. The tests
  // likewise declare their controller after Opened, so the contract outlives the controller
  // attached to it.
  ParamsController contract;
  QSignalSpy results{&contract, &ParamsController::result};

  Opened(const char* id, const QString& config, const char* p = "null", ID game = ID::IdP3) {
    Params node = Params::empty(QString::fromUtf8(id));
    node.p = P(p);
    // Node, configuration and game are all set before a test attaches its controller, so the
    // controller finds them when it opens.
    contract.setNode(std::move(node));
    contract.setConfig(wire::ParseAny(config.toStdString()));
    contract.setGame(int(game));
  }
  QString ok() {
    contract.pressed();
    if (results.isEmpty()) return QStringLiteral("(nothing)");
    return J(P(results.takeLast().at(0).toString().toUtf8().constData()));
  }
  // The press must have produced a result, since takeLast needs a list that is not empty. Taking
  // it out of the spy means that a later call does not see it again.
  Json okMap() {
    contract.pressed();
    return P(results.takeLast().at(0).toString().toUtf8().constData());
  }
};

// [true,false,true] becomes "101", which is easier to compare than a JSON list; an item that is no
// boolean makes get<bool> throw.
QString Flags(const Json& list) {
  QString out;
  for (const Json& f : list) out += f.get<bool>() ? u'1' : u'0';
  return out;
}

// Keeps the order of the rows, so a comparison with "3,2,1,0" checks the order as well as the ids.
QString Ids(const Json& rows) {
  QStringList out;
  for (const Json& r : rows) out.append(QString::number(r.at("id").get<qint64>()));
  return out.join(u',');
}

}  // namespace

// QTest runs each private slot as a test. A slot ending in _data fills a table instead, and the
// test of the same name then runs once per row of it.
class ZxEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  // The shared records: golden maps of their zero forms and of maps read back, and the gaps
  // that make a reading fail.
  void sharedRecordMaps_data() {
    // The first letter of kind picks the record type in the test below: e, h, m or v, with
    // everything else read as a comparison row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("written");
    QTest::newRow("error") << "e" << kZero << kZero;
    // A range that is present but empty reads as 0~0, while the next row, where the range itself
    // is absent, must fail.
    QTest::newRow("error with empty e") << "e" << R"({"e":{},"s":{"n":1,"x":2}})"
                                        << R"({"e":{"n":0,"x":0},"s":{"n":1,"x":2}})";
    QTest::newRow("error without e") << "e" << R"({"s":{"n":0,"x":0}})" << "throws";
    // The text "1" is not converted to a number; the hit row with a text id further down checks
    // the same for id.
    QTest::newRow("error with text bound") << "e" << R"({"e":{"n":"1"},"s":{}})" << "throws";
    QTest::newRow("hit row") << "h" << R"({"hit":{"e":{"n":1,"x":2},"s":{}},"id":3,"c":true})"
                             << R"({"hit":{"e":{"n":1,"x":2},"s":{"n":0,"x":0}},"id":3,"c":true})";
    // A hit row has no default for id or c: leaving out either one, here and in the next row,
    // makes the reading fail.
    QTest::newRow("hit row without id") << "h" << R"({"hit":{"e":{},"s":{}},"c":true})"
                                        << "throws";
    QTest::newRow("hit row without c") << "h" << R"({"hit":{"e":{},"s":{}},"id":1})" << "throws";
    QTest::newRow("hit row with text id") << "h" << R"({"hit":{"e":{},"s":{}},"id":"1","c":true})"
                                          << "throws";
    QTest::newRow("pair row") << "m" << R"({"hit":{"e":{},"s":{}},"ha":5,"hb":4,"c":false})"
                              << R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"ha":5,"hb":4,"c":false})";
    QTest::newRow("pair row without hb") << "m" << R"({"hit":{"e":{},"s":{}},"ha":5,"c":false})"
                                         << "throws";
    QTest::newRow("value") << "v" << R"({"h":2,"r":{"n":1,"x":4}})" << R"({"h":2,"r":{"n":1,"x":4}})";
    QTest::newRow("value without r") << "v" << R"({"h":2})" << "throws";
    // Each bound defaults by itself, so {"x":1} is written back as n 0 and x 1.
    QTest::newRow("comparison row") << "d"
                                    << R"({"a":{"h":3,"r":{}},"b":{"h":2,"r":{"x":1}},"r":{"n":0,"x":2}})"
                                    << R"({"a":{"h":3,"r":{"n":0,"x":0}},"b":{"h":2,"r":{"n":0,"x":1}},"r":{"n":0,"x":2}})";
    QTest::newRow("comparison row without r") << "d" << R"({"a":{"h":3,"r":{}},"b":{"h":2,"r":{}}})"
                                              << "throws";
  }
  void sharedRecordMaps() {
    QFETCH(QString, kind);
    QFETCH(QString, map);
    QFETCH(QString, written);
    // Keeps the bytes alive for the calls below, which take a const char* into them.
    const QByteArray m = map.toUtf8();
    const char k = kind.at(0).toLatin1();
    // The record type is a template argument and must be known at compile time, hence a chain of
    // choices instead of a lookup.
    const QString got = k == 'e'   ? RoundTrip<ZxError>(m)
                        : k == 'h' ? RoundTrip<ZxHitItem>(m)
                        : k == 'm' ? RoundTrip<MzDiffHitItem>(m)
                        : k == 'v' ? RoundTrip<ZxValue>(m)
                                   : RoundTrip<ZxHitDiffItem>(m);
    QCOMPARE(got, written);
  }

  // Covers the text forms: a range is n~x, a tolerance joins its two ranges with a comma, a hit
  // row puts its id before them in brackets, and a value is h:n~x.
  void sharedRecordTexts() {
    QCOMPARE(J(ZxError::zero().toMap()), QString::fromLatin1(kZero));
    QCOMPARE(ZxError::zero().toString(), QStringLiteral("0~0,0~0"));
    QCOMPARE(J(ZxHitItem::zero(3).toMap()),
             QStringLiteral(R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":3,"c":false})"));
    QCOMPARE(ZxHitItem::zero(3).toString(), QStringLiteral("3[0~0,0~0]"));
    QCOMPARE(MzDiffHitItem::zero(5).toString(), QStringLiteral("5 - 5[0~0,0~0]"));
    QCOMPARE((ZxValue{2, RangeInt{1, 4}}).toString(), QStringLiteral("2:1~4"));
    // Both sides start at 3 with 0~0. Changing only A's range and the difference range shows which
    // part of the text comes from which field.
    ZxHitDiffItem row = ZxHitDiffItem::zero(3);
    row.a.r = RangeInt{0, 1};
    row.r = RangeInt{0, 2};
    QCOMPARE(row.toString(), QStringLiteral("(3:0~1)-(3:0~0)=0~2"));
    QCOMPARE(ZxError::fromMap(P(R"({"e":{"n":1,"x":3},"s":{"n":0,"x":1}})")).toString(),
             QStringLiteral("1~3,0~1"));
  }

  // A comparison row's identity is never written, and each reading makes a new one.
  void comparisonRowIdentity() {
    const ZxHitDiffItem zero = ZxHitDiffItem::zero(3);
    const QString written = J(zero.toMap());
    QCOMPARE(written, QStringLiteral(R"({"a":{"h":3,"r":{"n":0,"x":0}},"b":{"h":3,"r":{"n":0,"x":0}},"r":{"n":0,"x":0}})"));
    // One parsed map is read twice, so a difference between the keys can come only from the
    // reading and not from the data.
    const Json map = P(written.toUtf8().constData());
    const ZxHitDiffItem first = ZxHitDiffItem::fromMap(map);
    const ZxHitDiffItem second = ZxHitDiffItem::fromMap(map);
    QVERIFY(first.key() != second.key());
    // 36 characters are a UUID's text without braces: 32 hexadecimal digits and four hyphens.
    QCOMPARE(first.key().size(), 36);
    QCOMPARE(first.id.version(), QUuid::Random);
  }

  // A copy through toJson and fromJson is a record of its own.
  void errorCopyIsIndependent() {
    ZxError original{RangeInt{1, 2}, RangeInt{3, 4}};
    ZxError copy = ZxError::fromJson(original.toJson());
    // If the copy shared its range with the original, the original would now read 1~9 as well.
    copy.e.x = 9;
    QCOMPARE(original.toString(), QStringLiteral("1~2,3~4"));
    QCOMPARE(copy.toString(), QStringLiteral("1~9,3~4"));
  }

  void configTitles() {
    QCOMPARE(ZxDiffConfig::fromMap(P(kTitles3)).t, (QStringList{"百位", "十位", "个位"}));
    // An empty object and a JSON null both count as a configuration without titles; neither is an
    // error.
    QVERIFY(ZxDiffConfig::fromMap(P("{}")).t.isEmpty());
    QVERIFY(ZxDiffConfig::fromMap(P("null")).t.isEmpty());
    QCOMPARE(ZxDiffConfig::fromMap(P(kTitles3)).toJson(),
             std::string(R"({"t":["百位","十位","个位"]})"));
  }

  // The parameter records' summaries.
  void summaries_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("text");
    // Only the row with c true is listed: id 2 appears with its ranges and id 1 is left out. The
    // single entry of f gives 文件=1.
    QTest::newRow("zxlx one active row")
        << "lx"
        << R"({"c":[true],"h":[{"hit":{"e":{"n":1,"x":3},"s":{"n":0,"x":0}},"id":2,"c":true},)"
           R"({"hit":{"e":{},"s":{}},"id":1,"c":false}],"f":[{"c":["1"]}],"e":{"e":{},"s":{}}})"
        << "文件=1|命中=2[1~3,0~0]|容错=0~0,0~0";
    // Every member may be absent. With no active row the middle part reads 未设置.
    QTest::newRow("zxlx empty map") << "lx" << "{}" << "文件=0|未设置|容错=0~0,0~0";
    // Absent lists are accepted, but a row that is given has to be complete, and this one lacks
    // hit. The tolerance in the next row fails in the same way for want of its inner e.
    QTest::newRow("zxlx bad row") << "lx" << R"({"h":[{"id":1,"c":true}]})" << "throws";
    QTest::newRow("zxlx tolerance without e") << "lx" << R"({"e":{"s":{}}})" << "throws";
    // Both rows are active, so each gets its own part in list order, including the one with id 0.
    QTest::newRow("zxzs two rows")
        << "zs"
        << R"({"ck":[true],"hit":[{"hit":{"e":{"n":1,"x":1},"s":{"n":0,"x":2}},"id":0,"c":true},)"
           R"({"hit":{"e":{},"s":{}},"id":1,"c":true}],"err":{"n":0,"x":2}})"
        << "文件=0|命中=0[1~1,0~2]|命中=1[0~0,0~0]|容错=0~2";
    // This summary consists of the two file counts alone; the tolerance 1~2 in the map does not
    // show up in it.
    QTest::newRow("zxzsdb two A files")
        << "db" << R"({"fa":[{"c":["1"]},{"c":["2"]}],"e":{"n":1,"x":2}})" << "A(2) - B(0)";
    QTest::newRow("zxzsdb.v2 no rows") << "v2" << R"({"fb":[{"c":[]}]})"
                                       << "A(0) - B(1)|未设置|容错=0~0";
    // Comparison rows carry no active flag, so both are listed. The bounds left out, such as n
    // beside "x":1, appear as 0.
    QTest::newRow("zxzsdb.v2 two rows")
        << "v2"
        << R"({"h":[{"a":{"h":3,"r":{"x":1}},"b":{"h":3,"r":{}},"r":{"x":2}},)"
           R"({"a":{"h":1,"r":{}},"b":{"h":2,"r":{}},"r":{}}],"e":{"n":0,"x":1}})"
        << "A(0) - B(0)|命中=(3:0~1)-(3:0~0)=0~2|命中=(1:0~0)-(2:0~0)=0~0|容错=0~1";
  }
  void summaries() {
    QFETCH(QString, record);
    QFETCH(QString, map);
    QFETCH(QString, text);
    const QByteArray m = map.toUtf8();
    const QString got = record == "lx"   ? TextOf<ZxLxParams>(m)
                        : record == "zs" ? TextOf<ZxZsParams>(m)
                        : record == "db" ? TextOf<ZxDiffParams>(m)
                                         : TextOf<ZxZsDiffParams>(m);
    QCOMPARE(got, text);
  }

  void zeroRecords() {
    // For n positions the zero record has n true flags and n + 1 inactive rows, from n down to 0:
    // three flags and four rows here.
    const ZxLxParams lx = ZxLxParams::zero(3);
    QCOMPARE(J(lx.toMap()),
             QStringLiteral(R"({"c":[true,true,true],"h":[)"
                            R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":3,"c":false},)"
                            R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":2,"c":false},)"
                            R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":1,"c":false},)"
                            R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":0,"c":false}],)"
                            R"("f":[],"e":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}}})"));
    QCOMPARE(lx.text(), QStringLiteral("文件=0|未设置|容错=0~0,0~0"));
    QCOMPARE(ZxZsParams::zero(5).text(), QStringLiteral("文件=0|未设置|容错=0~0"));
    QCOMPARE(ZxDiffParams::zero(3).h.size(), size_t(4));
    const ZxZsDiffParams v2 = ZxZsDiffParams::zero();
    QCOMPARE(v2.c, (std::vector<bool>{true, true, true}));
    QCOMPARE(v2.text(), QStringLiteral("A(0) - B(0)|命中=(3:0~0)-(3:0~0)=0~0|容错=0~0"));
  }

  // "zxzs" reads either key of each pair, preferring the short one, and writes what the
  // server reads: the tolerance under "err" with "err1" switching it on.
  void groupRecordKeys_data() {
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("written");
    // The two rows differ in id and in c, so the written text shows which of the competing lists
    // was read.
    const QString row0 = R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":0,"c":true})";
    const QString row1 = R"({"hit":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}},"id":1,"c":false})";
    // The short keys are read but not written: the output has ck, hit and err whichever keys came
    // in.
    QTest::newRow("old keys ck and hit")
        << R"({"ck":[true,false],"hit":[)" + row0 + "]}"
        << R"({"ck":[true,false],"hit":[)" + row0 +
               R"(],"f":[],"err":{"n":0,"x":0},"err1":{"n":0,"x":0}})";
    // Both keys of each pair are present: [false] from c wins over [true,true] from ck, and row1
    // from h wins over row0 from hit.
    QTest::newRow("c before ck, h before hit")
        << R"({"c":[false],"ck":[true,true],"h":[)" + row1 + R"(],"hit":[)" + row0 + "]}"
        << R"({"ck":[false],"hit":[)" + row1 +
               R"(],"f":[],"err":{"n":0,"x":0},"err1":{"n":0,"x":0}})";
    // The tolerance 0~2 writes err1 as 1~1, whereas 0~0 in the rows above leaves it at 0~0.
    QTest::newRow("tolerance 0~2 switches on")
        << R"({"e":{"n":0,"x":2}})"
        << R"({"ck":[],"hit":[],"f":[],"err":{"n":0,"x":2},"err1":{"n":1,"x":1}})";
    QTest::newRow("old err read")
        << R"({"err":{"n":1,"x":1},"err1":{"n":1,"x":1}})"
        << R"({"ck":[],"hit":[],"f":[],"err":{"n":1,"x":1},"err1":{"n":1,"x":1}})";
    // Presence decides, not the value: e is there with 0~0, so the 1~3 under err is ignored and
    // err1 stays 0~0.
    QTest::newRow("e before err")
        << R"({"e":{"n":0,"x":0},"err":{"n":1,"x":3}})"
        << R"({"ck":[],"hit":[],"f":[],"err":{"n":0,"x":0},"err1":{"n":0,"x":0}})";
    // The number 1 is not taken for true; the whole reading fails.
    QTest::newRow("flag of another kind") << R"({"ck":[1]})" << "throws";
  }
  void groupRecordKeys() {
    QFETCH(QString, map);
    QFETCH(QString, written);
    QCOMPARE(RoundTrip<ZxZsParams>(map.toUtf8().constData()), written);
  }

  // The log leaves the files' lines out and keeps the rest.
  void logWithoutFileLines() {
    ZxDiffParams p = ZxDiffParams::zero(1);
    FileCode a;
    a.f = QStringLiteral("/d/a.txt");
    a.c = QStringList{"1", "2"};
    p.fa.push_back(a);
    // The two code lines give way to an empty list and a count, "lines":2, while the name under f
    // stays.
    const Json logged = WithoutFileLines(p.toMap());
    QCOMPARE(J(logged.at("fa")), QStringLiteral(R"([{"c":[],"f":"/d/a.txt","lines":2}])"));
    // The rows have to come through the shortening unchanged.
    QCOMPARE(J(logged.at("h")), J(p.toMap().at("h")));
  }

  // The registry rows: editors per module (keno's own hit distribution) and summaries.
  void registryRows_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("zero");  // the factory's summary without a map
    QTest::newRow("zxlx") << "zxlx" << int(ID::IdP5) << "ZxLxWidget" << "文件=0|未设置|容错=0~0,0~0";
    QTest::newRow("zxzs") << "zxzs" << int(ID::IdP3) << "ZxZsWidget" << "文件=0|未设置|容错=0~0";
    QTest::newRow("zxzsdb") << "zxzsdb" << int(ID::IdP3) << "ZxDiffWidget" << "A(0) - B(0)";
    QTest::newRow("zxzsdb.v2") << "zxzsdb.v2" << int(ID::IdP3) << "ZxZsDiffWidget"
                               << "A(0) - B(0)|命中=(3:0~0)-(3:0~0)=0~0|容错=0~0";
    // The game takes part in the choice: the same id "mzfb" leads to MzFbKl8Widget here and to
    // MzFbWidget in the next row.
    QTest::newRow("mzfb keno") << "mzfb" << int(ID::IdKl8) << "MzFbKl8Widget"
                               << "文件=0|未设置|容错=0~0,0~0";
    QTest::newRow("mzfb pool") << "mzfb" << int(ID::IdZc) << "MzFbWidget" << "文件=0|未设置|容错=0~0,0~0";
  }
  void registryRows() {
    QFETCH(QString, id);
    QFETCH(int, game);
    QFETCH(QString, editor);
    QFETCH(QString, zero);
    const ModuleTable& table = ModuleTable::Default();
    QCOMPARE(table.modEdit(ID(game), id), editor);
    QCOMPARE(table.modParams(ID(game), id)(nullptr, Json())->text(), zero);
  }

  // A stored map that misses a required key is unreadable on the card; the editor opens on
  // its default record and OK writes that.
  void unreadableStoredRecord() {
    // The catalogue holds an entry for zxlx, so a module it does not know cannot be the reason for
    // the expected summary.
    Catalogue catalogue;
    ModuleInfo m;
    m.k = QStringLiteral("zxlx");
    m.w = 1;
    catalogue.modMap.insert_or_assign(m.k, m);
    Params node = Params::empty(QStringLiteral("zxlx"));
    // The tolerance is present but lacks its inner e, the gap that the reading of ZxError refuses.
    node.p = P(R"({"e":{"s":{"n":0,"x":0}}})");
    QCOMPARE(SummaryOf(ModuleTable::Default(), catalogue, ID::IdP3, node), kUnreadable);

    Opened o("zxlx", kTitles3, R"({"e":{"s":{"n":0,"x":0}}})");
    ZxLxController ctl;
    ctl.setContract(&o.contract);
    QVERIFY(ctl.unreadable());
    // The default rows for three titles show that OK hands over the zero record and nothing of the
    // unreadable map.
    QCOMPARE(Ids(o.okMap().at("h")), QStringLiteral("3,2,1,0"));
  }

  // "zxlx": every opening chooses every position; rows, ranges, tolerance and files go to OK
  // unchanged otherwise.
  void verticalRunOpensWithEveryPosition() {
    // The stored flags are 100, so an opening that kept them would differ visibly from the three
    // true flags expected below.
    const char* stored =
        R"({"c":[true,false,false],"h":[{"hit":{"e":{"n":0,"x":2},"s":{"n":0,"x":10}},"id":0,"c":true}],)"
        R"("f":[{"c":["12345"]}],"e":{"e":{"n":0,"x":0},"s":{"n":0,"x":0}}})";
    Opened o("zxlx", kTitles3, stored);
    ZxLxController ctl;
    ctl.setContract(&o.contract);
    // This editor uses the short form, which sets neither hook on the contract; the full form in
    // comparisonRows sets both.
    QVERIFY(!o.contract.hasReadHook() && !o.contract.hasLoadHook());
    QCOMPARE(ctl.checks(), (QVariantList{true, true, true}));
    QCOMPARE(ctl.files()->count(), 1);
    // A list with one file opens expanded; the list of two files in comparisonSides does not.
    QVERIFY(ctl.files()->expanded());
    // From the 111 of the opening this gives 101. Had the stored 100 been kept, the result would
    // be 100 instead.
    ctl.onCheckChanged(1, false);
    ctl.setRowRange(0, 1, 2, 0, 3);
    ctl.setError(0, 1, 0, 0);
    ctl.files()->addText("67890");
    const Json out = o.okMap();
    QCOMPARE(Flags(out.at("c")), QStringLiteral("101"));
    QCOMPARE(J(out.at("h")),
             QStringLiteral(R"([{"hit":{"e":{"n":1,"x":2},"s":{"n":0,"x":3}},"id":0,"c":true}])"));
    // The added text becomes a file entry of its own after the stored one, so the model has edited
    // the record's list itself.
    QCOMPARE(J(out.at("f")), QStringLiteral(R"([{"c":["12345"]},{"c":["67890"]}])"));
    QCOMPARE(J(out.at("e")), QStringLiteral(R"({"e":{"n":0,"x":1},"s":{"n":0,"x":0}})"));
  }

  // Row edits: the tick and the drop-down notify; the ranges are kept in place.
  void hitRowEdits() {
    Opened o("zxzs", kTitles3);
    ZxGroupController ctl;
    ctl.setContract(&o.contract);
    QSignalSpy changed(&ctl, &EditorController::changed);
    // Index 3 exists in the zero record for three titles, while the index 9 used below lies
    // outside it and must change nothing.
    ctl.setRowActive(3, true);
    ctl.setRowHit(3, 1);
    ctl.setRowRange(3, 1, 1, 0, 2);
    ctl.setRowActive(9, true);  // no such row
    ctl.setRange(0, 2);
    // The two signals come from setRowActive and setRowHit on row 3. The two range edits store
    // without notifying, and the call for row 9 returns early.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(ctl.rowMaps().at(3).toMap().value("id").toInt(), 1);
    const Json out = o.okMap();
    QCOMPARE(J(out.at("hit").at(3)),
             QStringLiteral(R"({"hit":{"e":{"n":1,"x":1},"s":{"n":0,"x":2}},"id":1,"c":true})"));
    // The range 0~2 set above has reached the record, because a tolerance other than 0~0 is
    // written with err1 at 1~1.
    QCOMPARE(J(out.at("err1")), QStringLiteral(R"({"n":1,"x":1})"));
    QCOMPARE(Flags(out.at("ck")), QStringLiteral("111"));
  }

  // "zxzsdb": two lists, each bound to its own side.
  void comparisonSides() {
    Opened o("zxzsdb", kTitles3, R"({"fa":[{"c":["1"]},{"c":["2"]}]})");
    ZxDiffController ctl;
    ctl.setContract(&o.contract);
    QCOMPARE(ctl.filesA()->count(), 2);
    QVERIFY(!ctl.filesA()->expanded());
    QCOMPARE(ctl.filesB()->count(), 0);
    // One edit on each side: adding to B and removing from A would show up in the wrong list if
    // the two models were bound to the same one.
    ctl.filesB()->addText("3");
    ctl.filesA()->remove(0);
    const Json out = o.okMap();
    QCOMPARE(J(out.at("fa")), QStringLiteral(R"([{"c":["2"]}])"));
    QCOMPARE(J(out.at("fb")), QStringLiteral(R"([{"c":["3"]}])"));
    // The stored map has no c, yet the result has one true flag for each of the three titles.
    QCOMPARE(Flags(out.at("c")), QStringLiteral("111"));
  }

  // "zxzsdb.v2": the full form; "默认设置" gives three positions and one row whatever the
  // titles; rows are added for the flag count and removed by identity.
  void comparisonRows() {
    // Five titles meet two stored flags, so the checks below can tell whether the count comes from
    // the titles or from the record.
    Opened o("zxzsdb.v2", R"({"t":["1","2","3","4","5"]})",
             R"({"c":[true,true],"h":[],"fa":[{"c":["1"]}]})");
    ZxGroupDiffController ctl;
    ctl.setContract(&o.contract);
    QVERIFY(o.contract.hasReadHook() && o.contract.hasLoadHook());
    QCOMPARE(ctl.flagCount(), 2);
    QCOMPARE(ctl.rowMaps().size(), 0);
    ctl.doAdd();
    ctl.doAdd();
    // Each new row starts at the flag count on both sides, 2 here, not at the five titles.
    QCOMPARE(ZxZsDiffParams::fromMap(ctl.map()).text(),
             QStringLiteral("A(1) - B(0)|命中=(2:0~0)-(2:0~0)=0~0|命中=(2:0~0)-(2:0~0)=0~0|容错=0~0"));
    // The keys are read before the edits and stay valid, because the setters change rows in place
    // and do not read the record again.
    const QVariantList rows = ctl.rowMaps();
    const QString first = rows.at(0).toMap().value("key").toString();
    const QString second = rows.at(1).toMap().value("key").toString();
    QVERIFY(first != second);
    // Side 1 is B, so the second row becomes 2 against 0; the next two calls give A the range 0~1
    // and the difference 0~2.
    ctl.setSideHit(second, 1, 0);
    ctl.setSideRange(second, 0, 0, 1);
    ctl.setDiffRange(second, 0, 2);
    ctl.onRemove(first);
    // A key that matches no row must leave the list as it is.
    ctl.onRemove(QStringLiteral("no-such-row"));
    QCOMPARE(ctl.rowMaps().size(), 1);
    QCOMPARE(ctl.rowMaps().at(0).toMap().value("key").toString(), second);
    QCOMPARE(J(o.okMap().at("h")),
             QStringLiteral(R"([{"a":{"h":2,"r":{"n":0,"x":1}},"b":{"h":0,"r":{"n":0,"x":0}},"r":{"n":0,"x":2}}])"));

    // An empty variant makes the load hook open the default record, replacing the two flags, the
    // row and the file from before.
    QVERIFY(o.contract.load(QVariant()));
    QCOMPARE(ctl.flagCount(), 3);
    QCOMPARE(ctl.checks(), (QVariantList{true, true, true}));
    // A count of 0 shows that the model has been bound to the new record's empty list.
    QCOMPARE(ctl.filesA()->count(), 0);
    QCOMPARE(ZxZsDiffParams::fromMap(ctl.map()).text(),
             QStringLiteral("A(0) - B(0)|命中=(3:0~0)-(3:0~0)=0~0|容错=0~0"));
  }

  // Keno's hit distribution: a new condition has twenty flags and 21 inactive rows from 20
  // down to 0; a stored record with three flags opens with twenty; its rows stay its own.
  void kenoHitDistribution() {
    {
      // Each case has its own block, so the first controller and its contract are gone before the
      // second pair is made.
      Opened o("mzfb", Kl8Titles(), "null", ID::IdKl8);
      MzFbKl8Controller ctl;
      ctl.setContract(&o.contract);
      QVERIFY(!o.contract.hasReadHook());
      const Json out = o.okMap();
      QCOMPARE(Flags(out.at("c")), QString(20, u'1'));
      QCOMPARE(Ids(out.at("h")),
               QStringLiteral("20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1,0"));
      for (const Json& row : out.at("h")) QVERIFY(!row.at("c").get<bool>());
      QCOMPARE(J(out.at("f")), QStringLiteral("[]"));
      QCOMPARE(J(out.at("e")), QString::fromLatin1(kZero));
    }
    {
      // Three flags cannot match twenty titles and are replaced, but the two rows must survive; a
      // zero record would have 21.
      Opened o("mzfb", Kl8Titles(),
               R"({"c":[true,false,true],"h":[{"hit":{"e":{},"s":{}},"id":2,"c":true},)"
               R"({"hit":{"e":{},"s":{}},"id":1,"c":false}]})",
               ID::IdKl8);
      MzFbKl8Controller ctl;
      ctl.setContract(&o.contract);
      QCOMPARE(ctl.checks().size(), 20);
      QCOMPARE(ctl.rowMaps().size(), 2);
      QCOMPARE(Flags(o.okMap().at("c")), QString(20, u'1'));
    }
  }
};

// Runs the tests under a QCoreApplication, which is enough for signals and item models and needs
// no display.
QTEST_GUILESS_MAIN(ZxEditorsTest)
#include "zx_editors_test.moc"
