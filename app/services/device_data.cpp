/*
 * Collects the start-up settings as text values in one JSON object and derives the output folders
 * from them. Every setter goes through setValue and every folder getter through value, so
 * initPathInfo must run before the directories or fileName are used. The operating system's name
 * is chosen at compile time.
 */
#include "services/device_data.h"

#include <QDir>
#include <QStandardPaths>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

PlatformFolders DeviceData::Platform() {
  return PlatformFolders{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             u'/' + QString::fromLatin1(kTemplateAppId)};
}

void DeviceData::setRelease() { setValue("release", QStringLiteral("true")); }

void DeviceData::initPathInfo(const PlatformFolders& folders, const QString& app_id) {
  setValue("path.doc", folders.documents);
  setValue("path.files", folders.support);
  setValue("path.temp", folders.support + QStringLiteral("/tmp"));
  const QString doc = folders.documents + QStringLiteral("/drawdesk");
  setValue("path.doc", doc);
  setValue("path.documents", doc);
  setValue("path.external.files", doc);
  const QString template_id = QString::fromLatin1(kTemplateAppId);
  // Works on the text stored above, so path.files and path.temp must be set before this step.
  // replace changes every occurrence of the identifier and leaves a path without it as it is.
  setValue("path.temp", value("path.temp").replace(template_id, app_id));
  setValue("path.files", value("path.files").replace(template_id, app_id));
}

void DeviceData::setBrand(const QString& brand) { setValue("brand", brand); }

void DeviceData::setValue(const std::string& key, const QString& value) {
  data_[key] = wire::ToStd(value);
}

QString DeviceData::dataJson() const { return wire::ToQ(DumpJson(data_)); }

// A key that was never set reads as an empty text, the same as one set to "".
QString DeviceData::value(const std::string& key) const {
  auto it = data_.find(key);
  return it == data_.end() ? QString() : wire::ToQ(it->get<std::string>());
}

QString DeviceData::fileName(ID game, const QString& kind, const QString& name,
                             const QDateTime& now) const {
  QString folder = documentsDirectory() + u'/' + kind + u'/' +
                   now.toString(QStringLiteral("yyyy-MM")) + u'/' +
                   QString::number(now.date().day());
  // Without this test a game with no name would leave a doubled slash in the path.
  if (const QString game_name = DisplayName(game); !game_name.isEmpty()) {
    folder += u'/' + game_name;
  }
  // mkpath also succeeds when the folder already exists, so repeated calls for one day are fine.
  if (!QDir().mkpath(folder)) {
    throw Error("无法创建文件夹 " + wire::ToStd(QDir::toNativeSeparators(folder)));
  }
  return folder + u'/' + name;
}

QString DeviceData::chartFileName(ID game, const QString& name, const QDateTime& now) const {
  return fileName(game, QStringLiteral("走势截图"), name, now);
}

QString OsName() {
#if defined(Q_OS_WIN)
  return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("macos");
#else
  return QStringLiteral("linux");
#endif
}

QString OsTitle() {
  QString name = OsName();
  name[0] = name[0].toUpper();
  return name;
}

}  // namespace kelto::app
