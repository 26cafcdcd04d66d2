// The start-up configuration, the per-game output folders, the game table and the window frame.
#include "services/device_data.h"

#include <QTemporaryDir>
#include <QTest>

#include "lib/error.h"
#include "services/app_window.h"
#include "wire/game_id.h"

using namespace kelto::app;

class DeviceDataTest : public QObject {
  Q_OBJECT

 private slots:
  // Compares the whole JSON text, so the order of the keys counts too. initPathInfo writes
  // path.doc, path.files and path.temp twice; each must keep the place of its first insertion and
  // show the later value.
  void configurationKeysInOrder() {
    DeviceData device;
    device.setRelease();
    device.initPathInfo({QStringLiteral("/home/u/Documents"),
                         QStringLiteral("/home/u/.local/share/com.example.kelto_app")},
                        QStringLiteral("com.kelto.workbench"));
    device.setBrand(QStringLiteral("Linux"));
    QCOMPARE(device.dataJson(),
             QStringLiteral(R"({"release":"true",)"
                            R"("path.doc":"/home/u/Documents/drawdesk",)"
                            R"("path.files":"/home/u/.local/share/com.kelto.workbench",)"
                            R"("path.temp":"/home/u/.local/share/com.kelto.workbench/tmp",)"
                            R"("path.documents":"/home/u/Documents/drawdesk",)"
                            R"("path.external.files":"/home/u/Documents/drawdesk",)"
                            R"("brand":"Linux"})"));
    QCOMPARE(device.applicationSupportDirectory(),
             QStringLiteral("/home/u/.local/share/com.kelto.workbench"));
    QCOMPARE(device.documentsDirectory(), QStringLiteral("/home/u/Documents/drawdesk"));
    QCOMPARE(device.filesDirectory(), QStringLiteral("/home/u/Documents/drawdesk"));
  }

  // Blanks and quotes in folder names travel inside the JSON text intact.
  void foldersWithBlanksAndQuotes() {
    DeviceData device;
    // The support folder does not contain the template identifier, so the replacement by "id"
    // finds nothing to change.
    device.initPathInfo({QStringLiteral("/home/a \"b\"/Docs"), QStringLiteral("/s p/x")},
                        QStringLiteral("id"));
    QCOMPARE(device.value("path.doc"), QStringLiteral("/home/a \"b\"/Docs/drawdesk"));
    // In the JSON text each quote carries a backslash, while value() above returns the folder
    // without it.
    QVERIFY(device.dataJson().contains(QStringLiteral("\"/home/a \\\"b\\\"/Docs/drawdesk\"")));
  }

  void serverDefaultsUntilSet() {
    DeviceData device;
    QCOMPARE(device.server(), QStringLiteral("http://127.0.0.1:8886"));
    device.setServer(QStringLiteral("http://127.0.0.1:9000"));
    QCOMPARE(device.server(), QStringLiteral("http://127.0.0.1:9000"));
    QCOMPARE(device.releaseDate(), QStringLiteral("2023-03-16"));
  }

