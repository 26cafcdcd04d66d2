#pragma once

#include <QtQml/qqmlregistration.h>

#include <optional>

#include "models/charts/chart_model.h"
#include "models/charts/func_choice.h"

namespace kelto::app {

// The bar chart: the chosen functions (one at a time unless "bar.singleChecked" is off), the
// bar statistics of the last good reply and its caption. Only the reply to the latest request
// is applied. GUI thread only.
class BarChartModel : public ChartModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool singleChecked READ singleChecked NOTIFY choiceChanged)
  Q_PROPERTY(QVariantList checkedItems READ checkedItemList NOTIFY choiceChanged)
  Q_PROPERTY(QString statsText READ statsText NOTIFY dataChanged)
  Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged)
  Q_PROPERTY(QString funcMemo READ funcMemo NOTIFY funcsChanged)

 public:
  explicit BarChartModel(QObject* parent = nullptr);
  BarChartModel(Session& session, Storage& storage, QObject* parent = nullptr);

  bool singleChecked() const { return single_checked_; }
  const std::vector<FuncItem>& checkedItems() const { return choice_.checkedItems; }
  QVariantList checkedItemList() const;
  QString statsText() const { return stats_text_; }
  bool hasData() const { return data_.has_value(); }
  const std::optional<StatsBar>& data() const { return data_; }
  QString funcMemo() const;

  // A chip switched; a choice left empty takes the set's first function. Always refreshes.
  Q_INVOKABLE void onChangeCurType(const QString& key, bool chosen);
  Q_INVOKABLE void changeSingleChecked(bool on);
  // The keys counted, rebuilt from the chosen flags in set order; the set's first function
  // when none of them is left.
  QString checked();
  // The drawing of the last reply: {"labels": group labels in first-occurrence order (walking
  // the drawn functions in order, each list in order), "sets": one {"k", "n", "values"} per
  // drawn function with a count per group (0 where it has no bar), "top": 1.2 × the highest
  // count}; empty without data.
  Q_INVOKABLE QVariantMap bars() const;

  void refresh() override;

 signals:
  void choiceChanged();
  void dataChanged();

 protected:
  void loadConfig() override;
  void afterLoad() override;

 private:
  bool single_checked_ = true;
  FuncChoice choice_;
  std::optional<StatsBar> data_;
  QString stats_text_;
};

}  // namespace kelto::app
