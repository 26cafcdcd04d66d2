// The route table and what opening a path resolves to.
#include "services/router.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QSet>
#include <QTest>
#include <vector>

using namespace kelto::app;

namespace {

QString PageOf(const QVariantMap& resolved) {
  return resolved.value(QStringLiteral("page")).toString();
}

// A missing key gives an empty value at each step, so a page without an argument compares equal to
// QVariant().
QVariant ArgumentOf(const QVariantMap& resolved) {
  return resolved.value(QStringLiteral("properties")).toMap().value(QStringLiteral("argument"));
}

}  // namespace

// Qt Test runs each private slot as a test of its own, except resolve_data(), which feeds its rows
// to resolve(). Each test makes its own Router, and they share just the static route table.
class RouterTest : public QObject {
  Q_OBJECT

 private slots:
  void tableHasEveryPathOnce() {
    const auto& routes = Router::Routes();
    QCOMPARE(routes.size(), size_t{86});
    QSet<QString> seen;
    for (const Router::Route& r : routes) {
      QVERIFY2(!seen.contains(r.path), qPrintable(r.path));
      seen.insert(r.path);
      QVERIFY(r.path.startsWith(u'/'));
      QVERIFY(!r.file.isEmpty());
    }
    QVERIFY(seen.contains(QStringLiteral("/text_viewrer")));  // spelt so
    QCOMPARE(Router::Find(QStringLiteral("/settings"))->file,
             QStringLiteral("shell/SettingsPage.qml"));
    QCOMPARE(Router::Find(QStringLiteral("/"))->file, QStringLiteral("home/HomePage.qml"));
  }

