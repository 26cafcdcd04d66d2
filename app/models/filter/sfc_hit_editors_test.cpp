// The football pools' hit-count, batch and average-hit records and their editors' controllers
// without a window: golden maps and summaries, the media line's text form, how each
// controller opens, imports and hands over its record, the module table over every key, and
// every kind-1 entry of the real server's catalogues opening an editor.
#include "models/filter/sfc_hit_editors.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "lib/error.h"
#include "models/filter/editor_controller.h"
#include "models/filter/filter_fields.h"
#include "models/filter/module_registry.h"
#include "models/filter/num_registry.h"
#include "models/filter/sfc_hit_records.h"
#include "models/filter/sfc_records.h"
#include "models/filter/zx_records.h"
#include "services/device_data.h"
#include "services/session.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/real_server.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;
using kelto::app::testing::RealServer;

namespace {

// Shorthand for writing stored and expected maps as JSON literals in the test bodies.
Json P(const char* text) { return wire::ParseAny(text); }

// Comparing dumped text instead of values makes the goldens cover key order and number form too,
// so 0 and 0.0 count as different.
QString J(const Json& value) { return wire::ToQ(kelto::DumpJson(value)); }

// A tolerance with both of its ranges at zero, spliced into the longer goldens through their %1
// mark.
constexpr const char* kZero = R"({"e":{"n":0,"x":0},"s":{"n":0,"x":0}})";

// Builds a configuration whose "t" list holds the position titles; for 3 it is
// {"t":["1","2","3"]}. The editors take their number of checks from these titles.
QString PoolTitles(int n) {
  QStringList t;
  for (int i = 1; i <= n; ++i) t.append(QStringLiteral("\"%1\"").arg(i));
  return QStringLiteral(R"({"t":[%1]})").arg(t.join(u','));
}

// A contract for a node of module `id` with stored `p` (null: never edited).
struct Opened {
  ParamsController contract;
  // Must stay declared after the contract, because members are initialised in declaration order
  // and the spy connects to the contract at once.
  QSignalSpy results{&contract, &ParamsController::result};

