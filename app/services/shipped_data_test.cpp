// Unpacking the shipped draw database: versions, entries, refusals. The archives are made here.
#include "services/shipped_data.h"

#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <utility>
#include <vector>

#include "lib/error.h"

using namespace kelto::app;

namespace {

// One archive entry; a name ending in "/" is a folder.
struct ZipEntry {
  QByteArray name;
  QByteArray bytes;
  bool stored = false;  // no compression
};

// A zip archive of `entries`, in order.
QByteArray MakeZip(const std::vector<ZipEntry>& entries) {
  // The temporary folder is deleted on return, so the archive is read back into memory first.
  QTemporaryDir dir;
  const QByteArray path = dir.filePath(QStringLiteral("a.zip")).toUtf8();
  int error = 0;
  zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return {};
  for (const ZipEntry& e : entries) {
    if (e.name.endsWith('/')) {
      zip_dir_add(archive, e.name.constData(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    // libzip keeps a pointer to the bytes, not a copy, so `entries` must stay alive until
    // zip_close, which does the actual writing.
    zip_source_t* source =
        zip_source_buffer(archive, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
    const zip_int64_t index = zip_file_add(archive, e.name.constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns the source once zip_file_add succeeds; after a failure it has to be freed
      // here.
      zip_source_free(source);
      continue;
    }
    zip_set_file_compression(archive, zip_uint64_t(index), e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             0);
  }
  if (zip_close(archive) != 0) return {};
  QFile file(QString::fromUtf8(path));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

// The marker text lets a comparison tell a missing file from an empty one.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
  // Creates the database folder as well, which init leaves absent.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

// One draw row: issue, value text (the draw record in a real file), since.
struct Row {
  int issue;
  const char* value;
  // 0 marks a shipped row; a value above 0 marks a synchronised one, which the merge must keep.
  int since;
};

// A draw database file of the server's layout holding `rows`, as bytes.
QByteArray MakeDraws(const std::vector<Row>& rows) {
  QTemporaryDir dir;
  const QByteArray path = dir.filePath(QStringLiteral("000002")).toUtf8();
  sqlite3* db = nullptr;
  sqlite3_open(path.constData(), &db);
  // The columns match those MergeDraws copies, and issue is the primary key that its REPLACE
  // depends on.
  sqlite3_exec(db,
               "CREATE TABLE his (issue INTEGER PRIMARY KEY UNIQUE ON CONFLICT REPLACE NOT NULL,"
               " date DATETIME NOT NULL, ok BOOLEAN DEFAULT 0, code VARCHAR (90) DEFAULT '',"
               " since INTEGER DEFAULT (0), value TEXT NOT NULL)",
               nullptr, nullptr, nullptr);
  for (const Row& r : rows) {
    sqlite3_stmt* stmt = nullptr;
    // The values follow the column order of the table, so ?2 is since and ?3 is value, unlike the
    // order in Row.
    sqlite3_prepare_v2(db, "INSERT INTO his VALUES (?1, '2026-08-20 21:15:00+08:00', 1, '1', ?2, ?3)",
                       -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, r.issue);
    sqlite3_bind_int(stmt, 2, r.since);
    sqlite3_bind_blob(stmt, 3, r.value, int(strlen(r.value)), SQLITE_TRANSIENT);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return Read(QString::fromUtf8(path));
}

// The rows of a draw database file as "issue:value:since" by issue.
QString Draws(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle that needs closing.
    sqlite3_close(db);
    return QStringLiteral("<unreadable>");
  }
  sqlite3_stmt* stmt = nullptr;
  QStringList out;
  // For a file that is not a database the open above can succeed, and the failure shows up at this
  // step as "<no table>".
  if (sqlite3_prepare_v2(db, "SELECT issue, value, since FROM his ORDER BY issue", -1, &stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      out.append(QStringLiteral("%1:%2:%3")
                     .arg(sqlite3_column_int(stmt, 0))
                     .arg(QString::fromUtf8(
                         static_cast<const char*>(sqlite3_column_blob(stmt, 1)),
                         sqlite3_column_bytes(stmt, 1)))
                     .arg(sqlite3_column_int(stmt, 2)));
    }
  } else {
    out.append(QStringLiteral("<no table>"));
  }
  // Finalizing a null statement does nothing, so the failed prepare needs no branch of its own.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out.join(u' ');
}

}  // namespace

// Exercises checkData on real folders and archives, with ParseVersion, readVersion and
// writeVersion beside it. Tests share one temporary root, and init points each run at its own
// folder below it. A typical test lays down an earlier state with Write, passes a ShippedData
// built by MakeZip, then checks the returned Unpack value, the file contents and the stored
// version.
class ShippedDataTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir root_;
  // Path of the current run's database folder, set by init but not created there.
  QString db_;

  // A database folder at version 2 holding "000002" = "old" and a file no archive names.
  void atVersion2() {
    Write(db_ + QStringLiteral("/version"), "2");
    Write(db_ + QStringLiteral("/000002"), "old");
    Write(db_ + QStringLiteral("/keep"), "mine");
  }

  std::vector<ZipEntry> goodEntries() const {
    // Covers a file to overwrite, a listed folder, an uncompressed file whose parent "sub/x" is
    // not listed, and a folder that stays empty.
    return {{"000002", "new"}, {"sub/", {}}, {"sub/x/200003", "deep", true}, {"empty/", {}}};
  }

 private slots:
  void init() {
    QVERIFY(root_.isValid());
    // Qt Test calls init before every test function and every data row. Row tag and function name
    // together give each run a fresh path, such as "dbparentleavingEntriesRefuseTheArchive".
    db_ = root_.filePath(QStringLiteral("db%1").arg(QTest::currentDataTag()) +
                         QString::fromLatin1(QTest::currentTestFunction()));
  }

  void newerVersionUnpacks() {
    atVersion2();
    // The line end after the 3 must not stop the version from parsing; the stored text is later
    // compared with a bare "3".
    const ShippedData shipped{"3\n", MakeZip(goodEntries())};
    QCOMPARE(checkData(db_, shipped), Unpack::kUnpacked);
    QCOMPARE(Read(db_ + QStringLiteral("/000002")), QByteArray("new"));
    QCOMPARE(Read(db_ + QStringLiteral("/sub/x/200003")), QByteArray("deep"));
    QVERIFY(QFileInfo(db_ + QStringLiteral("/empty")).isDir());
    // Unpacking writes the archive's entries and leaves other files in the folder alone.
    QCOMPARE(Read(db_ + QStringLiteral("/keep")), QByteArray("mine"));
    QCOMPARE(Read(db_ + QStringLiteral("/version")), QByteArray("3"));
    QCOMPARE(readVersion(db_), 3);
  }

  void sameVersionWritesNothing() {
    Write(db_ + QStringLiteral("/version"), "3");
    Write(db_ + QStringLiteral("/000002"), "old");
    // The archive differs from the files on disk, so any unpacking at equal versions would show in
    // the checks below.
    QCOMPARE(checkData(db_, ShippedData{"3", MakeZip(goodEntries())}), Unpack::kUpToDate);
    QCOMPARE(Read(db_ + QStringLiteral("/000002")), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(db_ + QStringLiteral("/sub")));
  }

  void leavingEntriesRefuseTheArchive_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("parent") << QByteArray("../evil");
    // Starts inside the target, but its second ".." would climb to the same place as "../evil".
    QTest::newRow("inner parent") << QByteArray("sub/../../evil");
    QTest::newRow("absolute") << QByteArray("/tmp/kelto-evil");
    // On Windows a backslash separates folders, so SafePath refuses it on all platforms.
    QTest::newRow("backslash parent") << QByteArray("..\\evil");
  }
  void leavingEntriesRefuseTheArchive() {
    QFETCH(QByteArray, name);
    atVersion2();
    // A good entry first: nothing at all may be written when a later entry is refused.
    const ShippedData shipped{"3", MakeZip({{"000002", "new"}, {name, "x"}})};
    // An empty archive would end in kNothingShipped and not reach the path check.
    QVERIFY(!shipped.archive.isEmpty());
    QVERIFY_THROWS_EXCEPTION(kelto::Error, checkData(db_, shipped));
    QCOMPARE(readVersion(db_), 2);
    QCOMPARE(Read(db_ + QStringLiteral("/000002")), QByteArray("old"));
    // This is where both parent rows would land, one level above db_.
    QVERIFY(!QFileInfo::exists(root_.filePath(QStringLiteral("evil"))));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/kelto-evil")));
  }

  void firstStartCreatesTheFolder() {
    QVERIFY(!QFileInfo::exists(db_));
    // A missing folder reads as version 0, which is why version 1 is enough to unpack below.
    QCOMPARE(readVersion(db_), 0);
    QCOMPARE(checkData(db_, ShippedData{"1", MakeZip({{"000001", "d"}})}), Unpack::kUnpacked);
    QCOMPARE(Read(db_ + QStringLiteral("/000001")), QByteArray("d"));
    QCOMPARE(readVersion(db_), 1);
  }

  void shippedVersionText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("version");
    QTest::newRow("line end") << QByteArray("12\n") << 12;
    QTest::newRow("blanks") << QByteArray("  7 ") << 7;
    QTest::newRow("letters") << QByteArray("abc") << 0;
    // Digits followed by a letter are rejected whole, not read as 3.
    QTest::newRow("mixed") << QByteArray("3a") << 0;
  }
  void shippedVersionText() {
    QFETCH(QByteArray, text);
    QFETCH(int, version);
    QCOMPARE(ParseVersion(text), version);
    const Unpack result = checkData(db_, ShippedData{text, MakeZip({{"f", "x"}})});
    // Text that does not parse gives 0, and the absent version file gives 0 too, so 0 >= 0 reports
    // kUpToDate and writes no version.
    QCOMPARE(result, version > 0 ? Unpack::kUnpacked : Unpack::kUpToDate);
    QCOMPARE(readVersion(db_), version);
  }

  void nothingShipped() {
    // The empty version text settles the result although an archive is present.
    QCOMPARE(checkData(db_, ShippedData{"", MakeZip({{"f", "x"}})}), Unpack::kNothingShipped);
    // Version 4 is above the stored 0, so the call gets as far as the archive test.
    QCOMPARE(checkData(db_, ShippedData{"4", {}}), Unpack::kNothingShipped);
    // The folder is created before either test, so it exists even when nothing is unpacked.
    QVERIFY(QFileInfo(db_).isDir());
    QVERIFY(!QFileInfo::exists(db_ + QStringLiteral("/version")));
  }

  void unreadableArchiveKeepsTheVersion() {
    atVersion2();
    // The bytes are not empty, so this passes the earlier returns and fails when libzip opens the
    // archive.
    QVERIFY_THROWS_EXCEPTION(kelto::Error, checkData(db_, ShippedData{"3", "not a zip"}));
    QCOMPARE(readVersion(db_), 2);
  }

  // The program carries the zip and version that the build made, and the zip unpacks into
  // draw databases and game 0's shipped documents (the wheel tables) only.
  void programShipsTheBuiltDatabase() {
#ifndef KELTO_SHIPPED_DB_ZIP_FILE
    QSKIP("built without a shipped draw database");
#else
    const ShippedData shipped = ShippedData::FromResources();
    QCOMPARE(shipped.archive, Read(QStringLiteral(KELTO_SHIPPED_DB_ZIP_FILE)));
    QCOMPARE(shipped.version_text, Read(QStringLiteral(KELTO_SHIPPED_DB_VERSION_FILE)));
    QVERIFY(ParseVersion(shipped.version_text) > 1);
    QCOMPARE(checkData(db_, shipped), Unpack::kUnpacked);
    QStringList names = QDir(db_).entryList(QDir::Files);
    // checkData writes this file itself; it is taken out so that the loop sees shipped files
    // alone.
    QVERIFY(names.removeOne(QStringLiteral("version")));
    // This is an entry of the archive, not a copy staged by Install, which removes its own
    // ".shipped" file.
    QVERIFY(names.removeOne(QStringLiteral("2000000.shipped")));
    for (const QString& name : names) {
      QVERIFY2(name.size() == 6 && !name.startsWith(u'2'), qPrintable(name));
      // The length 16 includes the zero byte that ends the SQLite header text.
      QVERIFY(Read(db_ + u'/' + name).startsWith(QByteArray("SQLite format 3", 16)));
    }
    QVERIFY(names.contains(QStringLiteral("000002")));
    QVERIFY(!names.contains(QStringLiteral("000006")));  // no football pool
#endif
  }

  // A newer shipment over draws synchronised past it: the synchronised rows stay, shipped
  // rows replace the ones of an earlier shipment and fill what is missing.
  void shipmentMergesIntoSynchronisedDraws_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("after");
    // Rows 1 and 2 have since 0 and are replaced; row 3 is synchronised and stays although the
    // shipment has an issue 3.
    QTest::newRow("one draw ahead")
        << MakeDraws({{1, "old", 0}, {2, "old", 0}, {3, "sync", 1700000300}})
        << QStringLiteral("1:new:0 2:new:0 3:sync:1700000300");
    // Issue 2 is missing locally and gets filled in, while issue 4 lies past the shipment and is
    // left as it was.
    QTest::newRow("synchronised inside the shipment")
        << MakeDraws({{1, "sync", 1700000100}, {3, "sync", 1700000300}, {4, "sync", 1700000400}})
        << QStringLiteral("1:sync:1700000100 2:new:0 3:sync:1700000300 4:sync:1700000400");
    // The existing file has no draw table to merge into, so Install replaces it whole.
    QTest::newRow("not a database") << QByteArray("junk") << QStringLiteral("1:new:0 2:new:0 3:new:0");
    // The table exists but has no rows, so this goes through the merge and takes all three shipped
    // rows.
    QTest::newRow("empty database") << MakeDraws({}) << QStringLiteral("1:new:0 2:new:0 3:new:0");
  }
  void shipmentMergesIntoSynchronisedDraws() {
    QFETCH(QByteArray, before);
    QFETCH(QString, after);
    // Has to come before writeVersion, which does not create the folder.
    Write(db_ + QStringLiteral("/000002"), before);
    writeVersion(db_, 2);
    const QByteArray shipped = MakeDraws({{1, "new", 0}, {2, "new", 0}, {3, "new", 0}});
    QCOMPARE(checkData(db_, ShippedData{"3", MakeZip({{"000002", shipped}})}), Unpack::kUnpacked);
    QCOMPARE(Draws(db_ + QStringLiteral("/000002")), after);
    QCOMPARE(readVersion(db_), 3);
    // The staged copy must be gone after a merge as well as after a plain replacement.
    QVERIFY(!QFileInfo::exists(db_ + QStringLiteral("/000002.shipped")));
  }

  void storedVersionThatDoesNotParse() {
    Write(db_ + QStringLiteral("/version"), "x1");
    QCOMPARE(readVersion(db_), 0);
    // Overwrites the unparsable text; no earlier version has to be readable for that.
    writeVersion(db_, 9);
    QCOMPARE(Read(db_ + QStringLiteral("/version")), QByteArray("9"));
  }
};

// Runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ShippedDataTest)
#include "shipped_data_test.moc"
