/*
 * Holds the number choice of two keno pads. The first keeps flags in a zone layout beside a cached
 * count, from which it derives the bets of the current play. The second keeps flags together with
 * the tap order, and both must change in step. Changes to either choice end in changed(), which
 * makes bound views read the properties again.
 */
#include "models/selection/kl8_simple_controllers.h"

#include <algorithm>

#include "services/utils.h"

namespace kelto::app {

Kl8SimpleOmitCodeController::Kl8SimpleOmitCodeController(QObject* parent, Session* session)
    : CodeOmitModel(parent, session) {
  setOmitSetup(ID::IdKl8, {QStringLiteral("qq")});
}

QVariantList Kl8SimpleOmitCodeController::redValue() const {
  QVariantList out;
  for (int v : layout_.redValue) out.append(v);
  return out;
}

QVariantList Kl8SimpleOmitCodeController::redFlags() const {
  QVariantList out;
  for (bool f : layout_.redFlags) out.append(f);
  return out;
}

QVariantList Kl8SimpleOmitCodeController::rndChoices() const {
  QVariantList out;
  for (int n = 1; n <= kMaxRandom; ++n) out.append(n);
  return out;
}

// Zero stands for both "not counted" and "nothing chosen"; in the second case the recount just
// yields 0 again.
int Kl8SimpleOmitCodeController::redBuy() {
  if (chosen_ == 0) chosen_ = layout_.redChecked();
  return chosen_;
}

// With 8 numbers chosen and a pick of 6 this is C(8, 6) = 28.
QString Kl8SimpleOmitCodeController::bets() { return BigText(combineBig(redBuy(), pick())); }

// Only the index decides: number 1 is index 0. The value argument is ignored.
void Kl8SimpleOmitCodeController::onChangedRed(int, int index, bool checked) {
  if (index < 0 || index >= static_cast<int>(layout_.redFlags.size())) return;
  layout_.redFlags[static_cast<std::size_t>(index)] = checked;
  chosen_ = layout_.redChecked();
  emit changed();
}

void Kl8SimpleOmitCodeController::changeRandomRed(int count) {
  if (count <= 0) return;
  // Keeps the draw within the pad, 100 becoming 80, so that the count stored below matches the
  // flags set.
  count = std::min(count, static_cast<int>(layout_.redFlags.size()));
  layout_.redFlags.assign(layout_.redFlags.size(), false);
  for (int i : randomizer(static_cast<int>(layout_.redFlags.size()), count)) {
    layout_.redFlags[static_cast<std::size_t>(i)] = true;
  }
  random_count_ = count;
  chosen_ = count;
  emit changed();
}

void Kl8SimpleOmitCodeController::cleanRed() {
  layout_.redFlags.assign(layout_.redFlags.size(), false);
  chosen_ = 0;
  emit changed();
}

void Kl8SimpleOmitCodeController::changeBuyType(int n) {
  type_ = KenoBuyType(n).value_or(BuyType::btX1);
  emit changed();
}

Kl8SimpleCodeController::Kl8SimpleCodeController(QObject* parent, int max)
    : QObject(parent), max_(std::max(1, max)) {}

void Kl8SimpleCodeController::setMax(int max) {
  // Clamped before the comparison, so setMax(0) on a pad that already has maximum 1 emits nothing.
  max = std::max(1, max);
  if (max == max_) return;
  max_ = max;
  emit maxChanged();
}

QVariantList Kl8SimpleCodeController::numbers() const {
  QVariantList out;
  for (int n : order_) out.append(n);
  return out;
}

QVariantList Kl8SimpleCodeController::flags() const {
  QVariantList out;
  for (bool f : flags_) out.append(f);
  return out;
}

bool Kl8SimpleCodeController::checked(int number) const {
  return number >= 1 && number <= kNumbers && flags_[static_cast<std::size_t>(number)];
}

void Kl8SimpleCodeController::onClick(int number) {
  if (number < 1 || number > kNumbers) return;
  const auto at = static_cast<std::size_t>(number);
  flags_[at] = !flags_[at];
  if (flags_[at]) {
    order_.push_back(number);
  } else {
    order_.erase(std::remove(order_.begin(), order_.end(), number), order_.end());
  }
  // A loop, since setMax() may have lowered the limit by more than one since the last tap. With
  // max 2 and order 5, 9, a tap on 12 drops 5 and leaves 9, 12.
  while (static_cast<int>(order_.size()) > max_) {
    flags_[static_cast<std::size_t>(order_.front())] = false;
    order_.erase(order_.begin());
  }
  // Sent once flags and order agree again, so listeners may read either.
  emit numbersChanged(numbers());
  emit changed();
}

void Kl8SimpleCodeController::clear() {
  order_.clear();
  flags_.assign(flags_.size(), false);
  emit numbersChanged({});
  emit changed();
}

}  // namespace kelto::app
