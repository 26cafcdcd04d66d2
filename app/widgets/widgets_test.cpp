// The painted views: the rounded letter's forms, its box and its repaint rule; the badge's
// outline and text line; the ball's text colour and size.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "widgets/badge_decoration.h"
#include "widgets/code_ball.h"
#include "widgets/rounded_letter.h"

using namespace kelto::app;

namespace {

// The configuration painted on a transparent image of the letter's box.
QImage Painted(const ShapeConfiguration& c) {
  // Rounded up, so that a box of fractional size keeps its last, partly covered column and row of
  // pixels.
  QImage image(static_cast<int>(std::ceil(c.width + 2 * c.border_width)),
               static_cast<int>(std::ceil(c.height + 2 * c.border_width)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  shapes::Draw(painter, c);
  return image;
}

// Has the same unpremultiplied ARGB form that QImage::pixel() returns, so the two compare directly
// even though the image itself is premultiplied.
QRgb Opaque(const QColor& c) { return c.rgba(); }

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Painting goes straight into a QImage, so the pixel checks need neither a
// window nor a scene.
class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void circleBox() {
    RoundedLetter letter;
    letter.setLetterHeight(20);
    letter.setBorderWidth(1);
    QCOMPARE(letter.implicitWidth(), 22.0);
    QCOMPARE(letter.implicitHeight(), 22.0);

    // A wider ring, so that whole pixels lie in it: fill radius 10, ring radius 13, both
    // around (13, 13).
    ShapeConfiguration c;
    c.height = c.width = 20;
    c.border_width = 3;
    c.shape_color = Qt::red;
    c.border_color = Qt::blue;
    const QImage image = Painted(c);
    QCOMPARE(image.size(), QSize(26, 26));
    QCOMPARE(image.pixel(13, 13), Opaque(Qt::red));
    // Pixel centres count: this one lies 8.5 above the centre, within the fill radius of 10. The
    // next lies 11.5 above it, between the fill and the ring's outer radius of 13. The corner is
    // about 17.7 away, beyond both.
    QCOMPARE(image.pixel(13, 4), Opaque(Qt::red));
    QCOMPARE(image.pixel(13, 1), Opaque(Qt::blue));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  }

  void formsFill_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // A rectangle leaves no pixel of its box empty, so its outside point lies off the image and
    // formsFill() skips that check.
    QTest::newRow("rectangle") << 1 << QPoint(1, 1) << QPoint(-1, -1);
    QTest::newRow("triangle") << 2 << QPoint(15, 20) << QPoint(2, 2);
    QTest::newRow("pentagon") << 3 << QPoint(15, 15) << QPoint(1, 1);
    QTest::newRow("hexagon") << 4 << QPoint(15, 15) << QPoint(1, 1);
    // A type above 4 must give the same hexagon as 4 rather than an empty image.
    QTest::newRow("above hexagon") << 9 << QPoint(15, 15) << QPoint(1, 1);
  }

  void formsFill() {
    QFETCH(int, type);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    ShapeConfiguration c;
    c.shape_type = type;
    c.height = c.width = 30;
    c.shape_color = Qt::green;
    const QImage image = Painted(c);
    QCOMPARE(image.pixel(inside), Opaque(Qt::green));
    // QImage::pixel() needs a position within the image, hence the test before the read.
    if (image.rect().contains(outside)) QCOMPARE(qAlpha(image.pixel(outside)), 0);
  }

  void rectangleRingSurroundsTheForm() {
    ShapeConfiguration c;
    c.shape_type = 1;
    c.height = 20;
    c.width = 40;
    c.border_width = 2;
    c.shape_color = Qt::green;
    c.border_color = Qt::blue;
    const QImage image = Painted(c);
    QCOMPARE(image.size(), QSize(44, 24));
    QCOMPARE(image.pixel(43, 23), Opaque(Qt::blue));  // the ring reaches every edge of the box
    QCOMPARE(image.pixel(0, 0), Opaque(Qt::blue));
    // With a ring of 2 the form covers x from 2 to 41 and y from 2 to 21, so this point and the
    // next are its opposite corners.
    QCOMPARE(image.pixel(41, 21), Opaque(Qt::green));  // the form fills w × h inside it
    QCOMPARE(image.pixel(2, 2), Opaque(Qt::green));
  }

  void textOrigin() {
    ShapeConfiguration c;
    c.height = c.width = 30;
    c.text = QStringLiteral("中");
    c.font_size = 15;
    const QPointF circle = shapes::TextOrigin(c);
    c.shape_type = 2;
    const QPointF triangle = shapes::TextOrigin(c);
    c.shape_type = 4;
    const QPointF hexagon = shapes::TextOrigin(c);
    // The text's height depends on the installed font, so it is worked back from the circle, whose
    // text is taken as centred in the 30 high box: an origin at y = 6 would mean a height of 18.
    const qreal th = circle.y() <= 15 ? 2 * (15 - circle.y()) : 0;
    QVERIFY(th > 0);
    // The other forms shift the text by a share of its own height. For a height of 20, the
    // triangle's text sits 5 lower than the circle's and the hexagon's 1 higher.
    QCOMPARE(triangle.y() - circle.y(), th / 4);
    QCOMPARE(circle.y() - hexagon.y(), th / 20);
    QCOMPARE(triangle.x(), circle.x());
  }

  void emptyTextPaintsOnlyTheForm() {
    ShapeConfiguration c;
    c.height = c.width = 30;
    c.shape_color = Qt::white;
    c.text_color = Qt::black;
    const QImage image = Painted(c);
    // Row 15 is the middle, where a text would cross the form; x from 5 to 24 stays well within
    // the circle of radius 15, away from its blended edge.
    for (int x = 5; x < 25; ++x) QCOMPARE(image.pixel(x, 15), Opaque(Qt::white));
  }

  void polygonStartsBelowTheCentre() {
    const QPainterPath path = shapes::PolygonalPath(30, 0, 6);
    // Element 0 is the centre, where the path starts, so the first corner is element 1: 15 + 30/2
    // = 30 down.
    QCOMPARE(path.elementAt(0).x, 15.0);
    QCOMPARE(path.elementAt(0).y, 15.0);
    QCOMPARE(path.elementAt(1).x, 15.0);
    QCOMPARE(path.elementAt(1).y, 30.0);
    const QPainterPath triangle = shapes::TrianglePath(30, 2);
    QCOMPARE(triangle.elementAt(0).x, 15.0);
    // With size 30 and inset 2 the sides come to 30 − 2 = 28 and the base to 30 − 2/2 = 29.
    QCOMPARE(triangle.elementAt(1).x, 28.0);
    QCOMPARE(triangle.elementAt(1).y, 29.0);
  }

  void badge() {
    BadgeDecoration b;
    // Comes to about 22.28. QCOMPARE compares doubles with a tolerance, so the rounding of the
    // roots does no harm.
    QCOMPARE(b.letterRoom(), 27 - 12 * (1 - 1 / std::sqrt(2.0)) - 0.5 - std::sqrt(2.0) / 2);
    const QPainterPath path = BadgeDecoration::BadgePath(27);
    QVERIFY(path.contains(QPointF(20, 5)));   // the upper-right half
    QVERIFY(!path.contains(QPointF(5, 20)));  // the lower-left half is cut away
    QVERIFY(!path.contains(QPointF(26.8, 0.2)));  // the rounded outer corner

    QImage image(100, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(12);
    // The point given is the badge's top right corner, so it takes up x from 73 to 100 and y from
    // 0 to 27. The pixels read below are therefore (25, 22), (−23, 10) and (2, 20) in the badge's
    // own coordinates.
    BadgeDecoration::Paint(painter, QPointF(100, 0), 27, Qt::red, QStringLiteral("今"), font, Qt::white);
    painter.end();
    QCOMPARE(image.pixel(98, 22), Opaque(Qt::red));  // in the badge, below the letter
    QCOMPARE(qAlpha(image.pixel(50, 10)), 0);
    QCOMPARE(qAlpha(image.pixel(75, 20)), 0);  // below the diagonal
  }

  // The letter stands upright and whole inside the badge, the font scaled down only when
  // the ink would not fit.
  void badgeLetter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<int>("pixels");
    // A range and not one number, because the size of the ink depends on the font that the machine
    // provides.
    QTest::addColumn<int>("least");  // the least pixel size it may be scaled to
    QTest::addColumn<int>("most");
    QTest::newRow("today, the tip card's badge") << QStringLiteral("今") << 27.0 << 12 << 10 << 12;
    // Equal bounds: this letter fits as it is, so any scaling is a failure.
    QTest::newRow("a digit") << QStringLiteral("3") << 27.0 << 12 << 12 << 12;
    QTest::newRow("two letters") << QStringLiteral("新品") << 27.0 << 12 << 4 << 11;
    QTest::newRow("large font") << QStringLiteral("今") << 27.0 << 30 << 8 << 13;
    QTest::newRow("large badge") << QStringLiteral("今") << 81.0 << 36 << 30 << 36;
  }

  void badgeLetter() {
    QFETCH(QString, text);
    QFETCH(qreal, size);
    QFETCH(int, pixels);
    QFETCH(int, least);
    QFETCH(int, most);
    QFont font;
    font.setPixelSize(pixels);
    const QRectF rect = BadgeDecoration::LetterRect(size, text, font);
    const QPainterPath badge = BadgeDecoration::BadgePath(size);
    // QPainterPath::contains() with a rectangle asks for the whole of it, so a single corner over
    // the diagonal or the rounding fails.
    QVERIFY2(badge.contains(rect), qPrintable(QStringLiteral("%1,%2 %3×%4").arg(rect.x())
                                                  .arg(rect.y()).arg(rect.width()).arg(rect.height())));
    QCOMPARE(rect.top(), size - rect.right());  // as far in from the top as from the right
    const int shown = BadgeDecoration::LetterFont(size, text, font).pixelSize();
    QVERIFY2(shown >= least && shown <= most, qPrintable(QString::number(shown)));

    // Painted: every pixel of the letter lies inside the badge, and the letter shows.
    const int side = static_cast<int>(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The badge itself is painted transparent, so every lit pixel found below belongs to the
    // letter.
    BadgeDecoration::Paint(painter, QPointF(side, 0), size, Qt::transparent, text, font, Qt::white);
    painter.end();
    int lit = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        // Pixels less than half covered are the letter's smoothed edge and may touch the badge's
        // border.
        if (qAlpha(image.pixel(x, y)) < 128) continue;
        ++lit;
        // The pixel's centre is tested, not its top left corner, which could lie just outside the
        // badge.
        QVERIFY2(badge.contains(QPointF(x + 0.5, y + 0.5)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
      }
    }
    // Without this, a letter that was not painted at all would pass the loop above.
    QVERIFY(lit > 4);
  }

  void ballTextColour_data() {
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::newRow("red") << QColor(0xF4, 0x43, 0x36) << QColor(Qt::white);
    QTest::newRow("blue") << QColor(0x21, 0x96, 0xF3) << QColor(Qt::white);
    QTest::newRow("yellow") << QColor(0xF5, 0xC6, 0x06) << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("navy") << QColor(0x3F, 0x48, 0x88) << QColor(Qt::white);
  }

  void ballTextColour() {
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    CodeBall ball;
    ball.setColor(fill);
    // Without a text colour of its own the ball picks white or black to suit its fill; one set
    // explicitly wins, as the green below shows.
    QCOMPARE(ball.shownTextColor(), text);
    ball.setTextColor(Qt::green);
    QCOMPARE(ball.shownTextColor(), QColor(Qt::green));
  }

  void ballFontSize() {
    QCOMPARE(CodeBall::FontPixelSize(QStringLiteral("7"), 30), 18.0);
    // One character gets 0.6 of the ball's size, 18 of 30, and two get 0.51, which is 15.3.
    QCOMPARE(CodeBall::FontPixelSize(QStringLiteral("07"), 30), 30 * 0.51);
    QVERIFY(CodeBall::FontPixelSize(QStringLiteral("7"), 30) >
            CodeBall::FontPixelSize(QStringLiteral("07"), 30));
  }

  void ballSizeBeforeLayoutIsImmediate() {
    CodeBall ball;
    ball.setBallWidth(24.5);
    ball.setBallHeight(20);
    ball.setCircle(true);
    // Read right after the setters, with no event loop in between, so an animated change of size
    // would still show the old value here. The radius is half the shorter side: 20 / 2 = 10, not
    // 12.25.
    QCOMPARE(ball.implicitWidth(), 24.5);
    QCOMPARE(ball.implicitHeight(), 20.0);
    QCOMPARE(ball.currentLook().radius, 10.0);
  }

  void ballPaintsItsFill() {
    CodeBall::Look look;
    look.size = QSizeF(30, 30);
    look.fill = Qt::red;
    look.radius = 15;
    look.elevation = 3;
    // The shadow needs room around the ball, so the image is larger by this margin on every side
    // and the ball is painted at (m, m).
    const qreal m = CodeBall::Margin(3);
    QImage image(static_cast<int>(30 + 2 * m), static_cast<int>(30 + 2 * m),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CodeBall::Paint(painter, look, QPointF(m, m));
    painter.end();
    // The middle of the ball in image coordinates, the same for x and y, as the ball is 30 wide
    // and high.
    const int c = static_cast<int>(m) + 15;
    // Lighter at the centre (0.72 opacity, 184, growing outwards), full colour at the edge.
    QVERIFY(qAlpha(image.pixel(c, c)) >= 184 && qAlpha(image.pixel(c, c)) <= 207);
    QVERIFY(qAlpha(image.pixel(c, static_cast<int>(m) + 1)) > 240);
    // The shadow lies below the ball, not above it.
    QVERIFY(qAlpha(image.pixel(c, static_cast<int>(m) + 31)) > 0);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
  }
};

// Creates the application object before the tests run, which fonts and text painting need. The moc
// include below belongs to it, since the Q_OBJECT class is declared in a source file.
QTEST_MAIN(WidgetsTest)

#include "widgets_test.moc"
