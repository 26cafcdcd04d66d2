/*
 * Draws a coloured ball or rounded square with centred text and glides it to a new size, fill or
 * corner radius. Setters store a value and call retarget(), which builds the goal with target()
 * and either starts the animation or jumps there. currentLook() blends from_ and to_ by progress_,
 * and updatePaintNode() turns the result into a texture through Image() and Paint(). Painted
 * balls, shadows and fonts are kept in caches shared between threads, each behind its own mutex.
 */
#include "widgets/code_ball.h"

#include <QCache>
#include <QEasingCurve>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRadialGradient>
#include <QSGImageNode>
#include <QSGTexture>
#include <algorithm>
#include <cmath>

namespace kelto::app {

namespace {

constexpr int kAnimationMs = 200;
constexpr qreal kSquareRadius = 3;

qreal Mix(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

QColor Mix(const QColor& a, const QColor& b, qreal t) {
  // Returns the end colour itself, free of rounding.
  if (t >= 1) return b;
  return QColor::fromRgbF(static_cast<float>(Mix(a.redF(), b.redF(), t)),
                          static_cast<float>(Mix(a.greenF(), b.greenF(), t)),
                          static_cast<float>(Mix(a.blueF(), b.blueF(), t)),
                          static_cast<float>(Mix(a.alphaF(), b.alphaF(), t)));
}

// Turns an sRGB component from 0 to 1 into linear light, as a luminance sum needs; 0.5 becomes
// about 0.214.
double Linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

QColor WithAlpha(QColor c, qreal factor) {
  c.setAlphaF(static_cast<float>(c.alphaF() * factor));
  return c;
}

void FillOutline(QPainter& painter, const QRectF& rect, qreal radius) {
  const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
  // Since r is at most half the shorter side, this holds only for a square box with full rounding.
  // A 20 × 20 box with radius 10 is drawn as an ellipse, a 30 × 20 one as a pill.
  if (r * 2 >= rect.width() && r * 2 >= rect.height()) {
    painter.drawEllipse(rect);
  } else {
    painter.drawRoundedRect(rect, r, r);
  }
}

// The fill of the ball: a radial gradient of the colour at opacity 0.72, 0.81, 0.9 and 1.0
// from the centre to half the shorter side (then 1.0), inside the rounded outline with an
// anti-aliased edge. Written pixel by pixel when the painter draws on an image: the raster
// engine hands small gradient fills to its thread pool, which costs far more than the fill.
void FillBall(QPainter& painter, const QRectF& rect, const QColor& fill, qreal radius) {
  auto* image = dynamic_cast<QImage*>(painter.device());
  const QTransform& t = painter.deviceTransform();
  // The loop below reads and writes premultiplied ARGB and treats the mapped box as upright, so
  // other formats and rotated or sheared painters take the gradient path.
  if (!image || image->format() != QImage::Format_ARGB32_Premultiplied ||
      t.type() > QTransform::TxScale) {
    QRadialGradient gradient(rect.center(), std::min(rect.width(), rect.height()) / 2);
    gradient.setColorAt(0, WithAlpha(fill, 0.72));
    gradient.setColorAt(1.0 / 3, WithAlpha(fill, 0.81));
    gradient.setColorAt(2.0 / 3, WithAlpha(fill, 0.9));
    gradient.setColorAt(1, fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    FillOutline(painter, rect, radius);
    return;
  }
  const QRectF box = t.mapRect(rect);
  // The transform includes the image's device pixel ratio, so from here on lengths are in physical
  // pixels. The radius follows the horizontal scale alone, which expects both axes to be scaled
  // alike.
  const qreal scale = t.m11();
  const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2}) * scale;
  const QPointF c = box.center();
  const qreal half_w = box.width() / 2, half_h = box.height() / 2;
  const qreal gradient_radius = std::min(half_w, half_h);
  // Clipped to the image, as the loop writes to memory directly. For the same reason the painter's
  // clip, opacity and composition mode have no effect on these pixels.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.left())));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.top())));
  const int x1 = std::min(image->width(), static_cast<int>(std::ceil(box.right())));
  const int y1 = std::min(image->height(), static_cast<int>(std::ceil(box.bottom())));
  const double red = fill.redF(), green = fill.greenF(), blue = fill.blueF();
  const double alpha = fill.alphaF();
  for (int y = y0; y < y1; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image->scanLine(y));
    const qreal py = y + 0.5 - c.y();
    for (int x = x0; x < x1; ++x) {
      const qreal px = x + 0.5 - c.x();
      // Signed distance to the rounded outline; half a pixel of coverage on either side.
      const qreal qx = std::abs(px) - (half_w - r), qy = std::abs(py) - (half_h - r);
      // For a 20 × 20 circle, half_w - r is 0 and this is the distance to the centre minus 10. The
      // pixel at px 9.5, py 0.5 gets about -0.49, hence a coverage of 0.99.
      const qreal outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                            std::min(std::max(qx, qy), 0.0) - r;
      const qreal coverage = std::clamp(0.5 - outside, 0.0, 1.0);
      if (coverage <= 0) continue;
      const qreal d = std::min(1.0, std::hypot(px, py) / gradient_radius);
      // The three pieces meet at the gradient's stops: 0.72 + 0.27 / 3 = 0.81, 0.81 + 0.27 / 3 =
      // 0.9 and 0.9 + 0.3 / 3 = 1. Halfway out, d = 0.5 gives 0.855.
      const qreal opacity = d < 1.0 / 3   ? 0.72 + 0.27 * d
                            : d < 2.0 / 3 ? 0.81 + 0.27 * (d - 1.0 / 3)
                                          : 0.9 + 0.3 * (d - 2.0 / 3);
      const double a = alpha * opacity * coverage;
      const QRgb dst = line[x];
      const double keep = 1 - a;
      // Source-over on premultiplied values, so one formula serves alpha as well. Pure red with a
      // = 0.5 over opaque white gives red 255, green and blue 128, alpha 255.
      auto channel = [keep](double src, int dst_channel) {
        return static_cast<int>(std::lround(src * 255 + dst_channel * keep));
      };
      line[x] = qRgba(channel(red * a, qRed(dst)), channel(green * a, qGreen(dst)),
                      channel(blue * a, qBlue(dst)), channel(a, qAlpha(dst)));
    }
  }
}

// Painted looks by their description; at most kCacheImages of them.
constexpr int kCacheImages = 4000;

// Whatever Paint() reads must be part of the key, or two different looks would share an image. The
// circle flag is left out because the radius already carries its effect. Lengths are told apart to
// a hundredth, and the text is appended after the numbers so that a "%1" in it is not replaced.
QString LookKey(const CodeBall::Look& l, qreal scale) {
  return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9")
      .arg(l.size.width(), 0, 'f', 2)
      .arg(l.size.height(), 0, 'f', 2)
      .arg(l.fill.rgba())
      .arg(l.border.rgba())
      .arg(l.text_color.rgba())
      .arg(l.radius, 0, 'f', 2)
      .arg(l.elevation, 0, 'f', 2)
      .arg(l.weight)
      .arg(scale, 0, 'f', 2) +
         u'|' + l.text;
}

// Even a lookup reorders a QCache, so reads need the mutex too.
struct ImageCache {
  QMutex mutex;
  QCache<QString, QImage> images{kCacheImages};
};

ImageCache& Cache() {
  static ImageCache cache;
  return cache;
}

// The shadow of a ball shape: two widening layers of faint black, lowered by half the depth,
// in a box reaching Margin(elevation) around the ball; cached by shape.
QImage ShadowImage(const QSizeF& size, qreal radius, qreal elevation, qreal scale) {
  static QMutex mutex;
  static QCache<QString, QImage> shadows(kCacheImages);
  const QString key = QStringLiteral("%1,%2,%3,%4,%5")
                          .arg(size.width(), 0, 'f', 2)
                          .arg(size.height(), 0, 'f', 2)
                          .arg(radius, 0, 'f', 2)
                          .arg(elevation, 0, 'f', 2)
                          .arg(scale, 0, 'f', 2);
  // Held while drawing as well, so a shadow wanted by two threads at once is drawn only once.
  QMutexLocker lock(&mutex);
  if (const QImage* hit = shadows.object(key)) return *hit;
  const qreal m = CodeBall::Margin(elevation);
  QImage image(static_cast<int>(std::ceil((size.width() + 2 * m) * scale)),
               static_cast<int>(std::ceil((size.height() + 2 * m) * scale)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const QRectF rect(QPointF(m, m), size);
    const QPointF drop(0, elevation / 2);
    // With elevation 4 the layers reach 2 and 1 beyond each side and are lowered by 2, so the
    // lowest edge lies 4 below the ball, inside the margin of 7.
    for (const auto& [grow, alpha] : {std::pair{elevation, 22}, std::pair{elevation / 2, 30}}) {
      const QRectF r = rect.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2).translated(drop);
      painter.setBrush(QColor(0, 0, 0, alpha));
      FillOutline(painter, r, radius + grow / 2);
    }
  }
  // The cache owns the new QImage, which shares its pixels with the one returned.
  shadows.insert(key, new QImage(image));
  return image;
}

// The resolved font of each pixel size and weight: naming the fallback list once per paint
// would make Qt match the families again every time.
QFont CachedFont(int pixel_size, int weight) {
  static QMutex mutex;
  static QHash<int, QFont> fonts;
  // Distinct for weights from 0 to 999: 12 pixels at weight 500 gives 12500.
  const int key = pixel_size * 1000 + weight;
  QMutexLocker lock(&mutex);
  auto it = fonts.find(key);
  if (it == fonts.end()) it = fonts.insert(key, CodeBall::BallFont(pixel_size, weight));
  return *it;
}

}  // namespace

