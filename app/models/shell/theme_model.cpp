/*
 * Keeps the look of the current game (dark mode, style, custom colour) and turns it into the
 * colours that theme() returns. init() reads the settings box, picks the stored game and calls
 * load(), which reads that game's own keys; changing the game takes the same path through load().
 * Each change method updates the member, writes the key of the current game and emits changed().
 * The free functions at the end do the colour arithmetic behind textOn() and readable().
 */
#include "models/shell/theme_model.h"

#include <QLoggingCategory>
#include <QMetaEnum>
#include <algorithm>
#include <cmath>

#include "lib/error.h"
#include "services/settings_key.h"
#include "wire/wire.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcTheme, "kelto.theme")

// The game whose value name is `name`, compared in lower case.
std::optional<ID> GameByValueName(const QString& name) {
  // Both sides are lowered, so a stored name matches whatever its case; an unknown name gives
  // nullopt, which init() answers with IdP3.
  const QString lower = name.toLower();
  for (int i = 0; i < kGameCount; ++i) {
    const ID game = static_cast<ID>(i);
    if (ValueName(game).toLower() == lower) return game;
  }
  return std::nullopt;
}

// The 200 shade of a colour: the accent that reads on a dark surface.
QRgb DarkAccent(QRgb primary) { return CustomSwatch(primary).shade(200); }

}  // namespace

ThemeModel::ThemeModel(Storage& storage, QObject* parent)
    : QObject(parent), box_(storage, QString::fromLatin1(SettingsKey::kBoxTheme), this) {}

void ThemeModel::init(Callback<Unit> done) {
  palette_.clear();
  for (const Swatch& s : MPrimaries()) palette_.emplace(s.primary, s);
  // When the read fails, the settings members stay as they were, changed() is not emitted and
  // `done` gets the error. `done` may be empty.
  box_.init([this, done = std::move(done)](Outcome<Unit> read) {
    if (!read.ok()) {
      if (done) done(std::move(read));
      return;
    }
    // Nothing of an earlier read stays (the server may be another one now).
    chart_id_ = ID::IdP3;
    // These need a reset here because load() leaves them alone when the game has no stored value;
    // the other flags fall back to false in load() itself.
    m3_ = stored_m3_ = false;
    primary_color_value_ = kDefaultPrimary;
    if (const Json* v = box_.get(QString::fromLatin1(SettingsKey::kThemeDiscover))) {
      const std::optional<ID> game =
          v->is_string() ? GameByValueName(wire::ToQ(v->get<std::string>())) : std::nullopt;
      if (game) {
        chart_id_ = *game;
      } else {
        qCWarning(lcTheme) << "stored current game" << wire::ToQ(v->dump())
                           << "names no game; IdP3 is used";
      }
    }
    load();
    if (done) done(Unit{});
  });
}

// A value of the wrong kind is logged and then looks like a missing one, so one bad setting does
// not stop the rest from loading.
std::optional<bool> ThemeModel::readBool(const QString& key) const {
  try {
    return box_.getBool(key);
  } catch (const Error& e) {
    qCWarning(lcTheme) << e.what() << "- the default is used";
    return std::nullopt;
  }
}

// Without a stored value, the style and the primary colour carry over from the game shown before,
// while dark mode and the custom theme go back to false.
void ThemeModel::load() {
  if (const auto v = readBool(SettingsKey::m3(chart_id_))) m3_ = stored_m3_ = *v;
  dark_mode_ = readBool(SettingsKey::darkMode(chart_id_)).value_or(false);
  custom_theme_ = readBool(SettingsKey::customTheme(chart_id_)).value_or(false);
  try {
    if (const auto v = box_.getInt(SettingsKey::primaryColor(chart_id_))) {
      primary_color_value_ = static_cast<QRgb>(*v);
    }
  } catch (const Error& e) {
    qCWarning(lcTheme) << e.what() << "- the primary colour is kept";
  }
  show_performance_overlay_ = readBool(QStringLiteral("showPerformanceOverlay")).value_or(false);
  emit changed();
}

void ThemeModel::changeChartID(std::optional<ID> game) {
  // Must come before load(), which builds its keys from `chart_id_`. load() also emits changed().
  chart_id_ = game.value_or(ID::IdP3);
  box_.put(QString::fromLatin1(SettingsKey::kThemeDiscover), wire::ToStd(ValueName(chart_id_)));
  load();
}

// An undefined or null value selects the default game; a value that is no number or no game index
// is logged and changes nothing.
void ThemeModel::ChangeChartID(const QVariant& game) {
  if (!game.isValid() || game.isNull()) return changeChartID(std::nullopt);
  bool ok = false;
  const int index = game.toInt(&ok);
  const std::optional<ID> id = ok ? GameFromIndex(index) : std::nullopt;
  if (!id) {
    qCWarning(lcTheme) << "ChangeChartID: not a game:" << game;
    return;
  }
  changeChartID(id);
}

