/*
 * Builds output names and paths and puts bytes on disk. Name parts are cleaned separately and
 * joined with "_", and dated paths are formed under a month folder that is created on the way.
 * Both text saves check the name and encode the text first, then go through WriteKeepingEarlier,
 * which moves an existing file aside before WriteFileBytes commits the new one. A step that fails
 * on disk throws Error with the path in native separators.
 */
#include "models/shell/file_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QStringList>

#include "lib/error.h"
#include "models/shell/settings_model.h"
#include "services/device_data.h"
#include "services/utils.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

std::string Native(const QString& path) { return wire::ToStd(QDir::toNativeSeparators(path)); }

}  // namespace

QString SafeFileNamePart(const QString& text) {
  static const QString kReserved = QStringLiteral("/\\:*?\"<>|");
  QString out = text;
  bool leading = true;
  for (QChar& c : out) {
    // Stays true only while every character so far was a dot. For "../a" the two dots are replaced
    // as leading, the slash ends the run but is reserved, and "a" is kept: "___a". Later dots
    // survive, since without separators they cannot climb out of a folder.
    leading = leading && c == u'.';
    if (leading || c.unicode() < 0x20 || c.unicode() == 0x7F || kReserved.contains(c)) c = u'_';
  }
  return out;
}

bool IsPlainFileName(const QString& name) {
  // ".." is refused anywhere, so "a..b" fails here although SafeFileNamePart would keep it.
  return !name.trimmed().isEmpty() && name != u"." && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

QString BackupPath(const QString& path, const QDateTime& modified) {
  const QFileInfo file(path);
  // The suffix carries its dot, so cutting its length off the path leaves "a.b" from "a.b.txt" and
  // the bracket lands before the last extension only.
  const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
  const QString base = path.left(path.size() - suffix.size()) + u'(' + timeStamp(modified) + u')';
  QString candidate = base + suffix;
  for (int k = 2; QFileInfo::exists(candidate); ++k) {
    candidate = base + QStringLiteral(" (%1)").arg(k) + suffix;
  }
  return candidate;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // The order matters: commit() runs only after a full write. On an earlier failure the QSaveFile
  // is destroyed uncommitted, which drops its temporary file and leaves the target as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw Error("无法写入文件 " + Native(path) + ": " + wire::ToStd(file.errorString()));
  }
}

void WriteKeepingEarlier(const QString& path, const QByteArray& bytes) {
  const QFileInfo existing(path);
  // Only a file is moved aside; a folder at the path stays and fails the write.
  if (existing.isFile() && !QFile::rename(path, BackupPath(path, existing.lastModified()))) {
    throw Error("无法保留原文件 " + Native(path));
  }
  WriteFileBytes(path, bytes);
}

FileOutput::FileOutput(const SettingsModel& settings, const DeviceData& device)
    : settings_(settings), device_(device) {}

QString FileOutput::newFilterFileNamePrefix(ID game, const QString& text, qint64 issue) const {
  QStringList parts;
  if (settings_.addLotName()) parts.append(DisplayName(game));
  if (settings_.addIssue()) {
    // 0 stands for "not given". A number needs no cleaning, while the stored issue is free text
    // and does.
    parts.append(issue != 0 ? QString::number(issue) : SafeFileNamePart(settings_.curIssue(game)));
  }
  if (settings_.addUserName()) parts.append(SafeFileNamePart(settings_.user()));
  if (!text.isEmpty()) parts.append(SafeFileNamePart(text));
  // An empty text forces the time in, so the prefix is never empty even with all options off.
  if (settings_.addTime() || text.isEmpty()) parts.append(timeStamp(settings_.now()));
  return parts.join(u'_');
}

QString FileOutput::newFilterFileName(ID game, qint64 count, const QString& text,
                                      const QString& ext, qint64 issue) const {
  QStringList parts{newFilterFileNamePrefix(game, text, issue)};
  if (settings_.addFileCount()) parts.append(QString::number(count) + QStringLiteral("行"));
  return parts.join(u'_') + ext;
}

QString FileOutput::newPathName(const QString& name) const {
  const QString folder = device_.filesDirectory() + u'/' + name + u'/' +
                         settings_.now().toString(QStringLiteral("yyyy-MM"));
  // mkpath() also succeeds when the folder already exists.
  if (!QDir().mkpath(folder)) throw Error("无法创建文件夹 " + Native(folder));
  return folder;
}

QString FileOutput::newFilterPathName(ID game, qint64 count, const QString& text,
                                      qint64 issue) const {
  return newPathName(QStringLiteral("过滤结果")) + u'/' +
         newFilterFileName(game, count, text, QStringLiteral(".txt"), issue);
}

QString FileOutput::saveFile(const QString& name, const QString& text) const {
  const QString safe = SafeFileNamePart(name);
  // A name of dots alone names no file of its own, whatever it becomes.
  const QString given = name.trimmed();
  if (safe.trimmed().isEmpty() || given.count(u'.') == given.size()) {
    throw Error("无效的文件名: " + wire::ToStd(name));
  }
  QStringEncoder encoder("GB18030");
  if (!encoder.isValid()) throw Error("GB18030 编码不可用");
  // encode() returns a lazy proxy; converting it to QByteArray is what runs the encoder, so
  // hasError() has to be asked after this line. Refusing here also comes before any folder is made
  // or file moved.
  const QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) throw Error("文本无法以 GB18030 保存");
  const QString path = newPathName(QStringLiteral("Vantrel媒体")) + u'/' + safe;
  WriteKeepingEarlier(path, bytes);
  return path;
}

QString FileOutput::SaveText(const QString& folder, const QString& name, const QString& text) {
  if (!IsPlainFileName(name)) throw Error("文件名无效");
  // The folder is not created here; if it is missing, the write throws.
  const QString path = folder + u'/' + name;
  WriteKeepingEarlier(path, text.toUtf8());
  return path;
}

QString FileOutput::chartFileName(ID game, const QString& name) const {
  return device_.chartFileName(game, name, settings_.now());
}

}  // namespace kelto::app