  // Each row gives the path, the opener's extra, and the page and argument expected. An invalid
  // QVariant stands for none in both variant columns.
  void resolve_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("extra");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QVariant>("argument");
    QTest::newRow("start page") << "/" << QVariant() << "HomeScreen" << QVariant();
    QTest::newRow("letter case counts") << "/Media_3D" << QVariant() << "ErrorScreen" << QVariant();
    QTest::newRow("unknown") << "/nowhere" << QVariant() << "ErrorScreen" << QVariant();
    QTest::newRow("trailing slash") << "/settings/" << QVariant() << "ErrorScreen" << QVariant();
    QTest::newRow("constant game") << "/Media_3d" << QVariant() << "MediaP3" << QVariant(1);
    QTest::newRow("constant over extra")
        << "/tools_qlc_bonus" << QVariant(9) << "ToolsBonus" << QVariant(2);
    QTest::newRow("optional absent") << "/Rules" << QVariant() << "RulesWidget" << QVariant();
    QTest::newRow("optional game") << "/Rules" << QVariant(2) << "RulesWidget" << QVariant(2);
    QTest::newRow("optional wrong kind")
        << "/Rules" << QVariant(QStringLiteral("x")) << "ErrorScreen" << QVariant();
    QTest::newRow("required game") << "/lot_code_his" << QVariant(22) << "HisPage" << QVariant(22);
    QTest::newRow("required missing")
        << "/lot_code_his" << QVariant() << "ErrorScreen" << QVariant();
    QTest::newRow("game out of range")
        << "/lot_code_his" << QVariant(29) << "ErrorScreen" << QVariant();
    QTest::newRow("required text") << "/text_viewrer" << QVariant(QStringLiteral("a.txt"))
                                   << "TextViewer" << QVariant(QStringLiteral("a.txt"));
    QTest::newRow("text, not a game")
        << "/code_style" << QVariant(3) << "ErrorScreen" << QVariant();
  }
  void resolve() {
    QFETCH(QString, path);
    QFETCH(QVariant, extra);
    QFETCH(QString, page);
    QFETCH(QVariant, argument);
    const Router router;
    const QVariantMap resolved = router.resolve(path, extra);
    QCOMPARE(PageOf(resolved), page);
    QCOMPARE(ArgumentOf(resolved), argument);
    // The path asked for is handed to the page on errors too, so this holds for the ErrorScreen
    // rows as well.
    QCOMPARE(
        resolved.value(QStringLiteral("properties")).toMap().value(QStringLiteral("routePath")),
        QVariant(path));
  }

  void fixedMembersAndSamples() {
    const Router router;
    // /charts_table needs an argument, so the sample one is passed to get through the checks in
    // resolve() and reach the fixed members.
    const QVariantMap table = router.resolve(
        QStringLiteral("/charts_table"), router.sampleArgument(QStringLiteral("/charts_table")));
    QCOMPARE(PageOf(table), QStringLiteral("ChartTablePage"));
    const QVariantMap fixed =
        table.value(QStringLiteral("properties")).toMap().value(QStringLiteral("fixed")).toMap();
    // A missing member would come back as an invalid variant, which equals neither false nor an
    // empty string, so these two lines also prove that the members are there.
    QCOMPARE(fixed.value(QStringLiteral("flag")), QVariant(false));
    QCOMPARE(fixed.value(QStringLiteral("text")), QVariant(QString()));
    // Every route opens its own page with the sample argument of its kind.
    for (const Router::Route& r : Router::Routes()) {
      // Ties sampleArgument() to Fits(): if the sample for a route's kind were refused, the page
      // would be ErrorScreen instead of its own.
      QCOMPARE(PageOf(router.resolve(r.path, router.sampleArgument(r.path))), r.page);
    }
  }

  void requestsAreSignalled() {
    Router router;
    QVariantMap pushed;
    int pops = 0;
    // Router and receiver live in one thread, so the slots run inside push() and pop(), and the
    // outcome can be checked right after without an event loop.
    connect(&router, &Router::pushRequested, this, [&](const QVariantMap& p) { pushed = p; });
    connect(&router, &Router::popRequested, this, [&]() { ++pops; });
    router.push(QStringLiteral("/settings"));
    QCOMPARE(PageOf(pushed), QStringLiteral("Settings"));
    QVERIFY(pushed.value(QStringLiteral("url")).toString().endsWith(u"/SettingsPage.qml"));
    router.pop();
    QCOMPARE(pops, 1);
  }

  // A push carries its result handler only when it is a function; a pop carries its value,
  // a plain pop none.
  void resultsTravelWithTheRequests() {
    Router router;
    // Declared before handler, so it is destroyed later and outlives the function value that
    // handler holds.
    QJSEngine engine;
    QJSValue handler;
    std::vector<QVariant> results;
    connect(&router, &Router::pushRequested, this,
            [&](const QVariantMap&, const QJSValue& on_result) { handler = on_result; });
    connect(&router, &Router::popRequested, this,
            [&](const QVariant& result) { results.push_back(result); });
    router.push(QStringLiteral("/settings"), {}, engine.evaluate(QStringLiteral("(r => r)")));
    QVERIFY(handler.isCallable());
    // 3 is no function, so the push goes through with a warning and an undefined handler. As
    // handler held a function before, this also shows that it was replaced.
    router.push(QStringLiteral("/settings"), {}, QJSValue(3));
    QVERIFY(handler.isUndefined());
    router.push(QStringLiteral("/settings"));
    QVERIFY(handler.isUndefined());

    const QJSValue object = engine.evaluate(QStringLiteral("({x: 1})"));
    router.pop(QVariant::fromValue(object));
    router.pop();
    // Undefined wrapped in a QJSValue, as a script may pass it, must look the same as no argument
    // at all.
    router.pop(QVariant::fromValue(QJSValue()));
    // 0 is a result, not a missing one, so it has to arrive as it is.
    router.pop(QVariant(0));
    QCOMPARE(results.size(), size_t(4));
    QCOMPARE(results[0], QVariant(QVariantMap{{QStringLiteral("x"), 1}}));
    QVERIFY(!results[1].isValid());
    QVERIFY(!results[2].isValid());
    QCOMPARE(results[3], QVariant(0));
  }
};

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(RouterTest)

#include "router_test.moc"
