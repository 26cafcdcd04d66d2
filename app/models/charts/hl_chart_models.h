#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "models/base_model.h"
#include "models/query_item.h"
#include "models/query_model.h"
#include "wire/game_id.h"

namespace kelto::app {

class Box;
class Session;
class Storage;

// The row-column chart of a game, "/tools_dltRowCol": the latest 30 draws side by side, each a
// grid in `columns` columns, with the content (0 默认 hot over omission, 1 奖号, 2 冷热, 3 遗漏),
// the columns and the draws per line kept in the game's box (SettingsKey::chartHl). The box is
// read first, then the draws; a choice is written at once. GUI thread only.
class ChartHlModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(int content READ content NOTIFY changed)
  Q_PROPERTY(int groupCount READ groupCount NOTIFY changed)
  Q_PROPERTY(int columns READ columns NOTIFY changed)
  Q_PROPERTY(int gridRows READ gridRows NOTIFY changed)
  Q_PROPERTY(int cellCount READ cellCount NOTIFY changed)
  // 福彩3D, 排列3 and 排列5 offer "显示内容".
  Q_PROPERTY(bool hasContentChoice READ hasContentChoice NOTIFY changed)
  // The hl::Kind of each grid of the content, -1 where the game has none ("---").
  Q_PROPERTY(int codeKind READ codeKind NOTIFY changed)
  Q_PROPERTY(int hotKind READ hotKind NOTIFY changed)
  Q_PROPERTY(int omitKind READ omitKind NOTIFY changed)
  // Each {issue, code}, newest first.
  Q_PROPERTY(QVariantList draws READ draws NOTIFY drawsChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY drawsChanged)

 public:
  explicit ChartHlModel(QObject* parent = nullptr);
  ChartHlModel(Session& session, Storage& storage, QObject* parent = nullptr);
  ~ChartHlModel() override;

  // The grid size of a game before any stored choice: {cells, columns}.
  static std::pair<int, int> GridOf(ID game);

  int game() const { return Index(game_); }
  QString title() const;
  int content() const { return content_; }
  int groupCount() const { return group_count_; }
  int columns() const { return columns_; }
  int gridRows() const { return (cell_count_ + columns_ - 1) / columns_; }
  int cellCount() const { return cell_count_; }
  bool hasContentChoice() const;
  int codeKind() const;
  int hotKind() const;
  int omitKind() const;
  QVariantList draws() const { return draws_; }
  bool loaded() const { return loaded_; }

  // Reads the box of the game, then asks the latest 30 draws.
  Q_INVOKABLE void init(int game);
  Q_INVOKABLE void onChangedValue(int content);
  Q_INVOKABLE void onChangedCol(int columns);
  Q_INVOKABLE void onChanged(int groups);

 signals:
  void changed();
  void drawsChanged();

 private:
  Session& session();
  Storage& storage();
  void store(const QString& key, int value);

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  std::unique_ptr<Box> box_;
  ID game_ = ID::IdEmpty;
  int content_ = 1;
  int group_count_ = 3;
  int columns_ = 6;
  int cell_count_ = 30;
  QVariantList draws_;
  bool loaded_ = false;
};

