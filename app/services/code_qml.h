#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace kelto::app {

// The draw parser, the game-name lookups and the view helpers (code.h, view_helpers.h) for
// QML, as the singleton Codes. Games are their wire index. GUI thread only.
class Codes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Codes(QObject* parent = nullptr) : QObject(parent) {}

  // {"front": [...], "back": [...]} of Code::fromString; with a game (its wire index), the
  // game's own reading.
  Q_INVOKABLE QVariantMap fromString(const QString& text) const;
  Q_INVOKABLE QVariantMap fromString(const QString& text, int game) const;
  Q_INVOKABLE bool isZ3(const QString& text) const;
  Q_INVOKABLE bool isAAA(const QString& text) const;
  // The colour kind of a 3D or P3 draw text.
  Q_INVOKABLE int digitColorKind(const QString& text) const;
  Q_INVOKABLE int lotId(const QString& name) const;
  Q_INVOKABLE QStringList lotIndexName(int game) const;
  // [{"text": piece, "hit": bool}, ...].
  Q_INVOKABLE QVariantList highlight(const QString& text, const QStringList& terms) const;
  // The picture route's address for the icon, through the published client's server; empty
  // when the icon is not an http or https address.
  Q_INVOKABLE QString faviconSource(const QString& icon) const;
  // GetSortIndex and PadMarks (view_helpers.h) of a list of integers.
  Q_INVOKABLE QVariantList getSortIndex(const QVariantList& values) const;
  Q_INVOKABLE QVariantList padMarks(const QVariantList& values, bool hot) const;
  // The draw-number field's input rule: the kept text, and the most characters (0: any).
  Q_INVOKABLE QString filterInput(int game, const QString& text) const;
  Q_INVOKABLE int inputMaxLength(int game) const;
  // Whether a colour reads as light (black text on it) as the balls estimate it.
  Q_INVOKABLE bool isLight(const QColor& color) const;
};

}  // namespace kelto::app
