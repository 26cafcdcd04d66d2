#include "services/shipped_data.h"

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

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
  }
}

struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// One entry of the archive with the path it is written to.
struct Entry {
  zip_uint64_t index;
  QString path;
  bool directory;
};

// The entry's path inside `target`, or empty when it would leave it.
QString SafePath(const QString& target, const QString& name) {
  if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\')) {
    return {};
  }
  QStringList parts;
  for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
    if (part == u"..") return {};
    if (part != u".") parts.append(part);
  }
  if (parts.isEmpty()) return {};
  return target + u'/' + parts.join(u'/');
}

QByteArray ReadEntry(zip_t* archive, const Entry& entry) {
  std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(archive, entry.index, 0));
  if (!file) Fail(QString::fromUtf8(zip_strerror(archive)));
  QByteArray bytes;
  char buffer[64 * 1024];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
    if (n < 0) Fail(QString::fromUtf8(zip_file_strerror(file.get())));
    if (n == 0) break;
    bytes.append(buffer, qsizetype(n));
  }
  return bytes;
}

}  // namespace

ShippedData ShippedData::FromResources() {
  return ShippedData{ReadResource(QStringLiteral(":/kelto/shipped/version")),
                     ReadResource(QStringLiteral(":/kelto/shipped/data"))};
}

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
  if (!QFileInfo(target).isDir() && !QDir().mkdir(target)) {
    Fail(QStringLiteral("无法创建 %1").arg(QDir::toNativeSeparators(target)));
  }
  if (shipped.version_text.isEmpty()) return Unpack::kNothingShipped;
  const int version = ParseVersion(shipped.version_text);
  if (readVersion(target) >= version) return Unpack::kUpToDate;
  if (shipped.archive.isEmpty()) return Unpack::kNothingShipped;

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(shipped.archive.constData(),
                                                  zip_uint64_t(shipped.archive.size()), 0, &error);
  std::unique_ptr<zip_t, ZipCloser> archive(
      source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
  if (!archive) {
    const QString why = QString::fromUtf8(zip_error_strerror(&error));
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    Fail(why);
  }
  zip_error_fini(&error);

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
    const QString folder = entry.directory ? entry.path : QFileInfo(entry.path).path();
    if (!QDir().mkpath(folder)) {
      Fail(QStringLiteral("无法创建 %1").arg(QDir::toNativeSeparators(folder)));
    }
    if (!entry.directory) WriteFile(entry.path, ReadEntry(archive.get(), entry));
  }
  writeVersion(target, version);
  return Unpack::kUnpacked;
}

}  // namespace kelto::app
