// The number-game condition editors without a window: their records read, written and
// summarised against golden JSON, the controllers' steps, the position checker's quick picks,
// the trial run's body and reply, and what reaches the node (nothing before OK).
#include <QSignalSpy>
#include <QTest>

#include "lib/error.h"
#include "models/filter/dlt_hmpp.h"
#include "models/filter/draw_editors.h"
#include "models/filter/js_editor.h"
#include "models/filter/js_highlighter.h"
#include "models/filter/kl8_hmpp.h"
#include "models/filter/module_registry.h"
#include "models/filter/num_registry.h"
#include "models/filter/pick_lists.h"
#include "models/filter/shape_editors.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;

namespace {

// Takes bare JSON values as well as maps: the tests pass "null", "7" and quoted texts, so "null"
// yields a null value to test with is_null().
Json P(const char* text) { return wire::ParseAny(text); }
Json P(const QString& text) { return wire::ParseAny(text.toStdString()); }
Json P(const std::string& text) { return wire::ParseAny(text); }
// Comparing dumped text makes key order and number form count: 1 and 1.0 differ, and so do two
// maps with the same keys in another order.
QString J(const Json& value) { return wire::ToQ(value.dump()); }

// A contract for a node of module `id` of `game` with stored `p` (null: never edited).
struct Opened {
  // Must stay declared before the spy: members are initialised in declaration order, and the spy
  // connects to this object in its initialiser.
  ParamsController contract;
  QSignalSpy results{&contract, &ParamsController::result};

  // The contract is complete (node, configuration, game) before a test attaches a controller with
  // setContract. The default text "null" stands for a node without a stored record, whereas "{}"
  // is a stored but empty one.
  Opened(const char* id, const QString& config, const QString& p = "null", ID game = ID::IdDlt) {
    Params node = Params::empty(QString::fromUtf8(id));
    node.p = P(p);
    contract.setNode(std::move(node));
    contract.setConfig(P(config));
    contract.setGame(int(game));
  }
  // What OK hands to the node.
  QString ok() {
    // The spy is read straight after the call, so the result has to be emitted while pressed()
    // runs. takeLast removes that entry; with one result per press, a later refused OK then finds
    // an empty spy and not the previous answer.
    contract.pressed();
    if (results.isEmpty()) return QStringLiteral("(nothing)");
    // Parsing and dumping again gives the text the form J gives, so expected strings can be
    // written as compact JSON whatever spacing the contract uses.
    return J(P(results.takeLast().at(0).toString()));
  }
};

// Builds a value list and a label list of equal length, the labels padded to two digits: 1 to 3
// gives v 1,2,3 and t "01","02","03". Some rows cut the v list back out between the first '[' and
// the first ']', so v has to come first.
QString Numbers(int from, int to) {
  QStringList v, t;
  for (int i = from; i <= to; ++i) {
    v.append(QString::number(i));
    t.append(QStringLiteral("\"%1\"").arg(i, 2, 10, QChar(u'0')));
  }
  return QStringLiteral("{\"v\":[%1],\"t\":[%2]}").arg(v.join(u','), t.join(u','));
}

// The catalogue's 5+2 lotto configuration: front 1..35 with counts 0..5, back 1..12 with 0..2.
QString DltConfig() {
  return QStringLiteral(R"({"h":"x","r":{"c":%1,"r":{"n":0,"x":5}},"b":{"c":%2,"r":{"n":0,"x":2}}})")
      .arg(Numbers(1, 35), Numbers(1, 12));
}

// The one-zone shape: "c" and "r" sit at the top level instead of under a zone key. Numbers 1..80,
// counts 0..20.
QString Kl8Config() { return QStringLiteral(R"({"c":%1,"r":{"n":0,"x":20}})").arg(Numbers(1, 80)); }

// The two-zone form nests a count range in each zone; the one-zone form below has the range
// directly under "r". Its 0..3 gives four chips.
const char* kDrawsDlt = R"({"h":"与历史任意一期开奖号码命中个数","r":{"r":{"n":0,"x":5}},"b":{"r":{"n":0,"x":2}}})";
const char* kDrawsOne = R"({"h":"与历史任意一期开奖号码命中个数","r":{"n":0,"x":3}})";

// An empty list gives an empty string, which is what the row that clears the positions expects.
QString Ints(const std::vector<qint64>& values) {
  QStringList out;
  for (qint64 v : values) out.append(QString::number(v));
  return out.join(u',');
}

// One two-zone step: "R+3"/"R-3" a number button, "Rc+1" a count chip, "R全"/"R清"/"R反".
void Step(dlt::HmPpController& c, const QString& step) {
  // Anything that does not start with R goes to the back zone.
  const bool front = step.startsWith(u'R');
  const QString rest = step.mid(1);
  // The count form is tested before the sign: for "Rc+1" the rest is "c+1", so the sign is at
  // index 1 and the count starts at index 2.
  if (rest.startsWith(u'c')) {
    const bool on = rest[1] == u'+';
    // The chip's number arrives in the record's "v" unchanged: "Rc+3" stores count 3.
    const int k = rest.mid(2).toInt();
    front ? c.onValueChangedR(k, on) : c.onValueChangedB(k, on);
  } else if (rest.startsWith(u'+') || rest.startsWith(u'-')) {
    const bool on = rest[0] == u'+';
    // This is a zero-based button index, one less than the number it stores: "R+3" puts 4 into
    // "c".
    const int k = rest.mid(1).toInt();
    front ? c.onValueCodeChangedR(k, on) : c.onValueCodeChangedB(k, on);
  } else if (rest == u"全") {
    front ? c.checkAllR() : c.checkAllB();
  } else if (rest == u"清") {
    front ? c.checkClearR() : c.checkClearB();
  } else if (rest == u"反") {
    front ? c.checkInverseR() : c.checkInverseB();
  } else if (rest == u"删") {
    // The zone letter has no effect here, because "d" belongs to the whole record. A step that
    // matches no branch does nothing, so a mistyped one shows up only through the final
    // comparison.
    c.onKeepChange(true);
  }
}

}  // namespace

