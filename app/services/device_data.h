#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>

#include "lib/json.h"
#include "wire/game_id.h"

namespace kelto::app {

// The folders that the platform gives to the program.
struct PlatformFolders {
  QString documents;  // the user's documents folder
  QString support;    // the application support folder, as named by the template identifier
};

// The start-up configuration sent to the server and the server base of every request. One
// instance, made in main() and shared by reference; GUI thread only.
class DeviceData {
 public:
  static constexpr const char* kDefaultServer = "http://127.0.0.1:8886";
  static constexpr const char* kTemplateAppId = "com.example.kelto_app";
  static constexpr const char* kReleaseDate = "2023-03-16";

  // The platform's folders: documents and <generic data folder>/<template identifier>.
  static PlatformFolders Platform();

  // Puts `release` = "true".
  void setRelease();
  // Fills the folder keys of a desktop from `folders` and replaces the template identifier in
  // path.temp and then path.files by `app_id`. Creates no folder.
  void initPathInfo(const PlatformFolders& folders, const QString& app_id);
  void setBrand(const QString& brand);
  // Any further text key (the test port, "server.port").
  void setValue(const std::string& key, const QString& value);

  // The configuration, keys in the order of their first insertion; all values are texts.
  const Json& data() const { return data_; }
  // Its compact JSON text, as passed after -c.
  QString dataJson() const;
  QString value(const std::string& key) const;

  QString server() const { return server_.value_or(QString::fromLatin1(kDefaultServer)); }
  void setServer(const QString& base) { server_ = base; }
  QString releaseDate() const { return release_date_; }

  QString applicationSupportDirectory() const { return value("path.files"); }
  QString documentsDirectory() const { return value("path.documents"); }
  QString filesDirectory() const { return value("path.external.files"); }

  // <path.documents>/<kind>/<yyyy-MM>/<day>/<game display name>/<name>, the month and day of
  // `now` (local time), the day without a leading zero; a game without a display name adds no
  // folder. Creates the folder with its parents; throws kelto::Error when that fails.
  QString fileName(ID game, const QString& kind, const QString& name,
                   const QDateTime& now = QDateTime::currentDateTime()) const;
  QString chartFileName(ID game, const QString& name,
                        const QDateTime& now = QDateTime::currentDateTime()) const;

 private:
  Json data_ = Json::object();
  std::optional<QString> server_;
  QString release_date_ = QString::fromLatin1(kReleaseDate);
};

// "linux", "windows" or "macos": the operating system's lower-case name.
QString OsName();
// "Linux", "Windows" or "Macos".
QString OsTitle();

}  // namespace kelto::app
