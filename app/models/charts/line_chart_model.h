#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <memory>
#include <optional>

#include "models/charts/chart_model.h"
#include "models/charts/dessert_data_source.h"
#include "models/charts/func_choice.h"

namespace kelto::app {

// The line chart: the chosen functions (several at once unless "line.singleChecked"), the
// line data of the last good reply, its caption and the visibility of each line. Only the
// reply to the latest request is applied. GUI thread only.
class LineChartModel : public ChartModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool singleChecked READ singleChecked NOTIFY choiceChanged)
  Q_PROPERTY(QVariantList checkedItems READ checkedItemList NOTIFY choiceChanged)
  Q_PROPERTY(QString statsText READ statsText NOTIFY dataChanged)
  Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged)
  Q_PROPERTY(bool showTable READ showTable NOTIFY showTableChanged)
  Q_PROPERTY(double touchedValue READ touchedValue NOTIFY touchedValueChanged)
  Q_PROPERTY(QString funcMemo READ funcMemo NOTIFY funcMemoChanged)
  Q_PROPERTY(DessertDataSource* tableSource READ tableSource NOTIFY dataChanged)

 public:
  explicit LineChartModel(QObject* parent = nullptr);
  LineChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  bool singleChecked() const { return single_checked_; }
  const std::vector<FuncItem>& checkedItems() const { return choice_.checkedItems; }
  QVariantList checkedItemList() const;
  QString statsText() const { return stats_text_; }
  bool hasData() const { return data_.has_value(); }
  const std::optional<LinearData>& data() const { return data_; }
  bool showTable() const { return show_table_; }
  double touchedValue() const { return touched_value_; }
  QString funcMemo() const;

  // A chip switched: multiple mode keeps at least the dropped function, single mode makes the
  // chosen one the only one; then refreshes.
  Q_INVOKABLE void onChangeCurType(const QString& key, bool chosen);
  Q_INVOKABLE void changeSingleChecked(bool on);
  Q_INVOKABLE void onChangeShowTable();
  // Flips a line's visibility (absent counts as shown); no request.
  Q_INVOKABLE void onChangeChartShow(const QString& key);
  Q_INVOKABLE bool shown(const QString& key) const { return shown_.value(key, true); }
  Q_INVOKABLE void updateTouchedValue(double value);
  // The x-axis label of an issue: 2020001 gives "20-001"; an issue of fewer than five
  // digits is shown as it is.
  Q_INVOKABLE static QString fmtIssue(qint64 issue);
  // The keys drawn, rebuilt from the chosen flags in set order.
  QString checked();

  // The rows of the data table over the last good reply; null before one.
  DessertDataSource* tableSource() const { return table_source_; }
  // One card per drawn function, in drawn order: {"k", "n", "has", "m", "sd", "q"}; "has" is
  // false when the reply holds no statistics for the function.
  Q_INVOKABLE QVariantList statsCards() const;
  // A line of the chart as unbroken parts (a draw without a value splits it), x the point's
  // index. Keys are function keys and "m.3" (three-draw mean), "m.3.up", "m.3.low" (its band).
  Q_INVOKABLE int partCount(const QString& key) const;
  // Puts one part's points into a Qt Charts XY series; false for another kind of object.
  Q_INVOKABLE bool fillPart(QObject* series, const QString& key, int part) const;
  // {"minX", "maxX", "minY", "maxY"} over the shown lines; empty without data.
  Q_INVOKABLE QVariantMap bounds() const;
  // The bottom label of x: fmtIssue of the point's issue while issue labels are on and a point
  // has that index, else x.
  Q_INVOKABLE QString axisLabel(int x) const;
  // The value of a line (keys as for partCount) at the point of index x; undefined when none.
  Q_INVOKABLE QVariant valueAt(const QString& key, int x) const;
  // The index of the point nearest to x; -1 without data.
  Q_INVOKABLE int nearestIndex(double x) const;
  // The hover tooltip at the point of index x, as rich text; empty when no point has it.
  Q_INVOKABLE QString tooltip(int x) const;

  void refresh() override;

 signals:
  void choiceChanged();
  void dataChanged();
  void showTableChanged();
  void touchedValueChanged();
  void funcMemoChanged();

 protected:
  void loadConfig() override;
  void afterLoad() override;
  // Shows a reply's points and statistics.
  void applyReply(const LinearData& data);
  // Shows no data.
  void clearData();
  // Draws only `item`, whatever the set holds.
  void drawOnly(const FuncItem& item);

 private:
  const std::vector<QList<QPointF>>& parts(const QString& key) const;

  bool single_checked_ = false;
  FuncChoice choice_;
  QHash<QString, bool> shown_;
  std::optional<LinearData> data_;
  QMap<qint64, int> sales_by_index_;  // point index "p" -> place in data_->v
  QString stats_text_;
  bool show_table_ = false;
  double touched_value_ = -1;
  DessertDataSource* table_source_ = nullptr;  // child; a replaced one is deleted later
  mutable QHash<QString, std::vector<QList<QPointF>>> parts_;
};

// The caption of a line reply: "<first issue>~<last issue>  <draws>期", where the server's
// next-issue point (empty code) is not a draw; empty without points.
QString LineStatsText(const LinearData& data);

}  // namespace kelto::app