// Qt Test calls a slot named x_data first to fill the rows and then runs x once per row. The slots
// build their own contracts and controllers, so none relies on what another left behind.
class NumEditorsTest : public QObject {
  Q_OBJECT

 private slots:
  void summaries_data();
  void summaries();
  void twoZoneMatch_data();
  void twoZoneMatch();
  void oneZoneMatch();
  void pastDraws();
  void pastDrawDefaultsOnlyInEditor();
  void positionChecker_data();
  void positionChecker();
  void positionSum();
  void ratioEditor();
  void shapeEditor();
  void formulaEditor();
  void trialRun();
  void configFaultsKeepTheNode();
  void registryRows();
};

// The key names a factory in the test's own map and not a module id, since the id "hmpp" has a
// two-zone and a one-zone record. Values must be streamed in the order the columns were added.
void NumEditorsTest::summaries_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("p");
  QTest::addColumn<QString>("config");
  QTest::addColumn<QString>("summary");
  const QString none = "null";
  QTest::newRow("two zones, new") << "hmpp2" << "{}" << none << "保留|+|+";
  // The text is built from "d", then "c" as front+back, then "v" as front+back: 删除, 1,2,3+5,
  // 0,1+1.
  QTest::newRow("two zones, delete")
      << "hmpp2" << R"({"v":{"r":[0,1],"b":[1]},"d":true,"c":{"r":[1,2,3],"b":[5]}})" << none
      << "删除|1,2,3+5|0,1+1";
  // A missing zone reads as an empty list, leaving its side of the plus sign blank; it is no
  // fault.
  QTest::newRow("two zones, pair without b")
      << "hmpp2" << R"({"v":{"r":[2]},"d":false,"c":{"b":[7]}})" << none << "保留|+7|2+";
  // Numbers stored as texts are not converted: the list ["1"] makes the record unreadable.
  QTest::newRow("two zones, list of texts") << "hmpp2" << R"({"c":{"r":["1"]}})" << none
                                            << "⚠ 参数无法读取";
  QTest::newRow("one zone") << "hmpp1" << R"({"v":[2,3],"d":false,"c":[1,2,3]})" << none
                            << "保留|1,2,3[2,3]";
  QTest::newRow("one zone, new") << "hmpp1" << "{}" << none << "保留|[]";
  // With neither "q" nor "t" stored, the summary falls back to the latest 3 draws.
  QTest::newRow("draws, two zones")
      << "kjgl2" << R"({"vr":[],"vb":[],"d":false,"c":{"n":0,"x":0}})" << none
      << "保留|最近 3 期、命中() + ()、出现 0~0 期";
  QTest::newRow("draws, one zone") << "kjgl1" << R"({"d":false,"c":{"n":0,"x":0}})" << none
                                   << "保留|最近 3 期、命中、出现 0~0 期";
  // Without "q", the older key "t" supplies the number of draws, here 5.
  QTest::newRow("draws, older t") << "kjgl1" << R"({"v":[3],"d":true,"t":5,"c":{"n":1,"x":3}})"
                                  << none << "删除|最近 5 期、命中3、出现 1~3 期";
  // With both keys present, q.limit 9 is used and t 5 ignored. The row also leaves out "d", which
  // reads as keep for this record; the ratio, shape and formula records refuse a map without it.
  QTest::newRow("draws, q wins over t")
      << "kjgl2" << R"({"vr":[1],"vb":[0,1],"q":{"by":0,"limit":9},"t":5,"c":{"n":1,"x":2}})"
      << none << "保留|最近 9 期、命中(1) + (0,1)、出现 1~2 期";
  // The range "c" is required here, unlike "v", "q" and "t", which have fallbacks.
  QTest::newRow("draws without c") << "kjgl1" << R"({"v":[1],"d":false})" << none
                                   << "⚠ 参数无法读取";
  // A stored empty map reads as range 1~9 with no positions. That differs from the record the
  // editor starts with for a new node, which is 3~18 with positions 1,2,3.
  QTest::newRow("position sum, empty map") << "hz.g" << "{}" << none << "保留|1~9[]";
  QTest::newRow("position sum") << "hz.g" << R"({"v":[1,2,3],"d":true,"r":{"n":20,"x":27}})"
                                << none << "删除|20~27[1,2,3]";
  // Flags pick labels by index: true,false,true over "0","1","2" leaves 0 and 2.
  QTest::newRow("ratio, labels") << "jobl" << R"({"v":[true,false,true],"d":false,"t":["0","1","2"]})"
                                 << none << "保留|0,2";
  QTest::newRow("ratio, none allowed") << "jobl" << R"({"v":[false,false],"d":true})" << none
                                       << "删除|";
  // Without stored labels they are made from the configuration's n: item i reads "i:(n-i)", so n =
  // 3 gives four items from 0:3 to 3:0.
  QTest::newRow("ratio, no labels, all allowed")
      << "jobl" << R"({"v":[true,true,true,true],"d":false})" << R"({"n":3})"
      << "保留|0:3,1:2,2:1,3:0";
  QTest::newRow("ratio without v") << "jobl" << R"({"d":false})" << none << "⚠ 参数无法读取";
  QTest::newRow("ratio without d") << "jobl" << R"({"v":[true]})" << none << "⚠ 参数无法读取";
  // The entries of "v" are indexes into the configuration's "v", one per title. Index 0, the
  // unrestricted choice, prints as *, so 1,0,2 becomes 奇数,*,偶数.
  QTest::newRow("shape") << "joxt" << R"({"v":[1,0,2],"d":false})"
                         << R"({"v":["全部","奇数","偶数"],"t":["第1位","第2位","第3位"]})"
                         << "保留|奇数,*,偶数";
  QTest::newRow("shape without d") << "joxt" << R"({"v":[1]})"
                                   << R"({"v":["全部","奇数"],"t":["第1位"]})" << "⚠ 参数无法读取";
  // The raw string needs the delimiter j because the formula is followed by a quote: the sequence
  // )" would end a plain R"( literal early. Whole bounds 1 and 3 are printed as 1.0 and 3.0.
  QTest::newRow("formula, delete 1~3") << "zygs" << R"j({"c":"Sum(...C())","d":true,"r":{"n":1,"x":3}})j"
                                       << none << "删除|1.0~3.0|Sum(...C())";
  // A missing formula reads as empty and a missing range as 0.0~0.0; only the missing "d" in the
  // next row makes the map unreadable.
  QTest::newRow("formula without c") << "zygs" << R"({"d":false})" << none << "保留|0.0~0.0|";
  QTest::newRow("formula without d") << "zygs" << R"({"c":"1"})" << none << "⚠ 参数无法读取";
}

