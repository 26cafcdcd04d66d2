// SettingsModel and ThemeModel against the real kelto_server on a test port: what they read
// from the settings box, what they store, file names and saved files. Skips (exit 77) while the
// server binary has not been built.
#include "models/shell/settings_model.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>

#include "lib/gb18030.h"
#include "models/shell/app_init.h"
#include "models/shell/theme_model.h"
#include "testing/build_paths.h"
#include "wire/wire.h"
#include "services/colors.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/await.h"
#include "testing/real_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::Await;

namespace {

// Fixed clock of each model from freshSettings(); it becomes 20260820211500 in file names, 2026-08
// in folder names and the year of the default issue.
const QDateTime kNow(QDate(2026, 8, 20), QTime(21, 15, 0));

// Joins the names in the given order, so one comparison checks both which games are active and
// their sequence.
QString Names(const std::vector<ID>& games) {
  QStringList out;
  for (ID g : games) out.append(DisplayName(g));
  return out.join(u',');
}

// An unreadable file gives a marker text, so it cannot pass for an empty file in a comparison.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Runs the cases in declaration order against one server started in initTestCase(). The boxes are
// emptied before each case, but saved files stay on disk between cases.
class SettingsModelTest : public QObject {
  Q_OBJECT

 private:
  // The order of these members matters: session_ is built on device_ and storage_ on session_, and
  // destruction runs the other way.
  kelto::app::testing::RealServer server_;
  DeviceData device_;
  Session session_{device_};
  Storage storage_{session_};

  // The box's member as stored on the server; null when absent.
  Json storedMember(const char* box, const char* key) {
    const auto text = Await<std::optional<QString>>(
        [&](auto done) { storage_.get(QString::fromLatin1(box), nullptr, done); });
    // A failed read and an absent box both come back as null, so a caller waiting with QTRY_VERIFY
    // simply asks again until its time is up.
    if (!text.ok() || !text.value()) return nullptr;
    const Json map = wire::ParseObject(wire::ToStd(*text.value()));
    auto it = map.find(key);
    return it == map.end() ? Json(nullptr) : *it;
  }

  void store(const char* box, const Json& map) {
    // Puts the whole box, dropping members that `map` lacks. On failure QVERIFY leaves only this
    // helper; the calling case goes on, already marked as failed.
    QVERIFY(Await<Unit>([&](auto done) {
              storage_.put(QString::fromLatin1(box), wire::ToQ(kelto::DumpJson(map)), nullptr,
                           done);
            }).ok());
  }

  std::unique_ptr<SettingsModel> freshSettings() {
    auto model = std::make_unique<SettingsModel>(storage_, device_);
    model->setClock([] { return kNow; });
    // QVERIFY expands to a plain `return;` on failure, which a function returning a pointer cannot
    // contain, hence the void lambda. The model is returned even when its init() failed.
    [&] { QVERIFY(Await<Unit>([&](auto done) { model->init(done); }).ok()); }();
    return model;
  }

 private slots:
  void initTestCase() {
    // The address must be set before the first init(), which already writes to the server. A
    // failure here makes Qt Test skip all the cases.
    const QString base = server_.start(kelto::app::testing::ServerBinary());
    QVERIFY(!base.isEmpty());
    device_.setServer(base);
    device_.initPathInfo({server_.rootDir() + QStringLiteral("/documents"), server_.filesDir()},
                         QStringLiteral("x"));
  }

  // Qt Test calls this before every case and every data row, so a user name or issue stored by one
  // row of fileNames does not reach the next.
  void init() {
    store("001", Json::object());
    store("theme", Json::object());
  }

  void defaultsWithNothingStored() {
    auto settings = freshSettings();
    // With nothing stored, all 15 offered games count as on; a game is off only once a false is
    // stored for it.
    QCOMPARE(Names(settings->active()),
             QStringLiteral("大乐透,双色球,快乐8,福彩3D,排列3,排列5,七星彩,七乐彩,15选5,"
                            "足彩14场,足彩9场,6场半全场,4场进球,北京单场,竞彩足球"));
    QCOMPARE(settings->user(), QStringLiteral("Orvelle"));
    QCOMPARE(settings->curIssue(ID::IdSsq), QStringLiteral("2026001"));
    QVERIFY(settings->saveFileContent() && settings->addTime() && !settings->showSaveFileDlg());
    QCOMPARE(settings->deviceFrame(), 0);
  }

  void switchingAGameOffStoresItsIndex() {
    auto settings = freshSettings();
    settings->onChangeChecked(ID::IdKl8, false);
    QCOMPARE(settings->active().size(), size_t{14});
    QVERIFY(!settings->isActive(ID::IdKl8));
    // The member is a JSON string that itself holds JSON text, keyed by the game's wire index, and
    // only the switched game appears in it. The write is not awaited by the model, so the test
    // polls; the second model below may be made only after the value has arrived.
    QTRY_VERIFY(storedMember("001", "lot.active") == Json("{\"22\":false}"));
    auto again = freshSettings();
    QVERIFY(!again->isActive(ID::IdKl8));
  }