// What the keno row-column and spiral charts share: box SettingsKey::chartHl of 快乐8, the
// draws of a history query (the latest 30 at first), the issue switch and the query panel.
// A reload sets busy; its failure clears busy and reports the server's text, keeping the
// tiles. Only the reply of the latest reload is applied. GUI thread only.
class Kl8ChartBase : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the base of the keno chart models")
  Q_PROPERTY(QVariantList codes READ codes NOTIFY codesChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY codesChanged)
  Q_PROPERTY(bool capture READ capture NOTIFY changed)
  Q_PROPERTY(bool showIssue READ showIssue WRITE setShowIssue NOTIFY changed)
  Q_PROPERTY(bool showQuery READ showQuery WRITE setShowQuery NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)

 public:
  Kl8ChartBase(Session* session, Storage* storage, QObject* parent);
  ~Kl8ChartBase() override;

  QVariantList codes() const { return codes_; }
  bool loaded() const { return loaded_; }
  bool capture() const { return capture_; }
  bool showIssue() const { return show_issue_; }
  void setShowIssue(bool on);
  bool showQuery() const { return show_query_; }
  void setShowQuery(bool on);
  virtual QString title() const = 0;

  // Asks the draws of the current query again.
  Q_INVOKABLE void refresh();
  // Takes the query of its JSON text (the capture's) in place of the latest 30 draws; to be
  // called before init. An unreadable text keeps the latest 30.
  Q_INVOKABLE void useQuery(const QString& json);
  // The query panel's callback: takes its query, then refresh.
  Q_INVOKABLE void updateQ(QueryItemModel* query);

 signals:
  void changed();
  void codesChanged();
  // A text the user must read.
  void message(const QString& text);

 protected:
  // Reads the box, applies it (applyStored), then asks the draws; `first` runs on that reply.
  void open(bool capture);
  virtual void applyStored() = 0;
  virtual void firstReply() {}
  void load(bool busy);
  Box& box() { return *box_; }
  int stored(const char* key, int fallback) const;
  void store(const char* key, int value);
  Session& session();
  Storage& storage();

 private:
  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  std::unique_ptr<Box> box_;
  QueryItem query_ = QueryItem::origin();
  QVariantList codes_;
  bool loaded_ = false;
  bool capture_ = false;
  bool show_issue_ = true;
  bool show_query_ = false;
  bool first_ = true;
  int request_ = 0;
};

// "/tools_Kl8Hot": the keno draws as tiles of 80 numbers in `col` columns, `size` tiles a row,
// content `value` (0 默认 hot over omission, 1 奖号, 2 冷热, 3 遗漏). Keys "kl8_hot_chart_size",
// "kl8_hot_chart_value", "kl8_hot_chart_col".
class Kl8HotChartModel : public Kl8ChartBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int size READ size NOTIFY changed)
  Q_PROPERTY(int value READ value NOTIFY changed)
  Q_PROPERTY(int col READ col NOTIFY changed)
  Q_PROPERTY(int row READ row NOTIFY changed)

 public:
  explicit Kl8HotChartModel(QObject* parent = nullptr);
  Kl8HotChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  int size() const { return size_; }
  int value() const { return value_; }
  int col() const { return col_; }
  int row() const { return (80 + col_ - 1) / col_; }
  QString title() const override;

  // Opens the chart; a `col` or `size` of 1 or more overrides the stored one (the capture's
  // embedding: `col` also switches the content to 奖号).
  Q_INVOKABLE void init(bool capture = false, int col = 0, int size = 0);
  Q_INVOKABLE void onChanged(int size);
  Q_INVOKABLE void onChangedCol(int col);
  Q_INVOKABLE void onChangedValue(int value);

 protected:
  void applyStored() override;

 private:
  int size_ = 1;
  int value_ = 0;
  int col_ = 10;
  int given_col_ = 0;
  int given_size_ = 0;
};

// "/tools_kl8Jn": the keno draws on 9 × 9 boards of one of seven layouts (hl::LayoutNames),
// `size` boards a row. Keys "kl8_hot_chart_Jn_value" (size) and "kl8_hot_chart_Jn_id".
class Kl8JnChartModel : public Kl8ChartBase {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int size READ size NOTIFY changed)
  Q_PROPERTY(int layout READ layout NOTIFY changed)
  Q_PROPERTY(QStringList names READ names CONSTANT)

 public:
  explicit Kl8JnChartModel(QObject* parent = nullptr);
  Kl8JnChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  int size() const { return size_; }
  int layout() const { return layout_; }
  QStringList names() const;
  QString title() const override;

  // Opens the chart; once the first draws arrive the layout becomes `layout`.
  Q_INVOKABLE void init(bool capture = false, int layout = 0);
  Q_INVOKABLE void onChanged(int size);
  Q_INVOKABLE void onChangedIn(int layout);

 protected:
  void applyStored() override;
  void firstReply() override;

 private:
  int size_ = 1;
  int layout_ = 0;
  int given_layout_ = 0;
};

}  // namespace kelto::app
