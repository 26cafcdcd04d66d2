#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <vector>

#include "models/base_model.h"
#include "wire/chart_records.h"
#include "wire/game_id.h"

namespace kelto::app {

class Session;

// One section of a game's chart menu: the sets of one group type in server order.
struct ChartMenuSection {
  int index = 0;  // 0 折线图, 1 柱状图, 2 号码走势, 3 遗漏数据, 4 遗漏走势
  QString title;
  QString route;
  std::vector<FtSet> sets;
};

// The sections of the menu in section order; sections without sets and sets of the group
// types 2, 5 and any unknown one are left out.
std::vector<ChartMenuSection> BuildChartMenu(const std::vector<FtSet>& sets);
// The section index of a group type, or -1 for a type the menu does not show.
int ChartMenuSectionOf(qint64 group_type);

// The chart menu of one game (GET /v1/chart/set). A failed request leaves the menu empty and
// marks the model failed; whether that is shown is the view's choice. GUI thread only.
class ChartMenuModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game NOTIFY sectionsChanged)
  // [{"index", "title", "route", "key" (the open-state key), "sets": [{"name", "arguments"}]}]
  Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY sectionsChanged)

 public:
  explicit ChartMenuModel(QObject* parent = nullptr);
  explicit ChartMenuModel(Session& session, QObject* parent = nullptr);

  // Asks for the game's menu; a reply for a game asked before is dropped.
  Q_INVOKABLE void load(int game);
  // Asks again for the current game.
  Q_INVOKABLE void retry() { load(game()); }

  int game() const { return Index(game_); }
  QVariantList sections() const { return sections_; }
  bool loaded() const { return loaded_; }

 signals:
  void sectionsChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  ID game_ = ID::IdEmpty;
  QVariantList sections_;
  bool loaded_ = false;
  quint64 serial_ = 0;
};

}  // namespace kelto::app
