/*
 * Gives the code tools their shared services, output folder, name check and failure report.
 * Services set by the caller come first, and the published settings are looked up on first need
 * and then kept. saveFile() relies on path(), which settles the folder once, so setPathName() must
 * come before either of them.
 */
#include "models/codetools/code_tool_model.h"

#include "lib/error.h"
#include "models/shell/file_output.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/qml_singletons.h"

namespace kelto::app {

CodeToolModel::CodeToolModel(QObject* parent) : BaseModel(parent) {}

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
  if (folder_.isEmpty()) folder_ = settings().files().newPathName(path_name_);
  return folder_;
}

QString CodeToolModel::saveFile(const QString& name, const QString& text) {
  // The name is checked before path() makes the folder.
  if (!IsPlainFileName(name)) throw Error(kBadNameText);
  return FileOutput::SaveText(path(), name, text);
}

void CodeToolModel::failRequest() {
  // The message goes out while busy is still on, so a slot connected to it sees the request as
  // unfinished.
  emit message(FailedRequestText());
  setBusy(false);
}

}  // namespace kelto::app
