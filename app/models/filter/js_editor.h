#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickTextDocument>
#include <QVariant>

#include "models/filter/editor_controller.h"
#include "models/filter/shape_records.h"
#include "wire/rpc.h"

// The free-formula editor (JsWidget): the formula field's text is the record's "c" at every
// keystroke; a trial run posts the formula to the server's script test. GUI thread only.
namespace kelto::app {
class Session;
}

namespace kelto::app::filter {

class JsHighlighter;

// The issue sent with a trial run: the stored text when it is digits only, else null.
Json TrialIssue(const Json* stored);
// The trial run's body {"id", "c", "i"}.
std::string TrialBody(ID game, const QString& formula, const Json* stored_issue);
// The box text of a reply: the three result lines, or the error's message (`failed` set).
QString TrialText(const RpcResult& reply, bool* failed);

class JsController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)
  Q_PROPERTY(bool testing READ testing NOTIFY testingChanged)

 public:
  explicit JsController(QObject* parent = nullptr);
  ~JsController() override;

  QString code() const { return p_.c; }
  QVariantMap range() const;
  bool testing() const { return testing_; }
  const JsParams& record() const { return p_; }
  // For tests without the published client.
  void setSession(Session* session) { session_ = session; }

  // The field's text, taken without a notice.
  Q_INVOKABLE void setCode(const QString& text) {
    if (text != p_.c) p_.c = text;
  }
  Q_INVOKABLE void setRange(double n, double x) { p_.r = RangeDouble{n, x}; }
  // Colours the field's document; again for a new document.
  Q_INVOKABLE void highlight(QQuickTextDocument* document);
  // Posts the field's formula for a trial run against the latest draw; tested() reports it.
  Q_INVOKABLE void test();

 signals:
  void testingChanged();
  // `failed`: the text is an error message (the server's, or the failed request's).
  void tested(const QString& text, bool failed);

 protected:
  void load(const Json* p) override { p_ = p ? JsParams::fromMap(*p) : JsParams::zero(); }
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  Session* session_ = nullptr;
  JsParams p_;
  bool testing_ = false;
  QPointer<QTextDocument> document_;
  JsHighlighter* highlighter_ = nullptr;
};

}  // namespace kelto::app::filter
