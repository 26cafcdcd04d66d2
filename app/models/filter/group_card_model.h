#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "models/filter/filter_model.h"
#include "models/filter/params.h"

namespace kelto::app::filter {

// The conditions of one group as rows: the rows of FilterTreeModel (kind from the game's
// condition list) and params (the node's "p"), tolerant (its "e"."c") and config (the module's
// "c") and summary (the registry's summary of the node, empty while it has no "p"). GUI
// thread only.
class ConditionListModel : public FilterTreeModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { ParamsRole = FirstOwnRole, TolerantRole, ConfigRole, SummaryRole };

  ConditionListModel(const std::vector<Params>& nodes, const ID& game, QObject* parent)
      : FilterTreeModel(nodes, game, parent, Level::kConditions) {}

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
};

// One condition group of a filter page, named by its uuid: its conditions, caption, expanded
// flag, fault tolerance and range, and the all-toggle of "全". Every change is written into
// the group node and handed to the page model at once. The participation count (conditions
// whose tolerance flag is set) is counted afresh each time. GUI thread only.
class GroupCardModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::filter::FilterModel* page READ page WRITE setPage NOTIFY loaded)
  Q_PROPERTY(QString uuid READ uuid WRITE setUuid NOTIFY loaded)
  Q_PROPERTY(QAbstractItemModel* conditions READ conditions CONSTANT)
  Q_PROPERTY(QString caption READ caption NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
  Q_PROPERTY(bool tolerance READ tolerance NOTIFY changed)
  Q_PROPERTY(bool allToggle READ allToggle NOTIFY changed)
  Q_PROPERTY(int participation READ participation NOTIFY changed)
  // "0" … the participation count.
  Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
  // The group's tolerated range "e"."r" as {n, x}.
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit GroupCardModel(QObject* parent = nullptr);

  FilterModel* page() const { return page_; }
  void setPage(FilterModel* page);
  QString uuid() const { return uuid_; }
  void setUuid(const QString& uuid);
  QAbstractItemModel* conditions() { return &list_; }

  QString caption();
  int count() const { return int(module_.size()); }
  bool expanded() const { return expanded_; }
  bool tolerance() const { return group_.e.c; }
  bool allToggle() const { return all_; }
  int participation() const;
  QStringList choices() const;
  QVariantMap range() const;
  const Params& group() const { return group_; }

  // One condition per module id, in order; kind-0 modules start with {"n":0,"x":0}. Expands.
  Q_INVOKABLE void addNewModule(const QStringList& ids);
  Q_INVOKABLE void removeModule(int index);
  // An editor's result: the parameters (a map, or JSON text whose key order is kept) stored
  // and the line redrawn.
  Q_INVOKABLE void updateModuleParams(int index, const QVariant& params);
  // New parameters from a line that keeps its own state: stored only.
  Q_INVOKABLE void onChanged(int index, const QVariant& params);
  Q_INVOKABLE void onErrorChanged(int index, bool tolerant);
  Q_INVOKABLE void onGroupErrorChanged(const QVariant& range);
  Q_INVOKABLE void onErrorButton();
  Q_INVOKABLE void onAllErrorClick();
  Q_INVOKABLE void changeCaption(const QString& text);
  Q_INVOKABLE void onExpansionChanged(bool expanded);
  // The module's editor kind, -1 when the condition list has no such module.
  Q_INVOKABLE int getWidgetIndex(const QString& id) const;

 signals:
  void loaded();
  void changed();

 private:
  void load();
  // Writes the conditions into the group node and hands it to the page.
  void doChange();
  bool valid(int index) const { return index >= 0 && index < int(module_.size()); }

  QPointer<FilterModel> page_;
  QString uuid_;
  ID game_ = ID::IdEmpty;
  Params group_;
  std::vector<Params> module_;
  ConditionListModel list_;
  bool expanded_ = false;
  bool all_ = false;
};

}  // namespace kelto::app::filter
