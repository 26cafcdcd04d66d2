#include "models/codetools/code_tool_model.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "lib/error.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/qml_singletons.h"
#include "wire/wire.h"

namespace kelto::app {

CodeToolModel::CodeToolModel(QObject* parent) : BaseModel(parent) {}

bool CodeToolModel::IsPlainFileName(const QString& name) {
  return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
         !name.contains(QStringLiteral(".."));
}

bool CodeToolModel::checkName(const QString& name) {
  if (IsPlainFileName(name)) return true;
  emit message(QString::fromUtf8(kBadNameText));
  return false;
}

SettingsModel& CodeToolModel::settings() {
  if (!settings_) settings_ = PublishedSettings();
  KELTO_ASSERT(settings_ != nullptr);
  return *settings_;
}

Session& CodeToolModel::session() { return SessionOrPublished(session_); }
Storage& CodeToolModel::storage() { return StorageOrPublished(storage_); }

QString CodeToolModel::path() {
  if (folder_.isEmpty()) folder_ = settings().newPathName(path_name_);
  return folder_;
}

QString CodeToolModel::BackupPath(const QString& path, const QDateTime& modified) {
  const QFileInfo file(path);
  const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
  const QString base = path.left(path.size() - suffix.size()) + u'(' +
                       modified.toString(QStringLiteral("yyyyMMddHHmmss")) + u')';
  QString candidate = base + suffix;
  for (int k = 2; QFileInfo::exists(candidate); ++k) {
    candidate = base + QStringLiteral(" (%1)").arg(k) + suffix;
  }
  return candidate;
}

QString CodeToolModel::saveFile(const QString& name, const QString& text) {
  if (!IsPlainFileName(name)) throw Error(kBadNameText);
  const QString target = path() + u'/' + name;
  const QFileInfo existing(target);
  if (existing.exists()) {
    if (!QFile::rename(target, BackupPath(target, existing.lastModified()))) {
      throw Error("无法保留原文件 " + wire::ToStd(QDir::toNativeSeparators(target)));
    }
  }
  const QByteArray bytes = text.toUtf8();
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw Error("无法写入文件 " + wire::ToStd(QDir::toNativeSeparators(target)) + ": " +
                wire::ToStd(file.errorString()));
  }
  return target;
}

void CodeToolModel::failRequest() {
  emit message(FailedRequestText());
  setBusy(false);
}

}  // namespace kelto::app