  // Fills the node, the configuration and the game before a controller is attached, since the
  // controllers open their record from what the contract holds at setContract. The tests declare
  // this object ahead of the controller, so the contract outlives the pointer handed over.
  Opened(const char* id, const QString& config, const char* p = "null", ID game = ID::IdZc14) {
    Params node = Params::empty(QString::fromUtf8(id));
    node.p = P(p);
    contract.setNode(std::move(node));
    contract.setConfig(wire::ParseAny(config.toStdString()));
    contract.setGame(int(game));
  }
  // Presses the contract and parses the first argument of the newest result. The emission is taken
  // out of the spy, so a later call does not read the same one again; with no result at all it
  // returns an empty Json.
  Json okMap() {
    contract.pressed();
    if (results.isEmpty()) return Json();
    return P(results.takeLast().at(0).toString().toUtf8().constData());
  }
};

// Only the path is set and the lines stay empty, so the adding tests can use paths such as
// /d/a.txt that need not exist on disk.
FileCode File(const char* path) {
  FileCode f;
  f.f = QString::fromUtf8(path);
  return f;
}

std::vector<FileCode> Files(std::initializer_list<const char*> paths) {
  std::vector<FileCode> out;
  for (const char* p : paths) out.push_back(File(p));
  return out;
}

// The pairs of a comparison record as "a-b" of the file names, joined by ",".
QString Pairs(const PjMzDiffParams& p) {
  QStringList out;
  // Takes the first file of either side and ignores further ones; at(0) throws if a row has an
  // empty side, so a one-sided row cannot pass unnoticed.
  for (const PjMzDiffHitItem& row : p.h) out.append(row.fa.at(0).f + u'-' + row.fb.at(0).f);
  return out.join(u',');
}

// Turns a refused map into the plain word "throws", so that refusals and summaries are compared
// the same way. Only kelto::Error is caught; another exception type still ends the test.
template <typename Record>
QString Summary(const char* map) {
  try {
    return Record::fromMap(P(map)).text();
  } catch (const kelto::Error&) {
    return QStringLiteral("throws");
  }
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot of the same name without that ending.
class SfcHitEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  // Zero forms and maps read back, in the written key order, with their summaries.
  void recordMaps_data() {
    QTest::addColumn<QString>("map");
    // Holds two expectations in one string: the written map, then "|", then the summary.
    QTest::addColumn<QString>("text");
    const QString t14 =
        QStringLiteral("[true,true,true,true,true,true,true,true,true,true,true,true,true,true]");
    // A fresh condition starts with the range 1~3 and all fourteen flags on. The next row shows
    // that reading an empty map gives something else: no flags and 0~0.
    QTest::newRow("mzfb.max zero(14)")
        << J(MzMaxParams::zero(14).toMap())
        << QStringLiteral(R"({"c":%1,"h":{"n":1,"x":3},"f":[],"t":false}|文件=0 | 命中范围=1~3)")
               .arg(t14);
    QTest::newRow("mzfb.max {}")
        << J(MzMaxParams::fromMap(P("{}")).toMap())
        << R"({"c":[],"h":{"n":0,"x":0},"f":[],"t":false}|文件=0 | 命中范围=0~0)";
    // With "t" true the summary says 命中个数 instead of 命中. The range lacks "n", which reads as 0,
    // and a file entry without a path is written back without one.
    QTest::newRow("mzfb.max count")
        << J(MzMaxParams::fromMap(P(R"({"t":true,"f":[{"c":["3"]},{"c":[]}],"h":{"x":2}})"))
                 .toMap())
        << R"({"c":[],"h":{"n":0,"x":2},"f":[{"c":["3"]},{"c":[]}],"t":true}|文件=2 | 命中个数范围=0~2)";
    QTest::newRow("mzfb.max.diff zero(2)")
        << J(MzMaxDiffParams::zero(2).toMap())
        << R"({"c":[true,true],"h":{"n":0,"x":0},"fa":[],"fb":[],"t":false}|A(0) - B(0) | 命中范围=0~0)";
    // For two positions the fresh record has three rows, for 2, 1 and 0 hits, since no hit at all
    // is a case too.
    QTest::newRow("mzdb zero(2)")
        << J(MzDiffParams::zero(2).toMap())
        << QStringLiteral(
               R"({"c":[true,true],"h":[{"hit":%1,"ha":2,"hb":2,"c":false},{"hit":%1,"ha":1,"hb":1,"c":false},{"hit":%1,"ha":0,"hb":0,"c":false}],"fa":[],"fb":[],"e":%1}|A(0) - B(0))")
               .arg(QString::fromLatin1(kZero));
    QTest::newRow("mtfb zero(0)") << J(MtFbParams::zero(0).toMap())
                                  << QStringLiteral(R"({"c":[],"f":[],"e":%1}|文件=0|容错=0~0,0~0)")
                                         .arg(QString::fromLatin1(kZero));
    QTest::newRow("mzfb.pl zero") << J(MzFbPlParams::zero().toMap())
                                  << R"({"h":[],"e":{"n":0,"x":0}}|共有 0 个条件)";
    QTest::newRow("pjmz zero") << J(PjMzParams::zero().toMap())
                               << R"({"h":[],"e":{"n":0,"x":0}}|共有 0 个条件)";
    // The ranges of a row are decimal and are written as 0.0 or 2.0, with "s" ahead of "e", while
    // the tolerance of the whole record stays in whole numbers. Empty ranges read as zero.
    QTest::newRow("pjmz row")
        << J(PjMzParams::fromMap(P(R"({"h":[{"e":true,"r":{"e":{"n":1,"x":2},"s":{}}}],"e":{}})"))
                 .toMap())
        << R"({"h":[{"r":{"s":{"n":0.0,"x":0.0},"e":{"n":1.0,"x":2.0}},"f":[],"e":true}],"e":{"n":0,"x":0}}|共有 1 个条件)";
    // A fresh line is switched on and starts with "Y"; the row below reads an empty map, where the
    // missing flag means off and gives "N".
    QTest::newRow("mt zero") << J(MtParams::zero().toMap())
                             << QStringLiteral(
                                    R"({"t":"","c":true,"d":false,"v":"","e":%1}|Y|||0~0|0~0|保留)")
                                    .arg(QString::fromLatin1(kZero));
    QTest::newRow("mt {}") << J(MtParams::fromMap(P("{}")).toMap())
                           << QStringLiteral(
                                  R"({"t":"","c":false,"d":false,"v":"","e":%1}|N|||0~0|0~0|保留)")
                                  .arg(QString::fromLatin1(kZero));
  }
  void recordMaps() {
    QFETCH(QString, map);
    QFETCH(QString, text);
    // Cuts at the first bar only. That works because no golden map contains one, while the summary
    // after it may hold several, as in "文件=0 | 命中范围=1~3".
    const qsizetype bar = text.indexOf(u'|');
    QCOMPARE(map, text.left(bar));
    // The summary of the same map through the registry's factory or the record.
    const Json m = wire::ParseAny(map.toStdString());
    QString summary;
    // A text under "t" marks a media line, which is summarised through the record itself. The
    // maximum-hit records also have a "t", but theirs is a bool, so the type has to be tested and
    // not just the key.
    if (m.contains("t") && m.at("t").is_string()) {
      summary = MtParams::fromMap(m).text();
    } else {
      const QString tag = QString::fromUtf8(QTest::currentDataTag());
      // Chooses the factory by the start of the row's tag. Longer prefixes come first:
      // "mzfb.max.diff zero(2)" also starts with "mzfb.max" and would otherwise be read as the
      // record without two sides.
      ParamsFactory f = tag.startsWith(u"mzfb.max.diff") ? newMzMaxDiffParams
                        : tag.startsWith(u"mzfb.max")    ? newMzMaxParams
                        : tag.startsWith(u"mzdb")        ? newMzDiffParams
                        : tag.startsWith(u"mtfb")        ? newMtFbParams
                        : tag.startsWith(u"mzfb.pl")     ? newMzFbPlParams
                                                         : newPjMzParams;
      // A non-null pointer makes the factory read the stored map; a null one would give the fresh
      // record instead.
      summary = f(&m, Json())->text();
    }
    QCOMPARE(summary, text.mid(bar + 1));
  }

  // Required keys and kinds: a record that cannot be read.
  void unreadableRecords() {
    // The list "h" may be missing, but the record's tolerance "e" may not.
    QCOMPARE(Summary<MzFbPlParams>(R"({"h":[]})"), QStringLiteral("throws"));
    QCOMPARE(Summary<PjMzParams>(R"({"h":[]})"), QStringLiteral("throws"));
    // The row has its pair of ranges but lacks its own "e" flag, and one unreadable row makes the
    // whole record unreadable.
    QCOMPARE(Summary<PjMzDiffParams>(R"({"h":[{"r":{"e":{},"s":{}}}],"e":{}})"),
             QStringLiteral("throws"));
    // A missing "t" would read as false; a value of the wrong type is refused, not converted.
    QCOMPARE(Summary<MzMaxParams>(R"({"t":"yes"})"), QStringLiteral("throws"));
    // The tolerance as a whole is optional here, but once present it needs both of its ranges, and
    // "s" is missing.
    QCOMPARE(Summary<MzDiffParams>(R"({"e":{"e":{}}})"), QStringLiteral("throws"));
    // The readable counterpart: empty ranges inside a tolerance are accepted, and a range with
    // only "x" is enough for the record.
    QCOMPARE(Summary<MzFbPlParams>(R"({"h":[{"e":{"e":{},"s":{}}}],"e":{"x":1}})"),
             QStringLiteral("共有 1 个条件"));
  }

  // The media line's text form: six fields split at "|" or tabs; both remove words read; a
  // line of another number of fields is a zero line holding the whole text.
  void mediaLines_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("fields");  // on|name|tickets|match|fault|delete
    QTest::addColumn<QString>("out");
    // A complete line survives reading and writing unchanged. The commas inside the tickets field
    // do not separate fields.
    QTest::newRow("keep") << "N|报A|1,3,0|1~3|0~1|保留"
                          << "0|报A|1,3,0|1~3|0~1|0"
                          << "N|报A|1,3,0|1~3|0~1|保留";
    // Tabs are tried only when the text has no "|", and the line is written back with bars.
    QTest::newRow("tabs") << "N\t报A\t1,3,0\t1~3\t0~1\t保留"
                          << "0|报A|1,3,0|1~3|0~1|0"
                          << "N|报A|1,3,0|1~3|0~1|保留";
    QTest::newRow("remove") << "Y|a|33333333333333|12~14|0~14|删除"
                            << "1|a|33333333333333|12~14|0~14|1"
                            << "Y|a|33333333333333|12~14|0~14|删除";
    // Reading is more lenient than writing: 滤除 and the range 1-2 are both understood but come back
    // as 删除 and 1~2.
    QTest::newRow("old remove word") << "Y|a|3|1-2|0~1|滤除"
                                     << "1|a|3|1~2|0~1|1"
                                     << "Y|a|3|1~2|0~1|删除";
    // With five fields nothing is picked out: the whole text lands in the tickets, and the line
    // stays on with zero ranges. The written form then has ten fields, so reading it again would
    // wrap it once more.
    QTest::newRow("five fields") << "Y|a|3|1~2|0~1"
                                 << "1||Y|a|3|1~2|0~1|0~0|0~0|0"
                                 << "Y||Y|a|3|1~2|0~1|0~0|0~0|保留";
    QTest::newRow("seven fields") << "Y|a|3|1~2|0~1|保留|x"
                                  << "1||Y|a|3|1~2|0~1|保留|x|0~0|0~0|0"
                                  << "Y||Y|a|3|1~2|0~1|保留|x|0~0|0~0|保留";
    // Tickets alone become a complete six-field line, which from then on reads back to the same
    // values.
    QTest::newRow("bare tickets") << "3,1,0"
                                  << "1||3,1,0|0~0|0~0|0"
                                  << "Y||3,1,0|0~0|0~0|保留";
  }
  void mediaLines() {
    QFETCH(QString, in);
    QFETCH(QString, fields);
    QFETCH(QString, out);
    const MtParams m = MtParams::fromText(in);
    // Joins the fields in the order of the "fields" column, with the two flags as 1 or 0, so that
    // a failure shows all six at once.
    QCOMPARE(QStringList({m.c ? "1" : "0", m.t, m.v, m.e.e.text(), m.e.s.text(), m.d ? "1" : "0"})
                 .join(u'|'),
             fields);
    QCOMPARE(m.text(), out);
  }

