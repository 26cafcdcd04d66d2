// ThemeModel against the real kelto_server on a test port, and the colour tables and texts it
// builds on, in one table. Skips (exit 77) while the server binary has not been built.
#include "models/shell/theme_model.h"

#include <QGuiApplication>
#include <QTest>
#include <cstdio>

#include "wire/wire.h"
#include "services/colors.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/build_paths.h"
#include "testing/real_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::Await;

namespace {

QString Hex(QRgb v) { return toHex(QColor::fromRgba(v)); }

QString Shades(const Swatch& s) {
  QStringList out;
  for (QRgb v : s.shades) out.append(Hex(v));
  return out.join(u' ');
}

// Both colours and the mode come from theme(), after the flags have been weighed against each
// other, so one string such as "light #ffff5722 #ffff5722 r9" checks mode, primary, accent and
// card radius together.
QString Look(const ThemeModel& theme) {
  const ThemeModel::ThemeData t = theme.theme();
  return QStringLiteral("%1 %2 %3 r%4")
      .arg(t.dark ? u"dark" : u"light", Hex(t.primary), Hex(t.accent))
      .arg(theme.cardRadius());
}

}  // namespace

// One server, device, session and storage serve all the tests. What passes between tests is the
// box "theme" on that server; init() empties it before each test function and each data row, so a
// model starts from its defaults unless the test stores something first.
class ThemeModelTest : public QObject {
  Q_OBJECT

 private:
  // The order of these members matters: session_ takes device_ and storage_ takes session_, so
  // each must be built before the one that uses it and destroyed after it.
  kelto::app::testing::RealServer server_;
  DeviceData device_;
  Session session_{device_};
  Storage storage_{session_};

  void store(const Json& map) {
    QVERIFY(Await<Unit>([&](auto done) {
              storage_.put(QStringLiteral("theme"), wire::ToQ(kelto::DumpJson(map)), nullptr, done);
            }).ok());
  }

  Json stored() {
    const auto text = Await<std::optional<QString>>(
        [&](auto done) { storage_.get(QStringLiteral("theme"), nullptr, done); });
    return text.ok() && text.value() ? wire::ParseObject(wire::ToStd(*text.value())) : Json();
  }

 private slots:
  // Qt Test runs this once, before the first init() writes to the box. If the server gives no
  // address, the check fails here and no test function runs.
  void initTestCase() {
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    QVERIFY(!base.isEmpty());
    device_.setServer(base);
  }

  void init() { store(Json::object()); }

