/*
 * Loads the details of one draw through the session and holds them as a single optional record,
 * from which the getters build display texts on each call. Replies and JSON text both end in
 * setDetails(), whose one signal tells bindings to read again. A request counter decides which
 * reply may still touch the model.
 */
#include "models/home/code_details_model.h"

#include <QLoggingCategory>
#include <cmath>
#include <exception>

#include "lib/error.h"
#include "wire/game_id.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcDetails, "kelto.details")

QString Amount(qint64 value) { return value < 1 ? QString() : formatCurrency(value); }

QVariantMap Row(const QString& name, const LevelElement& level) {
  // llround takes halves away from zero, so a prize of 1234.5 is formatted from 1235.
  return {{QStringLiteral("name"), name},
          {QStringLiteral("count"), formatCurrency(level.count)},
          {QStringLiteral("prize"), formatCurrency(std::llround(level.prize))}};
}

}  // namespace

CodeDetailsModel::CodeDetailsModel(QObject* parent) : BaseModel(parent) {}

CodeDetailsModel::CodeDetailsModel(Session& session, QObject* parent)
    : BaseModel(parent), session_(&session) {}

Session& CodeDetailsModel::session() { return SessionOrPublished(session_); }

void CodeDetailsModel::getCodeDetails(int game, qint64 issue) {
  const std::optional<ID> id = GameFromIndex(game);
  // An index without a game leaves busy, error and details as they are.
  if (!id) return;
  setBusy(true);
  // The reply carries the number of its request. After two quick calls numbered 1 and 2, reply 1
  // finds serial_ at 2 and is dropped before it can end busy for the newer one.
  const quint64 serial = ++serial_;
  session().queryDetails(*id, issue, this, [this, serial](Outcome<Rpc<CodeDetails>> reply) {
    if (serial != serial_) return;
    if (!reply.ok()) {
      // Also a result without "c", "d" or "i": the decoder refused it.
      qCWarning(lcDetails) << "details unavailable:" << reply.error();
      setError();
    } else if (reply.value().error) {
      clearError();
    } else {
      clearError();
      setDetails(std::move(reply).value().result);
    }
    setBusy(false);
  });
}

void CodeDetailsModel::setDetails(std::optional<CodeDetails> details) {
  details_ = std::move(details);
  emit detailsChanged();
}

bool CodeDetailsModel::setDetailsJson(const QString& text) {
  try {
    // Parsing and conversion finish before setDetails() runs, so a throw gets to the catch with
    // details_ untouched; the catch then clears it.
    setDetails(CodeDetails::fromMap(Json::parse(text.toStdString())));
    return true;
  } catch (const std::exception& e) {
    qCWarning(lcDetails) << "details unreadable:" << e.what();
    setDetails(std::nullopt);
    return false;
  }
}

QString CodeDetailsModel::salesText() const { return details_ ? Amount(details_->sales) : QString(); }

QString CodeDetailsModel::poolText() const { return details_ ? Amount(details_->pool) : QString(); }

QVariantList CodeDetailsModel::levels() const {
  QVariantList out;
  if (!details_) return out;
  for (const LevelElement& level : details_->levels) out.append(Row(level.name, level));
  return out;
}

QVariantList CodeDetailsModel::levelsOf(int pick) const {
  QVariantList out;
  if (!details_) return out;
  // The trailing "z" keeps pick 1 (x1z) apart from pick 10 (x10z).
  const QString prefix = u'x' + QString::number(pick) + u'z';
  for (const LevelElement& level : details_->levels) {
    if (!level.name.startsWith(prefix)) continue;
    // For pick 10, "x10z5" loses the four characters "x10z" and is named "中5".
    out.append(Row(QStringLiteral("中") + level.name.mid(prefix.size()), level));
  }
  return out;
}

}  // namespace kelto::app
