#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>
#include <functional>

#include "models/base_model.h"

namespace kelto::app {

class SettingsModel;

// Base of the code-tool screen models: the tool's dated output folder
// (<path.external.files>/<tool folder>/<yyyy-MM>, decided at its first use and kept for the
// model's life) and the save that never replaces an earlier file. GUI thread only.
class CodeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the base of the code-tool models")

 public:
  explicit CodeModel(QObject* parent = nullptr, SettingsModel* settings = nullptr);

  // The output folder, created with its parents on first use; throws kelto::Error.
  QString path();
  // Writes `text` as UTF-8 (no byte-order mark) to <path>/<name> and returns that path. An
  // existing file of that name is first renamed to name(<its 14-digit modification
  // time>).ext, then name(<time>) (2).ext, … when that is taken too. A name that is empty or
  // holds "/", "\" or ".." is refused with "文件名无效". Throws kelto::Error.
  QString saveFile(const QString& name, const QString& text);

 signals:
  // A text the user must read.
  void message(const QString& text);

 protected:
  void setPathName(const QString& name) { path_name_ = name; }
  const QString& pathName() const { return path_name_; }

 private:
  SettingsModel& settings();

  SettingsModel* settings_ = nullptr;
  QString path_name_;
  QString path_;
};

}  // namespace kelto::app