  void fileNameFolders_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("relative");
    // The month is padded and the day is not: 6 March 2023 gives 2023-03/6.
    QTest::newRow("named game") << int(ID::IdDlt) << "走势截图/2023-03/6/大乐透/a.png";
    // A game with an empty display name puts the file straight into the day's folder.
    QTest::newRow("game without name") << int(ID::IdP5H3) << "走势截图/2023-03/6/a.png";
    QTest::newRow("single match play")
        << int(ID::IdDcCbf) << "走势截图/2023-03/6/单场 ~ 比分/a.png";
  }
  void fileNameFolders() {
    QFETCH(int, game);
    QFETCH(QString, relative);
    QTemporaryDir dir;
    DeviceData device;
    device.initPathInfo({dir.path(), dir.path()}, QStringLiteral("id"));
    const QDateTime now(QDate(2023, 3, 6), QTime(23, 59));
    const QString path = device.chartFileName(static_cast<ID>(game), QStringLiteral("a.png"), now);
    QCOMPARE(path, dir.path() + QStringLiteral("/drawdesk/") + relative);
    // Only the folder is made; the file itself is left to the caller, so the check is on the
    // parent of the path.
    QVERIFY(QFileInfo(QFileInfo(path).path()).isDir());
  }

  void fileNameFailsWhenTheFolderCannotBeMade() {
    QTemporaryDir dir;
    // initPathInfo appends "/drawdesk" to the documents folder, so a plain file of that name
    // blocks the first folder that mkpath has to create, and fileName must throw.
    QFile blocker(dir.filePath(QStringLiteral("drawdesk")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder must go
    blocker.close();
    DeviceData device;
    device.initPathInfo({dir.path(), dir.path()}, QStringLiteral("id"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error,
                             device.fileName(ID::IdSsq, QStringLiteral("k"), QStringLiteral("n")));
  }

  void gameTable() {
    QCOMPARE(IdText(ID::IdDlt), QStringLiteral("ID.IdDlt"));
    QCOMPARE(IdText(ID::IdDcCbf), QStringLiteral("ID.IdDcCbf"));
    QCOMPARE(Index(ID::IdDlt), 3);
    QCOMPARE(Index(ID::IdDcCbf), 28);
    QCOMPARE(DisplayName(ID::Id3d), QStringLiteral("福彩3D"));
    QCOMPARE(DisplayName(ID::IdZc), QStringLiteral("胜负、任九"));
    QCOMPARE(DisplayName(ID::IdEmpty), QString());
    QCOMPARE(DisplayName(ID::IdKl8), QStringLiteral("快乐8"));
    // Index 28 is a game, so 29 tests the first value past the end and -1 the one before the
    // start; both give no game.
    QVERIFY(!GameFromIndex(29));
    QVERIFY(!GameFromIndex(-1));
    QCOMPARE(*GameFromIndex(22), ID::IdKl8);
  }

  // In the rows with a screen height up to 1080 the window takes nine tenths of it, 0.9 · 768 =
  // 691.2; at 1081 and 1440 it is 1200. The width is 1080 on screens from 1280 wide and 606 on
  // those of 1200 and 1024. The last row sits just at both borders.
  void windowFrame_data() {
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QSizeF>("window");
    QTest::newRow("1920x1080") << QSizeF(1920, 1080) << QSizeF(1080, 972);
    QTest::newRow("1280x1024") << QSizeF(1280, 1024) << QSizeF(1080, 921.6);
    QTest::newRow("1024x768") << QSizeF(1024, 768) << QSizeF(606, 691.2);
    QTest::newRow("2560x1440") << QSizeF(2560, 1440) << QSizeF(1080, 1200);
    QTest::newRow("1200x1081") << QSizeF(1200, 1081) << QSizeF(606, 1200);
  }
  void windowFrame() {
    QFETCH(QSizeF, screen);
    QFETCH(QSizeF, window);
    // The screen does not start at the origin, so a frame centred without regard to the screen's
    // position fails the centre check.
    const QRectF screen_rect(QPointF(100, 50), screen);
    const QRectF frame = WindowFrame(screen_rect);
    QCOMPARE(frame.size(), window);
    QCOMPARE(frame.center(), screen_rect.center());
  }

  void title() {
    QCOMPARE(WindowTitle(), QStringLiteral("Vantrel"));
    QCOMPARE(WindowTitle(QStringLiteral("双色球 · 开奖历史")),
             QStringLiteral("双色球 · 开奖历史 — Vantrel"));
  }

  // A saved frame comes back where its title bar still lies on a screen, never below the
  // minimum size.
  void savedFrame_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("placed");  // invalid: the default frame instead
    QTest::newRow("on the screen") << QRect(100, 80, 1200, 800) << QRect(100, 80, 1200, 800);
    QTest::newRow("on the second screen") << QRect(2000, 100, 900, 700) << QRect(2000, 100, 900, 700);
    // The size grows to 800 × 600 and the top left corner stays where it was.
    QTest::newRow("too small") << QRect(10, 10, 300, 200) << QRect(10, 10, 800, 600);
    // Most of this frame would be visible, but its top edge lies 200 above the screen, so the
    // title bar is out of reach and the frame is refused.
    QTest::newRow("title off the top") << QRect(100, -200, 900, 700) << QRect();
    // The second screen ends at x = 1920 + 1280 = 3200, so a frame at 5000 touches neither screen.
    QTest::newRow("screen gone") << QRect(5000, 100, 900, 700) << QRect();
    QTest::newRow("nothing saved") << QRect() << QRect();
  }
  void savedFrame() {
    QFETCH(QRect, saved);
    QFETCH(QRect, placed);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const std::optional<QRect> got = SavedFrameOn(saved, screens);
    // A refused frame becomes the invalid QRect(), which is what the rows without a placement
    // expect.
    QCOMPARE(got.value_or(QRect()), placed);
  }
};

// Starts a core application without a GUI; the rectangle and path checks here open no window.
QTEST_GUILESS_MAIN(DeviceDataTest)
#include "device_data_test.moc"
