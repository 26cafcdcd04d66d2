#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "models/base_model.h"
#include "wire/draw_records.h"

namespace kelto::app {

class Session;

// The latest draw of one game for a television tile: load() asks /v1/fc/last for the game;
// `loaded` turns true with the first draw of the reply. A failed or empty reply leaves it
// unloaded (the tile keeps its spinner) and sets the error flag. GUI thread only.
class CodeTileModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game MEMBER game_ NOTIFY gameChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY drawChanged)
  Q_PROPERTY(qint64 issue READ issue NOTIFY drawChanged)
  Q_PROPERTY(QString dateText READ dateText NOTIFY drawChanged)
  Q_PROPERTY(QString code READ code NOTIFY drawChanged)

 public:
  explicit CodeTileModel(QObject* parent = nullptr);
  CodeTileModel(Session& session, QObject* parent = nullptr);

  Q_INVOKABLE void load();

  bool loaded() const { return info_.has_value(); }
  qint64 issue() const { return info_ ? info_->issue : 0; }
  QString dateText() const { return info_ ? info_->date_text : QString(); }
  QString code() const { return info_ ? info_->code : QString(); }

 signals:
  void gameChanged();
  void drawChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  int game_ = 0;
  std::optional<LotInfo> info_;
};

}  // namespace kelto::app