void NumEditorsTest::summaries() {
  QFETCH(QString, key);
  QFETCH(QString, p);
  QFETCH(QString, config);
  QFETCH(QString, summary);
  // Looked up with at(), so a row with a mistyped key throws and fails the test instead of quietly
  // adding a null factory.
  static const std::map<QString, ParamsFactory> kFactories = {
      {"hmpp2", newHmPpDltParams}, {"hmpp1", newHmPpParams}, {"kjgl2", newDltLsGlParams},
      {"kjgl1", newLsGlParams},    {"hz.g", newHzFzParams},  {"jobl", newJoBlParams},
      {"joxt", newJoXtParams},     {"zygs", newJsParams}};
  const Json stored = P(p);
  const Json c = P(config);
  QString text;
  try {
    // Both the factory and text() run inside the try, and a kelto::Error becomes the notice that
    // SummaryOf documents for an unreadable map.
    text = kFactories.at(key)(&stored, c)->text();
  } catch (const kelto::Error&) {
    text = kUnreadable;
  }
  QCOMPARE(text, summary);
}

// Each row gives the stored record, the taps made on it and the exact JSON that OK must hand over.
void NumEditorsTest::twoZoneMatch_data() {
  QTest::addColumn<QString>("p");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("written");
  const QString none = "null";
  // Without a number in either zone OK is refused: nothing is handed over.
  QTest::newRow("new, confirmed at once") << none << QStringList{} << "(nothing)";
  // Button k is the number k + 1.
  QTest::newRow("front 1,2,3 back 5, counts 0,1 + 1, delete")
      << none << QStringList{"R+2", "R+0", "R+1", "B+4", "Rc+1", "Rc+0", "Bc+1", "R删"}
      << R"({"v":{"r":[0,1],"b":[1]},"d":true,"c":{"r":[1,2,3],"b":[5]}})";
  // Counts end up ascending whatever the order of the taps. B+0 is there because OK is refused
  // while both zones lack a number.
  QTest::newRow("counts 3, 1, 2 sort") << none << QStringList{"Rc+3", "Rc+1", "Rc+2", "B+0"}
                                       << R"({"v":{"r":[1,2,3],"b":[]},"d":false,"c":{"r":[],"b":[1]}})";
  // Number 4 is already stored, so switching on its button (index 3) must leave a single 4.
  QTest::newRow("a held number is no duplicate")
      << R"({"c":{"r":[4]}})" << QStringList{"R+3"} << R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[4],"b":[]}})";
  // 40 lies outside 1..35 and has no button, yet single toggles keep it: 40,2 gains 1, loses 2,
  // gains 5 and is written as 1,5,40.
  QTest::newRow("a stored 40 survives toggles")
      << R"({"c":{"r":[40,2]}})" << QStringList{"R+0", "R-1", "R+4"}
      << R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[1,5,40],"b":[]}})";
  // The whole-zone actions rebuild the list from the configured numbers, which is why 40
  // disappears here but survives single toggles.
  QTest::newRow("全 drops 40") << R"({"c":{"r":[40]}})" << QStringList{"R全"}
                               << QStringLiteral(R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[%1],"b":[]}})")
                                      .arg(Numbers(1, 35).section(u'[', 1).section(u']', 0, 0));
  // Clearing is per zone: the back zone keeps its 2, and that number also lets OK go through.
  QTest::newRow("清 drops 40") << R"({"c":{"r":[40,3],"b":[2]}})" << QStringList{"R清"}
                               << R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[],"b":[2]}})";
  QTest::newRow("反 drops 40") << R"({"c":{"r":[40,1,2]}})" << QStringList{"R反"}
                               << QStringLiteral(R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[%1],"b":[]}})")
                                      .arg(Numbers(3, 35).section(u'[', 1).section(u']', 0, 0));
  // The front 7 stays in place so that the record still has a number once the back zone is empty;
  // otherwise OK would hand over nothing.
  QTest::newRow("全 then 反 empties the zone") << R"({"c":{"r":[7]}})" << QStringList{"B全", "B反"}
                                             << R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[7],"b":[]}})";
  // Inverting 3 selects 1,2,4..12, then B-0 removes number 1, leaving 2,4..12.
  QTest::newRow("back buttons act on the back zone")
      << R"({"c":{"r":[1],"b":[3]}})" << QStringList{"B反", "B-0"}
      << R"({"v":{"r":[],"b":[]},"d":false,"c":{"r":[1],"b":[2,4,5,6,7,8,9,10,11,12]}})";
  // Count 9 is above the configured maximum of 5 and has no chip. It outlives the toggles: 9,2
  // loses 2 and gains 4, sorted to 4,9.
  QTest::newRow("an unknown count stays, a chip removes its own")
      << R"({"v":{"r":[9,2]}})" << QStringList{"Rc-2", "Rc+4", "R+0"}
      << R"({"v":{"r":[4,9],"b":[]},"d":false,"c":{"r":[1],"b":[]}})";
}

