// The number balls: one ball's paint, one rounded letter's paint, and a list of 300 keno
// draw panels (6,000 balls) scrolled through in a real window (run under xvfb-run for the
// X platform; the frame rate is the counter "fps").
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "bench/app_world.h"
#include "bench/quick_bench.h"
#include "models/shell/app_shell.h"
#include "widgets/code_ball.h"
#include "widgets/rounded_letter.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

void BM_CodeBallPaint(benchmark::State& state) {
  CodeBall::Look look;
  look.size = QSizeF(30, 30);
  look.fill = QColor(0xF4, 0x43, 0x36);
  look.text_color = Qt::white;
  look.radius = 15;
  look.circle = true;
  look.elevation = 3;
  look.text = QStringLiteral("08");
  // Arg 0: a full repaint into a new image; 1: the look taken from the image cache.
  const bool cached = state.range(0) == 1;
  for (auto _ : state) {
    const QImage image = CodeBall::Image(look, 1, cached);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_CodeBallPaint)->Arg(0)->Arg(1);

void BM_RoundedLetterPaint(benchmark::State& state) {
  ShapeConfiguration c;
  c.height = c.width = 21;
  c.shape_color = QColor(0xF4, 0x43, 0x36);
  c.text_color = Qt::white;
  c.text = QStringLiteral("12");
  c.font_size = 10.5;
  QImage image(21, 21, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shapes::Draw(painter, c);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RoundedLetterPaint);

constexpr const char* kScrollQml = R"qml(
import QtQuick
import Kelto.App
ListView {
    id: list
    width: 1000
    height: 900
    model: 300
    reuseItems: true
    delegate: CardTip {
        required property int index
        width: 960
        CodePanel {
            width: parent.width
            game: Games.IdKl8
            issue: 2026000 + index
            dateText: "08-19(周三)"
            code: "01 02 03 05 10 18 21 25 28 34 35 41 48 51 54 58 59 60 77 79"
            chevron: true
        }
    }
}
)qml";

// Scrolls the whole list in 4 s, one step per frame; "fps" is the frames shown per second.
void BM_ScrollKenoPanels(benchmark::State& state) {
  // No server behind it: whatever is asked is not found.
  kelto::bench::AppWorld world([](const FakeRequest&) { return FakeResponse{404, ""}; });

  const auto window = kelto::bench::Window(1000, 900, false);
  QQuickView& view = *window;
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  for (auto _ : state) {
    QQmlComponent component(view.engine());
    component.setData(kScrollQml, QUrl(QStringLiteral("qrc:/bench/Scroll.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    auto* list = qobject_cast<QQuickItem*>(root.get());
    list->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    state.counters["fps"] = kelto::bench::ScrollFps(view, list, 900);
    view.hide();
  }
}
BENCHMARK(BM_ScrollKenoPanels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
