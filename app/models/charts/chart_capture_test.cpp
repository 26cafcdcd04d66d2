// Saving captured charts: the dated folder, the file names, the quarter turn of wide presets
// and failures that write nothing.
#include "models/charts/chart_capture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "services/device_data.h"

using namespace kelto::app;

namespace {

// 2026-03-07, a Saturday.
const QDateTime kNow(QDate(2026, 3, 7), QTime(21, 30));

// origin(kNow) fills the whole query first, then by and year are overwritten. The year is set even
// when by is 0, so the file name tests can show that it is left out in that case.
CaptureChart Preset(const QString& name, ID game, int by = 0, int year = 2025) {
  CaptureChart preset;
  preset.args = ChartArguments{FtSet{name, {}, 3}, game};
  preset.query = QueryItem::origin(kNow);
  preset.query.by = by;
  preset.query.year = year;
  return preset;
}

// An all-white picture would look the same after a turn in either direction; the one red pixel in
// the corner tells them apart.
QByteArray Png(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(255, 0, 0));  // top left
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

// The slots share one temporary folder and one DeviceData. Those that count files therefore work
// in different game or day folders (the 7th, 8th and 9th), so that files of one slot do not
// disturb the counts of another.
class ChartCaptureTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  DeviceData device_;

 private slots:
  // QTest runs this once before the other slots; device_ has no folders to write to until then.
  void initTestCase() {
    device_.initPathInfo({dir_.filePath(QStringLiteral("docs")), dir_.filePath("support")},
                         QStringLiteral("x"));
  }

  void fileName_data() {
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("by");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first of the latest draws") << "邻孤传" << 0 << 0 << "01_邻孤传.png";
    QTest::newRow("ninth") << "a" << 0 << 8 << "09_a.png";
    QTest::newRow("tenth") << "a" << 0 << 9 << "10_a.png";
    // Index 11 is the twelfth preset, and only the star is replaced: spaces and Chinese characters
    // stay.
    QTest::newRow("star becomes x") << "行列图 8*10" << 0 << 11 << "12_行列图 8x10.png";
    QTest::newRow("weekday query carries the year") << "周二" << 3 << 1 << "02_2025_周二.png";
    QTest::newRow("year query carries the year") << "年" << 4 << 2 << "03_2025_年.png";
    QTest::newRow("characters a file name cannot hold")
        << "a/b\\c:d?e\"f<g>h|i" << 0 << 0 << "01_axbxcxdxexfxgxhxi.png";
    QTest::newRow("no way out of the folder") << "../../x" << 0 << 0 << "01_..x..xx.png";
  }
  void fileName() {
    QFETCH(QString, set);
    QFETCH(int, by);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QCOMPARE(CaptureFileName(Preset(set, ID::IdKl8, by), index), expected);
  }

  // The expected path fixes the folder format: the month has two digits (2026-03), the day has no
  // leading zero (7), and the game appears under its Chinese name.
  void savesIntoTheDatedGameFolder() {
    const Outcome<QString> saved =
        saveimage(device_, Preset(QStringLiteral("行列图 8*10"), ID::IdKl8), 11, Png(20, 10), kNow);
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    const QString expected = device_.documentsDirectory() +
                             QStringLiteral("/走势截图/2026-03/7/快乐8/12_行列图 8x10.png");
    QCOMPARE(saved.value(), expected);
    QCOMPARE(QImage(expected).size(), QSize(20, 10));
    // Saving again replaces the file.
    QVERIFY(
        saveimage(device_, Preset(QStringLiteral("行列图 8*10"), ID::IdKl8), 11, Png(4, 4), kNow)
            .ok());
    QCOMPARE(QImage(expected).size(), QSize(4, 4));
    // Saving twice must leave one file, so the second save neither picked a new name nor left
    // another visible file beside it.
    QCOMPARE(QDir(QFileInfo(expected).path()).entryList(QDir::Files).size(), 1);
  }

