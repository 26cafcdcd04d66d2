/*
 * Holds the logic between the QML views and the plain records for the position checker and the
 * sum, ratio and shape editors. A controller takes its configuration, loads a stored record or a
 * preset, then applies the user's edits to that record. The ratio and shape loaders size their
 * rows from the configuration, so it has to be parsed before load runs. In the checker, user
 * actions send both changed and edited, whereas a list set from outside sends changed alone.
 */
#include "models/filter/shape_editors.h"

#include <QLoggingCategory>

#include "lib/error.h"
#include "models/filter/filter_fields.h"

namespace kelto::app::filter {

namespace {

Q_LOGGING_CATEGORY(lcShape, "kelto.editor", QtInfoMsg)

QVariantList Flags(const std::vector<bool>& flags) {
  QVariantList out;
  out.reserve(qsizetype(flags.size()));
  // Taken as bool rather than auto, because vector<bool> yields proxy objects and the QVariant
  // needs a real bool.
  for (bool f : flags) out.append(f);
  return out;
}

}  // namespace

void CcCheckModel::setCount(int count) {
  if (count == check_.count()) return;
  // Built from the list last handed in, so count and value may be set in either order: a value
  // that arrives while the count is 0 is kept and applied here.
  check_ = CcCheck(count, value_);
  emit countChanged();
  emit changed();
}

QVariantList CcCheckModel::value() const { return IntList(check_.chosen()); }

// edited is not sent, so an owner that binds the value does not get its own list back as a user
// edit.
void CcCheckModel::setValue(const QVariantList& value) {
  value_ = FromList(value);
  check_ = CcCheck(check_.count(), value_);
  emit changed();
}

QStringList CcCheckModel::titles() const {
  QStringList out;
  // Titles start at 1 while tap takes a zero-based index: chip "1" is index 0.
  for (int i = 1; i <= check_.count(); ++i) out.append(QString::number(i));
  return out;
}

QVariantList CcCheckModel::flags() const { return Flags(check_.flags()); }

void CcCheckModel::tap(int index, bool on) {
  if (index < 0 || index >= check_.count()) return;
  check_.tap(index, on);
  emit changed();
  emit edited(value());
}

void CcCheckModel::pick(const QString& label) {
  // When CcCheck reports false, neither signal goes out.
  if (!check_.pick(label)) return;
  emit changed();
  emit edited(value());
}

HzFzLayout HzFzLayoutOf(ID game) {
  const QStringList kAllClearInvert{QStringLiteral("全"), QStringLiteral("清"),
                                    QStringLiteral("反")};
  // Adds the three common picks after the game's own, so IdSsq ends up with 前6, 后1, 全, 清, 反.
  auto layout = [&](int n, QStringList picks) {
    return HzFzLayout{n, picks + kAllClearInvert};
  };
  const QStringList three{"前2", "前3", "前4", "后2", "后3", "后4"};
  switch (game) {
    case ID::IdQxc:
      return layout(7, {"前2", "前3", "前4", "前5", "后2", "后3", "后4", "后5"});
    case ID::IdP5:
    case ID::Id15x5:
      return layout(5, three);
    case ID::IdQlc:
      return layout(7, three);
    case ID::IdDlt:
      return layout(7, {"前5", "后2"});
    case ID::IdSsq:
      return layout(7, {"前6", "后1"});
    case ID::IdKl8:
      return layout(20, {"前2", "前3", "前4", "前5", "前6", "前7", "前8", "前9"});
    // Any other game gets no positions and no picks, not even the three common ones.
    default:
      return {};
  }
}

// The layout depends on the game, not on the configuration. Without a contract IdEmpty takes the
// default branch and the editor has zero positions.
void QxcHzController::parseConfig(const Json&) {
  layout_ = HzFzLayoutOf(contract() ? contract()->gameId() : ID::IdEmpty);
}

QVariantList QxcHzController::value() const { return IntList(p_.v); }

QVariantMap QxcHzController::range() const {
  return {{QStringLiteral("n"), p_.r.n}, {QStringLiteral("x"), p_.r.x}};
}

void QxcHzController::onChangeCcCheck(const QVariantList& value) { p_.v = FromList(value); }

QStringList JoBlController::labels() const {
  if (!c_.v.isEmpty()) return c_.v;
  QStringList out;
  const qsizetype count = qsizetype(p_.v.size());
  for (qsizetype i = 0; i < count; ++i) {
    // The two sides add up to one less than the number of flags: four flags give 0:3, 1:2, 2:1,
    // 3:0.
    out.append(QString::number(i) + u':' + QString::number(count - 1 - i));
  }
  return out;
}

QVariantList JoBlController::checks() const { return Flags(p_.v); }

void JoBlController::load(const Json* p) {
  p_ = p ? JoBlParams::fromMap(*p) : JoBlParams::zero(c_.items());
  if (!c_.v.isEmpty()) {
    // Every label needs a flag behind it, so a shorter record is padded with forbidden items. With
    // five labels and three stored flags, items four and five start off; extra flags are kept.
    if (p_.v.size() < size_t(c_.v.size())) p_.v.resize(size_t(c_.v.size()), false);
    // Labels are copied only into a record that has none. From then on they are saved with it, and
    // text() can name the items without the configuration.
    if (p_.t.isEmpty()) p_.t = c_.v;
  }
}

void JoBlController::onValueChanged(int index, const QVariant& on) {
  if (index < 0 || size_t(index) >= p_.v.size()) return;
  // An invalid or null value from the view counts as off.
  const bool flag = on.isValid() && !on.isNull() && on.toBool();
  if (p_.v[size_t(index)] == flag) return;
  p_.v[size_t(index)] = flag;
  notify();
}

void JoBlController::checkClear() {
  std::fill(p_.v.begin(), p_.v.end(), false);
  notify();
}

void JoBlController::checkAll() {
  std::fill(p_.v.begin(), p_.v.end(), true);
  notify();
}

void JoBlController::checkInverse() {
  p_.v.flip();
  notify();
}

QStringList JoXtController::titles() const {
  QStringList out;
  for (size_t i = 0; i < p_.v.size(); ++i) {
    out.append(qsizetype(i) < c_.t.size() ? c_.t[qsizetype(i)]
                                          : QStringLiteral("第%1位").arg(i + 1));
  }
  return out;
}

QVariantList JoXtController::value() const { return IntList(p_.v); }

// Both members are reset first, so a failed parse leaves an empty configuration rather than the
// previous one. The error stops here and reaches the base class through configReadable(); a
// configuration with no classes also counts as unreadable.
void JoXtController::parseConfig(const Json& config) {
  readable_ = false;
  c_ = {};
  try {
    c_ = XtConfig::fromMap(config);
    readable_ = !c_.v.isEmpty();
  } catch (const kelto::Error& e) {
    qCWarning(lcShape) << "shape configuration unusable:" << e.what();
  }
}

void JoXtController::load(const Json* p) {
  p_ = p ? JoXtParams::fromMap(*p) : JoXtParams::zero(size_t(c_.t.size()));
  // One row per configured position at least; a record's extra positions stay.
  if (p_.v.size() < size_t(c_.t.size())) p_.v.resize(size_t(c_.t.size()), 0);
  // This must follow the assignment of p_, which replaces the whole record. The names are not
  // stored in the JSON, and text() prints "?" for a nonzero class without them.
  p_.classes = c_.v;
}

void JoXtController::onValueChanged(int position, int index) {
  if (position < 0 || size_t(position) >= p_.v.size()) return;
  // The class index is held to the configured list, so that text() can find a name for it.
  if (index < 0 || index >= c_.v.size()) return;
  if (p_.v[size_t(position)] == index) return;
  p_.v[size_t(position)] = index;
  notify();
}

}  // namespace kelto::app::filter
