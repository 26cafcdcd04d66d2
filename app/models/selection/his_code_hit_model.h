#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>

#include "models/base_model.h"

namespace kelto::app {

class Session;

// The history check of a ticket list: the draws of the whole history before an issue that
// the tickets would have won (POST /v1/tools/code/history/dlt/f), one row per prize level
// and hit value with the issues that reached it. Applies only its latest request's reply.
// GUI thread only.
class HisCodeHitModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  // {title: level name, hits and number of draws, issues: "issue numbers" lines}
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

 public:
  explicit HisCodeHitModel(QObject* parent = nullptr, Session* session = nullptr);

  QVariantList rows() const { return rows_; }

  // The hits "front+back" of a packed hit value (front + 256 × back); the plain count for
  // the one-zone games.
  static QString HitText(int game, qint64 packed);

  // `issue` 0 (none chosen) checks the whole history.
  Q_INVOKABLE void load(int game, const QString& codes, qint64 issue);

 signals:
  void rowsChanged();
  // An error reply or no reply; the text is errorText.
  void failed();

 private:
  Session& session();

  Session* session_ = nullptr;
  QVariantList rows_;
  int request_ = 0;
};

}  // namespace kelto::app
