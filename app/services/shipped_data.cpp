/*
 * Installs the shipped database archive into a folder and records its version there. checkData
 * drives the work: it compares versions, opens the archive from memory, checks every entry path,
 * then passes each file to Install, which either replaces the file on disk or merges draw rows
 * into it. The version file is written last, so a failure at an earlier step leaves the old
 * version and a later call repeats the work. Errors leave as kelto::Error through Fail, while the
 * unique_ptr closers release the zip and SQLite handles.
 */
#include "services/shipped_data.h"

#include <sqlite3.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <string>
#include <vector>

#include "lib/error.h"

namespace kelto::app {

namespace {

[[noreturn]] void Fail(const QString& why) {
  throw Error(QStringLiteral("内置数据解压失败: %1").arg(why).toStdString());
}

// A resource that cannot be opened and an empty one both give empty bytes, which checkData treats
// as nothing shipped.
QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// QSaveFile writes to a temporary file and renames it on commit, so a failed or short write leaves
// the previous file in place.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  }
}

struct ZipCloser {
  // zip_discard closes the archive without writing anything back.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// One entry of the archive with the path it is written to.
struct Entry {
  zip_uint64_t index;
  QString path;
  // Taken from the trailing "/" of the raw name, because SafePath drops it from the path.
  bool directory;
};

// The entry's path inside `target`, or empty when it would leave it.
QString SafePath(const QString& target, const QString& name) {
  if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\')) {
    return {};
  }
  QStringList parts;
  // Skipping empty parts turns "a//b" into "a/b" and "sub/" into "sub".
  for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
    // Any ".." is refused, even in a name such as "a/../b" that would end up inside the target.
    if (part == u"..") return {};
    if (part != u".") parts.append(part);
  }
  // A name made up of dots and slashes, such as "./", names no file and is refused too.
  if (parts.isEmpty()) return {};
  return target + u'/' + parts.join(u'/');
}

QByteArray ReadEntry(zip_t* archive, const Entry& entry) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, entry.index, 0));
  if (!file) Fail(QString::fromUtf8(zip_strerror(archive)));
  QByteArray bytes;
  char buffer[64 * 1024];
  for (;;) {
    // zip_fread returns the number of bytes read, 0 at the end and a negative value on error.
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) Fail(QString::fromUtf8(zip_file_strerror(file.get())));
    if (n == 0) break;
    bytes.append(buffer, qsizetype(n));
  }
  return bytes;
}

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// A draw database's storage name: six digits (a document cache's starts with a seventh).
bool IsDrawName(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  if (name.size() != 6) return false;
  for (QChar c : name) {
    if (!c.isDigit()) return false;
  }
  return true;
}

