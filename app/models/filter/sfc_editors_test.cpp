// The football-pool records and their editors' controllers without a window: golden maps and
// summaries of the peak-hit, same-right and match records, what makes a reading fail, the
// registry rows, and how each controller opens, edits and hands over its record.
#include "models/filter/sfc_editors.h"

#include <QSignalSpy>
#include <QTest>

#include "lib/error.h"
#include "models/filter/editor_controller.h"
#include "models/filter/module_registry.h"
#include "models/filter/sfc_records.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;

namespace {

// ParseAny is given the raw literal, so the rows below can hold any JSON value, including null and
// a bare list.
Json P(const char* text) { return wire::ParseAny(text); }

// Results are compared as dumped text, so key order and number spelling count too: a bound written
// 6 instead of 6.0 would fail a row.
QString J(const Json& value) { return wire::ToQ(kelto::DumpJson(value)); }

// The record read from `map` ("zero": its zero form, 14 positions for the file records),
// written back and summarised as "<map> <text>", or "throws".
template <typename Record>
QString Golden(const QByteArray& map) {
  // Reading, writing back and summarising all sit inside the try, and only kelto::Error becomes
  // "throws". Another exception type escapes and fails the test instead of passing as an expected
  // refusal.
  try {
    Record r;
    if (map == "zero") {
      // The match records have a zero() without arguments, the file records take the number of
      // positions. The test is made at compile time on a template argument, so the branch that
      // does not fit the record is never instantiated.
      if constexpr (requires { Record::zero(); }) {
        r = Record::zero();
      } else {
        r = Record::zero(14);
      }
    } else {
      r = Record::fromMap(P(map.constData()));
    }
    return J(r.toMap()) + u' ' + r.text();
  } catch (const kelto::Error&) {
    return QStringLiteral("throws");
  }
}

// Written without spaces to match the compact dump, so it can be pasted into a golden text:
// Trues(2) is [true,true].
QString Trues(int n) {
  QStringList t;
  for (int i = 0; i < n; ++i) t.append(QStringLiteral("true"));
  return u'[' + t.join(u',') + u']';
}

// The titles are texts, "1" to "14", under the key "t". Their number is what gives the controllers
// 14 positions.
QString Titles14() {
  QStringList t;
  for (int i = 1; i <= 14; ++i) t.append(QStringLiteral("\"%1\"").arg(i));
  return QStringLiteral(R"({"t":[%1]})").arg(t.join(u','));
}

// A contract for a node of module `id` with stored `p` (null: never edited).
struct Opened {
  // Declared before the spy because the spy's initialiser takes its address. Swapping the two
  // would connect to an object not yet constructed.
  ParamsController contract;
  QSignalSpy results{&contract, &ParamsController::result};

  // The default "null" stands for a condition never edited and opens the zero form; "{}" is a
  // stored map without keys and goes through the record's reader. The two differ: for "pl.v" the
  // first chooses 1,2,3 and the second nothing. Node, config and game are set before a controller
  // is attached, so setContract() finds them ready.
  Opened(const char* id, const char* p = "null", const QString& config = Titles14()) {
    Params node = Params::empty(QString::fromUtf8(id));
    node.p = P(p);
    contract.setNode(std::move(node));
    contract.setConfig(wire::ParseAny(config.toStdString()));
    contract.setGame(int(ID::IdZc14));
  }
  // Presses OK and returns the newest result, parsed and dumped again. The result is taken out of
  // the spy, so a later press that sends nothing gives "(nothing)" rather than the old record.
  QString ok() {
    contract.pressed();
    if (results.isEmpty()) return QStringLiteral("(nothing)");
    return J(P(results.takeLast().at(0).toString().toUtf8().constData()));
  }
};

QString Ints(const QVariantList& list) {
  QStringList out;
  for (const QVariant& v : list) out.append(QString::number(v.toLongLong()));
  return out.join(u',');
}

// One digit per position, so the digit at index k belongs to chip k and position k+1.
QString Marks(const QVariantList& flags) {
  QString out;
  for (const QVariant& f : flags) out += f.toBool() ? u'1' : u'0';
  return out;
}

}  // namespace

