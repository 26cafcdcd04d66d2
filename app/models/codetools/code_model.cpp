#include "models/codetools/code_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "lib/error.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

// name(<time>).ext beside the file, or name(<time>) (k).ext for the first free k ≥ 2.
QString FreeBackupName(const QFileInfo& file) {
  const QString stamp = file.lastModified().toString(QStringLiteral("yyyyMMddHHmmss"));
  const QString dir = file.absolutePath() + u'/';
  const QString name = file.fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString ext = dot > 0 ? name.mid(dot) : QString();
  QString candidate = dir + base + u'(' + stamp + u')' + ext;
  for (int k = 2; QFileInfo::exists(candidate); ++k) {
    candidate = dir + base + u'(' + stamp + u')' + QStringLiteral(" (%1)").arg(k) + ext;
  }
  return candidate;
}

}  // namespace

CodeModel::CodeModel(QObject* parent, SettingsModel* settings)
    : BaseModel(parent), settings_(settings) {}

SettingsModel& CodeModel::settings() {
  if (!settings_) settings_ = PublishedSettings();
  KELTO_ASSERT(settings_ != nullptr);
  return *settings_;
}

QString CodeModel::path() {
  if (path_.isEmpty()) path_ = settings().newPathName(path_name_);
  return path_;
}

bool CodeModel::ValidFileName(const QString& name) {
  return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(QStringLiteral(".."));
}

QString CodeModel::saveFile(const QString& name, const QString& text) {
  if (!ValidFileName(name)) throw Error("文件名无效");
  const QString target = path() + u'/' + name;
  const QFileInfo existing(target);
  if (existing.exists() && !QFile::rename(target, FreeBackupName(existing))) {
    throw Error("无法保留原文件 " + wire::ToStd(QDir::toNativeSeparators(target)));
  }
  const QByteArray bytes = text.toUtf8();
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw Error("无法写入文件 " + wire::ToStd(QDir::toNativeSeparators(target)) + ": " +
                wire::ToStd(file.errorString()));
  }
  return target;
}

}  // namespace kelto::app
