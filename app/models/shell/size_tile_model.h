#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "models/base_model.h"

namespace kelto::app {

class Session;

// One figure of the server's storage tiles: the size of a store ("result" an integer of
// bytes) or, with `memory`, the machine's free memory ("result" an object whose "available"
// is in bytes). An error reply or a missing reply leaves the figure as it was; a reply for a
// destroyed tile is dropped. GUI thread only.
class SizeTileModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString path MEMBER path_ NOTIFY pathChanged)
  Q_PROPERTY(bool memory MEMBER memory_ NOTIFY pathChanged)
  Q_PROPERTY(double bytes READ bytes NOTIFY bytesChanged)
  Q_PROPERTY(QString text READ text NOTIFY bytesChanged)

 public:
  explicit SizeTileModel(QObject* parent = nullptr);
  SizeTileModel(Session& session, QObject* parent = nullptr);

  double bytes() const { return bytes_; }
  // storageBytes of the figure ("0 B" for an empty store); "~" before the first reply.
  QString text() const;

  // GET the path; a successful reply replaces the figure.
  Q_INVOKABLE void update();
  // GET `path` (the clear route); on success update(), on an error reply failed(message).
  Q_INVOKABLE void clear(const QString& path);

 signals:
  void pathChanged();
  void bytesChanged();
  void failed(const QString& message);

 private:
  Session& session();

  Session* session_ = nullptr;
  QString path_;
  bool memory_ = false;
  double bytes_ = 0;
  bool answered_ = false;
};

}  // namespace kelto::app
