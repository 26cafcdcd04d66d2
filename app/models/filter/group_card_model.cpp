/*
 * Backs a card that edits one condition group of a filter page. load() copies the group node out
 * of the page and parses its "p" array into module_, the vector handed to list_ for display. Edits
 * touch these working copies first; doChange() then turns module_ back into "p" and gives the
 * whole group to the page. Row changes are reported through list_, while card-level values such as
 * the count or caption are announced by changed().
 */
#include "models/filter/group_card_model.h"

#include <QDebug>
#include <algorithm>

#include "lib/error.h"
#include "models/filter/filter_fields.h"
#include "models/filter/module_catalogue.h"
#include "models/filter/module_registry.h"
#include "wire/wire.h"

namespace kelto::app::filter {

QVariant ConditionListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(nodes_.size())) return {};
  const Params& node = nodes_[size_t(index.row())];
  switch (role) {
    case ParamsRole:
      return ToVariant(node.p);
    case TolerantRole:
      return node.e.c;
    case ConfigRole: {
      const ModuleInfo* found = entry(node);
      return found ? ToVariant(found->c) : QVariant();
    }
    case SummaryRole:
      return SummaryOf(ModuleTable::Default(), CatalogueOf(game_), game_, node);
    default:
      return FilterTreeModel::data(index, role);
  }
}

QHash<int, QByteArray> ConditionListModel::roleNames() const {
  QHash<int, QByteArray> names = FilterTreeModel::roleNames();
  names.insert(ParamsRole, "params");
  names.insert(TolerantRole, "tolerant");
  names.insert(ConfigRole, "config");
  names.insert(SummaryRole, "summary");
  return names;
}

// module_ and game_ are declared before list_, so both are already constructed when list_ receives
// them.
GroupCardModel::GroupCardModel(QObject* parent) : QObject(parent), list_(module_, game_, this) {}

void GroupCardModel::setPage(FilterModel* page) {
  if (page_ == page) return;
  // Drops every connection from the old page to this card, including the lambda below, which has
  // this as its context object.
  if (page_) disconnect(page_, nullptr, this, nullptr);
  page_ = page;
  // Kinds and summaries come from the catalogue, which may arrive after the card.
  if (page_) {
    connect(page_, &FilterModel::catalogueChanged, this,
            [this] { list_.changed(0, count() - 1, {}); });
  }
  load();
}

void GroupCardModel::setUuid(const QString& uuid) {
  if (uuid_ == uuid) return;
  uuid_ = uuid;
  load();
}

// Runs after either the page or the uuid changes, so they may be set in any order. Without a page
// or a matching node the card becomes empty, but game_ keeps its last value; expanded_ and all_
// are never reset here. Elements skipped below are also absent from the array that doChange() next
// writes.
void GroupCardModel::load() {
  module_.clear();
  group_ = Params::empty();
  const Params* node = page_ ? page_->find(uuid_) : nullptr;
  if (node) {
    group_ = *node;
    game_ = page_->gameId();
    if (group_.p.is_array()) {
      for (const Json& element : group_.p) {
        if (!element.is_object()) continue;
        try {
          module_.push_back(Params::fromMap(element));
        } catch (const kelto::Error&) {
          // Not a condition node: left out, as the page's reader does.
        }
      }
    }
  }
  list_.reset();
  emit loaded();
  emit changed();
}

// Not a pure getter: the default title is put into group_, so the next doChange() carries it to
// the page.
QString GroupCardModel::caption() {
  if (group_.i.t.isEmpty()) group_.i.t = QStringLiteral("空白分组");
  return group_.i.t;
}

int GroupCardModel::participation() const {
  return int(std::count_if(module_.begin(), module_.end(), [](const Params& c) { return c.e.c; }));
}

QStringList GroupCardModel::choices() const {
  QStringList out;
  // The upper bound is inclusive: two tolerant conditions give "0", "1", "2", and none gives just
  // "0".
  for (int i = 0, n = participation(); i <= n; ++i) out.append(QString::number(i));
  return out;
}

