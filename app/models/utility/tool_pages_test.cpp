// The small tool pages' logic: the QR symbol and its history against a stand-in settings box,
// the image splitter's cut and saves, the ASCII texts, the file browser's rows and texts, and
// the brightness estimate of the colour preview.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <map>
#include <memory>

#include "models/utility/file_explorer_model.h"
#include "models/utility/qr_code_model.h"
#include "models/shell/settings_model.h"
#include "models/utility/split_image_model.h"
#include "services/ascii.h"
#include "services/colors.h"
#include "services/device_data.h"
#include "services/session.h"
#include "services/storage.h"
#include "services/utils.h"
#include "testing/fake_http_server.h"
#include "widgets/qr_code.h"

using namespace kelto::app;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

// The 250 ms show whether a text keeps milliseconds: the stored history and the PNG's name do, the
// displayed time does not. The month gives the folder name 2026-08.
const QDateTime kNow(QDate(2026, 8, 19), QTime(20, 5, 9, 250));

// A picture whose pixel (x, y) has red x / 4 and green y / 4, so a piece tells where it was cut.
QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // Dividing by 4 keeps the colour unique up to 1023 pixels a side: x = 150 gives red 37, and
    // only from x = 1024 does red start again at 0.
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x / 4 % 256, y / 4 % 256, 0));
  }
  return image;
}

QStringList Sizes(const std::vector<QRect>& rects) {
  QStringList out;
  for (const QRect& r : rects) out.append(QStringLiteral("%1x%2").arg(r.width()).arg(r.height()));
  return out;
}

}  // namespace