CodeBall::CodeBall(QQuickItem* parent) : QQuickItem(parent) {
  animation_.setDuration(kAnimationMs);
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  animation_.setEasingCurve(QEasingCurve::InOutQuad);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toReal();
    const Look now = currentLook();
    // The implicit size follows each frame, so a surrounding layout moves along with the ball.
    setImplicitSize(now.size.width(), now.size.height());
    update();
  });
  // Without this flag the scene graph does not call updatePaintNode().
  setFlag(ItemHasContents, true);
  // Both ends start equal, so the first blend has nothing to move.
  to_ = from_ = target();
  setImplicitSize(ball_width_, ball_height_);
}

CodeBall::~CodeBall() = default;

// Room for the shadow on each side: elevation 4 gives 7, zero or less gives 0. Paint(), Image()
// and updatePaintNode() must all use this same value, or the ball would be shifted or stretched
// within its texture.
qreal CodeBall::Margin(qreal elevation) {
  return elevation > 0 ? std::ceil(elevation * 1.5) + 1 : 0;
}

// Compares relative luminance with a limit of about 0.337. Pure red, at 0.2126, counts as dark and
// pure green, at 0.7152, as light.
bool CodeBall::IsLight(const QColor& color) {
  const double l = 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
                   0.0722 * Linear(color.blueF());
  return (l + 0.05) * (l + 0.05) > 0.15;
}

