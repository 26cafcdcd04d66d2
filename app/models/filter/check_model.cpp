/*
 * Holds the inputs of a single-draw check, sends them to the server and keeps the verdict for the
 * views. Reading an issue's draw and running a check are separate requests that meet in `issue_`:
 * each remembers the issue it was sent for, and its reply is dropped when another has been chosen
 * since. A check takes the game, key, tree and issue as they stand when it is sent, so they must
 * be set before it.
 */
#include "models/filter/check_model.h"

#include <QJSValue>
#include <QJsonDocument>
#include <exception>

#include "models/filter/params.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// A map from QML (or C++) as JSON; null when there is none.
Json TreeJson(const QVariant& tree) {
  QVariant value = tree;
  // A JavaScript object can arrive wrapped in a QJSValue; it has to become a plain variant before
  // QJsonDocument can read it.
  if (value.canConvert<QJSValue>()) value = value.value<QJSValue>().toVariant();
  if (!value.isValid() || value.isNull()) return nullptr;
  const QJsonDocument doc = QJsonDocument::fromVariant(value);
  // Only a map becomes a JSON object, so a list or other value is sent as null too.
  if (!doc.isObject()) return nullptr;
  return Json::parse(doc.toJson(QJsonDocument::Compact).toStdString());
}

}  // namespace

CheckModel::CheckModel(QObject* parent) : BaseModel(parent) {}

Session& CheckModel::session() { return SessionOrPublished(session_); }

void CheckModel::setGame(int game) {
  if (game == game_) return;
  game_ = game;
  emit inputChanged();
}

void CheckModel::setSetKey(const QString& key) {
  if (key == set_key_) return;
  set_key_ = key;
  emit inputChanged();
}

void CheckModel::setTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  emit inputChanged();
}

// Unlike the other setters this one does not compare, so setting an equal tree signals again.
void CheckModel::setTree(const QVariant& tree) {
  tree_ = tree;
  emit inputChanged();
}

void CheckModel::chooseIssue(qint64 issue, bool current) {
  if (issue != issue_) {
    issue_ = issue;
    emit issueChanged();
    // A verdict answers the draw of the issue it was asked for.
    if (!result_.empty()) {
      result_.reset(std::nullopt);
      emit resultChanged();
    }
  }
  // Choosing 0 has cleared the old verdict by now and has no draw to ask for.
  if (issue <= 0) return;
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  session().queryDetails(
      game, issue, this, [this, issue, current](Outcome<Rpc<CodeDetails>> reply) {
        // A later choice wins.
        if (issue != issue_) return;
        const bool drawn = reply.ok() && !reply.value().error && reply.value().result &&
                           !reply.value().result->code.isEmpty();
        if (drawn) {
          filled_ = reply.value().result->code;
          return emit codeFilled(filled_);
        }
        // A failed request is reported even for the current issue; only a proper reply without a
        // draw passes on quietly.
        if (!current || !reply.ok()) return emit message(QStringLiteral("开奖数据暂时不存在"));
        // Only a draw this model filled in is taken back; the user's own text stays.
        if (!filled_.isEmpty()) {
          filled_.clear();
          emit codeFilled(QString());
        }
      });
}

std::string CheckModel::body(const QString& text) const {
  Params envelope = Params::empty(QStringLiteral("t"));
  Json p = Json::object();
  p["id"] = wire::ToStd(set_key_);
  p["co"] = wire::ToStd(text.trimmed());
  // The issue stays 0 when none was chosen.
  p["ss"] = issue_;
  p["pp"] = TreeJson(tree_);
  envelope.p = std::move(p);
  return envelope.toJson();
}

QString CheckModel::requestBody(const QString& text) const { return wire::ToQ(body(text)); }

void CheckModel::check(const QString& text) {
  if (busy()) return;
  if (text.isEmpty()) return emit message(QStringLiteral("请输入需要校验的开奖号码"));
  setBusy(true);
  const ID game = GameFromIndex(game_).value_or(ID::IdEmpty);
  session().Filter(game, QStringLiteral("test"), wire::ToQ(body(text)), this,
                   [this, asked = issue_](Outcome<RpcResult> reply) {
                     // Comes before every early return below, so that a dropped or failed reply
                     // still lets the next check start.
                     setBusy(false);
                     // Another issue chosen meanwhile: the verdict no longer applies.
                     if (asked != issue_) return;
                     if (!reply.ok()) return emit message(FailedRequestText());
                     if (reply.value().error) return emit message(reply.value().error->message);
                     try {
                       // Thrown to share the catch below, which shows one message for a missing
                       // and an unreadable verdict.
                       if (!reply.value().result) throw kelto::Error("invalid reply: no verdict");
                       Verdict root = Verdict::fromMap(*reply.value().result);
                       // Only a root title that is present but empty takes the model's title; a
                       // missing one stays missing.
                       if (root.title && root.title->isEmpty()) root.title = title_;
                       // Reached only after the whole tree was read, so a bad reply leaves the
                       // previous result in place.
                       result_.reset(root);
                     } catch (const std::exception&) {
                       return emit message(FailedRequestText());
                     }
                     emit resultChanged();
                   });
}

}  // namespace kelto::app::filter
