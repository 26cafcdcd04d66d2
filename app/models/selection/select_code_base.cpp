/*
 * Carries the life cycle the number pickers share: the game is chosen first, begin() lets init()
 * through once, and markReady() opens the way for saves. A typed ticket goes to the server and
 * comes back through the subclass's applyTyped(), while record() and store() supply what is saved
 * and where. saved_ keeps the record last written, so the save on destruction can be skipped when
 * nothing has changed.
 */
#include "models/selection/select_code_base.h"

#include "services/session.h"
#include "services/settings_key.h"
#include "wire/draw_records.h"
#include "wire/wire.h"

namespace kelto::app {

SelectCodeBase::SelectCodeBase(QObject* parent, Session* session, bool count_down)
    : CodeOmitModel(parent, session), list_(count_down) {
  list_.setParent(this);  // a member: removed from the children before ~QObject runs
}

void SelectCodeBase::setGameIndex(int game) {
  if (started_ || game == gameIndex()) return;
  setLayout(GameFromIndex(game).value_or(ID::IdEmpty));
  emit changed();
}

void SelectCodeBase::setPersist(bool persist) {
  if (persist == persist_) return;
  persist_ = persist;
  emit persistChanged();
}

QString SelectCodeBase::cfgKey() const { return SettingsKey::selection(game()); }

// Without a game started_ stays false, so init() can still run once setGameIndex() has set one.
bool SelectCodeBase::begin() {
  if (started_ || game() == ID::IdEmpty) return false;
  started_ = true;
  return true;
}

void SelectCodeBase::setCode(const QString& text) {
  Parse parse;
  parse.value = text;
  parse.game = game();
  session().parseCode(parse, this, [this](Outcome<RpcResult> reply) {
    if (!reply.ok()) {  // no reply: the pick stays
      emit message(FailedRequestText());
      return;
    }
    if (reply.value().error) {
      emit message(reply.value().error->message);
      return;
    }
    const std::optional<Json>& result = reply.value().result;
    // A result that is not a string reaches applyTyped() as empty text instead of being dropped.
    applyTyped(result && result->is_string() ? wire::ToQ(result->get<std::string>()) : QString());
  });
}

bool SelectCodeBase::checkRandomCount(int n) {
  if (n <= 0) return false;
  if (const QString refused = RandomCountModel::Refusal(n); !refused.isEmpty()) {
    emit message(refused);
    return false;
  }
  return true;
}

void SelectCodeBase::saveCodes() {
  saved_ = record();
  store(saved_);
}

void SelectCodeBase::saveOnLeave() {
  if (ready_ && persist_ && record() != saved_) saveCodes();
}

}  // namespace kelto::app
