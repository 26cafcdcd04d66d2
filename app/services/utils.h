#pragma once

#include <gmpxx.h>

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "wire/chart_records.h"

// The shared helpers of the screens: bet counting, random picks, list builders, formats,
// byte sizes, text and image splitting, the constant lists and the window-size rules.
// Pure functions, safe from any thread, except the process-wide generator (GUI thread only).
namespace kelto::app {

// n × (n − 1) × … × max(m, 2); 1 when n < m or n < 2. 64-bit: exact while the product fits.
std::int64_t factorial(std::int64_t n, std::int64_t m);
// C(n, k) in 64 bits; 0 when n < k or k < 0.
std::int64_t combine(std::int64_t n, std::int64_t k);
mpz_class factorialBig(const mpz_class& n, const mpz_class& m);
mpz_class combineBig(std::int64_t n, std::int64_t k);

// The one process-wide pseudo-random generator (not cryptographic), seeded at first use with
// the current time in milliseconds; also serves the random colours. GUI thread only.
std::mt19937_64& Rnd();
// Restarts the generator from `seed` (tests).
void SeedRnd(std::uint64_t seed);
// A uniform draw in 0 … n − 1 from Rnd(); n must be positive.
int RndBelow(int n);

// `count` distinct integers of 0 … n − 1 in drawing order, redrawing repeats; empty when
// n < count.
std::vector<int> randomizer(int n, int count);
// a, a + 1, …, b.
std::vector<int> rangeInt(int a, int b);
// "01", "02", …, the texts of 1 … n padded to two characters.
QStringList rangeString(int n);
// "0", "1", …, "n".
QStringList rangeString1(int n);
std::vector<bool> rangeBool(int n);
// A random (version 4) UUID without braces.
QString uuid();
// The trend-table chart set of one item per comma-separated key.
FtSet fromText(const QString& name, const QString& text);

// The shared formats (numbers only, so no locale data is involved).
QString formatDate(const QDateTime& t);       // yyyy-MM-dd
QString formatDateMM(const QDateTime& t);     // yyyy-MM
QString formatDateMD(const QDateTime& t);     // MM-dd
QString formatDateHM(const QDateTime& t);     // H:mm
QString formatDateTime(const QDateTime& t);   // yyyy-MM-dd H:mm:ss
QString formatTime(const QDateTime& t);       // MM-dd H:mm:ss
QString formatCurrency(std::int64_t amount);  // #,##0
// yyyyMMddHHmmss: the stamp of saved file names.
QString timeStamp(const QDateTime& t);

// "~" below 1; else the value in the largest unit of 1024 not above it, two decimals, a
// blank and the unit ("", "KiB", "MiB", "GiB", "TiB"; larger counts stay in TiB).
QString humanBytes(std::int64_t n);
// The settings' store sizes: "0 B" for none (and below), whole bytes below 1 KiB ("263 B"),
// else as humanBytes ("64.77 MiB").
QString storageBytes(std::int64_t n);

// Consecutive runs of `length` characters (the last may be shorter); empty for "".
QStringList splitByLength(const QString& text, int length);

// Where the tiles of rows × columns lie in a picture of `size`, row by row from the top, left
// to right. Tile sizes are size / count rounded half away from zero; tiles are cut at the
// picture's edge, and what lies right of or below the whole grid is in no tile. None when
// rows or columns are below 1 or a tile would be 0 pixels wide or high.
std::optional<std::vector<QRect>> SplitRects(const QSize& size, int rows, int columns);
// The tiles of SplitRects as PNG files; empty when it gives none.
std::vector<QByteArray> splitImage(const QImage& image, int rows, int columns);

// What an integer input box accepts: the text (blanks around it allowed) as a decimal integer
// above 0, held to 1 … max when max is 1 or more; none otherwise.
std::optional<std::int64_t> IntInputValue(const QString& text, std::int64_t max);

// The constant lists.
const QStringList& Zodiac();
const QStringList& Constellation();
const QStringList& numSymbols();  // "", "⑴" … "⒇": entry k is the symbol of step k
const QStringList& chartNames();

// Window sizes in logical pixels.
inline constexpr double kPixelsPerInch = 96;
inline bool IsTablet(double width) { return width >= 760; }
inline bool IsMobileLScreen(double width) { return width > 420; }
inline bool IsLandscape(const QSizeF& size) { return size.width() > size.height(); }
double DiagonalPx(const QSizeF& size);

// The cell width of WrapAuto: width / n, or width / floor(width / min) when that is smaller
// than min; 360 stands for an unbounded width.
double WrapCellWidth(double width, int count, double min_width);

}  // namespace kelto::app
