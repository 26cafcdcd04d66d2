/*
 * Turns requests about saved filter sets into server calls and the replies into signals. The
 * overloads that take a context and a callback build a payload and go through one shared sender;
 * the ones with an integer game wrap them, passing the object itself as context and a callback
 * that sorts replies into success or failure. A reply is checked in full before its signal goes
 * out, so a malformed one produces a message and no partial result. Nothing is cached between
 * calls.
 */
#include "models/filter/settings_api.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <exception>
#include <utility>

#include "models/base_model.h"
#include "models/filter/bucket_records.h"
#include "models/filter/params.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// Only a missing time falls back to `now`. Text that is present but cannot be parsed throws, so a
// damaged reply is not passed off as a fresh entry.
QDateTime TimeOr(const Json& map, const char* key, const QDateTime& now) {
  const auto text = wire::OptText(map, key);
  if (!text) return now;
  const auto time = ParseStepTime(*text);
  if (!time) {
    throw kelto::Error(std::string("invalid reply: member \"") + key +
                       "\" must be an RFC 3339 time");
  }
  return *time;
}

// An index that GameFromIndex does not know becomes IdEmpty, and the request is still sent with
// that game.
ID GameOf(int game) { return GameFromIndex(game).value_or(ID::IdEmpty); }

}  // namespace

// One `now` serves both times, so an entry lacking "c" and "u" gets two equal values.
SettingsItem SettingsItem::fromMap(const Json& map, const QDateTime& now) {
  wire::RequireObject(map, "a saved set");
  SettingsItem out;
  out.k = wire::RequireText(map, "k");
  out.t = wire::RequireText(map, "t");
  out.c = TimeOr(map, "c", now);
  out.u = TimeOr(map, "u", now);
  out.f = wire::TextOr(map, "f");
  return out;
}

QString SettingsItem::caption() const { return t.isEmpty() ? QStringLiteral("未命名") : t; }

QString SettingsItem::updatedText() const {
  // The server's zero time (0001-01-01) marks entries without a stored time.
  if (!u.isValid() || u.toUTC().date().year() <= 1) return {};
  return StepTimeText(u);
}

// QFileInfo::path() works on the text alone, without touching the disk: "/a/b.json" gives "/a".
QString SettingsItem::folder() const {
  return f.isEmpty() ? QString() : QFileInfo(f).path();
}

QVariant JsonToVariant(const Json& value) {
  // Wrapped in an array so that a bare scalar survives the trip.
  const Json wrapped = Json::array({value});
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(wrapped.dump()));
  // If Qt cannot parse the text, the document's array is empty, at(0) is undefined and the result
  // is an invalid QVariant.
  return doc.array().at(0).toVariant();
}

SettingsApi::SettingsApi(QObject* parent) : QObject(parent) {}

// A folder given by setFilesDirectory wins over the settings. The settings are read at each call,
// so a change there counts from the next query.
QString SettingsApi::setsFolder() {
  QString base = files_;
  if (base.isEmpty()) {
    if (const SettingsModel* settings = PublishedSettings()) base = settings->filesDirectory();
  }
  return base + QStringLiteral("/过滤设置");
}

// The route carries the game's index and the action's letter: 'q' for a game of index 3 posts to
// "settings/3/q".
void SettingsApi::post(ID game, char letter, Json payload, QObject* context, Done done) {
  Params envelope = Params::empty();
  envelope.p = std::move(payload);
  SessionOrPublished(session_).queryToolsApi(
      QStringLiteral("settings/%1/%2").arg(Index(game)).arg(QLatin1Char(letter)),
      wire::ToQ(envelope.toJson()), context, std::move(done));
}

void SettingsApi::add(ID game, const QString& text, const QString& name, QObject* context,
                      Done done) {
  // "k" is sent empty because a save does not address an existing set; the entry in the reply
  // brings the key.
  post(game, 'a', Json::object({{"k", ""}, {"v", wire::ToStd(text)}, {"t", wire::ToStd(name)}}),
       context, std::move(done));
}

