#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "wire/game_id.h"

namespace kelto::app {

// Where the tools menu is shown: the web build has no file tools.
enum class ToolsPlatform { kDesktop, kAndroid, kWeb };

// One tile of the tools menu. An empty route opens the start page's chart-menu drawer.
struct ToolTile {
  enum class Color { kSecondary, kBlueGrey, kGreen };

  QString label;
  QString tooltip;  // the label when the menu names none
  QString route;
  QVariant argument;  // the page argument: game index, text or map; invalid for none
  Color color = Color::kSecondary;
  QString icon;  // a name of the Icons table
  bool ad_first = false;
};

// The tools menu of one of the 15 selectable games, in menu order; other games get only the
// tiles that every game has.
std::vector<ToolTile> ToolTiles(ID game, ToolsPlatform platform = ToolsPlatform::kDesktop);

// How a menu of `count` tiles lies in `width` logical pixels: rows of floor((width − 8) / 69)
// tiles (at least one), folded to three rows. A folded menu shows `head` tiles and the toggle,
// and, when unfolded, `tail` more tiles after the divider.
struct ToolsFold {
  int row = 1;    // tiles per row
  int limit = 3;  // 3 × row
  int head = 0;   // tiles before the toggle (all of them when there is no toggle)
  bool toggle = false;
  int tail = 0;  // tiles after the divider (0 while folded)
};
ToolsFold FoldTools(int count, double width, bool expanded);

// The tools menu for QML: the tiles of `game` laid out for `width`, with `expanded` the
// toggle's state. Tiles are maps {label, tooltip, route, argument, color ("secondary",
// "blueGrey", "green"), icon, adFirst, drawer}. GUI thread only.
class ToolsMenuModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY changed)
  Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
  Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(int rowTiles READ rowTiles NOTIFY changed)
  Q_PROPERTY(bool folded READ folded NOTIFY changed)
  Q_PROPERTY(QVariantList head READ head NOTIFY changed)
  Q_PROPERTY(QVariantList tail READ tail NOTIFY changed)

 public:
  explicit ToolsMenuModel(QObject* parent = nullptr);

  int game() const { return Index(game_); }
  void setGame(int game);
  double width() const { return width_; }
  void setWidth(double width);
  bool expanded() const { return expanded_; }
  void setExpanded(bool on);

  int count() const { return static_cast<int>(tiles_.size()); }
  int rowTiles() const { return fold_.row; }
  // The menu has more tiles than three rows hold: the toggle shows.
  bool folded() const { return fold_.toggle; }
  QVariantList head() const { return head_; }
  QVariantList tail() const { return tail_; }

 signals:
  void changed();

 private:
  void rebuild();

  ID game_ = ID::IdEmpty;
  double width_ = 0;
  bool expanded_ = false;
  std::vector<ToolTile> tiles_;
  ToolsFold fold_;
  QVariantList head_;
  QVariantList tail_;
};

}  // namespace kelto::app
