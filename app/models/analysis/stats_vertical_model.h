#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

#include "lib/json.h"
#include "models/base_model.h"
#include "models/shell/file_code_list_model.h"
#include "wire/filter_records.h"
#include "wire/game_id.h"
#include "wire/tool_records.h"

namespace kelto::app {

class Session;

// The runs of a vertical statistics reply: run values "h", run lengths "c" and the tally "s"
// (hit count text → run length text → number of runs).
struct VerticalGroup {
  std::vector<qint64> h;
  std::vector<qint64> c;
  std::vector<std::pair<QString, std::vector<std::pair<QString, qint64>>>> s;

  static VerticalGroup fromMap(const Json& map);
};

// The result of /v1/tools/code/stats/vertical: the hits of every line "h" and their runs "v".
struct VerticalResult {
  std::vector<qint64> h;
  VerticalGroup v;

  // Throws kelto::Error on a member of the wrong kind.
  static VerticalResult fromMap(const Json& map);
};

// The vertical statistics screen of a game: its own files, the draw text, one flag per
// position (all on at first) and the queries of the last "统计", one per file; `cards` is
// rebuilt with a new serial on every change so that the cards are made anew. GUI thread only.
class StatsVerticalModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  Q_PROPERTY(QString code READ code NOTIFY codeChanged)
  Q_PROPERTY(QStringList labels READ labels NOTIFY gameChanged)
  Q_PROPERTY(QVariantList flags READ flags NOTIFY flagsChanged)
  // [{index, title, serial}], one per query.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

 public:
  explicit StatsVerticalModel(QObject* parent = nullptr);

  int game() const { return Index(game_); }
  void setGame(int game);
  FileCodeListModel* files() { return &files_; }
  QString code() const { return code_; }
  QStringList labels() const { return labels_; }
  QVariantList flags() const;
  QVariantList cards() const;

  const std::vector<VerticalQuery>& queries() const { return queries_; }
  const VerticalQuery* query(int index) const;
  quint64 serial() const { return serial_; }

  Q_INVOKABLE void init();
  Q_INVOKABLE void onChangeCode(const QString& text);
  Q_INVOKABLE void onCheckChanged(int index, bool on);
  Q_INVOKABLE void calc();

 signals:
  void gameChanged();
  void codeChanged();
  void flagsChanged();
  void cardsChanged();

 private:
  void clearQueries();

  ID game_ = ID::IdEmpty;
  FileCodeListModel files_;
  QString code_;
  QStringList labels_;
  std::vector<bool> flags_;
  std::vector<VerticalQuery> queries_;
  quint64 serial_ = 0;
};

// One file's card of the vertical statistics: sends its query once (init) and shows the
// reply: the hit counts (for the sparkline, files of at most kLineLimit lines), the runs and
// one tally per hit count. A reply for a query the screen has since replaced is dropped.
// GUI thread only.
class StatsVerticalDataModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      kelto::app::StatsVerticalModel* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY sourceChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(int hitCount READ hitCount NOTIFY changed)
  Q_PROPERTY(bool lineOffered READ lineOffered NOTIFY changed)
  Q_PROPERTY(QVariantList hits READ hits NOTIFY changed)
  Q_PROPERTY(int runCount READ runCount NOTIFY changed)
  // [{key, lengths: [{length, count}]}]: hit counts from the highest, lengths from the shortest.
  Q_PROPERTY(QVariantList tallies READ tallies NOTIFY changed)
  // The palette colour of the card's number (counted from 1).
  Q_PROPERTY(QColor color READ color NOTIFY sourceChanged)

 public:
  static constexpr int kLineLimit = 1000;

  explicit StatsVerticalDataModel(QObject* parent = nullptr);

  void setSession(Session* session) { session_ = session; }
  StatsVerticalModel* source() const { return source_; }
  void setSource(StatsVerticalModel* source);
  int index() const { return index_; }
  void setIndex(int index);

  bool loaded() const { return loaded_; }
  int hitCount() const { return static_cast<int>(hits_.size()); }
  bool lineOffered() const { return hitCount() <= kLineLimit; }
  QVariantList hits() const;
  int runCount() const { return static_cast<int>(group_.h.size()); }
  QVariantList tallies() const;
  QColor color() const;
  const VerticalGroup& group() const { return group_; }

  Q_INVOKABLE qint64 runValue(int i) const;
  Q_INVOKABLE qint64 runLength(int i) const;

  void apply(const VerticalResultRpc& reply);

  Q_INVOKABLE void init();

 signals:
  void sourceChanged();
  void changed();

 private:
  Session& session();

  Session* session_ = nullptr;
  QPointer<StatsVerticalModel> source_;
  int index_ = -1;
  bool started_ = false;
  bool loaded_ = false;
  std::vector<double> hits_;
  VerticalGroup group_;
};

}  // namespace kelto::app