// Attaches the controller to a contract holding the stored record, replays the steps and checks
// both what the buttons show and what OK writes.
void NumEditorsTest::twoZoneMatch() {
  QFETCH(QString, p);
  QFETCH(QStringList, steps);
  QFETCH(QString, written);
  // The contract is declared before the controller that is given its address, so the controller is
  // destroyed first. The other tests keep the same order.
  Opened opened("hmpp", DltConfig(), p);
  dlt::HmPpController c;
  c.setContract(&opened.contract);
  // Only the confirm hook: no history check, no defaults.
  QVERIFY(!opened.contract.hasReadHook());
  QVERIFY(!opened.contract.hasLoadHook());
  QCOMPARE(c.textsR().size(), 35);
  QCOMPARE(c.textsR().first(), QString("01"));
  // This configuration has no labels for the counts, so the chips read as the plain numbers of the
  // range 0..2.
  QCOMPARE(c.countTextsB(), QStringList({"0", "1", "2"}));
  for (const QString& step : steps) Step(c, step);
  // Every flag agrees with the record.
  const QVariantList flags = c.checkCodeR();
  // Flag k belongs to number k + 1. A stored number outside the zone, such as 40, has no flag and
  // is not looked at here.
  for (int k = 0; k < flags.size(); ++k) {
    const auto& r = c.record().c.r;
    QCOMPARE(flags[k].toBool(), std::find(r.begin(), r.end(), k + 1) != r.end());
  }
  QCOMPARE(opened.ok(), written);
}

void NumEditorsTest::oneZoneMatch() {
  Opened opened("hmpp", Kl8Config(), "null", ID::IdKl8);
  kl8::HmPpController c;
  c.setContract(&opened.contract);
  // The one-zone editor accepts a record without any number, where the two-zone editor refuses OK.
  QCOMPARE(opened.ok(), QString(R"({"v":[],"d":false,"c":[]})"));
  QSignalSpy changed(&c, &EditorController::changed);
  c.onValueCodeChanged(2, true);
  c.onValueCodeChanged(0, true);
  c.onValueCodeChanged(1, true);
  c.onValueCodeChanged(1, true);
  // Four calls but three signals: switching on button 1 a second time changes nothing and must
  // stay silent.
  QCOMPARE(changed.count(), 3);
  c.onValueChanged(3, true);
  c.onValueChanged(2, true);
  c.onKeepChange(false);
  // The two counts add two signals. onKeepChange(false) adds none because the record already
  // keeps.
  QCOMPARE(changed.count(), 5);
  const Json written = P(opened.ok());
  QCOMPARE(newHmPpParams(&written, nullptr)->text(), QString("保留|1,2,3[2,3]"));

  // Gaps 0..79 without texts: the buttons read "0".."79"; counts from "t".
  QStringList gaps;
  for (int i = 0; i < 80; ++i) gaps.append(QString::number(i));
  // These values start at 0, so value and button index coincide: the stored 79 is the last button,
  // not one past it.
  Opened lh("lhjj", QStringLiteral(R"({"c":{"v":[%1]},"r":{"n":0,"x":2},"t":["零","一","二"]})")
                        .arg(gaps.join(u',')),
            R"({"v":[1],"d":true,"c":[79]})", ID::IdKl8);
  kl8::HmPpController g;
  g.setContract(&lh.contract);
  QCOMPARE(g.texts().last(), QString("79"));
  QCOMPARE(g.countTexts(), QStringList({"零", "一", "二"}));
  QCOMPARE(g.checkCode().last().toBool(), true);
  g.checkInverse();
  // Inverting the single 79 leaves 0..78, which is 79 values.
  QCOMPARE(g.record().c.size(), size_t(79));
  QVERIFY(lh.ok().startsWith(R"({"v":[1],"d":true,"c":[0,1,)"));
}

