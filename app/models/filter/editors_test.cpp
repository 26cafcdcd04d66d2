// The condition registry and the generic editors' controllers without a window: which editor
// and summary a condition gets, how each controller loads, edits and hands over its record,
// and what reaches the node (nothing before OK).
#include <QSignalSpy>
#include <QTest>

#include "models/filter/editor_controller.h"
#include "models/filter/filter_fields.h"
#include "models/filter/module_registry.h"
#include "models/filter/quick_pick.h"
#include "models/filter/range_editors.h"
#include "models/filter/value_editors.h"
#include "wire/wire.h"

using namespace kelto::app;
using namespace kelto::app::filter;
using kelto::Json;

namespace {

// Json literals go through the wire parser. The text "null" gives a null value, which Opened and
// the summary rows use for a node that was never edited.
Json P(const char* text) { return wire::ParseAny(text); }

// Comparisons made through J are comparisons of text, so they also fix the order of keys and the
// form of numbers: 0.0 and 0 do not match.
QString J(const Json& value) { return wire::ToQ(value.dump()); }

// The id doubles as the display name. A test that needs a configuration usually passes it to
// Opened instead, so the catalogue entries below leave it null.
ModuleInfo Entry(const char* id, int kind, Json config = nullptr) {
  ModuleInfo m;
  m.k = QString::fromUtf8(id);
  m.h.n = m.k;
  m.w = kind;
  m.c = std::move(config);
  return m;
}

// There is one entry for each kind from 2 to 7 and one for kind 0, plus three of kind 1. Those
// three differ in nothing but their id, so what sets them apart in the tests must come from the
// module table. The id "gone" is left out on purpose of the lookup test.
Catalogue TestCatalogue() {
  Catalogue c;
  for (const ModuleInfo& m :
       {Entry("hz2", 2), Entry("dw3", 3), Entry("dw4", 4), Entry("r5", 5), Entry("sp6", 6),
        Entry("k7", 7), Entry("k0", 0), Entry("s.qj", 1), Entry("sph", 1), Entry("bare1", 1)}) {
    c.modMap.insert_or_assign(m.k, m);
  }
  return c;
}

// A contract for a node of module `id` with stored `p` (null: never edited).
struct Opened {
  // The contract must be declared before the spy, because the spy's initializer connects to it. In
  // the tests the Opened object is likewise declared before its controller, so the controller is
  // destroyed first, while the contract still exists.
  ParamsController contract;
  QSignalSpy results{&contract, &ParamsController::result};

  // Node, configuration and game are in place before a test calls setContract(), so the controller
  // finds a complete contract when it attaches. With the default arguments the node has no stored
  // record and an empty title.
  Opened(const char* id, const char* config, const char* p = "null", const char* title = "") {
    Params node = Params::empty(QString::fromUtf8(id));
    node.p = P(p);
    node.i.t = QString::fromUtf8(title);
    contract.setNode(std::move(node));
    contract.setConfig(P(config));
    contract.setGame(int(ID::IdP3));
  }
  // What OK hands to the node.
  QString ok() {
    // Press first, then look: a refused OK emits no result and shows up as "(nothing)". takeLast()
    // removes the result it reads, so a second ok() in the same test cannot pick up the answer of
    // the first. Parsing and dumping again brings the text to the same form as the expected
    // literals.
    contract.pressed();
    if (results.isEmpty()) return QStringLiteral("(nothing)");
    return J(P(results.takeLast().at(0).toString().toUtf8().constData()));
  }
};

// Keeps the order of the list, so an expected text such as "40,0,2,3" checks where a value stands
// as well as that it is there.
QString Ints(const std::vector<qint64>& values) {
  QStringList out;
  for (qint64 v : values) out.append(QString::number(v));
  return out.join(u',');
}

// Both ends are included: Range(0, 13) lists 14 numbers. With n above x the text is empty.
QString Range(qint64 n, qint64 x) {
  QStringList out;
  for (qint64 v = n; v <= x; ++v) out.append(QString::number(v));
  return out.join(u',');
}

// Runs one value-set step: a quick-pick label, or "+i"/"-i" for a chip tap.
void Step(HzController& hz, const QString& step) {
  // The table holds member function pointers by button label. at() throws for a label that is not
  // listed, so a mistyped step fails the test instead of being skipped.
  static const std::map<QString, void (HzController::*)()> kOps = {
      {"大", &HzController::checkBig},     {"小", &HzController::checkSmall},
      {"奇", &HzController::checkOdd},     {"偶", &HzController::checkEven},
      {"质", &HzController::checkPrime},   {"合", &HzController::checkComposite},
      {"反", &HzController::checkInverse}, {"全", &HzController::checkAll},
      {"清", &HzController::checkClear}};
  // The number after the sign is the index of the chip, not the value on it. Over a range that
  // starts at 1, "-4" therefore unpicks the value 5.
  if (step.startsWith(u'+') || step.startsWith(u'-')) {
    hz.onValueChanged(step.mid(1).toInt(), step.startsWith(u'+'));
  } else {
    (hz.*kOps.at(step))();
  }
}

// "t" and "z" run in parallel: the scheme at an index of "z" uses the texts at the same index of
// "t", and its "i" equals the number of those texts (3, 4, 5, 8, 10). Index 4 is thus the scheme
// with ten zones. The zone tests count on this pairing.
constexpr const char* kQjConfig =
    R"({"t":[["000 ~ 332","333 ~ 665","666 ~ 999"],["a","b","c","d"],["a","b","c","d","e"],)"
    R"(["1","2","3","4","5","6","7","8"],["0","1","2","3","4","5","6","7","8","9"]],)"
    R"("z":[{"t":"3分区","i":3},{"t":"4分区","i":4},{"t":"5分区","i":5},)"
    R"({"t":"8分区","i":8},{"t":"10分区","i":10}]})";

// Three positions, each offering 0 to 9, so a chip's index equals its value in the tests that use
// this configuration.
constexpr const char* kDigits =
    R"({"t":["百","十","个"],"v":[{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9}]})";

// An editor whose record is one flag per position title, in either form of init.
class FlagsController : public EditorController {
 public:
  explicit FlagsController(Form form) : form_(form) {}
  std::vector<bool> flags;

