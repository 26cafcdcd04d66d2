#pragma once

#include <QtQml/qqmlregistration.h>

#include "models/base_model.h"

namespace kelto::app {

class Storage;

// The ticket count last confirmed in the keno random-pick dialog, kept in the settings box
// under "code.random.22": 5 when nothing (or no whole number) is stored or the store does not
// answer. `confirm` writes a count that differs from the stored one; a count above kMax is
// refused by the dialog (`refusal`) and by the pages. GUI thread only.
class RandomCountModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qint64 count READ count NOTIFY changed)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)

 public:
  static constexpr qint64 kDefault = 5;
  static constexpr qint64 kMax = 10'000;

  // The message that refuses `count`, or "" when it may be drawn.
  static QString Refusal(qint64 count);

  explicit RandomCountModel(QObject* parent = nullptr);

  // The store; the published one when none is set.
  void setStorage(Storage* storage) { storage_ = storage; }
  qint64 count() const { return count_; }
  bool ready() const { return ready_; }

  // Reads the stored count; ready() afterwards.
  Q_INVOKABLE void init();
  Q_INVOKABLE void confirm(qint64 count);
  Q_INVOKABLE QString refusal(qint64 count) const { return Refusal(count); }

 signals:
  void changed();

 private:
  Storage& storage();

  Storage* storage_ = nullptr;
  qint64 count_ = kDefault;
  bool ready_ = false;
};

}  // namespace kelto::app