// Covers the two-zone and the one-zone editor: what a new record writes, how edits reach it, and
// how the older "t" is taken over.
void NumEditorsTest::pastDraws() {
  Opened two("kjgl", kDrawsDlt);
  DltLsGlController d;
  d.setContract(&two.contract);
  QVERIFY(!two.contract.hasLoadHook());
  QCOMPARE(d.textsR(), QStringList({"0", "1", "2", "3", "4", "5"}));
  // OK on an untouched editor already writes the draw query with limit 3, so the summary no longer
  // depends on the fallback for a missing "q".
  const Json fresh = P(two.ok());
  QCOMPARE(J(fresh["q"]["limit"]), QString("3"));
  QCOMPARE(J(fresh["q"]["by"]), QString("0"));
  QCOMPARE(newDltLsGlParams(&fresh, nullptr)->text(), QString("保留|最近 3 期、命中() + ()、出现 0~0 期"));
  d.onValueRChanged(4, true);
  d.onValueRChanged(0, true);
  d.onValueBChanged(2, true);
  // Switching 4 off again leaves only 0, which proves that removal picks the right value out of
  // 0,4.
  d.onValueRChanged(4, false);
  // The panel edits the query in place; the range field writes through setRange.
  d.query()->setLimit(12);
  d.setRange(1, 2);
  const Json edited = P(two.ok());
  QCOMPARE(J(edited["vr"]), QString("[0]"));
  QCOMPARE(J(edited["vb"]), QString("[2]"));
  QCOMPARE(newDltLsGlParams(&edited, nullptr)->text(), QString("保留|最近 12 期、命中(0) + (2)、出现 1~2 期"));
  // Keys in their order.
  QStringList keys;
  // The iteration follows the written order, not the alphabet; vr, vb, d, q, c would otherwise
  // come out as c, d, q, vb, vr.
  for (auto it = edited.begin(); it != edited.end(); ++it) keys.append(wire::ToQ(it.key()));
  QCOMPARE(keys, QStringList({"vr", "vb", "d", "q", "c"}));

  // The older "t": the latest 5, shown in the panel too.
  Opened older("kjgl", kDrawsOne, R"({"v":[3],"d":false,"t":5,"c":{"n":1,"x":3}})", ID::IdP3);
  LsGlController one;
  one.setContract(&older.contract);
  QCOMPARE(one.query()->limit(), 5);
  QCOMPARE(one.check().at(3).toBool(), true);
  // The read hook returns the record in its present form: t 5 has become q.limit 5, and "t" itself
  // is gone.
  const Json read = older.contract.read().isNull() ? Json() : FromVariant(older.contract.read());
  QCOMPARE(J(read["q"]["limit"]), QString("5"));
  QCOMPARE(read.contains("t"), false);
}

// Loading through the hook changes the editor's record alone; the node keeps its stored map until
// OK is pressed.
void NumEditorsTest::pastDrawDefaultsOnlyInEditor() {
  const QString stored = R"({"v":[1,2],"d":true,"q":{"by":0,"limit":7},"c":{"n":1,"x":1}})";
  Opened opened("kjgl", kDrawsOne, stored, ID::IdP3);
  LsGlController c;
  c.setContract(&opened.contract);
  QCOMPARE(c.query()->limit(), 7);
  QSignalSpy changed(&c, &EditorController::changed);
  // An invalid QVariant asks for the defaults. The stored limit 7 goes back to 3 and the chips are
  // cleared with a single changed signal.
  QVERIFY(opened.contract.load(QVariant()));
  QCOMPARE(changed.count(), 1);
  QCOMPARE(c.query()->limit(), 3);
  QCOMPARE(J(FromVariant(c.check())), QString("[false,false,false,false]"));
  // "默认设置" then Cancel: the node keeps its "p".
  QCOMPARE(J(opened.contract.node().p), J(P(stored)));
  QCOMPARE(opened.results.count(), 0);
  // A stored record loaded through the hook rebuilds the chips.
  QVERIFY(opened.contract.load(ToVariant(P(R"({"v":[0,3],"d":false,"c":{"n":0,"x":2}})"))));
  // Values 0 and 3 become flags over the range 0..3: on, off, off, on.
  QCOMPARE(J(FromVariant(c.check())), QString("[true,false,false,true]"));
}

// Steps are quick picks by their button text, or "+i" and "-i" for a tap on the zero-based index
// i; the result lists positions counted from 1.
void NumEditorsTest::positionChecker_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("chosen");
  QTest::newRow("后3 of 14") << 14 << QStringList{"后3"} << "12,13,14";
  QTest::newRow("前11 of 14") << 14 << QStringList{"前11"} << "1,2,3,4,5,6,7,8,9,10,11";
  // The middle pick leaves equal margins: (14 - 4) / 2 = 5 positions are skipped on either side,
  // giving 6 to 9.
  QTest::newRow("中4 of 14") << 14 << QStringList{"中4"} << "6,7,8,9";
  QTest::newRow("反 after 奇7") << 14 << QStringList{"奇7", "反"} << "2,4,6,8,10,12,14";
  QTest::newRow("偶7") << 14 << QStringList{"偶7"} << "2,4,6,8,10,12,14";
  // Indexes 4 and 1 are positions 5 and 2; the chosen list is ascending, not in tap order.
  QTest::newRow("taps 5 then 2") << 14 << QStringList{"+4", "+1"} << "2,5";
  QTest::newRow("untap") << 14 << QStringList{"前3", "-1"} << "1,3";
  QTest::newRow("全 of 7") << 7 << QStringList{"全"} << "1,2,3,4,5,6,7";
  QTest::newRow("清 of 7") << 7 << QStringList{"全", "清"} << "";
  // A quick pick replaces the selection: nothing of 前5 remains after 后2.
  QTest::newRow("后2 of 7") << 7 << QStringList{"前5", "后2"} << "6,7";
  QTest::newRow("前9 of 20") << 20 << QStringList{"前9"} << "1,2,3,4,5,6,7,8,9";
  QTest::newRow("后5 of 5 after taps") << 5 << QStringList{"+0", "后5"} << "1,2,3,4,5";
  // A text without a usable number is ignored and the earlier selection 1,2 stands.
  QTest::newRow("not a pick") << 7 << QStringList{"前2", "前x"} << "1,2";
}