// A single character is set larger: at height 20, "7" gets 12 pixels and "12" gets 10.2, which is
// later rounded to 10.
qreal CodeBall::FontPixelSize(const QString& text, qreal height) {
  return height * (text.size() == 1 ? 0.6 : 0.51);
}

QFont CodeBall::BallFont(qreal pixel_size, int weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Roboto Condensed"),
                    QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
                    QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("DejaVu Sans")});
  // Qt rejects pixel sizes of zero or less, which a very low ball could otherwise yield.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel_size))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Draws shadow, fill, border and text in that order, each over the last. The painter's pen, brush,
// font and antialiasing hint are left changed, so a caller that needs them must save and restore.
void CodeBall::Paint(QPainter& painter, const Look& look, QPointF origin) {
  const QRectF rect(origin, look.size);
  if (rect.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);

  if (look.elevation > 0) {
    const qreal m = Margin(look.elevation);
    painter.drawImage(rect.adjusted(-m, -m, m, m),
                      ShadowImage(look.size, look.radius, look.elevation,
                                  painter.device()->devicePixelRatioF()));
  }

  FillBall(painter, rect, look.fill, look.radius);
  if (look.border.alpha() > 0) {
    // The gradient path of FillBall() leaves its brush set, which would fill the shape a second
    // time here.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.border, 0.3));
    FillOutline(painter, rect, look.radius);
  }

  if (!look.text.isEmpty()) {
    painter.setPen(look.text_color);
    painter.setFont(CachedFont(
        std::max(1, static_cast<int>(std::lround(FontPixelSize(look.text, look.size.height())))),
        look.weight));
    painter.drawText(rect, Qt::AlignCenter, look.text);
  }
}

QImage CodeBall::Image(const Look& look, qreal scale, bool cache) {
  const QString key = cache ? LookKey(look, scale) : QString();
  if (cache) {
    // The lock is not held while painting. Two threads may thus paint the same look, and the later
    // insert replaces the earlier one.
    QMutexLocker lock(&Cache().mutex);
    if (const QImage* hit = Cache().images.object(key)) return *hit;
  }
  const qreal m = Margin(look.elevation);
  const QSize pixels(static_cast<int>(std::ceil((look.size.width() + 2 * m) * scale)),
                     static_cast<int>(std::ceil((look.size.height() + 2 * m) * scale)));
  // One scratch image per thread keeps its paint engine, which a new image would build (and
  // tear down) on every paint; the ball is copied out of it.
  thread_local QImage scratch;
  if (scratch.width() < pixels.width() || scratch.height() < pixels.height()) {
    scratch = QImage(std::max(pixels.width(), 64), std::max(pixels.height(), 64),
                     QImage::Format_ARGB32_Premultiplied);
  }
  // Must be set before the painter begins, so that Paint() can work in logical units.
  scratch.setDevicePixelRatio(scale);
  {
    QPainter painter(&scratch);
    // The scratch image still holds the previous ball. Source mode overwrites it with
    // transparency, whereas SourceOver would leave the old pixels in place.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(pixels) / scale), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Paint(painter, look, QPointF(m, m));
  }
  // Copied after the painter has ended; the copy has its own pixels, so the next paint on this
  // thread cannot alter it.
  QImage image = scratch.copy(QRect(QPoint(0, 0), pixels));
  image.setDevicePixelRatio(scale);
  if (cache) {
    QMutexLocker lock(&Cache().mutex);
    Cache().images.insert(key, new QImage(image));
  }
  return image;
}

