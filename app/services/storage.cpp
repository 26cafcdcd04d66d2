/*
 * Stores text values on the server under prefixed keys, and builds JSON maps on top of them. Every
 * Storage read or write becomes a step in a queue for its key; the step sends its request, reports
 * the outcome and then calls next, which starts the following step. Typed reads and writes convert
 * to and from text around the same two calls. A Box edits its map in memory and writes it out
 * whole through Storage, while its reads replace the map and merge in changes made meanwhile.
 */
#include "services/storage.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrl>

#include "lib/error.h"
#include "services/server_link.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcStorage, "kelto.storage")

// Wraps `done` so that it runs only while `context` lives (always when it is null).
template <typename T>
Callback<T> Guarded(QObject* context, Callback<T> done) {
  // An empty callback becomes a no-op, so the steps below can call done without testing it.
  if (!done) return [](Outcome<T>) {};
  if (!context) return done;
  return [guard = QPointer<QObject>(context), done = std::move(done)](Outcome<T> outcome) {
    if (guard) done(std::move(outcome));
  };
}

}  // namespace

Storage::Storage(Session& session, QString prefix, QObject* parent)
    : QObject(parent), session_(session), prefix_(std::move(prefix)) {}

// With prefix "user", key "disclaimer" is requested as key=user.disclaimer.
QString Storage::url(const QString& key) const {
  return session_.address("/v1/box", {{"key", prefix_ + u'.' + key}});
}

void Storage::get(const QString& key, QObject* context, Callback<std::optional<QString>> done) {
  enqueue(key, [this, key, done = Guarded(context, std::move(done))](std::function<void()> next) {
    // The request is tied to this Storage, not to the caller's context, which only guards done;
    // the queue thus moves on when the caller is gone.
    session_.get(url(key), this, [done, next](Outcome<Session::HttpReply> reply) {
      if (!reply.ok()) {
        done(Failure{reply.error()});
      } else if (reply.value().status != 200 || reply.value().body.isEmpty()) {
        // Any status but 200 counts as absent rather than failed, so getBool then gives its
        // fallback and getInt gives 5.
        done(std::optional<QString>());
      } else {
        done(std::optional<QString>(reply.value().text));
      }
      // Must be reached on every branch, or later operations on this key would wait forever. An
      // operation that done itself adds for the key queues behind this one.
      next();
    });
  });
}

void Storage::put(const QString& key, const QString& text, QObject* context, Callback<Unit> done) {
  enqueue(key, [this, key, body = text.toUtf8(),
                done = Guarded(context, std::move(done))](std::function<void()> next) {
    session_.put(url(key), body, this, [this, key, done, next](Outcome<Session::HttpReply> reply) {
      // A failed write is also told to the user (ServerLink::saveFailed), never dropped.
      const auto failed = [&](const QString& text) {
        // Reported outside the guarded callback, so the user is told even when the caller no
        // longer exists.
        if (ServerLink* link = ServerLink::Find(session_)) link->reportSaveFailure(text);
        done(Failure{text});
      };
      if (!reply.ok()) {
        qCWarning(lcStorage) << "write of" << key << "failed:" << reply.error();
        failed(QStringLiteral("保存失败: ") + reply.error());
      } else if (const Session::HttpReply& r = reply.value(); r.status != 200) {
        qCWarning(lcStorage) << "write of" << key << "refused with status" << r.status << r.text;
        // A reply of 400 with a blank body yields "状态 400"; otherwise the server's text is used
        // without its trailing newline.
        const QString why = r.text.trimmed();
        failed(QStringLiteral("保存失败: ") +
               (why.isEmpty() ? QStringLiteral("状态 %1").arg(r.status) : why));
      } else {
        done(Unit{});
      }
      next();
    });
  });
}

void Storage::getBool(const QString& key, bool fallback, QObject* context, Callback<bool> done) {
  get(key, context, [fallback, done = std::move(done)](Outcome<std::optional<QString>> text) {
    if (!text.ok()) return done(Failure{text.error()});
    const std::optional<QString>& v = text.value();
    // A stored "yes" gives false even when the fallback is true, since the fallback covers only
    // absence.
    done(v ? v->toLower() == u"true" : fallback);
  });
}

void Storage::putBool(const QString& key, bool value, QObject* context, Callback<Unit> done) {
  put(key, value ? QStringLiteral("true") : QStringLiteral("false"), context, std::move(done));
}

void Storage::getInt(const QString& key, QObject* context, Callback<qint64> done) {
  get(key, context, [done = std::move(done)](Outcome<std::optional<QString>> text) {
    if (!text.ok()) return done(Failure{text.error()});
    bool ok = false;
    // ok stays false when there is no text, so absent and "abc" both give 5, while a stored "0"
    // gives 0.
    const qint64 n = text.value() ? text.value()->toLongLong(&ok) : 0;
    done(ok ? n : qint64{5});
  });
}

