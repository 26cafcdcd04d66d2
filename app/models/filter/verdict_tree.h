#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "lib/json.h"

namespace kelto::app::filter {

// One node of the server's verdict tree of a single-ticket check: module id "m", the title
// record "i" ({"t"}; none when missing), children or computed value "v", the allowed range
// or a note "f", keeps "k" and tolerant "e" (false when missing). A "v" that is a list of
// objects and nulls holds the children (a null is a missing node); a single object is one
// child; anything else is the value a condition computed. Reading throws kelto::Error on a
// member of the wrong kind. Plain value.
struct Verdict {
  QString m;
  std::optional<QString> title;
  bool group = false;
  std::vector<std::optional<Verdict>> children;
  Json value;  // a condition's computed value; null when missing
  QString f;
  bool k = false;
  bool e = false;

  static Verdict fromMap(const Json& map);
  // The value as shown: a text as it is, other values as JSON; "🀄️" when missing.
  QString valueText() const;
};

// The verdict tree as an item model for a TreeView: one top row, the root. Roles title (the
// node's title; "--" for a group and "🀄️" for a condition without a title record;
// "💣💣💣" for a missing node), value, range ("f"), keep, tolerant, isGroup and missing.
// GUI thread only.
class VerdictTreeModel : public QAbstractItemModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { TitleRole = Qt::UserRole + 1, ValueRole, RangeRole, KeepRole, TolerantRole,
               IsGroupRole, MissingRole };

  explicit VerdictTreeModel(QObject* parent = nullptr);
  ~VerdictTreeModel() override;

  // Replaces the tree; none empties the model.
  void reset(const std::optional<Verdict>& root);
  bool empty() const { return !root_; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The tree as indented lines "<title> = <value> [<range>] 保留|滤除", for tests and logs.
  QString dump() const;

 private:
  struct Node {
    Node* parent = nullptr;
    int row = 0;
    bool missing = false;
    bool group = false;
    QString title;
    QString value;
    QString range;
    bool keep = false;
    bool tolerant = false;
    std::vector<std::unique_ptr<Node>> children;
  };

  static std::unique_ptr<Node> Build(const std::optional<Verdict>& v, Node* parent, int row);
  Node* nodeOf(const QModelIndex& index) const;

  std::unique_ptr<Node> root_;
};

}  // namespace kelto::app::filter
