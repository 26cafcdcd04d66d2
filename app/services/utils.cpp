/*
 * Backs the screens with number, date, list and image helpers, nearly all of them stateless. The
 * exception is random drawing: Rnd, SeedRnd, RndBelow and randomizer share one generator, created
 * on first use unless SeedRnd has already set it. Counting builds combinations from partial
 * factorials, in 64 bits or in GMP integers. Image splitting first works out the tile rectangles
 * and then encodes each cut piece as PNG, so both steps use the same geometry.
 */
#include "services/utils.h"

#include "services/png_writer.h"

#include <QBuffer>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace kelto::app {

namespace {

// Starts as a null pointer, which is how Rnd tells that nothing has seeded it yet; the reference
// lets SeedRnd replace the whole generator.
std::unique_ptr<std::mt19937_64>& Generator() {
  static std::unique_ptr<std::mt19937_64> generator;
  return generator;
}

}  // namespace

// Stops at 2 because a factor of 1 changes nothing: (5, 4) gives 5 × 4 = 20, and (5, 6) never
// enters the loop and gives 1.
std::int64_t factorial(std::int64_t n, std::int64_t m) {
  std::int64_t out = 1;
  for (std::int64_t i = n; i >= std::max<std::int64_t>(m, 2); --i) out *= i;
  return out;
}

std::int64_t combine(std::int64_t n, std::int64_t k) {
  if (n < k || k < 0) return 0;
  // Only the top k factors of n! are multiplied: C(33, 6) = (33 × … × 28) / 6! = 797448960 / 720 =
  // 1107568. The division is exact.
  return factorial(n, n - k + 1) / factorial(k, 1);
}

mpz_class factorialBig(const mpz_class& n, const mpz_class& m) {
  mpz_class out = 1;
  // Keeps zero and negative factors out of the product when m is below 2.
  const mpz_class low = m < 2 ? mpz_class(2) : m;
  for (mpz_class i = n; i >= low; --i) out *= i;
  return out;
}

mpz_class combineBig(std::int64_t n, std::int64_t k) {
  if (n < k || k < 0) return 0;
  const mpz_class big_n(static_cast<long>(n));
  const mpz_class big_k(static_cast<long>(k));
  return mpz_class(factorialBig(big_n, big_n - big_k + 1) / factorialBig(big_k, 1));
}

std::mt19937_64& Rnd() {
  auto& generator = Generator();
  if (!generator) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    generator = std::make_unique<std::mt19937_64>(static_cast<std::uint64_t>(ms.count()));
  }
  return *generator;
}

// Destroys the old generator, so a reference kept from an earlier Rnd() call dangles; RndBelow
// fetches it afresh for each draw.
void SeedRnd(std::uint64_t seed) { Generator() = std::make_unique<std::mt19937_64>(seed); }

// The distribution includes both ends, hence n − 1.
int RndBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Rnd()); }

std::vector<int> randomizer(int n, int count) {
  // Past this check n ≥ count ≥ 1, so RndBelow gets a positive n and the loop below can find
  // enough unused numbers.
  if (n < count || count <= 0) return {};
  std::vector<int> out;
  out.reserve(static_cast<size_t>(count));
  std::vector<bool> taken(static_cast<size_t>(n), false);
  while (static_cast<int>(out.size()) < count) {
    const int v = RndBelow(n);
    if (taken[static_cast<size_t>(v)]) continue;
    taken[static_cast<size_t>(v)] = true;
    out.push_back(v);
  }
  return out;
}

std::vector<int> rangeInt(int a, int b) {
  std::vector<int> out;
  for (int i = a; i <= b; ++i) out.push_back(i);
  return out;
}

QStringList rangeString(int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i) out.append(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
  return out;
}

QStringList rangeString1(int n) {
  QStringList out;
  for (int i = 0; i <= n; ++i) out.append(QString::number(i));
  return out;
}

// The elements start as false; a negative n is raised to 0 before the cast, which would otherwise
// make it a huge size.
std::vector<bool> rangeBool(int n) {
  return std::vector<bool>(static_cast<size_t>(std::max(n, 0)));
}

QString uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

FtSet fromText(const QString& name, const QString& text) { return FtSet::fromText(name, text); }