 protected:
  Form form() const override { return form_; }
  // Takes the list at whatever length it was stored; fitting it to the three titles is left to the
  // base class. A null record clears the flags, and a record without "c" makes at() throw.
  void load(const Json* p) override {
    flags.clear();
    if (p) {
      for (const Json& f : p->at("c")) flags.push_back(f.get<bool>());
    }
  }
  // Starting from an explicit array makes an empty flag list come out as [] and not as null.
  Json toMap() const override {
    Json c = Json::array();
    for (bool f : flags) c.push_back(f);
    return Json::object({{"c", c}});
  }
  // The base class gets the vector itself, so onCheckChanged() can edit the flags in place.
  // Together with positionTitles() it has what it needs to bring a list of another length to three
  // flags.
  std::vector<bool>* positionFlags() override { return &flags; }
  size_t positionTitles() const override { return 3; }

 private:
  Form form_;
};

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row; the two must agree on column names and types,
// since QFETCH looks the columns up by name.
class EditorsTest : public QObject {
  Q_OBJECT

 private slots:
  void registryChoosesEditor_data();
  void registryChoosesEditor();
  void registryLookupOrder();
  void summaries_data();
  void summaries();
  void primePositions();
  void valueSetSteps_data();
  void valueSetSteps();
  void valueSetQuickRowAndHint();
  void keepSwitchNotifiesOnlyOnChange();
  void positionEditor();
  void positionEditorReadsShortAndLongRecords();
  void unreadableRecordOpensDefault();
  void zoneEditor();
  void rangeEditors();
  void historyCheckTreeAndNothingBeforeOk();
  void initFormsAndPositionFlags();
};

void EditorsTest::registryChoosesEditor_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("widget");
  QTest::addColumn<bool>("circle");
  QTest::addColumn<QString>("notice");
  QTest::newRow("kind 2") << "hz2" << "HzWidget" << true << "";
  QTest::newRow("kind 3 circles") << "dw3" << "DwWidget" << true << "";
  // Kinds 3 and 4 share one widget, and the circle flag is what tells them apart.
  QTest::newRow("kind 4 squares") << "dw4" << "DwWidget" << false << "";
  QTest::newRow("kind 5") << "r5" << "IntRangeWidget" << true << "";
  QTest::newRow("kind 6") << "sp6" << "SpHzWidget" << true << "";
  // An empty widget has two meanings here. Without a notice the condition is edited on its own
  // line; with one, the notice says why there is no editor.
  QTest::newRow("kind 0 edits on its line") << "k0" << "" << true << "";
  QTest::newRow("kind 7") << "k7" << "" << true << "💥未知条件💥";
  QTest::newRow("not in catalogue") << "gone" << "" << true << "💥未知条件💥";
  // For kind 1 the id decides, not the kind: s.qj and sph each find an editor in the default
  // table, while bare1 finds none and gets its own notice.
  QTest::newRow("kind 1 zone") << "s.qj" << "ZoneWidget" << true << "";
  QTest::newRow("kind 1 real range") << "sph" << "SpHzWidget" << true << "";
  QTest::newRow("kind 1 without editor") << "bare1" << "" << true << "暂时无设置界面";
}

