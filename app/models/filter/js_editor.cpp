/*
 * Implements a formula editor's trial run, document colouring and range lookup. The three free
 * functions build a request body and turn its reply into box text, so they need no controller. The
 * controller keeps the formula in its record, posts it together with the game's stored issue, and
 * reports the outcome through one signal. A flag held from sending to reply stops a second run
 * from overlapping the first.
 */
#include "models/filter/js_editor.h"

#include "models/base_model.h"
#include "models/filter/js_highlighter.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/settings_key.h"
#include "wire/wire.h"

namespace kelto::app::filter {

Json TrialIssue(const Json* stored) {
  if (!stored || !stored->is_string()) return nullptr;
  const std::string& text = stored->get_ref<const std::string&>();
  // Eighteen digits at most, so stoll below cannot overflow: 999999999999999999 still fits in 64
  // bits. Leading zeros are dropped, "007" becoming 7.
  if (text.empty() || text.size() > 18) return nullptr;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return nullptr;
  }
  return std::stoll(text);
}

std::string TrialBody(ID game, const QString& formula, const Json* stored_issue) {
  return DumpJson(Json::object(
      {{"id", Index(game)}, {"c", wire::ToStd(formula)}, {"i", TrialIssue(stored_issue)}}));
}

QString TrialText(const RpcResult& reply, bool* failed) {
  *failed = true;
  if (reply.error) return reply.error->message;
  if (!reply.result) return BaseModel::FailedRequestText();
  try {
    const JsResult r = JsResult::fromMap(*reply.result);
    *failed = false;
    return QStringLiteral("测试结果 = ") + r.v + QStringLiteral("\n测试期号 = ") +
           QString::number(r.i) + QStringLiteral("\n测试奖号 = ") + r.c;
  } catch (const kelto::Error&) {
    return BaseModel::FailedRequestText();
  }
}

JsController::JsController(QObject* parent) : EditorController(parent) {}

JsController::~JsController() = default;

QVariantMap JsController::range() const {
  return {{QStringLiteral("n"), p_.r.n}, {QStringLiteral("x"), p_.r.x}};
}

void JsController::highlight(QQuickTextDocument* document) {
  QTextDocument* doc = document ? document->textDocument() : nullptr;
  // The pointer clears itself when its document is destroyed, so a later document is not mistaken
  // for the old one. Without this check, a repeated call would attach a second highlighter.
  if (!doc || doc == document_) return;
  document_ = doc;
  // Owned by the document: it goes with the field.
  highlighter_ = new JsHighlighter(doc);
}

void JsController::test() {
  if (testing_ || !contract()) return;
  const ID game = contract()->gameId();
  const Json* issue = nullptr;
  // Points into the settings box; it is read while the body is built below, not in the reply
  // callback.
  if (SettingsModel* settings = PublishedSettings()) issue = settings->box().get(SettingsKey::issue(game));
  testing_ = true;
  emit testingChanged();
  SessionOrPublished(session_).queryToolsApi(
      QStringLiteral("js/test"), wire::ToQ(TrialBody(game, p_.c, issue)), this,
      [this](Outcome<RpcResult> reply) {
        // Cleared before tested() is emitted, so a handler of that signal can start the next run.
        testing_ = false;
        emit testingChanged();
        bool failed = true;
        const QString text = reply.ok() ? TrialText(reply.value(), &failed)
                                        : BaseModel::FailedRequestText();
        emit tested(text, failed);
      });
}

}  // namespace kelto::app::filter
