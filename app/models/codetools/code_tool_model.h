#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>
#include <functional>

#include "models/base_model.h"
#include "models/shell/settings_model.h"

namespace kelto::app {

class Session;
class Storage;

// Base of the code-file tools' screen models. Each tool writes into its own dated folder,
// <path.external.files>/<tool folder>/<yyyy-MM>, decided on first use and kept for the model's
// life (a page left open past a month's end keeps its month). A save never loses an earlier
// file of the same name: that file is first renamed to name(<its 14-digit modification
// time>).ext. Texts the user must read are sent through `message`. GUI thread only.
class CodeToolModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("CodeToolModel is the base of the code tools' models")
  // The services; the published ones when not set (tests set their own).
  Q_PROPERTY(kelto::app::SettingsModel* settings WRITE setSettings READ settingsOrNull)

 public:
  using Clock = std::function<QDateTime()>;

  explicit CodeToolModel(QObject* parent = nullptr);

  static constexpr const char* kBadNameText = "文件名无效";

  // The check of the name dialogs: true for a plain name (IsPlainFileName), else
  // `message(kBadNameText)`.
  Q_INVOKABLE bool checkName(const QString& name);

  // The output folder, made with its parents on first use; throws kelto::Error.
  QString path();
  // Writes `text` as UTF-8 (no byte-order mark) to path()/name after renaming an existing file
  // of that name (FileOutput::SaveText); returns the path. Throws kelto::Error on a bad name or a file-system failure.
  QString saveFile(const QString& name, const QString& text);

  const QString& pathName() const { return path_name_; }
  void setSettings(SettingsModel* settings) { settings_ = settings; }
  SettingsModel* settingsOrNull() const { return settings_; }
  void setClock(Clock clock) { clock_ = std::move(clock); }
  void setServices(Session* session, Storage* storage) {
    session_ = session;
    storage_ = storage;
  }

 signals:
  void message(const QString& text);

 protected:
  void setPathName(const QString& name) { path_name_ = name; }
  SettingsModel& settings();
  Session& session();
  Storage& storage();
  QDateTime now() const { return clock_(); }
  // The failed-request text, then busy off: for a request that got no reply.
  void failRequest();

 private:
  QString path_name_;
  QString folder_;
  SettingsModel* settings_ = nullptr;
  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  Clock clock_ = [] { return QDateTime::currentDateTime(); };
};

}  // namespace kelto::app