void Storage::putInt(const QString& key, qint64 value, QObject* context, Callback<Unit> done) {
  put(key, QString::number(value), context, std::move(done));
}

void Storage::enqueue(const QString& key, Step step) {
  std::deque<Step>& queue = queues_[key];
  queue.push_back(std::move(step));
  // A size of 1 means nothing was in flight; otherwise the running step's completion starts this
  // one.
  if (queue.size() == 1) runNext(key);
}

void Storage::runNext(const QString& key) {
  auto it = queues_.find(key);
  if (it == queues_.end() || it->second.empty()) return;
  // Taken out of the queue before it runs: its completion may pop the queue's front.
  Step step = std::move(it->second.front());
  // The emptied front entry keeps its place until completion, which is how enqueue knows the key
  // is busy.
  step([this, key]() {
    auto done = queues_.find(key);
    done->second.pop_front();
    if (done->second.empty()) {
      queues_.erase(done);
    } else {
      runNext(key);
    }
  });
}

Box::Box(Storage& storage, QString name, QObject* owner)
    : storage_(storage), name_(std::move(name)), owner_(owner) {}

void Box::init(Callback<Unit> done) {
  // Drops changes left over from an earlier read that failed, which would otherwise override this
  // read's result.
  if (reads_++ == 0) put_during_read_.clear();
  // Storage watches only the owner; this token expires with the box, whose members the callback
  // uses.
  std::weak_ptr<int> alive = alive_;
  storage_.get(name_, owner_,
               [this, alive, done = std::move(done)](Outcome<std::optional<QString>> text) {
                 if (alive.expired()) return;
                 const Outcome<Unit> read = apply(text);
                 if (done) done(read);
               });
}

Outcome<Unit> Box::apply(const Outcome<std::optional<QString>>& text) {
  --reads_;
  if (!text.ok()) return Failure{text.error()};
  Outcome<Unit> read = Unit{};
  // Reset only after the transport check and before parsing: an unreachable server leaves the map
  // alone, bad text leaves it empty.
  value_ = Json::object();
  if (text.value()) {
    try {
      value_ = wire::ParseObject(wire::ToStd(*text.value()));
    } catch (const Error& e) {
      read = Failure{QString::fromUtf8(e.what())};
    }
  }
  // A change made while the read ran is newer than what was read; its write carried the map
  // as it was before the read, so the merged map is written again.
  if (!put_during_read_.empty()) {
    // If b was put as 9 during the read, a reply of {"a":5,"b":2,"c":3} becomes
    // {"a":5,"b":9,"c":3}.
    for (auto& [key, value] : put_during_read_) value_[key] = std::move(value);
    put_during_read_.clear();
    flush();
  }
  return read;
}

const Json* Box::get(const QString& key) const {
  auto it = value_.find(wire::ToStd(key));
  // A stored JSON null reads as absent. The pointer leads into the map, so don't keep it across a
  // change or a finished read.
  return it == value_.end() || it->is_null() ? nullptr : &*it;
}

void Box::put(const QString& key, Json value, Callback<Unit> done) {
  // Copied here before the next line moves the value away.
  if (reads_ > 0) put_during_read_[wire::ToStd(key)] = value;
  value_[wire::ToStd(key)] = std::move(value);
  flush(std::move(done));
}

void Box::flush(Callback<Unit> done) {
  storage_.put(name_, wire::ToQ(DumpJson(value_)), owner_, std::move(done));
}

std::optional<bool> Box::getBool(const QString& key) const {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean())
    throw Error("box " + wire::ToStd(name_) + ": " + wire::ToStd(key) + " is not a truth value");
  return v->get<bool>();
}

std::optional<qint64> Box::getInt(const QString& key) const {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  if (!v->is_number_integer())
    throw Error("box " + wire::ToStd(name_) + ": " + wire::ToStd(key) + " is not an integer");
  return v->get<qint64>();
}

std::optional<double> Box::getDouble(const QString& key) const {
  const Json* v = get(key);
  if (!v) return std::nullopt;
  // An integer such as 30 is rejected; setDouble stores 30 as 30.0, which keeps the kind through a
  // reload.
  if (!v->is_number_float())
    throw Error("box " + wire::ToStd(name_) + ": " + wire::ToStd(key) + " is not a real number");
  return v->get<double>();
}

void Box::setDouble(const QString& key, double value, Callback<Unit> done) {
  put(key, Json(value), std::move(done));
}

}  // namespace kelto::app