void EditorsTest::registryChoosesEditor() {
  QFETCH(QString, id);
  QFETCH(QString, widget);
  QFETCH(bool, circle);
  QFETCH(QString, notice);
  const EditorChoice choice = EditorFor(ModuleTable::Default(), TestCatalogue(), ID::IdP3, id);
  QCOMPARE(choice.widget, widget);
  QCOMPARE(choice.circle, circle);
  QCOMPARE(choice.notice, notice);
}

// A function of its own has an address that differs from newZoneParams and newHzParams. The
// pointer comparisons below can therefore tell which row of the table answered.
std::unique_ptr<ModParams> OtherFactory(const Json* p, const Json& c) { return newSpHzParams(p, c); }

void EditorsTest::registryLookupOrder() {
  // "x" has a plain row and one refined for IdP3, while "y" has a refined row for parameters
  // alone. That covers the refined match, the fall back to the plain row and the case where
  // neither applies.
  ModuleTable table;
  table.addEditor("x", "Plain");
  table.addEditor(ModuleTable::Key("x", ID::IdP3), "Refined");
  table.addParams("x", newZoneParams);
  table.addParams(ModuleTable::Key("x", ID::IdP3), OtherFactory);
  table.addParams(ModuleTable::Key("y", ID::IdP3), OtherFactory);

  // The row refined for the game wins over the plain one. IdSsq has no refined row, so it gets the
  // plain editor, and for "y" the answer is an empty name.
  QCOMPARE(table.modEdit(ID::IdP3, "x"), QString("Refined"));
  QCOMPARE(table.modEdit(ID::IdSsq, "x"), QString("Plain"));
  QCOMPARE(table.modEdit(ID::IdSsq, "y"), QString());
  QVERIFY(table.modParams(ID::IdP3, "x") == newZoneParams);
  QVERIFY(table.modParams(ID::IdP3, "y") == OtherFactory);
  // Only game-refined rows, asked for another game: the value-set record.
  QVERIFY(table.modParams(ID::IdSsq, "y") == newHzParams);
  QVERIFY(table.modParams(ID::IdP3, "unknown") == newHzParams);
}

void EditorsTest::summaries_data() {
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("p");
  QTest::addColumn<QString>("summary");
  // A null record gives an empty summary, while the empty object two rows down counts as edited
  // and gives the keep word with no picks behind it.
  QTest::newRow("never edited") << "hz2" << "null" << "";
  QTest::newRow("value set") << "hz2" << R"({"v":[10,11,12],"d":false})" << "保留|10,11,12";
  QTest::newRow("value set, no picks") << "hz2" << "{}" << "保留|";
  // Picks of one position are joined by blanks and positions by commas, with * for a position
  // without picks. The last part is the range "r".
  QTest::newRow("positions") << "dw3" << R"({"v":[[1,2],[],[5]],"d":false,"r":{"n":1,"x":2}})"
                             << "保留|1 2,*,5|1~2";
  // Without "r" both bounds become the number of positions that hold picks: [1] and [2,3] make
  // two, hence 2~2.
  QTest::newRow("positions deleting, no r")
      << "dw4" << R"({"v":[[1],[],[2,3]],"d":true})" << "删除|1,*,2 3|2~2";
  // A position record must bring both "v" and "d", or the summary is the warning text. The real
  // range further down is more lenient and reads a missing "d" as keep.
  QTest::newRow("positions without d") << "dw3" << R"({"v":[[1]]})" << "⚠ 参数无法读取";
  QTest::newRow("positions without v") << "dw3" << R"({"d":false})" << "⚠ 参数无法读取";
  QTest::newRow("integer range") << "r5" << R"({"v":{"n":3,"x":7},"d":true})" << "删除|3~7";
  QTest::newRow("real range, keep by default") << "sp6" << R"({"v":{"n":0,"x":1.5}})"
                                               << "保留|0.0~1.5";
  QTest::newRow("real range without v") << "sph" << R"({"d":true})" << "⚠ 参数无法读取";
  QTest::newRow("zone")
      << "s.qj"
      << R"({"v":[0,2],"t":["000 ~ 332","333 ~ 665","666 ~ 999"],"d":false,"z":{"t":"3分区","i":3}})"
      << "保留| 3分区 [000 ~ 332,666 ~ 999]";
  QTest::newRow("zone, none allowed") << "s.qj" << R"({"v":[],"t":["a"],"d":true,"z":{"t":"3分区","i":3}})"
                                      << "删除| 3分区 []";
  // Index 1 picks the text "b"; index 7 has no text among the two and is left out of the summary
  // without making the record unreadable.
  QTest::newRow("zone, index beyond its texts")
      << "s.qj" << R"({"v":[1,7],"t":["a","b"],"d":false,"z":{"t":"2","i":2}})" << "保留| 2 [b]";
  QTest::newRow("zone without z") << "s.qj" << R"({"v":[0],"t":["a"],"d":false})"
                                  << "⚠ 参数无法读取";
  // No record type is registered for bare1, so its parameters are read as a value set, the same
  // fallback that registryLookupOrder checks.
  QTest::newRow("kind 1 without record") << "bare1" << R"({"v":[1,2],"d":true})" << "删除|1,2";
  QTest::newRow("unknown kind") << "k7" << R"({"v":[1]})" << "";
}

