#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "models/base_model.h"
#include "wire/history_records.h"

namespace kelto::app {

class Session;
class Storage;

// The 3-digit draw comparison (POST /v1/tools/code/history/p3): the past draws of a number,
// in the same order (直选) or in any order (组选, the text sent as "Z|" + number), each with
// up to three draws before and after it. The mode is kept in the settings box under
// SettingsKey::P3Zx (组选 when none is stored). Applies only the latest request's reply; an
// error reply keeps the rows shown. GUI thread only.
class P3HistoryHitModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(bool zx READ zx WRITE setZx NOTIFY zxChanged)
  // {issue, cells: {"期号", "前三期" … "后三期": text, "-" when the draw does not exist}}
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  Q_PROPERTY(int count READ count NOTIFY rowsChanged)

 public:
  explicit P3HistoryHitModel(QObject* parent = nullptr, Session* session = nullptr,
                             Storage* storage = nullptr);

  int game() const { return game_; }
  void setGame(int game);
  bool zx() const { return zx_; }
  // Sets the mode and stores it.
  void setZx(bool zx);
  QVariantList rows() const { return shown_; }
  int count() const { return static_cast<int>(rows_.size()); }

  // The column titles for a window `width` wide: 8 from 480, 6 from 360, else 4.
  static QStringList Columns(qreal width);
  Q_INVOKABLE QStringList columns(qreal width) const { return Columns(width); }
  // The body of a query of `number` in mode `zx`.
  static std::string Body(int game, const QString& number, bool zx);

  // Reads the stored mode.
  Q_INVOKABLE void load();
  // Looks `number` up over the history window `query`. An empty number: false, nothing sent.
  Q_INVOKABLE bool query(const QString& number, const QString& query);
  // The trend table "基本走势" of the game over the 30 draws up to `issue`.
  Q_INVOKABLE QVariantMap tableArguments(qint64 issue) const;
  // The omission trend of the chart set of the current mode.
  Q_INVOKABLE QVariantMap omitArguments() const;

 signals:
  void gameChanged();
  void zxChanged();
  void rowsChanged();
  void replied();
  void failed(const QString& message);

 private:
  Session& session();
  Storage& storage();
  void rebuild();

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  int game_ = 4;
  bool zx_ = true;
  std::vector<history::VP3> rows_;
  QVariantList shown_;
  int request_ = 0;
};

}  // namespace kelto::app