  void fileNames_data() {
    QTest::addColumn<bool>("options");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("issue");  // the stored current issue; empty: none
    QTest::addColumn<QString>("name");
    // The parts, joined by underscores, are game, issue, user, time and count: the 12 passed by
    // fileNames() becomes "12行". An empty user or issue column leaves the default in place.
    QTest::newRow("defaults") << true << QString() << QString() << QString()
                              << QStringLiteral("双色球_2026001_Orvelle_20260820211500_12行.txt");
    QTest::newRow("with text") << true << QString() << QStringLiteral("胆拖") << QString()
                               << QStringLiteral(
                                      "双色球_2026001_Orvelle_胆拖_20260820211500_12行.txt");
    QTest::newRow("user with a slash")
        << true << QStringLiteral("a/b") << QString() << QString()
        << QStringLiteral("双色球_2026001_a_b_20260820211500_12行.txt");
    // Both dots become underscores, which with the separator on either side gives four in a row.
    QTest::newRow("user of dots") << true << QStringLiteral("..") << QString() << QString()
                                  << QStringLiteral("双色球_2026001____20260820211500_12行.txt");
    // Eight reserved characters between x and y give eight underscores; the tab after y gives one
    // more, followed by the separator.
    QTest::newRow("reserved text")
        << true << QString() << QStringLiteral("x:*?\"<>|\\y\t") << QString()
        << QStringLiteral("双色球_2026001_Orvelle_x________y__20260820211500_12行.txt");
    QTest::newRow("stored issue") << true << QString() << QString() << QStringLiteral("2026088")
                                  << QStringLiteral(
                                         "双色球_2026088_Orvelle_20260820211500_12行.txt");
    // The separator, two leading dots and a slash make the four underscores before x, and the
    // second slash the one after it. A stored issue thus cannot add a folder to the path.
    QTest::newRow("stored issue with a path")
        << true << QString() << QString() << QStringLiteral("../x/2026088")
        << QStringLiteral("双色球____x_2026088_Orvelle_20260820211500_12行.txt");
    QTest::newRow("options off") << false << QString() << QStringLiteral("abc") << QString()
                                 << QStringLiteral("abc.txt");
    // With every option off and no text, nothing would be left to name the file, so the time is
    // used.
    QTest::newRow("options off, no text")
        << false << QString() << QString() << QString() << QStringLiteral("20260820211500.txt");
  }
  void fileNames() {
    QFETCH(bool, options);
    QFETCH(QString, user);
    QFETCH(QString, text);
    QFETCH(QString, issue);
    QFETCH(QString, name);
    auto settings = freshSettings();
    if (!user.isEmpty()) settings->setUser(user);
    if (!issue.isEmpty()) settings->changeIssue(ID::IdSsq, issue);
    for (const char* key :
         {"filter.file.add.count", "filter.file.add.user.name", "filter.file.add.issue",
          "filter.file.add.lot.name", "filter.file.add.time"}) {
      // Goes through the string keys that QML passes, so the row also checks that each key reaches
      // its own option.
      settings->changeFileOption(QString::fromLatin1(key), options);
    }
    QCOMPARE(settings->files().newFilterFileName(ID::IdSsq, 12, text), name);
  }

  void emptyUserNameReadsAsTheDefault() {
    auto settings = freshSettings();
    settings->setUser(QString());
    QCOMPARE(settings->user(), QStringLiteral("Orvelle"));
    // The empty name is stored as it is; the default is substituted when user() reads it.
    QTRY_VERIFY(storedMember("001", "user") == Json(""));
  }

  void saveFileKeepsTheEarlierFile() {
    auto settings = freshSettings();
    const QString folder = settings->files().newPathName(QStringLiteral("Vantrel媒体"));
    QCOMPARE(folder, device_.filesDirectory() + QStringLiteral("/Vantrel媒体/2026-08"));
    const QString path =
        settings->files().saveFile(QStringLiteral("号码.txt"), QStringLiteral("01 02"));
    QCOMPARE(path, folder + QStringLiteral("/号码.txt"));
    // The backup name takes its stamp from the earlier file's modification time, not from the
    // clock, so the test sets that time to get the known stamp 20260801080910.
    const QDateTime first_time(QDate(2026, 8, 1), QTime(8, 9, 10));
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(first_time, QFileDevice::FileModificationTime));
    }
    const QString text = QStringLiteral("双色球😀\n03");
    // The new text takes the plain name and the same path is returned; the earlier content moves
    // to the stamped name.
    QCOMPARE(settings->files().saveFile(QStringLiteral("号码.txt"), text), path);
    QCOMPARE(ReadAll(folder + QStringLiteral("/号码(20260801080910).txt")), QByteArray("01 02"));
    // GB18030: the GBK bytes for GBK characters, four bytes for the emoji, nothing lost.
    const QByteArray bytes = ReadAll(path);
    QVERIFY(bytes.startsWith("\xCB\xAB\xC9\xAB\xC7\xF2"));
    QCOMPARE(QString::fromStdString(kelto::Gb18030ToUtf8(bytes.toStdString())), text);