void EditorsTest::summaries() {
  QFETCH(QString, id);
  QFETCH(QString, p);
  QFETCH(QString, summary);
  Params node = Params::empty(id);
  node.p = P(p.toUtf8().constData());
  QCOMPARE(SummaryOf(ModuleTable::Default(), TestCatalogue(), ID::IdP3, node), summary);
}

void EditorsTest::primePositions() {
  QString first100;
  // Position 0 does not count as prime but position 1 does, which the expected list fixes by
  // starting at 1. The blank added after each number is why that list ends in a blank.
  for (size_t k = 0; k < 100; ++k) {
    if (IsPrimePosition(k)) first100 += QString::number(k) + u' ';
  }
  QCOMPARE(first100, QString("1 2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 "
                             "89 97 "));
  QVERIFY(IsPrimePosition(101));
  QVERIFY(!IsPrimePosition(100));
  // 313 is prime and 315 is divisible by 5; both lie past the first hundred, where the value set
  // with 316 chips needs the answer.
  QVERIFY(IsPrimePosition(313));
  QVERIFY(!IsPrimePosition(315));
}

void EditorsTest::valueSetSteps_data() {
  QTest::addColumn<QString>("config");
  QTest::addColumn<QString>("p");
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("picked");
  const QString r27 = R"({"r":{"n":0,"x":27}})";
  const QString r14 = R"({"r":{"n":0,"x":14}})";
  // The halves go by the count of chips, rounded down for the small half. 28 chips split into 14
  // and 14; 15 chips split into 0..6 and 7..14; of 69 chips the small half takes 34, which is
  // 0..33.
  QTest::newRow("小 of 28") << r27 << "null" << QStringList{"小"} << Range(0, 13);
  QTest::newRow("大 of 28") << r27 << "null" << QStringList{"大"} << Range(14, 27);
  QTest::newRow("小 of 15") << r14 << "null" << QStringList{"小"} << Range(0, 6);
  QTest::newRow("大 of 15") << r14 << "null" << QStringList{"大"} << Range(7, 14);
  QTest::newRow("小 of 69") << R"({"r":{"n":0,"x":68}})" << "null" << QStringList{"小"}
                            << Range(0, 33);
  QTest::newRow("质 of 28") << r27 << "null" << QStringList{"质"} << "1,2,3,5,7,11,13,17,19,23";
  QTest::newRow("合 of 28") << r27 << "null" << QStringList{"合"}
                            << "0,4,6,8,9,10,12,14,15,16,18,20,21,22,24,25,26,27";
  QTest::newRow("反 after 奇 of 14") << R"({"r":{"n":0,"x":13}})" << "null"
                                     << QStringList{"奇", "反"} << "0,2,4,6,8,10,12";
  // A quick pick replaces what was held: the stored 1 and 3 are gone after the even pick.
  QTest::newRow("偶 replaces earlier picks") << r14 << R"({"v":[1,3]})" << QStringList{"偶"}
                                             << "0,2,4,6,8,10,12,14";
  QTest::newRow("反 of nothing is all") << r14 << "null" << QStringList{"反"} << Range(0, 14);
  QTest::newRow("反 of all is nothing") << r14 << "null" << QStringList{"全", "反"} << "";
  // The chips are 0..3, so 40 has none. Inverting drops 1, leaves 40 where it stood and appends 0,
  // 2 and 3; the list is not sorted by this step, unlike after the chip taps in the next row.
  QTest::newRow("反 keeps values outside the range")
      << R"({"r":{"n":0,"x":3}})" << R"({"v":[1,40]})" << QStringList{"反"} << "40,0,2,3";
  QTest::newRow("picks sort") << r14 << "null" << QStringList{"+7", "+3"} << "3,7";
  QTest::newRow("a held pick stays once") << r14 << R"({"v":[3]})" << QStringList{"+3"} << "3";
  // Chip 4 of a range that starts at 1 carries the value 5, so 9 remains.
  QTest::newRow("unpick over 1..80") << R"({"r":{"n":1,"x":80}})" << R"({"v":[5,9]})"
                                     << QStringList{"-4"} << "9";
  // Odd refers to the position and not to the value. Over 1..8 the positions 1, 3, 5 and 7 carry
  // 2, 4, 6 and 8.
  QTest::newRow("奇 by position over 1..80")
      << R"({"r":{"n":1,"x":8}})" << "null" << QStringList{"奇"} << "2,4,6,8";
  QTest::newRow("清") << r14 << R"({"v":[1,2]})" << QStringList{"清"} << "";
}