void SettingsApi::query(ID game, QObject* context, Done done) {
  post(game, 'q', Json::object({{"path", wire::ToStd(setsFolder())}}), context, std::move(done));
}

void SettingsApi::get(ID game, const QString& key, const QString& file, QObject* context,
                      Done done) {
  // Both identifiers are sent because a file entry has an empty key and is found by its path
  // alone.
  post(game, 'g', Json::object({{"k", wire::ToStd(key)}, {"f", wire::ToStd(file)}}), context,
       std::move(done));
}

void SettingsApi::rename(ID game, const QString& key, const QString& name, QObject* context,
                         Done done) {
  post(game, 'r', Json::object({{"k", wire::ToStd(key)}, {"t", wire::ToStd(name)}}), context,
       std::move(done));
}

void SettingsApi::remove(ID game, const QString& key, QObject* context, Done done) {
  post(game, 'd', Json::object({{"k", wire::ToStd(key)}}), context, std::move(done));
}

// The callback holds a bare `this`, which is why the slots also pass `this` as the context that
// guards it.
SettingsApi::Done SettingsApi::Reporting(std::function<void(const RpcResult&)> ok) {
  return [this, ok = std::move(ok)](Outcome<RpcResult> reply) {
    // This test comes first because value() may be read only after a successful outcome.
    if (!reply.ok()) return emit message(BaseModel::FailedRequestText());
    if (reply.value().error) return emit message(reply.value().error->message);
    // `ok` may throw while checking the reply. The user then sees the general failure text, not
    // the wording of the exception.
    try {
      ok(reply.value());
    } catch (const std::exception&) {
      emit message(BaseModel::FailedRequestText());
    }
  };
}

// "title" keeps the stored text even when empty, while "caption" is what to display, so a rename
// field need not start with "未命名".
QVariantMap SettingsApi::EntryMap(const SettingsItem& item) {
  return {{QStringLiteral("key"), item.k},         {QStringLiteral("title"), item.t},
          {QStringLiteral("caption"), item.caption()}, {QStringLiteral("updated"), item.updatedText()},
          {QStringLiteral("file"), item.f}};
}

void SettingsApi::add(int game, const QString& text, const QString& name) {
  add(GameOf(game), text, name, this, Reporting([this](const RpcResult& reply) {
        if (!reply.result) throw kelto::Error("invalid reply: no saved set");
        emit added(EntryMap(SettingsItem::fromMap(*reply.result)));
      }));
}

void SettingsApi::query(int game) {
  query(GameOf(game), this, Reporting([this](const RpcResult& reply) {
          QVariantList out;
          // A reply without a result counts as an empty list, and `listed` is still emitted so
          // that listeners can clear old rows.
          if (reply.result) {
            for (const SettingsItem& item :
                 wire::List<SettingsItem>(*reply.result, [](const Json& map) {
                   // The lambda is needed because fromMap has a second, defaulted parameter and so
                   // cannot itself be called through a one-argument function pointer.
                   return SettingsItem::fromMap(map);
                 })) {
              out.append(EntryMap(item));
            }
          }
          emit listed(out);
        }));
}

void SettingsApi::get(int game, const QString& key, const QString& file) {
  get(GameOf(game), key, file, this, Reporting([this](const RpcResult& reply) {
        // Listeners of `loaded` expect a map, so an array, a scalar or null is turned into a
        // failure here.
        if (!reply.result || !reply.result->is_object()) {
          throw kelto::Error("invalid reply: the tree must be an object");
        }
        emit loaded(JsonToVariant(*reply.result));
      }));
}

void SettingsApi::rename(int game, const QString& key, const QString& name) {
  // The key and name are captured by value: the slot's reference arguments may be gone by the time
  // the reply arrives.
  rename(GameOf(game), key, name, this,
         Reporting([this, key, name](const RpcResult&) { emit renamed(key, name); }));
}

void SettingsApi::remove(int game, const QString& key) {
  remove(GameOf(game), key, this,
         Reporting([this, key](const RpcResult&) { emit removed(key); }));
}

}  // namespace kelto::app::filter
