#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelto::app {

// Base of every screen model: a busy flag and an error flag with its text, each with change
// notification. The flags are reset only by the model itself. Lives and changes on the GUI
// thread; replies for a model that is destroyed are dropped by the client (Session contexts).
class BaseModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("BaseModel is the base of the screen models")
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
  Q_PROPERTY(bool error READ error NOTIFY errorChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)

 public:
  // The text shown for a failed request.
  static QString FailedRequestText();

  explicit BaseModel(QObject* parent = nullptr);

  bool busy() const { return busy_; }
  bool error() const { return error_; }
  QString errorText() const { return error_text_; }

 signals:
  void busyChanged();
  void errorChanged();

 protected:
  void setBusy(bool busy);
  // Marks the model failed with FailedRequestText(), or with `text` when given.
  void setError(const QString& text = FailedRequestText());
  void clearError();

 private:
  bool busy_ = false;
  bool error_ = false;
  QString error_text_;
};

}  // namespace kelto::app