  void mediaFieldsRefuseSeparators() {
    // The separators are dropped, not replaced, so the text around them closes up.
    QCOMPARE(MtLine::fieldText(QStringLiteral("报|A\tB")), QStringLiteral("报AB"));
    MtLine line;
    QSignalSpy edited(&line, &MtLine::edited);
    line.setName(QStringLiteral("|"));
    // The name "|" is empty after stripping and equals the name already there, so no edit is
    // reported.
    QCOMPARE(edited.count(), 0);
    // Stripping applies to tickets too: "3|1" becomes "31" and no longer shows two parts.
    line.setTickets(QStringLiteral("3|1"));
    QCOMPARE(line.text(), QStringLiteral("Y||31|0~0|0~0|保留"));
    // A template takes name, rule and ranges; the tickets and the on flag stay.
    line.setOn(false);
    // The template is passed as a variant map of a full line, including tickets "9" and a set
    // flag, to show that both are ignored while 报B, the ranges and 删除 are taken over.
    line.applyTemplate(
        ToVariant(MtParams::fromText(QStringLiteral("Y|报B|9|1~3|0~1|删除")).toMap()).toMap());
    QCOMPARE(line.text(), QStringLiteral("N|报B|31|1~3|0~1|删除"));
    // The subtitle says 滤除 where the written line says 删除; the two wordings differ on purpose in
    // this check, so a shared constant would fail it.
    QCOMPARE(MtParams::fromText(line.text()).subtitle(), QStringLiteral("1~3,0~1|滤除"));
  }

