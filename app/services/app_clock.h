#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <optional>

namespace kelto::app {

// The program's time source and the scale of its long timers (the start page's delays, the
// notice and banner reloads, the banner's autoplay). Tests fix the time or speed the timers
// up; the program leaves both alone. Process-wide state, GUI thread only.
class AppClock : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // How many times faster than real time the timers run (1 in the program).
  Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)

 public:
  explicit AppClock(QObject* parent = nullptr);

  // The fixed time when one is set, else the current time.
  static QDateTime Now();
  static void SetNow(std::optional<QDateTime> now);
  // A timer's interval for `ms` milliseconds of program time; at least 1.
  static int Interval(int ms);
  static double Speed();
  static void SetSpeed(double speed);

  double speed() const { return Speed(); }
  void setSpeed(double speed);
  Q_INVOKABLE int ms(int ms) const { return Interval(ms); }
  // A fixed time for the validity windows (tests); an invalid date clears it.
  Q_INVOKABLE void setNow(const QDateTime& now);

 signals:
  void speedChanged();
};

}  // namespace kelto::app