void CodeBall::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // currentLook() does not blend text, border, text colour, elevation or weight, so their setters
  // ask for no animation and the change shows at once.
  retarget(false);
}

void CodeBall::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  retarget(true);
}

void CodeBall::setBorderColor(const QColor& color) {
  if (color == border_color_) return;
  border_color_ = color;
  retarget(false);
}

void CodeBall::setTextColor(const QColor& color) {
  if (color == text_color_) return;
  text_color_ = color;
  retarget(false);
}

void CodeBall::setBallWidth(qreal width) {
  if (width == ball_width_) return;
  ball_width_ = width;
  retarget(true);
}

void CodeBall::setBallHeight(qreal height) {
  if (height == ball_height_) return;
  ball_height_ = height;
  retarget(true);
}

void CodeBall::setElevation(qreal elevation) {
  if (elevation == elevation_) return;
  elevation_ = elevation;
  retarget(false);
}

void CodeBall::setCircle(bool circle) {
  if (circle == circle_) return;
  circle_ = circle;
  retarget(true);
}

void CodeBall::setFontWeight(int weight) {
  if (weight == font_weight_) return;
  font_weight_ = weight;
  retarget(false);
}

QColor CodeBall::shownTextColor() const {
  if (text_color_.alpha() > 0) return text_color_;
  // Judged by the goal colour and not the blended fill, so the text switches once, at the start of
  // a colour change.
  return IsLight(color_) ? QColor(Qt::black) : QColor(Qt::white);
}

CodeBall::Look CodeBall::target() const {
  Look look;
  look.size = QSizeF(ball_width_, ball_height_);
  look.fill = color_;
  look.border = border_color_;
  look.text_color = shownTextColor();
  look.circle = circle_;
  // Half the height makes a circle when the width equals it, and a pill when the ball is wider.
  look.radius = circle_ ? ball_height_ / 2 : kSquareRadius;
  look.elevation = elevation_;
  look.text = text_;
  look.weight = font_weight_ > 0 ? font_weight_ : 500;
  return look;
}

CodeBall::Look CodeBall::currentLook() const {
  if (progress_ >= 1) return to_;
  // Starting from the goal gives the unblended fields their new values even in the middle of an
  // animation.
  Look look = to_;
  look.size = QSizeF(Mix(from_.size.width(), to_.size.width(), progress_),
                     Mix(from_.size.height(), to_.size.height(), progress_));
  look.fill = Mix(from_.fill, to_.fill, progress_);
  look.radius = Mix(from_.radius, to_.radius, progress_);
  return look;
}

void CodeBall::retarget(bool animate) {
  // Must be read before to_ is replaced, because currentLook() depends on it. A change in
  // mid-animation then continues from what is on screen.
  const Look now = currentLook();
  to_ = target();
  const bool moves = now.size != to_.size || now.fill != to_.fill || now.radius != to_.radius;
  // Values set while the item is being created, or outside a window, take effect without an
  // animation.
  if (animate && moves && isComponentComplete() && window() != nullptr) {
    from_ = now;
    progress_ = 0;
    // Starting an animation that already runs does nothing, so it is stopped first to begin again
    // from zero.
    animation_.stop();
    animation_.start();
  } else if (animation_.state() != QAbstractAnimation::Running) {
    from_ = to_;
    progress_ = 1;
    setImplicitSize(to_.size.width(), to_.size.height());
  }
  emit lookChanged();
  update();
}

// Qt calls this with the GUI thread blocked, so the item's fields can be read without a lock.
QSGNode* CodeBall::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGImageNode*>(old);
  const Look look = currentLook();
  if (look.size.isEmpty() || !window()) {
    // Returning null does not free the old node, so it is deleted here.
    delete node;
    return nullptr;
  }
  if (!node) {
    node = window()->createImageNode();
    // With ownership, setting the next texture deletes the one before it.
    node->setOwnsTexture(true);
  }
  const qreal scale = window()->effectiveDevicePixelRatio();
  // Frames of an animation are painted without filling the cache.
  const QImage image = Image(look, scale, progress_ >= 1);
  node->setTexture(window()->createTextureFromImage(image));
  node->setFiltering(QSGTexture::Linear);
  const qreal m = Margin(look.elevation);
  // Negative offsets keep the ball at the item's origin while its shadow spills outside. A 24 × 24
  // ball at elevation 4 gets the rectangle (-7, -7, 38, 38).
  node->setRect(QRectF(-m, -m, look.size.width() + 2 * m, look.size.height() + 2 * m));
  return node;
}

}  // namespace kelto::app
