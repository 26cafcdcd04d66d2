/*
 * Turns the JSON verdict of a check into a tree of values and then into a Qt item model with one
 * column and a single top row. Verdict::fromMap reads the JSON recursively; reset hands the result
 * to Build, which copies it into heap nodes. The address of a node is the internal pointer of its
 * model index, and index, parent, rowCount and data all work from that pointer. An index is
 * therefore usable only until the next reset, which frees the old nodes. dump walks the same nodes
 * to make text.
 */
#include "models/filter/verdict_tree.h"

#include <functional>

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

// A member that wire::Member does not find reads as false; one that is there but is no boolean,
// such as 1, throws.
bool FlagOr(const Json& map, const char* key) {
  const Json* v = wire::Member(map, key);
  if (!v) return false;
  if (!v->is_boolean()) {
    throw kelto::Error(std::string("invalid reply: member \"") + key + "\" must be a flag");
  }
  return v->get<bool>();
}

// An empty array passes, so "v": [] makes a group without children. One other item is enough to
// refuse the list: [{}, 1] as a whole becomes the computed value.
bool IsNodeList(const Json& v) {
  if (!v.is_array()) return false;
  for (const Json& item : v) {
    if (!item.is_object() && !item.is_null()) return false;
  }
  return true;
}

}  // namespace

Verdict Verdict::fromMap(const Json& map) {
  wire::RequireObject(map, "a verdict");
  Verdict out;
  out.m = wire::TextOr(map, "m");
  if (const Json* i = wire::Member(map, "i")) {
    wire::RequireObject(*i, "a title");
    out.title = wire::TextOr(*i, "t");
  }
  out.f = wire::TextOr(map, "f");
  out.k = FlagOr(map, "k");
  out.e = FlagOr(map, "e");
  if (const Json* v = wire::Member(map, "v")) {
    if (IsNodeList(*v)) {
      out.group = true;
      out.children.reserve(v->size());
      for (const Json& item : *v) {
        // The empty optional keeps the null's place among its siblings, so the row numbers given
        // by Build match the positions in the list.
        if (item.is_null()) {
          out.children.emplace_back();
        } else {
          out.children.emplace_back(fromMap(item));
        }
      }
    } else if (v->is_object()) {
      // group stays false, which tells a condition around one child from a list with one entry.
      out.children.emplace_back(fromMap(*v));
    } else {
      out.value = *v;
    }
  }
  return out;
}

QString Verdict::valueText() const {
  if (value.is_null()) return QStringLiteral("🀄️");
  if (value.is_string()) return wire::ToQ(value.get<std::string>());
  return wire::ToQ(value.dump());
}

VerdictTreeModel::VerdictTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

VerdictTreeModel::~VerdictTreeModel() = default;

// The parent pointer is raw: each node is a separate allocation owned by its parent, so its
// address stays the same when the vector of children grows or moves.
std::unique_ptr<VerdictTreeModel::Node> VerdictTreeModel::Build(const std::optional<Verdict>& v,
                                                                Node* parent, int row) {
  auto node = std::make_unique<Node>();
  node->parent = parent;
  node->row = row;
  if (!v) {
    node->missing = true;
    node->title = QStringLiteral("💣💣💣");
    return node;
  }
  node->group = v->group;
  node->title = v->title ? *v->title
                         : (v->group ? QStringLiteral("--") : QStringLiteral("🀄️"));
  // Only a condition without children gets a value; for groups and wrapping conditions it stays
  // empty.
  if (!v->group && v->children.empty()) node->value = v->valueText();
  node->range = v->f;
  node->keep = v->k;
  node->tolerant = v->e;
  node->children.reserve(v->children.size());
  for (size_t i = 0; i < v->children.size(); ++i) {
    node->children.push_back(Build(v->children[i], node.get(), int(i)));
  }
  return node;
}

void VerdictTreeModel::reset(const std::optional<Verdict>& root) {
  // The old nodes are freed between the two calls, since views have to be told of the reset while
  // the old tree still stands.
  beginResetModel();
  root_ = root ? Build(root, nullptr, 0) : nullptr;
  endResetModel();
}

VerdictTreeModel::Node* VerdictTreeModel::nodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex VerdictTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return {};
  if (!parent.isValid()) {
    return root_ && row == 0 ? createIndex(0, 0, root_.get()) : QModelIndex();
  }
  Node* p = nodeOf(parent);
  if (!p || row >= int(p->children.size())) return {};
  return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex VerdictTreeModel::parent(const QModelIndex& child) const {
  Node* node = nodeOf(child);
  if (!node || !node->parent) return {};
  // The row stored by Build saves a search through the grandparent's children.
  return createIndex(node->parent->row, 0, node->parent);
}

int VerdictTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return root_ ? 1 : 0;
  // By Qt's convention only indexes of column 0 have children.
  if (parent.column() != 0) return 0;
  return int(nodeOf(parent)->children.size());
}

int VerdictTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant VerdictTreeModel::data(const QModelIndex& index, int role) const {
  const Node* node = nodeOf(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
      return node->title;
    case ValueRole:
      return node->value;
    case RangeRole:
      return node->range;
    case KeepRole:
      return node->keep;
    case TolerantRole:
      return node->tolerant;
    case IsGroupRole:
      return node->group;
    case MissingRole:
      return node->missing;
    default:
      return {};
  }
}

QHash<int, QByteArray> VerdictTreeModel::roleNames() const {
  return {{Qt::DisplayRole, "display"}, {TitleRole, "title"},       {ValueRole, "value"},
          {RangeRole, "range"},         {KeepRole, "keep"},         {TolerantRole, "tolerant"},
          {IsGroupRole, "isGroup"},     {MissingRole, "missing"}};
}

// A kept child of the root titled T, with value 5 and range 1~9, gives "  T = 5 [1~9] 保留"; a
// missing node gives its title alone.
QString VerdictTreeModel::dump() const {
  QStringList lines;
  std::function<void(const Node&, int)> walk = [&](const Node& node, int depth) {
    QString line = QString(depth * 2, u' ') + node.title;
    if (!node.missing) {
      if (!node.group && !node.value.isEmpty()) line += QStringLiteral(" = ") + node.value;
      if (!node.range.isEmpty()) line += QStringLiteral(" [") + node.range + u']';
      if (node.tolerant) line += QStringLiteral(" ~");
      line += node.keep ? QStringLiteral(" 保留") : QStringLiteral(" 滤除");
    }
    lines.append(line);
    for (const auto& child : node.children) walk(*child, depth + 1);
  };
  if (root_) walk(*root_, 0);
  return lines.join(u'\n');
}

}  // namespace kelto::app::filter
