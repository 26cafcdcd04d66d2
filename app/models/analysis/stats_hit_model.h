#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "lib/json.h"
#include "models/base_model.h"
#include "models/shell/file_code_list_model.h"
#include "wire/filter_records.h"
#include "wire/game_id.h"
#include "wire/tool_records.h"

namespace kelto::app {

class Session;

// The argument of "/stats_hit": {"id" game index, "files" list of FileCode maps}.
struct HitArguments {
  ID game = ID::IdEmpty;
  std::vector<FileCode> files;

  // Reads the route's map; a missing or unknown game gives IdEmpty, a missing list no files.
  static HitArguments fromVariant(const QVariant& value);
};

// One level of a prize-query reply: level "v" reached by "c" codes.
struct HitValue {
  qint64 v = 0;
  qint64 c = 0;
};

// The statistics of a prize-query reply. "a" may come as an integer.
struct HitStats {
  qint64 t = 0;
  qint64 c = 0;
  double a = 0;
  qint64 n = 0;
  qint64 x = 0;
  std::optional<std::vector<HitValue>> v;  // absent when null
  std::optional<std::vector<qint64>> h;    // absent when null

  static HitStats fromMap(const Json& map);
};

// The result of /v1/tools/code/stats/hit: the level of every code "h" and the statistics "s".
struct HitResult {
  std::vector<qint64> h;
  std::optional<HitStats> s;

  // Throws kelto::Error on a member of the wrong kind.
  static HitResult fromMap(const Json& map);
};

// The games whose levels pack a front count and a back count (6+1, 5+2, 7-of-30, 7-star).
bool IsTwoZoneHit(ID game);
// A level as shown: "4+1" for a two-zone game (level % 256, "+", level / 256), else decimal.
QString FormatHitLevel(qint64 level, bool two_zone);

// The prize query screen: the route's files (edited in place by `files`), the draw text and
// the queries of the last "查询", one per file. Each query is a card; `cards` is rebuilt with
// a new serial on every change so that the cards are made anew. GUI thread only.
class StatsHitModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariant arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
  Q_PROPERTY(int game READ game NOTIFY argumentsChanged)
  Q_PROPERTY(bool twoZone READ twoZone NOTIFY argumentsChanged)
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  Q_PROPERTY(QString code READ code NOTIFY codeChanged)
  // A sample draw of the game for the empty field ("123" for 福彩3D), never its value.
  Q_PROPERTY(QString placeholder READ placeholder NOTIFY argumentsChanged)
  // [{index, title, serial}], one per query.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

 public:
  explicit StatsHitModel(QObject* parent = nullptr);

  QVariant arguments() const { return arguments_; }
  void setArguments(const QVariant& value);
  int game() const { return Index(args_.game); }
  ID gameId() const { return args_.game; }
  bool twoZone() const { return IsTwoZoneHit(args_.game); }
  FileCodeListModel* files() { return &files_; }
  QString code() const { return code_; }
  QVariantList cards() const;
  const std::vector<FileCode>& fileList() const { return args_.files; }

  // The sample draw text of a game: "123" (3D, 3-digit), "12345" (5-digit), "123456+7"
  // (7-star), else empty.
  static QString DefaultCode(ID game);
  QString placeholder() const;

  const std::vector<HitQuery>& queries() const { return queries_; }
  // Null for an index outside the list.
  const HitQuery* query(int index) const;
  // Changes whenever the list of queries is replaced or emptied.
  quint64 serial() const { return serial_; }

  // The game's default draw text; the draw field reports the kept one after it.
  Q_INVOKABLE void init();
  Q_INVOKABLE void onChangeCode(const QString& text);
  // One query per file of the list, in list order; none without files.
  Q_INVOKABLE void calc();

 signals:
  void argumentsChanged();
  void codeChanged();
  void cardsChanged();
  // A query without a draw: the field asks for one.
  void message(const QString& text);

 private:
  void clearQueries();

  QVariant arguments_;
  HitArguments args_;
  FileCodeListModel files_;
  QString code_;
  std::vector<HitQuery> queries_;
  quint64 serial_ = 0;
};

// One file's card of the prize query: sends its query once (init) and shows the reply: the
// level of every code (for the sparkline, files of at most kLineLimit codes), the bars of the
// levels that occur, the level table in reply order and the summary. A reply for a query the
// screen has since replaced is dropped. GUI thread only.
class StatsHitDataModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(kelto::app::StatsHitModel* source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY sourceChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
  Q_PROPERTY(bool twoZone READ twoZone NOTIFY changed)
  Q_PROPERTY(int codeCount READ codeCount NOTIFY changed)
  // The sparkline and its switch are offered: not two-zone, at most kLineLimit codes.
  Q_PROPERTY(bool lineOffered READ lineOffered NOTIFY changed)
  Q_PROPERTY(QVariantList hits READ hits NOTIFY changed)
  // [{label, count}] of the levels reached, lowest level first.
  Q_PROPERTY(QVariantList bars READ bars NOTIFY changed)
  // [{label, count}] of the reply's level list, in its order.
  Q_PROPERTY(QVariantList levels READ levels NOTIFY changed)
  Q_PROPERTY(qint64 min READ min NOTIFY changed)
  Q_PROPERTY(qint64 max READ max NOTIFY changed)
  Q_PROPERTY(double average READ average NOTIFY changed)
  Q_PROPERTY(qint64 top READ top NOTIFY changed)
  Q_PROPERTY(bool bar READ bar NOTIFY switchesChanged)
  Q_PROPERTY(bool table READ table NOTIFY switchesChanged)
  Q_PROPERTY(bool line READ line NOTIFY switchesChanged)

 public:
  static constexpr int kLineLimit = 1000;

  explicit StatsHitDataModel(QObject* parent = nullptr);

  void setSession(Session* session) { session_ = session; }
  StatsHitModel* source() const { return source_; }
  void setSource(StatsHitModel* source);
  int index() const { return index_; }
  void setIndex(int index);

  bool loaded() const { return stats_.has_value(); }
  bool twoZone() const { return two_zone_; }
  int codeCount() const { return static_cast<int>(hits_.size()); }
  bool lineOffered() const { return !two_zone_ && codeCount() <= kLineLimit; }
  QVariantList hits() const;
  QVariantList bars() const;
  QVariantList levels() const;
  qint64 min() const { return stats_ ? stats_->n : 0; }
  qint64 max() const { return stats_ ? stats_->x : 0; }
  double average() const { return stats_ ? stats_->a : 0; }
  qint64 top() const { return stats_ ? stats_->t : 0; }
  bool bar() const { return bar_; }
  bool table() const { return table_; }
  bool line() const { return line_; }

  // Applies a reply as the one to this card's query.
  void apply(const RpcResult& reply);

  Q_INVOKABLE void init();
  Q_INVOKABLE void onBarChanged();
  Q_INVOKABLE void onLineChanged();
  Q_INVOKABLE void onTableChanged();

 signals:
  void sourceChanged();
  void changed();
  void switchesChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  QPointer<StatsHitModel> source_;
  int index_ = -1;
  bool started_ = false;
  bool two_zone_ = false;
  std::vector<double> hits_;
  std::optional<HitStats> stats_;
  bool bar_ = false;
  bool table_ = true;
  bool line_ = true;
};

}  // namespace kelto::app
