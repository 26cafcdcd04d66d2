#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kelto::app {

class DeviceData;

// The program's local preferences: text values kept on this machine in the INI file
// <path.files>/prefs.ini, for the tool pages that keep their state outside the server's
// settings box. The file is opened at the first use (the folders are known by then). Reads
// and writes are synchronous; a write is flushed to disk before it returns. One instance,
// made in main(); GUI thread only.
class LocalPrefs : public QObject {
  Q_OBJECT

 public:
  explicit LocalPrefs(const DeviceData& device, QObject* parent = nullptr);
  // A given file (tests).
  explicit LocalPrefs(const QString& file, QObject* parent = nullptr);
  ~LocalPrefs() override;

  // The stored text; empty when the key is absent.
  std::optional<QString> getString(const QString& key);
  // False when the file could not be written (the previous value then stays on disk).
  bool setString(const QString& key, const QString& value);
  void remove(const QString& key);

  Q_INVOKABLE QString value(const QString& key, const QString& fallback = {});
  Q_INVOKABLE bool setValue(const QString& key, const QString& value);

 private:
  QSettings& settings();

  std::function<QString()> file_;
  std::unique_ptr<QSettings> settings_;
};

}  // namespace kelto::app