  void colours_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("want");
    QTest::newRow("palette size") << QString::number(MPrimaries().size()) + u'/' +
                                         QString::number(ChartPalette().size()) + u'/' +
                                         QString::number(RandomColors().size())
                                  << QStringLiteral("63/62/31");
    QTest::newRow("entry 18 shades")
        << Shades(MPrimaries()[18])
        << QStringLiteral(
               "#ffe5f4f3 #ffbee4e1 #ff93d3cd #ff67c1b8 #ff47b3a9 #ff26a69a #ff229e92 "
               "#ff1c9588 #ff178b7e #ff0d7b6c");
    QTest::newRow("entry 15 deep orange")
        << Hex(MPrimaries()[15].primary) << QStringLiteral("#ffff5722");
    QTest::newRow("entry 19") << Hex(MPrimaries()[19].primary) << QStringLiteral("#ff990000");
    QTest::newRow("chart 17..23 custom")
        << Hex(ChartPalette()[17].primary) + Hex(ChartPalette()[23].primary)
        << QStringLiteral("#ff26a69a#ff351c75");
    // The chart palette has 62 entries, so index 62 wraps to 62 mod 62 = 0.
    QTest::newRow("chartColor(62)") << toHex(chartColor(62)) << toHex(chartColor(0));
    QTest::newRow("chartColor(0) blue") << toHex(chartColor(0)) << QStringLiteral("#ff2196f3");
    QTest::newRow("randomColor(16)") << toHex(randomColor(16)) << QStringLiteral("#ffdc8a78");
    // The row does not say which entry -1 gives, only that its colour occurs exactly once in the
    // list.
    QTest::newRow("randomColor(-1) in list")
        << QString::number(
               std::count(RandomColors().begin(), RandomColors().end(), randomColor(-1).rgba()))
        << QStringLiteral("1");
    QTest::newRow("fromHex #FF0000")
        << toHex(fromHex(QStringLiteral("#FF0000"))) << QStringLiteral("#ffff0000");
    QTest::newRow("fromHex FF0000")
        << toHex(fromHex(QStringLiteral("FF0000"))) << QStringLiteral("#ffff0000");
    QTest::newRow("fromHex own alpha")
        << toHex(fromHex(QStringLiteral("#80FF0000"))) << QStringLiteral("#80ff0000");
    QTest::newRow("fromHex empty") << toHex(fromHex(QString())) << QStringLiteral("#00000000");
    QTest::newRow("toHex lower case") << toHex(QColor(10, 11, 12)) << QStringLiteral("#ff0a0b0c");
    // The wanted values fit 60 % of each channel, rounded to nearest: 255 gives 153 (0x99), and 1,
    // 2, 3 give 0.6, 1.2, 1.8, so 1, 1, 2. The alpha 7 stays.
    QTest::newRow("darken white") << toHex(darken(QColor(255, 255, 255)))
                                  << QStringLiteral("#ff999999");
    QTest::newRow("darken 1 2 3") << toHex(darken(QColor(1, 2, 3, 7)))
                                  << QStringLiteral("#07010102");
    QTest::newRow("swatch miss")
        << Hex(ThemeModel(storage_).getPrimarySwatch(QColor(1, 2, 3)).primary)
        << QStringLiteral("#ffff5722");
  }
  void colours() {
    QFETCH(QString, got);
    QFETCH(QString, want);
    QCOMPARE(got, want);
  }

  void fromHexRefusesOtherText() {
    QVERIFY_THROWS_EXCEPTION(kelto::Error, fromHex(QStringLiteral("#GG0000")));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, fromHex(QStringLiteral("#123456789")));
  }

  void looks_data() {
    QTest::addColumn<QString>("stored");  // the box "theme" as JSON
    QTest::addColumn<QString>("look");
    QTest::newRow("nothing stored") << "{}"
                                    << "light #ffff5722 #ffff5722 r9";
    QTest::newRow("new style") << R"({"ID.IdP3.m3":true})"
                               << "light #ffff5722 #ffff5722 r12";
    // The box keeps a colour as unsigned decimal ARGB: 4288217088 is 0xFF990000, the primary of
    // palette entry 19.
    QTest::newRow("custom palette colour")
        << R"({"ID.IdP3.custom_theme":true,"ID.IdP3.primary_color":4288217088})"
        << "light #ff990000 #ff990000 r9";
    // 4278255873 is 0xFF010101, which is not on the palette. Without m3 the primary has to come
    // from a swatch, so the look falls back to deep orange; the next row has m3 on and uses the
    // colour as it is.
    QTest::newRow("custom colour off the palette")
        << R"({"ID.IdP3.custom_theme":true,"ID.IdP3.primary_color":4278255873})"
        << "light #ffff5722 #ffff5722 r9";
    QTest::newRow("custom seeded")
        << R"({"ID.IdP3.custom_theme":true,"ID.IdP3.m3":true,"ID.IdP3.primary_color":4278255873})"
        << "light #ff010101 #ff010101 r12";
    // The accent turns pale on dark while the primary stays. No m3 is stored and the cards keep
    // radius 9, so loading does not couple dark mode to m3 as changeDarkMode() does.
    QTest::newRow("dark") << R"({"ID.IdP3.dark_mode":true})"
                          << "dark #ffff5722 #ffffab91 r9";
    // A custom theme in dark mode gets radius 12 though no m3 is stored. The accent lies halfway
    // between the colour and white: (153 + 255) / 2 = 204 (0xcc), and (0 + 255) / 2 rounds to 128
    // (0x80).
    QTest::newRow("dark custom")
        << R"({"ID.IdP3.dark_mode":true,"ID.IdP3.custom_theme":true,"ID.IdP3.primary_color":4288217088})"
        << "dark #ff990000 #ffcc8080 r12";
    // The stored game name is matched without regard to case, and the flags are then read under
    // that game's own prefix.
    QTest::newRow("another game") << R"({"0.discover":"iddlt","ID.IdDlt.dark_mode":true})"
                                  << "dark #ffff5722 #ffffab91 r9";
  }
  void looks() {
    QFETCH(QString, stored);
    QFETCH(QString, look);
    store(wire::ParseObject(wire::ToStd(stored)));
    ThemeModel theme(storage_);
    QVERIFY(Await<Unit>([&](auto done) { theme.init(done); }).ok());
    QCOMPARE(Look(theme), look);
  }

  void changesAreStoredPerGame() {
    ThemeModel theme(storage_);
    QVERIFY(Await<Unit>([&](auto done) { theme.init(done); }).ok());
    QCOMPARE(theme.chartID(), ID::IdP3);
    // Switching dark mode on and off again must not lose this choice, because it was stored.
    theme.changeM3(true);
    theme.changeDarkMode(true);
    theme.changeDarkMode(false);
    QVERIFY(theme.m3());
    // The next game has no own m3 and primary colour: it keeps those, not dark mode.
    theme.changeCustomTheme(true);
    theme.changePrimaryColor(QColor::fromRgba(0xFF990000));
    theme.changeDarkMode(true);
    theme.changeChartID(ID::IdSsq);
    QVERIFY(theme.m3());
    QVERIFY(!theme.darkMode());
    QVERIFY(!theme.customTheme());
    QCOMPARE(theme.primaryColorValue(), 0xFF990000u);
    theme.changeChartID(std::nullopt);
    QCOMPARE(theme.chartID(), ID::IdP3);
    QVERIFY(theme.darkMode());
    // The changes do not wait for their writes. "0.discover" is written last, so once it holds
    // IdP3 the box is read a single time for the earlier values.
    QTRY_COMPARE(stored().value("0.discover", ""), std::string("IdP3"));
    const Json box = stored();
    QCOMPARE(box.value("ID.IdP3.m3", false), true);
    QCOMPARE(box.value("ID.IdP3.dark_mode", false), true);
    QCOMPARE(box.value("ID.IdP3.primary_color", 0LL), 4288217088LL);
  }

  // Text on a filled control reads at 4.5:1 or more, on the dark theme's pale accent too.
  void textOnFills() {
    ThemeModel theme(storage_);
    const struct {
      QRgb fill, text;
    } cases[] = {
        {0xFFFFAB91, 0xFF212121},  // deep orange 200, the dark accent: white would be 1.8:1
        {0xFFFF5722, 0xFF212121},  // deep orange 500
        {0xFFBF360C, 0xFFFFFFFF},  // deep orange 900
        {0xFF2196F3, 0xFF212121},  // blue 500
        {0xFF3F51B5, 0xFFFFFFFF},  // indigo 500
    };
    for (const auto& c : cases) {
      QCOMPARE(theme.textOn(QColor::fromRgba(c.fill)).rgba(), c.text);
      QVERIFY(ContrastRatio(c.fill, c.text) >= 4.5);
    }
    // The ratio is 8.81:1, compared in whole hundredths to keep floating-point noise out.
    QCOMPARE(qRound(ContrastRatio(0xFFFFAB91, 0xFF212121) * 100), 881);
    QCOMPARE(qRound(ContrastRatio(0xFFFFFFFF, 0xFF000000)), 21);
  }

  void darkModeTurnsM3OnInMemoryOnly() {
    ThemeModel theme(storage_);
    QVERIFY(Await<Unit>([&](auto done) { theme.init(done); }).ok());
    theme.changeDarkMode(true);
    QVERIFY(theme.m3());
    // The wait gives the next check its meaning: before dark_mode has arrived, the m3 key would be
    // missing whatever the model did.
    QTRY_COMPARE(stored().value("ID.IdP3.dark_mode", false), true);
    QVERIFY(!stored().contains("ID.IdP3.m3"));
    // Off again, the switch shows what is stored.
    theme.changeDarkMode(false);
    QVERIFY(!theme.m3());
    theme.changeM3(true);
    theme.changeDarkMode(true);
    theme.changeDarkMode(false);
    QVERIFY(theme.m3());
  }
};

int main(int argc, char* argv[]) {
  // Asked before the application object exists, so a skipped run needs no display platform.
  if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
    std::printf("SKIP: %s is not built yet\n", qPrintable(kelto::app::testing::ServerBinary()));
    return 77;
  }
  QGuiApplication app(argc, argv);
  ThemeModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "theme_model_test.moc"