// Qt Test runs each private slot, and a slot ending in _data supplies the rows for the slot of the
// same name. In the tests a controller is declared after the Opened whose contract it uses, so it
// is destroyed first; keep that order in new tests.
class SfcEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each record: its zero form and maps read back, keys in the written order, with the
  // summary; the gaps and kinds that make a reading fail.
  void records_data() {
    // "kind" only selects the record type in records(). It is not a module id: "plfz" and "plv"
    // appear in no registry row.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("golden");
    const QString t14 = Trues(14);
    QTest::newRow("fzmz zero") << "fzmz"
                               << "zero"
                               << R"({"c":)" + t14 +
                                      R"(,"h":{"n":0,"x":14},"f":[]} 文件=0|峰值=0~14)";
    // An empty map is not the zero form: the flags come back as [] and the range as 0~0, where the
    // zero form has 14 flags and 0~14.
    QTest::newRow("fzmz {}") << "fzmz"
                             << "{}"
                             << R"({"c":[],"h":{"n":0,"x":0},"f":[]} 文件=0|峰值=0~0)";
    // A reference without "c" gets an empty list, while one without "f" is written back without
    // that key. Input order f, h, c comes out as c, h, f, and the summary counts both entries
    // whichever way they name their tickets.
    QTest::newRow("fzmz files")
        << "fzmz"
        << R"({"f":[{"f":"/a.txt"},{"c":["3"]}],"h":{"x":3},"c":[false]})"
        << R"({"c":[false],"h":{"n":0,"x":3},"f":[{"c":[],"f":"/a.txt"},{"c":["3"]}]} 文件=2|峰值=0~3)";
    // A bound given as text is refused, not converted.
    QTest::newRow("fzmz text bound") << "fzmz"
                                     << R"({"h":{"n":"1"}})"
                                     << "throws";
    QTest::newRow("fzmz flag as number") << "fzmz"
                                         << R"({"c":[1]})"
                                         << "throws";
    QTest::newRow("fzmz files not a list") << "fzmz"
                                           << R"({"f":{}})"
                                           << "throws";
    QTest::newRow("fzmz.diff zero")
        << "fzmz.diff"
        << "zero"
        << R"({"c":)" + t14 + R"(,"h":{"n":0,"x":0},"fa":[],"fb":[]} A(0) - B(0) =0~0)";
    // The lower bound may be negative, here -1, because the summary compares A minus B. Each {}
    // still counts as a file entry.
    QTest::newRow("fzmz.diff read")
        << "fzmz.diff"
        << R"({"fa":[{}],"fb":[{},{}],"h":{"n":-1,"x":2}})"
        << R"({"c":[],"h":{"n":-1,"x":2},"fa":[{"c":[]}],"fb":[{"c":[]},{"c":[]}]} A(1) - B(2) =-1~2)";
    QTest::newRow("tdtc zero") << "tdtc"
                               << "zero"
                               << R"({"t":0,"c":)" + t14 +
                                      R"(,"h":{"n":0,"x":14},"fa":[],"fb":[]} 文件=0|峰值=0~14)";
    // The summary says 1 although "fb" holds two entries, because only "fa" is counted. The
    // unknown key "e" is dropped, and its n does not leak into "h".
    QTest::newRow("tdtc counts A only")
        << "tdtc"
        << R"({"t":2,"fa":[{}],"fb":[{},{}],"e":{"n":1}})"
        << R"({"t":2,"c":[],"h":{"n":0,"x":0},"fa":[{"c":[]}],"fb":[{"c":[]},{"c":[]}]} 文件=1|峰值=0~0)";
    // "t" is required here, unlike in "jbpx" below, where a missing "t" reads as 0. The unreadable
    // cases further down rely on this.
    QTest::newRow("tdtc {}") << "tdtc"
                             << "{}"
                             << "throws";
    QTest::newRow("tdtc text mode") << "tdtc"
                                    << R"({"t":"0"})"
                                    << "throws";
    QTest::newRow("jbpx zero")
        << "jbpx"
        << "zero"
        << R"({"v":[1,2,3],"d":false,"r":{"n":1,"x":3},"t":1} 保留|1~3|赔序[1,2,3])";
    // The fallbacks for missing keys differ from the zero form: the range reads 1~1 instead of 1~3
    // and the mode 0 instead of 1, which also changes the label in the summary.
    QTest::newRow("jbpx {}") << "jbpx"
                             << "{}"
                             << R"({"v":[],"d":false,"r":{"n":1,"x":1},"t":0} 保留|1~1|场序[])";
    // Mode 2 is written back as 2, yet it is summarised with the same label as mode 1.
    QTest::newRow("jbpx mode 2 kept")
        << "jbpx"
        << R"({"t":2,"d":true,"v":[14,9]})"
        << R"({"v":[14,9],"d":true,"r":{"n":1,"x":1},"t":2} 删除|1~1|赔序[14,9])";
    QTest::newRow("jbpx text mode") << "jbpx"
                                    << R"({"t":"1"})"
                                    << "throws";
    // These bounds are whole numbers, so 1.5 throws. The "plfz" rows below accept 0.5 in the same
    // place.
    QTest::newRow("jbpx real rank") << "jbpx"
                                    << R"({"r":{"n":1.5}})"
                                    << "throws";
    QTest::newRow("plh.g zero")
        << "plfz"
        << "zero"
        << R"({"v":[1,2,3],"d":false,"r":{"n":1.0,"x":6.0},"t":0} 保留|1.0~6.0|场序[1,2,3])";
    QTest::newRow("plh.g {}")
        << "plfz"
        << "{}"
        << R"({"v":[],"d":false,"r":{"n":1.0,"x":1.0},"t":0} 保留|1.0~1.0|场序[])";
    // A whole number is accepted for a real bound and comes back with a decimal: 12 is written as
    // 12.0.
    QTest::newRow("plh.g mode 2")
        << "plfz"
        << R"({"t":2,"r":{"n":0.5,"x":12}})"
        << R"({"v":[],"d":false,"r":{"n":0.5,"x":12.0},"t":2} 保留|0.5~12.0|赔序[])";
    QTest::newRow("plh.g text bound") << "plfz"
                                      << R"({"r":{"x":"6"}})"
                                      << "throws";
    // The record has two ranges, a real one in "r" and a whole one in "n". The map writes "n"
    // first, the summary shows "r" first.
    QTest::newRow("pl.v zero")
        << "plv"
        << "zero"
        << R"({"c":[1,2,3],"d":false,"n":{"n":1,"x":3},"r":{"n":0.0,"x":3.0},"t":0} 保留[1,2,3|场序|0.0~3.0|1~3])";
    // Only some fallbacks equal the zero form: "r" is 0.0~3.0 in both, but "n" falls back to 1~1
    // instead of 1~3 and "c" to an empty list.
    QTest::newRow("pl.v {}")
        << "plv"
        << "{}"
        << R"({"c":[],"d":false,"n":{"n":1,"x":1},"r":{"n":0.0,"x":3.0},"t":0} 保留[|场序|0.0~3.0|1~1])";
    // The record does not limit its values: position 20 and mode 5 survive the round trip. What
    // becomes of a number without a chip is decided in the controller, see oddsValuePicks.
    QTest::newRow("pl.v outside kept")
        << "plv"
        << R"({"c":[3,20],"t":5,"d":true})"
        << R"({"c":[3,20],"d":true,"n":{"n":1,"x":1},"r":{"n":0.0,"x":3.0},"t":5} 删除[3,20|赔序|0.0~3.0|1~1])";
    QTest::newRow("pl.v texts in c") << "plv"
                                     << R"({"c":["1"]})"
                                     << "throws";
    QTest::newRow("pl.v not a map") << "plv"
                                    << "[]"
                                    << "throws";
  }
  void records() {
    QFETCH(QString, kind);
    QFETCH(QString, map);
    QFETCH(QString, golden);
    const QByteArray m = map.toUtf8();
    // The last branch takes any kind not named above it, so a new record type needs its own
    // comparison here or its rows will be read as PlValueParams.
    const QString got = kind == u"fzmz"        ? Golden<FzMzParams>(m)
                        : kind == u"fzmz.diff" ? Golden<FzMzDiffParams>(m)
                        : kind == u"tdtc"      ? Golden<TdTcParams>(m)
                        : kind == u"jbpx"      ? Golden<JbPxParams>(m)
                        : kind == u"plfz"      ? Golden<PlFzParams>(m)
                                               : Golden<PlValueParams>(m);
    QCOMPARE(got, golden);
  }

  // The registry: editor and zero-form summary per module, the same for both pools; a stored
  // map that cannot be read shows as unreadable on the card.
  void registryRows_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("zero");
    QTest::newRow("fzmz") << "fzmz"
                          << "FzMzWidget"
                          << "文件=0|峰值=0~14";
    QTest::newRow("fzmz.diff") << "fzmz.diff"
                               << "FzMzDiffWidget"
                               << "A(0) - B(0) =0~0";
    QTest::newRow("tdtc") << "tdtc"
                          << "TdTcWidget"
                          << "文件=0|峰值=0~14";
    QTest::newRow("jbpx") << "jbpx"
                          << "JbPxWidget"
                          << "保留|1~3|赔序[1,2,3]";
    // "plh.g" and "plj.g" share one editor and one zero form, which is why the records above are
    // tested once under "plfz".
    QTest::newRow("plh.g") << "plh.g"
                           << "FzPlWidget"
                           << "保留|1.0~6.0|场序[1,2,3]";
    QTest::newRow("plj.g") << "plj.g"
                           << "FzPlWidget"
                           << "保留|1.0~6.0|场序[1,2,3]";
    QTest::newRow("pl.v") << "pl.v"
                          << "PlValueWidget"
                          << "保留[1,2,3|场序|0.0~3.0|1~3]";
  }
  void registryRows() {
    QFETCH(QString, id);
    QFETCH(QString, editor);
    QFETCH(QString, zero);
    const ModuleTable& table = ModuleTable::Default();
    for (ID game : {ID::IdZc14, ID::IdRx9}) {
      QCOMPARE(table.modEdit(game, id), editor);
      // The factory returned by modParams is called with a null Json, which must give the zero
      // form.
      QCOMPARE(table.modParams(game, id)(nullptr, Json())->text(), zero);
    }
  }

  // Both halves use the same node and catalogue and change only the stored map, so the outcome
  // depends on "t" alone making the record readable.
  void unreadableOnTheCard() {
    Catalogue catalogue;
    ModuleInfo m;
    m.k = QStringLiteral("tdtc");
    m.w = 1;
    // The catalogue entry is filed under the same key as the node's id.
    catalogue.modMap.insert_or_assign(m.k, m);
    Params node = Params::empty(QStringLiteral("tdtc"));
    node.p = P(R"({"c":[true],"h":{"n":0,"x":3}})");
    QCOMPARE(SummaryOf(ModuleTable::Default(), catalogue, ID::IdZc14, node), kUnreadable);
    // With "t" present the map reads even though "c" is now missing, and the count of 1 comes from
    // the single entry in "fa".
    node.p = P(R"({"t":1,"fa":[{}],"h":{"n":0,"x":3}})");
    QCOMPARE(SummaryOf(ModuleTable::Default(), catalogue, ID::IdZc14, node),
             QStringLiteral("文件=1|峰值=0~3"));
  }

  // "fzmz": a new condition has every position and 0~14; a stored flag list of another length
  // is replaced by 14 set flags; a chip changes its flag only; "默认设置" starts over.
  void peakHit() {
    Opened o("fzmz");
    FzMzController ctl;
    ctl.setContract(&o.contract);
    // The file editor installs both hooks on the contract; matchOrder() checks that the match
    // editor installs neither.
    QVERIFY(o.contract.hasReadHook() && o.contract.hasLoadHook());
    QCOMPARE(ctl.titles().size(), 14);
    QCOMPARE(Marks(ctl.checks()), QStringLiteral("11111111111111"));
    QCOMPARE(o.ok(), R"({"c":)" + Trues(14) + R"(,"h":{"n":0,"x":14},"f":[]})");

    // Nine flags against 14 titles, so the stored choice cannot be matched to positions. Only the
    // flags are replaced: the file entry must survive.
    Opened stored(
        "fzmz",
        R"({"c":[false,true,false,true,false,true,false,true,false],"h":{"n":2,"x":5},"f":[{"c":["1"]}]})");
    FzMzController kept;
    QSignalSpy changed(&kept, &EditorController::changed);
    kept.setContract(&stored.contract);
    QCOMPARE(Marks(kept.checks()), QStringLiteral("11111111111111"));
    QCOMPARE(kept.files()->count(), 1);
    // Chips are indexed from 0, so index 4 clears the fifth digit.
    kept.onCheckChanged(4, false);
    QCOMPARE(Marks(kept.checks()), QStringLiteral("11110111111111"));
    kept.setRange(3, 9);
    // The new range is already visible in the contract's tree map although OK has not been
    // pressed.
    QCOMPARE(J(stored.contract.checkTreeMap()["p"][0]["p"]["h"]),
             QStringLiteral(R"({"n":3,"x":9})"));
    // A null QVariant asks for the default record. The file model must follow as well, hence the
    // count of 0 below: it has to show the new record's list, not the old one.
    stored.contract.load(QVariant());
    QCOMPARE(Marks(kept.checks()), QStringLiteral("11111111111111"));
    QCOMPARE(kept.files()->count(), 0);
    QCOMPARE(stored.ok(), R"({"c":)" + Trues(14) + R"(,"h":{"n":0,"x":14},"f":[]})");
    // Only a lower bound, so the test does not fix how many notices attaching or loading sends.
    QVERIFY(changed.count() >= 3);
  }

  // "fzmz.diff": 0~0 at first; "默认设置" empties both file sets and chooses every position.
  void peakHitComparison() {
    Opened o(
        "fzmz.diff",
        R"({"c":[true],"h":{"n":-2,"x":2},"fa":[{"c":["1"]}],"fb":[{"c":["2"]},{"c":["3"]}]})");
    FzMzDiffController ctl;
    ctl.setContract(&o.contract);
    QCOMPARE(ctl.filesA()->count(), 1);
    QCOMPARE(ctl.filesB()->count(), 2);
    // The range arrives as a QVariantMap, so it is rebuilt as a Json object to be compared as text
    // like the rest.
    QCOMPARE(J(Json::object(
                 {{"n", ctl.range()["n"].toLongLong()}, {"x", ctl.range()["x"].toLongLong()}})),
             QStringLiteral(R"({"n":-2,"x":2})"));
    o.contract.load(QVariant());
    QCOMPARE(ctl.filesA()->count(), 0);
    QCOMPARE(ctl.filesB()->count(), 0);
    // The default range is 0~0 here, where "fzmz" has 0~14; the stored single flag has become 14
    // set ones.
    QCOMPARE(o.ok(), R"({"c":)" + Trues(14) + R"(,"h":{"n":0,"x":0},"fa":[],"fb":[]})");
  }

  // "tdtc": "默认设置" gives mode 0, every position, 0~14 and no media; "同对+同错" writes 2;
  // a stored map without "t" opens the default record and says so.
  void sameRightSameWrong() {
    Opened o("tdtc", R"({"t":1,"c":[false],"h":{"n":1,"x":3},"fa":[{}],"fb":[{}]})");
    TdTcController ctl;
    ctl.setContract(&o.contract);
    QCOMPARE(ctl.mode(), 1);
    QVERIFY(!ctl.unreadable());
    o.contract.load(QVariant());
    QCOMPARE(o.ok(), R"({"t":0,"c":)" + Trues(14) + R"(,"h":{"n":0,"x":14},"fa":[],"fb":[]})");
    // The spy starts after the reload, so the count of 1 below belongs to onTypeChanged() alone.
    QSignalSpy changed(&ctl, &EditorController::changed);
    ctl.onTypeChanged(2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(ctl.mode(), 2);
    // An invalid value selects mode 0 instead of keeping mode 2.
    ctl.onTypeChanged(QVariant());
    QCOMPARE(ctl.mode(), 0);

    // Without "t" the reading fails, but the editor still opens. OK then hands over the default
    // record, and nothing of the stored range 1~3 remains in it.
    Opened bad("tdtc", R"({"c":[true],"h":{"n":1,"x":3}})");
    TdTcController unread;
    unread.setContract(&bad.contract);
    QVERIFY(unread.unreadable());
    QCOMPARE(bad.ok(), R"({"t":0,"c":)" + Trues(14) + R"(,"h":{"n":0,"x":14},"fa":[],"fb":[]})");
  }

  // The match editors: the new records, a stored "jbpx" without "t" in match order, the mode
  // already shown sends no notice, short form only.
  void matchOrder() {
    Opened o("jbpx");
    JbPxController ctl;
    ctl.setContract(&o.contract);
    QVERIFY(!o.contract.hasReadHook() && !o.contract.hasLoadHook());
    QCOMPARE(ctl.mode(), 1);
    QCOMPARE(ctl.quickPicks().size(), 16);
    QCOMPARE(o.ok(), QStringLiteral(R"({"v":[1,2,3],"d":false,"r":{"n":1,"x":3},"t":1})"));

    QSignalSpy changed(&ctl, &EditorController::changed);
    // A new record is already in mode 1, so choosing 1 again must stay silent; 0 is the first real
    // change.
    ctl.onPxTypeChange(1);
    QCOMPARE(changed.count(), 0);
    ctl.onPxTypeChange(0);
    QCOMPARE(changed.count(), 1);
    // The given list replaces the old choice: 1,2,3 is gone from the result below.
    ctl.onChangeCcCheck({6, 7, 8, 9});
    ctl.setRange(2, 5);
    ctl.onKeepChange(true);
    QCOMPARE(o.ok(), QStringLiteral(R"({"v":[6,7,8,9],"d":true,"r":{"n":2,"x":5},"t":0})"));

    // A missing "t" reads as 0, while a new condition starts in mode 1, so the two ways of opening
    // must not be merged.
    Opened stored("jbpx", R"({"v":[4]})");
    JbPxController old;
    old.setContract(&stored.contract);
    QCOMPARE(old.mode(), 0);

    Opened sum("plj.g");
    PlFzController plfz;
    plfz.setContract(&sum.contract);
    QCOMPARE(plfz.mode(), 0);
    QCOMPARE(sum.ok(), QStringLiteral(R"({"v":[1,2,3],"d":false,"r":{"n":1.0,"x":6.0},"t":0})"));
    plfz.setRange(0.5, 2.25);
    // A null value gives mode 0, which "t" in the next result shows. The bound 2.25 is handed over
    // unrounded.
    plfz.onPxTypeChange(QVariant());
    QCOMPARE(sum.ok(), QStringLiteral(R"({"v":[1,2,3],"d":false,"r":{"n":0.5,"x":2.25},"t":0})"));
  }

  // "pl.v": the quick picks, the chips and the invariant between marks and "c".
  void oddsValuePicks_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("steps");  // a label, or "#k" for chip k+1 toggled
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("marks");
    // "c" holds positions counted from 1 and "marks" 14 flags. Each row states both, so a step
    // that updates one and forgets the other fails.
    QTest::newRow("new") << "null" << QStringList{} << "1,2,3"
                         << "11100000000000";
    // The middle four of 14 leave five positions on either side: 6 to 9.
    QTest::newRow("中4") << "null" << QStringList{"中4"} << "6,7,8,9"
                         << "00000111100000";
    // The inverse is taken within 1 to 14, so four chosen positions become the other ten.
    QTest::newRow("中4 反") << "null" << QStringList{"中4", "反"} << "1,2,3,4,5,10,11,12,13,14"
                            << "11111000011111";
    QTest::newRow("前5") << "null" << QStringList{"前5"} << "1,2,3,4,5"
                         << "11111000000000";
    QTest::newRow("后3") << "null" << QStringList{"后3"} << "12,13,14"
                         << "00000000000111";
    QTest::newRow("后11") << "null" << QStringList{"后11"} << "4,5,6,7,8,9,10,11,12,13,14"
                          << "00011111111111";
    QTest::newRow("奇7") << "null" << QStringList{"奇7"} << "1,3,5,7,9,11,13"
                         << "10101010101010";
    QTest::newRow("偶7") << "null" << QStringList{"偶7"} << "2,4,6,8,10,12,14"
                         << "01010101010101";
    QTest::newRow("全 清") << "null" << QStringList{"全", "清"} << ""
                           << "00000000000000";
    // Position 9 is chosen before 3, yet "c" is 3,9: the list is kept in ascending order, not in
    // click order.
    QTest::newRow("9 then 3") << "null" << QStringList{"清", "#8", "#2"} << "3,9"
                              << "00100000100000";
    QTest::newRow("反 of 2 and 5")
        << R"({"c":[2,5]})" << QStringList{"反"} << "1,3,4,6,7,8,9,10,11,12,13,14"
        << "10110111111111";
    QTest::newRow("no c") << "{}" << QStringList{} << ""
                          << "00000000000000";
    // 20 has no chip, so the marks cannot show it, but toggling chips must not lose it. Chip 0
    // adds 1 and chip 2 removes 3, leaving 1,20.
    QTest::newRow("20 kept by chips") << R"({"c":[20,3]})" << QStringList{"#0", "#2"} << "1,20"
                                      << "10000000000000";
    // A quick pick sets the whole list anew, so the extra 20 goes, unlike with single chips.
    QTest::newRow("20 gone by a pick") << R"({"c":[20]})" << QStringList{"前3"} << "1,2,3"
                                       << "11100000000000";
    QTest::newRow("unknown label") << "null" << QStringList{"x"} << "1,2,3"
                                   << "11100000000000";
  }
  void oddsValuePicks() {
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, c);
    QFETCH(QString, marks);
    const QByteArray p = stored.toUtf8();
    Opened o("pl.v", p.constData());
    PlValueController ctl;
    ctl.setContract(&o.contract);
    for (const QString& step : steps) {
      if (step.startsWith(u'#')) {
        const int k = step.mid(1).toInt();
        // The new state is the opposite of what the controller shows at that moment, so the same
        // step can choose or clear a position depending on the steps before it.
        ctl.onCheckChanged(k, !ctl.check().at(k).toBool());
      } else {
        ctl.checkFun(step);
      }
    }
    QCOMPARE(Ints(ctl.value()), c);
    QCOMPARE(Marks(ctl.check()), marks);
    // The same list must also reach the record sent by OK. An empty "c" column becomes [] here.
    QCOMPARE(J(P(o.ok().toUtf8().constData())["c"]), u'[' + c + u']');
  }

  // "pl.v": a stored "c" holding 20 is written back; the ranges and the mode go to OK; the
  // mode already shown sends no notice; every operation notifies once.
  void oddsValueRecord() {
    Opened o("pl.v", R"({"c":[3,20],"n":{"n":2,"x":4},"r":{"n":1.5,"x":2}})");
    PlValueController ctl;
    ctl.setContract(&o.contract);
    QCOMPARE(Marks(ctl.check()), QStringLiteral("00100000000000"));
    QCOMPARE(
        o.ok(),
        QStringLiteral(R"({"c":[3,20],"d":false,"n":{"n":2,"x":4},"r":{"n":1.5,"x":2.0},"t":0})"));
    QSignalSpy changed(&ctl, &EditorController::changed);
    ctl.onPxTypeChange(0);
    QCOMPARE(changed.count(), 0);
    ctl.onPxTypeChange(1);
    ctl.checkBy({9, 3, 30});
    ctl.checkAll();
    ctl.checkClear();
    ctl.checkInverse();
    // Five operations count: the change to mode 1, checkBy, checkAll, checkClear and checkInverse.
    // The earlier choice of mode 0 adds none.
    QCOMPARE(changed.count(), 5);
    // These setters run after the count was checked, so their notices are not part of the five.
    ctl.setOddsRange(0, 3.5);
    ctl.setCountRange(1, 14);
    ctl.onKeepChange(true);
    // The inverse of the cleared choice is all 14 positions, which is why "c" is full and neither
    // 20 nor 30 is left.
    QCOMPARE(
        o.ok(),
        QStringLiteral(
            R"({"c":[1,2,3,4,5,6,7,8,9,10,11,12,13,14],"d":true,"n":{"n":1,"x":14},"r":{"n":0.0,"x":3.5},"t":1})"));
    QCOMPARE(ctl.title().join(u','), QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14"));
  }
};

// Only a QCoreApplication is created, so the controllers tested here must not need a window
// system.
QTEST_GUILESS_MAIN(SfcEditorsTest)
#include "sfc_editors_test.moc"
