#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QVariantList>
#include <vector>

#include "models/base_model.h"
#include "wire/history_records.h"

namespace kelto::app {

class Session;

// The number analysis of a pick over past draws (POST /v1/tools/code/analysis/kl8 with the
// game in the URL): one row per draw, one cell per drawn number showing the chosen property
// ("T" 奖号, "DX" 大小, "JO" 奇偶, "ZH" 质合, "012" 012路), solid where the pick holds the number.
// Switching the property needs no request. Applies only the latest request's reply; an error
// reply keeps the rows shown. GUI thread only.
class CodeAnalysisModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(QString property READ property WRITE setProperty NOTIFY propertyChanged)
  // {issue, date: "yyyy-MM-dd", cells: [{text, colour: colour number, hit}]}
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
  // The number of cells of the first row; 20 before the first reply.
  Q_PROPERTY(int columnCount READ columnCount NOTIFY rowsChanged)

 public:
  explicit CodeAnalysisModel(QObject* parent = nullptr, Session* session = nullptr);

  int game() const { return game_; }
  void setGame(int game);
  QString property() const { return property_; }
  void setProperty(const QString& key);
  QVariantList rows() const { return shown_; }
  int columnCount() const { return column_count_; }

  // Analyses `pick` (ticket text) over the history window `query`. A pick without a number
  // is not sent: false.
  Q_INVOKABLE bool query(const QString& pick, const QString& query);

 signals:
  void gameChanged();
  void propertyChanged();
  void rowsChanged();
  void replied();
  void failed(const QString& message);

 private:
  Session& session();
  void rebuild();

  Session* session_ = nullptr;
  int game_ = 0;
  QString property_ = QStringLiteral("T");
  std::vector<analysis::Result> results_;
  QVariantList shown_;
  int column_count_ = 20;
  int request_ = 0;
};

}  // namespace kelto::app
