/*
 * Keeps text values in an INI file through one QSettings object, built at first use because file_
 * can name the path only then. Reads, writes and removals all go through settings(), and each
 * change is synced at once. The QML forms value() and setValue() rest on getString() and
 * setString().
 */
#include "services/local_prefs.h"

#include <QDebug>

#include "services/device_data.h"

namespace kelto::app {

LocalPrefs::LocalPrefs(const DeviceData& device, QObject* parent)
    : QObject(parent), file_([&device] {
        // Holds the device by reference, so it must live until the first settings() call.
        return device.applicationSupportDirectory() + QStringLiteral("/prefs.ini");
      }) {}

LocalPrefs::LocalPrefs(const QString& file, QObject* parent)
    : QObject(parent), file_([file] { return file; }) {}

LocalPrefs::~LocalPrefs() = default;

QSettings& LocalPrefs::settings() {
  if (!settings_) settings_ = std::make_unique<QSettings>(file_(), QSettings::IniFormat);
  return *settings_;
}

std::optional<QString> LocalPrefs::getString(const QString& key) {
  const QVariant v = settings().value(key);
  if (!v.isValid()) return std::nullopt;
  return v.toString();
}

bool LocalPrefs::setString(const QString& key, const QString& value) {
  settings().setValue(key, value);
  // setValue alone changes only the copy in memory, so status() can report a failed write only
  // after this.
  settings().sync();
  if (settings().status() != QSettings::NoError) {
    qWarning() << "local preferences: cannot write" << settings().fileName();
    return false;
  }
  return true;
}

void LocalPrefs::remove(const QString& key) {
  settings().remove(key);
  settings().sync();
}

QString LocalPrefs::value(const QString& key, const QString& fallback) {
  return getString(key).value_or(fallback);
}

bool LocalPrefs::setValue(const QString& key, const QString& value) {
  return setString(key, value);
}

}  // namespace kelto::app
