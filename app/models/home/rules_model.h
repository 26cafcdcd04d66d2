#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "wire/game_id.h"

namespace kelto::app {

// One entry of the rule documents: a document (its key names the asset
// assets/markdown/<key>.md) or a group (empty key) of documents.
struct RulesFile {
  QString title;
  QString key;
  std::optional<ID> game;
  std::vector<RulesFile> children;
};

// The three regulations, then the four groups of game rules.
const std::vector<RulesFile>& RulesTree();

// The document a page opened for `game` starts on: the first entry of that game, walking the
// top level and each group in order; "way" when no entry is the game's; empty without a game.
QString FirstRulesKey(std::optional<ID> game);

// The state of the rules page: its game, the tree for the list and the current document.
// The first document is chosen when the game is set; pick() makes another one current.
// GUI thread only.
class RulesModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The page's game as a wire value; anything that is not a game means none.
  Q_PROPERTY(QVariant game READ game WRITE setGame NOTIFY gameChanged)
  // The entries as maps {"title", "key", "children"}.
  Q_PROPERTY(QVariantList tree READ tree CONSTANT)
  Q_PROPERTY(QString currentKey READ currentKey NOTIFY currentChanged)
  // Empty until a document is picked from the list.
  Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY currentChanged)

 public:
  explicit RulesModel(QObject* parent = nullptr);

  QVariant game() const { return game_; }
  void setGame(const QVariant& game);
  QVariantList tree() const;
  QString currentKey() const { return key_; }
  QString currentTitle() const { return title_; }

  Q_INVOKABLE void pick(const QString& key, const QString& title);

 signals:
  void gameChanged();
  void currentChanged();

 private:
  QVariant game_;
  QString key_;
  QString title_;
};

}  // namespace kelto::app