  // "mzfb" repairs a flag list that does not fit the titles; "mzdb" opens its record as stored.
  void hitCountOpenings() {
    // Two stored flags meet fourteen titles; the editor must end up with fourteen checks.
    Opened fb("mzfb", PoolTitles(14), R"({"c":[true,false],"h":[]})");
    MzFbController mzfb;
    mzfb.setContract(&fb.contract);
    QVERIFY(!fb.contract.hasReadHook());
    QCOMPARE(mzfb.checks().size(), 14);
    Opened fresh("mzfb", PoolTitles(14));
    MzFbController zero;
    zero.setContract(&fresh.contract);
    // Fourteen positions give fifteen rows, because the hit counts run from 14 down to 0.
    QCOMPARE(zero.record().h.size(), size_t(15));
    QCOMPARE(zero.record().text(), QStringLiteral("文件=0|未设置|容错=0~0,0~0"));

    Opened db("mzdb", PoolTitles(14), R"({"c":[true,false]})");
    MzDiffController mzdb;
    mzdb.setContract(&db.contract);
    // The two stored flags are handed back untouched although the configuration has fourteen
    // titles.
    QCOMPARE(J(db.okMap().at("c")), QStringLiteral("[true,false]"));
    Opened dbNew("mzdb", PoolTitles(14));
    MzDiffController mzdbNew;
    mzdbNew.setContract(&dbNew.contract);
    const Json rows = dbNew.okMap().at("h");
    QCOMPARE(rows.size(), size_t(15));
    QCOMPARE(rows.front().at("ha").get<int>(), 14);
    QCOMPARE(rows.back().at("hb").get<int>(), 0);
    // The arguments are the row, the side and the value; side 1 changes "hb" of the first row to
    // 3.
    mzdbNew.setRowHit(0, 1, 3);
    QCOMPARE(mzdbNew.record().h[0].hb, 3);

    // Without titles in the configuration the fresh record gets no flags at all.
    Opened mt("mtfb", QStringLiteral("{}"));
    MtFbController mtfb;
    mtfb.setContract(&mt.contract);
    QCOMPARE(J(mt.okMap()),
             QStringLiteral(R"({"c":[],"f":[],"e":%1})").arg(QString::fromLatin1(kZero)));
  }