void EditorsTest::valueSetSteps() {
  QFETCH(QString, config);
  QFETCH(QString, p);
  QFETCH(QStringList, steps);
  QFETCH(QString, picked);
  Opened opened("hz", config.toUtf8().constData(), p.toUtf8().constData());
  HzController hz;
  hz.setContract(&opened.contract);
  for (const QString& step : steps) Step(hz, step);
  QCOMPARE(Ints(hz.record().v), picked);
  // Every mark agrees with the record.
  for (size_t i = 0; i < hz.check().size(); ++i) {
    const qint64 value = hz.labels()[qsizetype(i)].toLongLong();
    // Asking for a count of exactly one also catches duplicates: a value held twice would count 2
    // and disagree with its set mark. Reading values from the labels works because no
    // configuration in the table brings its own texts.
    QCOMPARE(bool(hz.check()[i]), std::count(hz.record().v.begin(), hz.record().v.end(), value) == 1);
  }
}

void EditorsTest::valueSetQuickRowAndHint() {
  struct Case {
    const char* config;
    bool quick;
    bool hint;
  };
  // Five chips (0..4) get no quick row and six (0..5) do. The third configuration has the same
  // range as the second but supplies five texts and an "h": it has a hint and no quick row.
  for (const Case& c : {Case{R"({"r":{"n":0,"x":4}})", false, false},
                        Case{R"({"r":{"n":0,"x":5}})", true, false},
                        Case{R"({"r":{"n":0,"x":5},"t":["a","b","c","d","e"],"h":""})", false, true}}) {
    Opened opened("hz", c.config);
    HzController hz;
    hz.setContract(&opened.contract);
    QCOMPARE(hz.quickPicks(), c.quick);
    QCOMPARE(hz.hasHint(), c.hint);
  }
  // 316 chips: positions past the hundredth go by primality.
  Opened opened("wjh", R"({"r":{"n":0,"x":315}})");
  HzController hz;
  hz.setContract(&opened.contract);
  QCOMPARE(hz.labels().size(), 316);
  // The chips start at 0, so index and value agree. Prime and composite must split the chips
  // between them: 101 is marked by the first and cleared by the second, and 100 the other way
  // round.
  hz.checkPrime();
  QVERIFY(hz.check()[101]);
  QVERIFY(!hz.check()[100]);
  hz.checkComposite();
  QVERIFY(hz.check()[100]);
  QVERIFY(!hz.check()[101]);
}

void EditorsTest::keepSwitchNotifiesOnlyOnChange() {
  Opened opened("hz", R"({"r":{"n":0,"x":9}})", R"({"v":[1],"d":true})");
  HzController hz;
  hz.setContract(&opened.contract);
  QSignalSpy changed(&hz, &EditorController::changed);
  // The record already says d true, so this call changes nothing and must stay silent. The next
  // one really flips the switch and gives the single notification.
  hz.onKeepChange(true);
  QCOMPARE(changed.count(), 0);
  hz.onKeepChange(false);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(opened.ok(), QString(R"({"v":[1],"d":false})"));
  // An invalid QVariant must not notify either; the switch stands at false by now.
  hz.onKeepChange(QVariant());
  QCOMPARE(changed.count(), 1);
}