// Runs the models against real Session, Storage and SettingsModel objects whose server is a local
// fake. Each test function, and each row of a data-driven one, gets a fresh server, an empty box_
// and its own temporary directory, so no test sees what another one stored.
class ToolPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    server_ = std::make_unique<FakeHttpServer>();
    box_.clear();
    // A PUT stores its body in box_ under the "key" query parameter and other methods read it
    // back. A key that was never stored answers 404, which is how a user without history looks to
    // the models.
    server_->setHandler([this](const FakeRequest& r) {
      const QUrlQuery query(QUrl::fromEncoded(r.target).query());
      const QString key = query.queryItemValue("key", QUrl::FullyDecoded);
      if (r.method == "PUT") {
        box_[key] = r.body;
        return FakeResponse{200, "ok"};
      }
      auto it = box_.find(key);
      return it == box_.end() ? FakeResponse{404, ""} : FakeResponse{200, it->second};
    });
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Built from the bottom up, as each object takes a reference to earlier ones. The server
    // address and the paths are set on the device before anything that uses them exists.
    device_ = std::make_unique<DeviceData>();
    device_->setServer(server_->base());
    device_->initPathInfo({dir_->path() + QStringLiteral("/documents"), dir_->path()},
                          QStringLiteral("x"));
    session_ = std::make_unique<Session>(*device_);
    storage_ = std::make_unique<Storage>(*session_);
    settings_ = std::make_unique<SettingsModel>(*storage_, *device_);
    // Fixes the month folder of the saves; the splitter has no clock of its own, so its expected
    // folder 2026-08 rests on this line.
    settings_->setClock([] { return kNow; });
  }

  void cleanup() {
    // Users go before what they refer to: the settings hold the storage, and the storage holds the
    // session. The device and the directory stay until the next init() replaces them.
    settings_.reset();
    storage_.reset();
    session_.reset();
    server_.reset();
  }

  void qrSymbolSize_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("version");  // 0: no symbol
    QTest::newRow("one letter") << QByteArray("A") << 1;
    // 14 bytes is the longest text that still fits version 1; the next row, with 15, has to move
    // to version 2.
    QTest::newRow("most of version 1") << QByteArray(14, 'a') << 1;
    QTest::newRow("version 2") << QByteArray(15, 'a') << 2;
    QTest::newRow("capacity") << QByteArray(kQrMaxBytes, 'x') << 40;
    // The limit counts bytes, not characters: 中 takes three bytes in UTF-8, so 777 of them make
    // 2331 bytes.
    QTest::newRow("capacity in Chinese") << QStringLiteral("中").repeated(777).toUtf8() << 40;
    QTest::newRow("one byte more") << QByteArray(kQrMaxBytes + 1, 'x') << 0;
    QTest::newRow("empty") << QByteArray() << 0;
  }
  void qrSymbolSize() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, version);
    const std::optional<QrSymbol> symbol = EncodeQr(bytes);
    QCOMPARE(symbol.has_value(), version > 0);
    if (!symbol) return;
    QCOMPARE(symbol->version, version);
    // Version 1 is 21 modules wide and version 40 is 177. The dark vector holds one entry per
    // module, with no margin included.
    QCOMPARE(symbol->side, 17 + 4 * version);
    QCOMPARE(symbol->dark.size(), static_cast<size_t>(symbol->side * symbol->side));
  }

  void qrImageHasNoMarginAndATransparentGround() {
    const QrSymbol symbol = *EncodeQr("A");
    // Version 1 has 21 modules a side, so 210 pixels give exactly 10 each and pixel (x, y) lies in
    // module (x / 10, y / 10). Pixel (35, 35) is thus module (3, 3), the centre of a finder
    // pattern.
    const QImage image = QrImage(symbol, 210);  // 10 pixels a module
    QCOMPARE(image.size(), QSize(210, 210));
    // The finder patterns fill the corners: dark at the very edge, their separators light.
    for (const QPoint p : {QPoint(0, 0), QPoint(209, 0), QPoint(0, 209), QPoint(35, 35)}) {
      QCOMPARE(QColor::fromRgba(image.pixel(p)), QColor(Qt::black));
    }
    QCOMPARE(qAlpha(image.pixel(75, 5)), 0);   // module (7, 0)
    QCOMPARE(qAlpha(image.pixel(15, 15)), 0);  // module (1, 1), the finder's light ring
  }

  void qrHistoryRecordsEveryNewText() {
    QrCodeModel model(*storage_);
    model.setClock([] { return kNow; });
    // Every change of the field that differs from the newest entry becomes an entry of its own, so
    // typing "abc" leaves its prefixes in the history too.
    for (const char* text : {"a", "ab", "abc"}) model.textChanged(QString::fromLatin1(text));
    model.textChanged(QStringLiteral("abc"));  // a cursor move
    model.textChanged(QString());              // emptied
    QCOMPARE(Texts(model), QStringList({"abc", "ab", "a"}));
    // The history reaches box_ through the server, so the test has to wait. Waiting for three
    // entries matters, because the earlier stores with one or two may arrive first.
    QTRY_VERIFY(box_.count("user.qr") == 1 && Stored().size() == 3);
    QCOMPARE(Stored(), QStringList({"abc", "ab", "a"}));
    QVERIFY(box_["user.qr"].contains(R"("t":"2026-08-19T20:05:09.250")"));
    QCOMPARE(model.historyList()[0].toMap()["time"].toString(),
             QStringLiteral("2026-08-19 20:05:09"));

    // Once the newest entry is removed, the same text (a cursor move) is recorded again.
    model.remove(0);
    QCOMPARE(Texts(model), QStringList({"ab", "a"}));
    model.textChanged(QStringLiteral("abc"));
    QCOMPARE(Texts(model), QStringList({"abc", "ab", "a"}));
    // Picking an older entry puts it in front again.
    model.textChanged(QStringLiteral("a"));
    // The comparison is with the newest entry alone, so the older "a" is not removed and the text
    // now stands in the list twice.
    QCOMPARE(Texts(model), QStringList({"a", "abc", "ab", "a"}));
    QTRY_COMPARE(Stored(), Texts(model));
  }

  void qrHistoryKeepsEleven() {
    QrCodeModel model(*storage_);
    // Entries "0" to "10" fill the history to 11. Adding "new" first drops the oldest, "0", and
    // then inserts, so the count stays at 11 and "1" is the last.
    for (int i = 0; i < 11; ++i) model.textChanged(QString::number(i));
    QCOMPARE(model.count(), 11);
    model.textChanged(QStringLiteral("new"));
    QCOMPARE(model.count(), 11);
    QCOMPARE(model.history().front().text, QStringLiteral("new"));
    QCOMPARE(model.history().back().text, QStringLiteral("1"));
    QTRY_COMPARE(Stored().size(), qsizetype(11));
  }

  void qrHistoryLoads_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("nothing") << QByteArray() << QStringList();
    // Six digits of a second's fraction must be read as well as the three that the model writes
    // itself.
    QTest::newRow("two")
        << QByteArray(
               R"([{"s":"x","t":"2023-05-01T09:30:00.123456"},{"s":"y","t":"2023-04-30T08:00:00.000"}])")
        << QStringList({"x", "y"});
    // The first entry has a number as its text and the second a time that does not parse. Both are
    // left out without losing the third, whose time has no fraction at all.
    QTest::newRow("bad entries skipped")
        << QByteArray(
               R"([{"s":1,"t":"2023-05-01T09:30:00"},{"s":"y","t":"never"},{"s":"z","t":"2023-05-01T09:30:00"}])")
        << QStringList({"z"});
    QTest::newRow("no array") << QByteArray(R"({"s":"x"})") << QStringList();
  }
  void qrHistoryLoads() {
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, texts);
    // The row without stored bytes leaves the key out of box_, so load() gets a 404; loaded() must
    // be emitted even then.
    if (!stored.isEmpty()) box_["user.qr"] = stored;
    QrCodeModel model(*storage_);
    QSignalSpy loaded(&model, &QrCodeModel::loaded);
    model.load();
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(Texts(model), texts);
  }

  void qrShareWritesThePngUnderTheMonth() {
    QrCodeModel model(*storage_);
    model.setClock([] { return kNow; });
    // settings is a MEMBER property without a C++ setter, so it is set by name, as QML would do
    // it.
    model.setProperty("settings", QVariant::fromValue(settings_.get()));
    const QByteArray png("\x89PNG fake");
    const QString shown = model.share(png);
    const QString folder = device_->filesDirectory() + QStringLiteral("/二维码/2026-08");
    // The colons of the time become dashes while the dot before the milliseconds stays:
    // 20:05:09.250 turns into 20-05-09.250.
    const QString file = folder + QStringLiteral("/二维码_2026-08-19T20-05-09.250.png");
    QCOMPARE(shown, QStringLiteral("已保存到\n") + QDir::toNativeSeparators(file));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), png);
    QCOMPARE(model.share(QByteArray()), QStringLiteral("没有可分享的二维码"));
  }

  void splitRects_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("sizes");  // empty: nothing is cut
    const QString w100h67 = QStringLiteral("100x67"), w100h66 = QStringLiteral("100x66");
    // The expected sizes follow a piece side rounded to the nearest pixel: 200 / 3 gives 67, so
    // the rows start at 0, 67 and 134 and the last has 66 pixels left.
    QTest::newRow("last row cut at the edge")
        << QSize(300, 200) << 3 << 3
        << QStringList(
               {w100h67, w100h67, w100h67, w100h67, w100h67, w100h67, w100h66, w100h66, w100h66});
    // 100 / 3 rounds down to 33 and three pieces cover 99 pixels, so the last column and row of
    // pixels belong to no piece.
    QTest::newRow("strips in no piece")
        << QSize(100, 100) << 3 << 3 << QStringList(9, QStringLiteral("33x33"));
    QTest::newRow("one piece") << QSize(5, 4) << 1 << 1 << QStringList({"5x4"});
    QTest::newRow("no rows") << QSize(300, 200) << 0 << 3 << QStringList();
    QTest::newRow("negative columns") << QSize(300, 200) << 3 << -1 << QStringList();
    // 200 / 401 rounds to 0, and a piece without height cannot be cut.
    QTest::newRow("pieces of 0 pixels") << QSize(300, 200) << 401 << 1 << QStringList();
    // 9 / 6 = 1.5 rounds up to 2, so the sixth piece would start at x = 10, outside a picture 9
    // pixels wide. The whole cut is refused rather than returning fewer pieces.
    QTest::newRow("last pieces beyond the edge") << QSize(9, 1) << 1 << 6 << QStringList();
  }
  void splitRects() {
    QFETCH(QSize, size);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QStringList, sizes);
    const std::optional<std::vector<QRect>> rects = SplitRects(size, rows, columns);
    QCOMPARE(rects.has_value(), !sizes.isEmpty());
    if (rects) QCOMPARE(Sizes(*rects), sizes);
  }

  void splitterSavesTheFieldsNotThePreview() {
    const QString photo = dir_->path() + QStringLiteral("/photo.jpg");
    QVERIFY(Gradient(300, 200).save(photo, "PNG"));  // the content decides, not the name
    SplitImageModel model;
    model.setProperty("settings", QVariant::fromValue(settings_.get()));
    QSignalSpy notices(&model, &SplitImageModel::notice);
    QSignalSpy finished(&model, &SplitImageModel::finished);
    // Nothing has been opened, so the notice comes within the call and no job starts; finished()
    // stays at 0 for the counts below.
    model.save();
    QCOMPARE(notices.takeFirst().at(0).toString(), QStringLiteral("请选图片"));

    // Set before open(), because the first preview is cut with the counts that hold once decoding
    // is done.
    model.setRowsText(QStringLiteral("2"));
    model.setColumnsText(QStringLiteral("2"));
    model.open(photo);
    QTRY_COMPARE(finished.size(), 1);  // a job may end inside the call
    QCOMPARE(model.pieceCount(), 4);
    QCOMPARE(model.previewColumns(), 2);
    // A window for a second end, which nothing announces.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);  // decoding and the preview cut end once
    model.save();
    QTRY_COMPARE(finished.size(), 2);
    const QString folder = device_->filesDirectory() + QStringLiteral("/图片拆分/2026-08");
    QCOMPARE(notices.takeFirst().at(0).toString(),
             QStringLiteral("保存完毕\n") + QDir::toNativeSeparators(folder));
    QCOMPARE(model.folder(), folder);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({"photo_1.png", "photo_2.png", "photo_3.png", "photo_4.png"}));
    const QImage second(folder + QStringLiteral("/photo_2.png"));
    // Two columns of 300 pixels make pieces 150 wide, so piece 2 starts at x = 150, y = 0. Its red
    // value of 37 shows that pieces are numbered along the row first, then downwards.
    QCOMPARE(second.size(), QSize(150, 100));
    QCOMPARE(QColor(second.pixel(0, 0)), QColor(qRgb(150 / 4, 0, 0)));  // the upper right

    // A field changed without Enter: the preview stays, the save takes the field.
    model.setRowsText(QStringLiteral("4"));
    QCOMPARE(model.pieceCount(), 4);
    model.save();
    QTRY_COMPARE(finished.size(), 3);
    // 4 rows by 2 columns write photo_1 to photo_8, so four names are new and four are replaced.
    // photo_1 shrinking from 150x100 to 150x50 proves the replacement.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), qsizetype(8));
    QCOMPARE(QImage(folder + QStringLiteral("/photo_8.png")).size(), QSize(150, 50));
    QCOMPARE(QImage(folder + QStringLiteral("/photo_1.png")).size(), QSize(150, 50));
    notices.clear();

    // Counts that cannot be cut write nothing.
    for (const char* rows : {"0", "-2", "201"}) {
      // 201 is one more than the picture's height: 200 / 201 rounds to 1 pixel, so the last row
      // would start at y = 200, just past the edge.
      model.setRowsText(QString::fromLatin1(rows));
      model.save();
      model.splitTemp();
      // save() and splitTemp() each send the notice before returning and start no job, so there is
      // nothing to wait for.
      QCOMPARE(notices.size(), 2);
      QCOMPARE(notices.takeFirst().at(0).toString(),
               QStringLiteral("行数和列数至少为 1，且不能超过图片尺寸"));
      notices.clear();
    }
    QCOMPARE(model.pieceCount(), 4);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), qsizetype(8));
    // A text that is no whole number counts as 3.
    model.setRowsText(QStringLiteral("x"));
    QCOMPARE(model.rows(), 3);
  }

  void splitterReportsAPictureItCannotRead() {
    const QString bad = dir_->path() + QStringLiteral("/bad.png");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    SplitImageModel model;
    model.setProperty("settings", QVariant::fromValue(settings_.get()));
    QSignalSpy notices(&model, &SplitImageModel::notice);
    QSignalSpy finished(&model, &SplitImageModel::finished);
    model.open(bad);
    QTRY_COMPARE(finished.size(), 1);  // a job may end inside the call
    QCOMPARE(notices.takeFirst().at(0).toString(), QStringLiteral("图片无法读取"));
    QVERIFY(!model.decoded());
    // The path is kept after a failed decode. That is why the save below does not ask for a
    // picture: it finds a path but no image and returns silently.
    QCOMPARE(model.path(), bad);
    model.save();
    QCOMPARE(notices.size(), 0);
    // The month folder is chosen late in save(), after the picture check, so a failed picture
    // leaves no empty folder behind.
    QVERIFY(!QDir(device_->filesDirectory() + QStringLiteral("/图片拆分")).exists());
  }

  void ascii_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("values");  // decimal, binary, octal, hexadecimal
    QTest::addColumn<QString>("shortForm");
    QTest::addColumn<QString>("longForm");
    QTest::newRow("A") << 65 << QStringList({"65", "01000001", "101", "41"}) << "A"
                       << QStringLiteral("A\n大写字母A");
    // Code 0 shows the padding: binary is filled to eight digits and hexadecimal to two, while
    // decimal and octal stay as short as they can be.
    QTest::newRow("NUL") << 0 << QStringList({"0", "00000000", "0", "00"}) << "NUL"
                         << QStringLiteral("NUL\n空字符（Null）");
    QTest::newRow("LF") << 10 << QStringList({"10", "00001010", "12", "0A"}) << "LF"
                        << QStringLiteral("LF\n换行键");
    QTest::newRow("blank") << 32 << QStringList({"32", "00100000", "40", "20"}) << " "
                           << QStringLiteral(" \n空格");
    QTest::newRow("slash") << 47 << QStringList({"47", "00101111", "57", "2F"}) << "/"
                           << QStringLiteral("/\n斜杠");
    QTest::newRow("digit") << 57 << QStringList({"57", "00111001", "71", "39"}) << "9"
                           << QStringLiteral("9\n字符9");
    QTest::newRow("at") << 64 << QStringList({"64", "01000000", "100", "40"}) << "@"
                        << QStringLiteral("@\n电子邮件符号");
    QTest::newRow("back quote") << 96 << QStringList({"96", "01100000", "140", "60"}) << "`"
                                << QStringLiteral("`\n开单引号");
    QTest::newRow("z") << 122 << QStringList({"122", "01111010", "172", "7A"}) << "z"
                       << QStringLiteral("z\n小写字母z");
    QTest::newRow("tilde") << 126 << QStringList({"126", "01111110", "176", "7E"}) << "~"
                           << QStringLiteral("~\n波浪号");
    QTest::newRow("DEL") << 127 << QStringList({"127", "01111111", "177", "7F"}) << "DEL"
                         << QStringLiteral("DEL\n删除");
    // From 128 on there is no description, so the long form is the bare character, without the
    // line break that the lower codes have.
    QTest::newRow("high half") << 128 << QStringList({"128", "10000000", "200", "80"})
                               << QStringLiteral("\u0080") << QStringLiteral("\u0080");
    QTest::newRow("last") << 255 << QStringList({"255", "11111111", "377", "FF"})
                          << QStringLiteral("ÿ") << QStringLiteral("ÿ");
  }
  void ascii() {
    QFETCH(int, code);
    QFETCH(QStringList, values);
    QFETCH(QString, shortForm);
    QFETCH(QString, longForm);
    for (Radix r : {Radix::kDecimal, Radix::kBinary, Radix::kOctal, Radix::kHexadecimal}) {
      const int column[] = {0, 1, 2, 3};
      // The enumerator's value picks the expected text, so Radix has to count decimal, binary,
      // octal, hexadecimal from 0, in the order of the values column.
      QCOMPARE(AsciiValue(code, r), values[column[static_cast<int>(r)]]);
    }
    QCOMPARE(AsciiShort(code), shortForm);
    QCOMPARE(AsciiLong(code), longForm);
  }

  void fileIconKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // Upper-case extensions must match as well, here and for photo.JPG.
    QTest::newRow("apk") << "app.APK"
                         << "android";
    QTest::newRow("partial download") << "x.crdownload"
                                      << "download";
    QTest::newRow("zip") << "a.zip"
                         << "archive";
    // An extension outside the known ones falls back to "file"; tgz is such a case, although tar
    // and zip count as archives.
    QTest::newRow("tar.gz") << "a.tgz"
                            << "file";
    QTest::newRow("tar") << "a.tar"
                         << "archive";
    QTest::newRow("pdf") << "a.pdf"
                         << "book";
    QTest::newRow("picture") << "photo.JPG"
                             << "image";
    QTest::newRow("video") << "clip.mp4"
                           << "video";
    QTest::newRow("audio") << "song.mp3"
                           << "audio";
    QTest::newRow("text") << "codes.txt"
                          << "text";
    QTest::newRow("csv") << "data.csv"
                         << "text";
    QTest::newRow("unknown") << "blob.zzq"
                             << "file";
    QTest::newRow("no extension") << "blob"
                                  << "file";
  }
  void fileIconKind() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QCOMPARE(FileIconKind(name), kind);
  }

  void fileViewText() {
    QDir(dir_->path()).mkpath(QStringLiteral("files"));
    const QString folder = dir_->path() + QStringLiteral("/files/");
    Write(folder + QStringLiteral("notes.TXT"), "第一行\nline 2");
    Write(folder + QStringLiteral("data.csv"), "a,b\n1,2\n");
    Write(folder + QStringLiteral("bad.log"), "\xff\xfe broken");
    QCOMPARE(FileViewText(folder + QStringLiteral("notes.TXT")), QStringLiteral("第一行\nline 2"));
    // A csv has the "text" icon but is not shown as text: the view gives its size instead, and
    // "a,b\n1,2\n" is 8 bytes.
    QCOMPARE(FileViewText(folder + QStringLiteral("data.csv")), QStringLiteral("size: 8 bytes"));
    // The bytes 0xff 0xfe are not valid UTF-8, and the result is empty, the same as for a file
    // that does not exist.
    QCOMPARE(FileViewText(folder + QStringLiteral("bad.log")), QString());
    QCOMPARE(FileViewText(folder + QStringLiteral("missing.json")), QString());
  }

  void fileListRows() {
    const QString folder = dir_->path() + QStringLiteral("/list");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    Write(folder + QStringLiteral("/empty.txt"), "");
    // The link points to "gone", which is never created, so the listing meets an entry whose
    // target cannot be examined.
    QVERIFY(QFile::link(folder + QStringLiteral("/gone"), folder + QStringLiteral("/broken")));
    FileListModel model;
    QVERIFY(!model.loaded());
    model.list(folder);
    QVERIFY(model.loaded());
    QCOMPARE(model.count(), 2);  // the broken link is left out
    // Collected by name, so the checks do not depend on the order in which the rows are listed.
    std::map<QString, QString> details;
    for (int i = 0; i < model.count(); ++i) {
      const QModelIndex index = model.index(i);
      details[index.data(FileListModel::NameRole).toString()] =
          index.data(FileListModel::DetailRole).toString();
    }
    QCOMPARE(details[QStringLiteral("sub")], QString());
    // The expected time is read from the file itself, not from a clock, so it matches whatever
    // minute the file was written in.
    const QString today =
        QStringLiteral("0.0 KB, 今天 ") + QFileInfo(folder + QStringLiteral("/empty.txt"))
                                              .lastModified()
                                              .toString(QStringLiteral("HH:mm"));
    QCOMPARE(details[QStringLiteral("empty.txt")], today);
    // Listing again replaces the earlier rows. An empty folder still counts as loaded, which tells
    // it apart from a model that has listed nothing.
    model.list(folder + QStringLiteral("/sub"));
    QVERIFY(model.loaded());
    QCOMPARE(model.count(), 0);
  }

  void brightness_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("light");
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("dark card") << QColor("#424242") << false;
    QTest::newRow("light grey") << QColor("#fafafa") << true;
    // Deep orange counts as dark and amber as light, so these two rows hold the threshold between
    // them.
    QTest::newRow("deep orange") << QColor("#ff5722") << false;
    QTest::newRow("amber") << QColor("#ffc107") << true;
    QTest::newRow("indigo") << QColor("#3f51b5") << false;
  }
  void brightness() {
    QFETCH(QColor, color);
    QFETCH(bool, light);
    QCOMPARE(IsLightColor(color), light);
    // The colours in these rows are opaque, so the black ground has no influence: light colours
    // get black text and dark ones white.
    QCOMPARE(OnColor(color, Qt::black), light ? QColor(Qt::black) : QColor(Qt::white));
  }

  void onColorBlendsOverTheGround() {
    // Transparent black over white reads as white, so its text is black.
    QCOMPARE(OnColor(QColor(0, 0, 0, 0), Qt::white), QColor(Qt::black));
    // The same transparent colour over black gives the opposite answer, so it is the ground that
    // decides here.
    QCOMPARE(OnColor(QColor(0, 0, 0, 0), Qt::black), QColor(Qt::white));
  }

 private:
  static QStringList Texts(const QrCodeModel& model) {
    QStringList out;
    for (const QrEntry& e : model.history()) out.append(e.text);
    return out;
  }

  // Reads what the server holds, not the model's memory, through the same parser that load()
  // relies on for its format. A key not yet stored and a body that is no array both give an empty
  // list, so callers can poll it.
  QStringList Stored() const {
    QStringList out;
    auto it = box_.find(QStringLiteral("user.qr"));
    if (it == box_.end()) return out;
    if (const auto history = QrHistoryFromJson(QString::fromUtf8(it->second))) {
      for (const QrEntry& e : *history) out.append(e.text);
    }
    return out;
  }

  // QVERIFY returns from the function it stands in, so a failure here is recorded but does not
  // stop the calling test. The file is closed when it goes out of scope, so the bytes are on disk
  // for the next read.
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Declared in the order they build on each other, so destruction in reverse also removes the
  // users first.
  std::unique_ptr<FakeHttpServer> server_;
  std::map<QString, QByteArray> box_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<DeviceData> device_;
  std::unique_ptr<Session> session_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<SettingsModel> settings_;
};

// Supplies main() with an application object, whose event loop the waiting checks need. The moc
// include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ToolPagesTest)
#include "tool_pages_test.moc"
