#include "widgets/code_ball.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace kelto::app {

namespace {

constexpr int kAnimationMs = 200;
constexpr qreal kSquareRadius = 3;

qreal Mix(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

QColor Mix(const QColor& a, const QColor& b, qreal t) {
  if (t >= 1) return b;
  return QColor::fromRgbF(static_cast<float>(Mix(a.redF(), b.redF(), t)),
                          static_cast<float>(Mix(a.greenF(), b.greenF(), t)),
                          static_cast<float>(Mix(a.blueF(), b.blueF(), t)),
                          static_cast<float>(Mix(a.alphaF(), b.alphaF(), t)));
}

double Linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

QColor WithAlpha(QColor c, qreal factor) {
  c.setAlphaF(static_cast<float>(c.alphaF() * factor));
  return c;
}

QPainterPath Outline(const QRectF& rect, qreal radius) {
  QPainterPath path;
  const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
  path.addRoundedRect(rect, r, r);
  return path;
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
    setImplicitSize(now.size.width(), now.size.height());
    if (face_) face_->update();
  });
  face_ = new BallFace(this);
  to_ = from_ = target();
  setImplicitSize(ball_width_, ball_height_);
  placeFace();
}

CodeBall::~CodeBall() = default;

qreal CodeBall::Margin(qreal elevation) {
  return elevation > 0 ? std::ceil(elevation * 1.5) + 1 : 0;
}

bool CodeBall::IsLight(const QColor& color) {
  const double l = 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
                   0.0722 * Linear(color.blueF());
  return (l + 0.05) * (l + 0.05) > 0.15;
}

qreal CodeBall::FontPixelSize(const QString& text, qreal height) {
  return height * (text.size() == 1 ? 0.6 : 0.51);
}

QFont CodeBall::BallFont(qreal pixel_size, int weight) {
  QFont font;
  font.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Roboto Condensed"),
                    QStringLiteral("Segoe UI"), QStringLiteral("Arial"),
                    QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("DejaVu Sans")});
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel_size))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  font.setStyleHint(QFont::SansSerif);
  return font;
}

void CodeBall::Paint(QPainter& painter, const Look& look, QPointF origin) {
  const QRectF rect(origin, look.size);
  if (rect.isEmpty()) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);

  // The shadow: a few widening layers of faint black, lowered by half the depth.
  if (look.elevation > 0) {
    const qreal spread = look.elevation;
    const int layers = std::clamp(static_cast<int>(std::ceil(spread)), 1, 6);
    const QPointF drop(0, look.elevation / 2);
    for (int i = layers; i >= 1; --i) {
      const qreal grow = spread * i / layers;
      const QRectF r = rect.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2).translated(drop);
      painter.setBrush(QColor(0, 0, 0, 40 / layers + 4));
      painter.drawPath(Outline(r, look.radius + grow / 2));
    }
  }

  const QPointF centre = rect.center();
  QRadialGradient gradient(centre, std::min(rect.width(), rect.height()) / 2);
  gradient.setColorAt(0, WithAlpha(look.fill, 0.72));
  gradient.setColorAt(1.0 / 3, WithAlpha(look.fill, 0.81));
  gradient.setColorAt(2.0 / 3, WithAlpha(look.fill, 0.9));
  gradient.setColorAt(1, look.fill);
  painter.setBrush(gradient);
  if (look.border.alpha() > 0) painter.setPen(QPen(look.border, 0.3));
  painter.drawPath(Outline(rect, look.radius));

  if (!look.text.isEmpty()) {
    painter.setPen(look.text_color);
    painter.setFont(BallFont(FontPixelSize(look.text, look.size.height()), look.weight));
    painter.drawText(rect, Qt::AlignCenter, look.text);
  }
}

void CodeBall::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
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
  placeFace();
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
  return IsLight(color_) ? QColor(Qt::black) : QColor(Qt::white);
}

CodeBall::Look CodeBall::target() const {
  Look look;
  look.size = QSizeF(ball_width_, ball_height_);
  look.fill = color_;
  look.border = border_color_;
  look.text_color = shownTextColor();
  look.circle = circle_;
  look.radius = circle_ ? ball_height_ / 2 : kSquareRadius;
  look.elevation = elevation_;
  look.text = text_;
  look.weight = font_weight_ > 0 ? font_weight_ : 500;
  return look;
}

CodeBall::Look CodeBall::currentLook() const {
  if (progress_ >= 1) return to_;
  Look look = to_;
  look.size = QSizeF(Mix(from_.size.width(), to_.size.width(), progress_),
                     Mix(from_.size.height(), to_.size.height(), progress_));
  look.fill = Mix(from_.fill, to_.fill, progress_);
  look.radius = Mix(from_.radius, to_.radius, progress_);
  return look;
}

void CodeBall::retarget(bool animate) {
  const Look now = currentLook();
  to_ = target();
  const bool moves = now.size != to_.size || now.fill != to_.fill || now.radius != to_.radius;
  if (animate && moves && isComponentComplete() && window() != nullptr) {
    from_ = now;
    progress_ = 0;
    animation_.stop();
    animation_.start();
  } else if (animation_.state() != QAbstractAnimation::Running) {
    from_ = to_;
    progress_ = 1;
    setImplicitSize(to_.size.width(), to_.size.height());
  }
  emit lookChanged();
  if (face_) face_->update();
}

void CodeBall::componentComplete() {
  QQuickItem::componentComplete();
  placeFace();
}

void CodeBall::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  placeFace();
}

void CodeBall::placeFace() {
  if (!face_) return;
  const qreal m = Margin(elevation_);
  // The face covers the largest of the frames the animation passes through.
  const qreal w = std::max({width(), to_.size.width(), from_.size.width()});
  const qreal h = std::max({height(), to_.size.height(), from_.size.height()});
  face_->setPosition(QPointF(-m, -m));
  face_->setSize(QSizeF(w + 2 * m, h + 2 * m));
}

BallFace::BallFace(CodeBall* ball) : QQuickPaintedItem(ball), ball_(ball) {
  setAntialiasing(true);
  setZ(-1);
}

void BallFace::paint(QPainter* painter) {
  const qreal m = CodeBall::Margin(ball_->elevation());
  CodeBall::Paint(*painter, ball_->currentLook(), QPointF(m, m));
}

}  // namespace kelto::app
