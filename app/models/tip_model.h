#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelto::app {

class Storage;

// Whether a closable tip shows: read() takes the value stored under `key` (true when absent);
// close() hides it and stores false, so that it never shows again. Hidden until the stored
// value has arrived. GUI thread only.
class TipModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The settings key of the flag, such as "tip." + a tip's name.
  Q_PROPERTY(QString key MEMBER key_ NOTIFY keyChanged)
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

 public:
  explicit TipModel(QObject* parent = nullptr);
  TipModel(Storage& storage, QObject* parent = nullptr);

  bool shown() const { return shown_; }
  Q_INVOKABLE void read();
  Q_INVOKABLE void close();

 signals:
  void keyChanged();
  void shownChanged();

 private:
  Storage& storage();
  void setShown(bool on);

  Storage* storage_ = nullptr;
  QString key_;
  bool shown_ = false;
};

}  // namespace kelto::app
