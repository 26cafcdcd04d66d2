#pragma once

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "lib/json.h"
#include "services/outcome.h"

namespace kelto::app {

class Session;

// Text values kept in the server's settings box under prefix + "." + key (/v1/box).
// Operations on one key reach the server one after another in the order they were made: a
// later write never races an earlier one, and a read sees every write made before it.
// Different keys proceed independently. Writes are sent even when their caller is gone; their
// callback is then dropped. GUI thread only; one instance, made in main().
class Storage : public QObject {
  Q_OBJECT

 public:
  explicit Storage(Session& session, QString prefix = QStringLiteral("user"),
                   QObject* parent = nullptr);

  const QString& prefix() const { return prefix_; }

  // The stored text when the server answers 200 with a non-empty body; empty otherwise.
  void get(const QString& key, QObject* context, Callback<std::optional<QString>> done);
  // Replaces the value; succeeds when the server answered 200. A refused write (any other
  // status) or one without a reply fails with "保存失败: " and the server's text or the
  // transport's reason; it is logged and not retried.
  void put(const QString& key, const QString& text, QObject* context = nullptr,
           Callback<Unit> done = {});

  // `fallback` when absent; otherwise true exactly when the text is "true" in any case.
  void getBool(const QString& key, bool fallback, QObject* context, Callback<bool> done);
  void putBool(const QString& key, bool value, QObject* context = nullptr,
               Callback<Unit> done = {});
  // The decimal integer; 5 when absent or not an integer.
  void getInt(const QString& key, QObject* context, Callback<qint64> done);
  void putInt(const QString& key, qint64 value, QObject* context = nullptr,
              Callback<Unit> done = {});

 private:
  // One queued operation; it calls its argument when its reply has been handled.
  using Step = std::function<void(std::function<void()> next)>;

  QString url(const QString& key) const;
  void enqueue(const QString& key, Step step);
  void runNext(const QString& key);

  Session& session_;
  QString prefix_;
  std::map<QString, std::deque<Step>> queues_;  // front = the operation in flight
};

// A named JSON map kept in memory and persisted whole, as one Storage value under its name,
// on every change. The in-memory map is always the newest; writes are not awaited by callers.
// Callbacks run only while the owner and the box are alive. GUI thread only.
class Box {
 public:
  Box(Storage& storage, QString name, QObject* owner);

  const QString& name() const { return name_; }
  const Json& value() const { return value_; }

  // Reads the map from the server and replaces the one in memory; absent, it is empty. Fails
  // when the stored text is not a JSON object (the map is then empty) or the server cannot be
  // reached (the map is then unchanged). Keys put while the read runs keep their new values
  // over the map read, which is then written again.
  void init(Callback<Unit> done);

  // The value under `key`, or nullptr when there is none.
  const Json* get(const QString& key) const;
  // Sets the key and writes the whole map; `done` reports the write as Storage::put does. The
  // in-memory map keeps the value either way.
  void put(const QString& key, Json value, Callback<Unit> done = {});
  // Writes the current map (after a nested value was changed in place).
  void flush(Callback<Unit> done = {});

  // Typed reads: empty when the key is absent; throw kelto::Error when the value is of another
  // kind (each key is always written with the kind its reader expects).
  std::optional<bool> getBool(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  void setDouble(const QString& key, double value, Callback<Unit> done = {});

 private:
  // Takes the reply of a read into the map.
  Outcome<Unit> apply(const Outcome<std::optional<QString>>& text);

  Storage& storage_;
  QString name_;
  QObject* owner_;
  Json value_ = Json::object();
  int reads_ = 0;  // reads in flight
  std::map<std::string, Json> put_during_read_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace kelto::app
