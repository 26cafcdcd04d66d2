// The file-output rules that need no settings: the cleaning of name parts, the plain-name
// check, the backup names and the saves that keep an earlier file.
#include "models/shell/file_output.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "lib/error.h"

using namespace kelto::app;

namespace {

// Formats as 20230514101010, the bracket text expected in the backup names below.
const QDateTime kModified(QDate(2023, 5, 14), QTime(10, 10, 10));

// The marker text tells a file that cannot be opened from one that is empty.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void SetModified(const QString& path) {
  QFile file(path);
  // ReadWrite gives the open handle that setFileTime() needs without truncating the content, which
  // WriteOnly would do.
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(kModified, QFileDevice::FileModificationTime));
}

void Touch(const QString& path, const QByteArray& bytes) {
  {
    // The inner scope closes the file, and so flushes it, before the time is set; a later flush
    // would move the modification time to the present again.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  SetModified(path);
}

}  // namespace

// Checks the free functions and the static SaveText, so no FileOutput, settings or device object
// has to be built. Cleaning and name checks run from data tables; the backup and save tests work
// on real files, each in its own temporary folder that is removed at the end of the test.
class FileOutputTest : public QObject {
  Q_OBJECT

 private slots:
  void safeFileNamePart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");
    QTest::newRow("parent folder") << ".."
                                   << "__";
    QTest::newRow("this folder") << "."
                                 << "_";
    QTest::newRow("up and into") << "../a"
                                 << "___a";
    QTest::newRow("slash") << "/"
                           << "_";
    QTest::newRow("backslash") << "\\"
                               << "_";
    QTest::newRow("windows up") << "..\\a"
                                << "___a";
    QTest::newRow("hidden file") << "...profile"
                                 << "___profile";
    QTest::newRow("dots inside and at the end kept") << "a..b.txt."
                                                     << "a..b.txt.";
    // The slash becomes "_" and ends the leading run, so the two dots behind it stay.
    QTest::newRow("dots after a slash are inside") << "a/../b"
                                                   << "a_.._b";
    // A blank is not a dot, so it ends the leading run at once and the dot after it is kept.
    QTest::newRow("blank before dots") << " .a"
                                       << " .a";
    // Seven reserved characters give seven underscores: each is replaced singly and runs are not
    // merged.
    QTest::newRow("reserved") << "a:*?\"<>|b"
                              << "a_______b";
    QTest::newRow("control characters") << "a\tb\nc\x7f"
                                        << "a_b_c_";
    QTest::newRow("chinese kept") << "胆拖_2026"
                                  << "胆拖_2026";
    QTest::newRow("empty") << ""
                           << "";
  }
  void safeFileNamePart() {
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(SafeFileNamePart(text), safe);
  }

  void plainFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("name") << "a.txt" << true;
    // One leading dot is accepted by this check, whereas SafeFileNamePart would turn it into "_".
    QTest::newRow("hidden") << ".a" << true;
    QTest::newRow("blank") << " \t" << false;
    QTest::newRow("this folder") << "." << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("into a folder") << "x/a.txt" << false;
    QTest::newRow("windows folder") << "x\\a.txt" << false;
  }
  void plainFileNames() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainFileName(name), plain);
  }

  void backupNames() {
    QTemporaryDir dir;
    const QString base = dir.path() + u'/';
    QCOMPARE(BackupPath(base + "a.txt", kModified), base + "a(20230514101010).txt");
    QCOMPARE(BackupPath(base + "0514-101010", kModified), base + "0514-101010(20230514101010)");
    QCOMPARE(BackupPath(base + "a.b.txt", kModified), base + "a.b(20230514101010).txt");
    // With the plain bracket name and " (2)" both taken, the search has to go on to " (3)".
    Touch(base + "a(20230514101010).txt", "x");
    Touch(base + "a(20230514101010) (2).txt", "x");
    QCOMPARE(BackupPath(base + "a.txt", kModified), base + "a(20230514101010) (3).txt");
  }

  // Three saves under one name keep all three texts; no temporary file stays behind.
  void savesKeepTheEarlierFiles() {
    QTemporaryDir dir;
    const QString path = FileOutput::SaveText(dir.path(), "号码.txt", "01 02");
    QCOMPARE(path, dir.path() + "/号码.txt");
    // Resetting the time before each following save gives both backups the same stamp, which
    // forces the second one to take " (2)".
    SetModified(path);
    QCOMPARE(FileOutput::SaveText(dir.path(), "号码.txt", "中\n03"), path);
    SetModified(path);
    WriteKeepingEarlier(path, "third");
    QCOMPARE(ReadAll(dir.path() + "/号码(20230514101010).txt"), QByteArray("01 02"));
    QCOMPARE(ReadAll(dir.path() + "/号码(20230514101010) (2).txt"), QByteArray("中\n03"));
    QCOMPARE(ReadAll(path), QByteArray("third"));
    // Two backups and the current file make three; a leftover temporary file would raise the
    // count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
  }

  void badNamesAndBlockedPathsWriteNothing() {
    QTemporaryDir dir;
    for (const char* name : {"../a.txt", "a/b.txt", "", "..", "."}) {
      try {
        FileOutput::SaveText(dir.path(), QString::fromUtf8(name), "x");
        // Reached only when SaveText did not throw; it reports the name that slipped through.
        QFAIL(name);
      } catch (const kelto::Error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("文件名无效"));
      }
    }
    // A folder where the file goes: the write fails and the folder is neither moved nor
    // replaced.
    QVERIFY(QDir(dir.path()).mkdir("taken.png"));
    QVERIFY_THROWS_EXCEPTION(kelto::Error, WriteKeepingEarlier(dir.path() + "/taken.png", "png"));
    // "taken.png" passes the plain-name check, so this call gets as far as the write and fails
    // there.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, FileOutput::SaveText(dir.path(), "taken.png", "png"));
    QVERIFY(QFileInfo(dir.path() + "/taken.png").isDir());
    // QDir::Files leaves the folder itself out, so zero means that neither a backup nor a
    // temporary file was created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
  }
};

QTEST_GUILESS_MAIN(FileOutputTest)
#include "file_output_test.moc"
