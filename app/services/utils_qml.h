#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>

namespace kelto::app {

// The shared helpers (utils.h, colors.h) for QML, as the singleton Utils. Sizes are read from
// the window of the given item. GUI thread only.
class Utils : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QStringList zodiac READ zodiac CONSTANT)
  Q_PROPERTY(QStringList constellation READ constellation CONSTANT)
  Q_PROPERTY(QStringList numSymbols READ numSymbols CONSTANT)
  Q_PROPERTY(QStringList chartNames READ chartNames CONSTANT)
  Q_PROPERTY(double pixelsPerInch READ pixelsPerInch CONSTANT)

 public:
  explicit Utils(QObject* parent = nullptr) : QObject(parent) {}

  QStringList zodiac() const;
  QStringList constellation() const;
  QStringList numSymbols() const;
  QStringList chartNames() const;
  double pixelsPerInch() const;

  Q_INVOKABLE qint64 factorial(qint64 n, qint64 m) const;
  Q_INVOKABLE qint64 combine(qint64 n, qint64 k) const;
  // Decimal texts: big integers do not fit a script number.
  Q_INVOKABLE QString factorialBig(const QString& n, const QString& m) const;
  Q_INVOKABLE QString combineBig(qint64 n, qint64 k) const;
  Q_INVOKABLE QVariantList randomizer(int n, int count) const;
  Q_INVOKABLE QVariantList rangeInt(int a, int b) const;
  Q_INVOKABLE QStringList rangeString(int n) const;
  Q_INVOKABLE QStringList rangeString1(int n) const;
  Q_INVOKABLE QVariantList rangeBool(int n) const;
  Q_INVOKABLE QString uuid() const;

  Q_INVOKABLE QString formatDate(const QDateTime& t) const;
  Q_INVOKABLE QString formatDateMM(const QDateTime& t) const;
  Q_INVOKABLE QString formatDateMD(const QDateTime& t) const;
  Q_INVOKABLE QString formatDateHM(const QDateTime& t) const;
  Q_INVOKABLE QString formatDateTime(const QDateTime& t) const;
  Q_INVOKABLE QString formatTime(const QDateTime& t) const;
  Q_INVOKABLE QString formatCurrency(qint64 amount) const;
  Q_INVOKABLE QString humanBytes(double bytes) const;
  // The number an integer input box accepts, or null.
  Q_INVOKABLE QVariant intInputValue(const QString& text, qint64 max) const;
  Q_INVOKABLE QStringList splitByLength(const QString& text, int length) const;

  Q_INVOKABLE double widthPx(QQuickItem* item) const;
  Q_INVOKABLE double heightPx(QQuickItem* item) const;
  Q_INVOKABLE double diagonalPx(QQuickItem* item) const;
  Q_INVOKABLE double diagonalInches(QQuickItem* item) const;
  Q_INVOKABLE bool isLandscape(QQuickItem* item) const;
  Q_INVOKABLE bool isTablet(QQuickItem* item) const;
  Q_INVOKABLE bool isMobileLScreen(QQuickItem* item) const;
  Q_INVOKABLE double wrapCellWidth(double width, int count, double min_width) const;

  // The display name of a game index (empty for the games without one).
  Q_INVOKABLE QString gameName(int game) const;

  Q_INVOKABLE QColor chartColor(int n) const;
  Q_INVOKABLE QColor randomColor(int n) const;
  // Throws a script error for a text that is not hexadecimal.
  Q_INVOKABLE QColor fromHex(const QString& text) const;
  Q_INVOKABLE QString toHex(const QColor& color) const;
  Q_INVOKABLE QColor darken(const QColor& color) const;
  Q_INVOKABLE bool isLightColor(const QColor& color) const;
  Q_INVOKABLE QColor onColor(const QColor& color, const QColor& ground) const;
};

}  // namespace kelto::app