void EditorsTest::positionEditor() {
  Opened opened("s.dw", kDigits);
  DwController dw;
  dw.setContract(&opened.contract);
  // A new record has one empty list per title, and its range starts with both bounds at the number
  // of titles, here 3.
  QCOMPARE(J(dw.map()), QString(R"({"v":[[],[],[]],"d":false,"r":{"n":3,"x":3}})"));
  QSignalSpy changed(&dw, &EditorController::changed);
  // The arguments are position, chip and state. Chip 2 is set before chip 1, yet the summary below
  // reads "1 2", so picks are kept in order. Setting chip 1 again afterwards must not notify,
  // because it is already held.
  dw.onValueChanged(0, 2, true);
  dw.onValueChanged(0, 1, true);
  dw.onValueChanged(2, 5, true);
  QCOMPARE(changed.count(), 3);
  dw.onValueChanged(0, 1, true);
  QCOMPARE(changed.count(), 3);
  dw.setRange(1, 2);
  const Json picked = dw.map();
  // The summary is built from the map the editor writes, so this also checks that the record type
  // can read what the editor produces.
  QCOMPARE(newDwParams(&picked, nullptr)->text(), QString("保留|1 2,*,5|1~2"));

  // Invert one position offering 0..9 with [2,5].
  Opened two("s.dw", R"({"t":["个"],"v":[{"n":0,"x":9}]})", R"({"v":[[2,5]],"d":false})");
  DwController inv;
  inv.setContract(&two.contract);
  inv.checkInverse();
  // Of the ten offered values 2 and 5 were held, which leaves the other eight. Clearing later
  // keeps an empty list for the position, so the number of positions does not change.
  QCOMPARE(J(inv.map()["v"]), QString("[[0,1,3,4,6,7,8,9]]"));
  inv.checkAll();
  QCOMPARE(J(inv.map()["v"]), QString("[[0,1,2,3,4,5,6,7,8,9]]"));
  inv.checkClear();
  QCOMPARE(J(inv.map()["v"]), QString("[[]]"));

  // "c" wins over "v"; ranges per position.
  Opened offered("s.dw", R"({"t":["a","b"],"c":[[3,1,0],[7]],"v":[{"n":1,"x":11},{"n":2,"x":12}]})");
  DwController c;
  c.setContract(&offered.contract);
  // The lists in "c" are used as they are, in their given order and without sorting. Had "v" been
  // used, the first position would offer 1 to 11.
  QCOMPARE(J(FromVariant(c.values())), QString("[[3,1,0],[7]]"));
  Opened ranged("s.dw", R"({"t":["a","b"],"v":[{"n":1,"x":11},{"n":2,"x":12}]})");
  DwController r;
  r.setContract(&ranged.contract);
  QCOMPARE(c.texts().at(0).toStringList(), QStringList({"3", "1", "0"}));
  // Each position gets its own range with both ends included: 1..11 makes 11 values, and the
  // second list runs from 2 to 12.
  QCOMPARE(r.values().at(0).toList().size(), 11);
  QCOMPARE(r.values().at(1).toList().first().toInt(), 2);
  QCOMPARE(r.values().at(1).toList().last().toInt(), 12);

  // Defaults on seven titles.
  Opened seven("s.dw", R"({"t":["1","2","3","4","5","6","7"],"v":[{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":9},{"n":0,"x":14}]})",
               R"({"v":[[1],[2],[],[],[],[],[]],"d":true,"r":{"n":1,"x":2}})");
  DwController s;
  s.setContract(&seven.contract);
  // Loading an invalid QVariant asks for the defaults. The stored picks, the delete switch and the
  // range 1~2 must all give way, and the new range follows the seven titles.
  QVERIFY(seven.contract.load(QVariant()));
  QCOMPARE(J(s.map()), QString(R"({"v":[[],[],[],[],[],[],[]],"d":false,"r":{"n":7,"x":7}})"));
}

void EditorsTest::positionEditorReadsShortAndLongRecords() {
  struct Case {
    const char* p;
    const char* written;
  };
  for (const Case& c : {
           // The first record has no "r" and gets 2~2 from its two filled positions. The second
           // has one list for three titles and is padded with empty ones. The third has a list
           // more than there are titles and keeps it, so an OK without edits does not lose stored
           // picks.
           Case{R"({"v":[[1],[],[2,3]],"d":false})", R"({"v":[[1],[],[2,3]],"d":false,"r":{"n":2,"x":2}})"},
           Case{R"({"v":[[1]],"d":false,"r":{"n":1,"x":1}})", R"({"v":[[1],[],[]],"d":false,"r":{"n":1,"x":1}})"},
           Case{R"({"v":[[1],[],[],[4,5]],"d":true,"r":{"n":0,"x":3}})", R"({"v":[[1],[],[],[4,5]],"d":true,"r":{"n":0,"x":3}})"},
       }) {
    Opened opened("s.dw", kDigits, c.p);
    DwController dw;
    dw.setContract(&opened.contract);
    QVERIFY(!dw.unreadable());
    QCOMPARE(opened.ok(), QString(c.written));
  }
}

void EditorsTest::unreadableRecordOpensDefault() {
  // Without "d" the record does not read. The editor then shows the defaults and reports it, while
  // the node keeps the stored text.
  Opened opened("s.dw", kDigits, R"({"v":[[1]]})");
  DwController dw;
  dw.setContract(&opened.contract);
  QVERIFY(dw.unreadable());
  QCOMPARE(J(dw.map()), QString(R"({"v":[[],[],[]],"d":false,"r":{"n":3,"x":3}})"));
  // Nothing reaches the node until OK.
  QCOMPARE(J(opened.contract.node().p), QString(R"({"v":[[1]]})"));

  Opened zone("s.qj", kQjConfig, R"({"v":[0],"t":["a"],"d":false})");
  ZoneController z;
  z.setContract(&zone.contract);
  QVERIFY(z.unreadable());
  QCOMPARE(z.record().z.t, QString("3分区"));
}

