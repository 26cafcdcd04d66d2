/*
 * Builds the colour palettes from constant tables, picks entries from them by number, and
 * converts, darkens and rates single colours. MaterialSwatch copies table rows and CustomSwatch
 * computes shades from one colour; MPrimaries and ChartPalette join the results of both, while
 * RandomColors keeps primaries only. Each list is a function-local static, filled on the first
 * call and then handed out by const reference, so the references stay valid until the program
 * ends. chartColor and randomColor turn a number into a position in their list, and OnColor relies
 * on IsLightColor for its choice between black and white.
 */
#include "services/colors.h"

#include <algorithm>
#include <cmath>

#include "lib/error.h"
#include "wire/wire.h"
#include "services/utils.h"

namespace kelto::app {

namespace {

// The Material design palette, shades 50 … 900, in the order of enum Material.
constexpr QRgb kMaterial[][10] = {
    {0xFFFFEBEE, 0xFFFFCDD2, 0xFFEF9A9A, 0xFFE57373, 0xFFEF5350, 0xFFF44336, 0xFFE53935, 0xFFD32F2F,
     0xFFC62828, 0xFFB71C1C},
    {0xFFFCE4EC, 0xFFF8BBD0, 0xFFF48FB1, 0xFFF06292, 0xFFEC407A, 0xFFE91E63, 0xFFD81B60, 0xFFC2185B,
     0xFFAD1457, 0xFF880E4F},
    {0xFFF3E5F5, 0xFFE1BEE7, 0xFFCE93D8, 0xFFBA68C8, 0xFFAB47BC, 0xFF9C27B0, 0xFF8E24AA, 0xFF7B1FA2,
     0xFF6A1B9A, 0xFF4A148C},
    {0xFFEDE7F6, 0xFFD1C4E9, 0xFFB39DDB, 0xFF9575CD, 0xFF7E57C2, 0xFF673AB7, 0xFF5E35B1, 0xFF512DA8,
     0xFF4527A0, 0xFF311B92},
    {0xFFE8EAF6, 0xFFC5CAE9, 0xFF9FA8DA, 0xFF7986CB, 0xFF5C6BC0, 0xFF3F51B5, 0xFF3949AB, 0xFF303F9F,
     0xFF283593, 0xFF1A237E},
    {0xFFE3F2FD, 0xFFBBDEFB, 0xFF90CAF9, 0xFF64B5F6, 0xFF42A5F5, 0xFF2196F3, 0xFF1E88E5, 0xFF1976D2,
     0xFF1565C0, 0xFF0D47A1},
    {0xFFE1F5FE, 0xFFB3E5FC, 0xFF81D4FA, 0xFF4FC3F7, 0xFF29B6F6, 0xFF03A9F4, 0xFF039BE5, 0xFF0288D1,
     0xFF0277BD, 0xFF01579B},
    {0xFFE0F7FA, 0xFFB2EBF2, 0xFF80DEEA, 0xFF4DD0E1, 0xFF26C6DA, 0xFF00BCD4, 0xFF00ACC1, 0xFF0097A7,
     0xFF00838F, 0xFF006064},
    {0xFFE0F2F1, 0xFFB2DFDB, 0xFF80CBC4, 0xFF4DB6AC, 0xFF26A69A, 0xFF009688, 0xFF00897B, 0xFF00796B,
     0xFF00695C, 0xFF004D40},
    {0xFFE8F5E9, 0xFFC8E6C9, 0xFFA5D6A7, 0xFF81C784, 0xFF66BB6A, 0xFF4CAF50, 0xFF43A047, 0xFF388E3C,
     0xFF2E7D32, 0xFF1B5E20},
    {0xFFF1F8E9, 0xFFDCEDC8, 0xFFC5E1A5, 0xFFAED581, 0xFF9CCC65, 0xFF8BC34A, 0xFF7CB342, 0xFF689F38,
     0xFF558B2F, 0xFF33691E},
    {0xFFF9FBE7, 0xFFF0F4C3, 0xFFE6EE9C, 0xFFDCE775, 0xFFD4E157, 0xFFCDDC39, 0xFFC0CA33, 0xFFAFB42B,
     0xFF9E9D24, 0xFF827717},
    {0xFFFFFDE7, 0xFFFFF9C4, 0xFFFFF59D, 0xFFFFF176, 0xFFFFEE58, 0xFFFFEB3B, 0xFFFDD835, 0xFFFBC02D,
     0xFFF9A825, 0xFFF57F17},
    {0xFFFFF8E1, 0xFFFFECB3, 0xFFFFE082, 0xFFFFD54F, 0xFFFFCA28, 0xFFFFC107, 0xFFFFB300, 0xFFFFA000,
     0xFFFF8F00, 0xFFFF6F00},
    {0xFFFFF3E0, 0xFFFFE0B2, 0xFFFFCC80, 0xFFFFB74D, 0xFFFFA726, 0xFFFF9800, 0xFFFB8C00, 0xFFF57C00,
     0xFFEF6C00, 0xFFE65100},
    {0xFFFBE9E7, 0xFFFFCCBC, 0xFFFFAB91, 0xFFFF8A65, 0xFFFF7043, 0xFFFF5722, 0xFFF4511E, 0xFFE64A19,
     0xFFD84315, 0xFFBF360C},
    {0xFFEFEBE9, 0xFFD7CCC8, 0xFFBCAAA4, 0xFFA1887F, 0xFF8D6E63, 0xFF795548, 0xFF6D4C41, 0xFF5D4037,
     0xFF4E342E, 0xFF3E2723},
    {0xFFFAFAFA, 0xFFF5F5F5, 0xFFEEEEEE, 0xFFE0E0E0, 0xFFBDBDBD, 0xFF9E9E9E, 0xFF757575, 0xFF616161,
     0xFF424242, 0xFF212121},
    {0xFFECEFF1, 0xFFCFD8DC, 0xFFB0BEC5, 0xFF90A4AE, 0xFF78909C, 0xFF607D8B, 0xFF546E7A, 0xFF455A64,
     0xFF37474F, 0xFF263238},
};

// Shade 500 of the custom swatches of MPrimaries, in order.
constexpr QRgb kCustom[] = {
    0xFF26A69A, 0xFF990000, 0xFFB45F06, 0xFF38761D, 0xFF134F5C, 0xFF0B5394, 0xFF351C75, 0xFF741B47,
    0xFFF4CCCC, 0xFFFFF2CC, 0xFFD9EAD3, 0xFFD0E0E3, 0xFFD9D2E9, 0xFFEAD1DC, 0xFFEA9999, 0xFFF9CB9C,
    0xFFFFE599, 0xFFB6D7A8, 0xFFA2C4C9, 0xFF9FC5E8, 0xFFD5A6BD, 0xFF660000, 0xFF783F04, 0xFF7F6000,
    0xFF274E13, 0xFF0C343D, 0xFF073763, 0xFF20124D, 0xFF4C1130, 0xFFCC0000, 0xFFE69138, 0xFFF1C232,
    0xFF6AA84F, 0xFF45818E, 0xFF3D85C6, 0xFF674EA7, 0xFFA64D79, 0xFFE06666, 0xFFF6B26B, 0xFFFFD966,
    0xFF93C47D, 0xFF76A5AF, 0xFF6FA8DC, 0xFF8E7CC3, 0xFFC27BA0,
};

using M = Material;

// Enum order without kGrey.
constexpr M kPrimaryOrder[] = {
    M::kRed,       M::kPink,  M::kPurple, M::kDeepPurple, M::kIndigo,     M::kBlue,
    M::kLightBlue, M::kCyan,  M::kTeal,   M::kGreen,      M::kLightGreen, M::kLime,
    M::kYellow,    M::kAmber, M::kOrange, M::kDeepOrange, M::kBrown,      M::kBlueGrey,
};

// Leaves out kLightBlue and kLightGreen. The order decides which colour chartColor gives to a
// number, so moving an entry recolours the charts.
constexpr M kChartOrder[] = {
    M::kBlue,       M::kRed,    M::kYellow, M::kGreen, M::kPurple,   M::kCyan,
    M::kDeepOrange, M::kLime,   M::kIndigo, M::kPink,  M::kTeal,     M::kDeepPurple,
    M::kAmber,      M::kOrange, M::kGrey,   M::kBrown, M::kBlueGrey,
};

constexpr M kRandomOrder[] = {
    M::kGrey,       M::kRed,        M::kBlue,  M::kPink,     M::kIndigo, M::kPurple,
    M::kDeepPurple, M::kCyan,       M::kTeal,  M::kGreen,    M::kLime,   M::kAmber,
    M::kOrange,     M::kDeepOrange, M::kBrown, M::kBlueGrey,
};

// Follow the 16 primaries of kRandomOrder in RandomColors, so randomColor(16) is the first of
// these.
constexpr QRgb kRandomExtra[] = {
    0xFFDC8A78, 0xFFDD7878, 0xFFEA76CB, 0xFF8839EF, 0xFFD20F39, 0xFFE64553, 0xFFFE640B, 0xFFDF8E1D,
    0xFF40A02B, 0xFF179299, 0xFF04A5E5, 0xFF209FB5, 0xFF1E66F5, 0xFF7287FD, 0xFF4C4F69,
};

// Accepts ASCII digits only; QChar::isDigit would also take the digits of other scripts.
bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The % of C++ keeps the sign of the left operand, hence the second step: Mod(-1, 62) is (-1 + 62)
// % 62 = 61. The size must not be zero.
int Mod(int n, int size) { return ((n % size) + size) % size; }

}  // namespace

QRgb Swatch::shade(int number) const {
  for (size_t i = 0; i < kShades.size(); ++i) {
    if (kShades[i] == number) return shades[i];
  }
  return primary;
}

// The enum value is used directly as the row index, so the enumerators and the rows of kMaterial
// must keep the same order and number; there is no range check.
const Swatch& MaterialSwatch(Material name) {
  static const std::vector<Swatch> kSwatches = [] {
    std::vector<Swatch> out;
    for (const auto& row : kMaterial) {
      Swatch s;
      // Index 5 of a row is shade 500, matching kShades.
      s.primary = row[5];
      std::copy(std::begin(row), std::end(row), s.shades.begin());
      out.push_back(s);
    }
    return out;
  }();
  return kSwatches[static_cast<size_t>(name)];
}

Swatch CustomSwatch(QRgb primary) {
  static constexpr double kWeights[10] = {0.12, 0.30, 0.50, 0.70, 0.85, 1, 0.87, 0.70, 0.54, 0.25};
  Swatch s;
  s.primary = primary;
  for (size_t i = 0; i < 10; ++i) {
    const double p = kWeights[i];
    auto channel = [&](int c) {
      if (i == 5) return c;
      // Light shades move towards white, dark ones towards the channel's own square. For c = 204
      // shade 50 is 204 · 0.12 + 255 · 0.88 = 248.88, so 249; shade 700 has d = 163 and gives
      // 142.8 + 48.9 = 191.7, so 192.
      const double toward = i < 5 ? 255.0 : std::floor(c * c / 255.0);
      return RoundHalfUp(c * p + toward * (1 - p));
    };
    // qRgb sets the alpha to 255, so the shades are opaque whatever alpha the primary has.
    s.shades[i] = qRgb(channel(qRed(primary)), channel(qGreen(primary)), channel(qBlue(primary)));
  }
  return s;
}

const std::vector<Swatch>& MPrimaries() {
  static const std::vector<Swatch> kList = [] {
    std::vector<Swatch> out;
    for (M m : kPrimaryOrder) out.push_back(MaterialSwatch(m));
    for (QRgb c : kCustom) out.push_back(CustomSwatch(c));
    return out;
  }();
  return kList;
}

const std::vector<Swatch>& ChartPalette() {
  static const std::vector<Swatch> kList = [] {
    std::vector<Swatch> out;
    for (M m : kChartOrder) out.push_back(MaterialSwatch(m));
    for (QRgb c : kCustom) out.push_back(CustomSwatch(c));
    return out;
  }();
  return kList;
}

const std::vector<QRgb>& RandomColors() {
  static const std::vector<QRgb> kList = [] {
    std::vector<QRgb> out;
    for (M m : kRandomOrder) out.push_back(MaterialSwatch(m).primary);
    for (QRgb c : kRandomExtra) out.push_back(c);
    return out;
  }();
  return kList;
}

QColor chartColor(int n) {
  const auto& list = ChartPalette();
  const int size = static_cast<int>(list.size());
  // Numbers past the end wrap round: 62 gives entry 0 again. Entries 0 to 16 are Material
  // primaries, so 18 is the second custom colour, 0xFF990000.
  const int i = n < 0 ? RndBelow(size) : Mod(n, size);
  return QColor::fromRgba(list[static_cast<size_t>(i)].primary);
}

QColor randomColor(int n) {
  const auto& list = RandomColors();
  const int size = static_cast<int>(list.size());
  const int i = n < 0 ? RndBelow(size) : Mod(n, size);
  return QColor::fromRgba(list[static_cast<size_t>(i)]);
}

QColor fromHex(const QString& text) {
  if (text.isEmpty()) return QColor::fromRgba(0);
  QString hex = text;
  // The length is tested while the "#" is still there: "#1e88e5" becomes "ff#1e88e5" and then
  // "ff1e88e5", the same as "1e88e5" gives. Dropping the "#" first would leave the same result
  // here but turn an eight-character "#" text into a seven-character one that gains an alpha.
  if (hex.size() == 6 || hex.size() == 7) hex.prepend(QStringLiteral("ff"));
  if (const qsizetype hash = hex.indexOf(u'#'); hash >= 0) hex.remove(hash, 1);
  // toUInt alone would accept forms such as a "0x" prefix, so each character is checked first.
  // Eight hexadecimal digits fill 32 bits exactly, so no text that passes can overflow. A lone "#"
  // is empty by now and throws, unlike the empty text above.
  bool ok = !hex.isEmpty() && hex.size() <= 8 &&
            std::all_of(hex.cbegin(), hex.cend(), [](QChar c) { return IsHexDigit(c); });
  const uint value = ok ? hex.toUInt(&ok, 16) : 0;
  if (!ok) throw Error("无效的颜色文本: " + wire::ToStd(text));
  return QColor::fromRgba(value);
}

QString toHex(const QColor& color) {
  // Padding to eight digits keeps the alpha in place when it is small: full transparency over
  // black gives "#00000000".
  return QStringLiteral("#%1").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

QColor darken(const QColor& color) {
  auto channel = [](int c) { return static_cast<int>(std::lround(c * 0.6)); };
  return QColor(channel(color.red()), channel(color.green()), channel(color.blue()), color.alpha());
}

namespace {

// WCAG relative luminance of the sRGB colour (alpha ignored).
double RelativeLuminance(const QColor& color) {
  // Undoes the sRGB gamma for one channel in 0 … 1. The three weights below add up to 1, so black
  // gives 0 and white 1.
  auto linear = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
         0.0722 * linear(color.blueF());
}

}  // namespace

bool IsLightColor(const QColor& color) {
  // The limit corresponds to a luminance of about 0.337. The middle grey 128 has about 0.216, and
  // 0.266² = 0.07, so it counts as dark.
  const double l = RelativeLuminance(color) + 0.05;
  return l * l > 0.15;
}

QColor OnColor(const QColor& color, const QColor& ground) {
  const double a = color.alphaF();
  // Alpha 0 leaves the ground alone to decide, alpha 1 the colour. The alpha of the ground itself
  // is not used.
  auto mix = [a](double over, double under) { return over * a + under * (1 - a); };
  const QColor blended = QColor::fromRgbF(static_cast<float>(mix(color.redF(), ground.redF())),
                                          static_cast<float>(mix(color.greenF(), ground.greenF())),
                                          static_cast<float>(mix(color.blueF(), ground.blueF())));
  return IsLightColor(blended) ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace kelto::app
