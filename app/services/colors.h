#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <vector>

// The fixed colour tables of the program and the hexadecimal colour texts. Tables are built
// on first use and read-only afterwards.
namespace kelto::app {

// A colour swatch: its primary value (shade 500) and the shades 50, 100, 200, …, 900.
struct Swatch {
  static constexpr std::array<int, 10> kShades = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};

  QRgb primary = 0;
  std::array<QRgb, 10> shades{};

  // The shade of that number (50 … 900); the primary value for any other number.
  QRgb shade(int number) const;
};

// The Material design swatches: red, pink, purple, deepPurple, indigo, blue, lightBlue, cyan, teal,
// green, lightGreen, lime, yellow, amber, orange, deepOrange, brown, grey, blueGrey.
enum class Material : int {
  kRed,
  kPink,
  kPurple,
  kDeepPurple,
  kIndigo,
  kBlue,
  kLightBlue,
  kCyan,
  kTeal,
  kGreen,
  kLightGreen,
  kLime,
  kYellow,
  kAmber,
  kOrange,
  kDeepOrange,
  kBrown,
  kGrey,
  kBlueGrey,
};
const Swatch& MaterialSwatch(Material name);

// A swatch built from its shade 500: each channel c gives a light shade c·p + 255·(1 − p)
// (50: 0.12, 100: 0.30, 200: 0.50, 300: 0.70, 400: 0.85) and a dark shade c·p + d·(1 − p)
// with d = ⌊c·c / 255⌋ (600: 0.87, 700: 0.70, 800: 0.54, 900: 0.25), rounded half up.
Swatch CustomSwatch(QRgb primary);

// The primary-colour palette: 18 Material swatches, then 45 custom ones (63).
const std::vector<Swatch>& MPrimaries();
// The chart palette: 17 Material swatches, then the custom swatches of MPrimaries (62).
const std::vector<Swatch>& ChartPalette();
// The random-colour list (31).
const std::vector<QRgb>& RandomColors();

// Entry n modulo 62 of the chart palette; a random entry for a negative n (Rnd()).
QColor chartColor(int n);
// Entry n modulo 31 of the random-colour list; a random entry for a negative n.
QColor randomColor(int n);

// "" gives 0x00000000; a text of 6 or 7 characters gets the alpha "ff" in front, the first
// "#" is dropped, the rest is read as hexadecimal ARGB. Throws kelto::Error when it is not.
QColor fromHex(const QString& text);
// "#aarrggbb", lower case.
QString toHex(const QColor& color);
// Red, green and blue × 0.6, rounded half away from zero; alpha kept.
QColor darken(const QColor& color);

// The brightness estimate of a colour: light when (relative luminance + 0.05)² > 0.15.
bool IsLightColor(const QColor& color);
// Black over a colour that, blended over `ground`, is light; white otherwise.
QColor OnColor(const QColor& color, const QColor& ground);

}  // namespace kelto::app