void NumEditorsTest::positionChecker() {
  QFETCH(int, count);
  QFETCH(QStringList, steps);
  QFETCH(QString, chosen);
  CcCheckModel model;
  // The count has to be set before the steps, because picks such as 后3 are counted from the end.
  model.setCount(count);
  QSignalSpy edited(&model, &CcCheckModel::edited);
  for (const QString& step : steps) {
    if (step.startsWith(u'+') || step.startsWith(u'-')) {
      model.tap(step.mid(1).toInt(), step.startsWith(u'+'));
    } else {
      model.pick(step);
    }
  }
  QCOMPARE(Ints(model.check().chosen()), chosen);
  // The signal carries the new value as its first argument, and the last one sent must match the
  // model's present state.
  QVERIFY(!edited.isEmpty());
  QCOMPARE(edited.last().at(0).toList(), model.value());
  // The flags show exactly the chosen positions.
  for (int i = 0; i < count; ++i) {
    const auto& c = model.check().chosen();
    QCOMPARE(bool(model.check().flags()[size_t(i)]), std::find(c.begin(), c.end(), i + 1) != c.end());
  }
}

// Checks that the starting record is the same for seven games although their layouts differ, then
// that edits and defaults reach the record.
void NumEditorsTest::positionSum() {
  for (ID game : {ID::IdQxc, ID::IdP5, ID::IdDlt, ID::IdSsq, ID::IdKl8, ID::IdQlc, ID::Id15x5}) {
    Opened opened("hz.g", "null", "null", game);
    QxcHzController c;
    c.setContract(&opened.contract);
    QCOMPARE(opened.ok(), QString(R"({"v":[1,2,3],"d":false,"r":{"n":3,"x":18}})"));
    QVERIFY(c.positions() > 0);
    QCOMPARE(c.quickPicks().mid(c.quickPicks().size() - 3), QStringList({"全", "清", "反"}));
  }
  QCOMPARE(HzFzLayoutOf(ID::IdKl8).positions, 20);
  QCOMPARE(HzFzLayoutOf(ID::IdDlt).picks, QStringList({"前5", "后2", "全", "清", "反"}));
  QCOMPARE(HzFzLayoutOf(ID::IdSsq).picks, QStringList({"前6", "后1", "全", "清", "反"}));
  QCOMPARE(HzFzLayoutOf(ID::IdP5).positions, 5);

  Opened opened("hz.g", "null", R"({"v":[4],"d":true,"r":{"n":1,"x":2}})", ID::IdQxc);
  QxcHzController c;
  c.setContract(&opened.contract);
  QSignalSpy changed(&c, &EditorController::changed);
  c.onChangeCcCheck({1, 2, 3});
  c.setRange(20, 27);
  // Choosing positions and setting the range write to the record without a changed signal; the
  // next OK shows that both arrived.
  QCOMPARE(changed.count(), 0);
  QCOMPARE(opened.ok(), QString(R"({"v":[1,2,3],"d":true,"r":{"n":20,"x":27}})"));
  // An empty selection is a valid record and is written as an empty list, not replaced by the
  // default 1,2,3.
  c.onChangeCcCheck({});
  QCOMPARE(opened.ok(), QString(R"({"v":[],"d":true,"r":{"n":20,"x":27}})"));
  QVERIFY(opened.contract.load(QVariant()));
  QCOMPARE(opened.ok(), QString(R"({"v":[1,2,3],"d":false,"r":{"n":3,"x":18}})"));
}

