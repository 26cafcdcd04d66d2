/*
 * Puts the free helper functions within reach of QML by forwarding each call and converting what
 * script cannot take directly: vectors become variant lists, big integers become decimal texts, an
 * absent number becomes null and a C++ exception becomes a script error. The object holds no data
 * of its own; size questions are answered from the window of the item passed in at the time of the
 * call. Calls qualified with kelto::app:: reach the free function, since the member of the same
 * name would otherwise hide it.
 */
#include "services/utils_qml.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "lib/error.h"
#include "wire/wire.h"
#include "services/colors.h"
#include "wire/game_id.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

// The size of the item's window; empty without one.
QSizeF WindowSize(QQuickItem* item) {
  // A default QSizeF is −1 by −1, so without a window widthPx and heightPx return −1, and
  // isTablet, isMobileLScreen and isLandscape return false.
  if (!item || !item->window()) return {};
  return QSizeF(item->window()->size());
}

mpz_class Big(const QString& text) {
  mpz_class out;
  // set_str reports failure for a text that is not wholly a decimal integer; such a text then
  // counts as 0, so factorialBig("abc", "1") gives "1".
  if (out.set_str(text.toStdString(), 10) != 0) out = 0;
  return out;
}

}  // namespace

QStringList Utils::zodiac() const { return Zodiac(); }
QStringList Utils::constellation() const { return Constellation(); }
QStringList Utils::numSymbols() const { return kelto::app::numSymbols(); }
QStringList Utils::chartNames() const { return kelto::app::chartNames(); }
double Utils::pixelsPerInch() const { return kPixelsPerInch; }

qint64 Utils::factorial(qint64 n, qint64 m) const { return kelto::app::factorial(n, m); }
qint64 Utils::combine(qint64 n, qint64 k) const { return kelto::app::combine(n, k); }
QString Utils::factorialBig(const QString& n, const QString& m) const {
  return QString::fromStdString(kelto::app::factorialBig(Big(n), Big(m)).get_str());
}
QString Utils::combineBig(qint64 n, qint64 k) const {
  return QString::fromStdString(kelto::app::combineBig(n, k).get_str());
}

// Each number is boxed in a QVariant so that script receives an ordinary list; an impossible
// request yields an empty one.
QVariantList Utils::randomizer(int n, int count) const {
  QVariantList out;
  for (int v : kelto::app::randomizer(n, count)) out.append(v);
  return out;
}

QVariantList Utils::rangeInt(int a, int b) const {
  QVariantList out;
  for (int v : kelto::app::rangeInt(a, b)) out.append(v);
  return out;
}

QStringList Utils::rangeString(int n) const { return kelto::app::rangeString(n); }
QStringList Utils::rangeString1(int n) const { return kelto::app::rangeString1(n); }

QVariantList Utils::rangeBool(int n) const {
  QVariantList out;
  // Taking v as bool turns the proxy element of std::vector<bool> into a real bool before it is
  // boxed.
  for (bool v : kelto::app::rangeBool(n)) out.append(v);
  return out;
}

QString Utils::uuid() const { return kelto::app::uuid(); }

QString Utils::formatDate(const QDateTime& t) const { return kelto::app::formatDate(t); }
QString Utils::formatDateMM(const QDateTime& t) const { return kelto::app::formatDateMM(t); }
QString Utils::formatDateMD(const QDateTime& t) const { return kelto::app::formatDateMD(t); }
QString Utils::formatDateHM(const QDateTime& t) const { return kelto::app::formatDateHM(t); }
QString Utils::formatDateTime(const QDateTime& t) const { return kelto::app::formatDateTime(t); }
QString Utils::formatTime(const QDateTime& t) const { return kelto::app::formatTime(t); }
QString Utils::formatCurrency(qint64 amount) const { return kelto::app::formatCurrency(amount); }
QString Utils::humanBytes(double bytes) const {
  // The cast drops any fraction before formatting: 1536.9 becomes 1536 and shows as "1.50 KiB".
  return kelto::app::humanBytes(static_cast<std::int64_t>(bytes));
}
QVariant Utils::intInputValue(const QString& text, qint64 max) const {
  const std::optional<std::int64_t> n = IntInputValue(text, max);
  // A variant holding nullptr reaches script as null, whereas an empty QVariant would arrive as
  // undefined.
  return n ? QVariant::fromValue(static_cast<qint64>(*n)) : QVariant::fromValue(nullptr);
}
QStringList Utils::splitByLength(const QString& text, int length) const {
  return kelto::app::splitByLength(text, length);
}

double Utils::widthPx(QQuickItem* item) const { return WindowSize(item).width(); }
double Utils::heightPx(QQuickItem* item) const { return WindowSize(item).height(); }
double Utils::diagonalPx(QQuickItem* item) const { return DiagonalPx(WindowSize(item)); }
double Utils::diagonalInches(QQuickItem* item) const {
  // Uses the fixed 96 logical pixels per inch, not the real density of the screen: 768 × 576 has a
  // diagonal of 960, so 10 inches.
  return DiagonalPx(WindowSize(item)) / kPixelsPerInch;
}
bool Utils::isLandscape(QQuickItem* item) const { return IsLandscape(WindowSize(item)); }
bool Utils::isTablet(QQuickItem* item) const { return IsTablet(WindowSize(item).width()); }
bool Utils::isMobileLScreen(QQuickItem* item) const {
  return IsMobileLScreen(WindowSize(item).width());
}
double Utils::wrapCellWidth(double width, int count, double min_width) const {
  return WrapCellWidth(width, count, min_width);
}

QString Utils::gameName(int game) const {
  const std::optional<ID> id = GameFromIndex(game);
  return id ? DisplayName(*id) : QString();
}

QColor Utils::chartColor(int n) const { return kelto::app::chartColor(n); }
QColor Utils::randomColor(int n) const { return kelto::app::randomColor(n); }
QColor Utils::fromHex(const QString& text) const {
  // The exception must not travel into the QML engine, so it is caught here and raised again as a
  // script error. Without an engine for this object, the caller just gets an invalid colour.
  try {
    return kelto::app::fromHex(text);
  } catch (const Error& e) {
    if (QJSEngine* engine = qjsEngine(this)) engine->throwError(QString::fromUtf8(e.what()));
    return {};
  }
}
QString Utils::toHex(const QColor& color) const { return kelto::app::toHex(color); }
QColor Utils::darken(const QColor& color) const { return kelto::app::darken(color); }
bool Utils::isLightColor(const QColor& color) const { return IsLightColor(color); }
QColor Utils::onColor(const QColor& color, const QColor& ground) const {
  return OnColor(color, ground);
}

}  // namespace kelto::app