QVariantMap GroupCardModel::range() const {
  return {{QStringLiteral("n"), group_.e.r.n}, {QStringLiteral("x"), group_.e.r.x}};
}

// Call after module_ or group_ has been modified, since "p" is rebuilt from scratch. Without a
// page the edit stays in this card.
void GroupCardModel::doChange() {
  Json p = Json::array();
  for (const Params& c : module_) p.push_back(c.toMap());
  group_.p = std::move(p);
  if (page_) page_->replace(group_);
}

void GroupCardModel::addNewModule(const QStringList& ids) {
  const int first = count();
  for (const QString& id : ids) {
    Params node = Params::empty(id);
    if (getWidgetIndex(id) == 0) node.p = Json::object({{"n", 0}, {"x", 0}});
    updateModuleTitle(game_, node);
    module_.push_back(std::move(node));
  }
  // With three conditions and two new ids, rows 3 to 4 are reported. An empty id list reports no
  // rows, yet still expands the card.
  if (count() > first) list_.inserted(first, count() - 1);
  expanded_ = true;
  doChange();
  emit changed();
}

void GroupCardModel::removeModule(int index) {
  if (!valid(index)) return;
  module_.erase(module_.begin() + index);
  list_.removed(index);
  doChange();
  emit changed();
}

void GroupCardModel::updateModuleParams(int index, const QVariant& params) {
  if (!valid(index)) return;
  if (params.typeId() == QMetaType::QString) {
    try {
      // A parse error throws before the assignment, so the old parameters stay and the page is not
      // touched.
      module_[size_t(index)].p = wire::ParseAny(wire::ToStd(params.toString()));
    } catch (const kelto::Error& e) {
      qWarning() << "editor result not stored:" << e.what();
      return;
    }
  } else {
    module_[size_t(index)].p = FromVariant(params);
  }
  doChange();
  list_.changed(index, index, {ConditionListModel::ParamsRole, ConditionListModel::SummaryRole});
}

void GroupCardModel::onChanged(int index, const QVariant& params) {
  if (!valid(index)) return;
  module_[size_t(index)].p = FromVariant(params);
  doChange();
}

void GroupCardModel::onErrorChanged(int index, bool tolerant) {
  // Stopping on an equal value keeps a control that echoes its state from triggering another store
  // and redraw.
  if (!valid(index) || module_[size_t(index)].e.c == tolerant) return;
  module_[size_t(index)].e.c = tolerant;
  doChange();
  list_.changed(index, index, {ConditionListModel::TolerantRole});
  // The participation count and the choices depend on this flag.
  emit changed();
}

void GroupCardModel::onGroupErrorChanged(const QVariant& range) {
  const Json map = FromVariant(range);
  try {
    group_.e.r = RangeInt::fromMap(map);
  } catch (const kelto::Error&) {
    return;
  }
  doChange();
}

void GroupCardModel::onErrorButton() {
  group_.e.c = !group_.e.c;
  if (group_.e.c) expanded_ = true;
  doChange();
  emit changed();
}

void GroupCardModel::onAllErrorClick() {
  all_ = !all_;
  // The new value comes from all_, not from the rows: with all_ false, a mixed group becomes all
  // tolerant, and the next click clears every flag. Single-row changes leave all_ alone.
  for (Params& c : module_) c.e.c = all_;
  doChange();
  list_.changed(0, count() - 1, {ConditionListModel::TolerantRole});
  emit changed();
}

void GroupCardModel::changeCaption(const QString& text) {
  if (text == group_.i.t) return;
  group_.i.t = text.isEmpty() ? QStringLiteral("空白分组") : text;
  doChange();
  emit changed();
}

// Expansion is view state only, so nothing is written to the page.
void GroupCardModel::onExpansionChanged(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  emit changed();
}

int GroupCardModel::getWidgetIndex(const QString& id) const {
  const ModuleInfo* entry = CatalogueOf(game_).module(id);
  // The -1 keeps an unknown module apart from kind 0, which addNewModule() would give starting
  // parameters.
  return entry ? int(entry->w) : -1;
}

}  // namespace kelto::app::filter