void EditorsTest::zoneEditor() {
  Opened opened("s.qj", kQjConfig);
  ZoneController z;
  z.setContract(&opened.contract);
  QCOMPARE(z.zoneIndex(), 0);
  QCOMPARE(z.zones().size(), 5);
  // The zones are picked in the order 2, 0 and come out as 0, 2, so the summary lists their texts
  // in scheme order.
  z.onValueChanged(2, true);
  z.onValueChanged(0, true);
  const Json allowed = z.map();
  QCOMPARE(newZoneParams(&allowed, nullptr)->text(), QString("保留| 3分区 [000 ~ 332,666 ~ 999]"));
  // The shown scheme keeps its picks; another empties them.
  z.onChangeZone(0);
  QCOMPARE(Ints(z.record().v), QString("0,2"));
  // Picks are indexes into the texts of the scheme, so they lose their meaning with another one.
  // The record takes over the ten texts and the "i" of scheme 4.
  z.onChangeZone(4);
  QCOMPARE(Ints(z.record().v), QString(""));
  QCOMPARE(z.record().z.i, 10);
  QCOMPARE(z.record().t.size(), 10);
  z.onValueChanged(4, true);
  z.onValueChanged(1, true);
  QCOMPARE(Ints(z.record().v), QString("1,4"));
  QCOMPARE(J(FromVariant(z.checks())), QString("[false,true,false,false,true,false,false,false,false,false]"));
  // Defaults: the zero record's index 0 matches no scheme, the first one shows.
  QVERIFY(opened.contract.load(QVariant()));
  QCOMPARE(z.zoneIndex(), 0);
  QCOMPARE(J(z.map()),
           QString(R"({"v":[],"t":["000 ~ 332","333 ~ 665","666 ~ 999"],"d":false,"z":{"t":"3分区","i":3}})"));

  // A stored record keeps its own texts and a position beyond them.
  Opened stored("s.qj", kQjConfig, R"({"v":[1,6],"t":["x","y"],"d":true,"z":{"t":"旧4分区","i":4}})");
  ZoneController s;
  s.setContract(&stored.contract);
  // The scheme is found by its "i": 4 is the second entry, although the stored title and texts
  // differ from the configuration.
  QCOMPARE(s.zoneIndex(), 1);
  QCOMPARE(stored.ok(), QString(R"({"v":[1,6],"t":["x","y"],"d":true,"z":{"t":"旧4分区","i":4}})"));
  // The marks must reach the highest stored pick. Index 6 needs seven of them, more than the two
  // stored texts and the scheme's four zones.
  QCOMPARE(s.checks().size(), 7);
}

void EditorsTest::rangeEditors() {
  // Without a stored record the editor starts from the configured range, so an immediate OK hands
  // over 0..14. The load further down must bring back both that range and the keep switch.
  Opened diff("n31.diff", R"({"r":{"n":0,"x":14},"i":1,"h":"x"})", "null", "胜减平场数");
  HzRangeController range;
  range.setContract(&diff.contract);
  QCOMPARE(range.title(), QString("胜减平场数"));
  QCOMPARE(diff.ok(), QString(R"({"v":{"n":0,"x":14},"d":false})"));
  range.setRange(3, 5);
  range.onKeepChange(true);
  QCOMPARE(diff.ok(), QString(R"({"v":{"n":3,"x":5},"d":true})"));
  QVERIFY(diff.contract.load(QVariant()));
  QCOMPARE(diff.ok(), QString(R"({"v":{"n":0,"x":14},"d":false})"));

  // A null configuration suggests nothing, and both bounds start at 0.
  Opened bare("ac", "null");
  HzRangeController zero;
  zero.setContract(&bare.contract);
  QCOMPARE(bare.ok(), QString(R"({"v":{"n":0,"x":0},"d":false})"));

  // A new real range starts from the suggested one too (0.0~0.0 without one), and so does a
  // reset.
  Opened plain("plh", "null");
  SpController none;
  none.setContract(&plain.contract);
  QCOMPARE(plain.ok(), QString(R"({"v":{"n":0.0,"x":0.0},"d":false})"));
  Opened sph("sph", R"({"r":{"n":1,"x":2}})");
  SpController sp;
  sp.setContract(&sph.contract);
  // The first pass checks the starting range, the second the range after a reset. Setting 3 and 4
  // in between gives the reset something to undo.
  for (int reset = 0; reset < 2; ++reset) {
    QCOMPARE(sph.ok(), QString(R"({"v":{"n":1.0,"x":2.0},"d":false})"));
    sp.setRange(3, 4);
    QVERIFY(sph.contract.load(QVariant()));
  }
  // Text that is not a number reads as 0. The second call replaces the 0 and 1.5 of the first, so
  // both bounds end at 0.0.
  sp.setRange(ReadRealField("abc"), ReadRealField("1.5"));
  sp.setRange(ReadRealField("abc"), ReadRealField(" abc "));
  const Json stored = sp.map();
  QCOMPARE(newSpHzParams(&stored, nullptr)->text(), QString("保留|0.0~0.0"));

  // Without the page's odds the odds sum's configuration says why it has no default range:
  // the editor shows it and OK refuses the untouched range, not one the user typed.
  Opened none_odds("plh", R"({"r":{"n":0,"x":0},"s":1,"e":"请先选择期号或自定义赔率"})");
  SpController odds;
  odds.setContract(&none_odds.contract);
  QCOMPARE(odds.notice(), QString("默认范围取自本页赔率：请先选择期号或自定义赔率"));
  QCOMPARE(none_odds.ok(), QString("(nothing)"));
  // Typing a range lifts the refusal: the same OK that gave nothing before now hands over the
  // record, and refusal() is empty.
  odds.setRange(20, 60);
  QCOMPARE(none_odds.ok(), QString(R"({"v":{"n":20.0,"x":60.0},"d":false})"));
  QVERIFY(odds.refusal().isEmpty());
  QVERIFY(sp.notice().isEmpty());
}