  // The maximum-hit editors have the full form: the statistic and "默认设置".
  void maximumHit() {
    // Stored with one flag for fourteen titles and the count statistic on, so both the repair of
    // the flags and the later reset have something to change.
    Opened o("mzfb.max", PoolTitles(14), R"({"c":[true],"t":true,"h":{"n":2,"x":5}})");
    MzMaxController ctl;
    ctl.setContract(&o.contract);
    QVERIFY(o.contract.hasLoadHook());
    QVERIFY(ctl.count());
    QCOMPARE(ctl.checks().size(), 14);
    // An invalid variant, as an undecided check box may send, counts as false.
    ctl.onCheckCountChanged(QVariant());
    QVERIFY(!ctl.count());
    QVERIFY(o.contract.load(QVariant()));
    // Loading the defaults replaces the whole record, so the stored range 2~5 is back at 1~3.
    QCOMPARE(J(ctl.map()), J(MzMaxParams::zero(14).toMap()));

    Opened d("mzfb.max.diff", PoolTitles(14));
    MzMaxDiffController diff;
    diff.setContract(&d.contract);
    diff.onCheckCountChanged(true);
    // The lower bound of a comparison may lie below zero and is kept as -1.
    diff.setRange(-1, 2);
    QCOMPARE(diff.record().text(), QStringLiteral("A(0) - B(0) | 命中个数范围=-1~2"));
  }

  // The batch: one condition for all files or one per file, each with its own copies.
  void batchAdd() {
    Opened o("mzfb.pl", PoolTitles(3));
    MzFbPlController ctl;
    ctl.setContract(&o.contract);
    QVERIFY(ctl.mulFile());
    // Changes the defaults that new conditions are copied from, so it has to come before the files
    // are added.
    ctl.setRowActive(0, true);
    ctl.add(Files({"/d/a.txt", "/d/b.txt", "/d/c.txt"}));
    QCOMPARE(ctl.entries().at(0).toMap().value("title").toString(),
             QStringLiteral("1. a.txt , b.txt , c.txt"));
    ctl.onChangeMulFile(false);
    ctl.add(Files({"/d/a.txt", "/d/b.txt", "/d/c.txt"}));
    // One condition for the first three files and then one for each of the same three again: 1 + 3
    // = 4. Repeated files are not merged.
    QCOMPARE(ctl.record().h.size(), size_t(4));
    QCOMPARE(ctl.entries().at(3).toMap().value("title").toString(), QStringLiteral("4. c.txt"));
    // Later edits of the defaults or of one condition touch no other.
    ctl.setRowActive(0, false);
    // Row 1 of the defaults becomes 1~2, and the next call sets row 1 of condition 1 to 5~6. The
    // checks below must find 6 only in that condition, 2 only in the defaults and 0 in condition
    // 2.
    ctl.setRowRange(1, 1, 2, 0, 0);
    ctl.setEntryRowRange(1, 1, 5, 6, 0, 0);
    ctl.onCheckChanged(0, false);
    QVERIFY(ctl.record().h[0].h[0].c);
    QCOMPARE(ctl.record().h[2].h[1].hit.e.x, 0);
    QCOMPARE(ctl.record().h[1].h[1].hit.e.x, 6);
    QVERIFY(ctl.record().h[3].c[0]);
    QCOMPARE(ctl.cloneHit()[1].hit.e.x, 2);
    // Swiping the second of the last three renumbers the third.
    ctl.remove(2);
    // Before the removal the numbers ran 1 (all files), 2 (a), 3 (b), 4 (c). Index 2 is b, so c
    // moves up and its title is counted anew.
    QCOMPARE(ctl.entries().at(2).toMap().value("title").toString(), QStringLiteral("3. c.txt"));
    QCOMPARE(o.okMap().at("h").size(), size_t(3));
  }

