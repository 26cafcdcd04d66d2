#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Chip and button lists of the number-game editors, mirrored by one flag per item against the
// record's list of chosen values, and the position checker's quick picks. Plain values.
namespace kelto::app::filter {

// Items with values, texts and one flag each; `chosen` is the record's list the flags mirror.
struct PickList {
  std::vector<qint64> values;
  QStringList texts;
  std::vector<bool> check;

  // The integers n..x, their texts in decimal.
  static PickList Range(qint64 n, qint64 x);
  // The given values, with `texts` when there is one per value, else the values in decimal.
  static PickList Of(std::vector<qint64> values, const QStringList& texts);

  // Sets every flag from `chosen`; values of `chosen` that are no items stay unshown.
  void mirror(const std::vector<qint64>& chosen);
  // A count chip: a pick adds its value (once) and sorts, an unpick removes it.
  void toggle(size_t k, bool on, std::vector<qint64>& chosen);
  // A number button: as toggle, but false (nothing to notify) for a pick already held.
  bool mark(size_t k, bool on, std::vector<qint64>& chosen);
  // The zone buttons rebuild `chosen` from the items alone, in item order.
  void all(std::vector<qint64>& chosen);
  void clear(std::vector<qint64>& chosen);
  void inverse(std::vector<qint64>& chosen);

  QVariantList flags() const;
};

// The position checker over positions 1..N: one flag per position, the chosen positions
// ascending. Quick picks: "全", "清", "反", "奇7", "偶7", "中4", "前k", "后k".
class CcCheck {
 public:
  CcCheck() = default;
  CcCheck(int count, const std::vector<qint64>& chosen);

  int count() const { return int(flags_.size()); }
  const std::vector<bool>& flags() const { return flags_; }
  const std::vector<qint64>& chosen() const { return chosen_; }

  // Position chip i (0-based) set to `on`.
  void tap(int i, bool on);
  // False for a label that is no quick pick (nothing changes then).
  bool pick(const QString& label);

 private:
  void choose(const std::vector<qint64>& positions);

  std::vector<bool> flags_;
  std::vector<qint64> chosen_;
};

}  // namespace kelto::app::filter