void NumEditorsTest::ratioEditor() {
  QStringList groups;
  for (int a = 0; a <= 9; ++a) {
    // Starting b at a yields the unordered digit pairs "00" to "99": 10 + 9 + ... + 1 = 55 groups.
    for (int b = a; b <= 9; ++b) groups.append(QStringLiteral("\"%1%2\"").arg(a).arg(b));
  }
  const QString g55 = "{\"v\":[" + groups.join(u',') + "]}";
  QString ten = "[";
  for (int i = 0; i < 10; ++i) ten += i ? ",true" : "true";
  ten += "]";
  const QString tenRecord = "{\"v\":" + ten + ",\"d\":false}";
  // The item count is n + 1, with 7 for a missing n. A stored list of another length wins over n:
  // two flags read as "0:1" and "1:0" despite n = 3. Against 55 named groups, however, a ten-flag
  // record grows to 55.
  for (const auto& [config, p, items, first] :
       std::vector<std::tuple<QString, QString, size_t, QString>>{
           {"{}", "null", 8, "0:7"},
           {R"({"n":3})", "null", 4, "0:3"},
           {g55, tenRecord, 55, "00"},
           {R"({"n":3})", R"({"v":[true,false],"d":false})", 2, "0:1"}}) {
    Opened opened("emzx", config, p, ID::IdP3);
    JoBlController c;
    c.setContract(&opened.contract);
    QCOMPARE(c.record().v.size(), items);
    QCOMPARE(c.labels().size(), qsizetype(items));
    QCOMPARE(c.labels().first(), first);
  }
  // The 55-group record: 45 forbidden items added, the labels taken for the summary.
  Opened opened("emzx", g55, tenRecord, ID::IdP3);
  JoBlController c;
  c.setContract(&opened.contract);
  const Json written = P(opened.ok());
  QCOMPARE(written["v"].size(), size_t(55));
  // Index 10 is the first item added behind the ten stored flags; added items are forbidden, so an
  // older record does not start to allow more.
  QCOMPARE(J(written["v"][10]), QString("false"));
  QCOMPARE(written["t"].size(), size_t(55));
  QSignalSpy changed(&c, &EditorController::changed);
  c.onValueChanged(0, true);
  c.onValueChanged(1, QVariant());
  c.onValueChanged(99, true);
  // One signal from three calls: item 0 was already allowed, the invalid QVariant counts as false
  // and switches item 1 off, and index 99 is outside the 55 items.
  QCOMPARE(changed.count(), 1);
  c.checkClear();
  c.onValueChanged(54, true);
  // Uses the JSON taken before the edits, so items 0 and 1 are still allowed. The first seven
  // characters end inside the second label, "01".
  QCOMPARE(newJoBlParams(&(written), nullptr)->text().left(7), QString("保留|00,0"));
  const Json one = P(opened.ok());
  QCOMPARE(newJoBlParams(&one, nullptr)->text(), QString("保留|99"));
  c.checkInverse();
  c.checkAll();
  QCOMPARE(std::count(c.record().v.begin(), c.record().v.end(), true), 55);
  QVERIFY(opened.contract.load(QVariant()));
  // The defaults allow all the groups, so the dumped list contains "true" 55 times.
  QCOMPARE(J(P(opened.ok())["v"]).count("true"), 55);
}

void NumEditorsTest::shapeEditor() {
  const char* config = R"({"v":["全部","奇数","偶数"],"t":["第1位","第2位","第3位"]})";
  Opened opened("joxt", config, "null", ID::IdP3);
  JoXtController c;
  c.setContract(&opened.contract);
  QCOMPARE(opened.ok(), QString(R"({"v":[0,0,0],"d":false})"));
  QSignalSpy changed(&c, &EditorController::changed);
  c.onValueChanged(0, 1);
  c.onValueChanged(2, 2);
  c.onValueChanged(2, 2);
  c.onValueChanged(1, 7);
  // Two signals from four calls: the repeated choice changes nothing, and 7 is no index into the
  // three options.
  QCOMPARE(changed.count(), 2);
  const Json written = P(opened.ok());
  QCOMPARE(newJoXtParams(&written, P(config))->text(), QString("保留|奇数,*,偶数"));
  // A short record reads one row per title; a long one keeps its rows.
  Opened shortRecord("joxt", config, R"({"v":[2],"d":true})", ID::IdP3);
  JoXtController s;
  s.setContract(&shortRecord.contract);
  QCOMPARE(shortRecord.ok(), QString(R"({"v":[2,0,0],"d":true})"));
  Opened longRecord("joxt", config, R"({"v":[1,1,1,1],"d":false})", ID::IdP3);
  JoXtController l;
  l.setContract(&longRecord.contract);
  // The configuration has three titles; the fourth row gets a made-up one so that a longer stored
  // record is shown and written back whole.
  QCOMPARE(l.titles().last(), QString("第4位"));
  QCOMPARE(longRecord.ok(), QString(R"({"v":[1,1,1,1],"d":false})"));
}

void NumEditorsTest::formulaEditor() {
  Opened fresh("zygs", "null");
  JsController c;
  c.setContract(&fresh.contract);
  QCOMPARE(c.code(), QString("Sum(...C())"));
  QSignalSpy changed(&c, &EditorController::changed);
  c.setCode("Max(...C())");
  c.setRange(1, 3);
  c.onKeepChange(true);
  // The three edits together raise one signal.
  QCOMPARE(changed.count(), 1);
  // The range is written as decimals, 1.0 and 3.0, although whole numbers were set; the text
  // comparison depends on that.
  QCOMPARE(fresh.ok(), QString(R"j({"c":"Max(...C())","d":true,"r":{"n":1.0,"x":3.0}})j"));
  QVERIFY(fresh.contract.load(QVariant()));
  QCOMPARE(fresh.ok(), QString(R"j({"c":"Sum(...C())","d":false,"r":{"n":0.0,"x":0.0}})j"));

  Opened bare("zygs", "null", R"({"d":false,"r":{"n":2,"x":5}})");
  JsController b;
  b.setContract(&bare.contract);
  // A readable record without "c" shows an empty formula. The sample formula appears for a new
  // node and, as below, for a record that cannot be read.
  QCOMPARE(b.code(), QString());
  QVERIFY(!b.unreadable());
  Opened noD("zygs", "null", R"j({"c":"C()"})j");
  JsController n;
  n.setContract(&noD.contract);
  QVERIFY(n.unreadable());
  QCOMPARE(n.code(), QString("Sum(...C())"));

  QCOMPARE(JsHighlighter::Builtins().size(), 13);
}