void EditorsTest::historyCheckTreeAndNothingBeforeOk() {
  Opened opened("hz", R"({"r":{"n":0,"x":27}})", R"({"v":[1],"d":false})", "号码和值");
  // Taken before any edit, so that the comparison below shows that building the check tree does
  // not replace the node.
  const QUuid uuid = opened.contract.node().uuid;
  HzController hz;
  // Before an editor installs its hooks there is nothing to read or load.
  QVERIFY(!opened.contract.hasReadHook());
  QVERIFY(opened.contract.checkTree().isNull());
  hz.setContract(&opened.contract);
  QVERIFY(opened.contract.hasReadHook());
  hz.onValueChanged(17, true);
  // The check tree wraps the edited record in an unnamed root and already contains the pending 17.
  // The node still holds [1] and no result has been emitted until ok() is called.
  QCOMPARE(J(opened.contract.checkTreeMap()),
           QString(R"({"m":"","p":[{"m":"hz","p":{"v":[1,17],"d":false},"i":{"t":"号码和值"}}],"i":{"t":""}})"));
  QCOMPARE(opened.contract.node().uuid, uuid);
  QCOMPARE(J(opened.contract.node().p), QString(R"({"v":[1],"d":false})"));
  QCOMPARE(opened.results.count(), 0);
  QCOMPARE(opened.ok(), QString(R"({"v":[1,17],"d":false})"));
}

void EditorsTest::initFormsAndPositionFlags() {
  struct Case {
    bool full;
    const char* p;
    const char* written;
  };
  // A list that does not fit the three titles becomes three set flags, as does a null record.
  // After flag 1 is cleared these cases read true, false, true. The last case has the right length
  // and keeps its own flags, so clearing the middle one leaves three times false.
  for (const Case& c : {Case{false, R"({"c":[true]})", R"({"c":[true,false,true]})"},
                        Case{false, "null", R"({"c":[true,false,true]})"},
                        Case{true, R"({"c":[false,false,false,true]})", R"({"c":[true,false,true]})"},
                        Case{true, R"({"c":[false,true,false]})", R"({"c":[false,false,false]})"}}) {
    Opened opened("fzmz", "null", c.p);
    FlagsController editor(c.full ? FlagsController::Form::kFull : FlagsController::Form::kShort);
    editor.setContract(&opened.contract);
    // The short form installs only the confirm hook: no check, no defaults.
    QCOMPARE(opened.contract.hasReadHook(), c.full);
    QCOMPARE(opened.contract.checkTree().isNull(), !c.full);
    QCOMPARE(opened.contract.hasLoadHook(), c.full);
    QSignalSpy changed(&editor, &EditorController::changed);
    editor.onCheckChanged(1, false);
    // Index 7 lies beyond the three titles and must be ignored, so the spy counts one change and
    // not two.
    editor.onCheckChanged(7, true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(opened.ok(), QString(c.written));
  }
}

// Runs on a QCoreApplication, so no display is needed. The class with Q_OBJECT is defined in this
// source file, which is why the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(EditorsTest)
#include "editors_test.moc"