  void widePresetsAreTurnedClockwise() {
    CaptureChart preset = Preset(QStringLiteral("宽"), ID::IdP5);
    preset.rotate = true;
    const Outcome<QString> saved = saveimage(device_, preset, 0, Png(2268, 900), kNow);
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
    const QImage image(saved.value());
    QCOMPARE(image.size(), QSize(900, 2268));
    // A clockwise turn moves (x, y) to (height − 1 − y, x), so (0, 0) of the 900 high picture
    // lands at (899, 0). A turn the other way would put the red pixel at the bottom left.
    QCOMPARE(image.pixel(899, 0), qRgb(255, 0, 0));  // the old top left is the new top right
    // The preset asks for a turn, so the bytes have to be decoded, and this is where text that is
    // no PNG is refused.
    QVERIFY(!saveimage(device_, preset, 0, QByteArray("not a png"), kNow).ok());
  }

  // The folder is made beforehand under the exact name the save will use, so that the write itself
  // fails and not the creation of the folder.
  void aReadOnlyFolderWritesNothing() {
    const QString folder =
        device_.documentsDirectory() + QStringLiteral("/走势截图/2026-03/8/排列5");
    QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const Outcome<QString> saved =
        saveimage(device_, Preset(QStringLiteral("a"), ID::IdP5), 0, Png(4, 4), kNow.addDays(1));
    // The permissions are restored before any check can leave the slot; otherwise the temporary
    // folder could not be cleared freely at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved.ok()) QSKIP("the folder stays writable for this user (root)");
    QVERIFY(saved.error().contains(QStringLiteral("无法写入文件")));
    // Hidden files are listed too, so a leftover temporary file would be noticed even under a
    // hidden name.
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }

  // Failures that no user can write past: a folder where the file goes, a file where a folder
  // goes. Neither leaves a file behind.
  void blockedPathsFailAndWriteNothing() {
    const QDateTime day = kNow.addDays(2);  // the 9th
    const QString folder =
        device_.documentsDirectory() + QStringLiteral("/走势截图/2026-03/9/排列5");
    // The folder carries the very name that CaptureFileName gives for set "a" at index 0, so the
    // finished file cannot take its place. It does not count below, where only files are listed.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/01_a.png")));
    const Outcome<QString> blocked =
        saveimage(device_, Preset(QStringLiteral("a"), ID::IdP5), 0, Png(4, 4), day);
    QVERIFY(!blocked.ok());
    QVERIFY(blocked.error().contains(QStringLiteral("无法写入文件")));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0);

    DeviceData other;
    QFile file(dir_.filePath(QStringLiteral("plain")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The documents root is a plain file here, so no folder can be made beneath it. The save stops
    // earlier than in the first case and reports a different message.
    other.initPathInfo({file.fileName(), dir_.filePath("support")}, QStringLiteral("x"));
    const Outcome<QString> no_folder =
        saveimage(other, Preset(QStringLiteral("a"), ID::IdP5), 0, Png(4, 4), day);
    QVERIFY(!no_folder.ok());
    QVERIFY2(no_folder.error().contains(QStringLiteral("无法创建文件夹")),
             qPrintable(no_folder.error()));
  }

  void startPreset() {
    const std::vector<CaptureChart> list = ChartOriginKl8Test();
    QCOMPARE(list.size(), size_t(1));
    const CaptureChart& p = list[0];
    QCOMPARE(p.args.id, ID::IdP5);
    QCOMPARE(p.args.set.n, QStringLiteral("邻孤传"));
    QCOMPARE(p.args.set.t, 3);
    QCOMPARE(p.args.set.l.size(), size_t(10));
    QCOMPARE(p.args.set.l[9].k, QStringLiteral("cmfb.h"));
    // The value lies a hair below 63.4, and the strict upper bound fails if it is rounded to 63.4.
    QVERIFY(p.cellDivisor < 63.4 && p.cellDivisor > 63.39);
    QCOMPARE(p.rows, 30.0);
    QCOMPARE(p.query.by, 0);
    QCOMPARE(p.query.limit, 30);
    QCOMPARE(p.caption, QStringLiteral("每天开奖"));
    QVERIFY(p.rotate && !p.fitHeight && p.extraRows);
    QCOMPARE(p.kl8Layout, 0);
  }
};

QTEST_GUILESS_MAIN(ChartCaptureTest)
#include "chart_capture_test.moc"
