#include "services/code_qml.h"

#include "services/code.h"
#include "services/game_id.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/view_helpers.h"
#include "widgets/code_ball.h"

namespace kelto::app {

QVariantMap Codes::fromString(const QString& text) const {
  const Code code = Code::fromString(text);
  return {{QStringLiteral("front"), code.front}, {QStringLiteral("back"), code.back}};
}

bool Codes::isZ3(const QString& text) const { return Code::fromString(text).isZ3(); }
bool Codes::isAAA(const QString& text) const { return Code::fromString(text).isAAA(); }

int Codes::digitColorKind(const QString& text) const {
  return DigitColorKind(Code::fromString(text));
}

int Codes::lotId(const QString& name) const { return Index(getLotID(name)); }

QStringList Codes::lotIndexName(int game) const {
  const std::optional<ID> id = GameFromIndex(game);
  return id ? getLotIndexName(*id) : QStringList();
}

QVariantList Codes::highlight(const QString& text, const QStringList& terms) const {
  QVariantList out;
  for (const HighlightSpan& span : HighlightSpans(text, terms)) {
    out.append(QVariantMap{{QStringLiteral("text"), span.text}, {QStringLiteral("hit"), span.hit}});
  }
  return out;
}

QString Codes::faviconSource(const QString& icon) const {
  const Session* session = PublishedSession();
  return session ? FaviconSource(session->server(), icon) : QString();
}

bool Codes::isLight(const QColor& color) const { return CodeBall::IsLight(color); }

}  // namespace kelto::app
