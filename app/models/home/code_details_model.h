#pragma once

#include <QtQml/qqmlregistration.h>

#include <QVariantList>
#include <optional>

#include "models/base_model.h"
#include "wire/draw_records.h"

namespace kelto::app {

class Session;

// One drawn issue's details: sales, rollover pool and prize table. getCodeDetails() loads
// them; a failed request, an error reply or a result without "c", "d" or "i" ends busy with
// nothing loaded (the view then shows "暂无数据"). Only the latest request's reply is
// applied. Level rows are {name, count, prize} with the figures as "#,##0" texts (the prize
// rounded to whole yuan). GUI thread only.
class CodeDetailsModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool loaded READ loaded NOTIFY detailsChanged)
  Q_PROPERTY(QString salesText READ salesText NOTIFY detailsChanged)
  Q_PROPERTY(QString poolText READ poolText NOTIFY detailsChanged)
  Q_PROPERTY(QVariantList levels READ levels NOTIFY detailsChanged)
  Q_PROPERTY(QString code READ code NOTIFY detailsChanged)
  Q_PROPERTY(QDateTime date READ date NOTIFY detailsChanged)
  Q_PROPERTY(qint64 issue READ issue NOTIFY detailsChanged)

 public:
  explicit CodeDetailsModel(QObject* parent = nullptr);
  CodeDetailsModel(Session& session, QObject* parent = nullptr);

  Q_INVOKABLE void getCodeDetails(int game, qint64 issue);
  // Keno: the levels "x<pick>z…" in received order, named "中<hits>".
  Q_INVOKABLE QVariantList levelsOf(int pick) const;

  void setDetails(std::optional<CodeDetails> details);
  // Takes a details result as JSON text; false (nothing loaded) when it is not one.
  Q_INVOKABLE bool setDetailsJson(const QString& text);

  bool loaded() const { return details_.has_value(); }
  // The amount as "#,##0"; empty below 1.
  QString salesText() const;
  QString poolText() const;
  QVariantList levels() const;
  QString code() const { return details_ ? details_->code : QString(); }
  QDateTime date() const { return details_ ? details_->date : QDateTime(); }
  qint64 issue() const { return details_ ? details_->issue : 0; }
  const std::optional<CodeDetails>& details() const { return details_; }

 signals:
  void detailsChanged();

 private:
  Session& session();

  Session* session_ = nullptr;
  std::optional<CodeDetails> details_;
  quint64 serial_ = 0;
};

}  // namespace kelto::app