  // ".txt" only, exactly so written; the full path, without lines while content is off;
  // an unreadable file adds nothing and is named.
  void batchImport() {
    QTemporaryDir dir;
    // QVERIFY inside the lambda returns from the lambda only; a failed open is recorded but does
    // not stop the test body at that point.
    auto write = [&](const char* name, const QByteArray& bytes) {
      QFile f(dir.filePath(QString::fromUtf8(name)));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    write("a.txt", "33333333333333\n");
    write("b.zsm", "1\n");
    write("B.TXT", "1\n");
    write("bad.txt", "\xff\xfe\x00\x80");
    // A folder can carry the right ending too; it must be passed over without a message.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.txt")));
    Opened o("mzfb.pl", PoolTitles(14));
    MzFbPlController ctl;
    ctl.setContract(&o.contract);
    ctl.onChangeMulFile(false);
    QSignalSpy messages(&ctl, &MzFbPlController::message);
    ctl.loadPaths({dir.filePath("a.txt"), dir.filePath("b.zsm"), dir.filePath("B.TXT"),
                   dir.filePath("sub.txt")});
    // The files are read asynchronously, so the record is polled. Waiting until the controller is
    // no longer busy keeps the second import from overlapping the first.
    QTRY_COMPARE(ctl.record().h.size(), size_t(1));
    QTRY_VERIFY(!ctl.busy());
    QCOMPARE(ctl.record().h[0].f[0].f, dir.filePath("a.txt"));
    QCOMPARE(ctl.record().h[0].f[0].c, QStringList{QStringLiteral("33333333333333")});
    // A readable file travels with the unreadable one, to show that the import is all or nothing:
    // a.txt is not added a second time.
    ctl.loadPaths({dir.filePath("a.txt"), dir.filePath("bad.txt")});
    QTRY_COMPARE(messages.count(), 1);
    // The message names the file without its folder. A count of one also shows that the first
    // import, with its skipped entries, reported nothing.
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("无法读取文件：bad.txt"));
    QCOMPARE(ctl.record().h.size(), size_t(1));
  }

  // The average hits: one row for all files or one per file; the four adding modes.
  void averageHitRows() {
    Opened o("pjmz", QStringLiteral("null"));
    PjMzController ctl;
    ctl.setContract(&o.contract);
    // The first two numbers go to range "e" (0.5~1) and the last two to "s" (0~2), as the golden
    // at the end shows.
    ctl.setDefaultRange(0.5, 1, 0, 2);
    ctl.add(Files({"/d/a.txt", "/d/b.txt", "/d/c.txt"}));
    ctl.onChangeMulFile(false);
    ctl.add(Files({"/d/a.txt", "/d/b.txt"}));
    // One row for the three files together, then one for each of two files: 1 + 2 = 3.
    QCOMPARE(ctl.record().h.size(), size_t(3));
    QCOMPARE(ctl.rowMaps().at(0).toMap().value("title").toString(),
             QStringLiteral("a.txt , b.txt , c.txt"));
    // Only row 1 may change. Row 2 was made from the same defaults and must keep 1.0, and the
    // defaults themselves keep 0.5.
    ctl.setRowRange(1, 3, 4, 0, 0);
    QCOMPARE(ctl.record().h[2].r.e.x, 1.0);
    QCOMPARE(ctl.defaultRange().value("e").toMap().value("n").toDouble(), 0.5);
    QCOMPARE(
        J(o.okMap().at("h").at(2)),
        QStringLiteral(
            R"({"r":{"s":{"n":0.0,"x":2.0},"e":{"n":0.5,"x":1.0}},"f":[{"c":[],"f":"/d/b.txt"}],"e":true})"));
  }