void ThemeModel::changePrimaryColor(const QColor& color) {
  primary_color_value_ = color.rgba();
  // Stored as 64 bits because an opaque colour does not fit a signed 32-bit integer: 0xFF000000 is
  // already 4278190080. load() casts it back.
  box_.put(SettingsKey::primaryColor(chart_id_), static_cast<qint64>(primary_color_value_));
  emit changed();
}

void ThemeModel::changeCustomTheme(bool on) {
  custom_theme_ = on;
  box_.put(SettingsKey::customTheme(chart_id_), on);
  emit changed();
}

void ThemeModel::changeM3(bool on) {
  m3_ = stored_m3_ = on;
  box_.put(SettingsKey::m3(chart_id_), on);
  emit changed();
}

// With a stored style of false, switching on gives `m3_` true and switching off gives false again;
// the style's own key is not written.
void ThemeModel::changeDarkMode(bool on) {
  dark_mode_ = on;
  // Dark mode takes the new style in memory only; off again, the stored choice is back.
  m3_ = on || stored_m3_;
  box_.put(SettingsKey::darkMode(chart_id_), on);
  emit changed();
}

// The match is on the full ARGB value, so a palette colour with another alpha is not found and
// gives deep orange.
Swatch ThemeModel::getPrimarySwatch(const QColor& color) const {
  if (auto it = palette_.find(color.rgba()); it != palette_.end()) return it->second;
  return MaterialSwatch(Material::kDeepOrange);
}

ThemeModel::ThemeData ThemeModel::theme() const {
  ThemeData out;
  out.dark = dark_mode_;
  if (dark_mode_) {
    // Seeded from deep orange (the toolkit's default version), or from the custom colour
    // with the new style.
    out.primary = custom_theme_ ? primary_color_value_ : kDefaultPrimary;
    // In dark mode the style follows the custom theme, not `m3_`.
    out.material3 = custom_theme_;
    out.accent = DarkAccent(out.primary);
    return out;
  }
  // The swatch is set in the first and last branch; the middle one has none and returns early, so
  // the dereference below is valid.
  if (!custom_theme_) {
    out.swatch = MaterialSwatch(Material::kDeepOrange);
    out.material3 = m3_;
  } else if (m3_) {
    out.primary = primary_color_value_;
    out.accent = primary_color_value_;
    out.material3 = true;
    return out;
  } else {
    out.swatch = getPrimarySwatch(primaryColor());
  }
  out.primary = out.swatch->primary;
  out.accent = out.swatch->primary;
  return out;
}

QVariantList ThemeModel::swatches() const {
  QVariantList out;
  for (const Swatch& s : MPrimaries()) out.append(QColor::fromRgba(s.primary));
  return out;
}

QColor ThemeModel::textOn(const QColor& fill) const {
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
  const QRgb dark = qRgb(0x21, 0x21, 0x21);
  // The fill's alpha is dropped. On a tie white wins; on a white fill the ratios are 1 and about
  // 16, so the dark text is taken.
  const QRgb f = fill.rgb();
  return QColor::fromRgb(ContrastRatio(f, white) >= ContrastRatio(f, dark) ? white : dark);
}

QColor ThemeModel::readable(const QColor& colour, const QColor& fill, qreal ratio) const {
  return QColor::fromRgba(Readable(colour.rgba(), fill.rgb(), ratio));
}

QRgb Readable(QRgb colour, QRgb fill, double ratio) {
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
  const QRgb black = qRgb(0, 0, 0);
  const int toward = ContrastRatio(fill, white) >= ContrastRatio(fill, black) ? 255 : 0;
  // Mixed in steps of 1/32: the first mix that reads is the closest to the colour.
  for (int step = 0; step < 32; ++step) {
    // Adding 16 rounds the division: channel 100 toward 255 at step 8 gives 100 + 1256 / 32 = 139.
    // Step 0 leaves the colour unchanged, so one that already reads is returned as it is.
    const auto mix = [step, toward](int c) { return c + ((toward - c) * step + 16) / 32; };
    const QRgb mixed =
        qRgba(mix(qRed(colour)), mix(qGreen(colour)), mix(qBlue(colour)), qAlpha(colour));
    if (ContrastRatio(mixed, fill) >= ratio) return mixed;
  }
  // The end of the scale is returned even if it misses `ratio`, so a demand that cannot be met
  // still ends. The alpha is kept.
  return qRgba(toward, toward, toward, qAlpha(colour));
}

// `under` counts as opaque and so does the result. With alpha 128, 200 over 100 gives (25600 +
// 12700) / 255 = 150.
QRgb Over(QRgb top, QRgb under) {
  const int a = qAlpha(top);
  const auto mix = [a](int t, int u) { return (t * a + u * (255 - a)) / 255; };
  return qRgb(mix(qRed(top), qRed(under)), mix(qGreen(top), qGreen(under)),
              mix(qBlue(top), qBlue(under)));
}

// The WCAG contrast ratio, the same in either order and blind to alpha. It runs from 1 for equal
// colours to 1.05 / 0.05 = 21 for black and white; the 0.05 also keeps the divisor above zero.
double ContrastRatio(QRgb a, QRgb b) {
  const auto luminance = [](QRgb c) {
    const auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace kelto::app
