/*
 * Fixes the tool's output folder at the first call of path() and saves text into it. The name
 * given to setPathName() must therefore be set before path() or saveFile() runs, because a later
 * change leaves the kept folder as it is.
 */
#include "models/codetools/code_model.h"

#include "lib/error.h"
#include "models/shell/file_output.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"

namespace kelto::app {

CodeModel::CodeModel(QObject* parent, SettingsModel* settings)
    : BaseModel(parent), settings_(settings) {}

SettingsModel& CodeModel::settings() {
  if (!settings_) settings_ = PublishedSettings();
  KELTO_ASSERT(settings_ != nullptr);
  return *settings_;
}

QString CodeModel::path() {
  if (path_.isEmpty()) path_ = settings().files().newPathName(path_name_);
  return path_;
}

QString CodeModel::saveFile(const QString& name, const QString& text) {
  // The name is checked before path() makes the folder.
  if (!IsPlainFileName(name)) throw Error("文件名无效");
  return FileOutput::SaveText(path(), name, text);
}

}  // namespace kelto::app