  void comparisonModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("pairs");
    // Mode 1 pairs each file with all later ones, so four files give 3 + 2 + 1 = 6 rows.
    QTest::newRow("全对比 4") << 1 << 4 << "f0-f1,f0-f2,f0-f3,f1-f2,f1-f3,f2-f3";
    // Mode 2 pairs neighbours, and a file in the middle appears in two rows: four files give
    // three.
    QTest::newRow("顺序对比 4") << 2 << 4 << "f0-f1,f1-f2,f2-f3";
    QTest::newRow("奇偶对比 4") << 3 << 4 << "f0-f1,f2-f3";
    // Mode 3 takes the files two by two without reuse, so with five the last one, f4, has no
    // partner and is left out.
    QTest::newRow("奇偶对比 5") << 3 << 5 << "f0-f1,f2-f3";
    QTest::newRow("全对比 1") << 1 << 1 << "";
    // In mode 0 adding files creates no rows.
    QTest::newRow("自定义 4") << 0 << 4 << "";
  }
  void comparisonModes() {
    QFETCH(int, mode);
    QFETCH(int, files);
    QFETCH(QString, pairs);
    Opened o("pjmz.diff", QStringLiteral("null"));
    PjMzDiffController ctl;
    ctl.setContract(&o.contract);
    // The mode has to be set first, because the pairs are formed while the files are being added.
    ctl.onChangeAddGroupValue(mode);
    std::vector<FileCode> picked;
    for (int i = 0; i < files; ++i)
      picked.push_back(File(QStringLiteral("f%1").arg(i).toUtf8().constData()));
    ctl.add(picked);
    QCOMPARE(Pairs(ctl.record()), pairs);
  }

  void customComparisonRow() {
    Opened o("pjmz.diff", QStringLiteral("null"));
    PjMzDiffController ctl;
    ctl.setContract(&o.contract);
    QSignalSpy messages(&ctl, &PjMzDiffController::message);
    // Both groups are empty, yet only group A is named; group B is reported on the second try,
    // once A is filled.
    ctl.addParams0();
    ctl.groupA()->addText(QStringLiteral("33333333333333"));
    ctl.addParams0();
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("A组号码为空"));
    QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("B组号码为空"));
    ctl.groupB()->addText(QStringLiteral("11111111111111"));
    ctl.addParams0();
    // Clearing the group after the row was made shows that the row owns a copy of its tickets.
    ctl.groupA()->clear();
    QCOMPARE(ctl.record().h.size(), size_t(1));
    QCOMPARE(ctl.record().h[0].fa.at(0).c, QStringList{QStringLiteral("33333333333333")});
    // Pasted tickets have no file name, so the row shows the tickets themselves.
    QCOMPARE(ctl.rowMaps().at(0).toMap().value("a").toString(), QStringLiteral("33333333333333"));
    ctl.clean();
    QCOMPARE(J(o.okMap()), QStringLiteral(R"({"h":[],"e":{"n":0,"x":0}})"));
  }

  // The module table: every key, one line per (game, id), with its editor and factory.
  void moduleTable_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("editor");
    // The factories are compared by address; void* is a type that Qt Test can already carry in a
    // column.
    QTest::addColumn<void*>("factory");
    auto row = [](const char* id, ID game, const char* editor, ParamsFactory f) {
      // The tag joins id and game, since the same id appears under several games.
      QTest::addRow("%s %d", id, int(game))
          << QString::fromLatin1(id) << int(game) << QString::fromLatin1(editor)
          << reinterpret_cast<void*>(f);
    };
    for (const char* id : {"jobl", "dxbl", "zxpp", "emzx"}) {
      row(id, ID::IdP3, "JoBlWidget", newJoBlParams);
    }
    for (const char* id : {"joxt", "dxxt", "xt.012lu"})
      row(id, ID::IdSsq, "JoXtWidget", newJoXtParams);
    for (const char* id : {"s.qj", "hmlx", "emc", "s.em"})
      row(id, ID::IdP5, "ZoneWidget", newZoneParams);
    row("zxzsdb", ID::IdP3, "ZxDiffWidget", newZxDiffParams);
    row("zxzsdb.v2", ID::IdP3, "ZxZsDiffWidget", newZxDiffV2Params);
    row("zxlx", ID::IdZc14, "ZxLxWidget", newZxLxParams);
    row("zxzs", ID::IdP5, "ZxZsWidget", newZxZsParams);
    for (ID g : {ID::IdZc14, ID::IdRx9, ID::IdJqc}) {
      row("pjmz", g, "PjMzWidget", newPjMzParams);
      row("pjmz.diff", g, "PjMzDiffWidget", newPjMzDiffParams);
    }
    // Keno has its own editor for "mzfb" but shares the record factory with the football games.
    row("mzfb", ID::IdKl8, "MzFbKl8Widget", newMzFbParams);
    row("mzfb", ID::IdZc14, "MzFbWidget", newMzFbParams);
    row("mzfb", ID::IdRx9, "MzFbWidget", newMzFbParams);
    row("mzfb.pl", ID::IdZc14, "MzFbPlWidget", newMzFbPlParams);
    row("mzdb", ID::IdZc14, "MzDiffWidget", newMzDiffParams);
    row("mzfb.max", ID::IdZc14, "MzMaxWidget", newMzMaxParams);
    row("mzfb.max.diff", ID::IdRx9, "MzMaxDiffWidget", newMzMaxDiffParams);
    row("mtfb", ID::IdZc14, "MtFbWidget", newMtFbParams);
    row("fzmz", ID::IdZc14, "FzMzWidget", newFzMzParams);
    row("fzmz.diff", ID::IdRx9, "FzMzDiffWidget", newFzMzDiffParams);
    row("tdtc", ID::IdZc14, "TdTcWidget", newTdTcParams);
    row("jbpx", ID::IdZc14, "JbPxWidget", newJbPxParams);
    row("plh.g", ID::IdZc14, "FzPlWidget", newPlFzParams);
    row("plj.g", ID::IdRx9, "FzPlWidget", newPlFzParams);
    row("pl.v", ID::IdZc14, "PlValueWidget", newPlzParams);
    for (const char* id : {"sph", "spj", "jj", "plh", "plh.s", "plh.p", "plh.f", "plj", "plj.s",
                           "plj.p", "plj.f", "plh.sp", "plh.cp", "plh.mp", "glh", "glj"}) {
      row(id, ID::IdZc14, "SpHzWidget", newSpHzParams);
    }
    row("zygs", ID::IdQxc, "JsWidget", newJsParams);
    row("lhjj", ID::IdKl8, "Kl8LhJjWidget", newHmPpParams);
    for (ID g : {ID::IdKl8, ID::IdP5, ID::IdP3, ID::Id3d, ID::Id15x5}) {
      row("kjgl", g, "Kl8LsGlWidget", newLsGlParams);
    }
    // These three games have different editors for "kjgl" over one common factory, so the editor
    // and the factory are looked up independently.
    row("kjgl", ID::IdQxc, "QxcLsGlWidget", newDltLsGlParams);
    row("kjgl", ID::IdDlt, "DltLsGlWidget", newDltLsGlParams);
    row("kjgl", ID::IdSsq, "SsqLsGlWidget", newDltLsGlParams);
    for (ID g : {ID::IdKl8, ID::IdQxc, ID::IdP5, ID::IdDlt, ID::IdSsq, ID::IdQlc, ID::Id15x5}) {
      row("hz.g", g, "HzFzWidget", newHzFzParams);
    }
    row("hmpp", ID::IdDlt, "DltHmPpWidget", newHmPpDltParams);
    row("hmpp", ID::IdSsq, "SsqHmPpWidget", newHmPpDltParams);
    for (ID g : {ID::IdKl8, ID::IdQlc, ID::Id15x5}) row("hmpp", g, "Kl8HmPpWidget", newHmPpParams);
    // Outside the table: no editor, the value-set summary.
    row("kjgl", ID::IdZc14, "", newHzParams);
    row("hz.g", ID::IdP3, "", newHzParams);
    row("no.such", ID::IdZc14, "", newHzParams);
  }
  void moduleTable() {
    QFETCH(QString, id);
    QFETCH(int, game);
    QFETCH(QString, editor);
    QFETCH(void*, factory);
    const ModuleTable& table = ModuleTable::Default();
    QCOMPARE(table.modEdit(ID(game), id), editor);
    // Requires the very same function, not merely one that gives an equal summary.
    QCOMPARE(reinterpret_cast<void*>(table.modParams(ID(game), id)), factory);
  }

  // Every kind-1 entry that the real server's catalogues list (names not starting with "#")
  // has an editor in the table.
  void servedCatalogues() {
    if (!RealServer::Available(kelto::app::testing::ServerBinary())) {
      QSKIP("kelto_server is not built");
    }
    QTemporaryDir files;
    DeviceData device;
    // Points the documents and files folders into the temporary directory, so the run leaves
    // nothing in the user's own.
    device.initPathInfo({files.filePath("documents"), files.filePath("files")},
                        QStringLiteral("x"));
    RealServer server;
    const QString base = server.start(kelto::app::testing::ServerBinary());
    QVERIFY(!base.isEmpty());
    device.setServer(base);
    Session session(device);
    QStringList missing;
    int seen = 0;
    // Walks the game numbers from 1 up to and including the last one named here, so each of them
    // must answer the catalogue request.
    for (int g = 1; g <= int(ID::IdDcCbf); ++g) {
      const auto got = testing::Await<ModuleInfoList>(
          [&](auto done) { session.getFilterModule(ID(g), &session, done); }, 15000);
      QVERIFY2(got.ok(), qPrintable(got.error()));
      for (const ModuleInfo& m : got.value().i) {
        if (m.w != 1 || m.h.n.startsWith(u'#')) continue;
        ++seen;
        if (ModuleTable::Default().modEdit(ID(g), m.k).isEmpty()) {
          // Collected as "game:id" instead of failing at once, so one run lists all gaps.
          missing.append(QString::number(g) + u':' + m.k);
        }
      }
    }
    // Guards against an empty pass: catalogues without a single kind-1 entry would leave the
    // missing list empty as well.
    QVERIFY(seen > 0);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    server.stop();
  }
};

// Runs the tests under a core application without a GUI, which still supplies the event loop that
// the imports and server calls depend on.
QTEST_GUILESS_MAIN(SfcHitEditorsTest)
#include "sfc_hit_editors_test.moc"