void NumEditorsTest::trialRun() {
  struct Case {
    const char* stored;
    const char* issue;
  };
  // The stored issue is sent as a number only when it is a text of digits: "2026216" becomes
  // 2026216. A text with a dash, an empty text, null and the bare number 7 are sent as null.
  for (const Case& c : {Case{"\"2026216\"", "2026216"}, Case{"\"2026-216\"", "null"},
                        Case{"\"\"", "null"}, Case{"null", "null"}, Case{"7", "null"}}) {
    const Json stored = P(c.stored);
    // A missing issue is passed as a null pointer, not as a pointer to a null value.
    const Json body = P(TrialBody(ID::IdP3, "Sum(...C())", stored.is_null() ? nullptr : &stored));
    QCOMPARE(J(body), QString(R"j({"id":4,"c":"Sum(...C())","i":%1})j").arg(c.issue));
  }
  struct Reply {
    const char* envelope;
    const char* text;
    bool failed;
  };
  // A server error shows its own message, even with code 0. A result that is null or has the wrong
  // type for "i" gives the general failure text instead.
  for (const Reply& r : {
           Reply{R"({"result":{"i":2026216,"c":"9,5,3","v":"17"}})",
                 "测试结果 = 17\n测试期号 = 2026216\n测试奖号 = 9,5,3", false},
           Reply{R"({"error":{"code":0,"message":"公式代码有误"}})", "公式代码有误", true},
           Reply{R"({"result":{"i":"x","c":"1","v":"2"}})", "数据获取失败,\n请稍后再重试!", true},
           Reply{R"({"result":null})", "数据获取失败,\n请稍后再重试!", true},
       }) {
    bool failed = false;
    QCOMPARE(TrialText(RpcResult::fromJson(r.envelope), &failed), QString::fromUtf8(r.text));
    QCOMPARE(failed, r.failed);
  }
}

void NumEditorsTest::configFaultsKeepTheNode() {
  // Entries without the maps their editors need: "条件配置有误", and OK leaves the node.
  const QString stored = R"({"v":{"r":[1],"b":[]},"d":false,"c":{"r":[2],"b":[]}})";
  // The "b" zone is missing. Although the stored record is readable and has a number, OK must hand
  // over nothing, so the node is not overwritten from an editor that could not be set up.
  Opened dlt("hmpp", R"({"r":{"c":{"v":[1]},"r":{"n":0,"x":1}}})", stored);
  dlt::HmPpController d;
  d.setContract(&dlt.contract);
  QCOMPARE(d.configError(), QString("条件配置有误"));
  QCOMPARE(dlt.ok(), QString("(nothing)"));

  Opened kl8("hmpp", "{}", "null", ID::IdKl8);
  kl8::HmPpController k;
  k.setContract(&kl8.contract);
  QCOMPARE(k.configError(), QString("条件配置有误"));
  QCOMPARE(kl8.ok(), QString("(nothing)"));

  Opened draws("kjgl", R"({"r":{"r":{"n":0,"x":5}}})");
  DltLsGlController l;
  l.setContract(&draws.contract);
  QCOMPARE(l.configError(), QString("条件配置有误"));
  QCOMPARE(draws.ok(), QString("(nothing)"));

  Opened shape("joxt", R"({"t":["第1位"]})", "null", ID::IdP3);
  JoXtController x;
  x.setContract(&shape.contract);
  QCOMPARE(x.configError(), QString("条件配置有误"));
  // With a faulty configuration no load hook is installed, so the defaults cannot be loaded into
  // the editor either.
  QVERIFY(!shape.contract.hasLoadHook());
  QCOMPARE(shape.ok(), QString("(nothing)"));

  // A good entry has no such text.
  Opened good("hmpp", DltConfig(), stored);
  dlt::HmPpController g;
  g.setContract(&good.contract);
  QCOMPARE(g.configError(), QString());
  // An untouched record comes back character for character, which also fixes the order of its
  // keys.
  QCOMPARE(good.ok(), stored);
}

void NumEditorsTest::registryRows() {
  const ModuleTable& t = ModuleTable::Default();
  struct Row {
    ID game;
    const char* id;
    const char* widget;
    ParamsFactory factory;
  };
  // The same id leads to different editors and records by game: "hmpp" is a two-zone record for
  // IdDlt and IdSsq but a one-zone record for IdQlc.
  for (const Row& r : {Row{ID::IdDlt, "hmpp", "DltHmPpWidget", newHmPpDltParams},
                       Row{ID::IdSsq, "hmpp", "SsqHmPpWidget", newHmPpDltParams},
                       Row{ID::IdQlc, "hmpp", "Kl8HmPpWidget", newHmPpParams},
                       Row{ID::IdKl8, "lhjj", "Kl8LhJjWidget", newHmPpParams},
                       Row{ID::IdQxc, "kjgl", "QxcLsGlWidget", newDltLsGlParams},
                       Row{ID::Id3d, "kjgl", "Kl8LsGlWidget", newLsGlParams},
                       Row{ID::Id15x5, "hz.g", "HzFzWidget", newHzFzParams},
                       Row{ID::IdP5, "dxbl", "JoBlWidget", newJoBlParams},
                       Row{ID::IdKl8, "xt.012lu", "JoXtWidget", newJoXtParams},
                       Row{ID::IdSsq, "zygs", "JsWidget", newJsParams}}) {
    QCOMPARE(t.modEdit(r.game, r.id), QString(r.widget));
    // Function pointers are compared. A missing row would return the fallback newHzParams, which
    // is none of the expected factories, so it cannot pass unnoticed.
    QVERIFY2(t.modParams(r.game, r.id) == r.factory, r.id);
  }
  // Games without their own row have no editor of these modules.
  QCOMPARE(t.modEdit(ID::IdQlc, "kjgl"), QString());
  QCOMPARE(t.modEdit(ID::IdP3, "hmpp"), QString());
}

// Runs with a core application and no GUI, so the test needs no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(NumEditorsTest)
#include "num_editors_test.moc"
