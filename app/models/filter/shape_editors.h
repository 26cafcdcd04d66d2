#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariant>

#include "models/filter/editor_controller.h"
#include "models/filter/pick_lists.h"
#include "models/filter/shape_records.h"

// The position-sum editor ("hz.g", one component for seven games), the position checker it
// shows, and the ratio (JoBlWidget) and shape (JoXtWidget) editors. GUI thread only.
namespace kelto::app::filter {

// The position checker's face: chips 1..count with the quick picks; edits `value` and reports
// every change through edited(list).
class CcCheckModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
  Q_PROPERTY(QVariantList value READ value WRITE setValue NOTIFY changed)
  // Made again only with the count, so the chips stay while the choice changes.
  Q_PROPERTY(QStringList titles READ titles NOTIFY countChanged)
  Q_PROPERTY(QVariantList flags READ flags NOTIFY changed)

 public:
  explicit CcCheckModel(QObject* parent = nullptr) : QObject(parent) {}

  int count() const { return check_.count(); }
  void setCount(int count);
  QVariantList value() const;
  // The flags are taken once per list handed in.
  void setValue(const QVariantList& value);
  QStringList titles() const;
  QVariantList flags() const;
  const CcCheck& check() const { return check_; }

  Q_INVOKABLE void tap(int index, bool on);
  Q_INVOKABLE void pick(const QString& label);

 signals:
  void countChanged();
  void changed();
  void edited(const QVariantList& value);

 private:
  void reset();

  std::vector<qint64> value_;
  CcCheck check_;
};

// The positions and quick picks of each game's position-sum editor.
struct HzFzLayout {
  int positions = 0;
  QStringList picks;
};
HzFzLayout HzFzLayoutOf(ID game);

class QxcHzController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int positions READ positions NOTIFY contractChanged)
  Q_PROPERTY(QStringList quickPicks READ quickPicks NOTIFY contractChanged)
  Q_PROPERTY(QVariantList value READ value NOTIFY changed)
  Q_PROPERTY(QVariantMap range READ range NOTIFY changed)

 public:
  explicit QxcHzController(QObject* parent = nullptr) : EditorController(parent) {}

  int positions() const { return layout_.positions; }
  QStringList quickPicks() const { return layout_.picks; }
  QVariantList value() const;
  QVariantMap range() const;
  const HzFzParams& record() const { return p_; }

  // The checker's list becomes "v"; the checker redraws itself, so no notice.
  Q_INVOKABLE void onChangeCcCheck(const QVariantList& value);
  Q_INVOKABLE void setRange(qint64 n, qint64 x) { p_.r = RangeInt{n, x}; }

 protected:
  void parseConfig(const Json& config) override;
  void load(const Json* p) override { p_ = p ? HzFzParams::fromMap(*p) : HzFzParams::zero(); }
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  HzFzLayout layout_;
  HzFzParams p_;
};

// Allows or forbids each ratio item.
class JoBlController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
  // Without configuration labels the chips show ratios in a fixed-width box.
  Q_PROPERTY(bool ratios READ ratios NOTIFY changed)
  Q_PROPERTY(QVariantList checks READ checks NOTIFY changed)

 public:
  explicit JoBlController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList labels() const;
  bool ratios() const { return c_.v.isEmpty(); }
  QVariantList checks() const;
  const JoBlParams& record() const { return p_; }

  Q_INVOKABLE void onValueChanged(int index, const QVariant& on);
  Q_INVOKABLE void checkClear();
  Q_INVOKABLE void checkAll();
  Q_INVOKABLE void checkInverse();

 protected:
  void parseConfig(const Json& config) override { c_ = BlConfig::fromMap(config); }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  BlConfig c_;
  JoBlParams p_;
};

// Demands one class per position.
class JoXtController : public EditorController {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList classes READ classes NOTIFY changed)
  Q_PROPERTY(QStringList titles READ titles NOTIFY changed)
  Q_PROPERTY(QVariantList value READ value NOTIFY changed)

 public:
  explicit JoXtController(QObject* parent = nullptr) : EditorController(parent) {}

  QStringList classes() const { return c_.v; }
  // One per position of the record; "第k位" past the configuration's titles.
  QStringList titles() const;
  QVariantList value() const;
  const JoXtParams& record() const { return p_; }

  Q_INVOKABLE void onValueChanged(int position, int index);

 protected:
  void parseConfig(const Json& config) override;
  bool configReadable() const override { return readable_; }
  void load(const Json* p) override;
  Json toMap() const override { return p_.toMap(); }
  bool* deleteFlag() override { return &p_.d; }

 private:
  bool readable_ = false;
  XtConfig c_;
  JoXtParams p_;
};

}  // namespace kelto::app::filter
