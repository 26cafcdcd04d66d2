#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>

#include "models/base_model.h"

namespace kelto::app {

class Session;

// How old a game's stored draws are: "开奖数据截至 <date of the newest stored draw>" and, when
// the issue the server lists next closed before now (AppClock), that the draws are not up to
// date. Applies only the replies of its latest init(). GUI thread only.
class DrawAgeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool stale READ stale NOTIFY changed)

 public:
  explicit DrawAgeModel(QObject* parent = nullptr);
  DrawAgeModel(Session& session, QObject* parent = nullptr);

  // GET /v1/fc/last of the game, then its issues on sale.
  Q_INVOKABLE void init(int game);

  // The line for a newest draw dated `newest` (China time) when the next issue closes at
  // `next` (invalid: none listed) and it is `now`; empty without a draw.
  static QString Text(const QDateTime& newest, const QDateTime& next, const QDateTime& now);

  QString text() const { return text_; }
  bool stale() const { return stale_; }

 signals:
  void changed();

 private:
  Session& session();
  void show(const QDateTime& newest, const QDateTime& next);

  Session* session_ = nullptr;
  quint64 seq_ = 0;
  QString text_;
  bool stale_ = false;
};

}  // namespace kelto::app
