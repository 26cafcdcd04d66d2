// The shared helpers: bet counting, random picks, list builders, formats, byte sizes, text and
// image splitting, the window-size rules and the desktop platform helpers.
#include "services/utils.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <zlib.h>

#include <QtEndian>
#include <algorithm>
#include <set>

#include "services/platform.h"

using namespace kelto::app;

namespace {

// Flattens a list to one text, so that list results fit the same text columns as the other rows.
QString Join(const QStringList& list) { return list.join(u','); }

QString Join(const std::vector<int>& list) {
  QStringList out;
  for (int v : list) out.append(QString::number(v));
  return out.join(u',');
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills a
// table, and the slot without the suffix then runs once per row. Most tables here hold the
// computed result beside the expected one, so the test slot only compares the two; the byte-size
// and input-box tables hold the inputs instead and make the call in the test slot.
class UtilsTest : public QObject {
  Q_OBJECT

 private slots:
  // The helpers are called while the table is being built; the row name tells which call a
  // mismatch belongs to.
  void counting_data() {
    QTest::addColumn<qint64>("got");
    QTest::addColumn<qint64>("want");
    QTest::newRow("combine(33,6)") << qint64(combine(33, 6)) << qint64(1107568);
    // With k = 0 both products are empty, so the result is 1 / 1.
    QTest::newRow("combine(5,0)") << qint64(combine(5, 0)) << qint64(1);
    QTest::newRow("combine(3,5)") << qint64(combine(3, 5)) << qint64(0);
    QTest::newRow("combine(5,-1)") << qint64(combine(5, -1)) << qint64(0);
    QTest::newRow("factorial(5,1)") << qint64(factorial(5, 1)) << qint64(120);
    QTest::newRow("factorial(5,4)") << qint64(factorial(5, 4)) << qint64(20);
    // The lower bound 0 is raised to 2, so no zero factor enters the product.
    QTest::newRow("factorial(1,0)") << qint64(factorial(1, 0)) << qint64(1);
    // A lower bound above n leaves an empty product.
    QTest::newRow("factorial(5,6)") << qint64(factorial(5, 6)) << qint64(1);
  }
  void counting() {
    // QFETCH finds a column by the variable's name, and the type must match the one given to
    // addColumn.
    QFETCH(qint64, got);
    QFETCH(qint64, want);
    QCOMPARE(got, want);
  }

  void bigCounting_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("want");
    // The result has 24 digits, while a signed 64-bit integer holds at most 19.
    QTest::newRow("combineBig(80,40)") << QString::fromStdString(combineBig(80, 40).get_str())
                                       << QStringLiteral("107507208733336176461620");
    // This result would fit in 64 bits, but the product 80 × … × 61 formed on the way to it would
    // not, so the big version matters here too.
    QTest::newRow("combineBig(80,20)") << QString::fromStdString(combineBig(80, 20).get_str())
                                       << QStringLiteral("3535316142212174320");
    QTest::newRow("combineBig(3,5)")
        << QString::fromStdString(combineBig(3, 5).get_str()) << QStringLiteral("0");
    // The text comparison covers all digits of 25!, which lies far beyond 64 bits.
    QTest::newRow("factorialBig(25,1)") << QString::fromStdString(factorialBig(25, 1).get_str())
                                        << QStringLiteral("15511210043330985984000000");
  }
  void bigCounting() {
    QFETCH(QString, got);
    QFETCH(QString, want);
    QCOMPARE(got, want);
  }

  void randomizerDrawsDistinctNumbers() {
    // A fixed seed makes the draws repeatable, which the comparison with the second run below
    // relies on.
    SeedRnd(42);
    const std::vector<int> first = randomizer(5, 5);
    // Sorting removes the drawing order, so the check holds for whichever permutation the seed
    // produces: five draws from 0 … 4 must use each number once.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(Join(sorted), QStringLiteral("0,1,2,3,4"));
    SeedRnd(42);
    QCOMPARE(Join(randomizer(5, 5)), Join(first));  // a fixed seed repeats the draw
    // Six distinct numbers cannot come from five, and the empty result is returned before anything
    // is drawn.
    QVERIFY(randomizer(5, 6).empty());
    // A set drops duplicates, so it keeps 20 entries only if all the picks differ.
    const std::vector<int> picks = randomizer(80, 20);
    QCOMPARE(std::set<int>(picks.begin(), picks.end()).size(), size_t{20});
    QVERIFY(std::all_of(picks.begin(), picks.end(), [](int v) { return v >= 0 && v < 80; }));
  }

  void lists_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("want");
    // Both ends count: 18 − 5 + 1 = 14.
    QTest::newRow("rangeInt count")
        << QString::number(rangeInt(5, 18).size()) << QStringLiteral("14");
    QTest::newRow("rangeString(3)") << Join(rangeString(3)) << QStringLiteral("01,02,03");
    // Two characters is a minimum width, so a three-digit number is not cut.
    QTest::newRow("rangeString(100) last") << rangeString(100).last() << QStringLiteral("100");
    QTest::newRow("rangeString1(3)") << Join(rangeString1(3)) << QStringLiteral("0,1,2,3");
    const std::vector<bool> flags = rangeBool(2);
    // Counting the false entries checks the starting value along with the length.
    QTest::newRow("rangeBool(2)") << QString::number(std::count(flags.begin(), flags.end(), false))
                                  << QStringLiteral("2");
    // Seven characters in runs of two leave one for the last piece.
    QTest::newRow("splitByLength")
        << Join(splitByLength(QStringLiteral("0102030"), 2)) << QStringLiteral("01,02,03,0");
    QTest::newRow("splitByLength empty") << Join(splitByLength(QString(), 2)) << QString();
    // Entry 0 is empty, so the twenty symbols sit at 1 … 20 and the list has 21 entries.
    QTest::newRow("numSymbols") << QString::number(numSymbols().size()) + numSymbols()[1] +
                                       numSymbols()[20]
                                << QStringLiteral("21⑴⒇");
    QTest::newRow("zodiac") << Zodiac().first() + Zodiac().last() << QStringLiteral("鼠猪");
    QTest::newRow("constellation")
        << QString::number(Constellation().size()) << QStringLiteral("12");
    QTest::newRow("chartNames") << Join(chartNames())
                                << QStringLiteral("折线图,柱状图,号码走势,遗漏数据,遗漏走势");
    // The value is random, so only its shape is compared: five groups between hyphens, the first
    // of eight characters. A leading brace would make that group nine long.
    const QStringList ids = uuid().split(u'-');
    QTest::newRow("uuid") << QString::number(ids.size()) + u'/' + QString::number(ids[0].size())
                          << QStringLiteral("5/8");
    const FtSet set = fromText(QStringLiteral("表"), QStringLiteral("a,b"));
    // Several values are joined into one text, so a single comparison covers them all.
    QTest::newRow("fromText") << set.n + QString::number(set.t) + set.l[0].k + set.l[1].k
                              << QStringLiteral("表3ab");
  }
  void lists() {
    QFETCH(QString, got);
    QFETCH(QString, want);
    QCOMPARE(got, want);
  }

