#pragma once

#include <QtQml/qqmlregistration.h>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <vector>

#include "models/base_model.h"
#include "wire/filter_records.h"

namespace kelto::app {

class Box;
class Session;
class Storage;

// The keno wheel "中N保C": the pad's pick (play N and the 80 flags) gives the guarantees
// offered, by the random method N with C = min(N, count) − 1 … 1, by the table method the
// server's wheel table list under N "~" count; request() reduces the compound into the page's
// code basket (POST /v1/tools/code/shrink) and reports reduced() for the panel to reload. The
// chosen numbers are kept in box "kl8_n_c_4" under "red_checked" (80 flags), written 300 ms
// after the last change and when the model goes. GUI thread only.
class FsShrinkKl8Model : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  // True for the random method "随机算法", false for the wheel tables "旋转矩阵".
  Q_PROPERTY(bool random READ random WRITE setRandom NOTIFY changed)
  Q_PROPERTY(int pick READ pick NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)
  // "中N保C" of each option.
  Q_PROPERTY(QStringList options READ options NOTIFY changed)
  Q_PROPERTY(int selected READ selected WRITE select NOTIFY changed)
  // Whole seconds since the running reduction was sent.
  Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)

 public:
  static constexpr qint64 kRandomLimit = 1'000'000;

  explicit FsShrinkKl8Model(QObject* parent = nullptr, Session* session = nullptr,
                            Storage* storage = nullptr);
  ~FsShrinkKl8Model() override;

  bool random() const { return random_; }
  void setRandom(bool random);
  int pick() const { return pick_; }
  int count() const { return static_cast<int>(chosen_.size()); }
  QStringList options() const;
  const std::vector<RangeInt>& ranges() const { return options_; }
  int selected() const { return selected_; }
  void select(int index);
  int elapsed() const { return elapsed_; }
  // The chosen numbers as two-digit texts joined by blanks.
  QString ticket() const;

  // The guarantees of a pick under each method; `table` is the server's list.
  static std::vector<RangeInt> Options(bool random, int pick, int count, const ShrinkList& table);

  // Reads the table list and the kept numbers; restore(flags) hands the kept ones to the pad.
  Q_INVOKABLE void init();
  // The pad's state: play N and its 80 flags (true: chosen).
  Q_INVOKABLE void setPad(int pick, const QVariantList& flags);
  // Checks the pick and sends it into basket `basket` (empty: a new one).
  Q_INVOKABLE void request(const QString& basket);

 signals:
  void changed();
  void elapsedChanged();
  void restore(const QVariantList& flags);
  // The reduction is stored as the basket's new step.
  void reduced();
  void message(const QString& text);

 private:
  void updateMm();
  void save();
  Session& session();
  Storage& storage();

  Session* session_ = nullptr;
  Storage* storage_ = nullptr;
  std::unique_ptr<Box> box_;
  bool box_loaded_ = false;
  QTimer save_timer_;
  QTimer tick_;
  QElapsedTimer clock_;
  int elapsed_ = 0;
  bool random_ = true;
  int pick_ = 6;
  std::vector<bool> flags_ = std::vector<bool>(80, false);
  std::vector<bool> saved_ = flags_;  // as the box holds them
  std::vector<int> chosen_;
  ShrinkList table_;
  std::vector<RangeInt> options_;
  int selected_ = 0;
};

}  // namespace kelto::app
