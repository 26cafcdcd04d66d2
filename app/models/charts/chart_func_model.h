#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QVariantList>
#include <vector>

#include "models/base_model.h"
#include "wire/chart_records.h"

namespace kelto::app {

class Session;

// The function chooser of the chart screens: every function that the server offers for a game
// and a chart kind (sorted by tag), and the functions chosen so far in the order chosen. A
// failed list request marks the model failed (retry with refresh()); the chosen list is kept.
// Only the reply to the latest request is applied. GUI thread only.
class ChartFuncModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY gameChanged)
  Q_PROPERTY(int ft READ ft NOTIFY listChanged)
  Q_PROPERTY(QVariantList data READ dataList NOTIFY listChanged)
  Q_PROPERTY(QVariantList chosen READ chosenList NOTIFY chosenChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)

 public:
  explicit ChartFuncModel(QObject* parent = nullptr);
  explicit ChartFuncModel(Session& session, QObject* parent = nullptr);

  int game() const { return game_; }
  void setGame(int game);
  int ft() const { return ft_; }
  bool loaded() const { return loaded_; }
  // {"k", "n", "m", "t"} per function.
  QVariantList dataList() const;
  QVariantList chosenList() const;
  const std::vector<FuncItem>& chosen() const { return chosen_; }
  const std::vector<FuncItem>& data() const { return data_; }

  // Starts a choice for chart kind `ft` from the functions drawn now (maps {"k", "n", "m",
  // "t"} or {"k", "h": {...}}), then loads the list.
  Q_INVOKABLE void init(int ft, const QVariantList& current);
  void init(int ft, std::vector<FuncItem> current);
  Q_INVOKABLE void refresh();
  // Chooses (appends) or drops (every entry of that key) one function.
  Q_INVOKABLE void doChanged(const QVariant& func, bool chosen);
  Q_INVOKABLE bool isChecked(const QString& key) const { return checked_.value(key, false); }

 signals:
  void gameChanged();
  void listChanged();
  void chosenChanged();

 private:
  void change(const FuncItem& func, bool chosen);

  Session* session_ = nullptr;
  int game_ = 0;
  int ft_ = 0;
  bool loaded_ = false;
  QHash<QString, bool> checked_;
  std::vector<FuncItem> chosen_;
  std::vector<FuncItem> data_;
  quint64 serial_ = 0;
};

// The functions sorted by their help's tag, in plain text order; equal tags keep their order.
void SortByTag(std::vector<FuncItem>& funcs);
FuncItem FuncItemFromVariant(const QVariant& value);
QVariantMap FuncItemToVariant(const FuncItem& func);

}  // namespace kelto::app