// Whether the file is an SQLite database with a table "his"; false when it cannot be read.
bool HasDrawTable(const QString& path) {
  sqlite3* raw = nullptr;
  const QByteArray name = QFile::encodeName(path);
  const int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
  // SQLite can hand back a handle even when opening fails, so it is owned before the result is
  // tested.
  std::unique_ptr<sqlite3, SqliteCloser> db(raw);
  if (rc != SQLITE_OK) return false;
  sqlite3_stmt* stmt = nullptr;
  // Opening does not yet read the file; preparing this query does, so a file that is not a
  // database is detected here.
  if (sqlite3_prepare_v2(db.get(), "SELECT 1 FROM sqlite_master WHERE type='table' AND name='his'",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    return false;
  }
  const bool found = sqlite3_step(stmt) == SQLITE_ROW;
  // The statement must be finalized before the connection closes, or sqlite3_close refuses to
  // close it.
  sqlite3_finalize(stmt);
  return found;
}

// Puts the shipped draws into the draw database at `target`: every shipped row is taken
// unless the target's row of that issue came from a synchronisation (since > 0), and rows
// that the shipment lacks (draws synchronised past it) stay. One transaction.
void MergeDraws(const QString& target, const QString& shipped) {
  sqlite3* raw = nullptr;
  const QByteArray name = QFile::encodeName(target);
  // Without the create flag, a missing target is an error and no empty database appears.
  const int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<sqlite3, SqliteCloser> db(raw);
  const auto fail = [&](const char* what) {
    Fail(QStringLiteral("%1 (%2): %3")
             .arg(QDir::toNativeSeparators(target), QString::fromLatin1(what),
                  QString::fromUtf8(db ? sqlite3_errmsg(db.get()) : "out of memory")));
  };
  if (rc != SQLITE_OK) fail("open");
  // Waits up to 10 seconds for a lock held by another connection before giving up.
  sqlite3_busy_timeout(db.get(), 10'000);
  sqlite3_stmt* attach = nullptr;
  // Binding the file name as a parameter spares quoting it inside the SQL text.
  if (sqlite3_prepare_v2(db.get(), "ATTACH DATABASE ?1 AS shipped", -1, &attach, nullptr) !=
      SQLITE_OK) {
    fail("attach");
  }
  const QByteArray shipped_name = QFile::encodeName(shipped);
  sqlite3_bind_text(attach, 1, shipped_name.constData(), int(shipped_name.size()),
                    SQLITE_TRANSIENT);
  const int attached = sqlite3_step(attach);
  sqlite3_finalize(attach);
  if (attached != SQLITE_DONE) fail("attach");
  // IMMEDIATE takes the write lock before any row is compared. REPLACE relies on issue being
  // unique in the target. With target rows 1 (since 0) and 3 (since 1700000300) and shipped rows 1
  // to 3, rows 1 and 2 come from the shipment and row 3 stays.
  const char* kMerge =
      "BEGIN IMMEDIATE;"
      "INSERT OR REPLACE INTO main.his (issue, date, ok, code, since, value) "
      "SELECT s.issue, s.date, s.ok, s.code, s.since, s.value FROM shipped.his AS s "
      "WHERE NOT EXISTS (SELECT 1 FROM main.his AS t WHERE t.issue = s.issue AND t.since > 0);"
      "COMMIT;";
  if (sqlite3_exec(db.get(), kMerge, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    fail("merge");
  }
  sqlite3_exec(db.get(), "DETACH DATABASE shipped", nullptr, nullptr, nullptr);
}

// Writes one shipped file: a draw database over an existing one is merged into it (synchronised
// draws are never lost); anything else replaces the file.
void Install(const QString& path, const QByteArray& bytes) {
  // The header is 15 characters plus a zero byte, hence the explicit 16. The tests on name and
  // bytes come first, so the existing file is opened just for likely draw databases.
  const bool merge = IsDrawName(path) && bytes.startsWith(QByteArray("SQLite format 3", 16)) &&
                     QFileInfo(path).isFile() && HasDrawTable(path);
  if (!merge) return WriteFile(path, bytes);
  // ATTACH needs a file on disk, so the shipped bytes are staged beside the target.
  const QString staged = path + QStringLiteral(".shipped");
  WriteFile(staged, bytes);
  // Removes the staged file on return and on a throw alike. MergeDraws has closed its connection
  // by then, so the file is no longer open.
  struct Remove {
    QString path;
    ~Remove() { QFile::remove(path); }
  } remove{staged};
  if (!HasDrawTable(staged)) return WriteFile(path, bytes);
  MergeDraws(path, staged);
}

}  // namespace

ShippedData ShippedData::FromResources() {
  return ShippedData{ReadResource(QStringLiteral(":/kelto/shipped/version")),
                     ReadResource(QStringLiteral(":/kelto/shipped/data"))};
}

// Text that is not a number or does not fit an int gives 0, so "3a" counts as 0, not 3.
int ParseVersion(const QByteArray& text) {
  bool ok = false;
  const int version = text.trimmed().toInt(&ok);
  return ok ? version : 0;
}

int readVersion(const QString& folder) {
  QFile file(folder + QStringLiteral("/version"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return ParseVersion(file.readAll());
}

void writeVersion(const QString& folder, int version) {
  WriteFile(folder + QStringLiteral("/version"), QByteArray::number(version));
}

Unpack checkData(const QString& target, const ShippedData& shipped) {
  // mkdir makes a single level, so the parent folder must exist.
  if (!QFileInfo(target).isDir() && !QDir().mkdir(target)) {
    Fail(QStringLiteral("无法创建 %1").arg(QDir::toNativeSeparators(target)));
  }
  if (shipped.version_text.isEmpty()) return Unpack::kNothingShipped;
  const int version = ParseVersion(shipped.version_text);
  // A folder without a version file reads as 0, so a shipped version must be at least 1 to be
  // unpacked there.
  if (readVersion(target) >= version) return Unpack::kUpToDate;
  if (shipped.archive.isEmpty()) return Unpack::kNothingShipped;

  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer; it reads from shipped.archive directly, which must
  // therefore outlive the archive handle.
  zip_source_t* source = zip_source_buffer_create(shipped.archive.constData(),
                                                  zip_uint64_t(shipped.archive.size()), 0, &error);
  std::unique_ptr<zip_t, ZipCloser> archive(
      source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
  if (!archive) {
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    // An opened archive takes over the source; after a failed open it still belongs to the caller.
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    Fail(why);
  }
  zip_error_fini(&error);

  // All paths are checked before the first write, so one refused entry leaves the existing files
  // untouched.
  std::vector<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (!raw) Fail(QString::fromUtf8(zip_strerror(archive.get())));
    const QString name = QString::fromUtf8(raw);
    const QString path = SafePath(target, name);
    if (path.isEmpty()) Fail(QStringLiteral("条目 \"%1\" 超出目标文件夹").arg(name));
    entries.push_back(Entry{zip_uint64_t(i), path, name.endsWith(u'/')});
  }

  for (const Entry& entry : entries) {
    // The parent folder is made for files too, since an archive need not list its folders.
    const QString folder = entry.directory ? entry.path : QFileInfo(entry.path).path();
    if (!QDir().mkpath(folder)) {
      Fail(QStringLiteral("无法创建 %1").arg(QDir::toNativeSeparators(folder)));
    }
    if (!entry.directory) Install(entry.path, ReadEntry(archive.get(), entry));
  }
  // Must stay last: storing the version earlier would make the next call skip files that were not
  // installed.
  writeVersion(target, version);
  return Unpack::kUnpacked;
}

}  // namespace kelto::app
