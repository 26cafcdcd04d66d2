#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <map>
#include <optional>

#include "services/colors.h"
#include "wire/game_id.h"
#include "services/outcome.h"
#include "services/storage.h"

namespace kelto::app {

// The look of the program for the current game: per game the new-style (m3), dark-mode and
// custom-theme flags and the custom primary colour, kept in box "theme". The window maps the
// theme data (dark, primary, accent, cardRadius) onto the Material style. Qt 6.4 has no
// Material 3, so the new style selects only the rounder card shape. One instance, made in
// main() and initialised before SettingsModel; GUI thread only.
class ThemeModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(int chartID READ chartIDIndex NOTIFY changed)
  Q_PROPERTY(bool customTheme READ customTheme NOTIFY changed)
  Q_PROPERTY(bool m3 READ m3 NOTIFY changed)
  Q_PROPERTY(bool darkMode READ darkMode NOTIFY changed)
  Q_PROPERTY(QColor primaryColor READ primaryColor NOTIFY changed)
  Q_PROPERTY(bool showPerformanceOverlay READ showPerformanceOverlay NOTIFY changed)
  Q_PROPERTY(bool dark READ dark NOTIFY changed)
  Q_PROPERTY(QColor primary READ primary NOTIFY changed)
  Q_PROPERTY(QColor accent READ accent NOTIFY changed)
  // The labels of the charts' axes, which read at 4.5:1 on the page in either theme.
  Q_PROPERTY(QColor axisText READ axisText NOTIFY changed)
  // Grey secondary text (leagues, dates, captions) that reads at 4.5:1 on the page and on a
  // card in either theme.
  Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
  Q_PROPERTY(bool material3 READ material3 NOTIFY changed)
  Q_PROPERTY(int cardRadius READ cardRadius NOTIFY changed)
  Q_PROPERTY(QVariantList swatches READ swatches CONSTANT)

 public:
  static constexpr QRgb kDefaultPrimary = 0xFFFF5722;  // Material deep orange

  // What the window applies. `swatch` is the primary swatch of a Material 2 theme (the
  // seeded themes have none).
  struct ThemeData {
    bool dark = false;
    bool material3 = false;
    QRgb primary = kDefaultPrimary;
    QRgb accent = kDefaultPrimary;
    std::optional<Swatch> swatch;
  };

  explicit ThemeModel(Storage& storage, QObject* parent = nullptr);

  // Fills the palette, reads the box, the current game and its settings, then notifies. A
  // stored value that does not decode (or a game name that names no game) gives its default
  // and is logged; only a failed read of the box fails.
  void init(Callback<Unit> done);

  ID chartID() const { return chart_id_; }
  int chartIDIndex() const { return Index(chart_id_); }
  bool customTheme() const { return custom_theme_; }
  bool m3() const { return m3_; }
  bool darkMode() const { return dark_mode_; }
  QRgb primaryColorValue() const { return primary_color_value_; }
  QColor primaryColor() const { return QColor::fromRgba(primary_color_value_); }
  bool showPerformanceOverlay() const { return show_performance_overlay_; }
  const Box& box() const { return box_; }

  // Makes the game current (none: IdP3), stores its value name, loads its settings.
  void changeChartID(std::optional<ID> game);
  Q_INVOKABLE void ChangeChartID(const QVariant& game);
  Q_INVOKABLE void changePrimaryColor(const QColor& color);
  Q_INVOKABLE void changeCustomTheme(bool on);
  Q_INVOKABLE void changeM3(bool on);
  // Switching dark mode on also turns m3 on in memory (not stored).
  Q_INVOKABLE void changeDarkMode(bool on);

  // The text colour that reads on a filled control of colour `fill`: white or #212121,
  // whichever contrasts more (white on the pale dark-theme accent would be 1.8:1).
  Q_INVOKABLE QColor textOn(const QColor& fill) const;
  // `colour` where it reads on the opaque `fill` at `ratio` (4.5:1 for text, 3:1 for large text
  // and the marks of charts), else the nearest mix of it with white (on a dark fill) or black.
  Q_INVOKABLE QColor readable(const QColor& colour, const QColor& fill, qreal ratio = 4.5) const;

  // The palette swatch whose primary value is the colour's, or Material deep orange.
  Swatch getPrimarySwatch(const QColor& color) const;
  ThemeData theme() const;

  bool dark() const { return theme().dark; }
  QColor primary() const { return QColor::fromRgba(theme().primary); }
  QColor accent() const { return QColor::fromRgba(theme().accent); }
  QColor axisText() const { return QColor::fromRgb(dark() ? 0xB0BEC5 : 0x546E7A); }
  QColor secondaryText() const { return QColor::fromRgb(dark() ? 0xB0B0B0 : 0x737373); }
  bool material3() const { return theme().material3; }
  int cardRadius() const { return material3() ? 12 : 9; }
  // The primary values of MPrimaries, as colours, for the colour blocks.
  QVariantList swatches() const;

 signals:
  void changed();

 private:
  void load();
  // The stored value of the key as the kind its reader expects; a value of another kind is
  // logged and reads as absent.
  std::optional<bool> readBool(const QString& key) const;

  Box box_;
  ID chart_id_ = ID::IdP3;
  bool custom_theme_ = false;
  bool m3_ = false;
  // The stored "新版" choice, which dark mode does not change.
  bool stored_m3_ = false;
  bool dark_mode_ = false;
  QRgb primary_color_value_ = kDefaultPrimary;
  bool show_performance_overlay_ = false;
  std::map<QRgb, Swatch> palette_;
};

// The WCAG contrast ratio of two opaque colours (1 … 21).
double ContrastRatio(QRgb a, QRgb b);
// The opaque colour that `top` shows painted over the opaque `under`.
QRgb Over(QRgb top, QRgb under);
// See ThemeModel::readable; the alpha of `colour` is kept and not counted.
QRgb Readable(QRgb colour, QRgb fill, double ratio = 4.5);

}  // namespace kelto::app