  void formats_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("want");
    // Month, day, hour, minute and second all have one digit, which shows where a format pads with
    // a zero and where, as for the hour in H:mm, it does not.
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 5, 7));
    QTest::newRow("formatDate") << formatDate(t) << QStringLiteral("2024-03-05");
    QTest::newRow("formatDateMM") << formatDateMM(t) << QStringLiteral("2024-03");
    QTest::newRow("formatDateMD") << formatDateMD(t) << QStringLiteral("03-05");
    QTest::newRow("formatDateHM") << formatDateHM(t) << QStringLiteral("9:05");
    QTest::newRow("formatDateTime") << formatDateTime(t) << QStringLiteral("2024-03-05 9:05:07");
    QTest::newRow("formatTime") << formatTime(t) << QStringLiteral("03-05 9:05:07");
    QTest::newRow("timeStamp") << timeStamp(t) << QStringLiteral("20240305090507");
    QTest::newRow("formatCurrency") << formatCurrency(1234567) << QStringLiteral("1,234,567");
    QTest::newRow("formatCurrency small") << formatCurrency(999) << QStringLiteral("999");
    // The minus sign is put in front after grouping, so it does not count as a digit when the
    // comma is placed.
    QTest::newRow("formatCurrency negative") << formatCurrency(-1000) << QStringLiteral("-1,000");
  }
  void formats() {
    QFETCH(QString, got);
    QFETCH(QString, want);
    QCOMPARE(got, want);
  }

  // The rows sit on both sides of the unit changes, and below 1, where the text is "~".
  void humanBytes_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << QStringLiteral("~");
    QTest::newRow("-5") << qint64(-5) << QStringLiteral("~");
    QTest::newRow("1") << qint64(1) << QStringLiteral("1.00 B");
    QTest::newRow("512") << qint64(512) << QStringLiteral("512.00 B");
    QTest::newRow("1023") << qint64(1023) << QStringLiteral("1023.00 B");
    QTest::newRow("1024") << qint64(1024) << QStringLiteral("1.00 KiB");
    QTest::newRow("1536") << qint64(1536) << QStringLiteral("1.50 KiB");
    // 1048575 / 1024 is 1023.999, which rounds to 1024.00, yet the unit stays KiB because it was
    // chosen from the unrounded count.
    QTest::newRow("1048575") << qint64(1048575) << QStringLiteral("1024.00 KiB");
    QTest::newRow("1048576") << qint64(1048576) << QStringLiteral("1.00 MiB");
    QTest::newRow("1e9") << qint64(1000000000) << QStringLiteral("953.67 MiB");
    // 2^50 / 2^40 = 1024; TiB is the last unit, so the number grows instead.
    QTest::newRow("1 PiB") << (qint64(1) << 50) << QStringLiteral("1024.00 TiB");
  }
  void humanBytes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // Qualified because the test slot of the same name hides the free function inside this class.
    QCOMPARE(kelto::app::humanBytes(bytes), text);
  }

  // Unlike humanBytes, counts below 1024 are shown without decimals, and zero or less reads "0 B"
  // rather than "~".
  void storageBytes_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << QStringLiteral("0 B");
    QTest::newRow("-5") << qint64(-5) << QStringLiteral("0 B");
    QTest::newRow("263") << qint64(263) << QStringLiteral("263 B");
    QTest::newRow("1023") << qint64(1023) << QStringLiteral("1023 B");
    QTest::newRow("1024") << qint64(1024) << QStringLiteral("1.00 KiB");
    // 67911973 / 1048576 = 64.766, rounded to two decimals.
    QTest::newRow("67911973") << qint64(67911973) << QStringLiteral("64.77 MiB");
  }
  void storageBytes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(kelto::app::storageBytes(bytes), text);
  }

  void splitImageCutsRowsOfTiles() {
    QImage image(90, 60, QImage::Format_ARGB32);
    for (int y = 0; y < 60; ++y) {
      // Each pixel stores its own x in red and y in green; both stay below 256, so a pixel read
      // back from a tile names its place in the source.
      for (int x = 0; x < 90; ++x) image.setPixel(x, y, qRgb(x, y, 0));
    }
    const std::vector<QByteArray> tiles = splitImage(image, 3, 3);
    QCOMPARE(tiles.size(), size_t{9});
    for (int i = 0; i < 9; ++i) {
      QImage tile;
      QVERIFY(tile.loadFromData(tiles[static_cast<size_t>(i)], "PNG"));
      QCOMPARE(tile.size(), QSize(30, 20));
      // The top-left pixel tells where the tile was cut: row i / 3, column i % 3.
      QCOMPARE(QColor(tile.pixel(0, 0)), QColor(qRgb(30 * (i % 3), 20 * (i / 3), 0)));
    }
    // Rounded tiles that reach past the edge are cut at it: 101 in 2 columns of 51.
    const std::vector<QByteArray> edge = splitImage(QImage(101, 10, QImage::Format_RGB32), 1, 2);
    QImage last;
    QVERIFY(last.loadFromData(edge[1], "PNG"));
    // The second tile starts at x = 51, which leaves 101 − 51 = 50 pixel columns.
    QCOMPARE(last.size(), QSize(50, 10));
  }

  // Every piece is a PNG whose rows all carry the Paeth filter (4), deflated at level 6, and
  // reads back to the cut pixels; with and without alpha.
  void splitPiecesArePaethFilteredPngs_data() {
    QTest::addColumn<int>("format");
    // Three colour bytes for an opaque piece and a fourth for alpha; the test uses this to work
    // out the length of a PNG row.
    QTest::addColumn<int>("bytesPerPixel");
    QTest::newRow("opaque") << int(QImage::Format_RGB32) << 3;
    QTest::newRow("with alpha") << int(QImage::Format_ARGB32) << 4;
  }
  void splitPiecesArePaethFilteredPngs() {
    QFETCH(int, format);
    QFETCH(int, bytesPerPixel);
    // Odd sizes make the pieces unequal: 30.5 rounds to 31 and 20.5 to 21, so they measure 31×21,
    // 30×21, 31×20 and 30×20.
    QImage image(61, 41, QImage::Format(format));
    for (int y = 0; y < image.height(); ++y) {
      // The factors keep each channel within a byte: x reaches 60 and y 40, so red and green end
      // at 240, and alpha runs from 200 to 249.
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 4, y * 6, x ^ y, 200 + x % 50));
    }
    const std::vector<QByteArray> pieces = splitImage(image, 2, 2);
    QCOMPARE(pieces.size(), size_t{4});
    // The optional can be read without a check because splitImage uses the same function and has
    // just returned four pieces.
    const std::vector<QRect> rects = *SplitRects(image.size(), 2, 2);
    for (size_t i = 0; i < pieces.size(); ++i) {
      const QByteArray& png = pieces[i];
      QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
      // Chunks: length, type, data, CRC; the IDAT data joined is one zlib stream.
      QByteArray idat;
      int width = 0;
      int height = 0;
      // Starts after the 8-byte signature and goes on while a chunk's length and type, 4 bytes
      // each, can still be read.
      for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, length);
        if (type == "IHDR") {
          // IHDR begins with the width and the height, each a 4-byte big-endian number.
          width = int(qFromBigEndian<quint32>(data.constData()));
          height = int(qFromBigEndian<quint32>(data.constData() + 4));
        }
        // An encoder may spread the compressed stream over several IDAT chunks, so they are joined
        // in file order before inflating.
        if (type == "IDAT") idat += data;
        // 12 is the chunk's own overhead: 4 bytes each for length, type and CRC, none of which the
        // length field counts.
        at += 12 + qsizetype(length);
      }
      QCOMPARE(QSize(width, height), rects[i].size());
      // The zlib header takes two bytes, and the next check reads the second.
      QVERIFY(idat.size() > 2);
      QCOMPARE((uchar(idat[1]) >> 6) & 3, 2);  // FLEVEL 2: the default level, 6
      // Each PNG row is preceded by one byte naming its filter, hence the 1: an opaque piece 31
      // pixels wide has rows of 1 + 31 × 3 = 94 bytes.
      const qsizetype stride = 1 + qsizetype(width) * bytesPerPixel;
      // The buffer has exactly the expected size. Longer data makes uncompress fail, and shorter
      // data shows in the size comparison after it.
      QByteArray raw(stride * height, '\0');
      uLongf raw_size = uLongf(raw.size());
      QCOMPARE(uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size,
                          reinterpret_cast<const Bytef*>(idat.constData()), uLong(idat.size())),
               Z_OK);
      QCOMPARE(qsizetype(raw_size), raw.size());
      // The filter byte is the first of each row, at multiples of stride.
      for (int row = 0; row < height; ++row) QCOMPARE(int(raw[row * stride]), 4);
      QImage back;
      QVERIFY(back.loadFromData(png, "PNG"));
      // The same rectangle cut directly from the source is the reference for the decoded piece.
      const QImage want = image.copy(rects[i]);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const QRgb a = back.pixel(x, y);
          const QRgb b = want.pixel(x, y);
          // Without alpha only the lower 24 bits are compared, since the top byte of an RGB32
          // pixel carries no picture data.
          QCOMPARE(bytesPerPixel == 4 ? a : (a & 0xFFFFFF), bytesPerPixel == 4 ? b : (b & 0xFFFFFF));
        }
      }
    }
  }

  void intInputValue_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("max");
    // Accepted numbers are above 0, so −1 cannot be mistaken for one.
    QTest::addColumn<qint64>("want");  // -1: nothing accepted
    QTest::newRow("held to max") << QStringLiteral("25") << qint64(10) << qint64(10);
    // A maximum below 1 means no upper limit.
    QTest::newRow("no max") << QStringLiteral("25") << qint64(0) << qint64(25);
    QTest::newRow("zero") << QStringLiteral("0") << qint64(10) << qint64(-1);
    QTest::newRow("negative") << QStringLiteral("-3") << qint64(10) << qint64(-1);
    QTest::newRow("not a number") << QStringLiteral("abc") << qint64(10) << qint64(-1);
    QTest::newRow("blanks") << QStringLiteral(" 7 ") << qint64(10) << qint64(7);
  }
  void intInputValue() {
    QFETCH(QString, text);
    QFETCH(qint64, max);
    QFETCH(qint64, want);
    // value_or turns the empty result into the −1 used in the table.
    QCOMPARE(IntInputValue(text, max).value_or(-1), want);
  }

  void sizeRules() {
    // The two width limits differ at the boundary: 760 itself counts as a tablet, while 420 itself
    // is not yet a large mobile screen.
    QVERIFY(IsTablet(760));
    QVERIFY(!IsTablet(759.9));
    QVERIFY(!IsMobileLScreen(420));
    QVERIFY(IsMobileLScreen(420.5));
    QVERIFY(IsLandscape(QSizeF(800, 600)));
    QCOMPARE(DiagonalPx(QSizeF(3, 4)), 5.0);
    QCOMPARE(kPixelsPerInch, 96.0);
    // 360 / 5 = 72 is under the minimum of 100, so the width is shared by floor(3.6) = 3 columns.
    // The next row reaches 120 directly from 360 / 3.
    QCOMPARE(WrapCellWidth(360, 5, 100), 120.0);
    QCOMPARE(WrapCellWidth(360, 3, 100), 120.0);
    QCOMPARE(WrapCellWidth(360, 2, 100), 180.0);
    QCOMPARE(WrapCellWidth(0, 2, 100), 180.0);    // unbounded counts as 360
    QCOMPARE(WrapCellWidth(150, 3, 220), 150.0);  // narrower than one cell: one column
  }

  void platformHelpers_data() {
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("want");
    // Turns the optional URL into a text, with a marker for a refusal, so that both outcomes fit
    // the text columns. The second argument is passed on to OpenableUrl and decides the mailto
    // rows.
    auto open = [](const char* url, bool mail = false) {
      const auto u = OpenableUrl(QString::fromUtf8(url), mail);
      return u ? u->toString() : QStringLiteral("<refused>");
    };
    QTest::newRow("https") << open("https://example.org/a?b=1")
                           << QStringLiteral("https://example.org/a?b=1");
    QTest::newRow("http") << open("http://example.org") << QStringLiteral("http://example.org");
    QTest::newRow("file") << open("file:///etc/passwd") << QStringLiteral("<refused>");
    QTest::newRow("javascript") << open("javascript:alert(1)") << QStringLiteral("<refused>");
    QTest::newRow("custom") << open("weixin://dl/chat") << QStringLiteral("<refused>");
    // The same address is tried without and with the mail flag, so the flag alone accounts for the
    // different outcome.
    QTest::newRow("mailto off") << open("mailto:a@b.c") << QStringLiteral("<refused>");
    QTest::newRow("mailto on") << open("mailto:a@b.c", true) << QStringLiteral("mailto:a@b.c");
    QTest::newRow("no host") << open("https:///x") << QStringLiteral("<refused>");
    // With an empty second argument the address comes back unchanged.
    QTest::newRow("referral none") << UrlReferral(QStringLiteral("https://a.b/?q=1"), {})
                                   << QStringLiteral("https://a.b/?q=1");
    // An address that already has a query is extended with "&"; the row after this one has none
    // and gets "?".
    QTest::newRow("referral query")
        << UrlReferral(QStringLiteral("https://a.b/?q=1"), QStringLiteral("vt"))
        << QStringLiteral("https://a.b/?q=1&utm_source=vt&utm_medium=referral");
    QTest::newRow("referral plain")
        << UrlReferral(QStringLiteral("https://a.b/x"), QStringLiteral("vt"))
        << QStringLiteral("https://a.b/x?utm_source=vt&utm_medium=referral");
    QTest::newRow("formatBytes 0") << FormatBytes(0) << QStringLiteral("0.0 KB");
    // The two blanks before the unit are part of the expected text.
    QTest::newRow("formatBytes 1023") << FormatBytes(1023) << QStringLiteral("1023  Bytes");
    QTest::newRow("formatBytes 1024") << FormatBytes(1024) << QStringLiteral("1  KB");
    // 1536 / 1024 = 1.5 is shown as 2, without decimals.
    QTest::newRow("formatBytes 1536") << FormatBytes(1536) << QStringLiteral("2  KB");
    // The current time is passed in, so the words for today and yesterday do not depend on the day
    // the test runs.
    const QDateTime now(QDate(2024, 3, 5), QTime(12, 0));
    QTest::newRow("formatTime today") << FormatFileTime(QStringLiteral("2024-03-05T09:05:00"), now)
                                      << QStringLiteral("今天 09:05");
    // This is only about twelve hours before now, so it is the calendar day that counts and not a
    // span of 24 hours.
    QTest::newRow("formatTime yesterday")
        << FormatFileTime(QStringLiteral("2024-03-04T23:59:00"), now)
        << QStringLiteral("昨天 23:59");
    QTest::newRow("formatTime older") << FormatFileTime(QStringLiteral("2024-01-02T08:07:00"), now)
                                      << QStringLiteral("1月 02, 08:07");
    // Reading through the optional requires the asset to be present; seven characters cover "## "
    // and the four of the title.
    QTest::newRow("markdown asset")
        << MarkdownAsset(QStringLiteral("disclaimer"))->left(7) << QStringLiteral("## 免责声明");
    QTest::newRow("markdown missing")
        << MarkdownAsset(QStringLiteral("no-such-asset")).value_or(QStringLiteral("<none>"))
        << QStringLiteral("<none>");
    // A name that contains a path is turned down, although its last part is the asset read above.
    QTest::newRow("markdown path") << MarkdownAsset(QStringLiteral("../markdown/disclaimer"))
                                          .value_or(QStringLiteral("<none>"))
                                   << QStringLiteral("<none>");
  }
  void platformHelpers() {
    QFETCH(QString, got);
    QFETCH(QString, want);
    QCOMPARE(got, want);
  }

  void filesInPathListsFoldersToo() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFile file(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList entries = FilesInPath(dir.path());
    // Sorting keeps the comparison independent of the order in which the folder is listed.
    entries.sort();
    QCOMPARE(entries, QStringList({dir.filePath(QStringLiteral("a.txt")),
                                   dir.filePath(QStringLiteral("sub"))}));
    // A folder that does not exist gives an empty list rather than an error.
    QVERIFY(FilesInPath(dir.filePath(QStringLiteral("missing"))).isEmpty());
  }
};

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  UtilsTest test;
  // qExec returns the number of failed tests, so the process exits with 0 only when all of them
  // pass.
  return QTest::qExec(&test, argc, argv);
}

#include "utils_test.moc"
