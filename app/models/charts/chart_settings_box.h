#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "services/storage.h"

namespace kelto::app {

// The one in-memory copy of the box "tools_chart_set" that every chart model of a Storage
// shares, so that a screen never writes back an older copy over another screen's change. It
// is read from the server once; a write made while that read is out is applied over the map
// read and written then. Lives as a child of its Storage. GUI thread only.
class ChartSettingsBox : public QObject {
  Q_OBJECT

 public:
  // The instance of `storage`, made on first use.
  static ChartSettingsBox& of(Storage& storage);

  // Runs `done` (unless `context`, which must not be null, is gone) once the map has been read;
  // `ok` is false when the read failed, and the next load reads again. Never runs `done` before
  // returning.
  void load(QObject* context, std::function<void(bool ok)> done);

  bool loaded() const { return loaded_; }
  const Json* get(const QString& key) const { return box_.get(key); }
  // Sets the key and writes the whole map (after the pending read, when one is out).
  void put(const QString& key, Json value);

 private:
  explicit ChartSettingsBox(Storage& storage);

  struct Waiter {
    QPointer<QObject> context;
    std::function<void(bool)> done;
  };

  Box box_;
  bool loaded_ = false;
  bool loading_ = false;
  std::vector<Waiter> waiters_;
  std::vector<std::pair<QString, Json>> pending_puts_;
};

}  // namespace kelto::app