    // A third save whose backup name is taken gets " (2)"; nothing is overwritten.
    {
      // The same modification time again makes the next backup want the name already in use.
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(first_time, QFileDevice::FileModificationTime));
    }
    settings->files().saveFile(QStringLiteral("号码.txt"), QStringLiteral("third"));
    QCOMPARE(ReadAll(folder + QStringLiteral("/号码(20260801080910).txt")), QByteArray("01 02"));
    QCOMPARE(ReadAll(folder + QStringLiteral("/号码(20260801080910) (2).txt")), bytes);
    QCOMPARE(ReadAll(path), QByteArray("third"));
    // One current file and two backups. The count relies on this case running before
    // saveFileStaysInItsFolder, which saves into the same month's folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);  // no temporary file is left
  }

  void saveFileStaysInItsFolder() {
    auto settings = freshSettings();
    const QString path =
        settings->files().saveFile(QStringLiteral("../../escape.txt"), QStringLiteral("x"));
    QCOMPARE(QFileInfo(path).dir().dirName(), QStringLiteral("2026-08"));
    // The leading ".." and each slash become underscores: "../" gives "___", the second ".." stays
    // because it no longer leads, and its slash gives "_".
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("___.._escape.txt"));
    // Names made only of dots and blanks are refused with an exception instead of being rewritten,
    // unlike a user name of "..".
    for (const char* name : {"..", ".", " ", " .. "}) {
      QVERIFY_THROWS_EXCEPTION(kelto::Error, settings->files().saveFile(QString::fromLatin1(name),
                                                                        QStringLiteral("x")));
    }
  }

  void ballColors() {
    auto settings = freshSettings();
    QCOMPARE(settings->getBallColor(ID::IdSsq, 1).rgba(), 0xFF2196F3u);
    // A kind without a built-in colour falls back to the chart palette at the same index.
    QCOMPARE(settings->getBallColor(ID::IdSsq, 2), chartColor(2));
    settings->putBallColor(ID::IdDlt, 0, QColor(0x12, 0x34, 0x56));
    QCOMPARE(settings->getBallColor(ID::IdDlt, 0), QColor(0x12, 0x34, 0x56));
    // The key is "c_b_", the game's index and the ball kind. The value includes the opaque alpha
    // byte, 4279383126 in decimal, which does not fit a signed 32-bit integer. Colours left at
    // their built-in value are not stored.
    QTRY_VERIFY(storedMember("001", "c_b") == Json({{"c_b_3_0", 0xFF123456}}));
    settings->resetBallColor();
    QCOMPARE(settings->getBallColor(ID::IdDlt, 0).rgba(), 0xFF2177D9u);
  }

  // On the dark theme the dark blues of 3D take their lighter forms, and every colour, chosen
  // ones too, is made just light enough to read on the dark card; the light theme shows the
  // ball colours as they are.
  void shownBallColors_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<uint>("shown");
    QTest::addColumn<uint>("shownChosen");  // after 0x123456 was chosen
    QTest::newRow("light, navy") << 1 << false << 0xFF0150A1u << 0xFF123456u;
    // The chosen 0x123456 needs about 62.5% white to reach the contrast: red goes from 18 to 18 +
    // 0.625 * 237 = 166, which is 0xA6.
    QTest::newRow("dark, navy: its form reads") << 1 << true << 0xFF64B5F6u << 0xFFA6B3C0u;
    // A dark-theme form gets no exemption from the contrast rule; this one is still too dark and
    // is mixed with white as well.
    QTest::newRow("dark, royal blue: its form lifted") << 2 << true << 0xFFA5ADDCu << 0xFFA6B3C0u;
    QTest::newRow("dark, bright blue lifted") << 0 << true << 0xFF67B5FFu << 0xFFA6B3C0u;
    QTest::newRow("dark, beyond the kinds")
        << 5 << true << SettingsModel::ReadableOnDark(chartColor(5).rgba()) << 0xFFA6B3C0u;
  }

  void shownBallColors() {
    QFETCH(int, kind);
    QFETCH(bool, dark);
    QFETCH(uint, shown);
    QFETCH(uint, shownChosen);
    auto settings = freshSettings();
    QCOMPARE(settings->getShownBallColor(ID::Id3d, kind, dark).rgba(), shown);
    QCOMPARE(settings->getShownBallColor(ID::IdSsq, 1, dark).rgba(),
             dark ? 0xFF66B7F7u : 0xFF2196F3u);
    // A chosen colour replaces the built-in one in both themes, so the special dark form no longer
    // applies and only the contrast rule acts on it.
    settings->putBallColor(ID::Id3d, kind, QColor(0x12, 0x34, 0x56));
    QCOMPARE(settings->getShownBallColor(ID::Id3d, kind, dark).rgba(), shownChosen);
    settings->resetBallColor();
  }

  // Every built-in colour of every game reads on the dark card (4.5:1).
  void shownColoursReadOnTheDarkCard() {
    auto settings = freshSettings();
    for (int index = 1; index < 29; ++index) {
      const ID game = static_cast<ID>(index);
      // Six kinds go past the built-in lists of some games, so palette fallbacks are checked too.
      // The limit has no tolerance: the colour must still reach 4.5 after rounding to 8-bit
      // channels.
      for (int n = 0; n < 6; ++n) {
        const QRgb shown = settings->getShownBallColor(game, n, true).rgba();
        QVERIFY2(ContrastRatio(shown, SettingsModel::kDarkCard) >= 4.5,
                 qPrintable(QStringLiteral("game %1 kind %2").arg(index).arg(n)));
      }
    }
    QCOMPARE(SettingsModel::ReadableOnDark(0xFFFFFFFF), 0xFFFFFFFFu);
    QCOMPARE(SettingsModel::ReadableOnDark(0xFFF5C606), 0xFFF5C606u);  // reads as it is
  }

  void deviceFrameAndCards() {
    auto settings = freshSettings();
    // The frame cycles through 0, 1 and 2, so three changes lead back to 0 and a fourth gives 1.
    for (int i = 0; i < 3; ++i) settings->changeDeviceFrame();
    QCOMPARE(settings->deviceFrame(), 0);
    settings->changeDeviceFrame();
    QTRY_VERIFY(storedMember("001", "df_v1") == Json(1));
    QVERIFY(!settings->expanded(QStringLiteral("theme")));
    settings->setExpanded(QStringLiteral("theme"), true);
    QTRY_VERIFY(storedMember("001", "expanded_theme") == Json(true));
    QVERIFY(freshSettings()->expanded(QStringLiteral("theme")));
  }

  // Values that do not decode give their defaults, are left stored, and the program mounts.
  void undecodableValuesFallBack() {
    // Each value is of the wrong kind for its reader: no JSON object, no map, a number for a text
    // and a text for a number.
    store("001", {{"lot.active", "x"}, {"c_b", "red"}, {"user", 5}, {"df_v1", "big"}});
    store("theme", {{"0.discover", "IdNothing"}, {"ID.IdP3.dark_mode", "yes"}});
    ThemeModel theme(storage_);
    SettingsModel settings(storage_, device_);
    AppInit init(theme, settings);
    init.start();
    QTRY_VERIFY(init.ready());
    QCOMPARE(settings.active().size(), size_t{15});
    QCOMPARE(settings.user(), QStringLiteral("Orvelle"));
    QCOMPARE(settings.getBallColor(ID::IdSsq, 0).rgba(), 0xFFF44336u);
    QCOMPARE(theme.chartID(), ID::IdP3);
    QVERIFY(!theme.darkMode());
    // Falling back must not write: the undecodable text is still in the box after a complete
    // start.
    QVERIFY(storedMember("001", "lot.active") == Json("x"));
    QVERIFY(storedMember("theme", "0.discover") == Json("IdNothing"));
  }

  void failedReadIsReported() {
    // Has its own device, session and storage, pointed at a port where no server is expected, so
    // the shared server_ stays in use for other cases.
    DeviceData nowhere;
    nowhere.setServer(QStringLiteral("http://127.0.0.1:9"));
    Session session(nowhere);
    Storage storage(session);
    ThemeModel theme(storage);
    SettingsModel settings(storage, nowhere);
    AppInit init(theme, settings);
    init.start();
    // Unlike a value that does not decode, a box that cannot be read stops the start: the error is
    // set and ready() stays false.
    QTRY_VERIFY(init.error());
    QVERIFY(!init.ready());
    QVERIFY(init.errorText().startsWith(QStringLiteral("无法读取设置")));
  }
};

int main(int argc, char* argv[]) {
  // Checked before the application object is made, so a skip needs no display.
  if (!kelto::app::testing::RealServer::Available(kelto::app::testing::ServerBinary())) {
    std::printf("SKIP: %s is not built yet\n", qPrintable(kelto::app::testing::ServerBinary()));
    return 77;
  }
  // Must exist before the test object, whose session and polling depend on a running Qt
  // application.
  QGuiApplication app(argc, argv);
  SettingsModelTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "settings_model_test.moc"
