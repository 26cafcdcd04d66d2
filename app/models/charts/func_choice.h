#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "wire/chart_records.h"

namespace kelto::app {

// The chosen functions of a line or bar chart: a chosen flag per key and the functions drawn,
// which every request rebuilds from the flags in set order. Plain value.
struct FuncChoice {
  QHash<QString, bool> checkedMap;
  std::vector<FuncItem> checkedItems;

  // What to do when the last drawn function is dropped in multiple mode.
  enum class OnEmpty { kKeepDropped, kFirstOfSet };

  // Before a request: every key enters as not chosen when nothing was ever chosen, and the
  // set's first function is drawn when nothing is.
  void prepare(const std::vector<FuncItem>& funcs);
  // Rebuilds checkedItems from checkedMap in set order; when none is chosen, chooses every
  // function (only the first when `single`). Returns the keys joined by ",".
  QString checked(const std::vector<FuncItem>& funcs, bool single);
  // A chip switched (the chart's onChangeCurType without its refresh).
  void change(const std::vector<FuncItem>& funcs, const QString& key, bool chosen, bool single,
              OnEmpty on_empty);
  QStringList keys() const;
};

}  // namespace kelto::app
