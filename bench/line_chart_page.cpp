// The line chart page in a real window (run under xvfb-run): 福彩3D's latest 3,000 real draws of
// three functions, answered by the server's own chart engine through a loopback server.
// "draw_ms" is the time from the server's answer to the first frame that shows the lines,
// "hover_fps" the frames shown while the pointer sweeps across the chart (each move shows the
// draw's tooltip and marker) with "hover_changes" the draws it showed, "reply_bytes" the
// answer's size.
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QApplication>
#include <QTest>
#include <QQmlComponent>
#include <QQuickItem>
#include <memory>

#include "bench/app_world.h"
#include "bench/chart_table.h"
#include "lib/json.h"
#include "models/charts/line_chart_model.h"
#include "models/shell/app_shell.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

constexpr int kDraws = 3000;

QVariantMap Arguments() {
  QVariantList items;
  for (const char* key : {"hz", "jhhz", "ohhz"}) {
    items.append(QVariantMap{{QStringLiteral("k"), QString::fromLatin1(key)},
                             {QStringLiteral("h"), QVariantMap{{QStringLiteral("n"), key}}},
                             {QStringLiteral("w"), 1}});
  }
  return {{QStringLiteral("id"), 1},
          {QStringLiteral("set"), QVariantMap{{QStringLiteral("n"), QStringLiteral("和值")},
                                              {QStringLiteral("t"), 0},
                                              {QStringLiteral("l"), items}}}};
}

// Moves the pointer across `area` from left to right for `ms` milliseconds; frames per second.
double HoverFps(QQuickWindow& window, QQuickItem* area, int ms = 3000) {
  int frames = 0;
  const auto counter =
      QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  QElapsedTimer clock;
  clock.start();
  const QPointF origin = area->mapToScene(QPointF(0, area->height() / 2));
  while (clock.elapsed() < ms) {
    const QPointF at = origin + QPointF(area->width() * clock.elapsed() / ms, 0);
    QTest::mouseMove(&window, at.toPoint());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
  }
  QObject::disconnect(counter);
  return frames * 1000.0 / clock.elapsed();
}

void BM_LineChartPage(benchmark::State& state) {
  static const kelto::bench::TableWorld* chart = kelto::bench::NewTableWorld(
      kelto::lot::k3d, "id=1&limit=" + std::to_string(kDraws),
      [](const kelto::chart::Utils&) { return std::string("hz,jhhz,ohhz"); });
  const QByteArray reply = QByteArray::fromStdString(
      kelto::DumpJson(kelto::Json{{"result", chart->service->HandlerLine(chart->query)}}));
  kelto::bench::AppWorld world([&reply](const FakeRequest& r) -> FakeResponse {
    if (r.target.startsWith("/v1/chart/line")) return {200, reply};
    if (r.target.startsWith("/v1/box")) return {200, ""};
    return {200, "{}"};
  });
  if (!world.start()) {
    state.SkipWithError("the settings were not read");
    return;
  }
  auto view = kelto::bench::Window(1440, 900);
  for (auto _ : state) {
    QQmlComponent component(
        view->engine(), QUrl(QStringLiteral("qrc:/qt/qml/Kelto/App/qml/charts/LineChartHomePage.qml")));
    QElapsedTimer clock;
    qint64 answered = -1;
    qint64 drawn = -1;
    const auto sent = QObject::connect(&world.server, &kelto::app::testing::FakeHttpServer::answered,
                                       [&] { answered = clock.elapsed(); });
    clock.start();
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("argument"), Arguments()}}));
    auto* page = qobject_cast<QQuickItem*>(root.get());
    if (!page) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    page->setParentItem(view->contentItem());
    page->setSize(QSizeF(1440, 900));
    QObject* line_chart = page->property("chart").value<QObject*>();
    auto* model = qobject_cast<LineChartModel*>(page->property("model").value<QObject*>());
    if (!line_chart || !model) {
      state.SkipWithError("the page has no chart");
      return;
    }
    // The lines are drawn by the chart's first rebuild after the data came.
    int data_revision = -1;
    const auto applied = QObject::connect(model, &LineChartModel::dataChanged, [&] {
      data_revision = line_chart->property("revision").toInt();
    });
    const auto frames = QObject::connect(view.get(), &QQuickWindow::frameSwapped, [&] {
      if (data_revision >= 0 && drawn < 0 &&
          line_chart->property("revision").toInt() > data_revision) {
        drawn = clock.elapsed();
      }
    });
    while (drawn < 0 && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    QObject::disconnect(sent);
    QObject::disconnect(applied);
    QObject::disconnect(frames);
    if (drawn < 0) {
      state.SkipWithError("the lines were not shown");
      return;
    }
    state.counters["draw_ms"] = static_cast<double>(drawn - answered);
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    auto* area = line_chart->findChild<QQuickItem*>(QStringLiteral("hoverArea"));
    if (!area) {
      state.SkipWithError("the chart has no hover area");
      return;
    }
    int hovered = 0;
    const auto touched = QObject::connect(model, &LineChartModel::touchedValueChanged,
                                          [&hovered] { ++hovered; });
    state.counters["hover_fps"] = HoverFps(*view, area);
    QObject::disconnect(touched);
    state.counters["hover_changes"] = hovered;
    root.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_LineChartPage)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // the chart module draws with widgets
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
