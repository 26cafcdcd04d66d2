/*
 * Adapts the plain C++ helpers to types QML can hold: structures become maps, vectors become
 * variant lists and game indexes become ids. Methods that take a game pass it through
 * GameFromIndex first and choose their own fallback when it yields none. The object keeps no data
 * itself; faviconSource alone depends on outside state, the published session.
 */
#include "services/code_qml.h"

#include "services/code.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "services/view_helpers.h"
#include "widgets/code_ball.h"
#include "wire/game_id.h"

namespace kelto::app {

namespace {

QVariantMap ToMap(const Code& code) {
  // These two keys are the names by which QML code reads the result, so renaming them breaks its
  // bindings.
  return {{QStringLiteral("front"), code.front}, {QStringLiteral("back"), code.back}};
}

}  // namespace

QVariantMap Codes::fromString(const QString& text) const { return ToMap(Code::fromString(text)); }

QVariantMap Codes::fromString(const QString& text, int game) const {
  const std::optional<ID> id = GameFromIndex(game);
  // An index that names no game falls back to the general reading instead of an empty map.
  return ToMap(id ? Code::fromString(text, *id) : Code::fromString(text));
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
  // The session is looked up on each call, and until one is published the result is empty.
  return session ? FaviconSource(session->server(), icon) : QString();
}

bool Codes::isLight(const QColor& color) const { return CodeBall::IsLight(color); }

QString Codes::filterInput(int game, const QString& text) const {
  const std::optional<ID> id = GameFromIndex(game);
  // Without a game the text comes back unfiltered, in line with inputMaxLength returning 0 for no
  // limit.
  return id ? FilterCodeInput(*id, text) : text;
}

int Codes::inputMaxLength(int game) const {
  const std::optional<ID> id = GameFromIndex(game);
  return id ? CodeInputRuleOf(*id).max_length : 0;
}

namespace {

std::vector<qint64> Integers(const QVariantList& values) {
  std::vector<qint64> out;
  out.reserve(static_cast<size_t>(values.size()));
  // A value that does not convert becomes 0 rather than being skipped, so positions still match
  // the caller's list.
  for (const QVariant& v : values) out.push_back(v.toLongLong());
  return out;
}

}  // namespace

QVariantList Codes::getSortIndex(const QVariantList& values) const {
  QVariantList out;
  for (int i : GetSortIndex(Integers(values))) out.append(i);
  return out;
}

QVariantList Codes::padMarks(const QVariantList& values, bool hot) const {
  QVariantList out;
  for (double m : PadMarks(Integers(values), hot)) out.append(m);
  return out;
}

}  // namespace kelto::app