QString formatDate(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd")); }
QString formatDateMM(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM")); }
QString formatDateMD(const QDateTime& t) { return t.toString(QStringLiteral("MM-dd")); }
QString formatDateHM(const QDateTime& t) { return t.toString(QStringLiteral("H:mm")); }
QString formatDateTime(const QDateTime& t) {
  return t.toString(QStringLiteral("yyyy-MM-dd H:mm:ss"));
}
QString formatTime(const QDateTime& t) { return t.toString(QStringLiteral("MM-dd H:mm:ss")); }
QString timeStamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMddHHmmss")); }

QString formatCurrency(std::int64_t amount) {
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude has no
  // signed counterpart.
  const qulonglong magnitude =
      amount < 0 ? 0ULL - static_cast<qulonglong>(amount) : static_cast<qulonglong>(amount);
  const QString digits = QString::number(magnitude);
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits still to come are a multiple of three: 1234567 gets one before
    // index 1 (6 left) and index 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
    out += digits[i];
  }
  return amount < 0 ? u'-' + out : out;
}

QString humanBytes(std::int64_t n) {
  if (n < 1) return QStringLiteral("~");
  static const char* const kUnits[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  // The unit is chosen on the exact count, before the value is rounded to two decimals.
  int k = 0;
  double scale = 1;
  // For 1536 one step gives scale 1024 and "1.50 KiB"; k stops at 4, the last entry of kUnits.
  while (k < 4 && static_cast<double>(n) >= scale * 1024) {
    scale *= 1024;
    ++k;
  }
  return QString::number(static_cast<double>(n) / scale, 'f', 2) + u' ' + QLatin1String(kUnits[k]);
}

QString storageBytes(std::int64_t n) {
  if (n < 1024) return QString::number(std::max<std::int64_t>(n, 0)) + QStringLiteral(" B");
  return humanBytes(n);
}

QStringList splitByLength(const QString& text, int length) {
  QStringList out;
  // A length of 0 would never advance the loop.
  if (length < 1) return out;
  for (qsizetype i = 0; i < text.size(); i += length) out.append(text.mid(i, length));
  return out;
}

std::optional<std::vector<QRect>> SplitRects(const QSize& size, int rows, int columns) {
  if (rows < 1 || columns < 1 || size.isEmpty()) return std::nullopt;
  const int tile_w = static_cast<int>(std::lround(static_cast<double>(size.width()) / columns));
  const int tile_h = static_cast<int>(std::lround(static_cast<double>(size.height()) / rows));
  if (tile_w < 1 || tile_h < 1) return std::nullopt;
  const QRect whole(QPoint(0, 0), size);
  std::vector<QRect> out;
  out.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // Rounding up can push the last tiles past the edge, or wholly beyond it.
      const QRect tile = QRect(c * tile_w, r * tile_h, tile_w, tile_h).intersected(whole);
      // Width 3 in 5 columns rounds 0.6 up to 1, so the fourth tile starts at x = 3, outside the
      // picture, and the whole split is refused.
      if (tile.isEmpty()) return std::nullopt;
      out.push_back(tile);
    }
  }
  return out;
}

std::vector<QByteArray> splitImage(const QImage& image, int rows, int columns) {
  std::vector<QByteArray> out;
  const std::optional<std::vector<QRect>> tiles = SplitRects(image.size(), rows, columns);
  if (!tiles) return out;
  for (const QRect& tile : *tiles) out.push_back(EncodePng(image.copy(tile)));
  return out;
}

std::optional<std::int64_t> IntInputValue(const QString& text, std::int64_t max) {
  bool ok = false;
  // ok turns false for non-digits and for values beyond 64 bits.
  const std::int64_t n = text.trimmed().toLongLong(&ok, 10);
  if (!ok || n <= 0) return std::nullopt;
  return max < 1 ? n : std::min(n, max);
}

const QStringList& Zodiac() {
  static const QStringList kList =
      QStringLiteral("鼠 牛 虎 兔 龙 蛇 马 羊 猴 鸡 狗 猪").split(u' ');
  return kList;
}

const QStringList& Constellation() {
  static const QStringList kList =
      QStringLiteral(
          "白羊座 金牛座 双子座 巨蟹座 狮子座 室女座 天秤座 天蝎座 人马座 摩羯座 宝瓶座 双鱼座")
          .split(u' ');
  return kList;
}

const QStringList& numSymbols() {
  static const QStringList kList = [] {
    // The empty entry at index 0 makes the index equal the step number.
    QStringList out{QString()};
    // U+2474 PARENTHESIZED DIGIT ONE … U+2487 PARENTHESIZED NUMBER TWENTY.
    for (char16_t c = 0x2474; c <= 0x2487; ++c) out.append(QString(QChar(c)));
    return out;
  }();
  return kList;
}

const QStringList& chartNames() {
  static const QStringList kList =
      QStringLiteral("折线图 柱状图 号码走势 遗漏数据 遗漏走势").split(u' ');
  return kList;
}

double DiagonalPx(const QSizeF& size) { return std::hypot(size.width(), size.height()); }

double WrapCellWidth(double width, int count, double min_width) {
  if (width <= 0 || !std::isfinite(width)) width = 360;
  if (count < 1) return width;
  const double cell = width / count;
  if (cell >= min_width || min_width <= 0) return cell;
  // As many columns as fit at min_width, at least one: 360 with a minimum of 100 gives 3 columns
  // of 120.
  return width / std::max(1.0, std::floor(width / min_width));
}

}  // namespace kelto::app
